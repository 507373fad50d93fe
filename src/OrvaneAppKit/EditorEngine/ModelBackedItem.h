// Canvas items that stand for a model object and write their canvas state back into it when an
// edit is committed. The model changes only there; the sync brings the item up to date afterwards.
#pragma once

namespace KQCanvasCore {
class BaseLayoutEngine;
}

namespace OrvaneAppKit {

class ModelBackedItem {
public:
    virtual ~ModelBackedItem() = default;
    // Runs inside the committing change group.
    virtual void writeBack(KQCanvasCore::BaseLayoutEngine& engine) = 0;
};

} // namespace OrvaneAppKit
