// The ruler along the top or the left of the canvas: marks and labels in canvas points, fine
// ticks at actual size and above, a guide pulled out with the mouse (reported step by step in
// canvas points; the editor makes the guide) and a context menu from a provider.
#pragma once

#include "platform/graphics/Point.h"
#include "platform/ui/Menu.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace KQCanvasAppKit {

class CanvasView;
class CanvasScrollHost;

// The top ruler pulls horizontal guides, the left one vertical guides.
enum class GuideDragOrientation { horizontal, vertical };
enum class GuideDragPhase { began, moved, ended, cancelled };

using GuideDragHandler = std::function<void(GuideDragOrientation, platform::Point, GuideDragPhase)>;
// Given the ruler's orientation and the pointer's canvas x (top ruler) or y (left ruler).
using RulerContextMenuProvider = std::function<std::shared_ptr<platform::Menu>(GuideDragOrientation, double)>;

class GuideRulerView final : public QWidget {
public:
    static constexpr int ruleThickness = 20;

    // A child of the parent (the scroll view), measuring at the scroll host's magnification and
    // clip origin.
    GuideRulerView(QWidget& parent, CanvasScrollHost& scrollView, GuideDragOrientation orientation);

    GuideDragOrientation orientation() const { return m_orientation; }
    CanvasView* canvasView() const;
    void setCanvasView(CanvasView* view);
    GuideDragHandler onGuideDrag;
    RulerContextMenuProvider contextMenuProvider;
    // Minus the canvas origin along the ruler's axis, so that ruler values are canvas points.
    double originOffset = 0;
    QWidget* accessoryView() const { return m_accessoryView; }
    void setAccessoryView(QWidget* view, double thickness);
    double accessoryThickness() const { return m_accessoryView ? m_accessoryThickness : 0; }
    int requiredThickness() const;

    // The ruler coordinates of the fine ticks in the ruler's own span (empty below actual size).
    std::vector<double> fineTickPositions() const;
    bool isPullingGuide() const { return m_pulling; }
    // The menu for a request at a ruler point.
    std::shared_ptr<platform::Menu> menuAt(QPoint rulerPoint) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // A ruler coordinate (along the axis) from a view coordinate, and back.
    double rulerCoordinate(double viewCoordinate) const;
    double viewCoordinate(double rulerCoordinate) const;
    platform::Point canvasPointAt(QPoint rulerPoint) const;
    void endPull(GuideDragPhase phase, platform::Point canvasPoint);
    void layoutAccessory();

    CanvasScrollHost& m_scrollView;
    GuideDragOrientation m_orientation;
    QPointer<CanvasView> m_canvasView;
    QPointer<QWidget> m_accessoryView;
    double m_accessoryThickness = 0;
    bool m_pulling = false;
    platform::Point m_lastPullPoint;
};

} // namespace KQCanvasAppKit
