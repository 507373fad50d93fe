#pragma once

// A window-modal dialog (an alert or a panel shown as a sheet on a window) gives its window the keys
// back as it closes. A window manager hands activation on by itself; without one the application
// is left with no active window, and the menus, which act on the active document window, stay
// greyed out until the user clicks it.

namespace platform {

// Installs, once for the application, the watch that does so for every window-modal dialog.
void returnActivationFromSheets();

} // namespace platform
