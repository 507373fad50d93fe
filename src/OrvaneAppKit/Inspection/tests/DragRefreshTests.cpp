// While the canvas drags the selection, the proxy reads again only the move keys and keeps what
// it read of each shape's own fields from one refresh to the next, and the end of a drag that only
// moved the selection reads only what that end can change: every value it serves must be what a
// fresh evaluation gives at each step, after the drop of every kind of drag, and after a shape
// changed mid-drag.
#include "KQCanvasCore/Geometry/EventModifiers.h"
#include "KQCanvasCore/Interaction/StandardEventContextFactory.h"
#include "KQCanvasCore/Layout/LayoutContext.h"
#include "KQCanvasCore/Layout/OrientedBox.h"
#include "KQCanvasCore/Layout/ResizeHandle.h"
#include "KQCanvasCore/Values/SelectionID.h"
#include "KQCanvasPaths/PathGeometry.h"
#include "OrvaneAppKit/Inspection/GeometryEditing.h"
#include "OrvaneAppKit/Inspection/SelectionTargets.h"
#include "OrvaneAppKit/Inspection/ShapeReadings.h"
#include "OrvaneAppKit/Inspection/tests/SelectionProxyTestSupport.h"
#include "OrvaneCore/Geometry/StarGeometry.h"
#include "OrvaneCore/Geometry/WaveGeometry.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Shape/ShapeModelAspectWeights.h"
#include "OrvaneCore/Values/StrokeStyle.h"
#include "OrvaneCore/Values/Weight.h"
#include "OrvaneCore/Values/Weighted.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace OrvaneAppKit::Testing {
namespace {

using KQCanvasCore::EventModifiers;
using KQCanvasPaths::PathGeometry;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
using platform::Point;
using platform::Rect;

class DragRefreshTest : public SelectionProxyTest {
protected:
    void SetUp() override
    {
        SelectionProxyTest::SetUp();
        // The shape the drag grabs: filled, so that a press inside it hits it.
        grabbed = addShape(Rect::make(0, 0, 40, 40), 0);
        // Wider at Black and not linked: its weights differ in size.
        graduated = addShape(Rect::make(60, 0, 40, 20), 1, [](ShapeModel& shape) {
            shape.setMasterGeometries(ShapeGeometry::rectangle(Rect::make(60, 0, 40, 20)),
                ShapeGeometry::rectangle(Rect::make(60, 0, 30, 20)),
                ShapeGeometry::rectangle(Rect::make(60, 0, 50, 20)));
            shape.setLinkGeometryAcrossWeightsFlag(false);
        });
        polygon = addShape(Rect::make(0, 60, 40, 40), 2, [](ShapeModel& shape) {
            shape.setGeometry(ShapeGeometry::regularPolygon({20, 80}, {20, 20}, 6, 0));
        });
        star = addShape(Rect::make(60, 60, 40, 40), 3, [](ShapeModel& shape) {
            OrvaneCore::StarGeometry geometry;
            geometry.center = {80, 80};
            geometry.radii = {20, 20};
            shape.setGeometry(ShapeGeometry::star(geometry));
        });
        wave = addShape(Rect::make(120, 0, 60, 20), 4, [](ShapeModel& shape) {
            OrvaneCore::WaveGeometry geometry;
            geometry.box = Rect::make(120, 0, 60, 20);
            shape.setGeometry(ShapeGeometry::wave(geometry));
        });
        // An open path well below the others, for dragging its points.
        KQCanvasPaths::PathSubpath subpath {platform::UUID::random(), {}, false};
        for (const Point point : {Point {220, 420}, Point {260, 460}, Point {300, 420}}) {
            KQCanvasPaths::PathNode node;
            node.id = platform::UUID::random();
            node.point = point;
            subpath.nodes.push_back(node);
        }
        path = addShape(Rect::make(220, 420, 80, 40), 5,
            [&](ShapeModel& shape) { shape.setGeometry(ShapeGeometry::path(PathGeometry {{subpath}})); });
        openFrontmost();
        select({grabbed->id(), graduated->id(), polygon->id(), star->id(), wave->id()});
        proxy->refresh(SelectionProxy::allKeys());
    }

    // Presses in the middle of the grabbed shape, wherever the last drag left it.
    void press()
    {
        const auto frame = viewModel->items().item(*grabbed)->frame();
        start = {frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2};
        engine().mouseDown(start, {}, 1);
    }
    void dragBy(double dx, double dy) { engine().mouseDragged({start.x + dx, start.y + dy}, {}); }
    void dropAt(double dx, double dy) { engine().mouseUp({start.x + dx, start.y + dy}, {}); }

    void selectTheShapes()
    {
        select({grabbed->id(), graduated->id(), polygon->id(), star->id(), wave->id()});
    }
    PathGeometry storedPath() const { return std::get<PathGeometry>(path->geometry().payload); }
    Point storedPathPoint(std::size_t index) const { return storedPath().subpaths[0].nodes[index].point; }
    // Edits the path in place with its first point selected.
    void editFirstPathPoint()
    {
        auto item = viewModel->items().item(*path);
        ASSERT_TRUE(item);
        engine().selection().select(KQCanvasCore::LayoutItems {item}, false);
        engine().selection().enterElementHost(item);
        const auto node = storedPath().subpaths[0].nodes[0].id;
        engine().selection().select(
            std::vector {KQCanvasCore::SelectionID::makeElement(item->id(), node)}, false);
    }
    double frameX(const ShapeModel& shape) { return viewModel->items().item(shape)->frame().origin.x; }

    std::shared_ptr<ShapeModel> grabbed, graduated, polygon, star, wave, path;
    Point start;
};

TEST_F(DragRefreshTest, EachStepAndTheDropServeWhatAFreshEvaluationGives)
{
    const double xBefore = viewModel->items().item(*grabbed)->frame().origin.x;
    press();
    for (const platform::Point step : {platform::Point {6, 0}, {20, 13}, {35, 27.5}}) {
        SCOPED_TRACE(step.x);
        dragBy(step.x, step.y);
        ASSERT_TRUE(engine().hasActiveDrag());
        expectServedAsFresh();
    }
    // The steps moved the selection, or this test would show nothing.
    EXPECT_DOUBLE_EQ(viewModel->items().item(*grabbed)->frame().origin.x, xBefore + 35);
    dropAt(35, 27.5);
    EXPECT_FALSE(engine().hasActiveDrag());
    expectServedAsFresh();
}

// Two keys show the geometry pane's weight note, and working it out reads every selected shape:
// a refresh that reads both works it out once, and both still show what it says.
TEST_F(DragRefreshTest, ARefreshWorksTheWeightNoteOutOnce)
{
    press();
    dragBy(12, 5);
    const auto before = GeometryEditing::weightEditingNotesWorkedOut();
    dropAt(12, 5);
    EXPECT_EQ(GeometryEditing::weightEditingNotesWorkedOut() - before, 1U);
    const auto refreshed = GeometryEditing::weightEditingNotesWorkedOut();
    proxy->refresh({"geomPaneWeightNote", "geomPaneWeightNoteRowHidden"});
    EXPECT_EQ(GeometryEditing::weightEditingNotesWorkedOut() - refreshed, 1U);
    // The graduated shape is not linked, so the note shows.
    EXPECT_EQ(proxy->facetValue("geomPaneWeightNote"), InspectorValue("Editing only the Regular weight"));
    EXPECT_EQ(proxy->facetValue("geomPaneWeightNoteRowHidden"), InspectorValue(false));
    expectServedAsFresh();
}

TEST_F(DragRefreshTest, TheStartOfADragReadsOnlyWhatItsFirstStepMoves)
{
    press();
    const auto before = proxy->evaluationCount();
    dragBy(6, 2);
    ASSERT_TRUE(engine().hasActiveDrag());
    EXPECT_LE(proxy->evaluationCount() - before, SelectionProxy::moveKeys().size());
    expectServedAsFresh();
    dropAt(6, 2);
    expectServedAsFresh();
}

// Over a thousand shapes every key read at a step is a pass over all of them: a step that only
// translates whole shapes reads where they lie and nothing more, and still serves what a fresh
// evaluation gives.
TEST_F(DragRefreshTest, AStepThatTranslatesWholeShapesReadsOnlyWhereTheyLie)
{
    press();
    dragBy(4, 1);
    ASSERT_TRUE(engine().hasActiveDrag());
    for (const Point step : {Point {9, 3}, Point {17.5, 8}, Point {30, 21}}) {
        SCOPED_TRACE(step.x);
        const auto before = proxy->evaluationCount();
        dragBy(step.x, step.y);
        EXPECT_LE(proxy->evaluationCount() - before, SelectionProxy::positionKeys().size());
        expectServedAsFresh();
    }
    dropAt(30, 21);
    expectServedAsFresh();
}

TEST_F(DragRefreshTest, AShapeThatChangesMidDragIsReadAgain)
{
    struct Case {
        std::string label;
        std::function<void()> change;
    };
    // Each case drags again from where the last one dropped.
    const Case cases[] {
        {"a rectangle becomes a star",
            [this] {
                OrvaneCore::StarGeometry geometry;
                geometry.center = {20, 20};
                geometry.radii = {20, 20};
                grabbed->setGeometry(ShapeGeometry::star(geometry));
            }},
        {"the star becomes a polygon",
            [this] {
                star->setGeometry(ShapeGeometry::regularPolygon({80, 80}, {20, 20}, 5, 0));
            }},
        {"the graduated shape's weights become alike",
            [this] {
                graduated->setMasterGeometries(ShapeGeometry::rectangle(Rect::make(60, 0, 40, 20)),
                    ShapeGeometry::rectangle(Rect::make(60, 0, 40, 20)),
                    ShapeGeometry::rectangle(Rect::make(60, 0, 40, 20)));
            }},
        {"the graduated shape links its weights",
            [this] { graduated->setLinkGeometryAcrossWeightsFlag(true); }},
        {"the polygon's Black weight grows",
            [this] {
                polygon->setMasterGeometries(ShapeGeometry::regularPolygon({20, 80}, {20, 20}, 6, 0),
                    ShapeGeometry::regularPolygon({20, 80}, {20, 20}, 6, 0),
                    ShapeGeometry::regularPolygon({20, 80}, {26, 26}, 6, 0));
            }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.label);
        select({grabbed->id(), graduated->id(), polygon->id(), star->id(), wave->id()});
        press();
        dragBy(10, 5);
        ASSERT_TRUE(engine().hasActiveDrag());
        expectServedAsFresh();
        asOneEvent([&] { each.change(); });
        dragBy(16, 11);
        expectServedAsFresh();
        dropAt(16, 11);
        expectServedAsFresh();
    }
}

// Each kind of drag from a fresh selection of the five shapes, pressed, dragged and released; only a
// drag that moved the selection and did nothing else may read no more than a move's end changes.
TEST_F(DragRefreshTest, EveryKindOfDragEndsServingWhatAFreshEvaluationGives)
{
    struct Case {
        std::string label;
        // Presses and drags; the release follows at the point it returns.
        std::function<Point()> gesture;
        // What the gesture did in the model or the selection, so that the case shows something.
        std::function<void()> expectDone;
        bool onlyMoves = false;
    };
    double xBefore = 0;
    std::size_t shapesBefore = 0;
    Point pointBefore;
    const Case cases[] {
        {"a move",
            [&] {
                xBefore = grabbed->geometry().bounds().origin.x;
                press();
                dragBy(12, 4);
                dragBy(25, 9);
                return Point {start.x + 25, start.y + 9};
            },
            [&] { EXPECT_GT(grabbed->geometry().bounds().origin.x, xBefore); }, true},
        {"a move along one axis, the shift key held",
            [&] {
                xBefore = grabbed->geometry().bounds().origin.x;
                press();
                engine().mouseDragged({start.x + 18, start.y + 3}, EventModifiers::shift);
                return Point {start.x + 18, start.y + 3};
            },
            [&] { EXPECT_GT(grabbed->geometry().bounds().origin.x, xBefore); }, true},
        {"a move beside which the canvas tells of its pointer and notes of its own",
            [&] {
                xBefore = grabbed->geometry().bounds().origin.x;
                press();
                dragBy(8, 3);
                engine().invalidateCursor();
                KQCanvasCore::LayoutContext note;
                note.customReasons = {{"test.canvasNote"}};
                engine().notifyChange(note);
                dragBy(16, 6);
                return Point {start.x + 16, start.y + 6};
            },
            [&] { EXPECT_GT(grabbed->geometry().bounds().origin.x, xBefore); }, true},
        {"a move of a path's selected point",
            [&] {
                editFirstPathPoint();
                pointBefore = storedPathPoint(0);
                start = pointBefore;
                engine().mouseDown(start, {}, 1);
                dragBy(7, 9);
                dragBy(14, 11);
                return Point {start.x + 14, start.y + 11};
            },
            [&] { EXPECT_GT(storedPathPoint(0).y, pointBefore.y); }, true},
        {"a move during which a shape changes",
            [&] {
                press();
                dragBy(10, 0);
                asOneEvent([&] {
                    star->modifyStroke([](OrvaneCore::StrokeStyle& stroke) {
                        stroke.setWidth(OrvaneCore::Weighted<double>(7.0));
                    });
                });
                dragBy(20, 0);
                return Point {start.x + 20, start.y};
            },
            [&] { EXPECT_DOUBLE_EQ(star->stroke().width().value(OrvaneCore::Weight::regular), 7); }},
        {"a move that Escape cancels",
            [&] {
                xBefore = frameX(*grabbed);
                press();
                dragBy(30, 10);
                EXPECT_NE(frameX(*grabbed), xBefore);
                engine().keyDown(KQCanvasCore::StandardEventContextFactory::escapeKeyCode, {}, false);
                engine().keyUp(KQCanvasCore::StandardEventContextFactory::escapeKeyCode, {});
                return Point {start.x + 30, start.y + 10};
            },
            [&] { EXPECT_DOUBLE_EQ(frameX(*grabbed), xBefore); }},
        {"a duplicating drag, the option key held",
            [&] {
                shapesBefore = controller().shapes()->count();
                const auto frame = viewModel->items().item(*grabbed)->frame();
                start = {frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2};
                engine().mouseDown(start, EventModifiers::option, 1);
                engine().mouseDragged({start.x + 15, start.y + 15}, EventModifiers::option);
                return Point {start.x + 15, start.y + 15};
            },
            [&] { EXPECT_EQ(controller().shapes()->count(), shapesBefore + 5); }},
        {"a resize by the selection's corner",
            [&] {
                const auto box = engine().selection().activeTransformBox();
                EXPECT_TRUE(box);
                xBefore = wave->geometry().bounds().size.width;
                start = box ? box->handlePosition(KQCanvasCore::ResizeHandle::bottomRight) : Point {};
                engine().mouseDown(start, {}, 1);
                dragBy(20, 10);
                dragBy(40, 20);
                return Point {start.x + 40, start.y + 20};
            },
            [&] { EXPECT_GT(wave->geometry().bounds().size.width, xBefore); }},
        {"a marquee around the path",
            [&] {
                start = {200, 380};
                engine().mouseDown(start, {}, 1);
                dragBy(60, 60);
                dragBy(130, 110);
                return Point {start.x + 130, start.y + 110};
            },
            [&] { EXPECT_EQ(engine().selection().selectedSelectionIDs().size(), 1U); }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.label);
        engine().selection().exitElementHost();
        selectTheShapes();
        proxy->refresh(SelectionProxy::allKeys());
        Point release;
        asOneEvent([&] { release = each.gesture(); });
        {
            SCOPED_TRACE("before the release");
            expectServedAsFresh();
        }
        const auto before = proxy->evaluationCount();
        asOneEvent([&] { engine().mouseUp(release, {}); });
        EXPECT_FALSE(engine().hasActiveDrag());
        each.expectDone();
        expectServedAsFresh();
        if (each.onlyMoves) {
            EXPECT_LE(proxy->evaluationCount() - before, SelectionProxy::moveKeys().size());
        }
    }
}

// Shapes that each differ across the master weights in one aspect, beside one that differs in
// none: the weight note and the variation states fold the selected ones, and a drop of the
// selection reads them all again at once.
class DroppedWeightReadingsTest : public SelectionProxyTest {
protected:
    void SetUp() override
    {
        SelectionProxyTest::SetUp();
        using OrvaneCore::Weight;
        plain = addShape(Rect::make(0, 0, 40, 40), 0);
        movedAtUltralight = addShape(Rect::make(60, 0, 40, 40), 1, [](ShapeModel& shape) {
            OrvaneCore::setPosition(shape, {64, 3}, Weight::ultralight);
        });
        widerAtBlack = addShape(Rect::make(120, 0, 40, 40), 2, [](ShapeModel& shape) {
            OrvaneCore::setSize(shape, {50, 40}, Weight::black);
        });
        turnedAtBlack = addShape(Rect::make(180, 0, 40, 40), 3,
            [](ShapeModel& shape) { OrvaneCore::setRotation(shape, 0.25, Weight::black); });
        shearedAtUltralight = addShape(Rect::make(240, 0, 40, 40), 4,
            [](ShapeModel& shape) { OrvaneCore::setSkew(shape, 0.2, 0, Weight::ultralight); });
        roundedAtBlack = addShape(Rect::make(300, 0, 40, 40), 5, [](ShapeModel& shape) {
            OrvaneCore::setUniformCornerRadius(shape, 4, Weight::regular);
            OrvaneCore::setUniformCornerRadius(shape, 8, Weight::black);
        });
        unlinked = addShape(Rect::make(360, 0, 40, 40), 6,
            [](ShapeModel& shape) { shape.setLinkGeometryAcrossWeightsFlag(false); });
        openFrontmost();
    }

    // Presses in the middle of the plain shape, drags in a few steps and drops.
    void dragThePlainShape()
    {
        const auto frame = viewModel->items().item(*plain)->frame();
        const Point start {frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2};
        asOneEvent([&] { engine().mouseDown(start, {}, 1); });
        for (const Point step : {Point {5, 2}, Point {11, 6}, Point {17, 9}})
            asOneEvent([&] { engine().mouseDragged({start.x + step.x, start.y + step.y}, {}); });
        ASSERT_TRUE(engine().hasActiveDrag());
        asOneEvent([&] { engine().mouseUp({start.x + 17, start.y + 9}, {}); });
        EXPECT_FALSE(engine().hasActiveDrag());
        // Snapping may round where it lands.
        EXPECT_GT(viewModel->items().item(*plain)->frame().origin.x, frame.origin.x + 10);
    }

    std::shared_ptr<ShapeModel> plain, movedAtUltralight, widerAtBlack, turnedAtBlack, shearedAtUltralight,
        roundedAtBlack, unlinked;
};

TEST_F(DroppedWeightReadingsTest, TheNoteAndVariationStatesAfterADropAreThoseOfAFreshSelection)
{
    struct Case {
        std::string label;
        std::vector<std::shared_ptr<ShapeModel>> selection;
        std::string note;
        // Position and size, rotation, skew, corner radius.
        std::array<std::int64_t, 4> states;
    };
    const Case cases[] {
        {"alike at every weight", {plain}, "", {2, 2, 2, 2}},
        {"one placed apart at Ultralight", {plain, movedAtUltralight},
            "Editing all weights by applying delta", {1, 2, 2, 2}},
        {"one wider at Black", {plain, widerAtBlack}, "Editing all weights by maintaining ratio",
            {1, 2, 2, 2}},
        {"one turned at Black", {plain, turnedAtBlack}, "Editing all weights by applying delta",
            {2, 1, 2, 2}},
        {"one sheared at Ultralight", {plain, shearedAtUltralight}, "Editing all weights by applying delta",
            {2, 2, 1, 2}},
        {"one rounder at Black", {plain, roundedAtBlack}, "", {2, 2, 2, 1}},
        // Each aspect folds over every shape, whichever shape differs first.
        {"one of each",
            {plain, widerAtBlack, movedAtUltralight, turnedAtBlack, shearedAtUltralight, roundedAtBlack},
            "Editing all weights by delta and ratio", {1, 1, 1, 1}},
        {"one of each and one unlinked",
            {roundedAtBlack, shearedAtUltralight, plain, unlinked, turnedAtBlack, movedAtUltralight,
                widerAtBlack},
            "Editing only the Regular weight", {0, 0, 0, 0}},
    };
    const auto expectShown = [&](const Case& each) {
        EXPECT_EQ(proxy->value("geomPaneWeightNote"), InspectorValue(each.note));
        EXPECT_EQ(proxy->value("geomPaneWeightNoteRowHidden"), InspectorValue(each.note.empty()));
        EXPECT_EQ(proxy->value("positionVariationState"), InspectorValue(each.states[0]));
        EXPECT_EQ(proxy->value("rotationVariationState"), InspectorValue(each.states[1]));
        EXPECT_EQ(proxy->value("skewVariationState"), InspectorValue(each.states[2]));
        EXPECT_EQ(proxy->value("cornerVariationState"), InspectorValue(each.states[3]));
        expectServedAsFresh();
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.label);
        std::vector<KQFile::ModelID> ids;
        for (const auto& shape : each.selection)
            ids.push_back(shape->id());
        asOneEvent([&] { select(ids); });
        {
            SCOPED_TRACE("selected");
            expectShown(each);
        }
        dragThePlainShape();
        {
            // Every weight of a linked shape moved alike, and the unlinked one is still unlinked.
            SCOPED_TRACE("dropped");
            expectShown(each);
        }
    }
}

// The refresh at the drop of many shapes reads each one's readings once for every key that asks,
// works out each aspect of each at most once, and hands the keys the walk of the selection
// without copying it.
TEST_F(DroppedWeightReadingsTest, ADropReadsEachSelectedShapeOnce)
{
    // Alike ones first, so that a key reading shape after shape reads them all before the first
    // that differs.
    std::vector<KQFile::ModelID> ids;
    for (int index = 0; index < 40; ++index)
        ids.push_back(
            addShape(Rect::make(40 * (index % 10), 100 + 40 * (index / 10), 30, 30), 10 + index)->id());
    for (const auto& shape :
        {plain, movedAtUltralight, widerAtBlack, turnedAtBlack, shearedAtUltralight, roundedAtBlack})
        ids.push_back(shape->id());
    asOneEvent([&] { select(ids); });
    ASSERT_EQ(engine().selection().selectedItems().size(), ids.size());
    proxy->refresh(SelectionProxy::allKeys());

    const auto lookups = ShapeReadings::lookups();
    const auto tests = ShapeReadings::testsRun();
    const auto copies = SelectionTargets::walksCopied();
    const auto evaluations = proxy->evaluationCount();
    dragThePlainShape();
    // The drop read the move keys, which this shows, and every one of them over all the shapes.
    EXPECT_GT(proxy->evaluationCount() - evaluations, SelectionProxy::positionKeys().size());
    EXPECT_EQ(proxy->value("geomPaneWeightNote"), InspectorValue("Editing all weights by delta and ratio"));
    EXPECT_LE(ShapeReadings::lookups() - lookups, ids.size());
    // One reading of the frames tells both position and size; rotation, skew and corner radius
    // are one each.
    EXPECT_LE(ShapeReadings::testsRun() - tests, 4 * ids.size());
    EXPECT_EQ(SelectionTargets::walksCopied() - copies, 0U);
    expectServedAsFresh();
}

} // namespace
} // namespace OrvaneAppKit::Testing
