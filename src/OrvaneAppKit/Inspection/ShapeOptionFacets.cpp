// The options of the shape kinds with parameters of their own: polygon sides, the star's points,
// inner radius, curvature and roundings, the wave's cycles, phase and flatness, and the corner
// rounding style. With no shape of the kind selected and the kind's tool current, the polygon,
// star and wave keys show and change the tool's defaults instead.
#include "OrvaneAppKit/Inspection/InspectorValueCoercion.h"
#include "OrvaneAppKit/Inspection/SelectionFacetTables.h"
#include "OrvaneAppKit/Inspection/SelectionFolding.h"
#include "OrvaneAppKit/Inspection/SelectionTargets.h"
#include "OrvaneAppKit/Inspection/ShapeOptionKeys.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Shape/ShapeModelStructuralWeights.h"

#include <algorithm>
#include <cmath>

namespace OrvaneAppKit::SelectionFacetTables {

namespace {

using Kind = OrvaneCore::ShapeGeometry::Kind;
using OrvaneCore::ShapeModel;
using OrvaneCore::StarGeometry;
using OrvaneCore::WaveGeometry;
using OrvaneCore::WavePhase;

// The result owns its shapes, so a setter can loop over it and edit them without depending on the
// selection staying as it was.
std::vector<std::shared_ptr<ShapeModel>> shapesOfKind(const OrvaneViewModel& viewModel, Kind kind)
{
    return SelectionTargets::selectedShapeModelsOfKind(viewModel, kind);
}

// Copies the star geometry of each selected star at the weight on the canvas. A shape for which
// star() gives nothing at that weight is dropped, so the list can be shorter than shapesOfKind,
// and later edits to a shape do not show in it.
std::vector<StarGeometry> presentedStars(const OrvaneViewModel& viewModel)
{
    std::vector<StarGeometry> stars;
    const auto weight = SelectionTargets::presentedWeight(viewModel);
    for (const auto& shape : shapesOfKind(viewModel, Kind::star)) {
        if (auto star = OrvaneCore::star(*shape, weight))
            stars.push_back(*star);
    }
    return stars;
}

std::vector<WaveGeometry> presentedWaves(const OrvaneViewModel& viewModel)
{
    std::vector<WaveGeometry> waves;
    // Read once before the loop, so that all the waves compared with each other come from the same
    // weight.
    const auto weight = SelectionTargets::presentedWeight(viewModel);
    for (const auto& shape : shapesOfKind(viewModel, Kind::wave)) {
        if (auto wave = OrvaneCore::wave(*shape, weight))
            waves.push_back(*wave);
    }
    return waves;
}

// Folds a list into one value for a field: 5, 5, 5 gives 5, while 5, 6 gives multipleValues. The
// empty test must come first, because front() needs an element.
InspectorValue aggregatedInteger(const std::vector<std::int64_t>& values)
{
    if (values.empty())
        return InspectorValue::noSelection();
    if (std::ranges::any_of(values, [&](std::int64_t each) { return each != values.front(); }))
        return InspectorValue::multipleValues();
    return values.front();
}

bool toolIs(const OrvaneViewModel& viewModel, ToolKind tool)
{
    return viewModel.tools().currentTool() == tool;
}

// With objects of the kind their folded value; else the tool's default while its tool is current.
template<class Value, class Read>
InspectorValue orToolDefault(const std::vector<Value>& objects, Read read, bool toolCurrent,
    const std::function<InspectorValue()>& toolDefault)
{
    // The default comes as a callback so that the tool settings are read only when they are to be
    // shown, that is with no objects and the right tool current.
    if (objects.empty())
        return toolCurrent ? toolDefault() : InspectorValue::noSelection();
    using Number = decltype(read(objects.front()));
    std::vector<Number> numbers;
    for (const auto& each : objects)
        numbers.push_back(read(each));
    // The return type of read picks the folding. Integers are widened to 64 bits and compared
    // exactly; other numbers, such as ratios and radii, go to aggregatedNumber.
    if constexpr (std::is_integral_v<Number>)
        return aggregatedInteger(std::vector<std::int64_t>(numbers.begin(), numbers.end()));
    else
        return SelectionFolding::aggregatedNumber(numbers);
}

// The loop over the shapes runs inside one applyInspectorEdit call, so editing five selected
// shapes makes one change group and not five. No action name is passed.
void editShapes(OrvaneViewModel& viewModel, const std::vector<std::shared_ptr<ShapeModel>>& shapes,
    const std::function<void(ShapeModel&)>& edit)
{
    SelectionTargets::applyInspectorEdit(viewModel, std::nullopt, [&] {
        for (const auto& shape : shapes)
            edit(*shape);
    });
}

// One field of each selected star at the presented weight; the shape's link decides whether the
// other weights follow.
void editStars(OrvaneViewModel& viewModel, const std::function<void(StarGeometry&)>& edit)
{
    // Taken before the edit begins, so each star in the group is changed at the same weight.
    const auto weight = SelectionTargets::presentedWeight(viewModel);
    editShapes(viewModel, shapesOfKind(viewModel, Kind::star),
        [&](ShapeModel& shape) { OrvaneCore::editStarGoverned(shape, weight, edit); });
}

// The empty setter makes the facet one that only reports, which suits keys whose answer follows
// from the selection and the current tool.
SelectionFacet readOnly(SelectionFacet::Getter getter)
{
    return {std::move(getter), {}, std::nullopt};
}

// One star among other selected shapes is enough. With no star selected, the current tool decides.
bool starOptionsShown(const OrvaneViewModel& viewModel)
{
    return !shapesOfKind(viewModel, Kind::star).empty() || toolIs(viewModel, ToolKind::star);
}

bool waveOptionsShown(const OrvaneViewModel& viewModel)
{
    return !shapesOfKind(viewModel, Kind::wave).empty() || toolIs(viewModel, ToolKind::wave);
}

// A star's rounding radius: no finite number changes nothing, a negative one is 0.
SelectionFacet starRounding(double StarGeometry::*field)
{
    // The member pointer is captured by value because both lambdas go into the static table and
    // outlive this call. One function can thus serve the point radius and the notch radius.
    return {[field](OrvaneViewModel& viewModel) -> InspectorValue {
                std::vector<double> values;
                for (const auto& star : presentedStars(viewModel))
                    values.push_back(star.*field);
                return SelectionFolding::aggregatedNumber(values);
            },
        [field](OrvaneViewModel& viewModel, const InspectorValue& value) {
            // Returning early when no star is selected avoids opening an empty change group. The
            // roundings have no tool default to change instead.
            const auto radius = finiteNumber(value);
            if (!radius || shapesOfKind(viewModel, Kind::star).empty())
                return;
            // An entry of -4 is stored as 0 and an entry of 2.5 as 2.5; no upper limit is applied
            // here.
            editStars(viewModel, [&](StarGeometry& star) { star.*field = std::max(*radius, 0.0); });
        },
        std::nullopt};
}

} // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays good. Its lambdas hold no view model but get one with each call, which lets one table
// serve all documents.
const SelectionFacetTable& shapeOptionFacets()
{
    static const SelectionFacetTable table {
        {ShapeOptionKeys::polygonSides,
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 // The sides come from the shape's stored geometry, not from a reading at the
                 // presented weight as the star values do. Dereferencing as() without a test
                 // relies on shapesOfKind having let through regular polygons only.
                 std::vector<std::int64_t> sides;
                 for (const auto& shape : shapesOfKind(viewModel, Kind::regularPolygon))
                     sides.push_back(
                         shape->geometry().as<OrvaneCore::ShapeGeometry::RegularPolygon>()->sides);
                 if (sides.empty())
                     return toolIs(viewModel, ToolKind::polygon)
                         ? InspectorValue(viewModel.tools().defaultPolygonSides())
                         : InspectorValue::noSelection();
                 return aggregatedInteger(sides);
             },
                [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                    // A value that cannot be read as an integer ends the call before shapes or
                    // tool settings are touched.
                    const auto sides = readableInteger(value);
                    if (!sides)
                        return;
                    const auto shapes = shapesOfKind(viewModel, Kind::regularPolygon);
                    // Selected polygons go before the tool: with both present only the shapes
                    // change and the default stays. The clamp below applies to the default, so 2
                    // is stored as 3 and 250 as 100.
                    if (!shapes.empty())
                        editShapes(viewModel, shapes, [&](ShapeModel& shape) {
                            OrvaneCore::setPolygonSidesAcrossWeights(shape, *sides);
                        });
                    else if (toolIs(viewModel, ToolKind::polygon))
                        viewModel.tools().setDefaultPolygonSides(std::clamp<std::int64_t>(*sides, 3, 100));
                },
                std::nullopt}},
        {ShapeOptionKeys::starOptionsVisible, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             // Visible and enabled ask the same function, so star options that are shown are also
             // enabled.
             return starOptionsShown(viewModel);
         })},
        {ShapeOptionKeys::starOptionsEnabled, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             return starOptionsShown(viewModel);
         })},
        {ShapeOptionKeys::starPoints,
            {[](OrvaneViewModel& viewModel) {
                 // The points are read as a 64-bit integer, which sends them through the exact
                 // comparison in orToolDefault.
                 return orToolDefault(
                     presentedStars(viewModel),
                     [](const StarGeometry& star) { return std::int64_t {star.points}; },
                     toolIs(viewModel, ToolKind::star),
                     [&] { return InspectorValue(viewModel.tools().defaultStarPoints()); });
             },
                [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                    const auto read = readableInteger(value);
                    if (!read)
                        return;
                    // Clamped before the branch, so the shapes and the tool's default obey the
                    // same limits: an entry of 1 becomes 3 in both cases.
                    const auto points = std::clamp<std::int64_t>(*read, 3, StarGeometry::maxPoints);
                    const auto shapes = shapesOfKind(viewModel, Kind::star);
                    // The count is set across the weights and not through editStars, so the
                    // shape's link does not enter into it here.
                    if (!shapes.empty())
                        editShapes(viewModel, shapes, [&](ShapeModel& shape) {
                            OrvaneCore::setStarPointsAcrossWeights(shape, points);
                        });
                    else if (toolIs(viewModel, ToolKind::star))
                        viewModel.tools().setDefaultStarPoints(points);
                },
                std::nullopt}},
        {ShapeOptionKeys::starInnerRadius,
            {[](OrvaneViewModel& viewModel) {
                 // The model holds a ratio and the field shows a percentage, for the stars and the
                 // default alike: 0.4 appears as 40.
                 return orToolDefault(
                     presentedStars(viewModel),
                     [](const StarGeometry& star) { return star.innerRatio * 100; },
                     toolIs(viewModel, ToolKind::star),
                     [&] { return InspectorValue(viewModel.tools().defaultStarInnerRatio() * 100); });
             },
                [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                    const auto percent = finiteNumber(value);
                    if (!percent)
                        return;
                    // The percentage is divided by 100 first, because the limits are ratios. An
                    // entry of 40 becomes 0.4 before it is held between the smallest and largest
                    // ratio.
                    const double ratio = std::clamp(
                        *percent / 100, StarGeometry::minInnerRatio, StarGeometry::maxInnerRatio);
                    // The shapes are only tested for here, because editStars looks them up again
                    // and applies the ratio at the presented weight.
                    if (!shapesOfKind(viewModel, Kind::star).empty())
                        editStars(viewModel, [&](StarGeometry& star) { star.innerRatio = ratio; });
                    else if (toolIs(viewModel, ToolKind::star))
                        viewModel.tools().setDefaultStarInnerRatio(ratio);
                },
                std::nullopt}},
        {ShapeOptionKeys::starCurvature,
            {[](OrvaneViewModel& viewModel) {
                 // Shown as a percentage like the inner radius, so a curvature of 0.25 appears as
                 // 25.
                 return orToolDefault(
                     presentedStars(viewModel), [](const StarGeometry& star) { return star.curvature * 100; },
                     toolIs(viewModel, ToolKind::star),
                     [&] { return InspectorValue(viewModel.tools().defaultStarCurvature() * 100); });
             },
                [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                    const auto percent = finiteNumber(value);
                    if (!percent)
                        return;
                    // A negative percentage ends up as 0, and the upper limit is again compared as
                    // a fraction, after the division.
                    const double curvature = std::clamp(*percent / 100, 0.0, StarGeometry::maxCurvature);
                    if (!shapesOfKind(viewModel, Kind::star).empty())
                        editStars(viewModel, [&](StarGeometry& star) { star.curvature = curvature; });
                    else if (toolIs(viewModel, ToolKind::star))
                        viewModel.tools().setDefaultStarCurvature(curvature);
                },
                std::nullopt}},
        {ShapeOptionKeys::starPointRounding, starRounding(&StarGeometry::pointRadius)},
        {ShapeOptionKeys::starNotchRounding, starRounding(&StarGeometry::notchRadius)},
        {ShapeOptionKeys::waveOptionsVisible, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             // Visibility and enabling share one answer for the wave as well, so the two keys
             // cannot disagree for the same selection and tool.
             return waveOptionsShown(viewModel);
         })},
        {ShapeOptionKeys::waveOptionsEnabled, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             return waveOptionsShown(viewModel);
         })},
        {ShapeOptionKeys::waveCycles,
            {[](OrvaneViewModel& viewModel) {
                 // Cycles are stored as a whole number of quarters: 6 quarters are shown as 1.5.
                 // The product is a double, so it is folded by aggregatedNumber.
                 return orToolDefault(
                     presentedWaves(viewModel),
                     [](const WaveGeometry& wave) { return wave.quarterCycles * 0.25; },
                     toolIs(viewModel, ToolKind::wave),
                     [&] {
                         return InspectorValue(double(viewModel.tools().defaultWaveQuarterCycles()) * 0.25);
                     });
             },
                [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                    const auto readable = finiteNumber(value);
                    if (!readable)
                        return;
                    // The entry in cycles is turned into whole quarters once, and the shapes and
                    // the default both receive that same count.
                    const std::int64_t quarters = WaveGeometry::quarterCyclesForCycles(*readable);
                    const auto shapes = shapesOfKind(viewModel, Kind::wave);
                    if (!shapes.empty())
                        editShapes(viewModel, shapes, [&](ShapeModel& shape) {
                            OrvaneCore::setWaveQuarterCyclesAcrossWeights(shape, quarters);
                        });
                    else if (toolIs(viewModel, ToolKind::wave))
                        viewModel.tools().setDefaultWaveQuarterCycles(quarters);
                },
                std::nullopt}},
        {ShapeOptionKeys::wavePhase,
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 const auto waves = presentedWaves(viewModel);
                 // With no wave to read, this key answers -1 when another tool is current, where
                 // the other wave keys give noSelection. The tool's phase is shown as its enum
                 // number.
                 if (waves.empty())
                     return std::int64_t {toolIs(viewModel, ToolKind::wave)
                             ? static_cast<std::int64_t>(viewModel.tools().defaultWavePhase())
                             : -1};
                 std::vector<std::int64_t> phases;
                 for (const auto& wave : waves)
                     phases.push_back(static_cast<std::int64_t>(wave.phase));
                 return SelectionFolding::aggregatedIndex(phases);
             },
                [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                    const auto index = readableInteger(value);
                    // Only 0 to 3 pass, which keeps the cast to WavePhase below within the
                    // accepted indices. The -1 that the getter can return is ignored if it is
                    // written back.
                    if (!index || *index < 0 || *index > 3)
                        return;
                    const auto phase = static_cast<WavePhase>(*index);
                    const auto shapes = shapesOfKind(viewModel, Kind::wave);
                    if (!shapes.empty())
                        editShapes(viewModel, shapes,
                            [&](ShapeModel& shape) { OrvaneCore::setWavePhaseAcrossWeights(shape, phase); });
                    else if (toolIs(viewModel, ToolKind::wave))
                        viewModel.tools().setDefaultWavePhase(phase);
                },
                InspectorValue(std::int64_t {-1})}},
        {ShapeOptionKeys::waveFlatness,
            {[](OrvaneViewModel& viewModel) {
                 // The fallback is the constant sineFlatness and not a tool setting, so with the
                 // wave tool current and no wave selected the field shows a fixed value.
                 return orToolDefault(
                     presentedWaves(viewModel), [](const WaveGeometry& wave) { return wave.flatness; },
                     toolIs(viewModel, ToolKind::wave),
                     [] { return InspectorValue(WaveGeometry::sineFlatness); });
             },
                [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                    const auto flatness = finiteNumber(value);
                    const auto shapes = shapesOfKind(viewModel, Kind::wave);
                    // Without a selected wave there is nothing to change, as the tool keeps no
                    // flatness of its own here.
                    if (!flatness || shapes.empty())
                        return;
                    // Flatness is edited at one weight, unlike cycles and phase, which are set
                    // across the weights.
                    const auto weight = SelectionTargets::presentedWeight(viewModel);
                    editShapes(viewModel, shapes, [&](ShapeModel& shape) {
                        OrvaneCore::setWaveFlatnessGoverned(shape, *flatness, weight);
                    });
                },
                std::nullopt}},
        {ShapeOptionKeys::cornerStyle,
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 // Corner style is not tied to a kind: it is read from all selected shape and text
                 // models, and no tool default stands in when there are none.
                 std::vector<std::int64_t> styles;
                 const auto shapes = SelectionTargets::sharedSelectedShapeModels(viewModel);
                 for (const auto& shape : *shapes)
                     styles.push_back(static_cast<std::int64_t>(shape->cornerStyle()));
                 return SelectionFolding::aggregatedIndex(styles);
             },
                [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                    using Style = OrvaneCore::CornerStyle;
                    // Only an index of 1 picks continuous; other results of integerValue pick
                    // circular.
                    const auto style = integerValue(value) == 1 ? Style::continuous : Style::circular;
                    const auto shapes = SelectionTargets::selectedShapeModels(viewModel);
                    SelectionTargets::applyInspectorEdit(viewModel, std::nullopt, [&] {
                        for (const auto& shape : shapes) {
                            // Shapes that already have the style are skipped, so in a mixed
                            // selection only those that differ are written.
                            if (shape->cornerStyle() != style)
                                shape->setCornerStyle(style);
                        }
                    });
                },
                std::nullopt}},
    };
    return table;
}

} // namespace OrvaneAppKit::SelectionFacetTables
