// The canvas rebuild from the model and the observers that keep the canvas in step afterwards.
#include "KQCanvasCore/Layout/CoordinateSpace.h"
#include "KQCanvasModelSync/ModelSyncCoordinator.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/LayerModel.h"

#include <algorithm>

namespace OrvaneAppKit {

using OrvaneCore::LayerModel;
using OrvaneCore::ShapeModel;

OrvaneViewModel::LayerMirror& OrvaneViewModel::layerSync()
{
    if (!m_layerSync) {
        m_layerSync = std::make_unique<LayerMirror>(
            m_engine,
            [](const LayerModel& layer) {
                return std::make_shared<KQCanvasCore::CanvasLayer>(layer.id().uuid, layer.name(), true, false,
                    KQCanvasCore::AffineCoordinateSpace::identity());
            },
            [](const LayerModel& layer, KQCanvasCore::CanvasLayer& canvasLayer) {
                canvasLayer.setName(layer.name());
                canvasLayer.setTintColor(layer.paletteColour().color());
                canvasLayer.setLocked(layer.isLocked());
                canvasLayer.setVisible(layer.isVisible());
                canvasLayer.setIsolatesCompositing(layer.compositesAsUnit());
            },
            [](const KQCanvasCore::CanvasLayerRef& layer, KQCanvasCore::BaseLayoutEngine& engine) {
                const auto& layers = engine.layers();
                const auto found = std::find(layers.begin(), layers.end(), engine.defaultLayer());
                if (found == layers.end())
                    engine.addLayer(layer);
                else
                    engine.addLayer(layer, found - layers.begin());
            });
    }
    return *m_layerSync;
}

OrvaneViewModel::ShapeSyncBinding& OrvaneViewModel::shapeSyncBinding()
{
    if (!m_shapeSyncBinding) {
        std::weak_ptr<OrvaneViewModel> weakSelf = weak_from_this();
        m_shapeSyncBinding = ShapeSyncBinding::make(
            m_engine, m_shapeItemsByID,
            [weakSelf](const ShapeModel& shape) {
                auto self = weakSelf.lock();
                return self && self->isOnActiveCanvas(shape);
            },
            nullptr,
            [weakSelf](const ShapeModel& shape) -> std::shared_ptr<ShapeItem> {
                auto self = weakSelf.lock();
                auto model = self ? self->m_controller->shapes()->objectWithID(shape.id()) : nullptr;
                if (!model)
                    return nullptr;
                return self->makeShapeItem(model, shape.parentLayerID()->uuid);
            },
            [weakSelf](ShapeItem& item, const ShapeModel& shape, const std::optional<std::string>&) {
                if (auto self = weakSelf.lock())
                    item.update(shape, self->presentation().weight);
            },
            [weakSelf](const ShapeItem& item) {
                auto self = weakSelf.lock();
                auto model = item.model();
                if (!self || !model || !model->parentLayerID() || !self->layerSync()[*model->parentLayerID()])
                    return KQCanvasModelSync::SyncParent::unchanged();
                return KQCanvasModelSync::SyncParent::engineContainer(model->parentLayerID()->uuid);
            });
    }
    return *m_shapeSyncBinding;
}

bool OrvaneViewModel::isOnActiveCanvas(const ShapeModel& shape) const
{
    if (shape.isTextShape() || shape.parentGroupID() || shape.clipMaskID() || !shape.parentLayerID())
        return false;
    const auto layer = m_controller->layers()->objectWithID(*shape.parentLayerID());
    const auto alternate = activeAlternate();
    return layer && alternate && layer->alternateID() == alternate->id();
}

std::shared_ptr<ShapeItem> OrvaneViewModel::makeShapeItem(
    const std::shared_ptr<ShapeModel>& shape, const platform::UUID& parentID)
{
    auto item = std::make_shared<ShapeItem>(shape, parentID, presentation().weight);
    item->setEditingDelegate(std::static_pointer_cast<ShapeItemEditingDelegate>(shared_from_this()));
    return item;
}

void OrvaneViewModel::materialiseMembers(
    std::vector<std::shared_ptr<ShapeModel>> shapes, const platform::UUID& parentID)
{
    std::stable_sort(
        shapes.begin(), shapes.end(), [](const auto& a, const auto& b) { return a->zOrder() < b->zOrder(); });
    for (const auto& shape : shapes) {
        // Text, groups and clip masks get items of their own kinds; their shapes are not drawn here.
        if (shape->isTextShape() || shape->parentGroupID() || shape->clipMaskID())
            continue;
        auto item = makeShapeItem(shape, parentID);
        m_engine->add({item});
        m_shapeItemsByID->bind(item, shape->id(), KQFile::FlushingParkedWork::yes);
    }
}

void OrvaneViewModel::rebuild()
{
    std::unordered_set<KQFile::ModelID> selectedModelIDs;
    for (const auto& selected : m_engine->selectedItems()) {
        if (const auto shapeItem = std::dynamic_pointer_cast<ShapeItem>(selected)) {
            if (const auto model = shapeItem->model())
                selectedModelIDs.insert(model->id());
        }
    }
    while (m_engine->currentEditingScope() || m_engine->activeElementHost())
        m_engine->exitScope();

    KQCanvasCore::LayoutItems existing;
    for (const auto& [id, item] : *m_shapeItemsByID)
        existing.push_back(item);
    if (!existing.empty())
        m_engine->remove(existing);
    m_shapeItemsByID->removeAll();

    auto& layers = layerSync();
    for (const auto& mirror : layers.allMirrors())
        m_engine->removeLayer(mirror);
    layers.removeAllMirrors();

    if (const auto alternate = activeAlternate()) {
        for (const auto& layer : alternate->orderedLayers()) {
            const auto canvasLayer = layers.sync(*layer);
            materialiseMembers(
                m_controller->shapes()->sourcesReferencing(layer->id(), "parentLayer"), canvasLayer->id());
        }
    }
    selectItems(selectedModelIDs);
    m_engine->notifyChange(KQCanvasCore::LayoutContext::empty);
    post(modelDidChange());
}

KQCanvasCore::LayoutItemRef OrvaneViewModel::item(const KQFile::ModelID& modelID) const
{
    return (*m_shapeItemsByID)[modelID];
}

std::shared_ptr<ShapeItem> OrvaneViewModel::item(const ShapeModel& shape) const
{
    return (*m_shapeItemsByID)[shape.id()];
}

void OrvaneViewModel::selectItems(const std::unordered_set<KQFile::ModelID>& modelIDs)
{
    KQCanvasCore::LayoutItems found;
    for (const auto& id : modelIDs) {
        if (auto each = item(id))
            found.push_back(std::move(each));
    }
    if (!found.empty())
        m_engine->select(found, false);
}

void OrvaneViewModel::selectInCanvas(const std::shared_ptr<ShapeModel>& shape)
{
    if (shape) {
        if (auto shapeItem = item(*shape)) {
            m_engine->select(KQCanvasCore::LayoutItems {shapeItem}, false);
            return;
        }
    }
    m_engine->deselectAll();
}

void OrvaneViewModel::removeShapeItemAndModel(const std::shared_ptr<ShapeItem>& shapeItem)
{
    if (!shapeItem)
        return;
    if (const auto model = shapeItem->model()) {
        m_isMutating = true;
        m_controller->pushChangeGroup();
        m_controller->shapes()->deleteObject(model);
        m_controller->popChangeGroup();
        m_isMutating = false;
        m_engine->remove({shapeItem});
        m_shapeItemsByID->removeBinding(*model);
        return;
    }
    m_engine->remove({shapeItem});
}

// Observation.

void OrvaneViewModel::subscribeToModel()
{
    std::weak_ptr<OrvaneViewModel> weakSelf = weak_from_this();
    m_cancellables.push_back(m_controller->shapes()->changePublisher().subscribe(
        [weakSelf](const KQFile::ModelCollectionChange<ShapeModel>& change) {
            if (auto self = weakSelf.lock())
                self->handleShapeChange(change);
        }));
    m_cancellables.push_back(m_controller->layers()->changePublisher().subscribe(
        [weakSelf](const KQFile::ModelCollectionChange<LayerModel>&) {
            auto self = weakSelf.lock();
            if (self && !self->m_isMutating)
                self->rebuild();
        }));
}

void OrvaneViewModel::handleShapeChange(const KQFile::ModelCollectionChange<ShapeModel>& change)
{
    if (m_isMutating)
        return;
    shapeSyncBinding().apply(change);
    ++m_variablePreviewGeneration;
    if (KQCanvasModelSync::ModelSyncCoordinator::isStructuralChange(change))
        post(structureDidChange());
}

void OrvaneViewModel::engineDidChange(const platform::Notification& notification)
{
    const auto* context = notification.userInfo.get<KQCanvasCore::LayoutContext>(
        KQCanvasCore::LayoutEngineNotifications::contextKey);
    if (context && context->origin == onionMaintenanceOrigin())
        return;
    if (!context || context->selectionChanged)
        m_contextFactory->shearMode = false;
    post(canvasSelectionDidChange());
}

void OrvaneViewModel::engineDidFinishModifying(const platform::Notification& notification)
{
    const auto* items = notification.userInfo.get<KQCanvasCore::LayoutItems>(
        KQCanvasCore::LayoutEngineNotifications::itemsKey);
    commitModifiedItems(items ? *items : KQCanvasCore::LayoutItems {});
}

void OrvaneViewModel::commitModifiedItems(const KQCanvasCore::LayoutItems& items)
{
    std::vector<ModelWritingItem*> writers;
    for (const auto& each : items) {
        if (each && !each->isProvisional()) {
            if (auto* writer = dynamic_cast<ModelWritingItem*>(each.get()))
                writers.push_back(writer);
        }
    }
    if (writers.empty())
        return;
    m_isMutating = true;
    m_controller->pushChangeGroup();
    for (auto* writer : writers)
        writer->writeBack(*m_engine);
    m_controller->popChangeGroup();
    m_isMutating = false;
}

} // namespace OrvaneAppKit
