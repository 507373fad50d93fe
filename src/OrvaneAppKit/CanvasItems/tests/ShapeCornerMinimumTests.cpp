/*
 * Exercises the smallest corner radius that a shape takes from its stroke or from its own corners,
 * and how edits of it reach the model. A test picks the presented weight, adds a shape to the
 * engine and edits the item. Those edits stay on the item until writeBack stores them in the
 * model, so the tests look at both sides before and after that call. While the corners are linked
 * they read the stroke's value at the presented weight; once unlinked, each corner has its own.
 */
#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModelCornerMinimums.h"
#include "OrvaneCore/Values/DashPattern.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/ManualMainQueue.h"

#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using KQCanvasCore::CornerID;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::StrokeStyle;
using OrvaneCore::Weight;
using platform::Rect;

// A stroke 2 wide at every weight whose corners keep at least 1, 2 and 3 per weight, linked.
StrokeStyle minimumStroke(std::optional<OrvaneCore::DashPattern> dash = std::nullopt,
    OrvaneCore::StrokeAlignment alignment = OrvaneCore::StrokeAlignment::center)
{
    // The three numbers are for ultralight, regular and black in that order, which is why the
    // tests expect 3 at black and 2 at regular.
    return StrokeStyle(OrvaneCore::Paint::defaultPaint(), OrvaneCore::Weighted(2.0),
        OrvaneCore::StrokeCap::round, OrvaneCore::StrokeJoin::round, 10, std::move(dash), alignment,
        OrvaneCore::Weighted<double>(true, 1, 2, 3), true);
}

// Gives each test its own controller and engine, with a manual main queue installed in place of
// the real one while they are built and used.
class ShapeCornerMinimumTest : public ::testing::Test {
protected:
    // queue is declared before previousQueue, so it already exists when it is installed here.
    // install returns the queue it replaced, and the controller and engine, declared further down,
    // are created with the manual queue in place.
    ShapeCornerMinimumTest()
        : previousQueue(platform::MainQueue::install(queue))
    {
    }
    // Puts the earlier queue back so that the next test in the process does not inherit this one.
    // The body runs before the members are destroyed.
    ~ShapeCornerMinimumTest() override { platform::MainQueue::install(previousQueue); }

    // The item is built at the weight the engine presents at that moment, so a test that wants
    // another weight has to call present first. Each call also points shape at the newest model.
    std::shared_ptr<ShapeItem> add(
        ShapeGeometry geometry, std::optional<StrokeStyle> stroke = minimumStroke())
    {
        // With no stroke given, setStroke is skipped and the model keeps the stroke it was created
        // with.
        shape = controller->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& model) {
            model.setGeometry(std::move(geometry));
            if (stroke)
                model.setStroke(*stroke);
        });
        auto item = std::make_shared<ShapeItem>(shape, engine->defaultLayer()->id(), presentedWeight());
        engine->add({item});
        return item;
    }
    Weight presentedWeight() const { return engine->presentation().weight; }
    void present(Weight weight)
    {
        // Changes a copy of the current presentation, so everything but the weight stays as it
        // was.
        auto presentation = engine->presentation();
        presentation.weight = weight;
        engine->setPresentation(presentation);
    }
    // Reads corners 0 up to corners - 1 through the item, so pending edits show up before they are
    // written back. The caller must pass the shape's real corner count.
    std::vector<double> minimums(const ShapeItem& item, int corners) const
    {
        std::vector<double> values;
        for (int index = 0; index < corners; ++index)
            values.push_back(item.cornerMinimum(CornerID::index(index), *engine));
        return values;
    }

    std::shared_ptr<platform::ManualMainQueue> queue = std::make_shared<platform::ManualMainQueue>();
    std::shared_ptr<platform::MainQueue> previousQueue;
    std::shared_ptr<OrvaneCore::OrvaneModelController> controller
        = OrvaneCore::OrvaneModelController::create();
    std::shared_ptr<PresentingEngine> engine = std::make_shared<PresentingEngine>();
    std::shared_ptr<OrvaneCore::ShapeModel> shape;
};

TEST_F(ShapeCornerMinimumTest, MinimumsNeedAStrokeMinimumWithoutDashOrOutsideAlignment)
{
    const auto square = ShapeGeometry::rectangle(Rect::make(0, 0, 40, 40));
    EXPECT_TRUE(add(square)->cornerMinimumsAvailable(*engine));
    const auto plain = add(square, std::nullopt);
    EXPECT_FALSE(plain->cornerMinimumsAvailable(*engine));
    EXPECT_EQ(plain->cornerMinimum(CornerID::index(0), *engine), 0) << "no minimum on the stroke";
    EXPECT_FALSE(
        add(square, minimumStroke(OrvaneCore::DashPattern::dashed()))->cornerMinimumsAvailable(*engine));
    // The alignment alone decides here: the same undashed stroke is refused outside the outline
    // and accepted inside it.
    EXPECT_FALSE(add(square, minimumStroke(std::nullopt, OrvaneCore::StrokeAlignment::outside))
                     ->cornerMinimumsAvailable(*engine));
    EXPECT_TRUE(add(square, minimumStroke(std::nullopt, OrvaneCore::StrokeAlignment::inside))
                    ->cornerMinimumsAvailable(*engine));
}

TEST_F(ShapeCornerMinimumTest, ASharedMinimumWaitsForTheWriteBackAndThenLinksTheStroke)
{
    present(Weight::black);
    const auto item = add(ShapeGeometry::rectangle(Rect::make(0, 0, 40, 40)));
    EXPECT_EQ(minimums(*item, 4), (std::vector<double> {3, 3, 3, 3})) << "the stroke's value at the weight";
    // Unlinking and giving corner 2 its own 5 leaves a per-corner value behind, which the shared
    // value set next has to replace.
    item->setCornerMinimumsLinked(false, CornerID::index(0), *engine);
    item->setCornerMinimum(5, CornerID::index(2), *engine);

    item->setSharedCornerMinimum(4, *engine);
    EXPECT_TRUE(item->cornerMinimumsLinked(*engine));
    EXPECT_EQ(minimums(*item, 4), (std::vector<double> {4, 4, 4, 4})) << "the shared value before write-back";
    EXPECT_EQ((*shape->stroke().minimumInnerRadius())[Weight::black], 3) << "nothing written yet";

    item->writeBack(*engine);
    const auto stroke = shape->stroke();
    EXPECT_TRUE(stroke.minimumInnerRadiusLinked);
    EXPECT_EQ((*stroke.minimumInnerRadius())[Weight::black], 4);
    EXPECT_FALSE(shape->geometry(Weight::black).cornerMinimum(OrvaneCore::CornerID::index(2)))
        << "the shared value replaced the corner's own";
    EXPECT_EQ(minimums(*item, 4), (std::vector<double> {4, 4, 4, 4})) << "read from the model again";

    // Asks another corner than the one edited earlier, since a shared value applies to all four;
    // -2 reads back as 0.
    item->setSharedCornerMinimum(-2, *engine);
    EXPECT_EQ(item->cornerMinimum(CornerID::index(1), *engine), 0) << "negative minimums are stored as 0";
}

TEST_F(ShapeCornerMinimumTest, UnlinkingSeedsEveryCornerAndPerCornerValuesTravelWithTheGeometry)
{
    present(Weight::black);
    const auto item = add(ShapeGeometry::regularPolygon({20, 20}, {20, 20}, 5, 0));
    item->setCornerMinimumsLinked(false, CornerID::index(0), *engine);
    EXPECT_FALSE(item->cornerMinimumsLinked(*engine));
    EXPECT_EQ(minimums(*item, 5), (std::vector<double>(5, 3))) << "seeded from the stroke at Black";

    // From five corners at 3, corner 1 becomes 6 and corner 3 becomes 0 because -1 is raised to 0.
    // Index -1 matches no corner, so the 9 is dropped and the result is 3, 6, 3, 0, 3.
    item->setCornerMinimum(6, CornerID::index(1), *engine);
    item->setCornerMinimum(-1, CornerID::index(3), *engine);
    item->setCornerMinimum(9, CornerID::index(-1), *engine);
    EXPECT_EQ(minimums(*item, 5), (std::vector<double> {3, 6, 3, 0, 3}));

    item->writeBack(*engine);
    EXPECT_FALSE(shape->stroke().minimumInnerRadiusLinked);
    // Read through the model helper instead of the item, which proves that the values were stored
    // and not just kept pending.
    EXPECT_EQ(OrvaneCore::cornerMinimum(*shape, OrvaneCore::CornerID::index(1), Weight::black), 6);
    EXPECT_EQ(OrvaneCore::cornerMinimum(*shape, OrvaneCore::CornerID::index(3), Weight::black), 0);
    EXPECT_EQ(OrvaneCore::cornerMinimum(*shape, OrvaneCore::CornerID::index(0), Weight::regular), 2)
        << "another weight is seeded from its own stroke value";
    EXPECT_FALSE(item->cornerMinimumsLinked(*engine)) << "now read from the model";

    // Linking discards the corners' own 6 and 0. Corner 1 is named in the call, yet its 6 does not
    // become the shared value; the stroke's 3 at black does.
    item->setCornerMinimumsLinked(true, CornerID::index(1), *engine);
    EXPECT_EQ(minimums(*item, 5), (std::vector<double>(5, 3))) << "linked corners read the stroke again";
}

} // namespace
} // namespace OrvaneAppKit
