// A canvas item that stands for a model object and stores its working state into that object when
// the edit that changed it commits.
#pragma once

namespace KQCanvasCore {
class BaseLayoutEngine;
}

namespace OrvaneAppKit {

class ModelWritingItem {
public:
    virtual ~ModelWritingItem() = default;
    // Writes inside the caller's change group, at the weight the engine presents; assigns only the
    // values that differ, so an unchanged item changes nothing.
    virtual void writeBack(KQCanvasCore::BaseLayoutEngine& engine) = 0;
};

} // namespace OrvaneAppKit
