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
#include "vector-scene/VectorScene.h"

#include <algorithm>

namespace OrvaneAppKit::ArtworkExporter {

std::optional<KQVectorScene::VectorScene> scene(const std::shared_ptr<OrvaneCore::AlternateModel>& alternate,
    const std::shared_ptr<OrvaneCore::OrvaneModelController>& controller, OrvaneCore::Weight weight,
    OrvaneCore::RenderMode renderMode, std::vector<std::string>& warnings, std::string_view formatName)
{
    auto viewModel = OrvaneViewModel::make(controller);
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
    std::stable_sort(
        layers.begin(), layers.end(), [](const auto& a, const auto& b) { return a->zOrder() < b->zOrder(); });

    const KQCanvasSVG::SVGExporter exporter;
    const auto allItems = engine.items();
    std::vector<KQVectorScene::VectorGraphic> children;
    std::optional<platform::Rect> viewBox;
    for (const auto& layer : layers) {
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
        children.insert(children.end(), layerScene.root.children.begin(), layerScene.root.children.end());
        if (!layerScene.root.children.empty() && !layerScene.viewBox.isEmpty())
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
    result.viewBox = viewBox.value_or(platform::Rect {});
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
