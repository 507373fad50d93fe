#pragma once

// Reading what the X server holds about windows (atoms and the 32-bit properties of a window)
// through the toolkit's own connection: the window manager announces there what the toolkit does
// not say, such as the frames it puts around windows and the order it stacks them in. Only where
// the toolkit runs on X.

#if defined(ORVANE_HAS_XCB)

#include <cstdint>
#include <vector>
#include <xcb/xcb.h>

namespace platform {

// The toolkit's connection to the X server; none where the toolkit does not run on X.
xcb_connection_t* xConnection();

xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name);

xcb_window_t rootWindow(xcb_connection_t* connection);

// The 32-bit values of a property of the window, as many as asked for; fewer when it has fewer.
std::vector<uint32_t> propertyValues(
    xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type, uint32_t count);

// Whether a window manager runs on the server (one that announces itself, as every current one does).
bool windowManagerRuns(xcb_connection_t* connection);

} // namespace platform

#endif
