/*
 * Lays the alternate out in a view model made for this call, turns each visible layer's items into
 * vector graphics through one shared mapper, drops what paints nothing and joins the rest into a
 * single scene. The view box grows as the union of the boxes of the layers that contributed. The
 * SVG and PDF functions both go through scene() and differ in the serializer and in the format
 * name put into the warning.
 */
#include "OrvaneAppKit/Export/ArtworkExporter.h"

#include "KQCanvasSVG/Canvas/SVGExporter.h"
#include "OrvaneAppKit/CanvasItems/OrvaneGuideItem.h"
#include "OrvaneAppKit/Export/OrvaneVectorExportMapper.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "canvas-pdf/PDFExporter.h"
#include "vector-scene/VectorGroup.h"
#include "vector-scene/VectorPaint.h"
#include "vector-scene/VectorScene.h"
#include "vector-scene/VectorShape.h"

#include <algorithm>

namespace OrvaneAppKit::ArtworkExporter {

namespace {

// True only for a paint explicitly set to none; an absent paint gives false, so callers decide
// what absence means.
bool artworkPaintIsNone(const std::optional<KQVectorScene::VectorPaint>& paint)
{
    return paint && paint->kind() == KQVectorScene::VectorPaint::Kind::none;
}

// The graphics without what paints nothing: shapes neither filled nor stroked (a frame an icon
// family keeps for its size, a leftover guide) and groups left empty by that. Clip shapes are
// kept, since what they clip depends on them.
std::vector<KQVectorScene::VectorGraphic> paintedArtwork(
    const std::vector<KQVectorScene::VectorGraphic>& graphics)
{
    std::vector<KQVectorScene::VectorGraphic> kept;
    for (const auto& graphic : graphics) {
        if (const auto* shape = graphic.shape()) {
            // An absent fill counts as painting, since SVG fills with black by default, while an
            // absent stroke counts as no stroke. So fill none with no stroke set is dropped, but
            // no fill set with stroke none is kept.
            if (artworkPaintIsNone(shape->style.fill)
                && (!shape->style.stroke || artworkPaintIsNone(shape->style.stroke)))
                continue;
        } else if (const auto* group = graphic.group()) {
            // The children are filtered first, so a group that holds nothing but emptied groups
            // disappears as well.
            auto children = paintedArtwork(group->children);
            if (children.empty())
                continue;
            if (children.size() != group->children.size()) {
                // Copying the whole group and replacing only its children keeps its other fields
                // as they were.
                KQVectorScene::VectorGroup copy = *group;
                copy.children = std::move(children);
                kept.emplace_back(std::move(copy));
                continue;
            }
        }
        kept.push_back(graphic);
    }
    return kept;
}

} // namespace

// Both pointers must be non-null: the controller is used at once and the alternate is dereferenced
// for the warning text.
std::optional<KQVectorScene::VectorScene> scene(const std::shared_ptr<OrvaneCore::AlternateModel>& alternate,
    const std::shared_ptr<OrvaneCore::OrvaneModelController>& controller, OrvaneCore::Weight weight,
    OrvaneCore::RenderMode renderMode, std::vector<std::string>& warnings, std::string_view formatName)
{
    auto viewModel = OrvaneViewModel::make(controller);
    // Only weight and mode are changed in the presentation read back here; its other fields keep
    // the new view model's values. Presentation and active alternate are both set ahead of
    // rebuild(), so that the rebuild runs with them in place.
    auto presentation = viewModel->presentation().presentation();
    presentation.weight = weight;
    presentation.renderMode = renderMode;
    viewModel->engine()->setPresentation(presentation);
    viewModel->setActiveAlternate(alternate);
    viewModel->rebuild();
    auto& engine = *viewModel->engine();

    OrvaneVectorExportMapper mapper;
    std::vector<std::shared_ptr<OrvaneCore::LayerModel>> layers;
    for (const auto& layer : controller->layers()->all()) {
        if (layer->alternate() == alternate && layer->isVisible())
            layers.push_back(layer);
    }
    // Lower layers come first and are therefore painted beneath. Being stable, the sort leaves
    // layers of equal order as the controller lists them: orders 2, 0, 0 become the two zeros in
    // their listed order, then 2.
    std::stable_sort(
        layers.begin(), layers.end(), [](const auto& a, const auto& b) { return a->zOrder() < b->zOrder(); });

    const KQCanvasSVG::SVGExporter exporter;
    const auto allItems = engine.items();
    std::vector<KQVectorScene::VectorGraphic> children;
    std::optional<platform::Rect> viewBox;
    for (const auto& layer : layers) {
        // Items know their canvas layer, not the document layer, so the document layer is
        // translated here and items are matched by the canvas layer's id.
        const auto canvasLayer = viewModel->layerSync()[layer->id()];
        if (!canvasLayer)
            continue;
        KQCanvasCore::LayoutItems items;
        for (const auto& item : allItems) {
            const auto itemLayer = engine.layer(*item);
            if (!itemLayer || itemLayer->id() != canvasLayer->id())
                continue;
            if (dynamic_cast<const OrvaneGuideItem*>(item.get()) || engine.isEffectivelyHidden(*item))
                continue;
            items.push_back(item);
        }
        if (items.empty())
            continue;
        auto layerScene = exporter.makeScene(items, engine, &mapper);
        const auto painted = paintedArtwork(layerScene.root.children);
        children.insert(children.end(), painted.begin(), painted.end());
        // A layer that ends up painting nothing does not widen the box. The box itself was
        // computed before the filtering, so an unpainted frame dropped from a contributing layer
        // does not shrink it. Boxes spanning 0 to 10 and 5 to 20 across give 0 to 20.
        if (!painted.empty() && !layerScene.viewBox.isEmpty())
            viewBox = viewBox ? viewBox->unionWith(layerScene.viewBox) : layerScene.viewBox;
    }
    warnings.insert(warnings.end(), mapper.warnings().begin(), mapper.warnings().end());
    if (children.empty()) {
        std::string text = controller->document()->symbolName();
        if (const auto variant = alternate->parentVariant())
            text += variant->nameSuffix();
        text += alternate->exportSuffix();
        text += " has no exportable artwork; no ";
        text += formatName;
        text += " was written for it.";
        warnings.push_back(std::move(text));
        return std::nullopt;
    }
    KQVectorScene::VectorScene result;
    result.root.children = std::move(children);
    result.root.source = KQVectorScene::VectorElement {"svg", {}, {}};
    // The rectangle is empty when artwork was found but none of its layers had a usable box.
    result.viewBox = viewBox.value_or(platform::Rect {});
    // Comes last, so the mapper sees the complete scene with its root and view box set.
    mapper.willSerialize(result);
    return result;
}

std::optional<platform::Data> svgData(const std::shared_ptr<OrvaneCore::AlternateModel>& alternate,
    const std::shared_ptr<OrvaneCore::OrvaneModelController>& controller, OrvaneCore::Weight weight,
    OrvaneCore::RenderMode renderMode, std::vector<std::string>& warnings)
{
    const auto built = scene(alternate, controller, weight, renderMode, warnings, "SVG");
    if (!built)
        return std::nullopt;
    return KQCanvasSVG::SVGExporter {}.data(*built);
}

std::optional<platform::Data> pdfData(const std::shared_ptr<OrvaneCore::AlternateModel>& alternate,
    const std::shared_ptr<OrvaneCore::OrvaneModelController>& controller, OrvaneCore::Weight weight,
    OrvaneCore::RenderMode renderMode, std::vector<std::string>& warnings)
{
    const auto built = scene(alternate, controller, weight, renderMode, warnings, "PDF");
    if (!built)
        return std::nullopt;
    return KQCanvasPDF::PDFExporter {}.data(*built);
}

} // namespace OrvaneAppKit::ArtworkExporter
