// Items whose model object can be moved as a whole by a delta in the item's frame space, as paste
// does after placing its items.
#pragma once

#include "platform/graphics/Point.h"

namespace OrvaneAppKit {

class CanvasRootTranslatable {
public:
    virtual ~CanvasRootTranslatable() = default;
    // Nothing when the model is gone.
    virtual void translateModel(platform::Point delta) = 0;
};

} // namespace OrvaneAppKit
