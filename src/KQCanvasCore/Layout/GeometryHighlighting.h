// Items that draw their own geometry as the selection highlight, and those that keep an outline
// on screen even when unselected.
#pragma once

#include "KQCanvasCore/Geometry/Path.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/GraphicsPath.h"

#include <optional>

namespace KQCanvasCore {

class BaseLayoutEngine;

class SelectionGeometryHighlighting {
public:
    virtual ~SelectionGeometryHighlighting() = default;
    virtual std::optional<Path> selectionGeometryPath(const BaseLayoutEngine& engine) const = 0;
    // The same outline as drawing elements, the form the overlays stroke it in. An item that keeps
    // its outline in that form hands it over as it is: a drop redraws the outline of every selected
    // shape and ghost, and turning each into segments and back was much of that frame.
    virtual std::optional<platform::GraphicsPath> selectionGeometryOutline(
        const BaseLayoutEngine& engine) const
    {
        std::optional<Path> path = selectionGeometryPath(engine);
        return path ? std::optional<platform::GraphicsPath>(path->graphicsPath()) : std::nullopt;
    }
};

class PersistentGeometryOutlining : public SelectionGeometryHighlighting {
public:
    virtual std::optional<double> persistentOutlineAlpha(const BaseLayoutEngine& engine) const = 0;
    virtual std::optional<platform::Color> persistentOutlineColor(const BaseLayoutEngine&) const
    {
        return std::nullopt;
    }
};

} // namespace KQCanvasCore
