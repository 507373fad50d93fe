// The zoom readout at the bottom of the canvas: the magnification as a percentage of actual size,
// shown for a moment after each zoom (longer during a live gesture) in place of the other bottom
// displays. It waits to be armed, so that the window's first fitting of the canvas shows nothing.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <QTimer>
#include <functional>

class QLabel;

namespace KQCanvasAppKit {
class CanvasScrollView;
}

namespace OrvaneAppKitWidgets {

class CanvasHUD;

class ZoomReadout final {
public:
    // `changed` lays the bottom displays out again once the readout shows or hides.
    ZoomReadout(const KQCanvasAppKit::CanvasScrollView& scrollView, std::function<void()> changed);
    ZoomReadout(const ZoomReadout&) = delete;
    ZoomReadout& operator=(const ZoomReadout&) = delete;

    CanvasHUD* display() const { return m_display; }
    QLabel* label() const { return m_label; }
    bool shown() const { return m_shown; }
    // How long the readout stays, while it waits to go; 0 otherwise.
    int dismissInterval() const { return m_dismissTimer.isActive() ? m_dismissTimer.interval() : 0; }

    void arm() { m_armed = true; }
    void show(double magnification, bool live);
    void hide();

private:
    const KQCanvasAppKit::CanvasScrollView& m_scrollView;
    std::function<void()> m_changed;
    CanvasHUD* m_display = nullptr;
    QLabel* m_label = nullptr;
    QTimer m_dismissTimer;
    bool m_shown = false;
    bool m_armed = false;
};

} // namespace OrvaneAppKitWidgets
