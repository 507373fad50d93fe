/*
 * Turns strokes into filled path shapes and checks the geometry, the selection, the undo step and
 * the warnings that come with it. The early tests cover the command itself: several shapes at
 * once, strokes that the shown render mode hides, and the fallback and refusal messages. The last
 * test is run over a table of drawn shapes and carries the outlines on through compiling and SVG
 * export, where the weights must still differ. Warnings arrive through a signal on the view model,
 * so tests that read them connect after opening and before running the command.
 */
#include "OrvaneAppKit/CompileStore/OrvaneWarning.h"
#include "OrvaneAppKit/Export/ExportEntryPoints.h"
#include "OrvaneAppKit/Import/tests/DrawingCoverage.h"
#include "OrvaneAppKit/PathCommands/StrokeOutlineCommands.h"
#include "OrvaneAppKit/PathCommands/tests/PathCommandTestSupport.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Geometry/StarGeometry.h"

#include <cctype>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
using OrvaneCore::Weight;
using platform::Rect;
using Testing::incompatibility;

class StrokeOutlineCommandsTest : public Testing::PathCommandTest {
protected:
    StrokeOutlineCommands commands() { return StrokeOutlineCommands(*viewModel); }

    std::shared_ptr<ShapeModel> addStroked(Rect rect, std::string name, std::int64_t zOrder = 0)
    {
        // The callback captures the name by reference and moves it out, so it has to run once,
        // before this helper returns.
        return addShape(rect, zOrder, [&](ShapeModel& s) {
            s.setName(std::move(name));
            s.setHasStroke(true);
            // Starting without a fill makes the later check useful: a fill found after outlining
            // must have come from the command.
            s.setHasFill(false);
            s.modifyStroke(
                [](OrvaneCore::StrokeStyle& style) { style.paint = OrvaneCore::Paint::defaultPaint(); });
        });
    }
    std::vector<OrvaneWarning> warnings;
    // Keeps the connections for the life of the fixture. Declared after the warnings, so it is
    // destroyed before the list that the handler writes to.
    std::vector<platform::Cancellable> tokens;
    // Requires an open view model. Each raised batch is appended, so the list holds the warnings
    // of the whole test and not just the last batch.
    void collectWarnings()
    {
        tokens.push_back(viewModel->warningsRaised().connect([&](const std::vector<OrvaneWarning>& list) {
            warnings.insert(warnings.end(), list.begin(), list.end());
        }));
    }
};

TEST_F(StrokeOutlineCommandsTest, TwoShapesAreOneStepAndBothStaySelected)
{
    const auto a = addStroked(Rect::make(0, 0, 20, 20), "A");
    const auto b = addStroked(Rect::make(40, 0, 20, 20), "B", 1);
    open();
    select({a->id(), b->id()});
    ASSERT_TRUE(commands().canOutlineSelectedStrokes());
    asOneEvent([&] { commands().outlineSelectedStrokes(); });

    EXPECT_EQ(document.undo->undoActionName(), "Outline Strokes");
    // Outlining swaps the roles: the stroke goes, its area becomes the fill, and the rectangle
    // becomes a path.
    for (const auto& shape : {a, b}) {
        EXPECT_FALSE(shape->hasStroke());
        EXPECT_TRUE(shape->hasFill());
        EXPECT_EQ(shape->geometry().kind(), ShapeGeometry::Kind::path);
        EXPECT_EQ(incompatibility(*shape), "");
    }
    // The selection must hold the items the view model has now for these shapes, in the order they
    // were selected.
    EXPECT_EQ(engine().selection().selectedItems(),
        (KQCanvasCore::LayoutItems {viewModel->items().item(a->id()), viewModel->items().item(b->id())}));
    document.undo->undo();
    EXPECT_TRUE(a->hasStroke());
    EXPECT_EQ(a->geometry().kind(), ShapeGeometry::Kind::rectangle);
}

TEST_F(StrokeOutlineCommandsTest, AStrokeHiddenInTheModeShownIsOutlinedOnlyWhenAnyModeCounts)
{
    const auto shape = addStroked(Rect::make(0, 0, 20, 20), "Tinted");
    shape->modifyStroke([](OrvaneCore::StrokeStyle& style) {
        // The paint is cleared for all modes and then given back to the hierarchical one alone, so
        // the stroke exists but is not drawn when monochrome is shown.
        style.paint = OrvaneCore::Paint::noneEverywhere();
        style.paint.hierarchical = OrvaneCore::TierAssignment::primary;
    });
    open();
    viewModel->presentation().modifyPresentation(
        [](auto& p) { p.renderMode = OrvaneCore::RenderMode::monochrome; });
    select({shape->id()});
    EXPECT_FALSE(commands().canOutlineSelectedStrokes());
    // Empties the undo stack so that the check two lines on can tell whether the refused command
    // recorded a step.
    document.undo->removeAllActions();
    asOneEvent([&] { commands().outlineSelectedStrokes(); });
    EXPECT_FALSE(document.undo->canUndo());
    // Passing no mode drops the filter on the mode shown, so the hierarchical paint is enough for
    // the stroke to be outlined.
    asOneEvent([&] { commands().outlineSelectedStrokes(std::nullopt); });
    EXPECT_FALSE(shape->hasStroke());
}

TEST_F(StrokeOutlineCommandsTest, AFallbackIsReportedUnderTheShapesName)
{
    const auto group = addGroup();
    const auto ring = addStroked(Rect::make(0, 0, 20, 20), "Ring");
    ring->setParentGroupID(group->id());
    // Unlinked first, so the zero scale on the next line belongs to Black alone. That scale
    // flattens the ring at Black and leaves nothing there to outline in the normal way, which
    // brings on the fallback.
    group->setLinkGeometryAcrossWeights(false);
    group->setScale({0, 0}, Weight::black);
    open();
    collectWarnings();
    select({ring->id()});
    asOneEvent([&] { commands().outlineSelectedStrokes(); });
    // Without this guard the loop would pass on an empty list and prove nothing.
    ASSERT_FALSE(warnings.empty());
    for (const auto& warning : warnings) {
        EXPECT_EQ(warning.title, "Outlined “Ring” with warnings");
        EXPECT_FALSE(warning.detail.empty());
    }
    // Even by way of the fallback, the weights must end up matching one another.
    EXPECT_EQ(incompatibility(*ring), "");
}

// Weights whose outlines cannot correspond (a square at Regular, a thin needle at Black, stroked
// mitred) are refused: the shape keeps its stroke and every weight's geometry, and the warning
// says why under a title that says it was not outlined.
TEST_F(StrokeOutlineCommandsTest, WeightsThatCannotCorrespondAreRefusedWithTheReason)
{
    // Builds a closed path of corner nodes with new identifiers on each call, so the square and
    // the needle have four nodes each but no identifiers in common.
    const auto polygon = [](std::vector<platform::Point> corners) {
        KQCanvasPaths::PathSubpath subpath;
        subpath.id = platform::UUID::random();
        subpath.isClosed = true;
        for (const auto corner : corners) {
            KQCanvasPaths::PathNode node;
            node.id = platform::UUID::random();
            node.point = corner;
            subpath.nodes.push_back(node);
        }
        return ShapeGeometry::path(KQCanvasPaths::PathGeometry {{subpath}});
    };
    const auto square = polygon({{0, 0}, {20, 0}, {20, 20}, {0, 20}});
    // The needle is 40 wide and only 4 high, so its end corners are very sharp compared with the
    // square's right angles.
    const auto needle = polygon({{0, 10}, {20, 8}, {40, 10}, {20, 12}});
    const auto shape = addStroked(Rect::make(0, 0, 1, 1), "Needle");
    shape->setLinkGeometryAcrossWeightsFlag(false);
    // The third geometry is Black's and the second is Regular's, as the checks after the command
    // confirm.
    shape->setMasterGeometries(square, square, needle);
    shape->modifyStroke([](OrvaneCore::StrokeStyle& style) {
        style.setWidth(OrvaneCore::Weighted<double>(true, 1, 2, 3));
        style.join = OrvaneCore::StrokeJoin::miter;
        // By the usual ratio of miter length to stroke width, a right angle gives about 1.41 and
        // stays pointed under a limit of 2. The needle's ends have a half-angle of about 5.7
        // degrees and a ratio near 10, so they exceed it. The corners are therefore joined
        // differently at the two weights.
        style.setMiterLimit(2);
    });
    open();
    collectWarnings();
    select({shape->id()});
    asOneEvent([&] { commands().outlineSelectedStrokes(); });
    EXPECT_TRUE(shape->hasStroke());
    // A refusal must be complete: comparing whole geometries shows that neither weight was half
    // converted.
    EXPECT_EQ(shape->geometry(Weight::black), needle);
    EXPECT_EQ(shape->geometry(Weight::regular), square);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings.front().title, "Couldn't outline “Needle”");
    EXPECT_NE(warnings.front().detail.find("couldn't be interpolated"), std::string::npos)
        << warnings.front().detail;
}

// The paths of one master's cell in the exported template, without the cell's own placement.
std::string templateCellPaths(const std::string& svg, const std::string& cell)
{
    // The closing quote is part of the search, so a cell whose identifier merely begins with the
    // same text does not match. A cell that is not found gives an empty string.
    const auto start = svg.find("<g id=\"" + cell + "\"");
    if (start == std::string::npos)
        return {};
    const auto body = svg.find('>', start);
    // Stops at the first closing group tag, so the cell is expected to hold no nested groups; with
    // one, the text would end early.
    const auto end = svg.find("</g>", body);
    // Starts after the opening tag, which leaves out the attributes. With the tag ending at 10 and
    // the close at 25, it takes 25 - 10 - 1 = 14 characters from position 11.
    return svg.substr(body + 1, end - body - 1);
}

// One row of the table below. The name is used for the shape and, reduced to letters and digits,
// for the test.
struct DrawnShapeCase {
    const char* name;
    ShapeGeometry geometry;
};

// Names must stay different once spaces and punctuation are removed, because GoogleTest requires
// unique names within a suite. The stars run from very small to wide, so the stroke ranges from
// thin to heavy in relation to the shape.
const DrawnShapeCase drawnShapeCases[] {
    {"Star", ShapeGeometry::star(OrvaneCore::StarGeometry::make({50, 50}, {40, 40}, 5, 0.45))},
    {"Small star", ShapeGeometry::star(OrvaneCore::StarGeometry::make({50, 50}, {8, 8}, 5, 0.45))},
    {"Six-pointed star", ShapeGeometry::star(OrvaneCore::StarGeometry::make({50, 50}, {30, 30}, 6, 0.6))},
    {"Wide star", ShapeGeometry::star(OrvaneCore::StarGeometry::make({150, 100}, {90, 50}, 5, 0.45))},
    {"Tiny star", ShapeGeometry::star(OrvaneCore::StarGeometry::make({20, 20}, {3, 3}, 5, 0.45))},
    {"Star whose inner loop closes at Black",
        ShapeGeometry::star(OrvaneCore::StarGeometry::make({250, 250}, {12, 12}, 5, 0.45))},
    {"Polygon", ShapeGeometry::regularPolygon({50, 50}, {40, 40}, 6, 0)},
    {"Ellipse", ShapeGeometry::ellipse(Rect::make(10, 20, 80, 60))},
};

// Adds a table row to the stroke fixture, so the test body runs once for each drawn shape with a
// new fixture.
class DrawnShapeOutlineTest : public StrokeOutlineCommandsTest,
                              public testing::WithParamInterface<DrawnShapeCase> { };

// Drawn shapes with the drawing tools' stroke (round caps and joins, the default widths, weights
// linked): every weight's outline is its own width's, with the structure the other weights share,
// and the template's masters differ as the stroke did. A star's sharp inner corners are where the
// wide weights' offsets cross.
TEST_P(DrawnShapeOutlineTest, EveryWeightKeepsItsOwnOutline)
{
    const auto shape = addStroked(Rect::make(0, 0, 1, 1), GetParam().name);
    shape->setGeometry(GetParam().geometry);
    shape->setStroke(OrvaneCore::StrokeStyle(OrvaneCore::Paint::defaultPaint(),
        OrvaneCore::StrokeStyle::defaultWidths(), OrvaneCore::StrokeCap::round, OrvaneCore::StrokeJoin::round,
        10, std::nullopt, KQCanvasCore::StrokeAlignment::center, std::nullopt, true));
    // Linked weights share one geometry, so differences between the outlines below can only come
    // from the stroke's width at each weight.
    ASSERT_TRUE(shape->linkGeometryAcrossWeights());
    open();
    collectWarnings();
    select({shape->id()});
    asOneEvent([&] { commands().outlineSelectedStrokes(); });
    ASSERT_FALSE(shape->hasStroke());
    EXPECT_EQ(incompatibility(*shape), "");
    EXPECT_FALSE(shape->geometry(Weight::ultralight) == shape->geometry(Weight::regular));
    EXPECT_FALSE(shape->geometry(Weight::black) == shape->geometry(Weight::regular));
    // No warning is acceptable here. Reporting them one by one puts their text into the test
    // output, which a check for an empty list would not do.
    for (const auto& warning : warnings)
        ADD_FAILURE() << warning.title << ": " << warning.detail;

    std::vector<std::string> compileWarnings;
    // Compiles the outlined shape as the editor does, since an outline may look sound in the model
    // and still raise warnings later.
    Testing::editorCompile(*viewModel, compileWarnings);
    for (const auto& warning : compileWarnings)
        ADD_FAILURE() << warning;
    std::vector<std::string> exportWarnings;
    // The callback answers every request with no value, so the export has to manage without
    // whatever it asks for.
    const auto svg = ExportEntryPoints(*viewModel, [](std::string_view) {
        return std::nullopt;
    }).exportSVG(std::nullopt, std::nullopt, exportWarnings);
    ASSERT_TRUE(svg);
    for (const auto& warning : exportWarnings)
        ADD_FAILURE() << warning;
    const auto regular = templateCellPaths(*svg, "Regular-S");
    // Guards the comparisons below: if the Regular cell were missing, its empty text would differ
    // from the other two and they would pass for the wrong reason.
    ASSERT_NE(regular.find("<path"), std::string::npos) << *svg;
    EXPECT_NE(templateCellPaths(*svg, "Ultralight-S"), regular);
    EXPECT_NE(templateCellPaths(*svg, "Black-S"), regular);
}

// Test names may not contain spaces or hyphens, so the generator keeps letters and digits alone:
// "Six-pointed star" becomes "Sixpointedstar".
INSTANTIATE_TEST_SUITE_P(Drawn, DrawnShapeOutlineTest, testing::ValuesIn(drawnShapeCases),
    [](const testing::TestParamInfo<DrawnShapeCase>& info) {
        std::string name;
        for (const char c : std::string(info.param.name)) {
            // The cast is needed because isalnum is undefined for negative values, which a plain
            // char can hold.
            if (std::isalnum(static_cast<unsigned char>(c)))
                name += c;
        }
        return name;
    });

} // namespace
} // namespace OrvaneAppKit
