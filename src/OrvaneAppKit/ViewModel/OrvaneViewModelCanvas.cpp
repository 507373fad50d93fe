// The canvas rebuild from the model and the observers that keep the canvas in step afterwards.
#include "KQCanvasCore/Layout/CoordinateSpace.h"
#include "KQCanvasModelSync/ModelSyncCoordinator.h"
#include "OrvaneAppKit/ViewModel/ActiveLayer.h"
#include "OrvaneAppKit/ViewModel/DrawingAttributeSeed.h"
#include "OrvaneAppKit/ViewModel/EmptyGroupPruning.h"
#include "OrvaneAppKit/ViewModel/ModelChangePredicates.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKit/ViewModel/SelectedModels.h"
#include "OrvaneCore/Document/LayerModel.h"

#include <algorithm>
#include <functional>
#include <type_traits>

namespace OrvaneAppKit {

using OrvaneCore::ClipMaskModel;
using OrvaneCore::GroupModel;
using OrvaneCore::ImageModel;
using OrvaneCore::LayerModel;
using OrvaneCore::ShapeModel;

namespace {

using CanvasParent
    = std::optional<platform::UUID> (OrvaneViewModel::*)(const OrvaneCore::LayerChildModel&) const;

// Where a synced item belongs on the canvas: its model's container item or layer, as the view
// model resolves it; where it is while the view model or the model is gone.
template<class Item> auto syncParentOf(std::weak_ptr<OrvaneViewModel> weakSelf, CanvasParent canvasParent)
{
    // The view model is held weakly, so the binding that stores this callback does not keep it
    // alive. A model whose container has no item at the moment also gives no parent, and the item
    // then stays where it is rather than being moved to some default place.
    return [weakSelf = std::move(weakSelf), canvasParent](const Item& item) {
        auto self = weakSelf.lock();
        auto model = item.model();
        const auto parent = self && model ? ((*self).*canvasParent)(*model) : std::nullopt;
        if (!parent)
            return KQCanvasModelSync::SyncParent::unchanged();
        return KQCanvasModelSync::SyncParent::engineContainer(*parent);
    };
}

// What one kind of canvas item adds to the sync every kind shares: which objects of its model
// class it takes (every one when empty), the item made for an object under its canvas parent
// (built from the object, at the presented weight where the item shows one, when empty) and how a
// change reaches the item (reloaded likewise, when empty).
template<class Model, class Item> struct CanvasSyncKind {
    // Empty takes every object of the model class; the test for the active canvas is applied
    // separately and cannot be switched off from here.
    std::function<bool(const Model&)> takes = nullptr;
    std::function<std::shared_ptr<Item>(
        OrvaneViewModel&, const std::shared_ptr<Model>&, const platform::UUID&)>
        make = nullptr;
    // May stay empty only for items that meet ReloadsFromModel. Any other kind has to supply it,
    // because canvasSyncBinding calls the stored function without testing it first.
    std::function<void(OrvaneViewModel&, Item&, const Model&)> update = nullptr;
};

// The view model's own rules that every kind follows: whether an object is on the active canvas,
// and where its item belongs. Private members, so the binding accessors hand them over.
struct CanvasMembership {
    bool (OrvaneViewModel::*isOnActiveCanvas)(const OrvaneCore::LayerChildModel&) const;
    CanvasParent canvasParent;
};

// Default factory for a kind without its own. The weight is read when the item is made, not when
// the binding is, so an item made after a weight change gets the new weight.
template<class Model, class Item>
std::shared_ptr<Item> itemAtPresentedWeight(
    OrvaneViewModel& self, const std::shared_ptr<Model>& model, const platform::UUID& parent)
{
    // The choice is made at compile time from the item's constructors: one that accepts a weight
    // as third argument is given it, and any other is built from model and parent alone.
    if constexpr (std::is_constructible_v<Item, const std::shared_ptr<Model>&, platform::UUID,
                      OrvaneCore::Weight>)
        return std::make_shared<Item>(model, parent, self.presentation().presentation().weight);
    else
        return std::make_shared<Item>(model, parent);
}

// Items that load themselves from their model, at a weight where they show one.
template<class Item, class Model>
concept ReloadsFromModel = requires(Item& item, const Model& model, OrvaneCore::Weight weight)
{
    item.update(model, weight);
}
|| requires(Item& item, const Model& model)
{
    item.update(model);
};

// Counterpart of itemAtPresentedWeight for changes. The concept on Item removes this template for
// items that have neither form of update, which is why canvasSyncBinding names it only behind an
// if constexpr.
template<class Model, ReloadsFromModel<Model> Item>
void reloadAtPresentedWeight(OrvaneViewModel& self, Item& item, const Model& model)
{
    // The form with a weight wins when an item offers both, so a changed item is reloaded at the
    // weight being presented now.
    if constexpr (requires { item.update(model, self.presentation().presentation().weight); })
        item.update(model, self.presentation().presentation().weight);
    else
        item.update(model);
}

// The binding of one kind, made on first use. It holds the view model weakly: with the view model
// gone it makes no items and leaves the ones it has as they are.
template<class Model, class Item>
KQCanvasModelSync::ModelSyncBinding<Model, Item>& canvasSyncBinding(
    std::shared_ptr<KQCanvasModelSync::ModelSyncBinding<Model, Item>>& binding, OrvaneViewModel& viewModel,
    const std::shared_ptr<KQFile::ModelItemMap<Item>>& map, CanvasMembership membership,
    CanvasSyncKind<Model, Item> kind)
{
    // Once the binding exists, the map, membership and kind passed in are ignored. The accessors
    // below can therefore build these arguments on every call, but passing different ones later
    // has no effect.
    if (binding)
        return *binding;
    if (!kind.make)
        kind.make = itemAtPresentedWeight<Model, Item>;
    // Has to be a compile-time test: for an item that cannot reload itself, merely naming
    // reloadAtPresentedWeight would fail to compile.
    if constexpr (ReloadsFromModel<Item, Model>) {
        if (!kind.update)
            kind.update = reloadAtPresentedWeight<Model, Item>;
    }
    // Works only when the view model is owned by a shared_ptr. Otherwise the weak pointer is empty
    // from the start and every callback below behaves as if the view model were gone.
    std::weak_ptr<OrvaneViewModel> weakSelf = viewModel.weak_from_this();
    binding = KQCanvasModelSync::ModelSyncBinding<Model, Item>::make(
        viewModel.engine(), map,
        [weakSelf, membership, takes = std::move(kind.takes)](const Model& object) {
            auto self = weakSelf.lock();
            // An object that stops passing this test, for instance because its container lost its
            // item, no longer counts as belonging to this binding. The lock is tested first
            // because the membership call dereferences it.
            return self && (!takes || takes(object)) && ((*self).*membership.isOnActiveCanvas)(object);
        },
        nullptr,
        [weakSelf, membership, make = std::move(kind.make)](const Model& object) -> std::shared_ptr<Item> {
            auto self = weakSelf.lock();
            // The callback receives a plain reference, but items are built from a shared_ptr, so
            // the owning pointer is fetched from the collection by ID. An object already deleted
            // from the collection is not found and gets no item.
            auto model = self ? self->controller()->template collection<Model>()->objectWithID(object.id())
                              : nullptr;
            const auto parent = self ? ((*self).*membership.canvasParent)(object) : std::nullopt;
            if (!model || !parent)
                return nullptr;
            return make(*self, model, *parent);
        },
        [weakSelf, update = std::move(kind.update)](
            Item& item, const Model& object, const std::optional<std::string>&) {
            // The third argument is ignored: whatever part of the object changed, the item goes
            // through the same full update.
            if (auto self = weakSelf.lock())
                update(*self, item, object);
        },
        syncParentOf<Item>(weakSelf, membership.canvasParent));
    return *binding;
}

} // namespace

// Creates the mirror on first use and returns the same one afterwards. canvasParent reads
// m_layerSync directly instead of calling this, so asking for a parent never creates the mirror.
OrvaneViewModel::LayerMirror& OrvaneViewModel::layerSync()
{
    if (!m_layerSync) {
        m_layerSync = std::make_unique<LayerMirror>(
            m_engine,
            [](const LayerModel& layer) {
                // The canvas layer takes over the model layer's UUID. canvasParent hands out that
                // same UUID as the parent of objects lying directly on the layer, so the two must
                // stay equal or those items would point at no layer.
                return std::make_shared<KQCanvasCore::CanvasLayer>(layer.id().uuid, layer.name(), true, false,
                    KQCanvasCore::AffineCoordinateSpace::identity());
            },
            [](const LayerModel& layer, KQCanvasCore::CanvasLayer& canvasLayer) {
                // The whole state is written each time, without comparing it to the old one, so a
                // new layer property that shows on the canvas has to be added here.
                canvasLayer.setName(layer.name());
                canvasLayer.setTintColor(layer.paletteColour().color());
                canvasLayer.setLocked(layer.isLocked());
                canvasLayer.setVisible(layer.isVisible());
                canvasLayer.setIsolatesCompositing(layer.compositesAsUnit());
            },
            [](const KQCanvasCore::CanvasLayerRef& layer, KQCanvasCore::BaseLayoutEngine& engine) {
                // Document layers go in at the default layer's index. With layers A, B and the
                // default at index 2, a new layer is added at 2, behind A and B, so layers synced
                // one after another keep their order.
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

// Shares the ShapeModel collection with textSyncBinding. The two filters are exact opposites, so a
// shape passes one of them and not the other, and a change to either filter needs the same change
// in the other.
OrvaneViewModel::ShapeSyncBinding& OrvaneViewModel::shapeSyncBinding()
{
    return canvasSyncBinding(m_shapeSyncBinding, *this, m_items.sharedShapeItems(),
        {&OrvaneViewModel::isOnActiveCanvas, &OrvaneViewModel::canvasParent},
        CanvasSyncKind<ShapeModel, ShapeItem> {
            .takes = [](const ShapeModel& shape) { return !shape.isTextShape(); },
            .make = [](OrvaneViewModel& self, const std::shared_ptr<ShapeModel>& shape,
                        const platform::UUID& parent) { return self.makeShapeItem(shape, parent); },
        });
}

// Keeps the default factory and reload, since a text item needs no editing delegate, unlike the
// items from makeShapeItem.
OrvaneViewModel::TextSyncBinding& OrvaneViewModel::textSyncBinding()
{
    return canvasSyncBinding(m_textSyncBinding, *this, m_items.sharedTextItems(),
        {&OrvaneViewModel::isOnActiveCanvas, &OrvaneViewModel::canvasParent},
        CanvasSyncKind<ShapeModel, OrvaneTextItem> {
            .takes = [](const ShapeModel& shape) { return shape.isTextShape(); },
        });
}

OrvaneViewModel::AdornmentSyncBinding& OrvaneViewModel::adornmentSyncBinding()
{
    return canvasSyncBinding(m_adornmentSyncBinding, *this, m_items.sharedAdornmentItems(),
        {&OrvaneViewModel::isOnActiveCanvas, &OrvaneViewModel::canvasParent},
        CanvasSyncKind<OrvaneCore::AdornmentModel, AdornmentInstanceItem> {
            .make =
                [](OrvaneViewModel& self, const std::shared_ptr<OrvaneCore::AdornmentModel>& adornment,
                    const platform::UUID& parent) {
                    // The content is filled in before the item is returned, so the binding never
                    // receives an adornment item that has not been refreshed once.
                    auto item = std::make_shared<AdornmentInstanceItem>(adornment, parent);
                    self.previewCompile().refreshAdornmentContent(*item);
                    return item;
                },
            // An item whose model is gone keeps its content and takes only the new stacking place.
            .update =
                [](OrvaneViewModel& self, AdornmentInstanceItem& item,
                    const OrvaneCore::AdornmentModel& adornment) {
                    if (item.model())
                        self.previewCompile().refreshAdornmentContent(item);
                    else
                        item.setZIndex(adornment.zOrder());
                },
        });
}

// The empty kind means every group is taken, built by the default factory and reloaded by the
// default update; only the shared membership test filters.
OrvaneViewModel::GroupSyncBinding& OrvaneViewModel::groupSyncBinding()
{
    return canvasSyncBinding(m_groupSyncBinding, *this, m_items.sharedGroupItems(),
        {&OrvaneViewModel::isOnActiveCanvas, &OrvaneViewModel::canvasParent}, {});
}

OrvaneViewModel::ImageSyncBinding& OrvaneViewModel::imageSyncBinding()
{
    return canvasSyncBinding(m_imageSyncBinding, *this, m_items.sharedImageItems(),
        {&OrvaneViewModel::isOnActiveCanvas, &OrvaneViewModel::canvasParent}, {});
}

// Resolves the container in a fixed order: clip mask, then group, then layer. directMembers sorts
// objects by the same order during a rebuild, so both ways of making items agree on the parent. A
// shape that has both a clip mask and a parent group ends up in a slot of the clip mask.
std::optional<platform::UUID> OrvaneViewModel::canvasParent(const OrvaneCore::LayerChildModel& object) const
{
    if (const auto* member = dynamic_cast<const OrvaneCore::CanvasChildModel*>(&object)) {
        if (const auto& clipID = member->clipMaskID()) {
            // Role 0 goes to the mask slot and any other role to the content slot. When the clip
            // mask has no item the answer is no parent at all; falling through to the group or
            // layer would show the member unclipped.
            if (const auto clipItem = m_items.clipItemsByID()[*clipID])
                return member->clipRole() == 0 ? clipItem->maskSlotID() : clipItem->contentSlotID();
            return std::nullopt;
        }
    }
    if (const auto group = object.parentGroup()) {
        // As with clip masks, a group without an item yields no parent instead of falling back to
        // the layer, so a member never appears outside its group.
        if (const auto groupItem = m_items.groupItemsByID()[group->id()])
            return groupItem->id();
        return std::nullopt;
    }
    const auto layer = object.parentLayer();
    // A layer counts only while it is mirrored on the canvas. Before the first mirror exists
    // m_layerSync is null, and no object directly on a layer has a parent yet.
    if (layer && m_layerSync && (*m_layerSync)[layer->id()])
        return layer->id().uuid;
    return std::nullopt;
}

// Belonging to the active alternate is not enough; the object's container must also be on the
// canvas already. A new group therefore has to get its item before its members can pass this test.
bool OrvaneViewModel::isOnActiveCanvas(const OrvaneCore::LayerChildModel& object) const
{
    const auto layer = object.owningLayer();
    const auto alternate = activeAlternate();
    return layer && alternate && layer->alternateID() == alternate->id() && canvasParent(object);
}

// Used by both the rebuild and shapeSyncBinding, so a shape item has its editing delegate
// whichever way it was made. shared_from_this requires the view model to be owned by a shared_ptr,
// so this cannot run from its constructor.
std::shared_ptr<ShapeItem> OrvaneViewModel::makeShapeItem(
    const std::shared_ptr<ShapeModel>& shape, const platform::UUID& parentID)
{
    auto item = std::make_shared<ShapeItem>(shape, parentID, m_presentation.presentation().weight);
    item->setEditingDelegate(std::static_pointer_cast<ShapeItemEditingDelegate>(shared_from_this()));
    return item;
}

namespace {

template<class Model> void sortByZOrder(std::vector<std::shared_ptr<Model>>& models)
{
    // Stable, so objects of equal zOrder keep the order in which the collection returned them.
    // Objects with zOrder 2, 1, 1 come out as the two 1s in their old order, then the 2.
    std::stable_sort(
        models.begin(), models.end(), [](const auto& a, const auto& b) { return a->zOrder() < b->zOrder(); });
}

enum class Membership { layer, group, clipMask };

// Members held directly by the container: not inside a group (unless the container is that
// group) nor a clip mask (unless it is that clip mask).
template<class Model>
std::vector<std::shared_ptr<Model>> directMembers(
    std::vector<std::shared_ptr<Model>> models, Membership membership)
{
    // Keeps an object from getting two items. A shape that references layer L and also group G is
    // dropped from L's list here and made only when G's members are; in the same way a clipped
    // shape is left to its clip mask.
    std::erase_if(models, [&](const auto& model) {
        switch (membership) {
        case Membership::layer:
            return model->clipMaskID() || model->parentGroupID();
        case Membership::group:
            return model->clipMaskID().has_value();
        case Membership::clipMask:
            return false;
        }
        return false;
    });
    return models;
}

template<class Model>
std::vector<std::shared_ptr<Model>> withRole(std::vector<std::shared_ptr<Model>> models, bool mask)
{
    // Role 0 compares true, so it stays when mask is true and is erased when mask is false; role 1
    // does the opposite. The list is a copy, which lets the caller split one query result both
    // ways.
    std::erase_if(models, [&](const auto& model) { return (model->clipRole() == 0) != mask; });
    return models;
}

// A change that moved objects between groups or deleted some may have left groups empty.
template<class Model>
void checkForEmptyGroups(EmptyGroupPruning* pruning, const KQFile::ModelCollectionChange<Model>& change)
{
    // Only asks for a check; nothing is deleted at this point, while the change is still being
    // handled. Without a pruning object the call does nothing.
    if (pruning && ModelChangePredicates::affectsGroupMembership(change))
        pruning->requestCheck();
}

} // namespace

// Makes items for one container's members and, by recursion, for everything below them. Nothing
// reaches the engine here: items are bound to their maps and collected in m_materialised, each
// container before its members, while m_materialisedContainers takes each container after its
// members. For group G holding group H, the items are G, H and the containers H, G.
void OrvaneViewModel::materialiseMembers(std::vector<std::shared_ptr<ShapeModel>> shapes,
    std::vector<std::shared_ptr<GroupModel>> groups, std::vector<std::shared_ptr<ImageModel>> images,
    std::vector<std::shared_ptr<ClipMaskModel>> clips, const platform::UUID& parentID)
{
    const OrvaneCore::Weight weight = m_presentation.presentation().weight;
    sortByZOrder(shapes);
    sortByZOrder(groups);
    sortByZOrder(images);
    for (const auto& image : images) {
        auto item = std::make_shared<OrvaneImageItem>(image, parentID);
        m_materialised.push_back(item);
        m_items.imageItemsByID().bind(item, image->id(), KQFile::FlushingParkedWork::yes);
    }
    for (const auto& shape : shapes) {
        // Paths and text come from one list but have separate item classes and maps. This split
        // has to match the filters of shapeSyncBinding and textSyncBinding, or a later change
        // would look for the item in the wrong map.
        if (shape->isTextShape()) {
            auto item = std::make_shared<OrvaneTextItem>(shape, parentID, weight);
            m_materialised.push_back(item);
            m_items.textItemsByID().bind(item, shape->id(), KQFile::FlushingParkedWork::yes);
            continue;
        }
        auto item = makeShapeItem(shape, parentID);
        m_materialised.push_back(item);
        m_items.shapeItemsByID().bind(item, shape->id(), KQFile::FlushingParkedWork::yes);
    }
    for (const auto& group : groups) {
        auto item = std::make_shared<OrvaneGroupItem>(group, parentID, weight);
        m_materialised.push_back(item);
        m_items.groupItemsByID().bind(item, group->id(), KQFile::FlushingParkedWork::yes);
        // The member queries use the model ID, while the members' items are parented to the canvas
        // item's own ID, which is also what canvasParent returns for them.
        const auto& id = group->id();
        materialiseMembers(
            directMembers(m_controller->shapes()->sourcesReferencing(id, "parentGroup"), Membership::group),
            directMembers(m_controller->groups()->sourcesReferencing(id, "parentGroup"), Membership::group),
            directMembers(m_controller->images()->sourcesReferencing(id, "parentGroup"), Membership::group),
            directMembers(
                m_controller->clipMasks()->sourcesReferencing(id, "parentGroup"), Membership::group),
            item->id());
        // Added only after the recursion, so that groups nested in this one are already in the
        // list and get their bounds first.
        m_materialisedContainers.push_back(item);
    }
    // Clip masks are sorted in the callee, which is why they are missing from the sorts above.
    materialiseClipMasks(std::move(clips), parentID);
}

// Each clip mask becomes three canvas items: the clip item and, as its children, a mask slot and a
// content slot. Members hang below a slot, never below the clip item itself. Recursion through
// materialiseMembers handles groups and further clip masks inside either slot.
void OrvaneViewModel::materialiseClipMasks(
    std::vector<std::shared_ptr<ClipMaskModel>> clips, const platform::UUID& parentID)
{
    sortByZOrder(clips);
    for (const auto& clip : clips) {
        auto item = std::make_shared<OrvaneClipMaskItem>(clip, parentID);
        m_materialised.push_back(item);
        m_items.clipItemsByID().bind(item, clip->id(), KQFile::FlushingParkedWork::yes);
        // The slots are built with the IDs the clip item already carries, because canvasParent and
        // the scope code name a slot by asking the clip item for them.
        auto maskSlot = std::make_shared<KQCanvasCore::ClipSlotItem>(item->maskSlotID(), item->id());
        auto contentSlot = std::make_shared<KQCanvasCore::ClipSlotItem>(item->contentSlotID(), item->id());
        // Slots are not bound to a model ID, so they are kept in a plain list. The rebuild and
        // updateContainerBounds walk that list to reach them.
        m_items.clipSlotItems().push_back(maskSlot);
        m_items.clipSlotItems().push_back(contentSlot);
        m_materialised.push_back(maskSlot);
        m_materialised.push_back(contentSlot);
        const auto& id = clip->id();
        // These lists need no directMembers filter: a clip mask outranks group and layer as
        // container, so every object referencing it belongs here. They are queried once and then
        // split by role.
        const auto shapes = m_controller->shapes()->sourcesReferencing(id, "clipMask");
        const auto groups = m_controller->groups()->sourcesReferencing(id, "clipMask");
        const auto images = m_controller->images()->sourcesReferencing(id, "clipMask");
        const auto nested = m_controller->clipMasks()->sourcesReferencing(id, "clipMask");
        for (const bool mask : {true, false}) {
            materialiseMembers(withRole(shapes, mask), withRole(groups, mask), withRole(images, mask),
                withRole(nested, mask), mask ? maskSlot->id() : contentSlot->id());
        }
        // Slots come before their clip item, and anything nested in them was added during the loop
        // above, so the list stays ordered from the inside out.
        m_materialisedContainers.push_back(maskSlot);
        m_materialisedContainers.push_back(contentSlot);
        m_materialisedContainers.push_back(item);
    }
}

// Brings bounds up to date after an incremental change, for every container on the canvas and not
// just those affected. A rebuild does not use it; it walks m_materialisedContainers instead.
void OrvaneViewModel::updateContainerBounds()
{
    for (const auto& slot : m_items.clipSlotItems())
        slot->updateLocalBounds(*m_engine);
    for (const auto& [id, clipItem] : m_items.clipItemsByID())
        clipItem->updateLocalBounds(*m_engine);
    for (const auto& [id, groupItem] : m_items.groupItemsByID())
        groupItem->updateLocalBounds(*m_engine);
}

// Describes the open slot by its clip mask's model ID and its side, since a rebuild replaces the
// slot item and a pointer to it would be of no use afterwards. Gives nothing when no scope is
// open, when the scope is not a clip slot, or when no bound clip item owns the slot.
std::optional<OrvaneViewModel::ClipSlotScope> OrvaneViewModel::currentClipSlotScope() const
{
    const auto slot
        = std::dynamic_pointer_cast<KQCanvasCore::ClipSlotItem>(m_engine->scopes().currentEditingScope());
    if (!slot)
        return std::nullopt;
    for (const auto& [id, clipItem] : m_items.clipItemsByID()) {
        if (clipItem->maskSlotID() == slot->id())
            return ClipSlotScope {id, true};
        if (clipItem->contentSlotID() == slot->id())
            return ClipSlotScope {id, false};
    }
    return std::nullopt;
}

void OrvaneViewModel::rebuild()
{
    // The handler hears of the rebuild twice: here before the selection is read, and again below
    // once it has been saved but before any item is removed.
    if (m_modelChangeHandler)
        m_modelChangeHandler->canvasWillBeginRebuild();
    // The selection is remembered as model IDs because the items themselves are about to be
    // replaced. Selected items without a backing model cannot be found again and drop out.
    std::unordered_set<KQFile::ModelID> selectedModelIDs;
    for (const auto& selected : m_engine->selection().selectedItems()) {
        if (const auto model = selected ? backingModel(*selected) : nullptr)
            selectedModelIDs.insert(model->id());
    }
    if (m_modelChangeHandler)
        m_modelChangeHandler->canvasWillRebuild();
    // One engine batch: thousands of items are added, and the engine resolves and reports once.
    m_rebuildWillBegin.send();
    bool restoresSelection = false;
    // The closure writes to a local that is read right after the call, so this relies on the batch
    // running it before returning.
    m_engine->performBatchUpdates(
        std::nullopt, [&] { restoresSelection = rebuildInBatch(selectedModelIDs); });
    if (m_modelChangeHandler)
        m_modelChangeHandler->canvasDidRebuild();
    // Proxies and slashes get their items from their syncs once the rest of the canvas stands.
    if (restoresSelection && std::ranges::any_of(selectedModelIDs, [&](const KQFile::ModelID& id) {
            return m_items.proxyItemsByID()[id] || m_items.slashItemsByID()[id];
        }))
        selectItems(selectedModelIDs);
    // Listeners hear that the model changed while the rebuild still counts as running; the end
    // signal is last and pairs with m_rebuildWillBegin.
    m_modelDidChange.send();
    m_rebuildDidEnd.send();
}

// Replaces the canvas content in one pass: remember what was being edited, leave all scopes,
// remove the old items and layers, build the new ones, then restore the editing state. Returns
// false when it went back into editing a shape's elements, which tells the caller not to select
// whole items on top of that.
bool OrvaneViewModel::rebuildInBatch(const std::unordered_set<KQFile::ModelID>& selectedModelIDs)
{
    std::optional<KQFile::ModelID> hostShapeID;
    std::vector<platform::UUID> selectedElementIDs;
    if (const auto host = std::dynamic_pointer_cast<ShapeItem>(m_engine->selection().activeElementHost())) {
        if (const auto model = host->model()) {
            hostShapeID = model->id();
            for (const auto& id : m_engine->selection().selectedSelectionIDs()) {
                // Only the element part of each selection ID is kept. The host part names the old
                // item and is replaced by the new item's ID when the selection is restored.
                if (id.kind == KQCanvasCore::SelectionID::Kind::element)
                    selectedElementIDs.push_back(id.element);
            }
        }
    }
    // Must be read before the scopes are left and the clip items unbound, as it depends on both.
    const auto clipScope = currentClipSlotScope();
    std::optional<KQFile::ModelID> scopeGroupID;
    if (const auto scope
        = std::dynamic_pointer_cast<OrvaneGroupItem>(m_engine->scopes().currentEditingScope())) {
        if (const auto model = scope->model())
            scopeGroupID = model->id();
    }
    // Scopes can be nested, so they are left one at a time until neither a scope nor an element
    // host remains. Only the innermost scope was remembered. Doing this first means the engine is
    // not inside an item when that item is removed.
    while (m_engine->scopes().currentEditingScope() || m_engine->selection().activeElementHost())
        m_engine->scopes().exitScope();

    // Gathers the items for a single remove call. Proxy and slash items are left out, as their own
    // syncs look after them.
    KQCanvasCore::LayoutItems existing;
    for (const auto& [id, item] : m_items.shapeItemsByID())
        existing.push_back(item);
    for (const auto& [id, item] : m_items.textItemsByID())
        existing.push_back(item);
    for (const auto& [id, item] : m_items.groupItemsByID())
        existing.push_back(item);
    for (const auto& [id, item] : m_items.imageItemsByID())
        existing.push_back(item);
    for (const auto& [id, item] : m_items.clipItemsByID())
        existing.push_back(item);
    for (const auto& [id, item] : m_items.adornmentInstanceItemsByID())
        existing.push_back(item);
    existing.insert(existing.end(), m_items.clipSlotItems().begin(), m_items.clipSlotItems().end());
    if (!existing.empty())
        m_engine->remove(existing);
    // The maps have to be empty before the new items are made. An entry left from the alternate
    // shown before would still be found by canvasParent and give objects a parent that is no
    // longer on the canvas.
    m_items.shapeItemsByID().removeAll();
    m_items.textItemsByID().removeAll();
    m_items.groupItemsByID().removeAll();
    m_items.imageItemsByID().removeAll();
    m_items.clipItemsByID().removeAll();
    m_items.adornmentInstanceItemsByID().removeAll();
    m_items.clipSlotItems().clear();

    auto& layers = layerSync();
    // The engine's layers are removed while the mirrors can still be listed; clearing the mirrors
    // first would leave nothing to remove them by.
    for (const auto& mirror : layers.allMirrors())
        m_engine->removeLayer(mirror);
    layers.removeAllMirrors();

    const auto shown = activeAlternate();
    // Recorded even when there is no active alternate; the canvas then stays empty and the shown
    // ID is cleared with it.
    m_shownAlternateID = shown ? std::optional(shown->id()) : std::nullopt;
    if (const auto& alternate = shown) {
        for (const auto& layer : alternate->orderedLayers()) {
            // The layer has to be mirrored before its members are made, because they take the
            // canvas layer's ID as their parent.
            const auto canvasLayer = layers.sync(*layer);
            const auto& id = layer->id();
            materialiseMembers(directMembers(m_controller->shapes()->sourcesReferencing(id, "parentLayer"),
                                   Membership::layer),
                directMembers(
                    m_controller->groups()->sourcesReferencing(id, "parentLayer"), Membership::layer),
                directMembers(
                    m_controller->images()->sourcesReferencing(id, "parentLayer"), Membership::layer),
                directMembers(
                    m_controller->clipMasks()->sourcesReferencing(id, "parentLayer"), Membership::layer),
                canvasLayer->id());
        }
    }
    // Every item in one engine call, then the containers' bounds, innermost first.
    if (!m_materialised.empty())
        m_engine->add(m_materialised);
    for (const auto& container : m_materialisedContainers)
        container->updateLocalBounds(*m_engine);
    // Both lists serve a single rebuild. Left filled, they would hand the old items to the engine
    // again next time and keep them alive in between.
    m_materialised.clear();
    m_materialisedContainers.clear();
    // Adornments come last because their binding looks up the parent through canvasParent, which
    // needs the layers mirrored and the groups bound.
    if (const auto alternate = activeAlternate()) {
        std::vector<std::shared_ptr<OrvaneCore::AdornmentModel>> adornments;
        for (const auto& layer : alternate->orderedLayers()) {
            auto members = m_controller->adornments()->sourcesReferencing(layer->id(), "parentLayer");
            adornments.insert(adornments.end(), members.begin(), members.end());
        }
        // The map holds groups at every depth, so no recursion is needed to find the adornments of
        // nested groups.
        for (const auto& [id, group] : m_items.groupItemsByID()) {
            auto members = m_controller->adornments()->sourcesReferencing(id, "parentGroup");
            adornments.insert(adornments.end(), members.begin(), members.end());
        }
        // One sort across all layers and groups, unlike the other members, which are sorted within
        // their container.
        sortByZOrder(adornments);
        for (const auto& adornment : adornments)
            adornmentSyncBinding().materialise(*adornment);
    }
    // Back into the group or clip slot being edited, unless it is now locked or hidden.
    auto editable = [&](const KQCanvasCore::LayoutItem& item, bool modelLocked) {
        // Checks the object's own lock, its effective visibility and its layer's lock. The item
        // must already be in the engine, since its layer is looked up there and dereferenced.
        return !modelLocked && !m_engine->isEffectivelyHidden(item) && !m_engine->layer(item)->isLocked();
    };
    // Each lookup goes through the new maps and yields null when the object was deleted or is not
    // on the shown alternate. A non-null model implies a non-null item, so the conditions below
    // test only the model.
    const auto scopeItem = scopeGroupID ? m_items.groupItemsByID()[*scopeGroupID] : nullptr;
    const auto scopeModel = scopeItem ? scopeItem->model() : nullptr;
    const auto clipItem = clipScope ? m_items.clipItemsByID()[clipScope->clipID] : nullptr;
    const auto clipModel = clipItem ? clipItem->model() : nullptr;
    const auto hostItem = hostShapeID ? m_items.shapeItemsByID()[*hostShapeID] : nullptr;
    const auto hostModel = hostItem ? hostItem->model() : nullptr;
    // Element editing takes precedence: when the host shape can be entered again, neither the
    // group or clip scope nor the item selection is restored.
    if (hostModel && editable(*hostItem, hostModel->isLocked())) {
        hostItem->reloadPathGeometry();
        m_engine->selection().enterElementHost(hostItem);
        if (!selectedElementIDs.empty()) {
            std::vector<KQCanvasCore::SelectionID> elements;
            // Pairs each remembered element with the new host. An element E selected under old
            // item A is selected again as E under the new item.
            for (const auto& element : selectedElementIDs)
                elements.push_back(KQCanvasCore::SelectionID::makeElement(hostItem->id(), element));
            m_engine->selection().select(elements, false);
        }
        m_engine->notifyChange(KQCanvasCore::LayoutContext::empty);
        return false;
    }
    if (scopeModel && editable(*scopeItem, scopeModel->isLocked())) {
        m_engine->scopes().enterEditingScope(scopeItem);
    } else if (clipModel && editable(*clipItem, clipModel->isLocked())) {
        // The map holds clip items, not slots, so the slot is looked up in the engine by its ID.
        // If it is not found the canvas simply stays outside any scope.
        const auto slot = std::dynamic_pointer_cast<KQCanvasCore::ClipSlotItem>(
            m_engine->findItem(clipScope->isMask ? clipItem->maskSlotID() : clipItem->contentSlotID()));
        if (slot)
            m_engine->scopes().enterEditingScope(slot);
    }
    // Proxies and slashes may have no items yet at this point; rebuild selects the set a second
    // time if any of its IDs turns out to be one of them.
    selectItems(selectedModelIDs);
    m_engine->notifyChange(KQCanvasCore::LayoutContext::empty);
    return true;
}

// IDs without an item are skipped, and when none has an item the current selection is left alone.
// Because the set is unordered, the items are not passed in the order they were originally
// selected.
void OrvaneViewModel::selectItems(const std::unordered_set<KQFile::ModelID>& modelIDs)
{
    KQCanvasCore::LayoutItems found;
    for (const auto& id : modelIDs) {
        if (auto each = m_items.item(id))
            found.push_back(std::move(each));
    }
    if (!found.empty())
        m_engine->selection().select(found, false);
}

// Unlike selectItems, this clears the selection when there is nothing to select, that is for a
// null shape or one without an item.
void OrvaneViewModel::selectInCanvas(const std::shared_ptr<ShapeModel>& shape)
{
    if (shape) {
        if (auto shapeItem = m_items.item(*shape)) {
            m_engine->selection().select(KQCanvasCore::LayoutItems {shapeItem}, false);
            return;
        }
    }
    m_engine->selection().deselectAll();
}

void OrvaneViewModel::removeShapeItemAndModel(const std::shared_ptr<ShapeItem>& shapeItem)
{
    if (!shapeItem)
        return;
    if (const auto model = shapeItem->model()) {
        {
            // The inner block ends the mutation scope as soon as the model object is deleted. The
            // item is then removed from the engine and its map explicitly, without relying on the
            // shape observers, which return early while m_isMutating is set.
            const MutationScope mutating(*this);
            m_controller->performChangeGroup([&] { m_controller->shapes()->deleteObject(model); });
        }
        m_engine->remove({shapeItem});
        m_items.shapeItemsByID().removeBinding(*model);
        return;
    }
    // The model is already gone, so there is nothing to delete and no model to look up a binding
    // with; only the canvas item is removed.
    m_engine->remove({shapeItem});
}

// Observation.

void OrvaneViewModel::subscribeToModel()
{
    // The subscriptions are stored in the view model itself, so capturing it strongly would form a
    // cycle and keep it alive for good. Each handler locks the pointer and does nothing once the
    // view model is gone.
    std::weak_ptr<OrvaneViewModel> weakSelf = weak_from_this();
    m_cancellables.push_back(m_controller->shapes()->changePublisher().subscribe(
        [weakSelf](const KQFile::ModelCollectionChange<ShapeModel>& change) {
            if (auto self = weakSelf.lock())
                self->handleMemberChange(change);
        }));
    // Style changes of selected shapes become the drawing style even while the view model itself
    // changes the model.
    m_cancellables.push_back(m_controller->shapes()->changePublisher().subscribe(
        [weakSelf](const KQFile::ModelCollectionChange<ShapeModel>& change) {
            if (auto self = weakSelf.lock())
                DrawingAttributeSeed(self->m_drawingAttributes, self->m_engine)
                    .adoptDrawingAttributes(change);
        }));
    m_cancellables.push_back(m_controller->groups()->changePublisher().subscribe(
        [weakSelf](const KQFile::ModelCollectionChange<GroupModel>& change) {
            if (auto self = weakSelf.lock())
                self->handleMemberChange(change);
        }));
    m_cancellables.push_back(m_controller->clipMasks()->changePublisher().subscribe(
        [weakSelf](const KQFile::ModelCollectionChange<ClipMaskModel>& change) {
            if (auto self = weakSelf.lock())
                self->handleClipMaskChange(change);
        }));
    m_cancellables.push_back(m_controller->images()->changePublisher().subscribe(
        [weakSelf](const KQFile::ModelCollectionChange<ImageModel>& change) {
            if (auto self = weakSelf.lock())
                self->handleMemberChange(change);
        }));
    m_cancellables.push_back(m_controller->adornments()->changePublisher().subscribe(
        [weakSelf](const KQFile::ModelCollectionChange<OrvaneCore::AdornmentModel>& change) {
            auto self = weakSelf.lock();
            if (!self || self->m_isMutating)
                return;
            // Adornment changes go straight to their binding even when a change handler is set,
            // unlike shapes, groups and images.
            self->adornmentSyncBinding().apply(change);
            self->requestVariableThresholds();
            if (KQCanvasModelSync::ModelSyncCoordinator::isStructuralChange(change))
                self->m_structureDidChange.send();
        }));
    subscribeToDocumentStreams();
    m_cancellables.push_back(m_controller->layers()->changePublisher().subscribe(
        [weakSelf](const KQFile::ModelCollectionChange<LayerModel>& change) {
            auto self = weakSelf.lock();
            if (!self || self->m_isMutating)
                return;
            // A full rebuild is the fallback, used when there is no handler or when the handler
            // reports that it did not deal with the change.
            if (!self->m_modelChangeHandler || !self->m_modelChangeHandler->syncLayerChange(change))
                self->rebuild();
        }));
    subscribeToChangeGroupClosing();
    m_cancellables.push_back(m_controller->alternates()->changePublisher().subscribe(
        [weakSelf](const KQFile::ModelCollectionChange<OrvaneCore::AlternateModel>& change) {
            auto self = weakSelf.lock();
            // Runs before the mutation check on purpose of order: a deletion made by the view
            // model itself must also reach it, whereas the margin handling below skips such
            // changes.
            if (self)
                self->followDeletedShownAlternate(change);
            if (!self || self->m_isMutating || !ModelChangePredicates::touchesMargins(change))
                return;
            // Margins move no items, so the engine is only notified, with a custom reason by which
            // listeners can recognise the change; nothing is rebuilt.
            KQCanvasCore::LayoutContext context;
            context.customReasons.insert(marginsReason());
            self->m_engine->notifyChange(context);
        }));
}

namespace {

// The canvas side of a change: through the handler once one is set, else through the kind's own
// bindings (a shape has two, one for paths and one for text).
void applyToCanvas(OrvaneViewModel& viewModel, const KQFile::ModelCollectionChange<ShapeModel>& change)
{
    if (const auto& handler = viewModel.modelChangeHandler()) {
        handler->syncShapeChange(change);
        return;
    }
    // Both bindings see every shape change and their opposite filters sort it out. A shape that
    // turned from path into text thus fails the first filter and passes the second.
    viewModel.shapeSyncBinding().apply(change);
    viewModel.textSyncBinding().apply(change);
}

void applyToCanvas(OrvaneViewModel& viewModel, const KQFile::ModelCollectionChange<GroupModel>& change)
{
    if (const auto& handler = viewModel.modelChangeHandler())
        handler->syncGroupChange(change);
    else
        viewModel.groupSyncBinding().apply(change);
}

void applyToCanvas(OrvaneViewModel& viewModel, const KQFile::ModelCollectionChange<ImageModel>& change)
{
    if (const auto& handler = viewModel.modelChangeHandler())
        handler->syncImageChange(change);
    else
        viewModel.imageSyncBinding().apply(change);
}

} // namespace

// Common path for shapes, groups and images. Canvas items are synced first because the steps after
// it, container bounds and the lock and visibility checks, read those items. Changes the view
// model makes itself are skipped entirely.
template<class Model>
void OrvaneViewModel::handleMemberChange(const KQFile::ModelCollectionChange<Model>& change)
{
    if (m_isMutating)
        return;
    applyToCanvas(*this, change);
    updateContainerBounds();
    // The empty-group pruning watches the image collection itself, and no image is a value-driven
    // step.
    constexpr bool isImage = std::is_same_v<Model, ImageModel>;
    // The branch is resolved per model type at compile time, so for images the pruning call is not
    // even instantiated.
    if constexpr (!isImage)
        checkForEmptyGroups(m_emptyGroupPruning.get(), change);
    // Passes on what the change touched, not the new values. Unlocking an object also gets here,
    // and the items' current state then decides that nothing needs deselecting.
    dropUnselectableItems(
        ModelChangePredicates::touchesLock(change), ModelChangePredicates::touchesVisibility(change));
    if constexpr (!isImage)
        requestVariableThresholds();
    // Sent last, so listeners find the canvas already in step with the new structure.
    if (KQCanvasModelSync::ModelSyncCoordinator::isStructuralChange(change))
        m_structureDidChange.send();
}

void OrvaneViewModel::handleClipMaskChange(const KQFile::ModelCollectionChange<ClipMaskModel>& change)
{
    // As in handleMemberChange, the view model's own mutations are ignored, along with the pruning
    // check and signals that would follow.
    if (m_isMutating)
        return;
    const bool structural = KQCanvasModelSync::ModelSyncCoordinator::isStructuralChange(change);
    if (m_modelChangeHandler) {
        m_modelChangeHandler->syncClipMaskChange(change);
        // Needed on this branch because the handler's sync is incremental; a rebuild works out the
        // container bounds itself.
        updateContainerBounds();
    } else if (structural) {
        // A clip mask comes and goes with its two slots and their members: rebuilt whole.
        rebuild();
    } else {
        KQCanvasCore::LayoutItems changed;
        // Reloads every clip item, not only the changed ones, and reports them to the engine in
        // one call. Items whose model is gone are skipped and keep their state.
        for (const auto& [id, clipItem] : m_items.clipItemsByID()) {
            if (const auto model = clipItem->model()) {
                clipItem->update(*model);
                changed.push_back(clipItem);
            }
        }
        if (!changed.empty())
            m_engine->modified(changed);
    }
    checkForEmptyGroups(m_emptyGroupPruning.get(), change);
    requestVariableThresholds();
    if (structural)
        m_structureDidChange.send();
}

// Takes objects out of the selection once they are locked or hidden. The flags limit which test
// applies: with only locked set, a hidden item stays selected.
void OrvaneViewModel::dropUnselectableItems(bool locked, bool hidden)
{
    if (!locked && !hidden)
        return;
    KQCanvasCore::LayoutItems dropped;
    for (const auto& selected : m_engine->selection().selectedItems()) {
        // Matches are collected first and deselected in one call after the loop, so the selection
        // is not changed while it is being walked. Visibility is asked of the engine and the lock
        // of the item itself.
        if ((locked && selected->isLocked()) || (hidden && m_engine->isEffectivelyHidden(*selected)))
            dropped.push_back(selected);
    }
    if (!dropped.empty())
        m_engine->selection().deselect(dropped);
}

void OrvaneViewModel::engineDidChange(const KQCanvasCore::LayoutContext& context)
{
    // Changes from this origin are ignored completely, including the signal at the end.
    if (context.origin == onionMaintenanceOrigin())
        return;
    // Selecting objects by any route (the layers palette, a command) ends the guide selection.
    if (!m_engine->selection().selectedItemList().empty() && m_presentation.selectedGuide()) {
        // Depends on the current state and not on selectionChanged, so any engine change that
        // finds both objects and a guide selected ends the guide selection.
        m_presentation.selectGuide(std::nullopt);
        if (m_modelChangeHandler)
            m_modelChangeHandler->guideSelectionDidEnd();
    }
    if (context.selectionChanged) {
        // Shear mode does not outlast the selection it was switched on for.
        m_contextFactory->shearMode = false;
        ActiveLayer(*this).followSelectionLayer();
        DrawingAttributeSeed(m_drawingAttributes, m_engine).adoptDrawingAttributesFromSelection();
    }
    // Sent for every change that gets this far, not just for a changed selection, so listeners
    // have to expect it when the selection is the same.
    m_canvasSelectionDidChange.send();
}

void OrvaneViewModel::setEditCommitter(std::shared_ptr<KQCanvasCore::EditCommitter> committer)
{
    // Disconnected before the old committer is let go, because the connected lambda holds only a
    // raw pointer to it. With the order reversed, that pointer could dangle while still connected.
    m_editCommitConnection.cancel();
    m_editCommitter = std::move(committer);
    // Passing null switches committing off: the old connection is gone, no new one is made, and
    // commitModifiedItems does nothing.
    if (!m_editCommitter)
        return;
    // The raw pointer stays valid because m_editCommitter owns the committer for as long as this
    // connection is in place.
    m_editCommitConnection = m_engine->didFinishEdit().connect(
        [committer = m_editCommitter.get(), &engine = *m_engine](
            const KQCanvasCore::FinishedEdit& edit) { committer->commitEdit(engine, edit); });
}

void OrvaneViewModel::commitModifiedItems(const KQCanvasCore::LayoutItems& items)
{
    // Uses the same committer as edits finished in the engine, but called directly, so
    // didFinishEdit is not raised and its other listeners hear nothing from here.
    if (m_editCommitter)
        m_editCommitter->commitEdit(*m_engine, {items, std::nullopt});
}

} // namespace OrvaneAppKit
