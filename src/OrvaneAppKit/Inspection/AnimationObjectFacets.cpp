// The animation pane's per-object switches: whether the selected shapes, groups and clip masks
// take part in the pulse and rotate effects and which of them are steps of variable rendering.
// A shape under a container that overrides its children's colours takes part through that
// container, so such a selection offers no switch at all.
#include "KQCanvasCore/Layout/ExactItemType.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/Inspection/AnimationObjectKeys.h"
#include "OrvaneAppKit/Inspection/InspectorValueCoercion.h"
#include "OrvaneAppKit/Inspection/SelectionFacetTables.h"
#include "OrvaneAppKit/Inspection/SelectionFolding.h"
#include "OrvaneAppKit/Inspection/SelectionTargets.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <typeinfo>
#include <variant>

namespace OrvaneAppKit::SelectionFacetTables {

namespace {

using AnimationTarget = std::variant<std::shared_ptr<OrvaneCore::ShapeModel>,
    std::shared_ptr<OrvaneCore::GroupModel>, std::shared_ptr<OrvaneCore::ClipMaskModel>>;

// The pulse and rotate facets and animObjectEnabled ask for flags, the two variable rendering step
// facets for steps. The choice affects just which containers are taken; shapes are collected the
// same way for both.
enum class AnimationTargets { flags, steps };

// The selected shapes (exactly shape items), then the selected overriding containers without an
// overriding ancestor; flag targets need the container to hold an override of its own. Empty when
// a selected shape lies under an overriding container.
std::vector<AnimationTarget> animationTargets(const OrvaneViewModel& viewModel, AnimationTargets which)
{
    std::vector<AnimationTarget> targets;
    for (const auto& item : SelectionTargets::selectedItems(viewModel)) {
        // The exact type test is what makes the static_cast below valid, and it leaves out classes
        // derived from ShapeItem. Items of other kinds are skipped without emptying the result, as
        // groups and clip masks come from their own lists further down.
        if (!item || !isExactly<ShapeItem>(*item))
            continue;
        auto shape = static_cast<const ShapeItem&>(*item).model();
        if (!shape)
            continue;
        // One such shape decides for the whole selection: if the third of three shapes lies under
        // an overriding container, the two already collected are dropped as well.
        if (SelectionTargets::hasColourOverridingAncestor(shape->parentGroup(), shape->clipMask()))
            return {};
        targets.emplace_back(std::move(shape));
    }
    const auto takes = [&](const auto& container) {
        if (!container->overridesChildColours())
            return false;
        // A container that overrides its children's colours but has no colourOverride() passes for
        // steps and fails for flags.
        if (which == AnimationTargets::flags && !container->colourOverride())
            return false;
        return true;
    };
    for (const auto& group : SelectionTargets::selectedGroupModels(viewModel)) {
        if (takes(group) && !SelectionTargets::hasColourOverridingAncestor(group, nullptr))
            targets.emplace_back(group);
    }
    for (const auto& clip : SelectionTargets::selectedClipMaskModels(viewModel)) {
        if (takes(clip) && !SelectionTargets::hasColourOverridingAncestor(nullptr, clip))
            targets.emplace_back(clip);
    }
    return targets;
}

enum class AnimationFlag { pulse, rotate, step };

bool animationFlagOf(const AnimationTarget& target, AnimationFlag flag)
{
    // The generic lambda is compiled for shape, group and clip mask models alike, so a new
    // alternative in AnimationTarget must offer the same queries, and the setters used below.
    return std::visit(
        [&](const auto& model) {
            switch (flag) {
            case AnimationFlag::pulse:
                return model->canPulse();
            case AnimationFlag::rotate:
                return model->canRotate();
            case AnimationFlag::step:
                // The step case leaves the switch and is answered by the return after it, which
                // gives the lambda a result on every path.
                break;
            }
            return model->isValueDrivenShadingStep();
        },
        target);
}

void setAnimationFlag(const AnimationTarget& target, AnimationFlag flag, bool on)
{
    std::visit(
        [&](const auto& model) {
            switch (flag) {
            case AnimationFlag::pulse:
                model->setCanPulse(on);
                return;
            case AnimationFlag::rotate:
                model->setCanRotate(on);
                return;
            case AnimationFlag::step:
                model->setValueDrivenShadingStep(on);
                return;
            }
        },
        target);
}

SelectionFacet animationFlagFacet(AnimationFlag flag)
{
    // The getter and the setter must use the same kind of targets, or the switch would show the
    // state of objects it doesn't write.
    const auto which = flag == AnimationFlag::step ? AnimationTargets::steps : AnimationTargets::flags;
    return {[flag, which](OrvaneViewModel& viewModel) -> InspectorValue {
                // Targets are collected again on every read and write. The facet sits in a static
                // table that outlives any selection, so it captures just the flag and the kind of
                // targets.
                std::vector<bool> values;
                for (const auto& target : animationTargets(viewModel, which))
                    values.push_back(animationFlagOf(target, flag));
                return SelectionFolding::aggregatedBool(values);
            },
        [flag, which](OrvaneViewModel& viewModel, const InspectorValue& value) {
            // The list is complete before the edit opens, so the writes can't change which objects
            // are visited, and its shared pointers keep the models alive meanwhile. Without
            // targets no edit is opened.
            const auto targets = animationTargets(viewModel, which);
            if (targets.empty())
                return;
            const bool on = boolValue(value);
            SelectionTargets::applyInspectorEdit(viewModel, std::nullopt, [&] {
                for (const auto& target : targets)
                    setAnimationFlag(target, flag, on);
            });
        },
        std::nullopt};
}

} // namespace

const SelectionFacetTable& animationObjectFacets()
{
    // Built on the first call and shared by reference from then on; the entries hold no view model
    // and get it with each call.
    static const SelectionFacetTable table {
        {AnimationObjectKeys::animObjectEnabled,
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 return !animationTargets(viewModel, AnimationTargets::flags).empty();
             },
                {}, std::nullopt}},
        {AnimationObjectKeys::animPulse, animationFlagFacet(AnimationFlag::pulse)},
        {AnimationObjectKeys::animRotate, animationFlagFacet(AnimationFlag::rotate)},
        {AnimationObjectKeys::animVDSStepEnabled,
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 // The document test comes first, so without a loaded document, or with shading
                 // off, the answer is false and the selection isn't walked.
                 auto document = viewModel.controller()->documentIfLoaded();
                 return document && document->valueDrivenShadingEnabled()
                     && !animationTargets(viewModel, AnimationTargets::steps).empty();
             },
                {}, std::nullopt}},
        {AnimationObjectKeys::animVDSStep, animationFlagFacet(AnimationFlag::step)},
    };
    return table;
}

} // namespace OrvaneAppKit::SelectionFacetTables
