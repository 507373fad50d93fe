// What the text editing session needs of the canvas it edits on, besides its scopes: where a text
// item is drawn, and where changes are reported.
#pragma once

#include "KQCanvasCore/Layout/LayoutContext.h"
#include "KQCanvasCore/Layout/LayoutItem.h"
#include "platform/graphics/AffineTransform.h"

namespace KQCanvasCore {

class TextEditingHost {
public:
    // From the item's render space to the canvas.
    virtual platform::AffineTransform itemRenderTransform(const LayoutItem& item) const = 0;
    // Reported as it stands: merged into the batch inside one, at once outside.
    virtual void reportChange(const LayoutContext& context) = 0;
    // Items changed: dependents are brought up to date and itemsModified is reported.
    virtual void reportItemsChanged() = 0;

protected:
    ~TextEditingHost() = default;
};

} // namespace KQCanvasCore
