#include "OrvaneAppKit/Inspection/InspectorWeightAspect.h"
#include "OrvaneAppKit/Inspection/WeightAspectValues.h"
#include "OrvaneAppKit/Inspection/tests/SelectionProxyTestSupport.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Values/StrokeStyle.h"

namespace OrvaneAppKit::Testing {
namespace {

using Aspect = InspectorWeightAspect;
using OrvaneCore::Weight;
namespace Aspects = InspectorWeightAspects;

TEST(InspectorWeightAspectTest, NamesColumnsBoundsAndControls)
{
    for (std::size_t index = 0; index < Aspects::count; ++index) {
        const auto aspect = static_cast<Aspect>(index);
        EXPECT_EQ(Aspects::fromRawValue(Aspects::rawValue(aspect)), aspect);
    }
    for (const char* unknown : {"PositionSize", "fillPaint", "", "positionSize "})
        EXPECT_EQ(Aspects::fromRawValue(unknown), std::nullopt) << unknown;
    EXPECT_EQ(Aspects::componentTitles(Aspect::positionSize),
        (std::vector<std::string_view> {"X", "Y", "Width", "Height"}));
    EXPECT_TRUE(Aspects::componentTitles(Aspect::dash).empty());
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
    EXPECT_TRUE(WeightAspectValues::read(*viewModel, Aspect::strokeWidth, 0, Weight::black))
        << "nothing selected: the drawing attributes' width";
    select({shape->id()});
    EXPECT_EQ(WeightAspectValues::read(*viewModel, Aspect::strokeWidth, 0, Weight::black), 2.0);
    const auto before = storedDataJSON();
    asOneEvent([&] { WeightAspectValues::write(*viewModel, Aspect::strokeWidth, 0, Weight::black, 5); });
    EXPECT_EQ(shape->stroke().width().black, 5);
    EXPECT_EQ(shape->stroke().width().regular, 2) << "the other weights keep theirs";
    EXPECT_EQ(document.undo->undoActionName(), "Stroke Width");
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
    EXPECT_EQ(WeightAspectValues::read(*viewModel, Aspect::margins, 1, Weight::black),
        WeightAspectValues::read(*viewModel, Aspect::margins, 1, Weight::regular));
    while (document.undo->canUndo())
        document.undo->undo();
    EXPECT_EQ(storedDataJSON(), before);
    EXPECT_EQ(WeightAspectValues::read(*viewModel, Aspect::rotation, 0, Weight::regular), std::nullopt)
        << "an aspect not served reads nothing";
}

} // namespace
} // namespace OrvaneAppKit::Testing
