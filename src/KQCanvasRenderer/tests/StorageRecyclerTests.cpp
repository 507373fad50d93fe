/*
 * Checks that a StorageRecycler destroys a retired list's elements on another thread and hands the
 * emptied storage back, and that a DisplayList using this for large frames still records and draws
 * as a fresh one does. Each Probe writes the id of the thread that destroys it into a shared
 * DestroyedOn, under its mutex. The test thread polls with waitFor until that work shows.
 */
#include "KQCanvasRenderer/DisplayList.h"
#include "KQCanvasRenderer/StorageRecycler.h"
#include "platform/graphics/CairoGraphicsContext.h"
#include "platform/graphics/Rect.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace {

using KQCanvasRenderer::DisplayList;
using KQCanvasRenderer::StorageRecycler;

// Notes the thread each element is destroyed on.
struct DestroyedOn {
    std::mutex mutex;
    std::vector<std::thread::id> threads;

    std::size_t count()
    {
        const std::lock_guard lock(mutex);
        return threads.size();
    }
};

struct Probe {
    DestroyedOn* record = nullptr;

    explicit Probe(DestroyedOn* destroyedOn)
        : record(destroyedOn)
    {
    }
    // Empties the source, so a moved-from probe records nothing. Without this, a vector that grows
    // and moves its probes would count one element several times.
    Probe(Probe&& other) noexcept
        : record(std::exchange(other.record, nullptr))
    {
    }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;
    Probe& operator=(Probe&&) = delete;
    ~Probe()
    {
        if (!record)
            return;
        const std::lock_guard lock(record->mutex);
        record->threads.push_back(std::this_thread::get_id());
    }
};

// Gives up after 20 seconds. The condition is not called again once it holds, so one that takes
// storage as a side effect keeps what it took.
template<typename Done> bool waitFor(Done done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(StorageRecycler, DestroysARetiredListOnThePoolAndGivesItsStorageBack)
{
    DestroyedOn destroyed;
    StorageRecycler<Probe> recycler;
    std::vector<Probe> list;
    // Room for 1000 with only 300 added: the vector never reallocates, and the capacity checked
    // later can't be mistaken for the element count.
    list.reserve(1000);
    for (int i = 0; i < 300; ++i)
        list.emplace_back(&destroyed);
    const Probe* storage = list.data();
    recycler.retire(list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.capacity(), 0u);

    std::optional<std::vector<Probe>> back;
    ASSERT_TRUE(waitFor([&] { return (back = recycler.takeLargerThan(0)).has_value(); }));
    EXPECT_TRUE(back->empty());
    EXPECT_EQ(back->data(), storage);
    EXPECT_GE(back->capacity(), 1000u);
    // Checked without a further wait: storage may come back only after the last element is
    // destroyed.
    ASSERT_EQ(destroyed.count(), 300u);
    // Read without the mutex, since all 300 probes have recorded and nothing more is appended.
    for (const std::thread::id thread : destroyed.threads)
        EXPECT_NE(thread, std::this_thread::get_id());
    // Taken once; a list retired again gives its storage back again.
    EXPECT_FALSE(recycler.takeLargerThan(0));
    back->reserve(2000);
    recycler.retire(*back);
    ASSERT_TRUE(waitFor([&] { return recycler.takeLargerThan(1999).has_value(); }));
}

TEST(StorageRecycler, AListRetiredByARecyclerThatIsGoneIsStillDestroyed)
{
    DestroyedOn destroyed;
    {
        StorageRecycler<Probe> recycler;
        std::vector<Probe> list;
        for (int i = 0; i < 50; ++i)
            list.emplace_back(&destroyed);
        recycler.retire(list);
    }
    // The recycler has left its scope, but probes may still be pending, so the record they point
    // to is declared outside that block.
    EXPECT_TRUE(waitFor([&] { return destroyed.count() == 50; }));
}

// The canvas records each frame into one list; the full frame before a drag's first step holds
// an operation or more per shape, which the main thread used to destroy at that step.
TEST(StorageRecycler, ADisplayListLeavesALargeFrameToThePoolAndDrawsTheNextAsAFreshListDoes)
{
    auto record = [](platform::GraphicsContext& list, int shapes) {
        list.setFillColor(platform::Color::sRGB(0.2, 0.4, 0.6));
        for (int i = 0; i < shapes; ++i) {
            // Keeps shapes inside the 100 by 100 window: shape 5999 lands at x 59, y 66, and no
            // right edge passes 96.
            list.addRect(platform::Rect::make(i % 90, (i / 90) % 90, 7, 5));
            list.fillPath();
        }
    };
    const platform::Rect window = platform::Rect::make(0, 0, 100, 100);
    DisplayList list(100, 100);
    list.setDestroysLargeFramesElsewhere(true);
    for (int frame = 0; frame < 4; ++frame) {
        list.reset();
        record(list, 6000);
        DisplayList fresh(100, 100);
        record(fresh, 6000);
        EXPECT_EQ(list.operationCount(), fresh.operationCount());
        EXPECT_EQ(list.digest({}, window), fresh.digest({}, window));
    }
    list.reset();
    // Still zero after five resets, four of them on 6000-shape frames.
    EXPECT_EQ(list.operationsDestroyedInReset(), 0u);
    // Small frames, a drag's, are emptied in place.
    record(list, 10);
    const std::size_t small = list.operationCount();
    list.reset();
    EXPECT_EQ(list.operationsDestroyedInReset(), small);

    // Left to the list's own thread unless asked.
    record(list, 6000);
    const std::size_t large = list.operationCount();
    list.setDestroysLargeFramesElsewhere(false);
    list.reset();
    // The counter adds up over resets, so the earlier small frame is still in it.
    EXPECT_EQ(list.operationsDestroyedInReset(), small + large);

    auto bitmap = platform::CairoGraphicsContext::createImage(100, 100);
    auto expected = platform::CairoGraphicsContext::createImage(100, 100);
    record(list, 6000);
    list.replay(*bitmap, {}, window);
    record(*expected, 6000);
    const std::optional<platform::Image> drawn = bitmap->makeImage();
    const std::optional<platform::Image> wanted = expected->makeImage();
    // Both images must exist before they are dereferenced below.
    ASSERT_TRUE(drawn && wanted);
    EXPECT_TRUE(std::ranges::equal(drawn->premultipliedARGB32(), wanted->premultipliedARGB32()));
}

} // namespace
