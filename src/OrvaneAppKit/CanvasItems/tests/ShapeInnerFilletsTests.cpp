/*
 * Tests the fillets drawn at the inner corners of a stroke that has a minimum inner radius, from
 * the item's render description down to the store in the layout engine that keeps the solutions.
 * An item that has fillets is described by a KnockoutPathDescription, even when it has no
 * knockout; one without either gets another kind of description. The tests tell the two apart by a
 * dynamic cast.
 */
#include "OrvaneAppKit/CanvasItems/KnockoutPathDescription.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/ManualMainQueue.h"

#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::Paint;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
using OrvaneCore::StrokeAlignment;
using OrvaneCore::StrokeStyle;
using OrvaneCore::Weight;
using OrvaneCore::Weighted;
using platform::Rect;

// Square-cornered and 10 wide, so a centred stroke reaches 5 inside the outline. An empty minimum
// gives a stroke that asks for no fillets.
StrokeStyle strokeOf(std::optional<double> minimum, StrokeAlignment alignment = StrokeAlignment::center)
{
    return StrokeStyle(Paint::defaultPaint(), Weighted<double>(10), OrvaneCore::StrokeCap::butt,
        OrvaneCore::StrokeJoin::miter, 10, std::nullopt, alignment,
        minimum ? std::optional(Weighted<double>(*minimum)) : std::nullopt, true);
}

// Uses an OrvaneLayoutEngine, because the tests inspect its innerFillets store as well as what the
// item draws.
class ShapeInnerFilletsTest : public ::testing::Test {
protected:
    // The layer is made in the body, once all members exist, since it comes from the controller.
    ShapeInnerFilletsTest()
        : previousQueue(platform::MainQueue::install(queue))
    {
        layer = controller->layers()->newObject();
    }
    ~ShapeInnerFilletsTest() override { platform::MainQueue::install(previousQueue); }

    // Adds a 40 by 40 square at (100, 100) that has no fill, so the stroke is its only paint. It
    // is presented at regular weight.
    std::shared_ptr<ShapeItem> addSquare(
        StrokeStyle stroke, const OrvaneCore::Knockout& knockout = OrvaneCore::Knockout::none())
    {
        auto shape = controller->shapes()->newObject(std::nullopt, [&](ShapeModel& model) {
            model.setParentLayerID(layer->id());
            model.setGeometry(ShapeGeometry::rectangle(Rect::make(100, 100, 40, 40)));
            model.setFill(Paint::noneEverywhere());
            model.setStroke(stroke);
            model.setKnockout(knockout);
        });
        auto item = std::make_shared<ShapeItem>(shape, engine->defaultLayer()->id(), Weight::regular);
        engine->add({item});
        return item;
    }

    std::shared_ptr<platform::ManualMainQueue> queue = std::make_shared<platform::ManualMainQueue>();
    std::shared_ptr<platform::MainQueue> previousQueue;
    std::shared_ptr<OrvaneCore::OrvaneModelController> controller
        = OrvaneCore::OrvaneModelController::create();
    std::shared_ptr<OrvaneCore::LayerModel> layer;
    std::shared_ptr<OrvaneLayoutEngine> engine = std::make_shared<OrvaneLayoutEngine>();
};

TEST_F(ShapeInnerFilletsTest, AStrokeWithAMinimumInnerRadiusDrawsItsFilletsFromTheEngineStore)
{
    auto item = addSquare(strokeOf(3));
    const auto description
        = std::dynamic_pointer_cast<const KnockoutPathDescription>(item->renderDescription(*engine));
    ASSERT_TRUE(description) << "a stroke with fillets is drawn with them";
    ASSERT_TRUE(description->strokeFillets);
    EXPECT_FALSE(description->clearsStroke);
    // The wedges sit at the inner corners, 5 inside the outline, in the item's own space.
    EXPECT_NEAR(description->strokeFillets->boundingBox().minX(), 5, 1e-6);
    // The far side of the square is at 40 in the item's space, and 40 - 5 = 35.
    EXPECT_NEAR(description->strokeFillets->boundingBox().maxX(), 35, 1e-6);

    const auto model = item->model();
    // Read after the first frame has solved the fillets. Drawing again has to leave the number
    // unchanged, or every redraw would pay for the solution anew.
    const std::size_t solved = engine->innerFillets().solveCount();
    item->renderDescription(*engine);
    EXPECT_EQ(engine->innerFillets().solveCount(), solved) << "a second frame reuses the solution";
    EXPECT_EQ(engine->innerFillets().entryCount(model->id()), 1u);
}

TEST_F(ShapeInnerFilletsTest, StrokesThatTakeNoFilletsDrawAsPlainPaths)
{
    auto dashed = strokeOf(3);
    dashed.setDash(OrvaneCore::DashPattern({OrvaneCore::DashSegment(6, Weighted<double>(0.5))}, 0));
    // Each stroke has one reason to go without: no minimum, a stroke that lies outside the
    // outline, or a dash. The last two still carry the minimum of 3, so it is the alignment or the
    // dash that rules the fillets out.
    for (const auto& stroke : {strokeOf(std::nullopt), strokeOf(3, StrokeAlignment::outside), dashed}) {
        auto item = addSquare(stroke);
        EXPECT_FALSE(item->innerFilletPaths(Weight::regular, {}, *engine, 0).ink);
        EXPECT_FALSE(
            std::dynamic_pointer_cast<const KnockoutPathDescription>(item->renderDescription(*engine)));
    }
}

TEST_F(ShapeInnerFilletsTest, AKnockoutCarriesTheFilletsOfItsStrokeAndOfItsMoat)
{
    // The same stroke as in the first test with a knockout of 2 added, so the description has to
    // hold two separate sets of wedges.
    auto item = addSquare(strokeOf(3), OrvaneCore::Knockout(true, Weighted<double>(2)));
    const auto description
        = std::dynamic_pointer_cast<const KnockoutPathDescription>(item->renderDescription(*engine));
    ASSERT_TRUE(description);
    ASSERT_TRUE(description->strokeFillets);
    ASSERT_TRUE(description->moatFillets);
    // Compares the left edges, where a larger x lies further inside the square.
    EXPECT_GT(
        description->moatFillets->boundingBox().minX(), description->strokeFillets->boundingBox().minX())
        << "the moat's wedges reach further in from the outline";
}

} // namespace
} // namespace OrvaneAppKit
