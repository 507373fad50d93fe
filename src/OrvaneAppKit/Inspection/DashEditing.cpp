/*
 * Reads and rewrites the dash patterns of the strokes being edited. A row or preset edit gathers
 * its targets first, then, inside one inspector edit, copies each stroke, changes the copy and
 * sets it back, so a target the change does not fit is not written. Adding, removing and presets
 * share one helper; the ratio edit has its own loop because it must ask each target whether its
 * weights are linked. The reset across weights works on the selected shapes instead and passes on
 * the step name it is given.
 */
#include "OrvaneAppKit/Inspection/DashEditing.h"

#include "OrvaneAppKit/Inspection/DashPreviewSpec.h"
#include "OrvaneAppKit/Inspection/SelectionTargets.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Shape/ShapeModelAspectWeights.h"
#include "OrvaneCore/Values/StrokeStyle.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace OrvaneAppKit::DashEditing {

namespace {

using OrvaneCore::DashPattern;
using OrvaneCore::DashSegment;
using OrvaneCore::StrokeStyle;

// Rewrites the dash targets' strokes in one inspector edit; the change answers whether it applies.
void rewriteDashTargets(OrvaneViewModel& viewModel, const std::function<bool(StrokeStyle&)>& change)
{
    const auto targets = dashTargets(viewModel);
    SelectionTargets::applyInspectorEdit(viewModel, std::nullopt, [&] {
        for (const auto& target : targets) {
            StrokeStyle stroke = target->stroke();
            if (!change(stroke))
                continue;
            // Reached only when the change applied, so a skipped target keeps its alignment.
            stroke.alignment = OrvaneCore::StrokeAlignment::center;
            target->setStroke(stroke);
        }
    });
}

} // namespace

std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> dashTargets(const OrvaneViewModel& viewModel)
{
    // The drawing attributes are returned as a list of one, so callers loop the same way in both
    // cases.
    if (SelectionTargets::targetsDrawingAttributes(viewModel))
        return {viewModel.drawingAttributes()};
    return SelectionTargets::targetedShapes(viewModel);
}

std::optional<DashPattern> shownPattern(const OrvaneViewModel& viewModel)
{
    for (const auto& target : dashTargets(viewModel)) {
        if (auto dash = target->stroke().dash())
            return dash;
    }
    return std::nullopt;
}

std::string previewSpec(const OrvaneViewModel& viewModel)
{
    const auto weight = SelectionTargets::presentedWeight(viewModel);
    for (const auto& target : dashTargets(viewModel)) {
        const StrokeStyle& stroke = target->stroke();
        if (auto dash = stroke.dash()) {
            // Lengths, phase, cap and width all come from the same target, so the preview does not
            // mix two strokes.
            return DashPreviewSpec::make(dash->lengths(weight), dash->phase(),
                static_cast<std::int64_t>(stroke.cap), stroke.width().value(weight));
        }
    }
    return "";
}

double clampedRatio(double ratio)
{
    // A NaN would pass through the min and max below, since every comparison with it is false, so
    // it is caught first. Otherwise 0 becomes 0.01 and 1.5 becomes 1.
    if (std::isnan(ratio))
        return 1.0;
    return std::max(std::min(ratio, 1.0), 0.01);
}

void setRatio(OrvaneViewModel& viewModel, double ratio, std::int64_t row)
{
    const double stored = clampedRatio(ratio);
    const auto weight = SelectionTargets::presentedWeight(viewModel);
    const auto targets = dashTargets(viewModel);
    SelectionTargets::applyInspectorEdit(viewModel, std::nullopt, [&] {
        for (const auto& target : targets) {
            StrokeStyle stroke = target->stroke();
            // The row is tested against each target's own pattern: row 2 edits a stroke of three
            // segments and skips one of two. The negative test must come before the cast to an
            // unsigned type.
            if (!stroke.dash() || row < 0
                || static_cast<std::size_t>(row) >= stroke.dash()->segments().size())
                continue;
            const bool linked = SelectionTargets::linkedAcrossWeights(*target);
            stroke.modifyDash([&](std::optional<DashPattern>& dash) {
                if (!dash)
                    return;
                dash->modifySegments([&](std::vector<DashSegment>& segments) {
                    segments[static_cast<std::size_t>(row)].modifyRatio(
                        [&](OrvaneCore::Weighted<double>& values) {
                            // A linked target gets a fresh value that replaces any per-weight
                            // ones. An unlinked one is made variable before the presented weight's
                            // value is set.
                            if (linked) {
                                values = OrvaneCore::Weighted<double> {stored};
                            } else {
                                values.setVariable(true);
                                values.setValue(stored, weight);
                            }
                        });
                });
            });
            stroke.alignment = OrvaneCore::StrokeAlignment::center;
            target->setStroke(stroke);
        }
    });
}

void addSegment(OrvaneViewModel& viewModel, std::int64_t after)
{
    rewriteDashTargets(viewModel, [&](StrokeStyle& stroke) {
        if (!stroke.dash()) {
            stroke.setDash(DashPattern::dashed());
            return true;
        }
        const auto count = static_cast<std::int64_t>(stroke.dash()->segments().size());
        if (count >= 3)
            return false;
        // The index is the row plus one, held within 0 to count. With two segments, row 0 gives 1,
        // row 5 gives 2 (the end), and a negative row gives 0 (the front).
        const auto at = std::clamp<std::int64_t>(after < 0 ? 0 : after + 1, 0, count);
        stroke.modifyDash([&](std::optional<DashPattern>& dash) {
            dash->modifySegments([&](std::vector<DashSegment>& segments) {
                segments.insert(segments.begin() + at, DashSegment(12, OrvaneCore::Weighted<double> {0.5}));
            });
        });
        return true;
    });
}

void removeSegment(OrvaneViewModel& viewModel, std::int64_t row)
{
    rewriteDashTargets(viewModel, [&](StrokeStyle& stroke) {
        if (!stroke.dash())
            return false;
        const auto count = static_cast<std::int64_t>(stroke.dash()->segments().size());
        // The last segment stays, so removing rows cannot turn a dashed stroke solid.
        if (count <= 1 || row < 0 || row >= count)
            return false;
        stroke.modifyDash([&](std::optional<DashPattern>& dash) {
            dash->modifySegments(
                [&](std::vector<DashSegment>& segments) { segments.erase(segments.begin() + row); });
        });
        return true;
    });
}

DashPattern preset(std::int64_t preset)
{
    if (preset == 1)
        return DashPattern::dotted();
    if (preset == 2)
        return DashPattern::dashDot();
    return DashPattern::dashed();
}

void applyPreset(OrvaneViewModel& viewModel, std::int64_t number)
{
    const DashPattern pattern = preset(number);
    rewriteDashTargets(viewModel, [&](StrokeStyle& stroke) {
        // Solid and dashed targets alike take the preset, and an earlier pattern is replaced
        // whole, phase included.
        stroke.setDash(pattern);
        return true;
    });
}

bool resetRatiosAcrossWeights(OrvaneViewModel& viewModel, const std::optional<std::string>& actionName)
{
    // With no selected shape, this returns before an inspector edit begins.
    auto shapes = SelectionTargets::selectedShapeModels(viewModel);
    if (shapes.empty())
        return false;
    const auto weight = SelectionTargets::presentedWeight(viewModel);
    SelectionTargets::applyInspectorEdit(viewModel, actionName, [&] {
        for (const auto& shape : shapes)
            OrvaneCore::resetDashRatiosAcrossWeights(*shape, weight);
    });
    return true;
}

} // namespace OrvaneAppKit::DashEditing
