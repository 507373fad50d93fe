// Items that draw their own geometry as the selection highlight, and those that keep an outline
// on screen even when unselected.
#pragma once

#include "KQCanvasCore/Geometry/Path.h"
#include "platform/graphics/AffineTransform.h"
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

    // The same outline as the elements an item keeps and the move that places them (the outline
    // is the elements moved by it). Stroked through the move, the kept elements reach a frame as
    // they are: a moved copy of the outline of every selected shape and ghost, made afresh in
    // every frame, was much of what drawing a drop's frame cost.
    struct PlacedOutline {
        platform::GraphicsPath elements;
        platform::AffineTransform placement;
        bool operator==(const PlacedOutline&) const = default;
    };
    virtual std::optional<PlacedOutline> placedSelectionOutline(const BaseLayoutEngine& engine) const
    {
        std::optional<platform::GraphicsPath> path = selectionGeometryOutline(engine);
        return path ? std::optional<PlacedOutline>(PlacedOutline {std::move(*path), {}}) : std::nullopt;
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
