// The settings the programs' allocator starts with, read back from the allocator itself in a
// program linked as the editor is, and what they do when new threads start allocating.

#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

extern "C" int mallctl(
    const char* name, void* oldValue, std::size_t* oldLength, void* newValue, std::size_t newLength);

namespace {

template<typename Value> Value allocatorValue(const std::string& name)
{
    Value value {};
    std::size_t length = sizeof value;
    EXPECT_EQ(mallctl(name.c_str(), &value, &length, nullptr, 0), 0) << name;
    return value;
}

// The count of background threads the allocator has started, or been asked to start.
std::size_t backgroundThreadCount()
{
    std::uint64_t epoch = 1;
    mallctl("epoch", nullptr, nullptr, &epoch, sizeof epoch);
    return allocatorValue<std::size_t>("stats.background_thread.num_threads");
}

TEST(AllocatorSettings, ProgramStartsWithTheShippedSettings)
{
    EXPECT_TRUE(allocatorValue<bool>("opt.background_thread"))
        << "freed pages would be given back by whichever thread allocates next, the main one too";
    EXPECT_EQ(allocatorValue<std::size_t>("opt.tcache_max"), std::size_t {1} << 20);
    EXPECT_EQ(allocatorValue<std::size_t>("opt.max_background_threads"), 1u);
}

// Threads that start allocating, as the task pool's do when the first compile of a document
// starts them, each get an arena of their own; none of them may wake the background thread to
// start another, which would sweep the main arena's freed pages during that compile.
TEST(AllocatorSettings, NewThreadsStartNoFurtherBackgroundThread)
{
    std::vector<void*> kept(1000);
    for (void*& block : kept)
        block = ::operator new(256);
    for (void* block : kept)
        ::operator delete(block);
    ASSERT_EQ(backgroundThreadCount(), 1u);

    std::vector<std::thread> threads;
    for (int index = 0; index < 4; ++index)
        threads.emplace_back([] {
            std::vector<std::vector<char>> blocks;
            for (int block = 0; block < 200; ++block)
                blocks.emplace_back(4096 + 64 * block);
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(backgroundThreadCount(), 1u);
}

} // namespace
