/*
 * Exercises the inner-fillets store and the warmer that fills it from background jobs. The store
 * test calls the store directly with a solver that counts its runs. The warmer tests place shapes
 * on a stub canvas, which offers them as candidates whose keys differ by weight, and call warm()
 * on it. Finished passes show up once the manual main queue has been pumped, so the tests pump
 * until isWarming() turns false before they expect warmed entries. Latches copied into the solver
 * closures hold jobs back until a test releases them.
 */
#include "OrvaneAppKit/CompileStore/InnerFilletsStore.h"
#include "OrvaneAppKit/CompileStore/InnerFilletsWarmer.h"
#include "OrvaneAppKit/CompileStore/tests/ManualQueueFixture.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <atomic>
#include <latch>

using namespace OrvaneAppKit;
using OrvaneCore::Weight;

namespace {

// Sets just the moat and the weight and leaves other fields at their defaults, so two calls with
// equal arguments give keys that match in the store.
InnerFilletsKey keyWithMoat(double moat, Weight weight = Weight::regular)
{
    InnerFilletsKey key;
    key.moat = moat;
    key.weight = weight;
    return key;
}

// The square's side tells solutions apart: the store test passes its running count, so a needless
// second solve would give side 2 instead of 1.
InnerFilletsSolution inkOf(double size)
{
    return {platform::GraphicsPath::rect(platform::Rect::make(0, 0, size, size)), std::nullopt};
}

// A canvas of shape items whose inputs differ by weight; each solve counts itself and may wait.
class StubCanvas : public InnerFilletsWarmSource {
public:
    std::shared_ptr<InnerFilletsStore> innerFilletsStore() const override { return store; }
    Weight displayedWeight() const override { return Weight::regular; }
    std::vector<InnerFilletsCandidate> innerFilletCandidates() const override
    {
        std::vector<InnerFilletsCandidate> candidates;
        for (const auto& [shape, insideContainer] : shapes) {
            // The gate is copied when the candidates are built, so changing it later affects only
            // later passes. The canvas is captured as a plain pointer and has to outlive the jobs.
            candidates.push_back({shape, insideContainer, [this, gate = gate](Weight weight) {
                                      return std::optional<InnerFilletsCandidate::Input>(
                                          {keyWithMoat(1, weight), [this, gate] {
                                               // A null gate means solving at once. The wait comes
                                               // before the count, so a held job has not been
                                               // counted yet.
                                               if (gate)
                                                   gate->wait();
                                               ++solves;
                                               return inkOf(1);
                                           }});
                                  }});
        }
        return candidates;
    }

    std::shared_ptr<InnerFilletsStore> store = std::make_shared<InnerFilletsStore>();
    std::vector<std::pair<std::shared_ptr<OrvaneCore::ShapeModel>, bool>> shapes;
    std::shared_ptr<std::latch> gate;
    // Atomic because jobs may run on several threads, and mutable because the closures come from a
    // const method.
    mutable std::atomic<int> solves {0};
};

class InnerFilletsWarmerTest : public OrvaneAppKitTests::ManualQueueFixture {
protected:
    // Adds a shape to the model and to the canvas. The defaults describe a stroke that can have
    // fillets: undashed, centred, with a minimum inner radius of 2. Changing one argument takes
    // away one of these conditions.
    std::shared_ptr<OrvaneCore::ShapeModel> addShape(
        std::optional<OrvaneCore::DashPattern> dash = std::nullopt,
        OrvaneCore::StrokeAlignment alignment = OrvaneCore::StrokeAlignment::center, bool wantsFillets = true)
    {
        auto shape = model->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& made) {
            made.setGeometry(OrvaneCore::ShapeGeometry::rectangle(platform::Rect::make(0, 0, 20, 20)));
            auto stroke = made.stroke();
            stroke.setDash(dash);
            stroke.alignment = alignment;
            stroke.setMinimumInnerRadius(
                wantsFillets ? std::optional(OrvaneCore::Weighted<double>(2)) : std::nullopt);
            made.setStroke(stroke);
        });
        canvas.shapes.push_back({shape, false});
        return shape;
    }

    std::shared_ptr<OrvaneCore::OrvaneModelController> model = OrvaneCore::OrvaneModelController::create();
    // Declared before the warmer, so the warmer is destroyed first, while the canvas still exists.
    StubCanvas canvas;
    std::shared_ptr<InnerFilletsWarmer> warmer = std::make_shared<InnerFilletsWarmer>();
};

} // namespace

TEST(InnerFilletsStoreTest, SolvesEachInputOnceAndKeepsTheNewestEight)
{
    InnerFilletsStore store;
    const auto shape = KQFile::ModelID::random(OrvaneCore::ShapeModel::modelType());
    int solves = 0;
    const auto solve = [&] {
        ++solves;
        return inkOf(solves);
    };
    const auto first = store.solution(shape, keyWithMoat(0), solve);
    EXPECT_EQ(store.solution(shape, keyWithMoat(0), solve), first);
    EXPECT_EQ(store.solveCount(), 1u);
    // Moats 1 to 8 on top of 0 make nine keys for one shape. The store keeps eight, so 0 is
    // dropped and 1 to 8 stay.
    for (int moat = 1; moat <= 8; ++moat)
        store.solution(shape, keyWithMoat(moat), solve);
    EXPECT_EQ(store.entryCount(shape), 8u);
    EXPECT_FALSE(store.contains(keyWithMoat(0), shape));
    EXPECT_TRUE(store.contains(keyWithMoat(1), shape));
    EXPECT_TRUE(store.contains(keyWithMoat(8), shape));
    store.removeEntries(shape);
    EXPECT_EQ(store.entryCount(shape), 0u);
}

TEST_F(InnerFilletsWarmerTest, WarmsEveryWeightSharingTheDisplayedGeometry)
{
    auto linked = addShape();
    warmer->warm(canvas, *model);
    EXPECT_EQ(warmer->lastJobCount(), 3u);
    ASSERT_TRUE(pumpUntil([&] { return !warmer->isWarming(); }));
    EXPECT_EQ(canvas.store->warmedCount(), 3u);
    // Everything is held now: the next pass has nothing to do and starts no task.
    warmer->warm(canvas, *model);
    EXPECT_EQ(warmer->lastJobCount(), 0u);
    EXPECT_FALSE(warmer->isWarming());

    // The stub's keys ignore geometry, so without this removal the next pass would find everything
    // held and count no jobs.
    canvas.store->removeEntries(linked->id());
    // Once unlinked, black gets a rectangle of its own and no longer shares the displayed
    // geometry, which takes the count from 3 to 2.
    linked->setLinkGeometryAcrossWeights(false);
    linked->setGeometry(
        OrvaneCore::ShapeGeometry::rectangle(platform::Rect::make(0, 0, 30, 30)), Weight::black);
    warmer->warm(canvas, *model);
    EXPECT_EQ(warmer->lastJobCount(), 2u);
    ASSERT_TRUE(pumpUntil([&] { return !warmer->isWarming(); }));
}

TEST_F(InnerFilletsWarmerTest, StrokesThatCannotHaveFilletsScheduleNothing)
{
    // Each shape fails one condition: a dash is present, even though it is built from an empty
    // list, the stroke lies outside, or no inner radius is asked for.
    addShape(OrvaneCore::DashPattern({}, 0));
    addShape(std::nullopt, OrvaneCore::StrokeAlignment::outside);
    addShape(std::nullopt, OrvaneCore::StrokeAlignment::center, false);
    warmer->warm(canvas, *model);
    EXPECT_EQ(warmer->lastJobCount(), 0u);
    EXPECT_FALSE(warmer->isWarming());
}

TEST_F(InnerFilletsWarmerTest, StalePassLeavesTheNewerTaskInPlace)
{
    addShape();
    // One latch for each pass lets the test release the cancelled pass while the newer one stays
    // blocked.
    auto firstGate = std::make_shared<std::latch>(1);
    auto secondGate = std::make_shared<std::latch>(1);
    canvas.gate = firstGate;
    warmer->warm(canvas, *model);
    EXPECT_TRUE(warmer->isWarming());
    // The second pass cancels the first, whose jobs are held at their own gate.
    canvas.gate = secondGate;
    warmer->warm(canvas, *model);
    firstGate->count_down();
    // The cancelled pass ends while the newer one still runs: the newer task stays recorded.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    // The condition is just elapsed time, which gives the cancelled pass 100 milliseconds of
    // pumping to hand back its end.
    pumpUntil([&] { return std::chrono::steady_clock::now() > until; });
    EXPECT_TRUE(warmer->isWarming());
    EXPECT_EQ(canvas.store->warmedCount(), 0u);
    secondGate->count_down();
    ASSERT_TRUE(pumpUntil([&] { return !warmer->isWarming(); }));
    EXPECT_EQ(canvas.store->warmedCount(), 3u);
    EXPECT_EQ(canvas.store->entryCount(canvas.shapes.front().first->id()), 3u);
}
