// The boolean operations on icon pairs compared, by raster, with results recorded earlier: work on
// the speed of the operations must not change what they produce. Setting
// ORVANE_RECORD_BOOLEAN_RASTERS to a file name writes the present results there instead.
#include "support/SvgPathData.h"

#include "KQCanvasCore/Geometry/Path.h"

#include <charconv>
#include <cstdlib>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace KQCanvasCore {
namespace {

using Op = Path::BooleanOp;

// The order here sets only the order in which cases run and are written; caseKey takes each name
// from the operation's own value.
constexpr Op allOps[] {Op::union_, Op::intersection, Op::difference, Op::exclusion};

// A case of the table: `first` stays where it is and `second` is moved by (dx, dy) in canvas units
// before the operation. Rows that leave the offsets out compare the icons unmoved.
struct IconPair {
    const char* first;
    const char* second;
    double dx = 0;
    double dy = 0;
};

// Weight pairs as they are and moved, and overlays of different icons.
constexpr IconPair pairs[] {
    {"material-symbols-400/favorite.svg", "material-symbols-700/favorite.svg"},
    {"material-symbols-400/favorite.svg", "material-symbols-700/favorite.svg", 3, 2},
    {"material-symbols-400/settings.svg", "material-symbols-700/settings.svg"},
    {"material-symbols-400/settings.svg", "material-symbols-700/settings.svg", 3, 2},
    {"material-symbols-400/home.svg", "material-symbols-700/home.svg"},
    {"material-symbols-400/account_circle.svg", "material-symbols-700/account_circle.svg"},
    {"material-symbols-400/search.svg", "material-symbols-700/search.svg"},
    {"material-symbols-400/star.svg", "material-symbols-700/star.svg"},
    {"material-symbols-400/cloud.svg", "material-symbols-700/cloud.svg"},
    {"material-symbols-400/lock.svg", "material-symbols-700/lock.svg"},
    {"material-symbols-400/delete.svg", "material-symbols-700/delete.svg"},
    {"material-symbols-400/check_circle.svg", "material-symbols-700/check_circle.svg"},
    {"material-symbols-400/bolt.svg", "material-symbols-700/bolt.svg"},
    {"material-symbols-400/pets.svg", "material-symbols-700/pets.svg"},
    {"material-symbols-400/mail.svg", "material-symbols-700/mail.svg"},
    {"material-symbols-400/visibility.svg", "material-symbols-700/visibility.svg"},
    {"material-symbols-400/face.svg", "material-symbols-700/face.svg"},
    {"phosphor-regular/heart.svg", "phosphor-bold/heart-bold.svg"},
    {"phosphor-regular/star.svg", "phosphor-bold/star-bold.svg"},
    {"phosphor-regular/gear.svg", "phosphor-bold/gear-bold.svg"},
    {"phosphor-regular/gear.svg", "phosphor-bold/gear-bold.svg", 3, 2},
    {"phosphor-regular/house.svg", "phosphor-bold/house-bold.svg"},
    {"phosphor-regular/cloud.svg", "phosphor-bold/cloud-bold.svg"},
    {"phosphor-regular/lock.svg", "phosphor-bold/lock-bold.svg"},
    {"phosphor-regular/magnifying-glass.svg", "phosphor-bold/magnifying-glass-bold.svg"},
    {"phosphor-regular/smiley.svg", "phosphor-bold/smiley-bold.svg"},
    {"phosphor-regular/bell.svg", "phosphor-bold/bell-bold.svg"},
    {"phosphor-regular/user.svg", "phosphor-bold/user-bold.svg"},
    {"phosphor-regular/heart.svg", "phosphor-bold/smiley-bold.svg", 3, 2},
    {"material-symbols-400/favorite-fill.svg", "material-symbols-400/star-fill.svg"},
    {"material-symbols-400/home-fill.svg", "material-symbols-400/home-fill.svg", 13, 0},
    {"material-symbols-400/star-fill.svg", "material-symbols-400/star-fill.svg", 7.3, 4.1},
    {"phosphor-regular/heart.svg", "phosphor-bold/gear-bold.svg"},
    {"phosphor-bold/smiley-bold.svg", "phosphor-bold/smiley-bold.svg", 0, 9.5},
    {"phosphor-regular/lock.svg", "material-symbols-400/lock.svg"},
    {"material-symbols-400/mail.svg", "material-symbols-400/mail.svg", 20, 20},
    {"adwaita-symbolic/edit-delete-symbolic.svg", "adwaita-symbolic/folder-symbolic.svg", 1.5, -2.25},
};

// The icons fill the square 0…100; moved operands reach a little beyond it.
constexpr int rasterSize = 96;
// The largest move in the table is 20, so an operand ends by 120, inside the raster's far edge at
// -8 + 132 = 124; the most negative, -2.25, stays above -8. A pair moved farther would have its
// result cut off unnoticed.
constexpr double rasterOrigin = -8;
// 132 / 96 = 1.375 units, so the centres run from -7.3125 to 123.3125.
constexpr double pixel = 132.0 / rasterSize;

// The key has to come out the same when recording and when comparing, since it is the only link
// between a case and its line. Changing an offset or a file name in the table therefore orphans
// the recorded line.
std::string caseKey(const IconPair& pair, Op op)
{
    // Indexed by the enumerator's value, so the order must follow the numbering of
    // Path::BooleanOp.
    static constexpr const char* names[] {"union", "intersection", "difference", "exclusion"};
    return fmt::format(
        "{} {} {} {} {}", pair.first, pair.second, pair.dx, pair.dy, names[static_cast<int>(op)]);
}

// Coverage at the pixel centres, row by row, as alternating run lengths starting with empty pixels.
std::vector<int> rasterRuns(const Path& path)
{
    // The first count stands for empty pixels even when there are none: a raster that starts
    // covered gives 0 first. Two empty pixels, three covered and one empty give 2,3,1.
    std::vector<int> runs {0};
    bool current = false;
    for (int row = 0; row < rasterSize; ++row) {
        for (int column = 0; column < rasterSize; ++column) {
            platform::Point centre {
                rasterOrigin + (column + 0.5) * pixel, rasterOrigin + (row + 0.5) * pixel};
            bool inside = path.contains(centre);
            // `current` is carried across row ends, so a run may span several rows and the counts
            // add up to 96 * 96 = 9216.
            if (inside != current) {
                runs.push_back(0);
                current = inside;
            }
            ++runs.back();
        }
    }
    return runs;
}

// Joined by commas without spaces, because recordedRasters takes the last space of a line as the
// end of the key.
std::string runsText(const std::vector<int>& runs)
{
    std::string text;
    for (int run : runs)
        text += fmt::format("{}{}", text.empty() ? "" : ",", run);
    return text;
}

std::map<std::string, std::string> recordedRasters()
{
    std::map<std::string, std::string> recorded;
    // A file that can't be opened yields no lines and so an empty map, which the test reports
    // before comparing anything.
    std::ifstream file(std::string(ORVANE_FIXTURES_DIR) + "/booleans/icon-pair-rasters.txt");
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line.front() == '#')
            continue;
        // The key holds spaces itself, so the split is at the last one, just before the runs.
        auto split = line.rfind(' ');
        recorded[line.substr(0, split)] = line.substr(split + 1);
    }
    return recorded;
}

// A missing icon marks the test as failed but doesn't stop it: an empty path stands in, and the
// remaining pairs still run.
Path loaded(const std::string& name)
{
    auto icon = TestSupport::loadIcon(name);
    EXPECT_TRUE(icon.has_value()) << name;
    return icon ? icon->path : Path {};
}

// The pixels at which two run lists differ, in a short description.
std::string differingPixels(const std::string& expected, const std::string& actual)
{
    // Undoes the run lengths, one entry per pixel, flipping between empty and covered after each
    // count, a zero count included.
    auto expand = [](const std::string& text) {
        std::vector<char> bits;
        std::istringstream in(text);
        std::string run;
        bool value = false;
        while (std::getline(in, run, ',')) {
            int count = 0;
            std::from_chars(run.data(), run.data() + run.size(), count);
            bits.insert(bits.end(), static_cast<std::size_t>(count), value ? 1 : 0);
            value = !value;
        }
        // Brings both lists to the same length whatever the counts add up to, so that the loop
        // below can index them together.
        bits.resize(rasterSize * rasterSize, 0);
        return bits;
    };
    auto e = expand(expected);
    auto a = expand(actual);
    std::string text;
    int differing = 0;
    for (std::size_t i = 0; i < e.size(); ++i) {
        if (e[i] == a[i])
            continue;
        // All differing pixels are counted but only the first five are listed, as (column, row) in
        // the raster and not as canvas points: index 200 is (8, 2).
        if (++differing <= 5)
            text += fmt::format(" ({}, {})", i % rasterSize, i / rasterSize);
    }
    return fmt::format("{} pixels differ:{}", differing, text);
}

// Results are compared as run text, so a single pixel changing sides fails its case. When
// recording, nothing is compared.
TEST(BooleanRasterRegression, IconPairsKeepTheirRecordedResults)
{
    const char* recordTo = std::getenv("ORVANE_RECORD_BOOLEAN_RASTERS");
    std::map<std::string, std::string> recorded
        = recordTo ? std::map<std::string, std::string> {} : recordedRasters();
    if (!recordTo) {
        ASSERT_FALSE(recorded.empty()) << "no recorded rasters";
    }
    // The leading '#' makes recordedRasters skip this line when the file is read back.
    std::string written
        = "# Boolean results on icon pairs: first second dx dy operation, then the run lengths "
          "of a 96-pixel raster of -8…124 in both axes, starting with empty pixels.\n";
    for (const IconPair& pair : pairs) {
        Path a = loaded(pair.first);
        Path b = loaded(pair.second).applying(platform::AffineTransform::translation(pair.dx, pair.dy));
        for (Op op : allOps) {
            Path::BooleanNotes notes;
            std::string key = caseKey(pair, op);
            std::string runs = runsText(rasterRuns(a.boolean(op, b, notes)));
            written += key + " " + runs + "\n";
            if (recordTo)
                continue;
            auto found = recorded.find(key);
            // Ends the whole test at the first case without a record, since `found` is
            // dereferenced next; a pair added to the table needs the rasters recorded again.
            ASSERT_NE(found, recorded.end()) << key;
            EXPECT_EQ(found->second, runs) << key << ": " << differingPixels(found->second, runs);
        }
    }
    // Written in one go after the last case, replacing what the named file held.
    if (recordTo)
        std::ofstream(recordTo) << written;
}

} // namespace
} // namespace KQCanvasCore
