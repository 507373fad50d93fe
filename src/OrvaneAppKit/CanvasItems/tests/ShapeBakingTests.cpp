/*
 * Tests how a shape takes a transform or a flip into its geometry when its weights have separate
 * masters. Shapes are made with a regular and an ultralight master and optionally a rotation, then
 * baked or flipped, and the results are compared per weight. Baking is read back from the model,
 * whereas a flip is read from the item's working geometry. Shapes that are not turned keep their
 * kind, and turned rectangles and ellipses become paths.
 */
#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/ManualMainQueue.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::ShapeGeometry;
using OrvaneCore::Weight;
using platform::AffineTransform;
using platform::Rect;

class ShapeBakingTest : public ::testing::Test {
protected:
    ShapeBakingTest()
        : previousQueue(platform::MainQueue::install(queue))
    {
    }
    ~ShapeBakingTest() override { platform::MainQueue::install(previousQueue); }

    // The regular geometry serves as the working geometry and as the first and third masters; the
    // ultralight one differs where a test needs to see that the weights stay apart.
    std::shared_ptr<ShapeItem> addMasters(
        const ShapeGeometry& regular, const ShapeGeometry& ultralight, double rotation = 0)
    {
        auto shape = controller->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& model) {
            model.setGeometry(regular);
            model.setMasterGeometries(regular, ultralight, regular);
            model.setRotation(rotation);
        });
        auto item = std::make_shared<ShapeItem>(shape, engine->defaultLayer()->id(), Weight::regular);
        engine->add({item});
        return item;
    }

    // Declared ahead of the controller and engine so that the manual queue is installed before
    // either is created.
    std::shared_ptr<platform::ManualMainQueue> queue = std::make_shared<platform::ManualMainQueue>();
    std::shared_ptr<platform::MainQueue> previousQueue;
    std::shared_ptr<OrvaneCore::OrvaneModelController> controller
        = OrvaneCore::OrvaneModelController::create();
    std::shared_ptr<PresentingEngine> engine = std::make_shared<PresentingEngine>();
};

TEST_F(ShapeBakingTest, ATranslationMovesEveryWeightOfAnUnturnedRectangle)
{
    const auto item = addMasters(ShapeGeometry::rectangle(Rect::make(0, 0, 20, 20)),
        ShapeGeometry::rectangle(Rect::make(2, 2, 16, 16)));
    EXPECT_TRUE(item->bakeContainerTransform(AffineTransform::translation(5, 7)));
    const auto model = item->model();
    EXPECT_EQ(model->geometry(Weight::regular), ShapeGeometry::rectangle(Rect::make(5, 7, 20, 20)));
    // The ultralight origin moves from (2, 2) by (5, 7) to (7, 9), and its inset size of 16 is
    // untouched.
    EXPECT_EQ(model->geometry(Weight::ultralight), ShapeGeometry::rectangle(Rect::make(7, 9, 16, 16)));
}

TEST_F(ShapeBakingTest, ATurnedShapeBecomesAPathWithoutLosingItsOtherWeights)
{
    const auto item = addMasters(ShapeGeometry::rectangle(Rect::make(0, 0, 20, 20)),
        ShapeGeometry::rectangle(Rect::make(2, 2, 16, 16)), std::numbers::pi / 4);
    EXPECT_TRUE(item->bakeContainerTransform(AffineTransform::translation(10, 0)));
    const auto model = item->model();
    const auto regular = model->geometry(Weight::regular);
    const auto ultralight = model->geometry(Weight::ultralight);
    EXPECT_EQ(regular.kind(), ShapeGeometry::Kind::path);
    EXPECT_EQ(ultralight.kind(), ShapeGeometry::Kind::path);
    // A square of side 20 turned by 45 degrees is as wide as its diagonal, about 28.28.
    EXPECT_NEAR(regular.bounds().size.width, 20 * std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(ultralight.bounds().size.width, 16, 1e-6) << "the ultralight master, unturned, is kept";
    // Only the translation reaches this master: 2 + 10 = 12.
    EXPECT_NEAR(ultralight.bounds().origin.x, 12, 1e-6);
    // The turn is about the shape's own centre, so the centre goes from 10 to 20 by the
    // translation alone.
    EXPECT_NEAR(regular.bounds().origin.x + regular.bounds().size.width / 2, 20, 1e-6);
    // The rotation now lives in the points of the path. Any left in a weight's transform would
    // turn the shape a second time.
    for (const auto weight : OrvaneCore::allWeights) {
        const auto transform = model->transform(weight);
        EXPECT_EQ(transform.rotation, 0);
        EXPECT_EQ(transform.shearX, 0);
        EXPECT_FALSE(transform.center);
    }
}

TEST_F(ShapeBakingTest, LinesStayLinesAndFlipsMirrorTheWorkingGeometry)
{
    const auto line = addMasters(ShapeGeometry::line({0, 0}, {10, 0}), ShapeGeometry::line({0, 0}, {10, 0}));
    // A quarter turn takes the end (10, 0) to (0, 10). It is compared with a tolerance because the
    // cosine of a rounded pi / 2 is not exactly zero.
    line->bakeContainerTransform(AffineTransform::rotation(std::numbers::pi / 2));
    const auto baked = line->model()->geometry(Weight::regular);
    // The kind is asserted first, since the next line dereferences the geometry as a line.
    ASSERT_EQ(baked.kind(), ShapeGeometry::Kind::line);
    EXPECT_NEAR(baked.as<ShapeGeometry::Line>()->end.y, 10, 1e-9);

    const auto ellipse = addMasters(
        ShapeGeometry::ellipse(Rect::make(0, 0, 10, 4)), ShapeGeometry::ellipse(Rect::make(0, 0, 10, 4)));
    // With false the y coordinates are mirrored about 5: the span 0 to 4 becomes 6 to 10, and x
    // stays as it was.
    ellipse->flip(false, {0, 5}, *engine);
    EXPECT_EQ(ellipse->resolvedGeometry().kind(), ShapeGeometry::Kind::ellipse);
    EXPECT_EQ(ellipse->resolvedGeometry().bounds(), Rect::make(0, 6, 10, 4));
    EXPECT_EQ(ellipse->model()->geometry(Weight::regular), ShapeGeometry::ellipse(Rect::make(0, 0, 10, 4)))
        << "the model waits for write back";

    const auto turned = addMasters(ShapeGeometry::ellipse(Rect::make(0, 0, 10, 4)),
        ShapeGeometry::ellipse(Rect::make(0, 0, 10, 4)), 0.5);
    // With a rotation of 0.5 the mirrored ellipse cannot stay an upright ellipse, so the working
    // geometry becomes a path and the rotation drops to zero.
    turned->flip(true, {0, 0}, *engine);
    EXPECT_EQ(turned->baseGeometry().kind(), ShapeGeometry::Kind::path);
    EXPECT_EQ(turned->rotation(), 0);
}

} // namespace
} // namespace OrvaneAppKit
