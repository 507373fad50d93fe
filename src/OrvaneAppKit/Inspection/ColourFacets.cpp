// The colour pane's stroke and knockout keys: which sections show, the stroke width and knockout
// outset at the presented weight with their variation states and weight notes, the knockout
// switch, join, cap and alignment, and whether shapes have a fill and a stroke.
#include "OrvaneAppKit/Inspection/ColourKeys.h"
#include "OrvaneAppKit/Inspection/InspectorValueCoercion.h"
#include "OrvaneAppKit/Inspection/SelectionFacetTables.h"
#include "OrvaneAppKit/Inspection/SelectionFolding.h"
#include "OrvaneAppKit/Inspection/SelectionTargets.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Shape/ShapeModelCornerMinimums.h"
#include "OrvaneCore/Values/StrokeStyle.h"

#include <algorithm>

namespace OrvaneAppKit::SelectionFacetTables {

using OrvaneCore::StrokeStyle;
using OrvaneCore::Weight;
using SelectionFolding::WeightedReading;
using SelectionTargets::KnockoutCarrier;
using SelectionTargets::StrokeCarrier;

namespace {

// Wraps a getter with an empty setter, for the keys that report a state, such as hidden rows and
// enabled controls.
SelectionFacet readOnly(SelectionFacet::Getter getter)
{
    return {std::move(getter), {}, std::nullopt};
}

// The stroke targets alone: the drawing attributes, or the targeted shapes.
std::vector<StrokeCarrier> strokeTargets(const OrvaneViewModel& viewModel)
{
    // The carriers can include ones that aren't targets. Width is read and written on all
    // carriers, while join, cap, alignment and minimum inner radius go through this narrower list.
    auto carriers = SelectionTargets::strokeStyleCarriers(viewModel);
    std::erase_if(carriers, [](const StrokeCarrier& each) { return !each.isTarget; });
    return carriers;
}

std::vector<WeightedReading> strokeWidthReadings(const std::vector<StrokeCarrier>& carriers)
{
    // Pairs each carrier's width at all weights with its link flag, the form that the value,
    // variation state and weight note getters share.
    std::vector<WeightedReading> readings;
    for (const auto& each : carriers)
        readings.push_back({each.linked, each.carrier->stroke().width()});
    return readings;
}

std::vector<StrokeCarrier> strokeWidthNoteCarriers(const OrvaneViewModel& viewModel)
{
    auto carriers = SelectionTargets::strokeStyleCarriers(viewModel);
    // A target whose paint is none at every weight shows no stroke, so its width shouldn't give
    // rise to a weight note. Carriers that aren't targets stay in whatever their paint.
    std::erase_if(carriers, [](const StrokeCarrier& each) {
        return each.isTarget && each.carrier->stroke().paint.isNoneEverywhere();
    });
    return carriers;
}

std::vector<WeightedReading> knockoutReadings(const std::vector<KnockoutCarrier>& carriers, bool enabledOnly)
{
    std::vector<WeightedReading> readings;
    for (const auto& each : carriers) {
        const auto knockout = each.carrier->knockout();
        // The outset value and its variation state pass false and count every carrier; the weight
        // note and its row pass true. With outsets on two carriers and one knockout switched off,
        // the value folds both and the note looks at one.
        if (enabledOnly && !knockout.enabled)
            continue;
        readings.push_back({each.linked, knockout.width()});
    }
    return readings;
}

// Empty and mixed carriers both give nullopt, so a caller that has to tell them apart must test
// for emptiness itself.
std::optional<bool> knockoutEnabledState(const std::vector<KnockoutCarrier>& carriers)
{
    if (carriers.empty())
        return std::nullopt;
    const bool first = carriers.front().carrier->knockout().enabled;
    for (const auto& each : carriers) {
        if (each.carrier->knockout().enabled != first)
            return std::nullopt;
    }
    return first;
}

bool knockoutSupported(const OrvaneViewModel& viewModel)
{
    // Having a carrier is not enough: targets under a container's colour override have the whole
    // section hidden through this same test.
    return !SelectionTargets::knockoutCarriers(viewModel).empty()
        && !SelectionTargets::targetsLieUnderColourOverride(viewModel);
}

bool knockoutWidthEnabled(const OrvaneViewModel& viewModel)
{
    // The outset needs the knockout on for every carrier. With two on and one off the state is
    // nullopt, which value_or turns into false, and the outset row is hidden.
    return knockoutSupported(viewModel)
        && knockoutEnabledState(SelectionTargets::knockoutCarriers(viewModel)).value_or(false);
}

InspectorValue atPresentedWeight(const std::vector<WeightedReading>& readings, Weight weight)
{
    // Folds one number per carrier, taken at the given weight; differences at other weights don't
    // show here but in the variation state.
    std::vector<double> values;
    for (const auto& reading : readings)
        values.push_back(reading.values.value(weight));
    return SelectionFolding::aggregatedNumber(values);
}

// Sets a width (a stroke's or a knockout's) at the presented weight on every carrier, in one
// inspector edit; each carrier's other weights follow as its link between weights asks.
template<typename Carriers, typename Read, typename Write>
void setWidthAtPresentedWeight(
    OrvaneViewModel& viewModel, const InspectorValue& value, const Carriers& carriers, Read read, Write write)
{
    // Input that isn't a finite number is dropped before an edit is opened. A negative one is
    // taken as 0, so entering -3 writes a width of 0.
    const auto width = finiteNumber(value);
    if (!width)
        return;
    const double clamped = std::max(*width, 0.0);
    // Read once ahead of the edit, so that all carriers are scaled at the same weight.
    const auto weight = SelectionTargets::presentedWeight(viewModel);
    SelectionTargets::applyInspectorEdit(viewModel, std::nullopt, [&] {
        for (const auto& each : carriers) {
            // Works on a copy that is written back whole, which keeps the style's other
            // attributes. The read and write callbacks let the same steps serve strokes and
            // knockouts.
            auto style = read(*each.carrier);
            style.modifyWidth([&](OrvaneCore::Weighted<double>& widths) {
                StrokeStyle::scaleWeighted(widths, weight, clamped, each.linked);
            });
            write(*each.carrier, style);
        }
    });
}

// Each stroke target's style changed in place, in one inspector edit.
void modifyStrokes(OrvaneViewModel& viewModel, const std::function<void(StrokeStyle&)>& change)
{
    // Takes the target list before the edit opens and returns without one when it is empty, so an
    // input with nothing to act on makes no change.
    const auto targets = strokeTargets(viewModel);
    if (targets.empty())
        return;
    SelectionTargets::applyInspectorEdit(viewModel, std::nullopt, [&] {
        for (const auto& each : targets) {
            // The change is applied to a copy, and the carrier sees a single setStroke with the
            // finished style, not the steps in between.
            StrokeStyle style = each.carrier->stroke();
            change(style);
            each.carrier->setStroke(style);
        }
    });
}

// Builds the facet of an enumerated stroke attribute. Both parameters are plain function pointers,
// so callers can pass just lambdas without captures, and the facet can copy them into the static
// table without a lifetime to watch.
SelectionFacet strokeIndex(
    std::int64_t (*read)(const StrokeStyle&), void (*write)(StrokeStyle&, std::int64_t))
{
    return {[read](OrvaneViewModel& viewModel) -> InspectorValue {
                std::vector<std::int64_t> indices;
                for (const auto& each : strokeTargets(viewModel))
                    indices.push_back(read(each.carrier->stroke()));
                return SelectionFolding::aggregatedIndex(indices);
            },
        [write](OrvaneViewModel& viewModel, const InspectorValue& value) {
            // An unreadable index takes the first case, as a popup without a choice would.
            const std::int64_t index = readableInteger(value).value_or(0);
            modifyStrokes(viewModel, [&](StrokeStyle& style) { write(style, index); });
        },
        std::nullopt};
}

// Builds a facet from a getter and setter pair of ShapeModel. It acts on the targeted shapes, not
// on the stroke carriers, so the drawing attributes get no special handling here.
template<class Getter> SelectionFacet shapeFlag(Getter getter, void (OrvaneCore::ShapeModel::*setter)(bool))
{
    return {[getter](OrvaneViewModel& viewModel) {
                std::vector<bool> flags;
                for (const auto& shape : SelectionTargets::targetedShapes(viewModel))
                    flags.push_back(((*shape).*getter)());
                return SelectionFolding::aggregatedBool(flags);
            },
        [setter](OrvaneViewModel& viewModel, const InspectorValue& value) {
            const auto shapes = SelectionTargets::targetedShapes(viewModel);
            if (shapes.empty())
                return;
            // Converted once outside the edit, so every shape receives the same flag, whatever
            // mixture they had before.
            const bool flag = boolValue(value);
            SelectionTargets::applyInspectorEdit(viewModel, std::nullopt, [&] {
                for (const auto& shape : shapes)
                    ((*shape).*setter)(flag);
            });
        },
        std::nullopt};
}

bool strokeAlignmentApplies(const OrvaneViewModel& viewModel)
{
    // The drawing attributes are ruled out even with a visible stroke, since the test below asks
    // for the geometry of actual shapes.
    if (!SelectionTargets::hasVisibleStroke(SelectionTargets::strokeStyleCarriers(viewModel))
        || SelectionTargets::targetsDrawingAttributes(viewModel))
        return false;
    const auto shapes = SelectionTargets::targetedShapes(viewModel);
    // Needed because all_of is true for an empty list, which would enable the control with no
    // shape to act on.
    if (shapes.empty())
        return false;
    // A single dashed stroke, or one shape whose geometry doesn't support alignment, disables the
    // control for the whole selection.
    return std::all_of(shapes.begin(), shapes.end(), [](const auto& shape) {
        return shape->geometry().supportsStrokeAlignment() && !shape->stroke().dash();
    });
}

bool minimumInnerRadiusApplies(const OrvaneViewModel& viewModel)
{
    const auto targets = strokeTargets(viewModel);
    // The visible stroke is looked for among all carriers, the conditions below among the targets
    // alone. The emptiness test is needed because none_of is true for an empty list.
    if (targets.empty()
        || !SelectionTargets::hasVisibleStroke(SelectionTargets::strokeStyleCarriers(viewModel)))
        return false;
    return std::none_of(targets.begin(), targets.end(), [](const StrokeCarrier& each) {
        // One dashed or outside stroke is enough to turn this off: of three targets with
        // alignments center, inside and outside, the third makes the result false.
        const auto stroke = each.carrier->stroke();
        return stroke.dash() || stroke.alignment == OrvaneCore::StrokeAlignment::outside;
    });
}

// The shape models among the stroke targets (the drawing attributes are one).
std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> strokeTargetShapes(const OrvaneViewModel& viewModel)
{
    std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> shapes;
    for (const auto& each : strokeTargets(viewModel)) {
        // A carrier of another type is skipped, as the radius setter that uses this list takes a
        // ShapeModel.
        if (auto shape = std::dynamic_pointer_cast<OrvaneCore::ShapeModel>(each.carrier))
            shapes.push_back(std::move(shape));
    }
    return shapes;
}

} // namespace

const SelectionFacetTable& colourFacets()
{
    // The getters and setters take everything from the view model they are given, so one table,
    // built on the first call, serves them all.
    static const SelectionFacetTable strokes {
        {ColourKeys::strokeWidthEnabled, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             return SelectionTargets::hasVisibleStroke(SelectionTargets::strokeStyleCarriers(viewModel));
         })},
        {ColourKeys::knockoutSupported, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             return knockoutSupported(viewModel);
         })},
        {ColourKeys::knockoutWidthEnabled, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             return knockoutWidthEnabled(viewModel);
         })},
        {ColourKeys::strokeWidthRowHidden, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             // The width row stays while there is any carrier, even one that isn't a target. The
             // detail rows below need targeted shapes or the drawing attributes, because their
             // writes reach targets alone.
             return SelectionTargets::strokeStyleCarriers(viewModel).empty();
         })},
        {ColourKeys::strokeDetailHidden, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             return SelectionTargets::targetedShapes(viewModel).empty()
                 && !SelectionTargets::targetsDrawingAttributes(viewModel);
         })},
        {ColourKeys::knockoutSectionHidden, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             return !knockoutSupported(viewModel);
         })},
        {ColourKeys::knockoutOutsetHidden, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             return !knockoutWidthEnabled(viewModel);
         })},
        {ColourKeys::strokeWidth,
            {[](OrvaneViewModel& viewModel) {
                 // Reads the same carriers that the setter writes, including those that aren't
                 // targets, so the field shows what an edit would change.
                 return atPresentedWeight(
                     strokeWidthReadings(SelectionTargets::strokeStyleCarriers(viewModel)),
                     SelectionTargets::presentedWeight(viewModel));
             },
                [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                    setWidthAtPresentedWeight(
                        viewModel, value, SelectionTargets::strokeStyleCarriers(viewModel),
                        [](const auto& carrier) { return carrier.stroke(); },
                        [](auto& carrier, const auto& style) { carrier.setStroke(style); });
                },
                std::nullopt}},
        {ColourKeys::knockoutWidth,
            {[](OrvaneViewModel& viewModel) {
                 // Passes false so that switched-off knockouts are read too; the setter writes
                 // their width as well, and the two stay in step.
                 return atPresentedWeight(
                     knockoutReadings(SelectionTargets::knockoutCarriers(viewModel), false),
                     SelectionTargets::presentedWeight(viewModel));
             },
                [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                    setWidthAtPresentedWeight(
                        viewModel, value, SelectionTargets::knockoutCarriers(viewModel),
                        [](const auto& carrier) { return carrier.knockout(); },
                        [](auto& carrier, const auto& knockout) { carrier.setKnockout(knockout); });
                },
                std::nullopt}},
        {ColourKeys::strokeWidthVariationState, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             // Looks at the widths across weights and so needs no presented weight, unlike the
             // value and the note.
             return SelectionFolding::variationState(
                 strokeWidthReadings(SelectionTargets::strokeStyleCarriers(viewModel)));
         })},
        {ColourKeys::knockoutWidthVariationState, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             return SelectionFolding::variationState(
                 knockoutReadings(SelectionTargets::knockoutCarriers(viewModel), false));
         })},
        {ColourKeys::strokeWidthWeightNote, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             // Uses the note carriers, not all carriers, and must keep the same arguments as the
             // row's hidden state below, or a row could show without a note.
             return SelectionFolding::weightNote(strokeWidthReadings(strokeWidthNoteCarriers(viewModel)),
                 SelectionTargets::presentedWeight(viewModel))
                 .value_or("");
         })},
        {ColourKeys::strokeWidthWeightNoteRowHidden,
            readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
                // Without carriers the width row itself is hidden, so its note row goes with it
                // before any note is worked out.
                if (SelectionTargets::strokeStyleCarriers(viewModel).empty())
                    return true;
                return !SelectionFolding::weightNote(strokeWidthReadings(strokeWidthNoteCarriers(viewModel)),
                    SelectionTargets::presentedWeight(viewModel))
                            .has_value();
            })},
        {ColourKeys::knockoutWidthWeightNote, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             return SelectionFolding::weightNote(
                 knockoutReadings(SelectionTargets::knockoutCarriers(viewModel), true),
                 SelectionTargets::presentedWeight(viewModel))
                 .value_or("");
         })},
        {ColourKeys::knockoutWidthWeightNoteRowHidden,
            readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
                // Follows the outset row: with the knockout off or mixed, the note is hidden even
                // if the enabled carriers would give one.
                if (!knockoutWidthEnabled(viewModel))
                    return true;
                return !SelectionFolding::weightNote(
                    knockoutReadings(SelectionTargets::knockoutCarriers(viewModel), true),
                    SelectionTargets::presentedWeight(viewModel))
                            .has_value();
            })},
        {ColourKeys::knockoutOn,
            {[](OrvaneViewModel& viewModel) {
                 std::vector<bool> flags;
                 for (const auto& each : SelectionTargets::knockoutCarriers(viewModel))
                     flags.push_back(each.carrier->knockout().enabled);
                 return SelectionFolding::aggregatedBool(flags);
             },
                [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                    const auto carriers = SelectionTargets::knockoutCarriers(viewModel);
                    if (carriers.empty())
                        return;
                    // The early return above keeps an empty carrier list from opening an edit.
                    const bool enabled = boolValue(value);
                    SelectionTargets::applyInspectorEdit(viewModel, std::nullopt, [&] {
                        for (const auto& each : carriers) {
                            // Copies the whole knockout and changes its switch alone, so the
                            // outset survives being switched off and on again.
                            auto knockout = each.carrier->knockout();
                            knockout.enabled = enabled;
                            each.carrier->setKnockout(knockout);
                        }
                    });
                },
                std::nullopt}},
        {ColourKeys::strokeCornerStyle,
            strokeIndex([](const StrokeStyle& style) { return static_cast<std::int64_t>(style.join); },
                [](StrokeStyle& style, std::int64_t index) {
                    // The getter returns the enumerator's own value, so a choice reads back as
                    // written just as long as miter, round and bevel are numbered 0, 1 and 2. Any
                    // other index, say 7, gives miter.
                    style.join = index == 1 ? OrvaneCore::StrokeJoin::round
                        : index == 2        ? OrvaneCore::StrokeJoin::bevel
                                            : OrvaneCore::StrokeJoin::miter;
                })},
        {ColourKeys::strokeEndcapStyle,
            strokeIndex([](const StrokeStyle& style) { return static_cast<std::int64_t>(style.cap); },
                [](StrokeStyle& style, std::int64_t index) {
                    // Follows the same pattern with butt as 0, round as 1 and square as 2; other
                    // indices give butt.
                    style.cap = index == 1 ? OrvaneCore::StrokeCap::round
                        : index == 2       ? OrvaneCore::StrokeCap::square
                                           : OrvaneCore::StrokeCap::butt;
                })},
        {ColourKeys::strokeAlignment,
            strokeIndex([](const StrokeStyle& style) { return static_cast<std::int64_t>(style.alignment); },
                [](StrokeStyle& style, std::int64_t index) {
                    // Here center is 0, inside 1 and outside 2, with center as the fallback.
                    // Choosing outside also makes the minimum inner radius inapplicable, and
                    // anything but center rules out dashes.
                    style.alignment = index == 1 ? OrvaneCore::StrokeAlignment::inside
                        : index == 2             ? OrvaneCore::StrokeAlignment::outside
                                                 : OrvaneCore::StrokeAlignment::center;
                })},
        {ColourKeys::strokeAlignmentEnabled, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             return strokeAlignmentApplies(viewModel);
         })},
        {ColourKeys::strokeMinInnerRadiusOn,
            {[](OrvaneViewModel& viewModel) {
                 std::vector<bool> flags;
                 // The switch has no stored flag of its own: a target counts as on when its stroke
                 // has a radius.
                 for (const auto& each : strokeTargets(viewModel))
                     flags.push_back(each.carrier->stroke().minimumInnerRadius().has_value());
                 return SelectionFolding::aggregatedBool(flags);
             },
                [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                    const bool on = boolValue(value);
                    modifyStrokes(viewModel, [&](StrokeStyle& style) {
                        // Off removes the radius, so its value is not kept for a later on. On
                        // leaves an existing radius alone, so in a mixed selection just the
                        // targets without one get the default.
                        if (!on) {
                            style.setMinimumInnerRadius(std::nullopt);
                        } else if (!style.minimumInnerRadius()) {
                            const auto& width = style.width();
                            // The default is half the stroke width, weight by weight: a constant
                            // width of 4 gives 2, and a variable width of 2, 6 and 10 gives 1, 3
                            // and 5.
                            style.setMinimumInnerRadius(width.isVariable()
                                    ? OrvaneCore::Weighted<double> {true, width.ultralight / 2,
                                        width.regular / 2, width.black / 2}
                                    : OrvaneCore::Weighted<double> {width.regular / 2});
                        }
                    });
                },
                std::nullopt}},
        {ColourKeys::strokeMinInnerRadiusEnabled, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             return minimumInnerRadiusApplies(viewModel);
         })},
        {ColourKeys::strokeMinInnerRadiusRowHidden,
            readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
                const auto targets = strokeTargets(viewModel);
                // The field needs a radius on every target. With the switch on for two of three
                // targets the row stays hidden, although the getter could still read the two.
                const bool everyHasOne
                    = std::all_of(targets.begin(), targets.end(), [](const StrokeCarrier& each) {
                          return each.carrier->stroke().minimumInnerRadius().has_value();
                      });
                return !(minimumInnerRadiusApplies(viewModel) && !targets.empty() && everyHasOne);
            })},
        {ColourKeys::strokeMinInnerRadius,
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 const auto targets = strokeTargets(viewModel);
                 std::vector<double> radii;
                 const auto weight = SelectionTargets::presentedWeight(viewModel);
                 for (const auto& each : targets) {
                     const auto stroke = each.carrier->stroke();
                     // A single target with an unlinked radius settles the result at once, even
                     // when it is the sole target, because no one number stands for its radius.
                     if (!stroke.minimumInnerRadiusLinked)
                         return InspectorValue::multipleValues();
                     // Targets without a radius are skipped and don't count as 0.
                     if (const auto& radius = stroke.minimumInnerRadius())
                         radii.push_back(radius->value(weight));
                 }
                 return SelectionFolding::aggregatedNumber(radii);
             },
                [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                    auto radius = finiteNumber(value);
                    if (!radius)
                        return;
                    // Negative input becomes 0; input that isn't finite has already returned
                    // without an edit.
                    const double clamped = std::max(*radius, 0.0);
                    const auto weight = SelectionTargets::presentedWeight(viewModel);
                    const auto shapes = strokeTargetShapes(viewModel);
                    SelectionTargets::applyInspectorEdit(viewModel, std::nullopt, [&] {
                        // The link between weights is asked for shape by shape, so one edit can
                        // carry the value to other weights on one shape and not on the next.
                        for (const auto& shape : shapes) {
                            OrvaneCore::setLinkedMinimumInnerRadius(
                                *shape, clamped, weight, SelectionTargets::linkedAcrossWeights(*shape));
                        }
                    });
                },
                std::nullopt}},
        {ColourKeys::strokeMinInnerRadiusVariationEnabled,
            readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
                // This test also rejects an empty target list, so the all_of below can't come out
                // true for want of targets.
                if (!minimumInnerRadiusApplies(viewModel))
                    return false;
                const auto targets = strokeTargets(viewModel);
                return std::all_of(targets.begin(), targets.end(), [](const StrokeCarrier& each) {
                    return each.carrier->stroke().minimumInnerRadiusLinked;
                });
            })},
        {ColourKeys::strokeMinInnerRadiusVariationState,
            readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
                const auto targets = strokeTargets(viewModel);
                if (targets.empty())
                    return std::int64_t {1};
                std::vector<WeightedReading> readings;
                for (const auto& each : targets) {
                    // The first target that isn't linked ends the loop, and readings gathered from
                    // earlier targets no longer count.
                    if (!each.linked)
                        return std::int64_t {0};
                    // Every reading is marked linked because unlinked targets have returned above.
                    // Targets without a radius add nothing, and if none has one the result is the
                    // same 1 as for no targets.
                    if (const auto radius = each.carrier->stroke().minimumInnerRadius())
                        readings.push_back({true, *radius});
                }
                return readings.empty() ? std::int64_t {1} : SelectionFolding::variationState(readings);
            })},
        {ColourKeys::dashCheckboxEnabled, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             if (!SelectionTargets::hasVisibleStroke(SelectionTargets::strokeStyleCarriers(viewModel)))
                 return false;
             const auto targets = strokeTargets(viewModel);
             // Dashes and alignment exclude each other: a dashed shape can't have its alignment
             // changed, and a target aligned inside or outside disables the dash switch until it
             // is back at center.
             return std::all_of(targets.begin(), targets.end(), [](const StrokeCarrier& each) {
                 return each.carrier->stroke().alignment == OrvaneCore::StrokeAlignment::center;
             });
         })},
        {ColourKeys::shapeHasFill,
            shapeFlag(&OrvaneCore::ShapeModel::hasFill, &OrvaneCore::ShapeModel::setHasFill)},
        {ColourKeys::shapeHasStroke,
            shapeFlag(&OrvaneCore::ShapeModel::hasStroke, &OrvaneCore::ShapeModel::setHasStroke)},
    };
    // The paint facets come first and the stroke and knockout facets follow. The merge runs once,
    // on the first call, and must stay below the strokes table it reads.
    static const SelectionFacetTable table = [] {
        SelectionFacetTable merged = colourPaintFacets();
        merged.insert(merged.end(), strokes.begin(), strokes.end());
        return merged;
    }();
    return table;
}

} // namespace OrvaneAppKit::SelectionFacetTables
