/*
 * Keeps the active layer and the canvas selection in step. The view model holds the active layer's
 * id, and this class resolves, creates or changes it. Control runs both ways: choosing a layer
 * narrows the selection to it, and a selection that lies wholly elsewhere moves the active layer.
 * Canvas layers and model layers are matched by UUID.
 */
#include "OrvaneAppKit/ViewModel/ActiveLayer.h"

#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Shape/SampleSymbol.h"

#include <unordered_set>

namespace OrvaneAppKit {

using OrvaneCore::LayerModel;

namespace {

std::shared_ptr<LayerModel> layerWithID(
    const OrvaneCore::OrvaneModelController& controller, const KQFile::ModelID& id)
{
    for (const auto& layer : controller.layers()->all()) {
        if (layer->id() == id)
            return layer;
    }
    return nullptr;
}

} // namespace

void ActiveLayer::post() const
{
    m_viewModel.activeLayerDidChange().send();
}

std::shared_ptr<LayerModel> ActiveLayer::ensureActiveLayer()
{
    auto& controller = *m_viewModel.controller();
    // The id may name a layer that is no longer in the document; the search then fails and a layer
    // is picked or made below.
    if (const auto& id = m_viewModel.activeLayerID()) {
        if (auto layer = layerWithID(controller, *id))
            return layer;
    }
    auto alternate = m_viewModel.activeAlternate();
    if (!alternate) {
        const auto variant = controller.variants()->newObject(std::nullopt,
            [](OrvaneCore::VariantModel& variant) { variant.setRole(OrvaneCore::VariantRole::primary); });
        alternate = OrvaneCore::SampleSymbol::makePrimaryAlternate(controller, *variant);
    }
    auto layer = OrvaneViewModel::preferredLayer(*alternate);
    if (!layer) {
        const auto colour = alternate->nextLayerColour();
        layer = controller.layers()->newObject(std::nullopt, [&](LayerModel& layer) {
            layer.setName("Layer 1");
            layer.setAlternateID(alternate->id());
            layer.setZOrder(0);
            layer.setColourRed(colour.red);
            layer.setColourGreen(colour.green);
            layer.setColourBlue(colour.blue);
        });
    }
    // Recorded so that the next call finds this layer by its id.
    m_viewModel.setActiveLayerID(layer->id());
    return layer;
}

void ActiveLayer::setActiveLayer(const LayerModel& layer)
{
    m_viewModel.setActiveLayerID(layer.id());
    // The new id is already set here, so a followSelectionLayer call during the narrowing finds
    // the remaining items on the active layer and changes nothing.
    narrowSelection(layer);
    post();
}

void ActiveLayer::narrowSelection(const LayerModel& layer)
{
    auto& engine = *m_viewModel.engine();
    const auto selected = engine.selection().selectedItems();
    if (selected.empty())
        return;
    KQCanvasCore::LayoutItems kept;
    for (const auto& item : selected) {
        // Items without a canvas layer are dropped too. If none is on the layer, the kept list
        // stays empty.
        const auto canvasLayer = engine.layer(*item);
        if (canvasLayer && canvasLayer->id() == layer.id().uuid)
            kept.push_back(item);
    }
    // Selects again only when something was dropped, which avoids a needless selection change.
    if (kept.size() < selected.size())
        engine.selection().select(kept, false);
}

void ActiveLayer::followSelectionLayer()
{
    auto& engine = *m_viewModel.engine();
    const auto selected = engine.selection().selectedItems();
    if (selected.empty())
        return;
    std::unordered_set<platform::UUID> layers;
    for (const auto& item : selected) {
        if (const auto canvasLayer = engine.layer(*item))
            layers.insert(canvasLayer->id());
    }
    // One item on the active layer is enough to keep it: with items on A and B selected and B
    // active, B stays active even if the first item is on A.
    if (const auto active = m_viewModel.activeLayer(); active && layers.contains(active->id().uuid))
        return;
    const auto first = engine.layer(*selected.front());
    if (!first)
        return;
    for (const auto& layer : m_viewModel.controller()->layers()->all()) {
        if (layer->id().uuid == first->id()) {
            m_viewModel.setActiveLayerID(layer->id());
            post();
            return;
        }
    }
}

} // namespace OrvaneAppKit
