/*
 * Derives the outline of the layers palette from the document model each time it is asked.
 * Children are gathered by type, paired with their z-orders and sorted front first, and the parent
 * lookup climbs the same structure the other way, which selection scopes build on. Clip slots and
 * subpaths are given node objects kept in maps keyed by their ids, so listing them again hands
 * back the same nodes. Listing a shape also records its subpath ids, and later change checks
 * compare against that record, so a shape without one counts as unchanged.
 */
#include "OrvaneAppKit/Palette/LayersPaletteTree.h"

#include "KQCanvasPaths/PathGeometry.h"
#include "OrvaneAppKit/Sync/ProxyScope.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/ImageModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"

#include <algorithm>
#include <ranges>

namespace OrvaneAppKit {

using KQFile::CollectableModelObject;
using OrvaneCore::ClipMaskModel;
using OrvaneCore::GroupModel;
using OrvaneCore::ImageModel;
using OrvaneCore::LayerModel;
using OrvaneCore::ShapeModel;

namespace {

// The z-order is read once while gathering, when the concrete model type is still known, so
// sorting needs no cast back from the node.
struct Ranked {
    PaletteNode node;
    std::int64_t zOrder;
};

// Appends rather than replaces, so calls for several model types build up one list. The order of
// those calls decides which row comes first when z-orders are equal.
template<class Model>
void appendRanked(std::vector<Ranked>& out, const std::vector<std::shared_ptr<Model>>& objects)
{
    for (const auto& object : objects)
        out.push_back(
            {PaletteNode(std::static_pointer_cast<CollectableModelObject>(object)), object->zOrder()});
}

// Front first; equal z-orders keep the order they were gathered in.
std::vector<PaletteNode> frontFirst(std::vector<Ranked> ranked)
{
    // Needs a stable sort: z-orders 1, 3, 3 come out as the first gathered 3, the second 3, then
    // 1, and rows with equal values do not swap places between listings.
    std::stable_sort(
        ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) { return a.zOrder > b.zOrder; });
    std::vector<PaletteNode> nodes;
    nodes.reserve(ranked.size());
    for (auto& each : ranked)
        nodes.push_back(std::move(each.node));
    return nodes;
}

// Null when the geometry is of another kind. The pointer does not own the path, so callers keep
// the geometry in a local for as long as they read it.
const KQCanvasPaths::PathGeometry* paletteTreePathOf(const OrvaneCore::ShapeGeometry& geometry)
{
    return geometry.as<KQCanvasPaths::PathGeometry>();
}

// Model order, first subpath first, which is the reverse of the row order. Comparing two such
// lists therefore notices reordering as well as added or removed subpaths.
std::vector<platform::UUID> subpathIDs(const KQCanvasPaths::PathGeometry& path)
{
    std::vector<platform::UUID> ids;
    for (const auto& subpath : path.subpaths)
        ids.push_back(subpath.id);
    return ids;
}

// A layer counts as its own owner. The const cast is needed because the object arrives by const
// reference while callers expect a mutable pointer.
std::shared_ptr<LayerModel> owningLayerOf(const CollectableModelObject& object)
{
    if (const auto* layer = dynamic_cast<const LayerModel*>(&object))
        return std::const_pointer_cast<LayerModel>(
            std::static_pointer_cast<const LayerModel>(layer->shared_from_this()));
    if (const auto* child = dynamic_cast<const OrvaneCore::LayerChildModel*>(&object))
        return child->owningLayer();
    return nullptr;
}

} // namespace

// The first matching case wins, so the order of the tests matters: a clip mask lists its two slots
// before the general container test is tried.
std::vector<PaletteNode> LayersPaletteTree::paletteChildren(const std::optional<PaletteNode>& node) const
{
    if (!node) {
        const auto alternate = m_viewModel.activeAlternate();
        if (!alternate)
            return {};
        std::vector<Ranked> ranked;
        appendRanked(ranked, alternate->orderedLayers());
        return frontFirst(std::move(ranked));
    }
    // The order is fixed, mask above content, and does not depend on z-orders. Both slots are
    // listed even when they hold nothing.
    if (const auto clip = node->as<ClipMaskModel>())
        return {PaletteNode(clipSlotPaletteNode(clip, KQCanvasCore::ClipRole::mask)),
            PaletteNode(clipSlotPaletteNode(clip, KQCanvasCore::ClipRole::content))};
    if (const auto* slot = node->slot())
        return slotChildren(*slot);
    if (const auto* object = node->object();
        object && dynamic_cast<const OrvaneCore::CanvasContainerModel*>(object))
        return containerChildren(*object);
    // Source layers keep the order in which the scope returns them; no ranking by z-order is
    // applied here.
    if (const auto proxy = node->as<OrvaneCore::ProxyModel>()) {
        std::vector<PaletteNode> nodes;
        for (auto& layer : ProxyScope(m_viewModel).sourceLayers(*proxy))
            nodes.emplace_back(std::move(layer));
        return nodes;
    }
    // Listing a shape is not a pure read: it refreshes the kept subpath nodes and the record that
    // subpathNodesChanged compares with.
    if (const auto shape = node->as<ShapeModel>()) {
        std::vector<PaletteNode> nodes;
        for (auto& subpath : subpathPaletteNodes(shape))
            nodes.emplace_back(std::move(subpath));
        return nodes;
    }
    return {};
}

// The reference cast throws if the object is no container, so callers test for that first, as
// paletteChildren does.
std::vector<PaletteNode> LayersPaletteTree::containerChildren(const CollectableModelObject& object) const
{
    const auto& container = dynamic_cast<const OrvaneCore::CanvasContainerModel&>(object);
    std::vector<Ranked> ranked;
    appendRanked(ranked, container.childGroups());
    appendRanked(ranked, container.childShapes());
    appendRanked(ranked, container.childClips());
    appendRanked(ranked, container.childImages());
    // Proxies, adornments and slashes are found through the relationship by which they point at
    // their container, and its name differs between layers and groups. Any other container has no
    // such link and lists just its own four kinds of children.
    const char* link = dynamic_cast<const LayerModel*>(&object) ? "parentLayer"
        : dynamic_cast<const GroupModel*>(&object)              ? "parentGroup"
                                                                : nullptr;
    if (link) {
        appendRanked(ranked, object.inverse<OrvaneCore::ProxyModel>(link));
        appendRanked(ranked, object.inverse<OrvaneCore::AdornmentModel>(link));
        appendRanked(ranked, object.inverse<OrvaneCore::SlashModel>(link));
    }
    return frontFirst(std::move(ranked));
}

std::vector<PaletteNode> LayersPaletteTree::slotChildren(const ClipSlotPaletteNode& slot) const
{
    const auto& clip = *slot.clip();
    // Members of both slots point at the clip through the same relationship, so the query returns
    // them together and the clip role has to separate them. The list is taken by value, so erasing
    // affects this copy alone.
    auto inSlot = [&](auto objects) {
        std::erase_if(objects, [&](const auto& object) { return !slot.holds(object->clipRole()); });
        return objects;
    };
    std::vector<Ranked> ranked;
    appendRanked(ranked, inSlot(clip.inverse<GroupModel>("clipMask")));
    appendRanked(ranked, inSlot(clip.inverse<ShapeModel>("clipMask")));
    appendRanked(ranked, inSlot(clip.inverse<ClipMaskModel>("clipMask")));
    appendRanked(ranked, inSlot(clip.inverse<ImageModel>("clipMask")));
    return frontFirst(std::move(ranked));
}

// The clip mask is asked before the container, so a clipped object climbs to its slot, then to the
// clip mask, then to whatever holds that. Reversing the two would skip the slot and clip rows.
std::optional<PaletteNode> LayersPaletteTree::paletteParent(const PaletteNode& node) const
{
    if (const auto* slot = node.slot())
        return PaletteNode(std::static_pointer_cast<CollectableModelObject>(slot->clip()));
    if (const auto* subpath = node.subpath())
        return PaletteNode(std::static_pointer_cast<CollectableModelObject>(subpath->shape()));
    // May be null. The casts below then give null as well and the function ends without a parent.
    const auto* object = node.object();
    if (const auto* child = dynamic_cast<const OrvaneCore::CanvasChildModel*>(object)) {
        if (const auto clip = child->clipMask()) {
            const auto role
                = child->isInMaskSlot() ? KQCanvasCore::ClipRole::mask : KQCanvasCore::ClipRole::content;
            return PaletteNode(clipSlotPaletteNode(clip, role));
        }
    }
    if (const auto* child = dynamic_cast<const OrvaneCore::LayerChildModel*>(object)) {
        if (auto container = child->parentContainer())
            return PaletteNode(std::move(container));
    }
    return std::nullopt;
}

// A node with neither a slot nor a model object has no id. Code that matches rows by id, such as
// the palette moves, therefore leaves it out.
std::optional<KQFile::ModelID> LayersPaletteTree::paletteNodeID(const PaletteNode& node)
{
    if (const auto* slot = node.slot())
        return slot->id();
    if (const auto* object = node.object())
        return object->id();
    return std::nullopt;
}

std::shared_ptr<ClipSlotPaletteNode> LayersPaletteTree::clipSlotPaletteNode(
    const std::shared_ptr<ClipMaskModel>& clip, KQCanvasCore::ClipRole role) const
{
    const auto slotID = role == KQCanvasCore::ClipRole::content ? clip->contentSlotID() : clip->maskSlotID();
    // Indexing adds an empty entry for an unknown id, and the reference lets either branch work on
    // the map entry itself. A kept node only needs its clip refreshed: the id was chosen by role,
    // so the role cannot differ.
    auto& held = m_slotNodes[slotID];
    if (held)
        held->setClip(clip);
    else
        held = std::make_shared<ClipSlotPaletteNode>(clip, role);
    return held;
}

std::vector<std::shared_ptr<SubpathPaletteNode>> LayersPaletteTree::subpathPaletteNodes(
    const std::shared_ptr<ShapeModel>& shape) const
{
    const auto geometry = shape->sharedGeometry();
    const auto* path = paletteTreePathOf(*geometry);
    if (!path) {
        // Without the record, later changes to this shape report no changed subpaths until it is
        // listed as a path again.
        m_listedSubpaths.erase(shape->id());
        return {};
    }
    m_listedSubpaths[shape->id()] = subpathIDs(*path);
    std::vector<std::shared_ptr<SubpathPaletteNode>> nodes;
    // Tests before decrementing, which keeps the unsigned index from wrapping: three subpaths
    // visit 2, 1, 0 and an empty path visits none.
    for (std::size_t index = path->subpaths.size(); index-- > 0;)
        nodes.push_back(subpathPaletteNode(index, path->subpaths[index].id, shape));
    return nodes;
}

std::shared_ptr<SubpathPaletteNode> LayersPaletteTree::subpathPaletteNode(
    std::size_t index, const platform::UUID& subpathID, const std::shared_ptr<ShapeModel>& shape) const
{
    // Ordinals count from one in model order, so with three subpaths the top row, index 2, has
    // ordinal 3.
    const auto ordinal = static_cast<std::int64_t>(index) + 1;
    // The node follows the subpath id rather than the position. After a reorder the same node is
    // kept and only its shape and ordinal are updated.
    auto& held = m_subpathNodes[subpathID];
    if (held)
        held->repoint(shape, ordinal);
    else
        held = std::make_shared<SubpathPaletteNode>(shape, subpathID, ordinal);
    return held;
}

bool LayersPaletteTree::subpathNodesChanged(const KQFile::ModelCollectionChange<ShapeModel>& change) const
{
    using Kind = KQFile::ModelCollectionChange<ShapeModel>::Kind;
    switch (change.kind) {
    // Only the rows under an already listed shape are in question, so a shape that comes or goes
    // does not count here.
    case Kind::inserted:
    case Kind::deleted:
        return false;
    case Kind::changed: {
        if (!change.object)
            return false;
        const auto listed = m_listedSubpaths.find(change.object->id());
        // Nothing was listed under this shape, so no row can be out of date.
        if (listed == m_listedSubpaths.end())
            return false;
        const auto geometry = change.object->geometry();
        const auto* path = paletteTreePathOf(geometry);
        // Geometry that is no longer a path also counts as changed, because the recorded rows have
        // to go.
        return !path || subpathIDs(*path) != listed->second;
    }
    case Kind::group:
        // One affected shape at any depth is enough; an empty group gives false.
        return std::any_of(change.changes.begin(), change.changes.end(),
            [&](const auto& nested) { return subpathNodesChanged(nested); });
    }
    return false;
}

bool LayersPaletteTree::subpathNodesStay(
    const ShapeModel& shape, const std::vector<const SubpathPaletteNode*>& listed) const
{
    const auto geometry = shape.sharedGeometry();
    const auto* path = paletteTreePathOf(*geometry);
    // A shape that is not a path has no subpath rows, so only an empty list matches.
    if (!path)
        return listed.empty();
    const auto count = path->subpaths.size();
    if (listed.size() != count)
        return false;
    for (std::size_t index = 0; index < count; ++index) {
        // Last subpath first, as listed.
        const auto& id = path->subpaths[count - 1 - index].id;
        const auto* node = listed[index];
        // Uses find rather than indexing so that the check adds no entry to the map. The pointers
        // must match: an equal id on a different node object does not count. With three subpaths,
        // row 0 must be the kept node of subpath 2 with ordinal 3.
        const auto held = m_subpathNodes.find(id);
        if (!node || held == m_subpathNodes.end() || held->second.get() != node
            || node->shape().get() != &shape || node->ordinal() != static_cast<std::int64_t>(count - index))
            return false;
    }
    return true;
}

bool LayersPaletteTree::listsSubpaths(const ShapeModel& shape, const std::vector<platform::UUID>& lastFirst)
{
    const auto geometry = shape.sharedGeometry();
    const auto* path = paletteTreePathOf(*geometry);
    if (!path)
        return lastFirst.empty();
    // Walks the path backwards without copying ids, and lists of different lengths compare as
    // unequal.
    return std::ranges::equal(path->subpaths | std::views::reverse, lastFirst,
        [](const auto& subpath, const platform::UUID& id) { return subpath.id == id; });
}

bool LayersPaletteTree::keepsShapeRowInPlace(std::string_view key)
{
    // The parent and clip mask keys match by prefix, so longer keys starting with those names
    // count too, while z-order and clip role must match exactly.
    return !(key == "zOrder" || key == "clipRole" || key.starts_with("parentLayer")
        || key.starts_with("parentGroup") || key.starts_with("clipMask"));
}

bool LayersPaletteTree::mayChangeShapeChildren(std::string_view key)
{
    return key == "geometryJSON";
}

void LayersPaletteTree::applyPaletteOrder(const std::vector<PaletteNode>& nodes)
{
    const auto count = static_cast<std::int64_t>(nodes.size());
    for (std::int64_t index = 0; index < count; ++index) {
        auto* object = nodes[static_cast<std::size_t>(index)].object();
        // Three nodes get 2, 1 and 0. A row without a model object still uses up its number, which
        // leaves a gap but keeps the others in order.
        const std::int64_t zOrder = count - 1 - index;
        if (auto* layer = dynamic_cast<LayerModel*>(object))
            layer->setZOrder(zOrder);
        else if (auto* child = dynamic_cast<OrvaneCore::LayerChildModel*>(object))
            child->setZOrder(zOrder);
    }
}

std::optional<PaletteSelectionScope> LayersPaletteTree::paletteSelectionScope(const PaletteNode& node) const
{
    if (const auto* subpath = node.subpath())
        return PaletteSelectionScope::path(subpath->shape()->id());
    // Tested before the plain layer case, so that source-layer rows are grouped by their proxy.
    // Once the proxy is gone the row has no scope.
    if (const auto* sourceLayer = node.proxySourceLayer()) {
        if (const auto proxy = sourceLayer->proxy())
            return PaletteSelectionScope::proxy(proxy->id());
        return std::nullopt;
    }
    if (node.as<LayerModel>())
        return std::nullopt;
    const auto parent = paletteParent(node);
    // Rows directly in a layer share the root scope whichever layer holds them, so they can be
    // selected together across layers.
    if (!parent || parent->as<LayerModel>())
        return PaletteSelectionScope::root();
    // The two slots of one clip mask have different ids, so mask and content rows never share a
    // scope.
    if (auto id = paletteNodeID(*parent))
        return PaletteSelectionScope::container(std::move(*id));
    return std::nullopt;
}

bool LayersPaletteTree::inSameSelectionScope(const PaletteNode& a, const PaletteNode& b) const
{
    const auto first = paletteSelectionScope(a);
    const auto second = paletteSelectionScope(b);
    // A missing scope matches nothing, not even another missing one, so two layer rows are not in
    // the same scope.
    return first && second && *first == *second;
}

bool LayersPaletteTree::isActiveLayer(const PaletteNode& node) const
{
    const auto layer = node.as<LayerModel>();
    const auto active = m_viewModel.activeLayer();
    // Compares ids rather than pointers, and is false when the row is no layer or no layer is
    // active.
    return layer && active && layer->id() == active->id();
}

// Looks only at the owning layer, not at groups in between. Slot and subpath rows reach it through
// their clip mask or shape, and a row without a layer gives false.
bool LayersPaletteTree::isInLockedOrHiddenLayer(const std::optional<PaletteNode>& node)
{
    if (!node)
        return false;
    std::shared_ptr<LayerModel> layer;
    if (const auto* slot = node->slot())
        layer = slot->clip()->owningLayer();
    else if (const auto* subpath = node->subpath())
        layer = subpath->shape()->owningLayer();
    else if (const auto* object = node->object())
        layer = owningLayerOf(*object);
    return layer && (layer->isLocked() || !layer->isVisible());
}

} // namespace OrvaneAppKit
