/*
 * Walks a vector scene depth first and lets the mapper turn its graphics into canvas items. Before
 * each map call the driver writes the graphic's parent and transforms into the shared context,
 * where the mapper reads them. The result then decides whether items are added, children are
 * walked or the subtree ends there. Declined graphics are preserved, skipped or made to stop the
 * import with an exception, as the mapper's disposition says.
 */
#include "vector-scene/Canvas/VectorImportDriver.h"

#include "vector-scene/VectorGroup.h"

namespace KQVectorScene {

using platform::AffineTransform;

std::string VectorUnsupportedFeature::description() const
{
    switch (kind) {
    case Kind::foreignElement:
        return "foreignElement(\"" + elementName + "\")";
    case Kind::unmappedShape:
        return "unmappedShape";
    case Kind::unmappedGroup:
        return "unmappedGroup";
    case Kind::text:
        return "text";
    case Kind::image:
        return "image";
    }
    return {};
}

// The message is built from m_feature, not from the moved-from parameter; this relies on m_feature
// being declared before m_message.
VectorImportError::VectorImportError(VectorUnsupportedFeature feature)
    : m_feature(std::move(feature))
    , m_message("unsupported feature " + m_feature.description())
{
}

// The engine and the scene are held by reference and have to outlive the context.
VectorImportContext::VectorImportContext(KQCanvasCore::BaseLayoutEngine& engine, const VectorScene& scene,
    VectorReadOptions options, VectorImportReport report)
    : m_engine(engine)
    , m_scene(scene)
    , m_options(options)
    , m_rootTransform(rootTransform(options, scene.viewBox))
    , m_report(std::move(report))
{
}

AffineTransform VectorImportContext::rootTransform(
    const VectorReadOptions& options, const platform::Rect& viewBox)
{
    // A box may have a negative size: origin 100 with width -100 gives minX 0 and width 100.
    double minX = std::min(viewBox.origin.x, viewBox.origin.x + viewBox.size.width);
    double minY = std::min(viewBox.origin.y, viewBox.origin.y + viewBox.size.height);
    double width = std::abs(viewBox.size.width);
    double height = std::abs(viewBox.size.height);
    AffineTransform transform;
    // An empty view box would mean dividing by zero, so the target is then ignored and the scale
    // stays 1.
    if (options.target && width > 0 && height > 0) {
        const auto& target = *options.target;
        double targetMinX = std::min(target.origin.x, target.origin.x + target.size.width);
        double targetMinY = std::min(target.origin.y, target.origin.y + target.size.height);
        double sx = std::abs(target.size.width) / width;
        double sy = std::abs(target.size.height) / height;
        // Each axis is scaled on its own, so proportions may change. A view box (0, 0, 100, 50) on
        // a target (10, 20, 200, 200) gives sx 2 and sy 4, and the corner (100, 50) lands at (210,
        // 220).
        transform = {sx, 0, 0, sy, targetMinX - minX * sx, targetMinY - minY * sy};
    }
    if (options.flipY) {
        // Mirrors within the view box, before the mapping to the target: with minY 10 and height
        // 50, y becomes 70 - y, which swaps 10 and 60.
        AffineTransform flip {1, 0, 0, -1, 0, minY + (minY + height)};
        transform = flip.concatenating(transform);
    }
    return transform;
}

class VectorImportDriver {
public:
    VectorImportDriver(VectorImportContext& context, VectorImportMapper& mapper)
        : m_context(context)
        , m_mapper(mapper)
    {
    }

    // toParent leads from the graphic's outer coordinates to its container, toCanvas from the same
    // coordinates to the canvas. Both are passed as arguments because walking children overwrites
    // the context's fields.
    void walk(const VectorGraphic& graphic, const std::shared_ptr<void>& parent,
        const AffineTransform& toParent, const AffineTransform& toCanvas)
    {
        m_context.m_parent = parent;
        m_context.m_nodeTransform = graphic.transform();
        m_context.m_toParentSpace = toParent;
        m_context.m_canvasTransform = toCanvas;
        auto result = m_mapper.map(graphic, m_context);
        if (!result)
            result = declined(graphic);
        // A consumed subtree matches none of these branches: nothing is added or noted, and its
        // children are not visited.
        if (auto* items = std::get_if<VectorMapResult::Items>(&result->value)) {
            m_context.m_engine.add(items->items);
        } else if (std::holds_alternative<VectorMapResult::Skip>(result->value)) {
            m_context.note({VectorDiagnostic::Severity::info, "node skipped", graphic.tag()});
        } else if (auto* handled = std::get_if<VectorMapResult::Handled>(&result->value)) {
            const auto* group = graphic.group();
            if (!group)
                return;
            auto ownToCanvas = group->transform.concatenating(toCanvas);
            // A group counts as flattened when the mapper names no container or returns the parent
            // again; its children then go straight into the parent.
            bool flattened = !handled->childContainer || handled->childContainer == parent;
            // The container is held here: the mapper may replace it in the context meanwhile.
            auto container = flattened ? parent : handled->childContainer;
            // A flattened group leaves its transform to its children. A new container is expected
            // to carry it itself, see containerTransform(), so its children start from the
            // identity; passing it on as well would apply it twice.
            auto childToParent
                = flattened ? group->transform.concatenating(toParent) : AffineTransform::identity();
            for (const auto& child : group->children)
                walk(child, container, childToParent, ownToCanvas);
        }
    }

private:
    static VectorUnsupportedFeature featureOf(const VectorGraphic& graphic)
    {
        using Kind = VectorUnsupportedFeature::Kind;
        switch (graphic.kind()) {
        case VectorGraphic::Kind::group:
            return {Kind::unmappedGroup, {}};
        case VectorGraphic::Kind::shape:
            return {Kind::unmappedShape, {}};
        case VectorGraphic::Kind::text:
            return {Kind::text, {}};
        case VectorGraphic::Kind::image:
            return {Kind::image, {}};
        case VectorGraphic::Kind::foreign:
            return {Kind::foreignElement, graphic.tag()};
        }
        return {};
    }

    // Turns a missing map result into one that walk can handle, or throws when the disposition is
    // fail.
    VectorMapResult declined(const VectorGraphic& graphic)
    {
        auto feature = featureOf(graphic);
        auto disposition = m_mapper.disposition(feature, graphic, m_context);
        auto tag = graphic.tag();
        switch (disposition) {
        case VectorUnsupportedDisposition::preserveOpaque:
            // The stored copy is the graphic as it stands in the scene, without the transforms of
            // the groups around it.
            m_context.m_preserved.push_back(graphic);
            m_context.note({VectorDiagnostic::Severity::info,
                "unsupported " + feature.description() + ", preserved", tag});
            return VectorMapResult::consumedSubtree();
        case VectorUnsupportedDisposition::approximate:
        case VectorUnsupportedDisposition::rasterize:
            m_context.m_preserved.push_back(graphic);
            m_context.note({VectorDiagnostic::Severity::warning,
                std::string(
                    disposition == VectorUnsupportedDisposition::approximate ? "approximate" : "rasterize")
                    + " not yet applied; preserved",
                tag});
            return VectorMapResult::consumedSubtree();
        case VectorUnsupportedDisposition::skip:
            // walk adds its own "node skipped" note for the returned result, so a graphic skipped
            // here is noted twice.
            m_context.note({VectorDiagnostic::Severity::info,
                "unsupported " + feature.description() + ", skipped", tag});
            return VectorMapResult::skip();
        case VectorUnsupportedDisposition::fail:
            break;
        }
        throw VectorImportError(feature);
    }

    VectorImportContext& m_context;
    VectorImportMapper& m_mapper;
};

VectorImportResult importVectorScene(const VectorScene& scene, KQCanvasCore::BaseLayoutEngine& engine,
    const VectorReadOptions& options, VectorImportReport report, VectorImportMapper& mapper)
{
    VectorImportContext context(engine, scene, options, std::move(report));
    VectorImportDriver driver(context, mapper);
    mapper.willBeginImport(context);
    // The root is not offered to the mapper, only its children. At the top level there is no
    // container, so both transforms are the root transform.
    for (const auto& child : scene.root.children)
        driver.walk(child, nullptr, context.rootTransform(), context.rootTransform());
    // The result takes copies, so what the mapper notes in didEndImport reaches the context's
    // report but not this one. When a walk throws, didEndImport is not called.
    VectorImportResult result {context.report(), context.preserved()};
    mapper.didEndImport(result, context);
    return result;
}

} // namespace KQVectorScene
