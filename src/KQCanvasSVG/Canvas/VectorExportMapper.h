// The application's hook into SVG export: it may supply or adjust the graphic made for any canvas
// item, and touch the finished scene before it is written.
#pragma once

#include "vector-scene/VectorGraphic.h"
#include "vector-scene/VectorScene.h"

#include <optional>

namespace KQCanvasCore {
class BaseLayoutEngine;
class LayoutItem;
} // namespace KQCanvasCore

namespace KQCanvasSVG {

class VectorExportMapper {
public:
    virtual ~VectorExportMapper() = default;

    // A graphic that replaces the exporter's own conversion of the item (and of its children, for
    // a container); none lets the exporter convert it.
    virtual std::optional<KQVectorScene::VectorGraphic> graphic(
        const KQCanvasCore::LayoutItem&, KQCanvasCore::BaseLayoutEngine&)
    {
        return std::nullopt;
    }
    // The graphic to use for the item, called once for every graphic the conversion returns.
    virtual KQVectorScene::VectorGraphic decorate(KQVectorScene::VectorGraphic graphic,
        const KQCanvasCore::LayoutItem&, KQCanvasCore::BaseLayoutEngine&)
    {
        return graphic;
    }
    // Called once with the complete scene, before it is returned for writing.
    virtual void willSerialize(KQVectorScene::VectorScene&) { }
};

// Adopted by canvas item classes that describe themselves for export.
class VectorRepresentable {
public:
    virtual ~VectorRepresentable() = default;
    // None when the item does not describe itself and the conversion goes on.
    virtual std::optional<KQVectorScene::VectorGraphic> vectorGraphic(
        KQCanvasCore::BaseLayoutEngine& engine) const = 0;
};

} // namespace KQCanvasSVG
