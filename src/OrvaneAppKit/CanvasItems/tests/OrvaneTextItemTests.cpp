#include "OrvaneAppKit/CanvasItems/OrvaneTextItem.h"
#include "OrvaneAppKit/ViewModel/PresentingEngine.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/ManualMainQueue.h"
#include "platform/text/tests/TestFonts.h"

#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::ShapeGeometry;
using OrvaneCore::TextAlignment;
using OrvaneCore::TextGeometry;
using OrvaneCore::Weight;
using platform::Rect;

class OrvaneTextItemTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        (void)platform::FontDatabase::useConfigurationFileForShared(platform::testFontConfiguration());
    }

    OrvaneTextItemTest()
        : previousQueue(platform::MainQueue::install(queue))
    {
    }
    ~OrvaneTextItemTest() override { platform::MainQueue::install(previousQueue); }

    static TextGeometry text(std::string string, platform::Point baseline, double size = 20)
    {
        TextGeometry geometry;
        geometry.string = std::move(string);
        geometry.fontSize = size;
        geometry.baseline = baseline;
        return geometry;
    }

    std::shared_ptr<OrvaneCore::ShapeModel> addText(const TextGeometry& geometry)
    {
        return controller->shapes()->newObject(std::nullopt,
            [&](OrvaneCore::ShapeModel& model) { model.setGeometry(ShapeGeometry::text(geometry)); });
    }

    std::shared_ptr<platform::ManualMainQueue> queue = std::make_shared<platform::ManualMainQueue>();
    std::shared_ptr<platform::MainQueue> previousQueue;
    std::shared_ptr<OrvaneCore::OrvaneModelController> controller
        = OrvaneCore::OrvaneModelController::create();
    std::shared_ptr<PresentingEngine> engine = std::make_shared<PresentingEngine>();
};

TEST_F(OrvaneTextItemTest, FrameHangsFromTheBaselineAndAnEmptyTextIsOneUnitWide)
{
    const auto model = addText(text("Hi", {100, 50}));
    OrvaneTextItem item(model, engine->defaultLayer()->id(), Weight::regular);
    const double offset = item.textEngine().firstBaselineOffset();
    EXPECT_EQ(item.frame().origin, (platform::Point {100, 50 - offset}));
    EXPECT_GT(item.frame().size.width, 1);
    EXPECT_EQ(item.textGeometry(Weight::regular).baseline, (platform::Point {100, 50}));

    OrvaneTextItem empty(addText(text("", {0, 0})), engine->defaultLayer()->id(), Weight::regular);
    EXPECT_EQ(empty.frame().size.width, 1);
}

TEST_F(OrvaneTextItemTest, AlignmentKeepsItsAnchorPoint)
{
    OrvaneTextItem item(addText(text("Wide text", {100, 50})), engine->defaultLayer()->id(), Weight::regular);
    const double width = item.frame().size.width;
    item.setAlignment(TextAlignment::center);
    EXPECT_DOUBLE_EQ(item.frame().origin.x, 100 - width / 2);
    item.setAlignment(TextAlignment::right);
    EXPECT_DOUBLE_EQ(item.frame().origin.x + item.frame().size.width, 100);
    EXPECT_EQ(item.textGeometry(Weight::regular).baseline.x, 100) << "the anchor is the right end";
    item.setAlignment(TextAlignment::left);
    EXPECT_DOUBLE_EQ(item.frame().origin.x, 100);
}

TEST_F(OrvaneTextItemTest, UpdateIgnoresAWeightWhoseGeometryIsNotText)
{
    const auto model = addText(text("Hi", {10, 40}));
    OrvaneTextItem item(model, engine->defaultLayer()->id(), Weight::regular);
    const auto before = item.frame();
    model->setGeometry(ShapeGeometry::rectangle(Rect::make(0, 0, 5, 5)));
    model->setLocked(true);
    item.update(*model, Weight::regular);
    EXPECT_EQ(item.frame(), before);
    EXPECT_TRUE(item.isLocked());
}

TEST_F(OrvaneTextItemTest, WriteBackMovesTheBaselineAndKeepsTheAlignment)
{
    const auto model = addText(text("Hi", {10, 40}));
    OrvaneTextItem item(model, engine->defaultLayer()->id(), Weight::regular);
    item.setAlignment(TextAlignment::center);
    item.applyMove({5, 0});
    item.writeBack(*engine);
    const auto stored = *model->geometry().as<TextGeometry>();
    EXPECT_EQ(stored.string, "Hi");
    EXPECT_DOUBLE_EQ(stored.baseline.x, 15);
    EXPECT_DOUBLE_EQ(stored.baseline.y, 40);
    ASSERT_TRUE(stored.styling);
    EXPECT_EQ(stored.styling->alignment, TextAlignment::center);
    EXPECT_EQ(OrvaneTextItem::textFrame(*model, Weight::regular), item.frame());
}

} // namespace
} // namespace OrvaneAppKit
