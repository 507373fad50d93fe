// A canvas item that stands for a model object and stores its working state into that object when
// the edit that changed it commits.
#pragma once

#include "OrvaneCore/Values/Weight.h"

#include <optional>
#include <string>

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
    // The name of the undo step that puts this item, so far only on the canvas, into the document
    // ("Add Ellipse", "Duplicate"); none when the item cannot be put there by a commit.
    virtual std::optional<std::string> provisionalActionName() const { return std::nullopt; }
    // When the object is locked or hidden, itself or through a container or its layer, the item
    // takes back what the model holds at the weight (a gesture moved it anyway) and the answer is
    // true; otherwise nothing changes.
    virtual bool restoreIfFrozen(OrvaneCore::Weight) { return false; }
};

} // namespace OrvaneAppKit
