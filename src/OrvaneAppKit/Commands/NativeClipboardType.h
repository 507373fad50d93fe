// The pasteboard type of the editor's own payload: the archive of copied model objects that
// copies of whole objects and of subpaths both write, and that paste reads first.
#pragma once

namespace OrvaneAppKit {

inline constexpr const char* nativeClipboardType = "com.orvane.canvas-items";

} // namespace OrvaneAppKit
