// What a canvas presentation needs of the view model that owns it: the active alternate whose
// guides it shows and whose margins it drags, the document's controller for the drag's change
// group and undo, the rebuild a new weight calls for, and the mark that the editor itself is
// changing the model.
#pragma once

#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"

#include <memory>

namespace OrvaneAppKit {

class CanvasPresentationHost {
public:
    virtual ~CanvasPresentationHost() = default;

    virtual std::shared_ptr<OrvaneCore::AlternateModel> activeAlternate() const = 0;
    virtual const std::shared_ptr<OrvaneCore::OrvaneModelController>& controller() const = 0;
    virtual void rebuild() = 0;
    virtual bool isMutating() const = 0;
    virtual void setMutating(bool mutating) = 0;
};

} // namespace OrvaneAppKit
