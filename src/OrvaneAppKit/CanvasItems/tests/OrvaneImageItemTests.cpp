/*
 * Tests an image item's drawing, decoding, size limits, container baking and duplication against
 * an image model. PNG data is drawn on the spot in a single colour, so a decoded pixel tells which
 * file the item holds. An item shows a path as placeholder until its model has image data, and an
 * update makes it take in a changed file. Moves alter the item first and reach the model at the
 * write-back, while baking writes straight to the model.
 */
#include "KQCanvasCore/Render/ImageDescription.h"
#include "KQCanvasCore/Render/PathDescription.h"
#include "OrvaneAppKit/CanvasItems/OrvaneImageItem.h"
#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"
#include "OrvaneAppKit/CanvasItems/tests/GoldenImage.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/ManualMainQueue.h"
#include "platform/graphics/GraphicsContext.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::ImageModel;
using platform::Rect;

// Encodes a 2 by 2 bitmap filled with one colour. The result is dereferenced unchecked, so
// encoding has to succeed for the tests to mean anything.
platform::Data solidPNG(double red, double green, double blue)
{
    const auto image = Testing::drawImage(2, 2, [&](platform::GraphicsContext& context) {
        context.setFillColor(platform::Color::sRGB(red, green, blue));
        context.fillRect(Rect::make(0, 0, 2, 2));
    });
    return *image.pngData();
}

class OrvaneImageItemTest : public ::testing::Test {
protected:
    OrvaneImageItemTest()
        : previousQueue(platform::MainQueue::install(queue))
    {
    }
    ~OrvaneImageItemTest() override { platform::MainQueue::install(previousQueue); }

    std::shared_ptr<ImageModel> addImage(const Rect& frame)
    {
        return controller->images()->newObject(
            std::nullopt, [&](ImageModel& image) { image.setFrame(frame); });
    }

    // The queue is declared first because the constructor installs it while setting up the next
    // member. The controller and engine below are then created with the manual queue in force.
    std::shared_ptr<platform::ManualMainQueue> queue = std::make_shared<platform::ManualMainQueue>();
    std::shared_ptr<platform::MainQueue> previousQueue;
    std::shared_ptr<OrvaneCore::OrvaneModelController> controller
        = OrvaneCore::OrvaneModelController::create();
    std::shared_ptr<PresentingEngine> engine = std::make_shared<PresentingEngine>();
};

TEST_F(OrvaneImageItemTest, DrawsAPlaceholderUntilThereIsDataAndDecodesAgainAfterTheFileChanges)
{
    const auto model = addImage(Rect::make(0, 0, 20, 10));
    OrvaneImageItem item(model, engine->defaultLayer()->id());
    EXPECT_TRUE(
        std::dynamic_pointer_cast<const KQCanvasCore::PathDescription>(item.renderDescription(*engine)));

    model->setImageFile(KQFile::ModelFile("public.png", "a.png", solidPNG(1, 0, 0)));
    item.update(*model);
    ASSERT_TRUE(item.decodedImage());
    EXPECT_EQ(item.decodedImage()->pixel(0, 0).red, 255);
    EXPECT_TRUE(
        std::dynamic_pointer_cast<const KQCanvasCore::ImageDescription>(item.renderDescription(*engine)));

    // Type and name are the same as before and just the bytes differ. Keeping the decoded image on
    // the strength of the file name would leave the red picture showing.
    model->setImageFile(KQFile::ModelFile("public.png", "a.png", solidPNG(0, 0, 1)));
    item.update(*model);
    ASSERT_TRUE(item.decodedImage());
    EXPECT_EQ(item.decodedImage()->pixel(0, 0).blue, 255) << "the new file shows";
    EXPECT_EQ(item.decodedImage()->pixel(0, 0).red, 0);
}

TEST_F(OrvaneImageItemTest, ResizesKeepFourUnitsAndShearsMustNotFlatten)
{
    OrvaneImageItem item(addImage(Rect::make(0, 0, 20, 10)), engine->defaultLayer()->id());
    // The width 1 is raised to the minimum of 4, and the height -10 is turned into 10. The origin
    // (5, 5) is kept in both corrections.
    EXPECT_EQ(item.proposeResize(Rect::make(5, 5, 1, -10), KQCanvasCore::ResizeHandle::left, *engine),
        Rect::make(5, 5, 4, 10));
    // The product 2 * 0.5 = 1 makes the determinant zero and would flatten the image. With 2 * 0.4
    // the determinant is 0.2, small but accepted.
    EXPECT_FALSE(item.proposeShear({2, 0.5}, *engine));
    EXPECT_TRUE(item.proposeShear({2, 0.4}, *engine));
}

TEST_F(OrvaneImageItemTest, BakingMovesAndTurnsTheFrameAndRefusesAMirror)
{
    const auto moved = addImage(Rect::make(0, 0, 20, 10));
    OrvaneImageItem movedItem(moved, engine->defaultLayer()->id());
    EXPECT_TRUE(movedItem.bakeContainerTransform(platform::AffineTransform::translation(10, 20)));
    EXPECT_EQ(moved->frame(), Rect::make(10, 20, 20, 10));
    EXPECT_EQ(moved->rotation(), 0);
    // A pure translation needs no centre, and NaN marks that none is stored.
    EXPECT_TRUE(std::isnan(moved->rotationCenter().x));

    const auto turned = addImage(Rect::make(0, 0, 20, 10));
    OrvaneImageItem turnedItem(turned, engine->defaultLayer()->id());
    EXPECT_TRUE(turnedItem.bakeContainerTransform(platform::AffineTransform::rotation(std::numbers::pi / 2)));
    // The frame keeps its 20 by 10 size after a quarter turn, because the turn is stored as the
    // rotation. Swapping the sides as well would apply it twice.
    EXPECT_NEAR(turned->frame().size.width, 20, 1e-9);
    EXPECT_NEAR(turned->frame().size.height, 10, 1e-9);
    EXPECT_NEAR(turned->rotation(), std::numbers::pi / 2, 1e-9);
    EXPECT_NEAR(turned->shearX(), 0, 1e-9);

    const auto mirrored = addImage(Rect::make(0, 0, 20, 10));
    OrvaneImageItem mirroredItem(mirrored, engine->defaultLayer()->id());
    // This mirror has a determinant of -1, which a rotation with a positive size cannot express.
    // The query and the bake both refuse it, and the model must be left untouched.
    const auto mirror = platform::AffineTransform::scale(-1, 1);
    EXPECT_FALSE(mirroredItem.canBakeContainerTransform(mirror));
    EXPECT_FALSE(mirroredItem.bakeContainerTransform(mirror));
    EXPECT_EQ(mirrored->frame(), Rect::make(0, 0, 20, 10)) << "nothing changed";
}

TEST_F(OrvaneImageItemTest, WriteBackWithoutRotationLeavesTheCentreAndDuplicatesStackOnTop)
{
    const auto model = addImage(Rect::make(0, 0, 20, 10));
    model->setRotationCenter({3, 3});
    auto item = std::make_shared<OrvaneImageItem>(model, engine->defaultLayer()->id());
    engine->add({item});
    item->applyMove({5, 0});
    item->writeBack(*engine);
    EXPECT_EQ(model->frame(), Rect::make(5, 0, 20, 10));
    // The frame moves by 5, but an unrotated image has no use for its centre, so the stored (3, 3)
    // is not shifted along.
    EXPECT_EQ(model->rotationCenter(), (platform::Point {3, 3}));

    item->setZIndex(7);
    const auto first = item->duplicate(*engine);
    const auto second = item->duplicate(*engine);
    ASSERT_TRUE(first && second);
    // A copy goes one above the highest index in use. The first gets 7 + 1 = 8, and the second
    // counts that copy too and gets 9.
    EXPECT_EQ(first->zIndex(), 8);
    EXPECT_EQ(second->zIndex(), 9);
    EXPECT_TRUE(second->isProvisional());
}

} // namespace
} // namespace OrvaneAppKit
