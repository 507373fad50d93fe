// Where a value from a continuous control stands in its gesture: during a drag the model follows
// without undo entries, and the change that ends the drag records the one undo step. A typed value
// or a keyboard step is a discrete change.
#pragma once

namespace OrvaneAppKit {

enum class LiveEditPhase { dragging, ended, discrete };

} // namespace OrvaneAppKit
