// The small borderless button beside an inspector value that can differ between the master
// weights (or, for paints, between rendering modes): its glyph and tint show whether the value is
// independent (0), linked (1) or linked and identical (2), its tool tip names the aspect and the
// state, and clicking it opens the popover with the value at every weight or mode.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <QString>
#include <QToolButton>
#include <cstdint>

namespace OrvaneAppKit {
class InspectorValue;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

class WeightVariationButton final : public QToolButton {
public:
    explicit WeightVariationButton(QWidget* parent = nullptr);

    std::int64_t variationState() const { return m_state; }
    void setVariationState(std::int64_t state);
    const QString& aspect() const { return m_aspect; }
    void setAspect(QString aspect);
    // A number gives its integer; anything else 1.
    void setBoundVariationState(const InspectorValue& value);

    // The aspect's title, or "" for an aspect outside the table.
    static QString title(const QString& aspect);
    // "independent", "linked and identical" or "linked".
    static QString stateWord(std::int64_t state);
    // The glyph drawn for the state: "arrow.triangle.branch" for 0, "ellipsis.circle" otherwise.
    static const char* symbolName(std::int64_t state);
    // Green for state 2, the secondary text colour otherwise.
    QColor tint() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void updateImage();
    void updateToolTip();

    std::int64_t m_state = 1;
    QString m_aspect;
};

} // namespace OrvaneAppKitWidgets
