// The boolean operations on real icon outlines, judged by sampled containment against the
// operands' own exact containment rather than against earlier results.
#include "BooleanOracle.h"
#include "support/SvgPathData.h"

#include "KQCanvasCore/Geometry/PathText.h"

#include <cctype>
#include <cstdlib>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace KQCanvasCore {
namespace {

using TestSupport::loadIcon;
using Op = Path::BooleanOp;

// Every pair of operands goes through all four, so an operation added to Path::BooleanOp must be
// listed here as well to be covered.
constexpr Op allOps[] {Op::union_, Op::intersection, Op::difference, Op::exclusion};

// A missing icon is recorded as a failure, but the test carries on with an empty path. EXPECT is
// used because the ASSERT macros return without a value and so only work in void functions.
Path loaded(const std::string& name)
{
    auto icon = loadIcon(name);
    EXPECT_TRUE(icon.has_value()) << name;
    return icon ? icon->path : Path {};
}

// Shared check behind the parameterized and random tests. For each operation it asks two things of
// the result: that its subpaths are closed, and that the oracle finds no mismatch under the
// default options, which means a grid of 32 by 32 points plus those beside the edges. Failures do
// not stop the loop, so one run shows all the operations that disagree.
void expectAgreesWithOracle(const Path& a, const Path& b, const std::string& label)
{
    for (Op op : allOps) {
        Path::BooleanNotes notes;
        Path result = a.boolean(op, b, notes);
        for (const Subpath& subpath : result.subpaths)
            EXPECT_TRUE(subpath.isClosed) << label;
        auto mismatches = TestSupport::oracleMismatches(op, a, b, result);
        // The streamed message is built only when the expectation fails, so passing cases never
        // pay for the fixture text.
        EXPECT_TRUE(mismatches.empty())
            << label << ": " << TestSupport::describeFailure(op, a, b, result, mismatches);
    }
}

// A test name from an icon file: "material-symbols-400/check_circle.svg" gives "check_circle".
std::string iconName(const char* path)
{
    std::string name(path);
    // Without a slash, find gives npos, and npos + 1 wraps to 0, which keeps the whole name.
    name = name.substr(name.find('/') + 1);
    name = name.substr(0, name.find('.'));
    for (char& c : name) {
        // GoogleTest accepts only letters, digits and underscores in parameter names, so
        // "magnifying-glass" becomes "magnifying_glass". The cast is needed because isalnum is
        // undefined for negative char values.
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

struct WeightPair {
    const char* regular;
    const char* heavy;
};

// The same icon in two weights: near-parallel curves, shared straight runs, nested holes.
class IconWeightPairs : public testing::TestWithParam<WeightPair> { };

// The regular icon is operand A and the heavy one B, which matters for difference: it leaves what
// the regular weight covers and the heavy one does not.
TEST_P(IconWeightPairs, AgreeWithOracle)
{
    expectAgreesWithOracle(loaded(GetParam().regular), loaded(GetParam().heavy), GetParam().regular);
}

// Test names come from the regular file alone and must be unique within one instantiation, so a
// second pair with the same regular icon would need another naming scheme.
INSTANTIATE_TEST_SUITE_P(MaterialSymbols, IconWeightPairs,
    testing::Values(WeightPair {"material-symbols-400/favorite.svg", "material-symbols-700/favorite.svg"},
        WeightPair {"material-symbols-400/home.svg", "material-symbols-700/home.svg"},
        WeightPair {"material-symbols-400/settings.svg", "material-symbols-700/settings.svg"},
        WeightPair {"material-symbols-400/account_circle.svg", "material-symbols-700/account_circle.svg"},
        WeightPair {"material-symbols-400/search.svg", "material-symbols-700/search.svg"},
        WeightPair {"material-symbols-400/star.svg", "material-symbols-700/star.svg"},
        WeightPair {"material-symbols-400/cloud.svg", "material-symbols-700/cloud.svg"},
        WeightPair {"material-symbols-400/lock.svg", "material-symbols-700/lock.svg"},
        WeightPair {"material-symbols-400/delete.svg", "material-symbols-700/delete.svg"},
        WeightPair {"material-symbols-400/check_circle.svg", "material-symbols-700/check_circle.svg"},
        WeightPair {"material-symbols-400/bolt.svg", "material-symbols-700/bolt.svg"},
        WeightPair {"material-symbols-400/pets.svg", "material-symbols-700/pets.svg"},
        WeightPair {"material-symbols-400/mail.svg", "material-symbols-700/mail.svg"},
        WeightPair {"material-symbols-400/visibility.svg", "material-symbols-700/visibility.svg"},
        WeightPair {"material-symbols-400/face.svg", "material-symbols-700/face.svg"}),
    [](const auto& info) { return iconName(info.param.regular); });

// Star, cloud and lock also appear in the suite above; the Phosphor prefix keeps their full test
// names apart.
INSTANTIATE_TEST_SUITE_P(Phosphor, IconWeightPairs,
    testing::Values(WeightPair {"phosphor-regular/heart.svg", "phosphor-bold/heart-bold.svg"},
        WeightPair {"phosphor-regular/star.svg", "phosphor-bold/star-bold.svg"},
        WeightPair {"phosphor-regular/gear.svg", "phosphor-bold/gear-bold.svg"},
        WeightPair {"phosphor-regular/house.svg", "phosphor-bold/house-bold.svg"},
        WeightPair {"phosphor-regular/cloud.svg", "phosphor-bold/cloud-bold.svg"},
        WeightPair {"phosphor-regular/lock.svg", "phosphor-bold/lock-bold.svg"},
        WeightPair {"phosphor-regular/magnifying-glass.svg", "phosphor-bold/magnifying-glass-bold.svg"},
        WeightPair {"phosphor-regular/smiley.svg", "phosphor-bold/smiley-bold.svg"},
        WeightPair {"phosphor-regular/bell.svg", "phosphor-bold/bell-bold.svg"},
        WeightPair {"phosphor-regular/user.svg", "phosphor-bold/user-bold.svg"}),
    [](const auto& info) { return iconName(info.param.regular); });

// Only the second icon is moved; the first stays where its file puts it.
struct MovedPair {
    const char* first;
    const char* second;
    platform::AffineTransform moveSecond;
};

// Different icons, or one icon moved over itself: proper curve crossings, tangencies and edges
// that run along each other after a pure translation along an axis.
class IconOverlays : public testing::TestWithParam<MovedPair> { };

TEST_P(IconOverlays, AgreeWithOracle)
{
    Path a = loaded(GetParam().first);
    Path b = loaded(GetParam().second).applying(GetParam().moveSecond);
    expectAgreesWithOracle(a, b, std::string(GetParam().first) + " / " + GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Corpus, IconOverlays,
    testing::Values(
        MovedPair {"material-symbols-400/favorite-fill.svg", "material-symbols-400/star-fill.svg", {}},
        MovedPair {"material-symbols-400/home-fill.svg", "material-symbols-400/home-fill.svg",
            platform::AffineTransform::translation(13, 0)},
        MovedPair {"material-symbols-400/star-fill.svg", "material-symbols-400/star-fill.svg",
            platform::AffineTransform::translation(7.3, 4.1)},
        MovedPair {"material-symbols-700/settings.svg", "material-symbols-700/settings.svg",
            platform::AffineTransform::rotation(0.3).translatedBy(0, 0)},
        MovedPair {"phosphor-regular/heart.svg", "phosphor-bold/gear-bold.svg", {}},
        MovedPair {"phosphor-bold/smiley-bold.svg", "phosphor-bold/smiley-bold.svg",
            platform::AffineTransform::translation(0, 9.5)},
        MovedPair {"phosphor-regular/lock.svg", "material-symbols-400/lock.svg", {}},
        MovedPair {"material-symbols-400/mail.svg", "material-symbols-400/mail.svg",
            platform::AffineTransform::translation(20, 20)}),
    [](const auto& info) {
        // The zero-based index keeps names unique even if the same two icons are listed again with
        // another move. The second entry is named "home_fill_over_home_fill_1".
        return iconName(info.param.first) + "_over_" + iconName(info.param.second) + "_"
            + std::to_string(info.index);
    });

} // namespace
} // namespace KQCanvasCore

namespace KQCanvasCore {
namespace {

// The oracle must see the difference between operations, or it proves nothing.
TEST(BooleanOracle, RejectsTheResultOfAnotherOperation)
{
    Path a = loaded("material-symbols-400/favorite.svg");
    Path b
        = loaded("material-symbols-700/favorite.svg").applying(platform::AffineTransform::translation(6, 3));
    Path united = a.unionWith(b);
    Path intersected = a.intersection(b);
    // Points covered by just one operand give this away: the union should hold them and the
    // intersection does not. The next check is the same in reverse.
    EXPECT_FALSE(TestSupport::oracleMismatches(Op::union_, a, b, intersected).empty());
    EXPECT_FALSE(TestSupport::oracleMismatches(Op::intersection, a, b, united).empty());
    // Passing A itself as the difference is wrong only where B overlaps it, so this needs the two
    // icons to share some area.
    EXPECT_FALSE(TestSupport::oracleMismatches(Op::difference, a, b, a).empty());
    // A union covers at least what A covers; asking for half leaves ample room and still catches
    // an empty or mostly lost result.
    EXPECT_GT(united.enclosedArea(), a.enclosedArea() / 2);
    ::testing::Test::RecordProperty("unionSubpaths", static_cast<int>(united.subpaths.size()));
    std::fprintf(stderr, "union %zu subpaths, intersection %zu, area %g %g\n", united.subpaths.size(),
        intersected.subpaths.size(), united.enclosedArea(), intersected.enclosedArea());
}

} // namespace
} // namespace KQCanvasCore

namespace KQCanvasCore {
namespace {

// The random test loads these in order and uses one index for both the path and its name in the
// label. Adding, removing or reordering entries changes which icons a seed picks.
const char* const corpus[] {"material-symbols-400/favorite.svg", "material-symbols-400/home.svg",
    "material-symbols-400/settings.svg", "material-symbols-400/account_circle.svg",
    "material-symbols-400/search.svg", "material-symbols-400/star.svg", "material-symbols-400/cloud.svg",
    "material-symbols-400/lock.svg", "material-symbols-400/delete.svg",
    "material-symbols-400/check_circle.svg", "material-symbols-400/bolt.svg", "material-symbols-400/pets.svg",
    "material-symbols-400/mail.svg", "material-symbols-400/visibility.svg", "material-symbols-400/face.svg",
    "material-symbols-400/favorite-fill.svg", "material-symbols-400/star-fill.svg",
    "material-symbols-400/home-fill.svg", "material-symbols-700/settings.svg",
    "material-symbols-700/face.svg", "phosphor-regular/heart.svg", "phosphor-regular/gear.svg",
    "phosphor-regular/house.svg", "phosphor-regular/smiley.svg", "phosphor-regular/bell.svg",
    "phosphor-bold/star-bold.svg", "phosphor-bold/lock-bold.svg", "phosphor-bold/user-bold.svg",
    "phosphor-bold/cloud-bold.svg"};

// Random pairs of corpus icons, moved by whole and fractional steps so that edges sometimes align.
// ORVANE_BOOLEAN_ICON_SEEDS widens the search for a local run.
TEST(IconRandomOverlays, AgreeWithOracle)
{
    // A value of N runs seeds 1 to N, so any run wider than the default repeats the first eight.
    unsigned seeds = 8;
    if (const char* value = std::getenv("ORVANE_BOOLEAN_ICON_SEEDS"))
        seeds = static_cast<unsigned>(std::strtoul(value, nullptr, 10));
    std::vector<Path> icons;
    for (const char* name : corpus)
        icons.push_back(loaded(name));
    for (unsigned seed = 1; seed <= seeds; ++seed) {
        // A fresh generator for each seed lets a failing seed be repeated without the ones before
        // it. The standard fixes the output of mt19937 but not that of the distributions, so
        // another standard library may draw other pairs from the same seed.
        std::mt19937 random(seed);
        // Both ends are included, hence the size less one.
        std::uniform_int_distribution<std::size_t> pick(0, icons.size() - 1);
        std::uniform_int_distribution<int> step(-12, 12);
        // The draws must stay in this order, or the seeds stand for other cases. Both picks may
        // land on the same icon, which is then laid over itself, exactly so when both steps are
        // zero.
        std::size_t first = pick(random);
        std::size_t second = pick(random);
        // Even seeds move by whole units in x, and multiples of three do so in y. With a step of 5
        // on both axes, seed 2 moves by (5, 3.05), and seed 6 by (5, 5).
        double dx = step(random) * (seed % 2 == 0 ? 1.0 : 0.37);
        double dy = step(random) * (seed % 3 == 0 ? 1.0 : 0.61);
        Path b = icons[second].applying(platform::AffineTransform::translation(dx, dy));
        expectAgreesWithOracle(icons[first], b,
            fmt::format("seed {}: {} / {} moved by ({}, {})", seed, corpus[first], corpus[second], dx, dy));
    }
}

} // namespace
} // namespace KQCanvasCore
