// The dash/gap ratio of one dash row, drawn as a track: a thick dash with the stroke's cap from
// the track's left end to a red split handle, the gap beyond it. A click or drag anywhere moves
// the handle and sends the action at once, so the canvas follows the drag; while dragging, the
// two shares are labelled in percent along the top edge.
#pragma once

#include "OrvaneAppKitWidgets/Inspector/AdjustableControl.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

namespace OrvaneAppKit {
class InspectorValue;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

class DashRatioControl final : public QWidget, public AdjustableControl {
public:
    explicit DashRatioControl(QWidget* parent = nullptr);

    double ratio() const { return m_ratio; }
    void setRatio(double ratio);
    std::int64_t capStyleIndex() const { return m_capStyleIndex; }
    void setCapStyleIndex(std::int64_t cap);
    // The dash row the control edits; its owner sets it.
    std::int64_t row = 0;
    bool isDragging() const { return m_dragging; }

    // Sent after every change the user makes, by mouse or accessibility.
    std::function<void(DashRatioControl&)> onAction;

    // What bindings deliver: a number, or 0.5 and round caps for anything else.
    void setBoundRatio(const InspectorValue& value);
    void setBoundCapStyle(const InspectorValue& value);

    // The track: the bounds less 6 on the left and right.
    static QRectF track(QSizeF size);
    // The ratio drawn: clamped to 0…1, and 0.5 for a ratio that is no finite number (only a
    // damaged document holds one).
    double shownRatio() const;
    double splitPosition() const;
    // The ratio of a point along the track, clamped to 0…1; 0 on a track without width.
    static double ratioAt(double x, QSizeF size);
    // Where a percent label of that width starts: centred, but kept inside the bounds.
    static double labelLeft(double centre, double textWidth, double boundsWidth);
    // The dash share in whole percent, halves away from zero.
    int dashPercent() const;
    // "50% dash, 50% gap".
    QString accessibilityValue() const override;
    // The ratio plus or minus 0.05 within 0…1, then the action; false (and nothing) when disabled.
    bool accessibilityIncrement() override;
    bool accessibilityDecrement() override;

    QSize sizeHint() const override { return {160, 28}; }
    QSize minimumSizeHint() const override { return {40, 28}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void track(double x);
    bool step(double delta);
    void updateAccessibleText();

    double m_ratio = 0.5;
    std::int64_t m_capStyleIndex = 1;
    bool m_dragging = false;
};

} // namespace OrvaneAppKitWidgets
