#pragma once

// How wide the title bar and borders are that the window manager puts around a top-level window.
// Before a window is mapped the toolkit reports no frame at all, so a place worked out from its
// geometry alone puts the title bar off the screen: the extents come from the window manager's
// own announcement (asked for before mapping where it answers that), else from the last frame seen
// on a window of the same kind.

#include <QMargins>
#include <optional>

class QWidget;

namespace platform {

// The extents the window manager announced for the window; nothing before it did (or where no
// window manager frames windows).
std::optional<QMargins> announcedFrameExtents(const QWidget& window);

// The announced extents, else the last ones announced for a window of the same kind (a palette
// or another, of one size or resizable; else of its type), else none: the best guess of the frame the window
// has or will have. A pop-up or a frameless window has none.
QMargins frameExtents(const QWidget& window);

} // namespace platform
