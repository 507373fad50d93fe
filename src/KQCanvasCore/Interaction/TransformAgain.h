// Repeats the engine's last recorded move or rotation on the current selection, for the
// "transform again" command; the record itself is never changed here, so repeats can go on.
#pragma once

#include <functional>

namespace KQCanvasCore {

class BaseLayoutEngine;

namespace TransformAgain {

// False without a record or a selection; a copying move needs canDuplicate.
bool canPerform(const BaseLayoutEngine& engine, bool canDuplicate);
// Whether anything was changed and committed. For a copying move the closure must replace the
// selection by fresh copies (already added) and answer true, or answer false to stop.
bool perform(BaseLayoutEngine& engine, const std::function<bool()>& duplicateSelection);

} // namespace TransformAgain

} // namespace KQCanvasCore
