// Whoever makes new text objects for the text tool: a click on empty canvas asks it for a text to
// type into.
#pragma once

#include "KQCanvasCore/Layout/TextEditable.h"
#include "platform/graphics/Point.h"

#include <memory>

namespace OrvaneAppKit {

class TextCreating {
public:
    virtual ~TextCreating() = default;
    // A new text item at the canvas point, already in the engine; none when nothing may be added.
    virtual std::shared_ptr<KQCanvasCore::TextEditable> createText(platform::Point point) = 0;
};

} // namespace OrvaneAppKit
