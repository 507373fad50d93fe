/*
 * Copies model objects by writing them to an archive, reading them back under fresh identifiers
 * and inserting the results through insertDecodedModel. Both public functions first gather the
 * source objects with what they own, then hand that set and its root identifiers to the round
 * trip. The round trip cuts the roots' parent links, and the callers then adjust the root fields
 * to suit their purpose. Insertion starts only after the whole archive has been decoded, so a
 * failed encode or decode leaves the controller untouched.
 */
#include "OrvaneAppKit/ViewModel/LayerContentCopy.h"

#include "KQFile/ModelSubtreeArchive.h"
#include "OrvaneAppKit/ViewModel/ModelInsertion.h"
#include "OrvaneAppKit/ViewModel/NestingDepth.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/ImageModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/foundation/UUID.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace OrvaneAppKit {

using KQFile::CollectableModelObject;
using KQFile::ModelID;
using KQFile::ModelSubtreeArchive::Objects;

namespace {

// Declared ahead because gatherAll and gather call each other.
void gather(const std::shared_ptr<CollectableModelObject>& object, Objects& objects, int depth);

template<class List> void gatherAll(const List& list, Objects& objects, int depth)
{
    for (const auto& child : list)
        gather(child, objects, depth + 1);
}

// The object and everything it owns, each object once.
void gather(const std::shared_ptr<CollectableModelObject>& object, Objects& objects, int depth)
{
    const auto coding = std::dynamic_pointer_cast<const KQFile::ModelObjectCoding>(object);
    // The walk ends at an object that has no coding, at one already gathered, and below the depth
    // limit. Roots start at depth 0, so with a limit of 64 an object at depth 64 is still taken
    // and its children at 65 are not.
    if (!coding || depth > maxNestingDepth || objects.contains(object->id()))
        return;
    // Entered before its children are walked, so a container nested in itself is found here on the
    // second visit and the recursion ends.
    objects.emplace(object->id(), coding);
    if (const auto* container = dynamic_cast<const OrvaneCore::CanvasContainerModel*>(object.get())) {
        gatherAll(container->childShapes(), objects, depth);
        gatherAll(container->childGroups(), objects, depth);
        gatherAll(container->childClips(), objects, depth);
        gatherAll(container->childImages(), objects, depth);
        if (const auto* group = dynamic_cast<const OrvaneCore::GroupModel*>(object.get())) {
            gatherAll(group->childProxies(), objects, depth);
            gatherAll(group->childAdornments(), objects, depth);
            gatherAll(group->childSlashes(), objects, depth);
        }
    } else if (const auto* adornment = dynamic_cast<const OrvaneCore::AdornmentModel*>(object.get())) {
        gatherAll(adornment->definitionGroups(), objects, depth);
    }
}

struct OrderedChild {
    std::shared_ptr<CollectableModelObject> object;
    std::int64_t zOrder = 0;
};

std::vector<OrderedChild> orderedChildren(const OrvaneCore::LayerModel& layer)
{
    std::vector<OrderedChild> children;
    const auto take = [&](const auto& list) {
        for (const auto& child : list)
            children.push_back({child, child->zOrder()});
    };
    take(layer.childGroups());
    take(layer.childShapes());
    take(layer.childClips());
    take(layer.childImages());
    take(layer.childAdornments());
    take(layer.childSlashes());
    // The sort is stable, so equal z-orders keep the order of the takes above. A group at 5, a
    // shape at 2 and an image at 5 come out as shape, group, image.
    std::ranges::stable_sort(children, {}, &OrderedChild::zOrder);
    return children;
}

// The archive of the objects read back with fresh identifiers and slots; nothing on failure.
std::optional<std::vector<KQFile::ModelSubtreeArchive::DecodedObject>> roundTrip(
    const Objects& objects, const std::unordered_set<ModelID>& rootIDs)
{
    const auto archive = KQFile::ModelSubtreeArchive::encode(objects, rootIDs);
    if (!archive)
        return std::nullopt;
    auto decoded = KQFile::ModelSubtreeArchive::decode(*archive);
    if (!decoded)
        return std::nullopt;
    for (auto& entry : *decoded) {
        if (entry.type == OrvaneCore::ClipMaskModel::modelType()) {
            // The slots are canvas items of their own; sharing the source's identifiers would let
            // the canvas confuse the copy's slots with the original's.
            entry.fields["maskSlotIDString"] = platform::UUID::random().uuidString();
            entry.fields["contentSlotIDString"] = platform::UUID::random().uuidString();
        }
        // A root's links name containers outside the copied set, so they go. Objects below the
        // roots keep theirs, which lead to other copies.
        if (entry.isRoot) {
            entry.fields.erase("parentLayerID");
            entry.fields.erase("parentGroupID");
            entry.fields.erase("clipMaskID");
        }
    }
    return decoded;
}

} // namespace

std::shared_ptr<OrvaneCore::GroupModel> copyGroupSubtree(
    OrvaneCore::OrvaneModelController& controller, const OrvaneCore::GroupModel& group)
{
    Objects objects;
    // The cast only satisfies gather's parameter type; the group is read, not changed. It must
    // already be held by a shared pointer for shared_from_this to work.
    gather(std::const_pointer_cast<CollectableModelObject>(group.shared_from_this()), objects, 0);
    auto decoded = roundTrip(objects, {group.id()});
    if (!decoded)
        return nullptr;
    std::shared_ptr<OrvaneCore::GroupModel> copy;
    for (auto& entry : *decoded) {
        if (entry.isRoot) {
            // An ordinary group: the copy is no definition of the adornment the source belongs to.
            entry.fields.erase("parentAdornmentID");
            entry.fields.erase("adornmentKindRaw");
        }
        auto object = insertDecodedModel(controller, entry.type, entry.id, entry.fields);
        // Descendants are inserted too, but only the root is handed back.
        if (entry.isRoot)
            copy = std::dynamic_pointer_cast<OrvaneCore::GroupModel>(object);
    }
    return copy;
}

std::int64_t copyLayerContent(OrvaneCore::OrvaneModelController& controller,
    const OrvaneCore::LayerModel& source, const LayerContentDestination& destination)
{
    const auto children = orderedChildren(source);
    std::unordered_map<ModelID, std::int64_t> renumbered;
    std::unordered_set<ModelID> rootIDs;
    Objects objects;
    for (std::size_t index = 0; index < children.size(); ++index) {
        const auto id = children[index].object->id();
        // Numbers follow the sorted position: with a base of 10, three children get 10, 11 and 12,
        // whatever gaps or ties their old z-orders had. Keyed by the source's identifier, since
        // the copies' identifiers do not exist yet.
        if (!destination.keepsZOrders)
            renumbered.emplace(id, destination.zOrderBase + static_cast<std::int64_t>(index));
        rootIDs.insert(id);
        gather(children[index].object, objects, 0);
    }
    // An empty layer ends here, before an archive is made.
    if (objects.empty())
        return 0;
    auto decoded = roundTrip(objects, rootIDs);
    if (!decoded)
        return 0;
    const auto containerText = destination.container.stringValue();
    for (auto& entry : *decoded) {
        if (entry.isRoot) {
            entry.fields[std::string(destination.parentField)] = containerText;
            // The decoded entry has a fresh identifier, so the lookup goes by the original one.
            // When z-orders are kept the map is empty, nothing is found and the archived value
            // stays.
            if (const auto found = renumbered.find(entry.originalID); found != renumbered.end())
                entry.fields["zOrder"] = found->second;
        }
        insertDecodedModel(controller, entry.type, entry.id, entry.fields);
    }
    // Counts the layer's direct children, not the objects below them that were copied along.
    return static_cast<std::int64_t>(children.size());
}

} // namespace OrvaneAppKit
