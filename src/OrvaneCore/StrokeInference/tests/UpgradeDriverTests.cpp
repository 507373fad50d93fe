// The walk over the model, the outcomes reported per shape and region, and how replacements take
// the place of the shapes they replace.
#include "OrvaneCore/StrokeInference/SFStrokeInferenceUpgrade.h"
#include "OrvaneCore/StrokeInference/tests/StrokeInferenceTestSupport.h"
#include "platform/foundation/UndoManager.h"

#include <gtest/gtest.h>

namespace OrvaneCore {
namespace {

using namespace StrokeInferenceTesting;

// A single closed contour without a hole, which the upgrade is expected to leave as a fill. It is
// copied by value because the path it comes from is a temporary.
const Subpath triangle = polyline({{5, 5}, {30, 8}, {12, 28}}, true).subpaths.front();

TEST(StrokeInferenceUpgrade, EmptyControllerReportsNothing)
{
    auto controller = OrvaneModelController::create();
    const auto report = SFStrokeInferenceUpgrade::upgrade(*controller);
    EXPECT_TRUE(report.shapes.empty());
    EXPECT_TRUE(report.unitWraps.empty());
    EXPECT_EQ(report.regionCount(), 0);
}

// Covers three ways for a shape to be passed over. Such shapes are missing from the report
// altogether, unlike shapes that were examined and kept, which are listed with a note.
TEST(StrokeInferenceUpgrade, ShapesThatCannotBeReadAreLeftAloneWithoutOutcome)
{
    TestDocument document = makeDocument();
    // Not a path at every master.
    auto ellipse
        = addPlainShape(document, "Ellipse", ShapeGeometry::ellipse(platform::Rect::make(0, 0, 10, 10)), 0);
    // Stroked but not filled: an outline of nothing.
    auto unfilled = addOutlineShape(
        document, "Unfilled", strokedMasters(circlePath({50, 50}, 30)), Paint::noneEverywhere(), 2);
    // The paint is an ordinary one and only the flag is off, so the upgrade has to look at the
    // flag as well as the paint.
    auto hidden = addOutlineShape(
        document, "No fill", strokedMasters(circlePath({50, 50}, 30)), Paint::defaultPaint(), 3);
    hidden->setHasFill(false);

    const auto report = SFStrokeInferenceUpgrade::upgrade(*document.controller);

    EXPECT_TRUE(report.shapes.empty());
    EXPECT_EQ(
        names(layerShapes(*document.layer)), (std::vector<std::string> {"Ellipse", "Unfilled", "No fill"}));
}

// The z-orders 4, 7 and 9 leave gaps on purpose of the check below: one shape turns into two, and
// the four results must be numbered 0 to 3 with the replacements between their old neighbours.
TEST(StrokeInferenceUpgrade, ShapeWithOneConvertedRegionIsReplacedInPlaceByItsRemainderAndStrokes)
{
    TestDocument document = makeDocument();
    addPlainShape(document, "Below", ShapeGeometry::rectangle(platform::Rect::make(0, 0, 5, 5)), 4);
    // The triangle goes in front of the ring's contours, which makes it region 0 in the report and
    // the ring region 1.
    const auto masters = withSubpath(strokedMasters(circlePath({50, 50}, 30)), triangle, true);
    addOutlineShape(document, "Badge", masters, Paint::defaultPaint(), 7);
    addPlainShape(document, "Above", ShapeGeometry::rectangle(platform::Rect::make(0, 0, 5, 5)), 9);

    const auto report = SFStrokeInferenceUpgrade::upgrade(*document.controller);

    ASSERT_EQ(report.shapes.size(), 1u);
    EXPECT_EQ(report.shapes[0].shapeName, "Badge");
    ASSERT_EQ(report.shapes[0].regions.size(), 2u);
    EXPECT_EQ(report.shapes[0].regions[0].note, "fill (no structural match)");
    EXPECT_FALSE(report.shapes[0].regions[0].converted);
    EXPECT_EQ(report.shapes[0].regions[1].note, "circle annulus");
    ASSERT_EQ(report.shapes[0].regions[1].strokeSummaries.size(), 1u);
    // Only the first eight characters are compared, because the widths that follow are measured
    // from the outline and may differ slightly from the drawn ones.
    EXPECT_EQ(report.shapes[0].regions[1].strokeSummaries[0].substr(0, 8), "Circle w");
    EXPECT_EQ(report.regionCount(), 2);
    EXPECT_EQ(report.convertedRegionCount(), 1);
    EXPECT_EQ(report.strokeCount(), 1);

    const auto shapes = layerShapes(*document.layer);
    // The part that stays a fill lies below the new stroke and takes the old name with a suffix,
    // while the stroke is named after its form.
    EXPECT_EQ(names(shapes), (std::vector<std::string> {"Below", "Badge fill", "Circle", "Above"}));
    for (std::size_t i = 0; i < shapes.size(); ++i)
        EXPECT_EQ(shapes[i]->zOrder(), std::int64_t(i));
    const auto& remainder = *shapes[1];
    EXPECT_EQ(remainder.fill(), Paint::defaultPaint());
    EXPECT_TRUE(remainder.stroke().paint.isNoneEverywhere());
    // Held in a local variable so that the pointer taken from it on the next line stays valid.
    const ShapeGeometry keptGeometry = remainder.geometry();
    const auto* kept = keptGeometry.as<PathGeometry>();
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->subpaths.size(), 1u);
    // The triangle was built from three segments, the last returning to the start. Three nodes
    // show that closing the contour added no duplicate of the first.
    EXPECT_EQ(kept->subpaths[0].nodes.size(), 3u);
}

TEST(StrokeInferenceUpgrade, RegionOfThreeContoursHasNoStructuralMatch)
{
    TestDocument document = makeDocument();
    // An outer contour with two holes.
    const Path outer = polyline({{10, 10}, {90, 10}, {90, 90}, {10, 90}}, true);
    MasterTriple<Path> masters {outer, outer, outer};
    masters = withSubpath(masters, polyline({{20, 20}, {20, 40}, {40, 40}, {40, 20}}, true).subpaths.front());
    masters = withSubpath(masters, polyline({{60, 60}, {60, 80}, {80, 80}, {80, 60}}, true).subpaths.front());
    addOutlineShape(document, "Three", masters, Paint::defaultPaint(), 0);

    const auto report = SFStrokeInferenceUpgrade::upgrade(*document.controller);
    ASSERT_EQ(report.shapes.size(), 1u);
    ASSERT_EQ(report.shapes[0].regions.size(), 1u);
    // The shape was readable, so it has an outcome even though nothing was converted, and it keeps
    // its name and its place.
    EXPECT_EQ(report.shapes[0].regions[0].note, "fill (no structural match)");
    EXPECT_EQ(report.strokeCount(), 0);
    EXPECT_EQ(names(layerShapes(*document.layer)), (std::vector<std::string> {"Three"}));
}

TEST(StrokeInferenceUpgrade, UndoRestoresTheReplacedShape)
{
    // Grouping by event is off, so the test opens and closes the undo group itself.
    platform::UndoManager undo(platform::UndoManager::GroupsByEvent::No);
    TestDocument document = makeDocument(&undo);
    addOutlineShape(document, "Ring", strokedMasters(circlePath({50, 50}, 30)), Paint::defaultPaint(), 3);
    // Forgets the steps that built the document. What can be undone afterwards is the upgrade and
    // not the creation of the ring.
    undo.removeAllActions();

    // Putting the whole upgrade into one group lets a single undo take back both the removal of
    // the old shape and the creation of the new one.
    undo.beginUndoGrouping();
    const auto report = SFStrokeInferenceUpgrade::upgrade(*document.controller);
    undo.endUndoGrouping();
    // Fatal, since undoing an upgrade that changed nothing would find the ring in place and prove
    // nothing.
    ASSERT_EQ(report.strokeCount(), 1);
    EXPECT_EQ(names(layerShapes(*document.layer)), (std::vector<std::string> {"Circle"}));

    undo.undo();
    const auto shapes = layerShapes(*document.layer);
    EXPECT_EQ(names(shapes), (std::vector<std::string> {"Ring"}));
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0]->zOrder(), 3);
    // Counts the shapes in the whole controller, so a stroke left behind outside the layer would
    // be noticed too.
    EXPECT_EQ(document.controller->shapes()->count(), 1u);
}

TEST(StrokeInferenceUpgrade, ReplacementKeepsMastersPointCompatibleAndInheritsUnitSettings)
{
    TestDocument document = makeDocument();
    auto shape
        = addOutlineShape(document, "Bend", strokedMasters(polyline({{20, 20}, {20, 70}, {70, 70}}, false)));
    // Both settings are given explicitly on the outline, so finding them on the stroke shows that
    // they were carried over.
    shape->setCanPulse(true);
    shape->setTags({"outline"});

    const auto report = SFStrokeInferenceUpgrade::upgrade(*document.controller);

    ASSERT_EQ(report.strokeCount(), 1);
    const auto shapes = layerShapes(*document.layer);
    ASSERT_EQ(shapes.size(), 1u);
    const auto& stroked = *shapes[0];
    // The outline's masters shared identifiers and were linked, and the stroke that takes its
    // place must still pair up point by point across the weights.
    EXPECT_TRUE(stroked.topologyIsShared());
    EXPECT_TRUE(stroked.linkGeometryAcrossWeights());
    EXPECT_TRUE(stroked.canPulse());
    EXPECT_EQ(stroked.tags(), (std::vector<std::string> {"outline"}));
    EXPECT_EQ(stroked.stroke().cap, StrokeCap::round);
    EXPECT_EQ(stroked.stroke().join, StrokeJoin::round);
    EXPECT_EQ(stroked.stroke().alignment, StrokeAlignment::center);
    // The three recovered widths differ, so the stroke must store one for each weight.
    EXPECT_TRUE(stroked.stroke().width().isVariable());
}

} // namespace
} // namespace OrvaneCore
