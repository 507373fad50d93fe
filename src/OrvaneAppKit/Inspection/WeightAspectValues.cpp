/*
 * Turns an aspect, a component index and a weight into a read or write on the model objects or
 * helpers that hold the value. A read gathers one number or point per target and answers only when
 * they agree; a write copies the weighted value, replaces the entry of the one weight and stores
 * the copy back inside applyInspectorEdit. The link and reset functions work across weights
 * instead, and a reset spreads the values of the presented weight. No state is kept between calls:
 * the targets are looked up again from the view model each time.
 */
#include "OrvaneAppKit/Inspection/WeightAspectValues.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/LayoutContext.h"
#include "OrvaneAppKit/Inspection/GeometryEditing.h"
#include "OrvaneAppKit/Inspection/PathNodeWeightEditing.h"
#include "OrvaneAppKit/Inspection/SelectionTargets.h"
#include "OrvaneAppKit/Inspection/TextWeightValues.h"
#include "OrvaneAppKit/Inspection/WeightGeometryValues.h"
#include "OrvaneAppKit/ViewModel/CommitDiscipline.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Geometry/TextGeometry.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Shape/ShapeModelAspectWeights.h"
#include "OrvaneCore/Values/Knockout.h"
#include "OrvaneCore/Values/StrokeStyle.h"

#include <algorithm>
#include <cmath>

namespace OrvaneAppKit::WeightAspectValues {

namespace {

using Aspect = InspectorWeightAspect;
using OrvaneCore::AffectedWeights;
using OrvaneCore::Weight;
using OrvaneCore::Weighted;

// The one value all readings share; nothing when there is none or they differ.
std::optional<double> weightAspectCommon(const std::vector<double>& values)
{
    // This test must come first, because front() on an empty vector is undefined.
    if (values.empty())
        return std::nullopt;
    for (double value : values) {
        // The comparison is exact, with no tolerance: 2, 2 gives 2, while 2 and 2.0001 give
        // nothing. Written as a negated equality it also rejects NaN, even as the single reading,
        // since NaN does not equal itself.
        if (!(value == values.front()))
            return std::nullopt;
    }
    return values.front();
}

// Both margin writers call this after their edit has run, so that whoever the engine notifies
// finds the new margins already in the model.
void weightAspectNotifyMargins(OrvaneViewModel& viewModel)
{
    KQCanvasCore::LayoutContext context;
    context.customReasons = {OrvaneViewModel::marginsReason()};
    viewModel.engine()->notifyChange(context);
}

// The stroke targets (the drawing attributes, or the targeted shapes), without slashes.
std::vector<SelectionTargets::StrokeCarrier> minimumRadiusTargets(const OrvaneViewModel& viewModel)
{
    // The minimum radius filters on isTarget, whereas the stroke width reads and writes the whole
    // carrier list. The reader and the writer of the radius share this function, so they work on
    // the same strokes.
    auto carriers = SelectionTargets::strokeStyleCarriers(viewModel);
    std::erase_if(carriers, [](const auto& each) { return !each.isTarget; });
    return carriers;
}

// One linked stroke makes the whole reading empty, while a stroke without a radius is merely left
// out: radii of 2, none and 2 read as 2.
std::optional<double> readMinimumRadius(const OrvaneViewModel& viewModel, Weight weight)
{
    std::vector<double> values;
    for (const auto& each : minimumRadiusTargets(viewModel)) {
        const auto stroke = each.carrier->stroke();
        if (!stroke.minimumInnerRadiusLinked)
            return std::nullopt;
        if (const auto& radius = stroke.minimumInnerRadius())
            values.push_back(radius->value(weight));
    }
    return weightAspectCommon(values);
}

// Used by the text scale write, so that other shapes in a mixed selection are left alone. The
// matching read needs no such filter, because it skips shapes for which textScale gives nothing.
std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> weightAspectTextShapes(const OrvaneViewModel& viewModel)
{
    auto shapes = SelectionTargets::selectedShapeModels(viewModel);
    std::erase_if(
        shapes, [](const auto& shape) { return !shape->geometry().template as<OrvaneCore::TextGeometry>(); });
    return shapes;
}

// Answers in percent, so a factor of 1.25 reads as 125. The write converts back, and the two must
// keep the same unit.
std::optional<platform::Point> readTextScale(const OrvaneViewModel& viewModel, Weight weight)
{
    std::vector<double> xs, ys;
    for (const auto& shape : SelectionTargets::selectedShapeModels(viewModel)) {
        if (auto scale = OrvaneCore::textScale(*shape, weight)) {
            xs.push_back(scale->x * 100);
            ys.push_back(scale->y * 100);
        }
    }
    auto x = weightAspectCommon(xs);
    auto y = weightAspectCommon(ys);
    // The axes are compared separately, but both must agree across the texts. Scales of 100 by 100
    // and 100 by 120 share x and still read as nothing.
    if (!x || !y)
        return std::nullopt;
    return platform::Point {*x, *y};
}

// A shape without a uniform radius at this weight voids the whole reading, unlike the text scale,
// where shapes that have none are skipped.
std::optional<double> readCornerRadius(const OrvaneViewModel& viewModel, Weight weight)
{
    std::vector<double> values;
    for (const auto& shape : SelectionTargets::selectedShapeModels(viewModel)) {
        auto radius = OrvaneCore::uniformCornerRadius(*shape, weight);
        if (!radius)
            return std::nullopt;
        values.push_back(*radius);
    }
    return weightAspectCommon(values);
}

// Index 0 picks x and index 1 picks y. A larger index gives nothing, so callers can pass the
// inspector's index on without checking it.
std::optional<double> component(std::optional<platform::Point> point, std::size_t index)
{
    if (!point || index > 1)
        return std::nullopt;
    return index == 0 ? point->x : point->y;
}

// An empty selection returns before an edit is opened. A null action name becomes no name at all;
// it has to be tested because a std::string must not be built from a null pointer.
void runOnSelectedShapes(OrvaneViewModel& viewModel, const char* actionName,
    const std::function<void(OrvaneCore::ShapeModel&)>& edit)
{
    const auto shapes = SelectionTargets::selectedShapeModels(viewModel);
    if (shapes.empty())
        return;
    SelectionTargets::applyInspectorEdit(
        viewModel, actionName ? std::optional<std::string>(actionName) : std::nullopt, [&] {
            for (const auto& shape : shapes)
                edit(*shape);
        });
}

} // namespace

// The aspects listed here are those with a case in both read and write, so a new aspect has to be
// added in all three places. The default branches keep a compiler from warning about a forgotten
// one. The dash aspect is not served, although linked and setLinked handle it.
bool serves(Aspect aspect)
{
    switch (aspect) {
    case Aspect::strokeWidth:
    case Aspect::knockoutWidth:
    case Aspect::positionSize:
    case Aspect::rotation:
    case Aspect::skew:
    case Aspect::cornerRadius:
    case Aspect::strokeMinInnerRadius:
    case Aspect::rotationAnchor:
    case Aspect::margins:
    case Aspect::textScale:
    case Aspect::nodePosition:
    case Aspect::nodeHandles:
    case Aspect::textSize:
    case Aspect::textKerning:
    case Aspect::textTracking:
        return true;
    default:
        return false;
    }
}

// For positionSize the index means x, y, width and height from 0 to 3. Aspects with two components
// take 0 and 1, and most single values answer for index 0 alone; the stroke and knockout widths do
// not look at the index.
std::optional<double> read(const OrvaneViewModel& viewModel, Aspect aspect, std::size_t index, Weight weight)
{
    std::vector<double> values;
    switch (aspect) {
    case Aspect::strokeWidth:
        for (const auto& each : SelectionTargets::strokeStyleCarriers(viewModel))
            values.push_back(each.carrier->stroke().width().value(weight));
        return weightAspectCommon(values);
    case Aspect::knockoutWidth:
        for (const auto& each : SelectionTargets::knockoutCarriers(viewModel))
            values.push_back(each.carrier->knockout().width().value(weight));
        return weightAspectCommon(values);
    case Aspect::positionSize:
        // Position and size are separate readings, so items that share a position but not a size
        // still answer for indexes 0 and 1.
        if (index < 2)
            return component(WeightGeometryValues::position(viewModel, weight), index);
        // The extent is declared in the condition together with the index limit, so index 4 and
        // above fall through to the empty answer.
        if (auto extent = WeightGeometryValues::size(viewModel, weight); extent && index < 4)
            return index == 2 ? extent->width : extent->height;
        return std::nullopt;
    case Aspect::rotation:
        return index == 0 ? WeightGeometryValues::rotationDegrees(viewModel, weight) : std::nullopt;
    case Aspect::skew:
        return component(WeightGeometryValues::skew(viewModel, weight), index);
    case Aspect::cornerRadius:
        return index == 0 ? readCornerRadius(viewModel, weight) : std::nullopt;
    case Aspect::strokeMinInnerRadius:
        return index == 0 ? readMinimumRadius(viewModel, weight) : std::nullopt;
    case Aspect::rotationAnchor: {
        auto alternate = viewModel.activeAlternate();
        if (!alternate)
            return std::nullopt;
        return component(alternate->rotationAnchor().value(weight), index);
    }
    case Aspect::margins: {
        auto alternate = viewModel.activeAlternate();
        if (!alternate || index > 1)
            return std::nullopt;
        // Index 0 is the left margin and 1 the right; the larger indexes have already been turned
        // away.
        return (index == 0 ? alternate->leftMargin() : alternate->rightMargin()).value(weight);
    }
    case Aspect::textScale:
        return component(readTextScale(viewModel, weight), index);
    case Aspect::nodePosition:
        return component(PathNodeWeightEditing::nodePosition(viewModel, weight), index);
    case Aspect::nodeHandles:
        // The index is passed on unchecked, and its meaning is left to PathNodeWeightEditing, as
        // it is in the write.
        return PathNodeWeightEditing::nodeHandle(viewModel, index, weight);
    case Aspect::textSize:
        return index == 0 ? TextWeightValues::read(viewModel, TextWeightValues::Value::size, weight)
                          : std::nullopt;
    case Aspect::textKerning:
        return index == 0 ? TextWeightValues::read(viewModel, TextWeightValues::Value::kerning, weight)
                          : std::nullopt;
    case Aspect::textTracking:
        return index == 0 ? TextWeightValues::read(viewModel, TextWeightValues::Value::tracking, weight)
                          : std::nullopt;
    default:
        return std::nullopt;
    }
}

void write(OrvaneViewModel& viewModel, Aspect aspect, std::size_t index, Weight weight, double value)
{
    // This has to precede the clamps below: std::max(value, 0.0) hands a NaN straight through,
    // because comparing NaN with 0 is false, and infinity would pass as well.
    if (!std::isfinite(value))
        return;
    switch (aspect) {
    case Aspect::strokeWidth: {
        const auto carriers = SelectionTargets::strokeStyleCarriers(viewModel);
        // With no carrier the function leaves before applyInspectorEdit, so no edit is opened for
        // a write that changes nothing.
        if (carriers.empty())
            return;
        SelectionTargets::applyInspectorEdit(viewModel, std::string("Stroke Width"), [&] {
            for (const auto& each : carriers) {
                // The stroke and its width are changed as local copies, so nothing reaches the
                // carrier until setStroke. Starting from the existing weighted width keeps the
                // other weights: 1, 2, 3 with 5 written at the second weight becomes 1, 5, 3.
                auto stroke = each.carrier->stroke();
                Weighted<double> width = stroke.width();
                // A negative width is raised to 0, so -3 is stored as 0.
                width.set(std::max(value, 0.0), AffectedWeights::only(weight));
                stroke.setWidth(width);
                each.carrier->setStroke(stroke);
            }
        });
        return;
    }
    case Aspect::knockoutWidth: {
        const auto carriers = SelectionTargets::knockoutCarriers(viewModel);
        if (carriers.empty())
            return;
        SelectionTargets::applyInspectorEdit(viewModel, std::string("Knockout Outset"), [&] {
            for (const auto& each : carriers) {
                // The same copy, change and store sequence as for the stroke width; without
                // setKnockout the new outset would stay in the local copy.
                auto knockout = each.carrier->knockout();
                Weighted<double> width = knockout.width();
                width.set(std::max(value, 0.0), AffectedWeights::only(weight));
                knockout.setWidth(width);
                each.carrier->setKnockout(knockout);
            }
        });
        return;
    }
    case Aspect::positionSize:
        if (index < 2) {
            // The setter takes a whole point, so the current one is read first and a single
            // coordinate replaced. When the items disagree on either coordinate there is no point
            // to start from and nothing is written: items at (10, 20) and (10, 30) refuse a new x.
            if (auto at = WeightGeometryValues::position(viewModel, weight)) {
                (index == 0 ? at->x : at->y) = value;
                WeightGeometryValues::setPosition(viewModel, *at, weight);
            }
        } else if (auto extent = WeightGeometryValues::size(viewModel, weight); extent && index < 4) {
            (index == 2 ? extent->width : extent->height) = value;
            // Here too the other dimension comes from the shared reading, so both width and height
            // must agree. The lower limit on the extent is checked in setSize.
            WeightGeometryValues::setSize(viewModel, *extent, weight);
        }
        return;
    case Aspect::rotation:
        if (index == 0)
            WeightGeometryValues::setRotation(viewModel, value, weight);
        return;
    case Aspect::skew:
        // Both shears are read and written together, so the one not being edited keeps its value
        // at this weight, and a mixed selection changes nothing.
        if (auto shear = WeightGeometryValues::skew(viewModel, weight); shear && index < 2) {
            (index == 0 ? shear->x : shear->y) = value;
            WeightGeometryValues::setSkew(viewModel, shear->x, shear->y, weight);
        }
        return;
    case Aspect::cornerRadius:
        runOnSelectedShapes(viewModel, "Corner Radius", [&](OrvaneCore::ShapeModel& shape) {
            OrvaneCore::setUniformCornerRadius(shape, std::max(value, 0.0), weight);
        });
        return;
    case Aspect::strokeMinInnerRadius: {
        const auto targets = minimumRadiusTargets(viewModel);
        if (targets.empty())
            return;
        SelectionTargets::applyInspectorEdit(viewModel, std::string("Minimum Internal Radius"), [&] {
            for (const auto& each : targets) {
                auto stroke = each.carrier->stroke();
                // A stroke without a minimum radius is skipped and does not gain one. The test
                // also guards the lambda below, which dereferences the optional without checking
                // it.
                if (!stroke.minimumInnerRadius())
                    continue;
                stroke.modifyMinimumInnerRadius([&](std::optional<Weighted<double>>& radius) {
                    radius->set(std::max(value, 0.0), AffectedWeights::only(weight));
                });
                each.carrier->setStroke(stroke);
            }
        });
        return;
    }
    case Aspect::rotationAnchor: {
        auto alternate = viewModel.activeAlternate();
        if (!alternate || index > 1)
            return;
        SelectionTargets::applyInspectorEdit(viewModel, std::nullopt, [&] {
            auto anchor = alternate->rotationAnchor();
            // The whole point at this weight is taken and one coordinate replaced, so the other
            // coordinate and the other weights survive the write.
            auto point = anchor.value(weight);
            (index == 0 ? point.x : point.y) = value;
            anchor.set(point, AffectedWeights::only(weight));
            alternate->setRotationAnchor(anchor);
        });
        return;
    }
    case Aspect::margins: {
        auto alternate = viewModel.activeAlternate();
        if (!alternate || index > 1)
            return;
        SelectionTargets::applyInspectorEdit(viewModel, std::nullopt, [&] {
            Weighted<double> margin = index == 0 ? alternate->leftMargin() : alternate->rightMargin();
            margin.set(value, AffectedWeights::only(weight));
            // The index can only be 0 or 1 here, so the else branch is the right margin.
            if (index == 0)
                alternate->setLeftMargin(margin);
            else
                alternate->setRightMargin(margin);
        });
        // The edit above is passed no name, and the step gets its name here once the edit has run.
        nameUndoStep(*viewModel.controller(), "Move Margin");
        weightAspectNotifyMargins(viewModel);
        return;
    }
    case Aspect::textScale: {
        // The scale is read for both axes because the setter needs both. Texts that disagree on
        // either axis, or a selection without text, end the write.
        auto scale = readTextScale(viewModel, weight);
        if (!scale || index > 1)
            return;
        (index == 0 ? scale->x : scale->y) = value;
        // The glyphs cannot be stretched to nothing.
        const double x = std::max(scale->x / 100, 0.01);
        // Both axes go from percent back to factors with a floor of 0.01: 150 becomes 1.5, while 0
        // and -20 become 0.01, which reads back as 1 percent.
        const double y = std::max(scale->y / 100, 0.01);
        const auto shapes = weightAspectTextShapes(viewModel);
        if (shapes.empty())
            return;
        SelectionTargets::applyInspectorEdit(viewModel, std::string("Text Scale"), [&] {
            for (const auto& shape : shapes)
                OrvaneCore::setTextScaleOnly(*shape, x, y, weight);
        });
        return;
    }
    case Aspect::nodePosition:
        // The third argument says whether the vertical coordinate is meant: false for index 0,
        // true for index 1.
        if (index < 2)
            PathNodeWeightEditing::setNodePosition(viewModel, value, index == 1, weight);
        return;
    case Aspect::nodeHandles:
        PathNodeWeightEditing::setNodeHandle(viewModel, value, index, weight);
        return;
    case Aspect::textSize:
    case Aspect::textKerning:
    case Aspect::textTracking:
        // The three text aspects differ only in the Value they map to. Nothing is clamped here: a
        // size of 0 or less is refused by TextWeightValues::write, not raised to a minimum as the
        // stroke width is.
        if (index == 0) {
            const auto which = aspect == Aspect::textSize ? TextWeightValues::Value::size
                : aspect == Aspect::textKerning           ? TextWeightValues::Value::kerning
                                                          : TextWeightValues::Value::tracking;
            TextWeightValues::write(viewModel, which, weight, value);
        }
        return;
    default:
        return;
    }
}

// No answer means either that there is nothing to link or, for the dash ratios, that the selected
// shapes disagree.
std::optional<bool> linked(const OrvaneViewModel& viewModel, Aspect aspect)
{
    if (aspect == Aspect::rotationAnchor) {
        auto alternate = viewModel.activeAlternate();
        if (!alternate)
            return std::nullopt;
        return alternate->rotationAnchorLinkedAcrossWeights();
    }
    if (aspect == Aspect::dash) {
        // The flags are kept as 1 and 0 so that weightAspectCommon can compare them. Shapes giving
        // 1, 1 read as linked, 0, 0 as not linked, and 1, 0 as nothing, which falls through to the
        // last return.
        std::vector<double> flags;
        for (const auto& shape : SelectionTargets::selectedShapeModels(viewModel))
            flags.push_back(shape->linkDashRatiosAcrossWeights() ? 1 : 0);
        if (auto common = weightAspectCommon(flags))
            return *common != 0;
    }
    return std::nullopt;
}

// Aspects other than these two are ignored. The anchor's link belongs to the active alternate,
// while the dash link is set on the selected shapes one by one.
void setLinked(OrvaneViewModel& viewModel, Aspect aspect, bool linked)
{
    if (aspect == Aspect::rotationAnchor) {
        auto alternate = viewModel.activeAlternate();
        if (!alternate)
            return;
        SelectionTargets::applyInspectorEdit(viewModel,
            std::string(linked ? "Link Weights" : "Unlink Weights"),
            [&] { alternate->setRotationAnchorLinkedAcrossWeights(linked); });
    } else if (aspect == Aspect::dash) {
        runOnSelectedShapes(viewModel, nullptr,
            [&](OrvaneCore::ShapeModel& shape) { shape.setLinkDashRatiosAcrossWeights(linked); });
    }
}

bool resetAcrossWeights(OrvaneViewModel& viewModel, int kind)
{
    // The source weight is fixed before any edit, so the parts of one reset are taken from the
    // same weight.
    const Weight presented = SelectionTargets::presentedWeight(viewModel);
    // The selection is tested here because runOnSelectedShapes returns nothing and silently does
    // no work when it is empty, whereas the caller has to learn that there was nothing to reset.
    const auto resetShapes = [&](const std::function<void(OrvaneCore::ShapeModel&)>& reset) {
        if (SelectionTargets::selectedShapeModels(viewModel).empty())
            return false;
        runOnSelectedShapes(viewModel, nullptr, reset);
        return true;
    };
    switch (kind) {
    case 0:
        // Position and size are reset inside the same edit, so they form one change.
        return resetShapes([&](OrvaneCore::ShapeModel& shape) {
            OrvaneCore::resetPositionAcrossWeights(shape, presented);
            OrvaneCore::resetSizeAcrossWeights(shape, presented);
        });
    case 1:
        return resetShapes(
            [&](OrvaneCore::ShapeModel& shape) { OrvaneCore::resetRotationAcrossWeights(shape, presented); });
    case 2:
        return resetShapes(
            [&](OrvaneCore::ShapeModel& shape) { OrvaneCore::resetSkewAcrossWeights(shape, presented); });
    // There is no case for kind 3, which therefore reaches the default branch and answers false.
    case 4:
        return resetMarginsAcrossWeights(viewModel);
    case 5: {
        auto alternate = viewModel.activeAlternate();
        if (!alternate)
            return false;
        SelectionTargets::applyInspectorEdit(
            viewModel, std::string("Reset Rotation Anchor Across Weights"), [&] {
                // A weighted value built from a single point holds that point at each weight, so
                // anchors (0, 0), (4, 4) and (8, 0) with the second presented all become (4, 4).
                // Linking them in the same edit makes the values and the link one undo step.
                alternate->setRotationAnchor(
                    Weighted<platform::Point> {alternate->rotationAnchor().value(presented)});
                alternate->setRotationAnchorLinkedAcrossWeights(true);
            });
        return true;
    }
    case 6:
        return resetShapes([&](OrvaneCore::ShapeModel& shape) {
            OrvaneCore::resetTextScaleAcrossWeights(shape, presented);
        });
    // Kinds 7 and 8 share one function, and the flag chooses between them: false for the points,
    // true for the handles.
    case 7:
        return PathNodeWeightEditing::resetSelectedNodesAcrossWeights(viewModel, false);
    case 8:
        return PathNodeWeightEditing::resetSelectedNodesAcrossWeights(viewModel, true);
    default:
        return false;
    }
}

// Also reached from resetAcrossWeights as kind 4. Both margins change inside one edit, and the
// engine is notified after it, as in the margin case of write.
bool resetMarginsAcrossWeights(OrvaneViewModel& viewModel)
{
    auto alternate = viewModel.activeAlternate();
    if (!alternate)
        return false;
    const Weight weight = SelectionTargets::presentedWeight(viewModel);
    SelectionTargets::applyInspectorEdit(viewModel, std::string("Reset Margins Across Weights"), [&] {
        // Rebuilding the weighted value from one number discards what the other weights held: left
        // margins of 8, 10 and 14 with the second presented become 10, 10 and 10.
        alternate->setLeftMargin(Weighted<double> {alternate->leftMargin().value(weight)});
        alternate->setRightMargin(Weighted<double> {alternate->rightMargin().value(weight)});
    });
    weightAspectNotifyMargins(viewModel);
    return true;
}

} // namespace OrvaneAppKit::WeightAspectValues
