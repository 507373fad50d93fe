/*
 * Runs the fuzz target inside an ordinary test: each corpus file goes in unchanged, followed by
 * 300 mutations of it. The target's result is not compared with anything, so a bad input shows
 * itself by a crash, a sanitizer report or an escaping exception.
 */
#include "support/InputMutator.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::string> seeds()
{
    std::vector<std::string> result;
    for (const auto& entry : std::filesystem::directory_iterator(ORVANE_FUZZ_CORPUS)) {
        std::ifstream stream(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << stream.rdbuf();
        result.push_back(text.str());
    }
    return result;
}

} // namespace

TEST(IconSourceWireFuzzTarget, SurvivesSeedsAndTheirMutations)
{
    auto pool = seeds();
    // With an empty corpus the loop below would run nothing and the test would pass.
    ASSERT_FALSE(pool.empty());
    OrvaneTestSupport::InputMutator mutations {
        .tokens = {"{", "}", "[", "]", ":", ",", "\"", "null", "1.5", "-0", "1e999", "\"kind\"", "\"svg\"",
            "\"payload\"", "\xff", "\\u0000"},
        .pool = pool,
        .overwriteFromTokens = true};
    // The fixed seed repeats the same random sequence in each run.
    std::mt19937 random(20261228);
    for (const auto& seed : pool) {
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
        for (int round = 0; round < 300; ++round) {
            auto input = mutations.mutated(seed, random);
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
        }
    }
}
