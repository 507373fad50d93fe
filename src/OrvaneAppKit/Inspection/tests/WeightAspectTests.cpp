/*
 * Tests the table that describes each per-weight aspect, and then the functions that read and
 * write those aspects at one chosen weight. An aspect and a component index together pick a
 * number, such as the width within position and size. Writes are checked at the target weight and
 * again at regular, to show that the other weights stay put. Each document test ends by undoing
 * everything and comparing with a snapshot, so a write that escapes the undo stack would be
 * caught.
 */
#include "OrvaneAppKit/Inspection/InspectorWeightAspect.h"
#include "OrvaneAppKit/Inspection/WeightAspectValues.h"
#include "OrvaneAppKit/Inspection/tests/SelectionProxyTestSupport.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Shape/ShapeModelAspectWeights.h"
#include "OrvaneCore/Values/StrokeStyle.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace OrvaneAppKit::Testing {
namespace {

using Aspect = InspectorWeightAspect;
using OrvaneCore::Weight;
namespace Aspects = InspectorWeightAspects;

// Walks all aspects by casting an index, which works only while the enumerators run from 0 without
// gaps up to count.
TEST(InspectorWeightAspectTest, NamesColumnsBoundsAndControls)
{
    for (std::size_t index = 0; index < Aspects::count; ++index) {
        const auto aspect = static_cast<Aspect>(index);
        EXPECT_EQ(Aspects::fromRawValue(Aspects::rawValue(aspect)), aspect);
    }
    // Raw values must match exactly: another capital or a trailing space makes a name unknown.
    for (const char* unknown : {"PositionSize", "fillPaint", "", "positionSize "})
        EXPECT_EQ(Aspects::fromRawValue(unknown), std::nullopt) << unknown;
    EXPECT_EQ(Aspects::componentTitles(Aspect::positionSize),
        (std::vector<std::string_view> {"X", "Y", "Width", "Height"}));
    EXPECT_TRUE(Aspects::componentTitles(Aspect::dash).empty());
    // The component index matters because one aspect can mix ranges: component 1 of positionSize
    // is Y and may be negative, while component 2 is Width and starts at 0.
    struct Case {
        Aspect aspect;
        std::size_t component;
        Aspects::FieldBounds bounds;
    };
    for (const auto& c : std::vector<Case> {{Aspect::strokeWidth, 0, {0, 1000, 0.5}},
             {Aspect::positionSize, 1, {-10000, 10000, 1}}, {Aspect::positionSize, 2, {0, 10000, 1}},
             {Aspect::nodeHandles, 3, {-3600, 3600, 1}}, {Aspect::nodeHandles, 2, {0, 10000, 1}},
             {Aspect::textSize, 0, {1, 2000, 1}}, {Aspect::textTracking, 0, {-1000, 1000, 0.5}},
             {Aspect::margins, 1, {-10000, 10000, 1}}})
        EXPECT_EQ(Aspects::bounds(c.aspect, c.component), c.bounds) << Aspects::rawValue(c.aspect);
    // These numbers are what resetAcrossWeights takes; the margins test below passes the same 4.
    // An aspect without such a reset gives nullopt.
    EXPECT_EQ(Aspects::resetKind(Aspect::margins), 4);
    EXPECT_EQ(Aspects::resetKind(Aspect::nodeHandles), 8);
    EXPECT_EQ(Aspects::resetKind(Aspect::strokeWidth), std::nullopt);
    EXPECT_TRUE(Aspects::hasLinkControl(Aspect::rotationAnchor));
    EXPECT_FALSE(Aspects::hasLinkControl(Aspect::margins));
}

TEST_F(SelectionProxyTest, PerWeightValuesAreReadAndWrittenAtOneWeight)
{
    auto shape = addShape(platform::Rect::make(0, 0, 10, 10), 0, [](OrvaneCore::ShapeModel& made) {
        made.modifyStroke([](OrvaneCore::StrokeStyle& stroke) {
            stroke.paint = OrvaneCore::Paint::defaultPaint();
            stroke.setWidth(OrvaneCore::Weighted<double> {2.0});
        });
    });
    openFrontmost();
    // Checks only that some value is present, not which one. It must run before the selection is
    // made, as it covers the fallback for an empty selection.
    EXPECT_TRUE(WeightAspectValues::read(*viewModel, Aspect::strokeWidth, 0, Weight::black))
        << "nothing selected: the drawing attributes' width";
    select({shape->id()});
    EXPECT_EQ(WeightAspectValues::read(*viewModel, Aspect::strokeWidth, 0, Weight::black), 2.0);
    const auto before = storedDataJSON();
    asOneEvent([&] { WeightAspectValues::write(*viewModel, Aspect::strokeWidth, 0, Weight::black, 5); });
    EXPECT_EQ(shape->stroke().width().black, 5);
    EXPECT_EQ(shape->stroke().width().regular, 2) << "the other weights keep theirs";
    EXPECT_EQ(document.undo->undoActionName(), "Stroke Width");
    // A negative stroke width is clamped to something from 0 up to less than 0.1, unlike the
    // infinite width below, which is dropped altogether.
    asOneEvent(
        [&] { WeightAspectValues::write(*viewModel, Aspect::strokeWidth, 0, Weight::ultralight, -3); });
    EXPECT_GE(shape->stroke().width().ultralight, 0) << "no negative width";
    EXPECT_LT(shape->stroke().width().ultralight, 0.1);
    asOneEvent([&] {
        WeightAspectValues::write(
            *viewModel, Aspect::strokeWidth, 0, Weight::regular, std::numeric_limits<double>::infinity());
    });
    EXPECT_EQ(shape->stroke().width().regular, 2) << "a non-finite value changes nothing";

    // Margins of the active alternate, and their reset to the presented weight.
    asOneEvent([&] { WeightAspectValues::write(*viewModel, Aspect::margins, 1, Weight::black, 7); });
    EXPECT_EQ(WeightAspectValues::read(*viewModel, Aspect::margins, 1, Weight::black), 7.0);
    EXPECT_EQ(document.undo->undoActionName(), "Move Margin");
    asOneEvent([&] { proxy->resetAcrossWeights(4); });
    EXPECT_EQ(document.undo->undoActionName(), "Reset Margins Across Weights");
    // Black was 7 before the reset. Comparing it with regular, the presented weight here, avoids
    // depending on what the margin was at the start.
    EXPECT_EQ(WeightAspectValues::read(*viewModel, Aspect::margins, 1, Weight::black),
        WeightAspectValues::read(*viewModel, Aspect::margins, 1, Weight::regular));
    while (document.undo->canUndo())
        document.undo->undo();
    EXPECT_EQ(storedDataJSON(), before);
    EXPECT_EQ(WeightAspectValues::read(*viewModel, Aspect::textKerning, 0, Weight::regular), std::nullopt)
        << "an aspect not served reads nothing";
}

// Each case writes at black, checks the model, the value read back and the untouched regular
// weight, and then undoes, so all cases start from the same document.
TEST_F(SelectionProxyTest, SelectionGeometryIsReadAndWrittenAtOneWeightOnly)
{
    auto square = addShape(platform::Rect::make(0, 0, 10, 10));
    auto wide = addShape(platform::Rect::make(20, 0, 30, 10), 1);
    openFrontmost();
    select({square->id()});
    const auto before = storedDataJSON();
    const auto read = [&](Aspect aspect, std::size_t component, Weight weight) {
        return WeightAspectValues::read(*viewModel, aspect, component, weight);
    };
    const auto write = [&](Aspect aspect, std::size_t component, Weight weight, double value) {
        asOneEvent([&] { WeightAspectValues::write(*viewModel, aspect, component, weight, value); });
    };
    // Position is shown for the anchor point and not for the corner. The square starts at 0 and is
    // 10 wide, so X reads as anchor.x * 10, and writing 40 stores a left edge of 40 - anchor.x *
    // 10. An anchor fraction of 0.5 would make that 35.
    const auto anchor = square->anchorFractions();
    EXPECT_EQ(read(Aspect::positionSize, 0, Weight::black), anchor.x * 10) << "the anchor point";

    struct Case {
        Aspect aspect;
        std::size_t component;
        double value;
        const char* undoName;
        // Looks at the stored shape at black only; the loop checks regular separately.
        std::function<bool()> storedAtBlackOnly;
    };
    const std::vector<Case> cases {
        {Aspect::positionSize, 0, 40, "Position",
            [&] { return OrvaneCore::position(*square, Weight::black).x == 40 - anchor.x * 10; }},
        {Aspect::positionSize, 3, 25, "Resize",
            [&] {
                // Setting the height to 25 leaves the width at 10, so the proportions aren't kept.
                return OrvaneCore::size(*square, Weight::black) == platform::Size {10, 25};
            }},
        {Aspect::rotation, 0, 90, "Rotate",
            [&] {
                // The field works in degrees and the model in radians, so 90 is stored as pi / 2.
                // The tolerance absorbs the rounding of that conversion.
                return std::abs(square->transform(Weight::black).rotation - std::numbers::pi / 2) < 1e-12;
            }},
        {Aspect::skew, 1, 0.25, "Skew", [&] { return square->transform(Weight::black).shearY == 0.25; }},
        {Aspect::cornerRadius, 0, 3, "Corner Radius",
            [&] { return OrvaneCore::uniformCornerRadius(*square, Weight::black) == 3.0; }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(Aspects::rawValue(each.aspect));
        // Read before the write, so it can serve as the expected value afterwards.
        const auto regular = read(each.aspect, each.component, Weight::regular);
        write(each.aspect, each.component, Weight::black, each.value);
        EXPECT_TRUE(each.storedAtBlackOnly());
        EXPECT_EQ(read(each.aspect, each.component, Weight::black), each.value);
        EXPECT_EQ(read(each.aspect, each.component, Weight::regular), regular);
        EXPECT_EQ(document.undo->undoActionName(), each.undoName);
        document.undo->undo();
        EXPECT_EQ(storedDataJSON(), before);
    }

    // Extents that would collapse the shape and numbers that are no finite number change nothing.
    for (const auto& [component, refused] :
        std::vector<std::pair<std::size_t, double>> {{2, 0}, {3, -5}, {2, 1e-12},
            {0, std::numeric_limits<double>::quiet_NaN()}, {2, std::numeric_limits<double>::infinity()}}) {
        // A size of 1e-12 is positive but still refused, so the limit lies above zero and not at
        // it.
        write(Aspect::positionSize, component, Weight::black, refused);
        EXPECT_EQ(storedDataJSON(), before) << component << " " << refused;
    }

    // Two shapes of different heights share no size; the reset takes the presented weight's.
    select({square->id(), wide->id()});
    // Component 2 is the width, which differs between the two shapes, while their rotation is 0 in
    // both and can be shown.
    EXPECT_EQ(read(Aspect::positionSize, 2, Weight::regular), std::nullopt);
    EXPECT_EQ(read(Aspect::rotation, 0, Weight::regular), 0.0);
    write(Aspect::rotation, 0, Weight::black, 45);
    EXPECT_EQ(read(Aspect::rotation, 0, Weight::black), 45.0);
    asOneEvent([&] { proxy->resetAcrossWeights(1); });
    EXPECT_EQ(read(Aspect::rotation, 0, Weight::black), 0.0);
    // The reset has to reach every selected shape, so the second one is checked in the model as
    // well.
    EXPECT_TRUE(OrvaneCore::rotationIdenticalAcrossWeights(*wide));
    while (document.undo->canUndo())
        document.undo->undo();
    EXPECT_EQ(storedDataJSON(), before);
}

} // namespace
} // namespace OrvaneAppKit::Testing
