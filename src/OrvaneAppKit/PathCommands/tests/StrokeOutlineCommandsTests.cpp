#include "OrvaneAppKit/CompileStore/OrvaneWarning.h"
#include "OrvaneAppKit/PathCommands/StrokeOutlineCommands.h"
#include "OrvaneAppKit/PathCommands/tests/PathCommandTestSupport.h"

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
        return addShape(rect, zOrder, [&](ShapeModel& s) {
            s.setName(std::move(name));
            s.setHasStroke(true);
            s.setHasFill(false);
            s.modifyStroke(
                [](OrvaneCore::StrokeStyle& style) { style.paint = OrvaneCore::Paint::defaultPaint(); });
        });
    }
    std::vector<OrvaneWarning> warnings;
    std::vector<platform::Cancellable> tokens;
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
    for (const auto& shape : {a, b}) {
        EXPECT_FALSE(shape->hasStroke());
        EXPECT_TRUE(shape->hasFill());
        EXPECT_EQ(shape->geometry().kind(), ShapeGeometry::Kind::path);
        EXPECT_EQ(incompatibility(*shape), "");
    }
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
        style.paint = OrvaneCore::Paint::noneEverywhere();
        style.paint.hierarchical = OrvaneCore::TierAssignment::primary;
    });
    open();
    viewModel->presentation().modifyPresentation(
        [](auto& p) { p.renderMode = OrvaneCore::RenderMode::monochrome; });
    select({shape->id()});
    EXPECT_FALSE(commands().canOutlineSelectedStrokes());
    document.undo->removeAllActions();
    asOneEvent([&] { commands().outlineSelectedStrokes(); });
    EXPECT_FALSE(document.undo->canUndo());
    asOneEvent([&] { commands().outlineSelectedStrokes(std::nullopt); });
    EXPECT_FALSE(shape->hasStroke());
}

TEST_F(StrokeOutlineCommandsTest, AFallbackIsReportedUnderTheShapesName)
{
    const auto group = addGroup();
    const auto ring = addStroked(Rect::make(0, 0, 20, 20), "Ring");
    ring->setParentGroupID(group->id());
    group->setLinkGeometryAcrossWeights(false);
    group->setScale({0, 0}, Weight::black);
    open();
    collectWarnings();
    select({ring->id()});
    asOneEvent([&] { commands().outlineSelectedStrokes(); });
    ASSERT_FALSE(warnings.empty());
    for (const auto& warning : warnings) {
        EXPECT_EQ(warning.title, "Outlined “Ring” with warnings");
        EXPECT_FALSE(warning.detail.empty());
    }
    EXPECT_EQ(incompatibility(*ring), "");
}

} // namespace
} // namespace OrvaneAppKit
