#pragma once

// The check state of a menu item, a button or a toolbar item; mixed when a selection holds both.

namespace platform {

enum class ControlState { off, on, mixed };

} // namespace platform
