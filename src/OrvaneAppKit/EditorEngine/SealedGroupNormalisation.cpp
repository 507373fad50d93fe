/*
 * Replaces groups marked as adornments with ordinary model objects. A slash group becomes one
 * slash object where it can; every other marked group stays a group and loses its mark. Conversion
 * does all its checks before it changes anything, so after a failure the caller can still clear
 * the mark on an intact group. Once the slash exists, the group's content is deleted by two
 * functions that call each other, because groups and clip masks can hold one another.
 */
#include "OrvaneAppKit/EditorEngine/SealedGroupNormalisation.h"

#include "OrvaneAppKit/EditorEngine/ModelCanvasTransforms.h"
#include "OrvaneCore/Document/SlashGeometry.h"
#include "platform/foundation/UndoManager.h"

#include <array>

namespace OrvaneAppKit::SealedGroupNormalisation {

using OrvaneCore::ClipMaskModel;
using OrvaneCore::GroupModel;
using OrvaneCore::ImageModel;
using OrvaneCore::OrvaneModelController;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
using OrvaneCore::SlashGeometry;
using OrvaneCore::Weight;

namespace {

// Empties the clip mask but leaves the mask itself to the caller.
void deleteClipContent(const ClipMaskModel& clip, OrvaneModelController& controller)
{
    for (const auto& shape : clip.inverse<ShapeModel>("clipMask"))
        controller.shapes()->deleteObject(shape);
    for (const auto& image : clip.inverse<ImageModel>("clipMask"))
        controller.images()->deleteObject(image);
    for (const auto& group : clip.inverse<GroupModel>("clipMask")) {
        // The child's content goes before the child, since it is found through the child's own
        // inverse relations.
        deleteGroupContent(*group, controller);
        controller.groups()->deleteObject(group);
    }
    for (const auto& nested : clip.inverse<ClipMaskModel>("clipMask")) {
        deleteClipContent(*nested, controller);
        controller.clipMasks()->deleteObject(nested);
    }
}

} // namespace

// Deletes everything below the group at any depth, but not the group itself, which the caller
// still has to delete.
void deleteGroupContent(const GroupModel& group, OrvaneModelController& controller)
{
    for (const auto& shape : group.inverse<ShapeModel>("parentGroup"))
        controller.shapes()->deleteObject(shape);
    for (const auto& image : group.inverse<ImageModel>("parentGroup"))
        controller.images()->deleteObject(image);
    for (const auto& child : group.inverse<GroupModel>("parentGroup")) {
        deleteGroupContent(*child, controller);
        controller.groups()->deleteObject(child);
    }
    for (const auto& clip : group.inverse<ClipMaskModel>("parentGroup")) {
        deleteClipContent(*clip, controller);
        controller.clipMasks()->deleteObject(clip);
    }
}

bool convertSealedSlashGroup(const std::shared_ptr<GroupModel>& group, OrvaneModelController& controller)
{
    std::shared_ptr<ShapeModel> line;
    for (const auto& shape : group->inverse<ShapeModel>("parentGroup")) {
        // The first line with a stroke paint at one weight or more is taken. Whatever else the
        // group holds is not carried over and is deleted with it.
        if (shape->geometryKind() == ShapeGeometry::Kind::line && !shape->stroke().paint.isNoneEverywhere()) {
            line = shape;
            break;
        }
    }
    if (!line)
        return false;
    std::array<SlashGeometry, 3> mapped;
    constexpr std::array<Weight, 3> weights {Weight::ultralight, Weight::regular, Weight::black};
    for (std::size_t index = 0; index < weights.size(); ++index) {
        const ShapeGeometry geometry = line->geometry(weights[index]);
        const auto* segment = geometry.as<ShapeGeometry::Line>();
        // A weight without line geometry ends the attempt while nothing has been created or
        // deleted yet.
        if (!segment)
            return false;
        // The slash will sit directly in the group's parent, so the group's offset, scale, turn
        // and shear are worked into the end points, separately for each weight.
        const auto transform = ModelCanvasTransforms::groupContentMatrix(*group, weights[index]);
        const platform::Point start = transform.apply(segment->start);
        const platform::Point end = transform.apply(segment->end);
        mapped[index] = SlashGeometry {start.x, start.y, end.x, end.y};
    }
    // Regular is compared with both other weights, so a difference in black alone is enough to
    // make the geometry vary.
    const bool varies = !(mapped[0] == mapped[1] && mapped[2] == mapped[1]);
    const OrvaneCore::Weighted<SlashGeometry> geometry(varies, mapped[0], mapped[1], mapped[2]);
    // The slash takes the group's name, parents, stacking order and weight linking, while stroke
    // and knockout come from the line.
    controller.slashes()->newObject(std::nullopt, [&](OrvaneCore::SlashModel& slash) {
        slash.setName(group->name());
        slash.setParentLayerID(
            group->parentLayer() ? std::optional(group->parentLayer()->id()) : std::nullopt);
        slash.setParentGroupID(
            group->parentGroup() ? std::optional(group->parentGroup()->id()) : std::nullopt);
        slash.setZOrder(group->zOrder());
        slash.setLinkedAcrossWeights(group->linkGeometryAcrossWeights());
        slash.setGeometry(geometry);
        slash.setNaturalGeometry(geometry);
        slash.setStroke(line->stroke());
        slash.setKnockout(line->knockout());
    });
    // Deletion comes last because the group and its line are still read while the slash is filled
    // in.
    deleteGroupContent(*group, controller);
    controller.groups()->deleteObject(group);
    return true;
}

void normaliseSealedGroups(OrvaneModelController& controller)
{
    // The marked groups are collected first, because the loop that handles them deletes groups
    // from the controller.
    std::vector<std::shared_ptr<GroupModel>> sealed;
    for (const auto& group : controller.groups()->all()) {
        if (group->isAdornment())
            sealed.push_back(group);
    }
    if (sealed.empty())
        return;
    platform::UndoManager* undo = controller.undoManager();
    // None of these changes is recorded for undo. The call has to be paired with the enabling one
    // at the end, so no return may be put between them.
    if (undo)
        undo->disableUndoRegistration();
    for (const auto& group : sealed) {
        // Conversion is tried only for the slash kind, and the mark is cleared only when it was
        // not tried or failed. A converted group has been deleted and must not be written to.
        if (group->adornmentKind() != OrvaneCore::AdornmentKind::slash
            || !convertSealedSlashGroup(group, controller))
            group->setAdornmentKind(std::nullopt);
    }
    if (undo)
        undo->enableUndoRegistration();
}

} // namespace OrvaneAppKit::SealedGroupNormalisation
