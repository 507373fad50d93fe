// The three-by-three anchor picker of the size pane: nine dots in a rounded square stand for the
// corners, edge midpoints and centre of a box, the chosen one highlighted. A click picks the
// nearest dot (ties to the lower index), writes it straight back and sends the action.
#pragma once

#include "OrvaneAppKitWidgets/Controls/ControlRegionProvider.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

namespace OrvaneAppKit {
class InspectorValue;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

class AnchorPointControl final : public QWidget, public ControlRegionProvider {
public:
    explicit AnchorPointControl(QWidget* parent = nullptr);

    static constexpr double inset = 8;
    static constexpr double dotRadius = 3.5;

    std::int64_t anchorIndex() const { return m_anchorIndex; }
    // Redraws; sends nothing.
    void setAnchorIndex(std::int64_t index);
    // A number gives its integer; anything else leaves no dot highlighted.
    void setBoundAnchorIndex(const InspectorValue& value);

    // Called with the chosen dot before the action: the binding's write.
    std::function<void(std::int64_t)> writeBack;
    std::function<void(AnchorPointControl&)> onAction;

    // The grid square: the bounds inset by 4.
    static QRectF gridSquare(QSizeF bounds);
    static QPointF dotCentre(QSizeF bounds, int index);
    // The nearest dot by squared distance; ties go to the lower index.
    static int nearestDot(QSizeF bounds, QPointF point);
    // "Top Left" … "Bottom Right".
    static QString anchorName(int index);
    std::vector<ControlRegionAccessibilityElement> accessibilityChildren() override;
    void choose(int index);

    QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::int64_t m_anchorIndex = 0;
};

} // namespace OrvaneAppKitWidgets
