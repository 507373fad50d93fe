// The link display of the document window: a two-segment switch beside the selected object that
// shows whether its geometry is one for all three master weights, and links or unlinks it. It
// fades in and out over 0.15 s and steps aside from the grips of what is selected.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"
#include "platform/graphics/Rect.h"

#include <vector>

class QPropertyAnimation;
class QWidget;

namespace KQCanvasAppKit {
class CanvasView;
}

namespace OrvaneAppKit {
class OrvaneViewModel;
}

namespace OrvaneAppKitWidgets {

class CanvasHUD;
class SegmentedControl;

class LinkHUD final {
public:
    // Floats over `container`, placed by the canvas's coordinates; the display is the container's
    // child and goes with it.
    LinkHUD(OrvaneViewModel& viewModel, KQCanvasAppKit::CanvasView& canvas, QWidget* container);
    LinkHUD(const LinkHUD&) = delete;
    LinkHUD& operator=(const LinkHUD&) = delete;

    CanvasHUD& display() const { return *m_display; }
    SegmentedControl& control() const { return *m_control; }
    // Whether the display is meant to be on screen, while it fades too.
    bool shown() const { return m_shown; }

    // Follows the selection: shows the switch beside one object that can be linked, else fades out.
    void refresh();
    // The switch was turned.
    void toggleChanged();

private:
    void setShown(bool shown);
    // The squares of the grips on screen, in the container's coordinates.
    std::vector<platform::Rect> handleSquares(QWidget* container) const;

    OrvaneViewModel& m_viewModel;
    KQCanvasAppKit::CanvasView& m_canvas;
    CanvasHUD* m_display = nullptr;
    SegmentedControl* m_control = nullptr;
    QPropertyAnimation* m_fade = nullptr;
    bool m_shown = false;
};

} // namespace OrvaneAppKitWidgets
