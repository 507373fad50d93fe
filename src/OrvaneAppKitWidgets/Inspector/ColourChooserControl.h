// The row of square paint swatches in the colour and layer panes: one swatch per paint choice of
// the presented rendering mode, then an erase square and a none square at the right end. A ring
// marks the current choice and a small triangle the swatch that opens further choices. A
// completed click (press and release on one square) reports the square's index: the swatch
// index, -1 for erase, -2 for none. The control never changes its own choice; the selection's
// keys bring the new state back.
#pragma once

#include "OrvaneAppKitWidgets/Controls/ControlRegionProvider.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <QColor>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace OrvaneAppKit {
class InspectorValue;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

class ColourChooserControl final : public QWidget, public ControlRegionProvider {
public:
    static constexpr std::int64_t noChoice = std::numeric_limits<std::int64_t>::min();
    static constexpr std::int64_t eraseIndex = -1;
    static constexpr std::int64_t noneIndex = -2;

    explicit ColourChooserControl(QWidget* parent = nullptr);

    struct Region {
        std::int64_t index;
        QRectF rect;
        friend bool operator==(const Region&, const Region&) = default;
    };
    // The swatches in index order, then the erase and none squares: squares of side
    // max(8, min(width, height) − 2), centred vertically, the fixed squares at the right end 4
    // apart and the swatches centred in the space before them (from the left edge when they do
    // not fit).
    static std::vector<Region> regions(QSizeF bounds, std::size_t swatchCount);
    std::vector<Region> regions() const;
    // The first region containing the point; none outside every region.
    std::optional<std::int64_t> indexAt(QPointF point) const;
    // The first region of the index, or an empty rectangle.
    QRectF regionRect(std::int64_t index) const;

    const std::vector<QColor>& swatches() const { return m_swatches; }
    void setSwatches(std::vector<QColor> swatches);
    std::int64_t selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(std::int64_t index);
    std::int64_t disclosureIndex() const { return m_disclosureIndex; }
    void setDisclosureIndex(std::int64_t index);
    const QStringList& tooltips() const { return m_tooltips; }
    void setTooltips(QStringList tooltips) { m_tooltips = std::move(tooltips); }
    // "fill", "stroke" or "layer": names the control for accessibility.
    QString paintTarget = QStringLiteral("fill");
    std::int64_t clickedIndex() const { return m_clickedIndex; }

    // What bindings deliver, coerced: a list of colours, of texts, or an index number; anything
    // else gives no swatches, no tooltips, no current choice and no disclosure.
    void setBoundSwatches(const InspectorValue& value);
    void setBoundTooltips(const InspectorValue& value);
    void setBoundSelectedIndex(const InspectorValue& value);
    void setBoundDisclosureIndex(const InspectorValue& value);

    // Sent with `clickedIndex` set, after a completed click or an accessibility press.
    std::function<void(ColourChooserControl&)> onAction;

    // "None", "Erase", the swatch's tooltip or "" at the point.
    QString toolTipAt(QPointF point) const;
    // "Fill Colour", "Stroke Colour" or "Layer Colour".
    QString accessibilityLabel() const;
    std::vector<ControlRegionAccessibilityElement> accessibilityChildren() override;
    // Black when the colour is light (luminance above 0.6), else white.
    static QColor contrastingColour(const QColor& colour);
    bool isDarkAppearance() const;

    QSize sizeHint() const override { return {200, 24}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void perform(std::int64_t index);

    std::vector<QColor> m_swatches;
    std::int64_t m_selectedIndex = noChoice;
    std::int64_t m_disclosureIndex = -1;
    QStringList m_tooltips;
    std::int64_t m_clickedIndex = noChoice;
    std::optional<std::int64_t> m_pressedIndex;
};

} // namespace OrvaneAppKitWidgets
