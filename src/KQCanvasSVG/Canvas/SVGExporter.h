// Exports canvas artwork as SVG: builds the neutral vector scene from canvas items (containers
// become groups, clipping containers groups with a clip, path items path shapes, everything else
// is described by the item itself or by the application's mapper, or left out) and writes it as
// SVG text or bytes.
#pragma once

#include "KQCanvasCore/Layout/LayoutItem.h"
#include "KQCanvasSVG/Canvas/VectorExportMapper.h"
#include "platform/foundation/Data.h"
#include "platform/foundation/UUID.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Rect.h"
#include "vector-scene/VectorGraphic.h"
#include "vector-scene/VectorScene.h"
#include "vector-scene/VectorStyle.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace KQCanvasSVG {

// Settings of an SVG export; none yet.
struct SVGWriteOptions {
    friend bool operator==(const SVGWriteOptions&, const SVGWriteOptions&) = default;
};

struct SVGExporter {
    // Held for the caller; no operation reads it.
    SVGWriteOptions options;

    // The scene of the items. The top level is in canvas coordinates; below it every graphic is in
    // the content coordinates of its container. An item that lies anywhere below another given
    // container is exported inside it only, and an item given twice is exported once. The view box
    // is the union of the graphics' bounds. The mapper, when given, may supply or adjust the
    // graphic of any item (decorate is called exactly once per graphic made) and is shown the
    // finished scene. Reads the items and the engine, so it runs on the main thread, where they
    // live; the mapper is called there too. Never fails: items that give nothing are left out.
    KQVectorScene::VectorScene makeScene(const KQCanvasCore::LayoutItems& items,
        KQCanvasCore::BaseLayoutEngine& engine, VectorExportMapper* mapper = nullptr) const;
    // makeScene, then data (the name export is taken by the language).
    platform::Data exportData(const KQCanvasCore::LayoutItems& items, KQCanvasCore::BaseLayoutEngine& engine,
        VectorExportMapper* mapper = nullptr) const;
    // makeScene, then string.
    std::string exportString(const KQCanvasCore::LayoutItems& items, KQCanvasCore::BaseLayoutEngine& engine,
        VectorExportMapper* mapper = nullptr) const;

    // What the root selection needs to know of one canvas item.
    struct ItemPlacement {
        platform::UUID id;
        platform::UUID parentContainerID;
        std::int64_t zIndex = 0;
        bool isContainer = false;
    };
    // The identifiers of the items a container directly holds (the engine's children(of:)).
    using ChildIDs = std::function<std::vector<platform::UUID>(const platform::UUID& containerID)>;

    // The indices of the items to convert at the top level, sorted by zIndex (stable). An item that
    // lies anywhere below an exported container (a child, grandchild, slot content, ...) is
    // exported inside it and not again on its own.
    static std::vector<std::size_t> rootOrder(std::span<const ItemPlacement> items, const ChildIDs& childIDs);

    // The scene of the converted top-level graphics: a root group named "svg", the union of the
    // graphics' bounds as view box (the zero rectangle when none has bounds), no intrinsic size
    // and no definitions.
    static KQVectorScene::VectorScene scene(std::vector<KQVectorScene::VectorGraphic> graphics);

    // A container's group: the children, the transform, an empty style, a source named "g".
    static KQVectorScene::VectorGraphic group(std::vector<KQVectorScene::VectorGraphic> children,
        const platform::AffineTransform& transform,
        std::optional<std::vector<KQVectorScene::VectorGraphic>> clipPath = std::nullopt);
    // A path item's shape: the path as primitive and outline, the identity transform, a source
    // named "path".
    static KQVectorScene::VectorGraphic pathShape(KQCanvasCore::Path path, KQVectorScene::VectorStyle style);

    // The shapes of a mask: groups are flattened into their shapes with the group transforms
    // folded into each shape's transform (then transform); text, images and foreign graphics are
    // left out.
    static std::vector<KQVectorScene::VectorGraphic> flattenedClip(
        const std::vector<KQVectorScene::VectorGraphic>& graphics,
        const platform::AffineTransform& transform);

    // The box of what a graphic paints, in its parent's coordinates: a shape's path bounds with
    // its stroke (width, caps, joins and miters) through its transform (the zero rectangle for an
    // empty path), a group's children's union through its transform; none for a shape whose fill
    // and stroke are both none, text, images, foreign graphics and groups without bounded
    // children. Clips take no part. Bounds that are not finite count as none.
    static std::optional<platform::Rect> bounds(const KQVectorScene::VectorGraphic& graphic);

    // The SVG text of the scene (SVGSceneWriter, then SVGSerializer).
    std::string string(const KQVectorScene::VectorScene& scene) const;
    // Its UTF-8 bytes, without a byte-order mark.
    platform::Data data(const KQVectorScene::VectorScene& scene) const;
};

} // namespace KQCanvasSVG
