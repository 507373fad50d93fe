/*
 * Turns temporary canvas items into objects of the document. commitItem() branches on the item's
 * class and, where the item has a model, writes the item's state into it, gives it a parent and
 * inserts it into its collection, while the item leaves the engine. Groups and clip masks pass
 * their members to commitChildren(), which calls commitItem() again. A shape drawn without a model
 * is built by commitNewShape(), and an adornment goes through commitAdornmentCopy(), which also
 * duplicates its definition with cloneSubtree(). Parents not given explicitly come from the view
 * model's editing state at the moment of the commit.
 */
#include "OrvaneAppKit/Commands/ProvisionalCommit.h"

#include "KQFile/ModelSubtreeArchive.h"
#include "OrvaneAppKit/CanvasItems/AdornmentInstanceItem.h"
#include "OrvaneAppKit/CanvasItems/OrvaneClipMaskItem.h"
#include "OrvaneAppKit/CanvasItems/OrvaneGroupItem.h"
#include "OrvaneAppKit/CanvasItems/OrvaneImageItem.h"
#include "OrvaneAppKit/CanvasItems/OrvaneTextItem.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/CanvasItems/SlashItem.h"
#include "OrvaneAppKit/CanvasItems/ToolKinds.h"
#include "OrvaneAppKit/CanvasItems/VariantProxyItem.h"
#include "OrvaneAppKit/Commands/ClipboardCommands.h"
#include "OrvaneAppKit/EditorEngine/ModelCanvasTransforms.h"
#include "OrvaneAppKit/ViewModel/ActiveLayer.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/ImageModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"

#include <deque>

namespace OrvaneAppKit {

using KQCanvasCore::LayoutItemRef;
using KQFile::ModelID;
using OrvaneCore::ClipMaskModel;
using OrvaneCore::GroupModel;
using OrvaneCore::LayerModel;

namespace {

// Where new objects go: the group being edited, else the clip slot being edited, else the layer.
struct Destination {
    std::shared_ptr<GroupModel> group;
    std::shared_ptr<ClipMaskModel> clip;
    // Has a meaning only together with clip: 0 for the mask slot, 1 for the content slot.
    std::int64_t clipRole = 1;
    std::shared_ptr<LayerModel> layer;
};

// At most one of group, clip and layer is set in the result. A scope item without a model, or a
// slot whose clip mask is not in the collection, falls through to the next choice. The active
// layer is asked for last, so it is left alone while a group or a slot takes the object.
Destination destination(OrvaneViewModel& viewModel)
{
    if (const auto scope
        = std::dynamic_pointer_cast<OrvaneGroupItem>(viewModel.engine()->scopes().currentEditingScope())) {
        if (auto group = scope->model())
            return {std::move(group), nullptr, 1, nullptr};
    }
    if (const auto slot = viewModel.currentClipSlotScope()) {
        if (auto clip = viewModel.controller()->clipMasks()->objectWithID(slot->clipID))
            return {nullptr, std::move(clip), slot->isMask ? 0 : 1, nullptr};
    }
    return {nullptr, nullptr, 1, ActiveLayer(viewModel).ensureActiveLayer()};
}

// Shapes, groups, clip masks and images: an explicit parent wins, a copy made inside a clip mask
// stays where it is, everything else goes to the destination on top.
void homeCanvasChild(OrvaneCore::CanvasChildModel& object, const std::shared_ptr<GroupModel>& parent,
    OrvaneViewModel& viewModel)
{
    // Just the parent is set here, not the stacking order: members of a copied group must keep the
    // order they had among themselves.
    if (parent) {
        object.home(parent);
        return;
    }
    // This is also how the members of a copied clip mask stay in it. commitItem() gets no parent
    // for them, and without this return they would be moved to the destination.
    if (object.clipMaskID())
        return;
    const Destination target = destination(viewModel);
    if (target.group)
        object.home(target.group);
    else if (target.clip)
        object.home(target.clip, target.clipRole);
    else
        object.home(target.layer);
    object.setZOrder(viewModel.controller()->nextTopZOrder());
}

// The item's state goes into the model; a member copied with its group keeps the place it had
// among its siblings, whatever stacking index the engine gave the temporary item.
template<class Item, class Model>
void writeBackKeepingPlace(Item& item, Model& model, bool keepsPlace, KQCanvasCore::BaseLayoutEngine& engine)
{
    // Read before the write-back, which may replace it. A group member with order 3 whose
    // temporary item carries 0 comes out of writeBack() with 0 and is set back to 3; a root keeps
    // the new value until homeCanvasChild() decides.
    const std::int64_t zOrder = model.zOrder();
    item.writeBack(engine);
    if (keepsPlace && model.zOrder() != zOrder)
        model.setZOrder(zOrder);
}

// Proxies, adornments and slashes cannot sit in a clip slot: there they go to the clip mask's
// layer, so that they never end up without a parent.
void homeLayerChild(OrvaneCore::LayerChildModel& object, OrvaneViewModel& viewModel)
{
    Destination target = destination(viewModel);
    if (target.group) {
        object.home(target.group);
    } else {
        // destination() leaves the layer empty when it returns a clip mask, so the clip mask's own
        // layer is looked up here; the active layer steps in when there is none.
        auto layer = target.clip ? target.clip->owningLayer() : target.layer;
        if (!layer)
            layer = ActiveLayer(viewModel).ensureActiveLayer();
        object.home(layer);
    }
    object.setZOrder(viewModel.controller()->nextTopZOrder());
}

// For models that already exist because their temporary item carried them; commitNewShape() has
// none and goes through newObject() instead.
template<class Model>
void insertNew(
    const std::shared_ptr<KQFile::ModelCollection<Model>>& collection, const std::shared_ptr<Model>& model)
{
    collection->insert(model, KQFile::IsNew::yes);
}

// Gathers the root and everything below it, breadth first. The objects map doubles as the record
// of what was seen: an object is queued only when its ID was not in the map yet, so one reached by
// two routes is still expanded once.
void collectSubtree(const OrvaneCore::OrvaneModelController& controller,
    const std::shared_ptr<const KQFile::ModelObjectCoding>& root,
    KQFile::ModelSubtreeArchive::Objects& objects)
{
    std::deque<std::shared_ptr<const KQFile::ModelObjectCoding>> pending {root};
    auto add = [&](const auto& object) {
        if (object && objects.emplace(object->id(), object).second)
            pending.push_back(object);
    };
    // Entered before the walk starts, so that a link leading back to the root does not queue it
    // again.
    objects.emplace(root->id(), root);
    while (!pending.empty()) {
        const auto object = pending.front();
        pending.pop_front();
        if (const auto* container = dynamic_cast<const OrvaneCore::CanvasContainerModel*>(object.get())) {
            for (const auto& shape : container->childShapes())
                add(shape);
            for (const auto& group : container->childGroups())
                add(group);
            for (const auto& clip : container->childClips())
                add(clip);
            for (const auto& image : container->childImages())
                add(image);
        }
        // Proxies, adornments and slashes are not among the child lists read above, so they are
        // found by scanning their whole collections for a parent link to this object. The type
        // tests are separate rather than a chain, so an object matching several gets the children
        // of each.
        if (dynamic_cast<const GroupModel*>(object.get())) {
            for (const auto& proxy : controller.proxies()->all())
                if (proxy->parentGroupID() == object->id())
                    add(proxy);
            for (const auto& adornment : controller.adornments()->all())
                if (adornment->parentGroupID() == object->id())
                    add(adornment);
            for (const auto& slash : controller.slashes()->all())
                if (slash->parentGroupID() == object->id())
                    add(slash);
        }
        if (dynamic_cast<const LayerModel*>(object.get())) {
            for (const auto& slash : controller.slashes()->all())
                if (slash->parentLayerID() == object->id())
                    add(slash);
        }
    }
}

} // namespace

// The item is committed as a root, with no parent group. When both a group and one of its members
// are in the list being committed, the group's turn takes the member out of the engine, and the
// member's own turn then yields none instead of inserting it twice.
std::optional<ModelID> ProvisionalCommit::commitDuplicatedItem(const LayoutItemRef& item)
{
    // A child committed with its group or clip mask has left the engine already.
    if (!item || !m_viewModel.engine()->findItem(item->id()))
        return std::nullopt;
    return commitItem(item, nullptr);
}

// The parent is the group copy whose member this item is, and null for a root or for a member of a
// clip slot. None is returned when nothing was inserted. In each branch with a model the
// write-back comes before the parent is set, so that the top stacking value given to a root is not
// overwritten by the temporary item's.
std::optional<ModelID> ProvisionalCommit::commitItem(
    const LayoutItemRef& item, const std::shared_ptr<GroupModel>& parent)
{
    auto& engine = *m_viewModel.engine();
    auto& controller = *m_viewModel.controller();
    if (const auto shapeItem = std::dynamic_pointer_cast<ShapeItem>(item)) {
        const auto model = shapeItem->model();
        // commitNewShape() picks the parent from the editing state and could not honour one passed
        // in, so a shape without a model is refused as a group member.
        if (!model)
            return parent ? std::nullopt : commitNewShape(item);
        writeBackKeepingPlace(*shapeItem, *model, parent != nullptr, engine);
        homeCanvasChild(*model, parent, m_viewModel);
        engine.remove({item});
        insertNew(controller.shapes(), model);
        return model->id();
    }
    if (const auto textItem = std::dynamic_pointer_cast<OrvaneTextItem>(item)) {
        const auto model = textItem->model();
        if (!model)
            return std::nullopt;
        // A temporary text left empty is discarded without reaching the document. An empty text
        // item that is not provisional is still committed.
        if (textItem->isProvisional() && textItem->textEngine().length() == 0) {
            engine.remove({item});
            return std::nullopt;
        }
        writeBackKeepingPlace(*textItem, *model, parent != nullptr, engine);
        homeCanvasChild(*model, parent, m_viewModel);
        engine.remove({item});
        // Text models live in the shape collection, beside the path shapes.
        insertNew(controller.shapes(), model);
        return model->id();
    }
    if (const auto groupItem = std::dynamic_pointer_cast<OrvaneGroupItem>(item)) {
        const auto model = groupItem->model();
        if (!model)
            return std::nullopt;
        writeBackKeepingPlace(*groupItem, *model, parent != nullptr, engine);
        homeCanvasChild(*model, parent, m_viewModel);
        // The group enters its collection before its members, which are attached to it. Its item
        // has to stay in the engine until they are done, because commitChildren() asks the engine
        // for the children under this item's ID.
        insertNew(controller.groups(), model);
        commitChildren(groupItem->id(), model);
        engine.remove({item});
        return model->id();
    }
    if (const auto clipItem = std::dynamic_pointer_cast<OrvaneClipMaskItem>(item)) {
        const auto model = clipItem->model();
        if (!model)
            return std::nullopt;
        writeBackKeepingPlace(*clipItem, *model, parent != nullptr, engine);
        homeCanvasChild(*model, parent, m_viewModel);
        insertNew(controller.clipMasks(), model);
        // The children keep their own clip link, so no parent is passed down.
        commitChildren(clipItem->maskSlotID(), nullptr);
        commitChildren(clipItem->contentSlotID(), nullptr);
        // Asked by the clip mask's own ID rather than a slot's: whatever sits directly under the
        // mask leaves the engine together with it, after the members of both slots were committed.
        KQCanvasCore::LayoutItems removed = engine.children(clipItem->id());
        removed.push_back(item);
        engine.remove(removed);
        return model->id();
    }
    if (const auto imageItem = std::dynamic_pointer_cast<OrvaneImageItem>(item)) {
        const auto model = imageItem->model();
        if (!model)
            return std::nullopt;
        writeBackKeepingPlace(*imageItem, *model, parent != nullptr, engine);
        homeCanvasChild(*model, parent, m_viewModel);
        engine.remove({item});
        insertNew(controller.images(), model);
        return model->id();
    }
    // The kinds below get their parent from homeLayerChild(), which takes no explicit group, so
    // they are not committed as members.
    if (parent)
        return std::nullopt;
    if (const auto proxyItem = std::dynamic_pointer_cast<VariantProxyItem>(item)) {
        const auto model = proxyItem->model();
        if (!model) {
            engine.remove({item});
            return std::nullopt;
        }
        // No stacking order needs saving here, since homeLayerChild() puts the object on top in
        // any case.
        proxyItem->writeBack(engine);
        homeLayerChild(*model, m_viewModel);
        engine.remove({item});
        insertNew(controller.proxies(), model);
        return model->id();
    }
    if (const auto slashItem = std::dynamic_pointer_cast<SlashItem>(item)) {
        const auto model = slashItem->model();
        if (!model) {
            engine.remove({item});
            return std::nullopt;
        }
        slashItem->writeBack(engine);
        homeLayerChild(*model, m_viewModel);
        engine.remove({item});
        insertNew(controller.slashes(), model);
        return model->id();
    }
    if (std::dynamic_pointer_cast<AdornmentInstanceItem>(item))
        return commitAdornmentCopy(item);
    return std::nullopt;
}

// The container is a group item or one of a clip mask's two slots; for a slot the parent is null
// and the members rely on the clip link they already carry.
void ProvisionalCommit::commitChildren(
    const platform::UUID& containerID, const std::shared_ptr<GroupModel>& parent)
{
    for (const auto& child : m_viewModel.engine()->children(containerID)) {
        if (!child->isProvisional())
            continue;
        // Names the kinds that commitItem() accepts as members. The test matters most for clip
        // slots: their null parent would let a proxy, slash or adornment past the check in
        // commitItem() and have it homed as a root.
        const bool committable = std::dynamic_pointer_cast<ShapeItem>(child)
            || std::dynamic_pointer_cast<OrvaneTextItem>(child)
            || std::dynamic_pointer_cast<OrvaneImageItem>(child)
            || std::dynamic_pointer_cast<OrvaneGroupItem>(child)
            || std::dynamic_pointer_cast<OrvaneClipMaskItem>(child);
        if (committable)
            commitItem(child, parent);
    }
}

// Needs a ShapeItem, which commitItem() has checked before calling. Everything the new shape takes
// is copied out of the item first; the item then leaves the engine, and the initializer works from
// the copies alone.
std::optional<ModelID> ProvisionalCommit::commitNewShape(const LayoutItemRef& item)
{
    const auto& shapeItem = static_cast<const ShapeItem&>(*item);
    auto& engine = *m_viewModel.engine();
    auto& controller = *m_viewModel.controller();
    const OrvaneCore::ShapeGeometry geometry = shapeItem.resolvedGeometry();
    // A name given to the item wins, then the display name of the tool kind that drew it, then
    // plain "Shape".
    std::string name = shapeItem.provisionalName().value_or(shapeItem.creationKind()
            ? std::string(displayName(*shapeItem.creationKind()))
            : std::string("Shape"));
    const KQCanvasCore::Placement placement = shapeItem.placement();
    // A pivot is kept only for a shape that is rotated or sheared. With rotation 0 and shear (0,
    // 0) a pinned pivot is dropped; with rotation 0.5 it is stored.
    const bool turned = placement.rotation != 0 || placement.shear.x != 0 || placement.shear.y != 0;
    const KQCanvasCore::Placement::OwnTransform own(
        placement.rotation, placement.shear, turned ? placement.pinnedPivot : std::nullopt);
    const bool cornersLinked = shapeItem.cornersLinked();
    const auto fill = shapeItem.provisionalFill();
    const auto stroke = shapeItem.provisionalStroke();

    // Resolved ahead of newObject(), so that a layer made for the purpose is in place before the
    // shape that links to it.
    const Destination target = destination(m_viewModel);
    engine.remove({item});
    const auto model = controller.shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& shape) {
        if (target.group)
            shape.setParentGroupID(target.group->id());
        else if (target.clip) {
            shape.setClipMaskID(target.clip->id());
            shape.setClipRole(target.clipRole);
        } else if (target.layer)
            shape.setParentLayerID(target.layer->id());
        shape.setZOrder(controller.nextTopZOrder());
        shape.setGeometry(geometry);
        shape.setName(std::move(name));
        shape.setCornersLinked(cornersLinked);
        shape.setFill(fill.value_or(OrvaneCore::Paint::noneEverywhere()));
        // A missing stroke becomes a complete style whose paint is none: nothing is drawn, yet
        // widths, round caps and joins are there once a paint is chosen.
        shape.setStroke(stroke.value_or(OrvaneCore::StrokeStyle(OrvaneCore::Paint::noneEverywhere(),
            OrvaneCore::StrokeStyle::defaultWidths(), OrvaneCore::StrokeCap::round,
            OrvaneCore::StrokeJoin::round, 10, std::nullopt, KQCanvasCore::StrokeAlignment::center,
            std::nullopt, true)));
        // Lets the placement code write rotation, shear and pivot into the model through the
        // adapter's interface.
        ModelTransformPersistence<OrvaneCore::ShapeModel> persisted(shape);
        own.write(persisted);
    });
    return model->id();
}

// The definition is reached through the instance the copy was made from, not through the copy. If
// that instance, its definition or the copied model is missing, the temporary item is removed and
// nothing is inserted. The definition is cloned last, after the adornment is in its collection, so
// a failed clone does not undo the commit.
std::optional<ModelID> ProvisionalCommit::commitAdornmentCopy(const LayoutItemRef& item)
{
    const auto adornmentItem = std::static_pointer_cast<AdornmentInstanceItem>(item);
    auto& engine = *m_viewModel.engine();
    auto& controller = *m_viewModel.controller();
    const auto clone = adornmentItem->model();
    const auto& sourceID = adornmentItem->sourceInstanceID();
    const auto source = sourceID ? controller.adornments()->objectWithID(*sourceID) : nullptr;
    const auto definition = source ? source->definition() : nullptr;
    if (!clone || !definition) {
        engine.remove({item});
        return std::nullopt;
    }
    adornmentItem->writeBack(engine);
    homeLayerChild(*clone, m_viewModel);
    engine.remove({item});
    insertNew(controller.adornments(), clone);
    // Without a definition of its own the copy is still kept.
    if (const auto copy = cloneSubtree(*definition))
        copy->setParentAdornmentID(clone->id());
    return clone->id();
}

// Copies by a round trip through the subtree archive: collect, encode, decode, then insert each
// decoded entry. Null comes back when the root cannot be coded, when either archive step fails, or
// when no group is found under the decoded root's ID.
std::shared_ptr<GroupModel> ProvisionalCommit::cloneSubtree(const KQFile::CollectableModelObject& root)
{
    auto& controller = *m_viewModel.controller();
    const auto coded = std::dynamic_pointer_cast<const KQFile::ModelObjectCoding>(root.shared_from_this());
    if (!coded)
        return nullptr;
    KQFile::ModelSubtreeArchive::Objects objects;
    collectSubtree(controller, coded, objects);
    const auto data = KQFile::ModelSubtreeArchive::encode(objects, {root.id()});
    if (!data)
        return nullptr;
    auto decoded = KQFile::ModelSubtreeArchive::decode(*data);
    if (!decoded || decoded->empty())
        return nullptr;
    std::optional<ModelID> rootID;
    for (auto& entry : *decoded) {
        if (entry.type == ClipMaskModel::modelType()) {
            // The copy's slots must not share identifiers with the slots of the original.
            entry.fields["maskSlotIDString"] = platform::UUID::random().uuidString();
            entry.fields["contentSlotIDString"] = platform::UUID::random().uuidString();
        }
        // The root's links name the place of the original, so they are cleared and
        // commitAdornmentCopy() attaches the copy to its new adornment. Entries below the root
        // keep their links, which hold the copied tree together.
        if (entry.isRoot) {
            for (const char* key : {"parentLayerID", "parentGroupID", "clipMaskID", "parentAdornmentID"})
                entry.fields.erase(key);
            rootID = entry.id;
        }
        insertDecodedModel(controller, entry.type, entry.id, entry.fields);
    }
    return rootID ? controller.groups()->objectWithID(*rootID) : nullptr;
}

} // namespace OrvaneAppKit
