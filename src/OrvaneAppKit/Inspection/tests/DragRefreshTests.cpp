// While the canvas drags the selection, the proxy reads again only the geometry keys and keeps what
// it read of each shape's own fields from one refresh to the next: every value it serves must be
// what a fresh evaluation gives at each step, after the drop, and after a shape changed mid-drag.
#include "OrvaneAppKit/Inspection/tests/SelectionProxyTestSupport.h"
#include "OrvaneCore/Geometry/StarGeometry.h"
#include "OrvaneCore/Geometry/WaveGeometry.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <functional>
#include <string>

namespace OrvaneAppKit::Testing {
namespace {

using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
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

    std::shared_ptr<ShapeModel> grabbed, graduated, polygon, star, wave;
    platform::Point start;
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

TEST_F(DragRefreshTest, TheStartOfADragReadsOnlyWhatItsFirstStepMoves)
{
    press();
    const auto before = proxy->evaluationCount();
    dragBy(6, 2);
    ASSERT_TRUE(engine().hasActiveDrag());
    EXPECT_LE(proxy->evaluationCount() - before, SelectionProxy::geometryKeys().size());
    expectServedAsFresh();
    dropAt(6, 2);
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

} // namespace
} // namespace OrvaneAppKit::Testing
