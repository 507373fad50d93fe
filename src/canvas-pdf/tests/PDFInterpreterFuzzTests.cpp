// A short, deterministic fuzzing pass over the PDF content interpreter: hostile content streams
// and icons converted to PDF, each mutated by byte flips, operator insertions, deletions and
// splices.

#include "support/InputMutator.h"
#include "support/TemporaryDirectory.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::string contents(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

std::vector<std::string> seeds(const std::filesystem::path& scratch)
{
    std::vector<std::string> result = {
        // Every kind of path, paint and clip operator, with the state stack around them.
        "q 1 0 0 1 5 5 cm 0 0 10 10 re W n 1 0 0 rg 0 0 m 10 0 l 10 10 5 5 0 10 c h f Q "
        "q 2 w [3 1] 0 d 1 J 1 j 0 0 1 RG 0 0 m 5 5 v 9 9 0 0 y S Q B* b b* n",
        // Forms (one restoring more than it saved, one calling itself), unbalanced Q, and text,
        // images and shadings.
        "q Q Q Q /F Do 0 0 5 5 re f /G Do Q Q BT /F1 12 Tf (x) Tj ET /Im Do /Sh sh "
        "BI /W 1 /H 1 /BPC 8 /CS /G ID \x01 EI",
        // Numbers no geometry can hold, and operators short of operands.
        "1e308 1e308 m -1e308 1e308 l 1e308 0 0 1e308 0 0 cm 0 0 1e-308 1e-308 re f "
        "0 0 0 0 0 0 cm 0 0 1 1 re f m l c re cm rg RG k K sc scn [1e308 0] 0 d",
        "q q q q q q q q q q q q q q q q q q q q q q q q q q q q q q 0 0 1 1 re W* n",
    };
    // Icons as a vector graphics library writes them, with their streams left uncompressed so
    // that mutations hit operators.
    if (std::system("command -v rsvg-convert > /dev/null 2>&1 && command -v qpdf > /dev/null 2>&1") == 0) {
        const std::filesystem::path icons
            = std::filesystem::path(ORVANE_FIXTURES_DIR) / "icons" / "phosphor-bold";
        int taken = 0;
        for (const auto& entry : std::filesystem::directory_iterator(icons)) {
            if (entry.path().extension() != ".svg" || taken == 4)
                continue;
            const auto pdf = scratch / (entry.path().stem().string() + ".pdf");
            const auto plain = scratch / (entry.path().stem().string() + "-plain.pdf");
            const std::string command = "rsvg-convert -f pdf '" + entry.path().string() + "' -o '"
                + pdf.string() + "' && qpdf --stream-data=uncompress '" + pdf.string() + "' '"
                + plain.string() + "'";
            if (std::system(command.c_str()) == 0) {
                result.push_back(contents(plain));
                ++taken;
            }
        }
    }
    return result;
}

OrvaneTestSupport::InputMutator mutator(std::vector<std::string> pool)
{
    // No second call of the self-drawing form: each one doubles the work of the page up to the
    // nesting limit, which is tried once below rather than in every mutation.
    return {.tokens = {" q ", " Q ", " cm ", " re ", " f ", " W n ", " 1e308 ", " -0 ", " [ ", " ] ", " << ",
                " >> ", " ( ", " ) ", " BI ", " ID ", " EI ", " BT ", " ET ", " % ", " endstream ", " obj ",
                " 0 R ", "\xff", " h ", " S ", " 9 9 l ", " /Im Do ", " /F Do ", " /G Do "},
        .pool = std::move(pool)};
}

} // namespace

TEST(PDFInterpreterFuzzTarget, SurvivesSeedsAndTheirMutations)
{
    OrvaneTestSupport::TemporaryDirectory scratch;
    const auto pool = seeds(scratch.path());
    const auto mutations = mutator(pool);
    std::mt19937 random(20261226);
    for (const auto& seed : pool) {
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
        for (int round = 0; round < 150; ++round) {
            const auto input = mutations.mutated(seed, random);
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
        }
    }
}
