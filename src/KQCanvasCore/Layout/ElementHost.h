// An item with separately selectable elements (anchor points, subpaths) named by UUIDs, which the
// user edits inside an element scope. Adopted by LayoutItem subclasses.
#pragma once

#include "KQCanvasCore/Values/SelectionID.h"
#include "platform/foundation/UUID.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Rect.h"

#include <memory>
#include <optional>
#include <vector>

namespace KQCanvasCore {

class BaseLayoutEngine;

class ElementHost {
public:
    virtual ~ElementHost() = default;
    virtual std::optional<platform::UUID> element(platform::Point atLocal, double tolerance) const = 0;
    // In the host's own order.
    virtual std::vector<platform::UUID> elements(const platform::Rect& intersectingLocal) const = 0;
    virtual std::shared_ptr<Selectable> selectable(const platform::UUID& element) const = 0;
    virtual void deleteElements(const std::vector<platform::UUID>& elements, BaseLayoutEngine& engine) = 0;
    // By default: the host item holds the canvas point; the tolerance is not used.
    virtual bool scopeContains(platform::Point point, double tolerance, const BaseLayoutEngine& engine) const;
};

} // namespace KQCanvasCore
