#pragma once

// The order top-level windows are stacked in on the screen, the backmost first: which of two
// overlapping windows shows where they overlap. The toolkit does not say; the window manager does
// where it announces the order (every current X window manager). A window placed among others
// reasons about what each of them keeps in sight.

#include <vector>

class QWidget;

namespace platform {

// The windows from the backmost to the frontmost, as the window manager stacks them; those it
// does not list (not shown, or where it announces no order) go first, in the order given.
std::vector<const QWidget*> backToFront(const std::vector<const QWidget*>& windows);

} // namespace platform
