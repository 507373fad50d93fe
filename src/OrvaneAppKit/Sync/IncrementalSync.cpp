/*
 * Carries single model changes over to the canvas items, so that the canvas need not be rebuilt
 * for each edit. Shapes, texts, groups and images go through bindings made on first use, while
 * clip masks and layers are handled by hand. After the items themselves are updated, whatever else
 * shows the same content follows: proxies, adornment instances and the onion skin. An item whose
 * parent has no canvas item yet is parked and moved once that parent is bound. Around a full
 * rebuild, the proxies, slashes and onion skin are taken off first and put back afterwards,
 * together with the guides.
 */
#include "OrvaneAppKit/Sync/IncrementalSync.h"

#include "KQCanvasPaths/PenToolContext.h"
#include "OrvaneAppKit/Sync/ClipRenderModes.h"
#include "OrvaneAppKit/Sync/ProxyScope.h"
#include "OrvaneAppKit/ViewModel/ModelChangePredicates.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/LayerModel.h"

#include <algorithm>

namespace OrvaneAppKit {

using KQCanvasModelSync::SyncParent;
using OrvaneCore::ClipMaskModel;
using OrvaneCore::GroupModel;
using OrvaneCore::ImageModel;
using OrvaneCore::ShapeModel;

namespace {

// The view model owns both the maps and this sync; the bindings share the maps without owning them.
template<class Map> std::shared_ptr<Map> unowned(Map& map)
{
    // The aliasing constructor with an empty owner gives a pointer that counts no references and
    // deletes nothing. The map must therefore outlive the binding that receives it.
    return std::shared_ptr<Map>(std::shared_ptr<void> {}, &map);
}

// Bindings hand out const references, but items are built from a shared, mutable model. The model
// must already be owned by a shared_ptr, otherwise shared_from_this throws.
template<class Model> std::shared_ptr<Model> shared(const Model& model)
{
    return std::const_pointer_cast<Model>(std::static_pointer_cast<const Model>(model.shared_from_this()));
}

// Groups can hold groups, so the walk recurses and calls collect for the object of each single
// change, in order. A change that carries no object is passed over.
template<class Model, class Collect>
void walk(const KQFile::ModelCollectionChange<Model>& change, const Collect& collect)
{
    if (change.kind == KQFile::ModelCollectionChange<Model>::Kind::group) {
        for (const auto& nested : change.changes)
            walk(nested, collect);
        return;
    }
    if (change.object)
        collect(*change.object);
}

// Keeps the selection, the editing scopes and path editing away from what a change locked or hid;
// insertions and deletions never count.
template<class Model>
void leaveLockedAndHidden(
    const IncrementalSync::LeaveFrozen& leave, const KQFile::ModelCollectionChange<Model>& change)
{
    const bool locks = ModelChangePredicates::touchesLock(change);
    const bool hides = ModelChangePredicates::touchesVisibility(change);
    if ((locks || hides) && leave)
        leave(locks, hides);
}

} // namespace

IncrementalSync::IncrementalSync(OrvaneViewModel& viewModel)
    : m_viewModel(viewModel)
{
}

// Builds the sync in a shared_ptr, which weak_from_this needs later for parked clip masks. The
// helpers exist before the handler is set, so the first change delivered already finds them.
std::shared_ptr<IncrementalSync> IncrementalSync::install(OrvaneViewModel& viewModel)
{
    auto sync = std::make_shared<IncrementalSync>(viewModel);
    sync->m_onionSkin = std::make_unique<OnionSkin>(viewModel);
    sync->m_guideItems = std::make_unique<GuideItems>(viewModel);
    // The constructor of GuideItems only subscribes, so the guides that already exist need this
    // first sync.
    sync->m_guideItems->syncGuideItems();
    sync->m_slashSync = std::make_unique<SlashSync>(viewModel);
    sync->m_proxySync = std::make_unique<ProxySync>(viewModel);
    // The raw pointer is good as long as the sync lives, since the sync owns the onion skin and
    // keeps this callback as well.
    sync->setOnionSkinRefresh([onion = sync->m_onionSkin.get()] { onion->refresh(); });
    viewModel.setModelChangeHandler(sync);
    return sync;
}

void IncrementalSync::materialiseProxyItem(const OrvaneCore::ProxyModel& proxy)
{
    // The helpers are filled in by install; a sync made by the constructor alone has none of them,
    // hence the null checks here and around the rebuild.
    if (m_proxySync)
        m_proxySync->binding().materialise(proxy);
}

void IncrementalSync::canvasWillBeginRebuild()
{
    ProxyScope(m_viewModel).exit(false);
}

void IncrementalSync::canvasWillRebuild()
{
    if (m_proxySync)
        m_proxySync->removeAll();
    if (m_slashSync)
        m_slashSync->removeAll();
    // Sealed items count too: with no live items but one sealed item the removal still has to run.
    // Only when both lists are empty is the batch skipped.
    if (!m_onionSkin || (m_onionSkin->items().empty() && m_onionSkin->sealedItems().empty()))
        return;
    m_viewModel.engine()->performBatchUpdates(
        OrvaneViewModel::onionMaintenanceOrigin(), [this] { m_onionSkin->removeItems(); });
}

// Puts back what canvasWillRebuild removed, with the onion skin as the last step, after proxies,
// slashes, clip modes and guides are in place.
void IncrementalSync::canvasDidRebuild()
{
    if (m_proxySync)
        m_proxySync->materialiseAll();
    if (m_slashSync)
        m_slashSync->materialiseAll();
    ClipRenderModes::update(m_viewModel);
    // GuideItems ignores changes of the alternates while the view model is mutating, so its items
    // are synced explicitly here.
    if (m_guideItems)
        m_guideItems->syncGuideItems();
    if (m_onionSkin)
        m_onionSkin->refreshInBatch();
}

void IncrementalSync::guideSelectionDidEnd()
{
    if (m_guideItems)
        m_guideItems->refreshGuideHighlights();
}

// Passed to needsOnionRefresh as the keys to ignore. A key that alters how a shape is drawn must
// stay out of this set, or the onion skin would keep showing the old drawing. The set is built
// once, so the returned reference stays valid.
const IncrementalSync::KeySet& IncrementalSync::shapeOnionIgnoredKeys()
{
    static const KeySet keys {"name", "anchorPoint", "cornersLinked", "canPulse", "canRotate", "tags"};
    return keys;
}

// Used for groups and for clip masks alike, so a key may be added only if it leaves the drawing of
// both unchanged.
const IncrementalSync::KeySet& IncrementalSync::containerOnionIgnoredKeys()
{
    static const KeySet keys {"name"};
    return keys;
}

bool IncrementalSync::isSyncCandidate(const OrvaneCore::LayerChildModel& object) const
{
    // Content of a definition instance gets no item of its own; a change to it reaches the canvas
    // through refreshDependentAdornments.
    if (const auto group = object.parentGroup(); group && group->owningDefinitionInstance())
        return false;
    // An object without a layer, or in a layer that belongs to no alternate, is accepted whichever
    // alternate is active.
    const auto layer = object.owningLayer();
    if (!layer || !layer->alternateID())
        return true;
    const auto active = m_viewModel.activeAlternate();
    // With alternate A active, an object in a layer of B is refused. With no active alternate,
    // every object that belongs to one is refused.
    return active && *layer->alternateID() == active->id();
}

// Differs from isSyncCandidate in asking the group itself, not its parent, whether it belongs to a
// definition instance or an adornment.
bool IncrementalSync::isGroupSyncCandidate(const GroupModel& group) const
{
    if (group.owningDefinitionInstance() || group.parentAdornment())
        return false;
    const auto layer = group.owningLayer();
    if (!layer || !layer->alternateID())
        return true;
    const auto active = m_viewModel.activeAlternate();
    return active && *layer->alternateID() == active->id();
}

// Finds the canvas parent from the innermost container outwards: clip mask, then group, then
// layer, then the default layer. The order matters, since an item inside a clip mask must land in
// one of its slots even if it also has a layer. Items that are not groupable stay where they are.
SyncParent IncrementalSync::contentSyncParent(const KQCanvasCore::LayoutItem& item) const
{
    const auto* member = dynamic_cast<const GroupableItem*>(&item);
    if (!member)
        return SyncParent::unchanged();
    const platform::UUID itemID = item.id();
    if (const auto clip = member->clipMaskModel()) {
        if (const auto clipItem = m_viewModel.items().clipItemsByID()[clip->id()]) {
            // The content role goes to the content slot; any other role falls to the mask slot.
            return SyncParent::engineContainer(member->clipRoleKind() == KQCanvasCore::ClipRole::content
                    ? clipItem->contentSlotID()
                    : clipItem->maskSlotID());
        }
        auto* map = &m_viewModel.items().clipItemsByID();
        // Happens when content arrives before its clip mask. The retry is parked under the clip
        // id, with the waiting item's id as its token, and runs when makeClipMaskItem binds the
        // clip. The map is captured by pointer, which is enough because the view model owns it.
        return SyncParent::pending([map, clipID = clip->id(), itemID](SyncParent::Retry retry) {
            map->whenBound(clipID, KQFile::ParkedWorkToken(itemID),
                [retry = std::move(retry)](OrvaneClipMaskItem&) { retry(); });
        });
    }
    if (const auto group = member->groupModel()) {
        if (const auto groupItem = m_viewModel.items().groupItemsByID()[group->id()])
            return SyncParent::engineContainer(groupItem->id());
        auto* map = &m_viewModel.items().groupItemsByID();
        // The same waiting scheme for an item that arrives before its group; here the group
        // binding's map releases it.
        return SyncParent::pending([map, groupID = group->id(), itemID](SyncParent::Retry retry) {
            map->whenBound(groupID, KQFile::ParkedWorkToken(itemID),
                [retry = std::move(retry)](OrvaneGroupItem&) { retry(); });
        });
    }
    if (const auto layer = member->parentLayerModel())
        return SyncParent::engineContainer(m_viewModel.layerSync().sync(*layer)->id());
    // Unlike clips and groups, a layer is never waited for: the sync call above returns its mirror
    // at once, and only an item without any layer gets here.
    return SyncParent::defaultLayer();
}

IncrementalSync::ShapeBinding& IncrementalSync::shapeBinding()
{
    if (!m_shapeBinding) {
        // Shapes and texts share one model type, so the two bindings split them by isTextShape.
        // The two filters must stay opposites, or a shape would get two items or none.
        m_shapeBinding = ShapeBinding::make(
            m_viewModel.engine(), unowned(m_viewModel.items().shapeItemsByID()),
            [this](const ShapeModel& shape) { return !shape.isTextShape() && isSyncCandidate(shape); },
            nullptr,
            [this](const ShapeModel& shape) {
                // New items start in the default layer; their real parent is answered separately
                // by contentSyncParent.
                auto item
                    = std::make_shared<ShapeItem>(shared(shape), m_viewModel.engine()->defaultLayer()->id(),
                        m_viewModel.presentation().presentation().weight);
                item->setEditingDelegate(
                    std::static_pointer_cast<ShapeItemEditingDelegate>(m_viewModel.shared_from_this()));
                return item;
            },
            [this](ShapeItem& item, const ShapeModel& shape, const std::optional<std::string>&) {
                updateShapeItem(item, shape);
            },
            [this](const ShapeItem& item) { return contentSyncParent(item); });
    }
    return *m_shapeBinding;
}

IncrementalSync::TextBinding& IncrementalSync::textBinding()
{
    if (!m_textBinding) {
        m_textBinding = TextBinding::make(
            m_viewModel.engine(), unowned(m_viewModel.items().textItemsByID()),
            [this](const ShapeModel& shape) { return shape.isTextShape() && isSyncCandidate(shape); },
            nullptr,
            [this](const ShapeModel& shape) {
                return std::make_shared<OrvaneTextItem>(shared(shape),
                    m_viewModel.engine()->defaultLayer()->id(),
                    m_viewModel.presentation().presentation().weight);
            },
            [this](OrvaneTextItem& item, const ShapeModel& shape, const std::optional<std::string>&) {
                // The text being typed is not disturbed.
                const auto editor = m_viewModel.engine()->textEditing().activeTextEditor();
                // The editor is known by another interface, so it is cast and compared by address.
                // An editor that is not a layout item casts to null and blocks nothing.
                if (editor && dynamic_cast<const KQCanvasCore::LayoutItem*>(editor.get()) == &item)
                    return;
                item.update(shape, m_viewModel.presentation().presentation().weight);
            },
            [this](const OrvaneTextItem& item) { return contentSyncParent(item); });
    }
    return *m_textBinding;
}

IncrementalSync::GroupBinding& IncrementalSync::groupBinding()
{
    if (!m_groupBinding) {
        m_groupBinding = GroupBinding::make(
            m_viewModel.engine(), unowned(m_viewModel.items().groupItemsByID()),
            [this](const GroupModel& group) { return isGroupSyncCandidate(group); }, nullptr,
            [this](const GroupModel& group) {
                return std::make_shared<OrvaneGroupItem>(shared(group),
                    m_viewModel.engine()->defaultLayer()->id(),
                    m_viewModel.presentation().presentation().weight);
            },
            [this](OrvaneGroupItem& item, const GroupModel& group, const std::optional<std::string>&) {
                // Groups are drawn at the presented weight, so it is read afresh for each update
                // and not kept in the binding.
                item.update(group, m_viewModel.presentation().presentation().weight);
            },
            [this](const OrvaneGroupItem& item) { return contentSyncParent(item); });
    }
    return *m_groupBinding;
}

IncrementalSync::ImageBinding& IncrementalSync::imageBinding()
{
    if (!m_imageBinding) {
        m_imageBinding = ImageBinding::make(
            m_viewModel.engine(), unowned(m_viewModel.items().imageItemsByID()),
            [this](const ImageModel& image) { return isSyncCandidate(image); }, nullptr,
            [this](const ImageModel& image) {
                return std::make_shared<OrvaneImageItem>(
                    shared(image), m_viewModel.engine()->defaultLayer()->id());
            },
            [](OrvaneImageItem& item, const ImageModel& image, const std::optional<std::string>&) {
                // An image takes no weight, so this callback needs nothing from the sync.
                item.update(image);
            },
            [this](const OrvaneImageItem& item) { return contentSyncParent(item); });
    }
    return *m_imageBinding;
}

// Chooses between three cases. The shape whose elements are being edited is rebaked with its
// selection kept, the path under the pen is left alone, and any other shape is simply updated. The
// editing host is tested first, so it wins if both apply.
void IncrementalSync::updateShapeItem(ShapeItem& item, const ShapeModel& shape)
{
    const auto& engine = m_viewModel.engine();
    const auto host = engine->selection().activeElementHost();
    if (host && dynamic_cast<const ShapeItem*>(host.get()) == &item) {
        rebakeEditingHost(item, shape);
        return;
    }
    // While the pen draws this path it owns the geometry; the binding only marks the item modified.
    if (const auto* pen = m_viewModel.contextFactory()->penTool()) {
        if (pen->path() && dynamic_cast<const ShapeItem*>(pen->path().get()) == &item)
            return;
    }
    item.update(shape, m_viewModel.presentation().presentation().weight);
}

void IncrementalSync::rebakeEditingHost(ShapeItem& item, const ShapeModel& shape)
{
    const auto& engine = m_viewModel.engine();
    // Taken before the geometry is replaced, so that the old selection can be tested against the
    // new elements.
    const auto remembered = engine->selection().selectedSelectionIDs();
    item.update(shape, m_viewModel.presentation().presentation().weight);
    item.reloadPathGeometry();
    std::vector<KQCanvasCore::SelectionID> kept;
    // If the shape is no longer a path, nothing is kept and the element selection ends up empty.
    if (item.baseGeometry().kind() == OrvaneCore::ShapeGeometry::Kind::path) {
        for (const auto& id : remembered) {
            // Drops whole items, elements of other hosts and elements the new path no longer has.
            // With three points selected and one of them deleted by the change, two stay selected.
            if (!id.isItem() && id.host == item.id() && item.selectable(id.element))
                kept.push_back(id);
        }
    }
    engine->selection().select(kept, false);
    engine->modified({std::static_pointer_cast<KQCanvasCore::LayoutItem>(item.shared_from_this())});
    // Sent last, so that receivers meet the new geometry together with the restored selection.
    m_viewModel.editingHostDidRebake().send(std::static_pointer_cast<ShapeItem>(item.shared_from_this()));
}

void IncrementalSync::applyShapeChange(const KQFile::ModelCollectionChange<ShapeModel>& change)
{
    // Shape batches reach the bindings one change at a time: a batch may turn shapes into texts.
    if (change.kind == KQFile::ModelCollectionChange<ShapeModel>::Kind::group) {
        for (const auto& nested : change.changes)
            applyShapeChange(nested);
        return;
    }
    if (!change.object)
        return;
    // The binding is picked for each object by what it is now, so a batch with one plain shape and
    // one text reaches both bindings.
    if (change.object->isTextShape())
        textBinding().apply(change);
    else
        shapeBinding().apply(change);
}

void IncrementalSync::syncShapeChange(const KQFile::ModelCollectionChange<ShapeModel>& change)
{
    // The items come first, because proxies, adornments and the onion skin are refreshed from the
    // state this change leaves behind.
    applyShapeChange(change);
    refreshDependentProxies(change);
    // A set, so that five changed shapes inside one definition instance refresh that instance
    // once.
    std::unordered_set<KQFile::ModelID> adornments;
    walk(change, [&](const ShapeModel& shape) {
        if (const auto group = shape.parentGroup()) {
            if (const auto owner = group->owningDefinitionInstance())
                adornments.insert(owner->id());
        }
    });
    refreshDependentAdornments(adornments);
    leaveLockedAndHidden(m_leaveFrozen, change);
    refreshOnionSkinIfNeeded(needsOnionRefresh(change, shapeOnionIgnoredKeys()));
}

void IncrementalSync::syncGroupChange(const KQFile::ModelCollectionChange<GroupModel>& change)
{
    groupBinding().apply(change);
    refreshDependentProxies(change);
    std::unordered_set<KQFile::ModelID> adornments;
    walk(change, [&](const GroupModel& group) {
        // Here the owner is asked of the group itself; for shapes and clip masks it is asked of
        // the parent group.
        if (const auto owner = group.owningDefinitionInstance())
            adornments.insert(owner->id());
    });
    refreshDependentAdornments(adornments);
    leaveLockedAndHidden(m_leaveFrozen, change);
    refreshOnionSkinIfNeeded(needsOnionRefresh(change, containerOnionIgnoredKeys()));
}

void IncrementalSync::syncImageChange(const KQFile::ModelCollectionChange<ImageModel>& change)
{
    imageBinding().apply(change);
    leaveLockedAndHidden(m_leaveFrozen, change);
}

void IncrementalSync::syncClipMaskChange(const KQFile::ModelCollectionChange<ClipMaskModel>& change)
{
    using Kind = KQFile::ModelCollectionChange<ClipMaskModel>::Kind;
    if (change.kind == Kind::group) {
        // Clip masks have no binding, so a batch is taken apart here and each single change goes
        // to applyClipMaskChange.
        for (const auto& nested : change.changes)
            syncClipMaskChange(nested);
    } else {
        applyClipMaskChange(change);
    }
    refreshDependentProxies(change);
    std::unordered_set<KQFile::ModelID> adornments;
    walk(change, [&](const ClipMaskModel& clip) {
        if (const auto group = clip.parentGroup()) {
            if (const auto owner = group->owningDefinitionInstance())
                adornments.insert(owner->id());
        }
    });
    refreshDependentAdornments(adornments);
    leaveLockedAndHidden(m_leaveFrozen, change);
    refreshOnionSkinIfNeeded(needsOnionRefresh(change, containerOnionIgnoredKeys()));
}

// Returns false when the change cannot be taken over step by step. Earlier changes of the same
// batch may already be applied by then, but none of the follow-up steps below has run.
bool IncrementalSync::syncLayerChange(const KQFile::ModelCollectionChange<OrvaneCore::LayerModel>& change)
{
    // Both results are gathered over the whole batch, so three layers with a new zOrder lead to
    // one reordering at the end.
    bool reorder = false;
    std::unordered_set<KQFile::ModelID> repainted;
    if (!applyLayerChange(change, reorder, repainted))
        return false;
    if (reorder)
        orderCanvasLayers();
    if (ModelChangePredicates::touchesLock(change) || ModelChangePredicates::touchesVisibility(change))
        leaveUnusableLayers();
    // Adornment instances paint with their layer's composite paint.
    std::unordered_set<KQFile::ModelID> adornments;
    if (!repainted.empty()) {
        for (const auto& [id, item] : m_viewModel.items().adornmentInstanceItemsByID()) {
            const auto model = item->model();
            // An instance item can have lost its model, in which case there is no layer to compare
            // and it is skipped.
            const auto layer = model ? model->owningLayer() : nullptr;
            if (layer && repainted.contains(layer->id()))
                adornments.insert(id);
        }
    }
    refreshDependentAdornments(adornments);
    // Hiding or restacking a layer changes what the proxies of its alternate show.
    if (m_proxySync) {
        ProxySync::AlternateIDs alternates;
        walk(change, [&](const OrvaneCore::LayerModel& layer) {
            // A layer that belongs to no alternate adds nothing to the set.
            if (layer.alternateID())
                alternates.insert(*layer.alternateID());
        });
        m_proxySync->refreshDependentProxies(alternates);
    }
    return true;
}

bool IncrementalSync::applyLayerChange(const KQFile::ModelCollectionChange<OrvaneCore::LayerModel>& change,
    bool& reorder, std::unordered_set<KQFile::ModelID>& repainted)
{
    using Kind = KQFile::ModelCollectionChange<OrvaneCore::LayerModel>::Kind;
    if (change.kind == Kind::group) {
        // Stops at the first change that cannot be applied, since the caller drops the follow-up
        // steps anyway.
        for (const auto& nested : change.changes) {
            if (!applyLayerChange(nested, reorder, repainted))
                return false;
        }
        return true;
    }
    if (!change.object)
        return true;
    const auto& layer = *change.object;
    auto& layers = m_viewModel.layerSync();
    // Null when the layer is not on the canvas, as for a layer of an alternate that is not shown.
    // It is looked up before the switch so that a deletion can still pass it to the engine after
    // the map has let it go.
    const auto mirror = layers[layer.id()];
    switch (change.kind) {
    case Kind::inserted: {
        const auto active = m_viewModel.activeAlternate();
        // Only a layer of the active alternate gets a mirror, which then has to be put in its
        // place among the others.
        if (active && layer.alternateID() == active->id()) {
            layers.sync(layer);
            reorder = true;
        }
        return true;
    }
    case Kind::deleted:
        // Items still in it fall back to the default layer until their own deletions arrive.
        if (mirror) {
            layers.removeMirror(layer.id());
            m_viewModel.engine()->removeLayer(mirror);
        }
        return true;
    case Kind::changed:
        // A layer that joins or leaves the shown alternate brings or takes all its content.
        if (change.key == "alternate" || change.key == "alternateID")
            return false;
        if (!mirror)
            return true;
        layers.sync(layer);
        if (change.key == "zOrder")
            reorder = true;
        else if (change.key.starts_with("compositePaint"))
            repainted.insert(layer.id());
        return true;
    case Kind::group:
        return true;
    }
    return true;
}

// Clears out what the user can no longer work with after a layer was locked or hidden, in three
// steps: the selected items, the editing scopes and the host of element editing.
void IncrementalSync::leaveUnusableLayers()
{
    const auto& engine = m_viewModel.engine();
    auto unusable = [&](const KQCanvasCore::LayoutItem& item) {
        const auto layer = engine->layer(item);
        return layer->isLocked() || !layer->isVisible();
    };
    const auto selected = engine->selection().selectedItems();
    KQCanvasCore::LayoutItems kept;
    std::copy_if(selected.begin(), selected.end(), std::back_inserter(kept),
        [&](const auto& item) { return !unusable(*item); });
    // The selection is set again only if something fell out, so an unaffected selection is not
    // touched.
    if (kept.size() < selected.size())
        engine->selection().select(kept, false);
    // Scopes are left one after another until the current one lies in a usable layer. Two nested
    // scopes in a hidden layer are thus both left.
    while (const auto scope = engine->scopes().currentEditingScope()) {
        if (!unusable(*scope))
            break;
        engine->scopes().exitEditingScope();
    }
    if (const auto host
        = std::dynamic_pointer_cast<KQCanvasCore::LayoutItem>(engine->selection().activeElementHost());
        host && unusable(*host))
        engine->selection().exitElementHost();
}

// Brings the mirrors into the order of the active alternate. The index counts only layers that
// have a mirror: for A, B and C with no mirror for B, C goes to position 1.
void IncrementalSync::orderCanvasLayers()
{
    const auto active = m_viewModel.activeAlternate();
    if (!active)
        return;
    const auto& engine = m_viewModel.engine();
    auto& layers = m_viewModel.layerSync();
    std::ptrdiff_t index = 0;
    for (const auto& layer : active->orderedLayers()) {
        const auto mirror = layers[layer->id()];
        if (!mirror)
            continue;
        const auto& current = engine->layers();
        // The list is read again in each round because a move shifts it. For A, C in the model and
        // C, A on the canvas, A moves to 0 and C is then already at 1, so a single move is enough.
        // The bounds test comes first to keep the index valid.
        if (index >= static_cast<std::ptrdiff_t>(current.size()) || current[index] != mirror)
            engine->moveLayer(mirror, index);
        ++index;
    }
}

void IncrementalSync::applyClipMaskChange(const KQFile::ModelCollectionChange<ClipMaskModel>& change)
{
    using Kind = KQFile::ModelCollectionChange<ClipMaskModel>::Kind;
    if (!change.object)
        return;
    auto& map = m_viewModel.items().clipItemsByID();
    const auto& engine = m_viewModel.engine();
    switch (change.kind) {
    case Kind::inserted:
        // A clip that already has an item is not made a second time, so a repeated insertion
        // changes nothing.
        if (!map[change.object->id()] && isSyncCandidate(*change.object))
            makeClipMaskItem(change.object);
        return;
    case Kind::deleted: {
        const auto removed = map.removeBinding(*change.object);
        // Two levels are checked: whether there was a binding at all, and whether it still held an
        // item.
        if (!removed || !*removed)
            return;
        const auto& clipItem = *removed;
        const auto maskID = clipItem->maskSlotID();
        const auto contentID = clipItem->contentSlotID();
        // The slots are also kept in a list of their own, apart from the map, so they must be
        // taken out there by id.
        std::erase_if(m_viewModel.items().clipSlotItems(),
            [&](const auto& slot) { return slot->id() == maskID || slot->id() == contentID; });
        // The children are collected while the clip item is still in the engine, then removed with
        // it in one call.
        auto doomed = engine->children(clipItem->id());
        doomed.push_back(clipItem);
        engine->remove(doomed);
        return;
    }
    case Kind::changed:
        if (const auto clipItem = map[change.object->id()]) {
            clipItem->update(*change.object);
            // Any changed key may mean a new parent, so the parent is worked out again each time.
            reparentClipMaskItem(clipItem);
            engine->modified({clipItem});
        }
        return;
    case Kind::group:
        return;
    }
}

void IncrementalSync::makeClipMaskItem(const std::shared_ptr<ClipMaskModel>& clip)
{
    const auto& engine = m_viewModel.engine();
    auto clipItem = std::make_shared<OrvaneClipMaskItem>(clip, engine->defaultLayer()->id());
    // The slots take their ids from the clip item, so contentSyncParent can name a slot without
    // looking it up.
    auto maskSlot = std::make_shared<KQCanvasCore::ClipSlotItem>(clipItem->maskSlotID(), clipItem->id());
    auto contentSlot
        = std::make_shared<KQCanvasCore::ClipSlotItem>(clipItem->contentSlotID(), clipItem->id());
    m_viewModel.items().clipSlotItems().push_back(maskSlot);
    m_viewModel.items().clipSlotItems().push_back(contentSlot);
    // Must come before the binding below: binding releases the parked items, and the slots they
    // move into have to be in the engine by then.
    engine->add({clipItem, maskSlot, contentSlot});
    // Items waiting for this clip mask move into its slots now.
    m_viewModel.items().clipItemsByID().bind(clipItem, clip->id(), KQFile::FlushingParkedWork::yes);
    // The clip mask may itself sit in a group or another clip whose item is not there yet, and is
    // then parked like any other item.
    reparentClipMaskItem(clipItem);
}

void IncrementalSync::reparentClipMaskItem(const std::shared_ptr<OrvaneClipMaskItem>& item)
{
    const auto& engine = m_viewModel.engine();
    SyncParent answer = contentSyncParent(*item);
    // An answer of unchanged matches none of the branches and leaves the item where it is.
    std::visit(
        [&](auto& where) {
            using Answer = std::decay_t<decltype(where)>;
            if constexpr (std::is_same_v<Answer, SyncParent::EngineContainer>) {
                engine->reparent({item}, where.id);
            } else if constexpr (std::is_same_v<Answer, SyncParent::DefaultLayer>) {
                engine->reparent({item}, engine->defaultLayer()->id());
            } else if constexpr (std::is_same_v<Answer, SyncParent::Pending>) {
                // Parked work may run much later, so it holds neither the sync nor the engine
                // alive and gives up if either is gone.
                std::weak_ptr<IncrementalSync> weakSelf = weak_from_this();
                std::weak_ptr<KQCanvasCore::BaseLayoutEngine> weakEngine = engine;
                where.park([weakSelf, weakEngine, itemID = item->id()] {
                    auto self = weakSelf.lock();
                    auto liveEngine = weakEngine.lock();
                    if (!self || !liveEngine)
                        return;
                    // The item is looked up again by id, because it may have been deleted while
                    // waiting. The second call then works out the parent from the start and may
                    // park once more.
                    if (auto clipItem
                        = std::dynamic_pointer_cast<OrvaneClipMaskItem>(liveEngine->itemWithID(itemID)))
                        self->reparentClipMaskItem(clipItem);
                });
            }
        },
        answer.value);
}

void IncrementalSync::refreshDependentAdornments(const std::unordered_set<KQFile::ModelID>& adornments)
{
    auto& map = m_viewModel.items().adornmentInstanceItemsByID();
    if (map.isEmpty() || adornments.empty())
        return;
    for (const auto& id : adornments) {
        const auto item = map[id];
        if (!item)
            continue;
        if (const auto model = item->model()) {
            // Presents the edit inside the instance as a change of its "definition" key, so that
            // the adornment binding updates the item by its usual path.
            m_viewModel.adornmentSyncBinding().apply(
                KQFile::ModelCollectionChange<OrvaneCore::AdornmentModel>::changed(model, "definition"));
        } else {
            // Without a model there is nothing to pass to the binding, so the item is only
            // reported modified.
            m_viewModel.engine()->modified({item});
        }
    }
}

template<class Model>
void IncrementalSync::refreshDependentProxies(const KQFile::ModelCollectionChange<Model>& change)
{
    if (!m_proxySync)
        return;
    // Collected in a set, so many changes within one alternate ask for its proxies once.
    ProxySync::AlternateIDs alternates;
    ProxySync::collectAlternates(change, alternates);
    m_proxySync->refreshDependentProxies(alternates);
}

void IncrementalSync::refreshOnionSkinIfNeeded(bool needed)
{
    // The refresh callback can be unset, and an empty std::function would throw when called.
    if (!needed || !m_onionSkinRefresh)
        return;
    m_viewModel.engine()->performBatchUpdates(OrvaneViewModel::onionMaintenanceOrigin(), m_onionSkinRefresh);
}

} // namespace OrvaneAppKit
