// Items that place another definition (a proxied variant, an adornment's definition): the point of
// the content about which the placement mirrors and turns, and the placed model.
#pragma once

#include "platform/graphics/Point.h"

#include <memory>

namespace OrvaneCore {
class PlacedInstanceModel;
}

namespace OrvaneAppKit {

class PlacedInstanceItem {
public:
    virtual ~PlacedInstanceItem() = default;
    virtual platform::Point referenceCentre() const = 0;
    // None when the model is gone.
    virtual std::shared_ptr<OrvaneCore::PlacedInstanceModel> placedModel() const = 0;
};

} // namespace OrvaneAppKit
