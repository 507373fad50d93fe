// A short, deterministic fuzzing pass over the SVG reader: seed icons and hostile snippets, each
// mutated by byte flips, insertions, deletions and splices.

#include "support/InputMutator.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>
#include <vector>

// The fuzz target is linked in and called directly with C linkage, so the inputs take the same
// entry point a fuzzing engine would use.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::string> seeds()
{
    std::vector<std::string> result = {
        "<svg><use href='#a'/><g id='a'><use href='#a'/><rect width='1' height='1' "
        "clip-path='url(#a)'/></g></svg>",
        "<svg><switch><text systemLanguage='en'>a<tspan x='1'>b</tspan></text></switch></svg>",
        "<svg><style>.a{fill:url(#g)}</style><linearGradient id='g' href='#g'/><path class='a' d='M0 "
        "0h1v1z'/></svg>",
        "<!DOCTYPE svg [<!ENTITY e 'x'>]><svg transform='rotate(1 2 3)'>&e;<![CDATA[y]]></svg>",
    };
    // The iterator throws when the folder does not exist, so a wrong fixture path fails the test
    // instead of leaving it with only the four snippets.
    std::filesystem::path icons = std::filesystem::path(ORVANE_FIXTURES_DIR) / "icons" / "phosphor-regular";
    for (const auto& entry : std::filesystem::directory_iterator(icons)) {
        if (entry.path().extension() != ".svg")
            continue;
        std::ifstream stream(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << stream.rdbuf();
        result.push_back(text.str());
    }
    return result;
}

OrvaneTestSupport::InputMutator mutator(std::vector<std::string> pool)
{
    // Fragments that break structure when spliced in: "e999" after a digit makes a number beyond
    // the double range, and "\xff" is a byte that valid UTF-8 never contains.
    return {.tokens = {"<", ">", "/>", "\"", "'", "&", ";", "#", "(", ")", "url(#a)", "<use href='#a'/>",
                "<g>", "</g>", "e999", "-", ".", "\xff", "<![CDATA[", "]]>", "<!--", "-->", "id='a'"},
        .pool = std::move(pool)};
}

} // namespace

TEST(SVGReaderFuzzTarget, SurvivesSeedsAndTheirMutations)
{
    auto pool = seeds();
    const auto mutations = mutator(pool);
    std::mt19937 random(20261221);
    for (const auto& seed : pool) {
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
        // Each round mutates the untouched seed, so changes do not pile up from one round to the
        // next. Nothing is asserted about the result: the test passes when every call returns.
        for (int round = 0; round < 250; ++round) {
            auto input = mutations.mutated(seed, random);
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
        }
    }
}
