/*
 * Inserts adornments from seeds and turns adornment instances and slashes into ordinary groups and
 * shapes. Each command makes its edits inside one change group, names the undo step before closing
 * it, and sends the change signal only after the close. The detach commands copy the source's
 * content and place in the hierarchy first and delete the source afterwards. For an adornment
 * instance, the placement is baked into the copied group in two stages: scale and offset first,
 * then mirroring and rotation about the placed centre.
 */
#include "OrvaneAppKit/Commands/AdornmentCommands.h"

#include "OrvaneAppKit/Export/ExportEntryPoints.h"
#include "OrvaneAppKit/ViewModel/ActiveLayer.h"
#include "OrvaneAppKit/ViewModel/AdornmentSeedInsertion.h"
#include "OrvaneAppKit/ViewModel/AdornmentSeedLibrary.h"
#include "OrvaneAppKit/ViewModel/CommitDiscipline.h"
#include "OrvaneAppKit/ViewModel/LayerContentCopy.h"
#include "OrvaneAppKit/ViewModel/ModelDeletion.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKit/ViewModel/WeightTransformBake.h"
#include "OrvaneCore/Compile/InstancePlacementOverrides.h"
#include "OrvaneCore/Compile/SymbolCompile.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/foundation/NotificationCenter.h"

#include <cmath>
#include <string>

namespace OrvaneAppKit {

using OrvaneCore::AdornmentKind;
using OrvaneCore::Weight;

namespace {

// An empty kind gives the general name, and any kind other than slash or badge plate counts as an
// enclosure.
std::string detachName(std::optional<AdornmentKind> kind)
{
    std::string name = "Detach ";
    if (!kind)
        name += "Adornment";
    else if (*kind == AdornmentKind::slash)
        name += "Slash";
    else if (*kind == AdornmentKind::badgePlate)
        name += "Badge";
    else
        name += "Enclosure";
    return name;
}

// The point the definition turns and mirrors about: the centre of its Regular content, compiled
// as it is stored.
platform::Point referenceCentre(OrvaneViewModel& viewModel, const OrvaneCore::GroupModel& definition)
{
    // Collection starts from identity, so the centre comes out in the definition's own
    // coordinates, without any instance placement. All weights are gathered up front because the
    // compiler asks by shape and weight.
    WeightTransforms table;
    for (const auto weight : OrvaneCore::allWeights)
        viewModel.collectContainerTransforms(
            definition, platform::AffineTransform::identity(), weight, table);
    const auto transform = [&table](const OrvaneCore::ShapeModel& shape, Weight weight) {
        const auto found = table.find(shape.id());
        // A shape or weight without an entry has no container transform to apply, so identity
        // stands in for it.
        if (found == table.end())
            return platform::AffineTransform::identity();
        const auto atWeight = found->second.find(weight);
        return atWeight == found->second.end() ? platform::AffineTransform::identity() : atWeight->second;
    };
    const ExportEntryPoints exports(viewModel);
    const auto outline = [&exports](const OrvaneCore::ShapeModel& shape, Weight weight) {
        return exports.textOutline(shape, weight);
    };
    const OrvaneCore::SFSymbolCompiler compiler(OrvaneCore::FixedSampleStroker(12, 3, 3));
    // The compile call needs somewhere to put warnings; they go no further, since only the centre
    // is wanted here.
    std::vector<std::string> warnings;
    return OrvaneCore::instanceReferenceCentre(
        OrvaneCore::compileGroup(compiler, definition, transform, outline, warnings));
}

} // namespace

void AdornmentCommands::insertAdornmentObject(AdornmentKind kind)
{
    insertAdornmentObject(kind, AdornmentSeedLibrary::seedURL(kind));
}

void AdornmentCommands::insertAdornmentObject(
    AdornmentKind kind, const std::optional<std::filesystem::path>& seed)
{
    auto& controller = *m_viewModel.controller();
    const auto layer = ActiveLayer(m_viewModel).ensureActiveLayer();
    auto changeGroup = controller.openChangeGroup();
    // Without a layer nothing is inserted, but the group is still named and closed and the signal
    // still goes out.
    if (layer) {
        if (kind == AdornmentKind::slash)
            insertSlashSeed(m_viewModel, seed, *layer);
        else
            insertAdornmentSeed(m_viewModel, seed, kind, *layer);
    }
    nameUndoStep(controller, "Insert Adornment");
    changeGroup.close();
    postModelDidChange();
}

// Returns false before touching the document when there is no adornment or it has no definition.
// It also returns false when the copy fails; in that case the change group has been opened and
// closed, but the instance stays.
bool AdornmentCommands::detachAdornmentInstance(const std::shared_ptr<OrvaneCore::AdornmentModel>& adornment)
{
    const auto definition = adornment ? adornment->definition() : nullptr;
    if (!definition)
        return false;
    const auto centre = referenceCentre(m_viewModel, *definition);
    const auto placement = adornment->placement();
    const auto parentLayerID = adornment->parentLayerID();
    const auto parentGroupID = adornment->parentGroupID();
    const auto zOrder = adornment->zOrder();
    auto& controller = *m_viewModel.controller();

    auto changeGroup = controller.openChangeGroup();
    const auto copy = copyGroupSubtree(controller, *definition);
    if (copy) {
        copy->setParentLayerID(parentLayerID);
        copy->setParentGroupID(parentGroupID);
        copy->setZOrder(zOrder);
        // Covers scale and offset only; the loop below adds mirroring and rotation, which need a
        // pivot in placed coordinates.
        bakeInstancePlacement(*copy, true, placement);
        for (const auto weight : OrvaneCore::allWeights) {
            const auto& each = placement[weight];
            // Carries the definition's centre through the same scale and offset as the content.
            // With scale 2, centre (10, 5) and offset (3, 4), the pivot is (23, 14).
            const platform::Point pivot {
                each.scale * centre.x + each.offsetX, each.scale * centre.y + each.offsetY};
            if (each.flippedH) {
                // Scaling x by -1 mirrors about zero, and the offset of twice the pivot brings the
                // result back, so x becomes 2 * pivot.x - x. With the pivot at 23, a point at 20
                // lands on 26 and the pivot itself stays put.
                copy->setScaleOnly({-1, 1}, weight);
                copy->setOffsetOnly({2 * pivot.x, 0}, weight);
            }
            // The tolerance keeps rounding noise in the angle from adding a rotation that does
            // nothing visible.
            if (std::abs(each.rotation) > 1e-12)
                copy->setTransformOnly({each.rotation, 0, 0, pivot}, weight);
        }
        // Deleted only once a copy exists, so a failed copy never costs the user the instance.
        ModelDeletion::deleteAdornment(controller, adornment);
    }
    nameUndoStep(controller, detachName(adornment->kind()));
    changeGroup.close();
    postModelDidChange();
    return copy != nullptr;
}

// Replaces the slash with a stroked line shape that takes over its name, parents, z-order, stroke
// and knockout. A null slash returns false with no change group opened.
bool AdornmentCommands::detachSlash(const std::shared_ptr<OrvaneCore::SlashModel>& slash)
{
    if (!slash)
        return false;
    const auto geometry = slash->geometry();
    auto& controller = *m_viewModel.controller();
    auto changeGroup = controller.openChangeGroup();
    const auto line = [&](Weight weight) {
        const auto& each = geometry[weight];
        return OrvaneCore::ShapeGeometry::line(each.start(), each.end());
    };
    const auto shape = controller.shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& model) {
        model.setName(slash->name());
        model.setParentLayerID(slash->parentLayerID());
        model.setParentGroupID(slash->parentGroupID());
        model.setZOrder(slash->zOrder());
        model.setFill(OrvaneCore::Paint::noneEverywhere());
        model.setStroke(slash->stroke());
        model.setKnockout(slash->knockout());
        // The regular line serves every weight unless the geometry varies, which the branch below
        // handles.
        model.setGeometry(line(Weight::regular));
    });
    if (geometry.isVariable()) {
        // The link is cleared before the loop so that each weight can hold its own line instead of
        // sharing one.
        shape->setLinkGeometryAcrossWeights(false);
        for (const auto weight : OrvaneCore::allWeights)
            shape->setGeometry(line(weight), weight);
    }
    // The slash's own link state goes on after the lines are written, so it replaces the temporary
    // unlinking above.
    shape->setLinkGeometryAcrossWeightsFlag(slash->linkedAcrossWeights());
    controller.slashes()->deleteObject(slash);
    nameUndoStep(controller, "Detach Slash");
    changeGroup.close();
    postModelDidChange();
    return true;
}

// Turns each weight's scale and offset into a transform and bakes it into the group's content.
// Flip and rotation in the placement are not looked at here, so a caller that needs them must
// apply them itself.
void AdornmentCommands::bakeInstancePlacement(const OrvaneCore::GroupModel& group, bool scaleStrokes,
    const OrvaneCore::Weighted<OrvaneCore::InstancePlacement>& placement) const
{
    WeightTransformBake bake;
    for (const auto weight : OrvaneCore::allWeights)
        bake.transform[weight] = {placement[weight].scale, placement[weight].offset()};
    bake.presentationWeight = m_viewModel.presentation().presentation().weight;
    bake.scalesStrokes = scaleStrokes;
    bake.bakeDefinitionGroup(group);
}

void AdornmentCommands::postModelDidChange() const
{
    m_viewModel.modelDidChange().send();
}

} // namespace OrvaneAppKit
