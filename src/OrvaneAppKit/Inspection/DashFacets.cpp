// The stroke pane's dash keys: whether the targets are dashed, the rows of the first dashed
// target's pattern with their lengths and the ratio at the presented weight, the phase, the
// row buttons' and options' enabled flags and the cap. Every dash edit that leaves a stroke
// dashed centres it.
#include "OrvaneAppKit/Inspection/DashEditing.h"
#include "OrvaneAppKit/Inspection/DashKeys.h"
#include "OrvaneAppKit/Inspection/InspectorValueCoercion.h"
#include "OrvaneAppKit/Inspection/SelectionFacetTables.h"
#include "OrvaneAppKit/Inspection/SelectionFolding.h"
#include "OrvaneAppKit/Inspection/SelectionTargets.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Values/StrokeStyle.h"

#include <algorithm>
#include <cmath>

namespace OrvaneAppKit::SelectionFacetTables {

namespace {

using OrvaneCore::DashPattern;
using OrvaneCore::ShapeModel;
using OrvaneCore::StrokeStyle;

// The empty second member leaves the facet without a setter.
SelectionFacet readOnly(
    SelectionFacet::Getter getter, std::optional<InspectorValue> noDocument = std::nullopt)
{
    return {std::move(getter), {}, std::move(noDocument)};
}

using DashEditing::dashTargets;
using DashEditing::shownPattern;

// One dashed target is enough, even among solid ones. The flags below that call this therefore
// agree with the rows, which follow the same first dashed pattern.
bool anyDashed(const OrvaneViewModel& viewModel)
{
    return shownPattern(viewModel).has_value();
}

// Rewrites each target's stroke in one inspector edit; the change answers whether it applies.
void modifyDashedStrokes(OrvaneViewModel& viewModel, const std::function<bool(StrokeStyle&)>& change)
{
    // Unlike the helper in DashEditing.cpp, this one leaves the alignment alone, because it also
    // serves switching the dash off. A change that leaves the stroke dashed must set the centre
    // alignment itself.
    const auto targets = dashTargets(viewModel);
    SelectionTargets::applyInspectorEdit(viewModel, std::nullopt, [&] {
        for (const auto& target : targets) {
            StrokeStyle stroke = target->stroke();
            if (change(stroke))
                target->setStroke(stroke);
        }
    });
}

SelectionFacet rowHidden(std::size_t row)
{
    // With a pattern of two segments, rows 0 and 1 answer false and row 2 answers true; with no
    // dashed target, every row is hidden. The row is captured by value because the lambda outlives
    // this call.
    return readOnly(
        [row](OrvaneViewModel& viewModel) -> InspectorValue {
            auto pattern = shownPattern(viewModel);
            return !pattern || row >= pattern->segments().size();
        },
        InspectorValue(true));
}

// Reads from the first dashed target but writes to each target that has the row, so one edit can
// bring differing patterns to the same length there. A missing row reads as 0.
SelectionFacet rowLength(std::size_t row)
{
    return {[row](OrvaneViewModel& viewModel) -> InspectorValue {
                auto pattern = shownPattern(viewModel);
                if (!pattern || row >= pattern->segments().size())
                    return 0.0;
                return pattern->segments()[row].length();
            },
        [row](OrvaneViewModel& viewModel, const InspectorValue& value) {
            auto length = finiteNumber(value);
            if (!length)
                return;
            // A length below the segment minimum is raised to it; no upper limit is applied here.
            const double stored = std::max(*length, OrvaneCore::DashSegment::minimumLength);
            modifyDashedStrokes(viewModel, [&](StrokeStyle& stroke) {
                // Another target may have fewer segments than the pattern shown, so its own count
                // is tested before the segment is indexed.
                if (!stroke.dash() || row >= stroke.dash()->segments().size())
                    return false;
                stroke.modifyDash([&](std::optional<DashPattern>& dash) {
                    dash->modifySegments([&](auto& segments) { segments[row].setLength(stored); });
                });
                stroke.alignment = OrvaneCore::StrokeAlignment::center;
                return true;
            });
        },
        std::nullopt};
}

// A ratio can differ by weight, so the getter reads it at the presented weight. The setter goes
// through DashEditing::setRatio, which clamps the number and chooses for each target between all
// weights and the presented one. A missing row reads as 0.5.
SelectionFacet rowRatio(std::size_t row)
{
    return {[row](OrvaneViewModel& viewModel) -> InspectorValue {
                auto pattern = shownPattern(viewModel);
                if (!pattern || row >= pattern->segments().size())
                    return 0.5;
                return pattern->segments()[row].ratio().value(SelectionTargets::presentedWeight(viewModel));
            },
        [row](OrvaneViewModel& viewModel, const InspectorValue& value) {
            // Unreadable or non-finite text changes nothing; the forced refresh restores the control.
            if (auto ratio = finiteNumber(value))
                DashEditing::setRatio(viewModel, *ratio, static_cast<std::int64_t>(row));
        },
        InspectorValue(1.0)};
}

} // namespace

const SelectionFacetTable& dashFacets()
{
    // The table is built once, on the first call, and shared from then on. Its lambdas hold no
    // document state; each works on the view model it is called with.
    static const SelectionFacetTable table = [] {
        SelectionFacetTable keys {
            {DashKeys::dashEnabled,
                {[](OrvaneViewModel& viewModel) {
                     std::vector<bool> dashed;
                     // Solid targets count too, so the folded answer covers the whole set and not
                     // just the first dashed stroke.
                     for (const auto& target : dashTargets(viewModel))
                         dashed.push_back(target->stroke().dash().has_value());
                     return SelectionFolding::aggregatedBool(dashed);
                 },
                    [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                        const bool dashed = boolValue(value);
                        modifyDashedStrokes(viewModel, [&](StrokeStyle& stroke) {
                            // Switching off drops the pattern but leaves the alignment as it was.
                            if (!dashed) {
                                if (!stroke.dash())
                                    return false;
                                stroke.setDash(std::nullopt);
                                return true;
                            }
                            // A stroke that is already dashed keeps its pattern: with one dotted
                            // and one solid target, switching on gives only the solid one the
                            // preset.
                            if (stroke.dash())
                                return false;
                            stroke.setDash(DashPattern::dashed());
                            stroke.alignment = OrvaneCore::StrokeAlignment::center;
                            return true;
                        });
                    },
                    InspectorValue(false)}},
            {DashKeys::dashEnabledFlag,
                readOnly([](OrvaneViewModel& viewModel) -> InspectorValue { return anyDashed(viewModel); })},
        };
        // Adds three facets for each row in DashKeys::rows. The limit of three segments is written
        // out again in DashEditing::addSegment and in dashAddEnabled below, so a change to the
        // number of rows has to be made in all three places.
        for (std::size_t row = 0; row < DashKeys::rows.size(); ++row) {
            keys.emplace_back(DashKeys::rows[row].hidden, rowHidden(row));
            keys.emplace_back(DashKeys::rows[row].length, rowLength(row));
            keys.emplace_back(DashKeys::rows[row].ratio, rowRatio(row));
        }
        SelectionFacetTable rest {
            {DashKeys::dashPhase,
                {[](OrvaneViewModel& viewModel) {
                     std::vector<double> phases;
                     // Solid strokes have no phase and are left out, so they do not affect the
                     // folded number.
                     for (const auto& target : dashTargets(viewModel)) {
                         if (auto dash = target->stroke().dash())
                             phases.push_back(dash->phase());
                     }
                     return SelectionFolding::aggregatedNumber(phases);
                 },
                    [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                        auto phase = finiteNumber(value);
                        if (!phase)
                            return;
                        modifyDashedStrokes(viewModel, [&](StrokeStyle& stroke) {
                            // This test must stay ahead of the change, which dereferences the
                            // optional pattern without asking again.
                            if (!stroke.dash())
                                return false;
                            stroke.modifyDash(
                                [&](std::optional<DashPattern>& dash) { dash->setPhase(*phase); });
                            stroke.alignment = OrvaneCore::StrokeAlignment::center;
                            return true;
                        });
                    },
                    std::nullopt}},
            {DashKeys::dashPhaseRowHidden,
                readOnly([](OrvaneViewModel& viewModel) -> InspectorValue { return !anyDashed(viewModel); })},
            {DashKeys::dashAddEnabled, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
                 // Follows the first dashed target: two segments allow another, three do not, and
                 // with no dashed target the answer is false. DashEditing::addSegment tests each
                 // target's own count again.
                 auto pattern = shownPattern(viewModel);
                 return pattern && pattern->segments().size() < 3;
             })},
            {DashKeys::dashRemoveEnabled, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
                 // Matches the rule in DashEditing::removeSegment, which refuses to take the last
                 // segment.
                 auto pattern = shownPattern(viewModel);
                 return pattern && pattern->segments().size() > 1;
             })},
            {DashKeys::dashScopeNote,
                readOnly(
                    [](OrvaneViewModel& viewModel) -> InspectorValue {
                        bool any = false;
                        // Starts true and falls at the first dashed target whose weights are not
                        // linked. With two linked targets and one unlinked, the note therefore
                        // names the presented weight alone; solid targets have no say.
                        bool allLinked = true;
                        for (const auto& target : dashTargets(viewModel)) {
                            if (!target->stroke().dash())
                                continue;
                            any = true;
                            allLinked = allLinked && SelectionTargets::linkedAcrossWeights(*target);
                        }
                        if (!any)
                            return "";
                        if (allLinked)
                            return "Dash/gap ratios editing all weights";
                        return "Dash/gap ratios editing only the "
                            + std::string(
                                OrvaneCore::displayName(SelectionTargets::presentedWeight(viewModel)))
                            + " weight";
                    },
                    InspectorValue(""))},
            {DashKeys::dashCapStyle,
                readOnly(
                    [](OrvaneViewModel& viewModel) {
                        // The cap belongs to the stroke rather than to its pattern, so solid
                        // targets are counted as well.
                        std::vector<std::int64_t> caps;
                        for (const auto& target : dashTargets(viewModel))
                            caps.push_back(static_cast<std::int64_t>(target->stroke().cap));
                        return SelectionFolding::aggregatedIndex(caps);
                    },
                    InspectorValue(-1))},
            {DashKeys::dashOptionsEnabled, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
                 // A dash alone is not enough: the stroke style carriers must also have a visible
                 // stroke.
                 return anyDashed(viewModel)
                     && SelectionTargets::hasVisibleStroke(SelectionTargets::strokeStyleCarriers(viewModel));
             })},
            {DashKeys::dashPreviewRowHidden,
                readOnly([](OrvaneViewModel& viewModel) -> InspectorValue { return !anyDashed(viewModel); })},
            {DashKeys::dashPreviewSpec,
                readOnly([](OrvaneViewModel& viewModel)
                             -> InspectorValue { return DashEditing::previewSpec(viewModel); },
                    InspectorValue(""))},
        };
        // Appends the remaining facets after the row facets, giving one table for the whole dash
        // family.
        keys.insert(keys.end(), rest.begin(), rest.end());
        return keys;
    }();
    return table;
}

} // namespace OrvaneAppKit::SelectionFacetTables
