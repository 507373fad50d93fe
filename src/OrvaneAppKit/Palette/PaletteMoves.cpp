/*
 * Carries out moves of palette rows, either among their siblings or into another container at a
 * given position. Both ways build the wanted display order from the tree's children, matching rows
 * by id, and then write z-orders for the moved rows, renumbering the whole list only when there is
 * no room between neighbours. A move into another container also changes the model's parent.
 * Before that, the difference between the old and new container transforms is worked into the
 * object, which keeps it in place on the canvas and must happen while the old parent is still set.
 */
#include "OrvaneAppKit/Palette/PaletteMoves.h"

#include "KQCanvasCore/Layout/ContainerItem.h"
#include "KQCanvasCore/Layout/ItemCapabilities.h"
#include "OrvaneAppKit/CanvasItems/GroupableItem.h"
#include "OrvaneAppKit/CanvasItems/PlacedInstanceItem.h"
#include "OrvaneAppKit/StructureCommands/ColourOverrideRecord.h"
#include "OrvaneAppKit/ViewModel/CommitDiscipline.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/ImageModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

namespace OrvaneAppKit {

using KQFile::ModelID;
using OrvaneCore::ClipMaskModel;
using OrvaneCore::GroupModel;
using OrvaneCore::LayerModel;

namespace {

// These kinds can sit in a layer or group but not in a clip slot, and they are moved by
// reparentPlacedObject.
bool isPlaced(const PaletteNode& node)
{
    return node.as<OrvaneCore::ProxyModel>() || node.as<OrvaneCore::AdornmentModel>()
        || node.as<OrvaneCore::SlashModel>();
}

// Layers are neither content nor placed, so canMove refuses them and they cannot be put into
// another container.
bool isContent(const PaletteNode& node)
{
    return node.as<OrvaneCore::ShapeModel>() || node.as<GroupModel>() || node.as<ClipMaskModel>()
        || node.as<OrvaneCore::ImageModel>();
}

// No value for rows such as clip slots, which have no z-order. The ordering code skips them when
// it looks for neighbours.
std::optional<std::int64_t> zOrderOf(const PaletteNode& node)
{
    if (const auto layer = node.as<LayerModel>())
        return layer->zOrder();
    if (const auto* child = dynamic_cast<const OrvaneCore::LayerChildModel*>(node.object()))
        return child->zOrder();
    return std::nullopt;
}

void setZOrder(const PaletteNode& node, std::int64_t zOrder)
{
    if (auto* layer = dynamic_cast<LayerModel*>(node.object()))
        layer->setZOrder(zOrder);
    else if (auto* child = dynamic_cast<OrvaneCore::LayerChildModel*>(node.object()))
        child->setZOrder(zOrder);
}

// Nodes without an id are left out, so they are never treated as moving or as anchors.
std::unordered_set<ModelID> idsOf(const std::vector<PaletteNode>& nodes)
{
    std::unordered_set<ModelID> ids;
    for (const auto& node : nodes) {
        if (auto id = LayersPaletteTree::paletteNodeID(node))
            ids.insert(std::move(*id));
    }
    return ids;
}

bool isMoving(const PaletteNode& node, const std::unordered_set<ModelID>& moving)
{
    const auto id = LayersPaletteTree::paletteNodeID(node);
    return id && moving.contains(*id);
}

} // namespace

// Narrower than the tree's paletteParent: a clipped object gives its slot, but outside a clip only
// content and proxies have a parent to be reordered in, so adornments and slashes there give none.
std::optional<PaletteNode> PaletteMoves::reorderParent(const PaletteNode& node) const
{
    if (const auto* child = dynamic_cast<const OrvaneCore::CanvasChildModel*>(node.object())) {
        if (const auto clip = child->clipMask()) {
            const auto role
                = child->isInMaskSlot() ? KQCanvasCore::ClipRole::mask : KQCanvasCore::ClipRole::content;
            return PaletteNode(m_tree.clipSlotPaletteNode(clip, role));
        }
    }
    if (!isContent(node) && !node.as<OrvaneCore::ProxyModel>())
        return std::nullopt;
    const auto* child = dynamic_cast<const OrvaneCore::LayerChildModel*>(node.object());
    if (auto group = child->parentGroup())
        return PaletteNode(std::static_pointer_cast<KQFile::CollectableModelObject>(group));
    if (auto layer = child->parentLayer())
        return PaletteNode(std::static_pointer_cast<KQFile::CollectableModelObject>(layer));
    return std::nullopt;
}

// Opens no change group of its own, unlike moveNodes.
void PaletteMoves::reorderPaletteNodes(
    const std::vector<PaletteNode>& nodes, bool inFront, const std::vector<PaletteNode>& anchors)
{
    if (nodes.empty())
        return;
    // The first node's parent stands for all. Nodes that live elsewhere match none of its children
    // and are left where they are.
    const auto parent = reorderParent(nodes.front());
    if (!parent)
        return;
    const auto movingIDs = idsOf(nodes);
    const auto anchorIDs = idsOf(anchors);
    std::vector<PaletteNode> moving;
    std::vector<PaletteNode> remaining;
    // Picking the moving rows out of the parent's children puts them in display order, whatever
    // order the caller selected them in.
    for (auto& child : m_tree.paletteChildren(parent)) {
        if (isMoving(child, movingIDs))
            moving.push_back(std::move(child));
        else
            remaining.push_back(std::move(child));
    }
    if (moving.empty())
        return;
    std::optional<std::size_t> first;
    std::optional<std::size_t> last;
    for (std::size_t index = 0; index < remaining.size(); ++index) {
        if (isMoving(remaining[index], anchorIDs)) {
            // Keeps the first hit while the last one moves on, so several anchors act as one block
            // with a front and a back edge.
            first = first.value_or(index);
            last = index;
        }
    }
    // Positions count without the moving rows. With A B C D, moving D in front of B leaves A B C,
    // finds B at 1 and gives A D B C. If no anchor is among the siblings, the rows go to the very
    // front or the very back.
    const std::size_t at = inFront ? first.value_or(0) : (last ? *last + 1 : remaining.size());
    remaining.insert(remaining.begin() + static_cast<std::ptrdiff_t>(at), moving.begin(), moving.end());
    applyOrderOfMoved(remaining, movingIDs);
}

bool PaletteMoves::canMove(const PaletteNode& node, const PaletteNode& destination) const
{
    if (!isContent(node) && !isPlaced(node))
        return false;
    const bool intoClip = destination.as<ClipMaskModel>() || destination.slot();
    if (!destination.as<LayerModel>() && !destination.as<GroupModel>() && !intoClip)
        return false;
    const auto id = LayersPaletteTree::paletteNodeID(node);
    if (!id)
        return false;
    // reparentPlacedObject has no case for clip masks or slots, so the move has to be refused
    // here.
    if (isPlaced(node) && intoClip)
        return false;
    // Climbs from the destination itself up to the top. Meeting the moved node on the way means it
    // would end up inside itself, which would make a cycle of parents.
    std::optional<PaletteNode> walk = destination;
    while (walk) {
        if (LayersPaletteTree::paletteNodeID(*walk) == id)
            return false;
        walk = m_tree.paletteParent(*walk);
    }
    return true;
}

void PaletteMoves::moveNodes(
    const std::vector<PaletteNode>& nodes, const PaletteNode& destination, std::ptrdiff_t target)
{
    std::vector<PaletteNode> kept;
    std::copy_if(nodes.begin(), nodes.end(), std::back_inserter(kept),
        [&](const PaletteNode& node) { return canMove(node, destination); });
    // Returns before a change group is opened, so a drop in which nothing may move names no undo
    // step.
    if (kept.empty())
        return;
    const auto movingIDs = idsOf(kept);
    const auto destinationID = LayersPaletteTree::paletteNodeID(destination);
    auto& controller = *m_viewModel.controller();
    // Keeps the parent changes and the z-order writes of one move together in a single change
    // group.
    auto changeGroup = controller.openChangeGroup();
    const auto before = m_tree.paletteChildren(destination);
    target = std::clamp<std::ptrdiff_t>(target, 0, static_cast<std::ptrdiff_t>(before.size()));
    // The target index refers to the list before the move, which may already hold some of the
    // moving rows. Those in front of the target are counted because they drop out of the list.
    // Moving A to 3 in A B C D counts one, so A lands at 2 among B C D, giving B C A D.
    const auto movingBefore = std::count_if(before.begin(), before.begin() + target,
        [&](const PaletteNode& child) { return isMoving(child, movingIDs); });
    for (const auto& node : kept) {
        const auto parent = m_tree.paletteParent(node);
        // Already in the destination, so only its position changes and its geometry and parent
        // stay untouched.
        if (parent && LayersPaletteTree::paletteNodeID(*parent) == destinationID)
            continue;
        if (isPlaced(node))
            reparentPlacedObject(node, destination);
        else
            reparentContent(node, destination);
    }
    // Read again because the moved rows are now children here, at places given by their old
    // z-orders. They are taken out and put back as one block in the order the caller passed.
    auto after = m_tree.paletteChildren(destination);
    std::erase_if(after, [&](const PaletteNode& child) { return isMoving(child, movingIDs); });
    const auto at
        = std::clamp<std::ptrdiff_t>(target - movingBefore, 0, static_cast<std::ptrdiff_t>(after.size()));
    after.insert(after.begin() + at, kept.begin(), kept.end());
    applyOrderOfMoved(after, movingIDs);
    changeGroup.close();
    // Sent after the group is closed, when the parents and z-orders of the whole move have been
    // written.
    m_viewModel.modelDidChange().send();
    nameUndoStep(controller, "Reorder");
}

// Plans the writes for all runs first and applies them at the end, so a run that does not fit is
// found before any z-order has changed.
void PaletteMoves::applyOrderOfMoved(
    const std::vector<PaletteNode>& order, const std::unordered_set<ModelID>& moving)
{
    // The rows that stay keep their z-orders; each run of moving rows takes values strictly between
    // the rows in front of and behind it, front first.
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    for (std::size_t index = 0; index < order.size();) {
        // A run starts only at a moving row that has a z-order, and extends over the moving rows
        // directly behind it.
        if (!isMoving(order[index], moving) || !zOrderOf(order[index])) {
            ++index;
            continue;
        }
        std::size_t end = index;
        while (end < order.size() && isMoving(order[end], moving))
            ++end;
        runs.emplace_back(index, end);
        index = end;
    }
    // The z-order of the nearest staying node from `from` on in the step's direction; none past the ends.
    auto stayingZ = [&](std::ptrdiff_t from, int step) -> std::optional<std::int64_t> {
        for (auto index = from; index >= 0 && index < static_cast<std::ptrdiff_t>(order.size());
             index += step) {
            const auto& node = order[static_cast<std::size_t>(index)];
            // Moving rows are passed over because their current z-orders are about to be replaced,
            // and rows without one offer no bound.
            if (!isMoving(node, moving)) {
                if (const auto z = zOrderOf(node))
                    return z;
            }
        }
        return std::nullopt;
    };
    std::vector<std::pair<PaletteNode, std::int64_t>> writes;
    bool fits = true;
    for (const auto& [begin, end] : runs) {
        const auto count = static_cast<std::int64_t>(end - begin);
        const auto front = stayingZ(static_cast<std::ptrdiff_t>(begin) - 1, -1);
        const auto back = stayingZ(static_cast<std::ptrdiff_t>(end), 1);
        std::int64_t high = 0;
        if (front && back) {
            // Counts the whole numbers strictly between the neighbours. For 5 and 4 there are
            // none, and equal neighbours give -1, so even one row does not fit.
            if (*front - *back - 1 < count) {
                fits = false;
                break;
            }
            // Spreads the run over the gap to leave room for later moves. Between 10 and 4, two
            // rows get step 6 / 3 = 2 and a high of 4 + 2 * 2 = 8, so they take 8 and 6.
            const std::int64_t step = std::max<std::int64_t>(1, (*front - *back) / (count + 1));
            high = std::min(*front - 1, *back + step * count);
            for (std::int64_t index = 0; index < count; ++index)
                writes.emplace_back(order[begin + static_cast<std::size_t>(index)], high - index * step);
            continue;
        }
        // With a neighbour on one side only, the run sits right next to it: two rows behind 3 take
        // 2 and 1, two in front of 4 take 6 and 5. With no neighbour at all they take 1 and 0.
        if (front)
            high = *front - 1;
        else if (back)
            high = *back + count;
        else
            high = count - 1;
        for (std::int64_t index = 0; index < count; ++index)
            writes.emplace_back(order[begin + static_cast<std::size_t>(index)], high - index);
    }
    // The fallback renumbers the whole list, so the rows that were to stay get new z-orders too.
    if (!fits) {
        LayersPaletteTree::applyPaletteOrder(order);
        return;
    }
    for (const auto& [node, zOrder] : writes)
        setZOrder(node, zOrder);
}

// Null for a layer, which has no container item here. A clip mask named without a slot means its
// content slot, which must agree with the choice in reparentContent, or the geometry would be
// adjusted for a different container than the one joined.
std::shared_ptr<KQCanvasCore::ContainerItem> PaletteMoves::containerItem(const PaletteNode& destination) const
{
    const auto& engine = m_viewModel.engine();
    if (const auto group = destination.as<GroupModel>())
        return m_viewModel.items().groupItemsByID()[group->id()];
    std::shared_ptr<ClipMaskModel> clip = destination.as<ClipMaskModel>();
    bool mask = false;
    if (const auto* slot = destination.slot()) {
        clip = slot->clip();
        mask = slot->role() == KQCanvasCore::ClipRole::mask;
    }
    if (!clip)
        return nullptr;
    const auto clipItem = m_viewModel.items().clipItemsByID()[clip->id()];
    if (!clipItem)
        return nullptr;
    return std::dynamic_pointer_cast<KQCanvasCore::ContainerItem>(
        engine->findItem(mask ? clipItem->maskSlotID() : clipItem->contentSlotID()));
}

platform::AffineTransform PaletteMoves::containerDifference(
    const KQCanvasCore::LayoutItem& item, const PaletteNode& destination) const
{
    const auto& engine = m_viewModel.engine();
    platform::AffineTransform before;
    if (const auto old
        = std::dynamic_pointer_cast<KQCanvasCore::ContainerItem>(engine->findItem(item.parentContainerID())))
        before = engine->contentTransform(*old);
    platform::AffineTransform after;
    if (const auto container = containerItem(destination))
        after = engine->contentTransform(*container);
    // Goes from the old container's content space out to the canvas and back into the new one's.
    // If the old shifts by 10 and the new by 4, the difference is a shift of 6: a point at 1
    // becomes 7 and still shows at 11. A side without a container keeps its default transform.
    return before.concatenating(after.inverted());
}

void PaletteMoves::reparentContent(const PaletteNode& node, const PaletteNode& destination)
{
    if (isPlaced(node)) {
        reparentPlacedObject(node, destination);
        return;
    }
    const auto id = LayersPaletteTree::paletteNodeID(node);
    const auto item = id ? m_viewModel.items().item(*id) : nullptr;
    // Not the same type as the KQCanvasCore one below: this one changes the model's parent, the
    // other bakes the transform. An item that lacks the first is not moved at all.
    auto* member = dynamic_cast<GroupableItem*>(item.get());
    if (!member)
        return;
    // Has to come before the reparenting, because the difference is read from the item's present
    // parent.
    if (auto* baking = dynamic_cast<KQCanvasCore::GroupableItem*>(item.get()))
        baking->bakeContainerTransform(containerDifference(*item, destination));
    // Taken before the parent changes and used after it, so that overrides which are new since the
    // move can be told from those already there.
    const auto record = ColourOverrideRecord::colourOverriddenShapes(*item);
    if (const auto layer = destination.as<LayerModel>())
        member->reparentModel(nullptr, layer);
    else if (const auto group = destination.as<GroupModel>())
        member->reparentModel(group, nullptr);
    else if (const auto clip = destination.as<ClipMaskModel>())
        member->setClipMembership(clip, KQCanvasCore::ClipRole::content);
    else if (const auto* slot = destination.slot())
        member->setClipMembership(slot->clip(), slot->role());
    else
        return;
    record.seedNewColourOverrides(m_viewModel);
}

void PaletteMoves::reparentPlacedObject(const PaletteNode& node, const PaletteNode& destination)
{
    auto* child = dynamic_cast<OrvaneCore::LayerChildModel*>(node.object());
    const auto item = child ? m_viewModel.items().item(node.object()->id()) : nullptr;
    if (!item)
        return;
    const auto difference = containerDifference(*item, destination);
    const double offIdentity = std::abs(difference.a - 1) + std::abs(difference.b) + std::abs(difference.c)
        + std::abs(difference.d - 1) + std::abs(difference.tx) + std::abs(difference.ty);
    // Sums how far the six values are from identity. Below the threshold only rounding noise is
    // left, and the geometry is not rewritten for it; a shift of 6 gives a sum of 6 and is
    // applied.
    if (offIdentity >= 1e-9) {
        const auto* placed = dynamic_cast<const PlacedInstanceItem*>(item.get());
        if (const auto model = placed ? placed->placedModel() : nullptr) {
            model->foldPlacement(difference, placed->referenceCentre());
        } else if (const auto slash = node.as<OrvaneCore::SlashModel>()) {
            // A slash has no placement to fold the difference into, so both end points are mapped
            // instead, for every weight, which keeps the weights in line with each other.
            auto geometry = slash->geometry();
            geometry.update(
                OrvaneCore::AffectedWeights::everyWeight(), [&](OrvaneCore::SlashGeometry segment) {
                    const auto start = difference.apply(platform::Point {segment.startX, segment.startY});
                    const auto end = difference.apply(platform::Point {segment.endX, segment.endY});
                    segment.startX = start.x;
                    segment.startY = start.y;
                    segment.endX = end.x;
                    segment.endY = end.y;
                    return segment;
                });
            slash->setGeometry(geometry);
        }
    }
    // The parent changes last, after the difference has been worked in. Clip masks and slots have
    // no branch because canMove turns them away for placed objects.
    if (const auto layer = destination.as<LayerModel>())
        child->home(layer);
    else if (const auto group = destination.as<GroupModel>())
        child->home(group);
}

} // namespace OrvaneAppKit
