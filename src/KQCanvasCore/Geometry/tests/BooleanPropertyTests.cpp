// Seeded random operands built from the shapes symbols are made of: grid-aligned rectangles (shared
// edges, abutting bands), circles and rounded rectangles (shared curved runs when they repeat), and
// self-crossing stars. Every result is judged by the containment oracle.
#include "BooleanFixtureFile.h"
#include "BooleanOracle.h"
#include "support/SvgPathData.h"

#include "KQCanvasCore/Geometry/BooleanOperandPreparation.h"
#include "KQCanvasCore/Geometry/PathText.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace KQCanvasCore {
namespace {

using Op = Path::BooleanOp;

Path randomShape(std::mt19937& random, FillRule fillRule)
{
    std::uniform_int_distribution<int> kind(0, 3);
    std::uniform_int_distribution<int> cell(0, 8);
    std::uniform_int_distribution<int> extent(1, 5);
    platform::GraphicsPathBuilder builder;
    int shapes = std::uniform_int_distribution<int>(1, 3)(random);
    for (int s = 0; s < shapes; ++s) {
        double x = cell(random) * 10;
        double y = cell(random) * 10;
        double w = extent(random) * 10;
        double h = extent(random) * 10;
        switch (kind(random)) {
        case 0:
            builder.addRect(platform::Rect::make(x, y, w, h));
            break;
        case 1:
            builder.addEllipse(platform::Rect::make(x, y, w, w));
            break;
        case 2:
            builder.addRoundedRect(platform::Rect::make(x, y, w, h), 5, 5);
            break;
        default: {
            // A five-pointed star drawn in one stroke crosses itself five times.
            double radius = w / 2 + 5;
            for (int k = 0; k < 5; ++k) {
                double angle = std::numbers::pi / 2 + k * 4 * std::numbers::pi / 5;
                platform::Point p {
                    x + radius + radius * std::cos(angle), y + radius + radius * std::sin(angle)};
                if (k == 0)
                    builder.moveTo(p);
                else
                    builder.lineTo(p);
            }
            builder.close();
        }
        }
    }
    return Path(builder.build(), fillRule);
}

// Shapes off the grid: turned rectangles and ellipses, thin bands, rings drawn both ways, circles
// that touch.
Path randomFreeShape(std::mt19937& random, FillRule fillRule)
{
    std::uniform_real_distribution<double> position(0, 80);
    std::uniform_real_distribution<double> size(2, 40);
    std::uniform_real_distribution<double> angle(0, std::numbers::pi);
    std::uniform_int_distribution<int> kind(0, 4);
    platform::GraphicsPathBuilder builder;
    int shapes = std::uniform_int_distribution<int>(1, 3)(random);
    for (int s = 0; s < shapes; ++s) {
        double x = position(random);
        double y = position(random);
        double w = size(random);
        double h = size(random);
        auto turn = platform::AffineTransform::translation(-x, -y)
                        .concatenating(platform::AffineTransform::rotation(angle(random)))
                        .concatenating(platform::AffineTransform::translation(x, y));
        switch (kind(random)) {
        case 0:
            builder.addRect(platform::Rect::make(x, y, w, h), turn);
            break;
        case 1:
            builder.addEllipse(platform::Rect::make(x, y, w, h), turn);
            break;
        case 2:
            // A band a hundredth of a point thick.
            builder.addRect(platform::Rect::make(x, y, w, 0.01), turn);
            break;
        case 3: {
            // A ring whose hole is drawn the other way round.
            builder.addEllipse(platform::Rect::make(x, y, w, w));
            platform::GraphicsPathBuilder hole;
            hole.addEllipse(platform::Rect::make(x + w / 4, y + w / 4, w / 2, w / 2));
            Path reversed(hole.build(), FillRule::nonZero);
            const Subpath& circle = reversed.subpaths.front();
            builder.moveTo(circle.segments.back().end);
            for (auto it = circle.segments.rbegin(); it != circle.segments.rend(); ++it)
                builder.curveTo(it->control2, it->control1, it->start);
            builder.close();
            break;
        }
        default:
            // Two circles that touch at one point.
            builder.addEllipse(platform::Rect::make(x, y, w, w));
            builder.addEllipse(platform::Rect::make(x + w, y, w, w));
        }
    }
    return Path(builder.build(), fillRule);
}

TEST(BooleanProperties, RandomFreeShapesAgreeWithOracle)
{
    TestSupport::OracleOptions options;
    options.gridSize = 24;
    unsigned seeds = 80;
    if (const char* value = std::getenv("ORVANE_BOOLEAN_SEEDS"))
        seeds = static_cast<unsigned>(std::strtoul(value, nullptr, 10));
    for (unsigned seed = 1; seed <= seeds; ++seed) {
        std::mt19937 random(seed + 100000);
        FillRule ruleA = seed % 3 == 0 ? FillRule::evenOdd : FillRule::nonZero;
        FillRule ruleB = seed % 4 == 0 ? FillRule::evenOdd : FillRule::nonZero;
        Path a = randomFreeShape(random, ruleA);
        Path b = randomFreeShape(random, ruleB);
        for (Op op : {Op::union_, Op::intersection, Op::difference, Op::exclusion}) {
            Path::BooleanNotes notes;
            Path result = a.boolean(op, b, notes);
            auto mismatches = TestSupport::oracleMismatches(op, a, b, result, options);
            EXPECT_TRUE(mismatches.empty())
                << "free seed " << seed << ": " << TestSupport::describeFailure(op, a, b, result, mismatches);
        }
    }
}

TEST(BooleanProperties, RandomShapesAgreeWithOracle)
{
    TestSupport::OracleOptions options;
    options.gridSize = 24;
    // ORVANE_BOOLEAN_SEEDS widens the search for a local run; CI keeps the default.
    unsigned seeds = 150;
    if (const char* value = std::getenv("ORVANE_BOOLEAN_SEEDS"))
        seeds = static_cast<unsigned>(std::strtoul(value, nullptr, 10));
    for (unsigned seed = 1; seed <= seeds; ++seed) {
        std::mt19937 random(seed);
        FillRule ruleA = seed % 3 == 0 ? FillRule::evenOdd : FillRule::nonZero;
        FillRule ruleB = seed % 4 == 0 ? FillRule::evenOdd : FillRule::nonZero;
        Path a = randomShape(random, ruleA);
        Path b = randomShape(random, ruleB);
        for (Op op : {Op::union_, Op::intersection, Op::difference, Op::exclusion}) {
            Path::BooleanNotes notes;
            Path result = a.boolean(op, b, notes);
            auto mismatches = TestSupport::oracleMismatches(op, a, b, result, options);
            EXPECT_TRUE(mismatches.empty())
                << "seed " << seed << ": " << TestSupport::describeFailure(op, a, b, result, mismatches);
        }
    }
}

// Outlines as icon files write them: coordinates on a 24-unit grid rounded to a thousandth, the
// drawing scaled to the 100-unit canvas. A piece drawn more than once (a shape repeated with its
// coordinates rounded differently, started at another corner, left a thousandth short of closing)
// runs nearly along its other copies; the other operand repeats it too, moved by a few thousandths,
// so that their edges are nearly collinear and their curves nearly coincident.
struct RoundedOutline {
    std::vector<platform::Point> corners;
    bool curved = false;
};

RoundedOutline randomRoundedOutline(std::mt19937& random)
{
    std::uniform_real_distribution<double> centre(6, 18);
    std::uniform_real_distribution<double> radius(3, 7);
    std::uniform_real_distribution<double> turn(0, 2 * std::numbers::pi);
    std::uniform_int_distribution<int> corners(3, 7);
    RoundedOutline outline;
    outline.curved = std::uniform_int_distribution<int>(0, 1)(random) == 1;
    const platform::Point middle {centre(random), centre(random)};
    const int count = corners(random);
    const double start = turn(random);
    const double r = radius(random);
    for (int k = 0; k < count; ++k) {
        const double angle = start + 2 * std::numbers::pi * k / count;
        outline.corners.push_back({middle.x + r * std::cos(angle), middle.y + r * std::sin(angle)});
    }
    return outline;
}

// One copy of the outline, moved by `shift`, started at corner `first` and rounded to a thousandth;
// an open copy stops a thousandth short of its start. Curved outlines bulge out between corners.
void addRoundedCopy(platform::GraphicsPathBuilder& builder, const RoundedOutline& outline,
    platform::Point shift, std::size_t first, bool open)
{
    constexpr double scale = 100.0 / 24;
    auto rounded = [&](platform::Point p) {
        return platform::Point {std::round((p.x + shift.x) * 1000) / 1000 * scale,
            std::round((p.y + shift.y) * 1000) / 1000 * scale};
    };
    const std::size_t count = outline.corners.size();
    double cx = 0, cy = 0;
    for (platform::Point p : outline.corners) {
        cx += p.x / static_cast<double>(count);
        cy += p.y / static_cast<double>(count);
    }
    auto bulge = [&](platform::Point p, double by) {
        return platform::Point {cx + (p.x - cx) * by, cy + (p.y - cy) * by};
    };
    builder.moveTo(rounded(outline.corners[first % count]));
    for (std::size_t k = 1; k <= count; ++k) {
        const platform::Point from = outline.corners[(first + k - 1) % count];
        platform::Point to = outline.corners[(first + k) % count];
        if (open && k == count)
            to.x += 0.001;
        if (outline.curved) {
            const platform::Point c1
                = bulge({from.x + (to.x - from.x) / 3, from.y + (to.y - from.y) / 3}, 1.25);
            const platform::Point c2
                = bulge({from.x + 2 * (to.x - from.x) / 3, from.y + 2 * (to.y - from.y) / 3}, 1.25);
            builder.curveTo(rounded(c1), rounded(c2), rounded(to));
        } else {
            builder.lineTo(rounded(to));
        }
    }
    if (!open)
        builder.close();
}

// The operands of one seeded case: one outline drawn up to three times as the first operand, once
// more beside another outline as the second.
std::pair<Path, Path> repeatedRoundedOperands(unsigned seed)
{
    std::mt19937 random(seed + 200000);
    std::uniform_int_distribution<int> thousandths(-2, 2);
    auto nudge = [&] { return platform::Point {thousandths(random) * 0.001, thousandths(random) * 0.001}; };
    const RoundedOutline shared = randomRoundedOutline(random);
    const RoundedOutline other = randomRoundedOutline(random);
    std::uniform_int_distribution<std::size_t> corner(0, shared.corners.size() - 1);
    platform::GraphicsPathBuilder builderA;
    const int copies = std::uniform_int_distribution<int>(1, 3)(random);
    for (int copy = 0; copy < copies; ++copy) {
        const platform::Point shift = nudge();
        const std::size_t first = corner(random);
        addRoundedCopy(builderA, shared, shift, first, random() % 3 == 0);
    }
    platform::GraphicsPathBuilder builderB;
    const platform::Point shift = nudge();
    const std::size_t first = corner(random);
    addRoundedCopy(builderB, shared, shift, first, random() % 3 == 0);
    addRoundedCopy(builderB, other, {}, 0, false);
    return {Path(builderA.build(), FillRule::nonZero),
        Path(builderB.build(), seed % 4 == 0 ? FillRule::evenOdd : FillRule::nonZero)};
}

void expectRepeatedRoundedCaseAgrees(unsigned seed)
{
    TestSupport::OracleOptions options;
    options.gridSize = 24;
    const auto [a, b] = repeatedRoundedOperands(seed);
    for (Op op : {Op::union_, Op::intersection, Op::difference, Op::exclusion}) {
        Path::BooleanNotes notes;
        Path result = a.boolean(op, b, notes);
        auto mismatches = TestSupport::oracleMismatches(op, a, b, result, options);
        EXPECT_TRUE(mismatches.empty())
            << "rounded seed " << seed << ": " << TestSupport::describeFailure(op, a, b, result, mismatches);
    }
}

TEST(BooleanProperties, RepeatedRoundedOutlinesAgreeWithOracle)
{
    unsigned seeds = 240;
    if (const char* value = std::getenv("ORVANE_BOOLEAN_SEEDS"))
        seeds = static_cast<unsigned>(std::strtoul(value, nullptr, 10));
    for (unsigned seed = 1; seed <= seeds; ++seed)
        expectRepeatedRoundedCaseAgrees(seed);
}

// Cases of the search above that once failed: copies whose segments are taken as one, where the
// copy that bounds the fill changes at a joint and the pieces kept on either side ended a rounding
// apart.
TEST(BooleanFixtures, RepeatedRoundedOutlinesFormerFailuresAgreeWithOracle)
{
    for (unsigned seed : {27U, 50U, 54U, 61U, 87U, 107U})
        expectRepeatedRoundedCaseAgrees(seed);
}

// Straight outlines of the search above that once failed: where a corner of one copy lies a
// thousandth off an edge of the other, the weld there bent that edge, and the bent edge was taken
// for the neighbouring, nearly collinear edge of the other operand that parts from it at the far
// end; where a copy left short of closing had its sides cross just beside that corner, too near
// their ends to be cut, its outline did not close; where two copies' sides run a hundred
// thousandth apart, the side tests beside the inner one reached across the outer one; where a copy's
// edge bent by a weld crossed a side of the other outline inside its run along the other copy, see
// the curves below; where a copy left short of closing crossed its first side a few thousandths
// beside the corner, the other operand's copy of that side was left uncut where their shared stretch
// began, too near its end in parameter, and the two, ending a few thousandths apart, were not taken
// as one, each told outside the other; where a weld moved a side's end at a corner by a few
// thousandths and kept its controls, the side's midpoint, where its side is told, still moved by an
// eighth of that, across the other operand's nearly collinear side meeting it at the corner; where
// a side's crossing with the other copy's side just beside that copy's corner was moved onto the
// corner, its crossing with the short closing side there fell into the same cut, but the closing
// side's cut stayed a few thousandths from the corner, its pieces met nothing of the side, and the
// outline, left open, was closed across the shape; where a weld moved a side's cut end by a
// thousandth or two onto the other operand's corner and the side was redrawn straight, its midpoint
// moved by half that, onto or across the other operand's side running from that corner nearly along
// it, and the side was told outside the operand it lay just inside.
TEST(BooleanFixtures, RepeatedRoundedPolygonsFormerFailuresAgreeWithOracle)
{
    for (unsigned seed : {33U, 42U, 72U, 94U, 169U, 2072U, 3022U, 3348U, 3725U, 4727U, 4883U, 5046U, 7229U,
             14877U, 17149U, 26055U})
        expectRepeatedRoundedCaseAgrees(seed);
}

// Curved outlines of the search above that once failed: a copy's piece and the other operand's
// piece taken as one end a rounding apart, farther than the chaining repaired, and the pieces next
// to them led into dead ends; a short piece of a copy, cut where another curve crosses it, lies
// along a longer copy a rounding away, farther than a tolerance taken from its own size, and was not
// taken as running along it; a copy run along the other operand's copy up to the corner where a side
// of the other outline meets that copy at a small angle crossed the side far from the corner (a
// rounding over that angle), and the two pieces cut between the corner and that crossing, one taken
// as shared and the other told by a side test inside the rounding, left a gap; where the side tests
// kept the outer of two copies taken as one on both sides of a corner, its ends were welded onto the
// inner copy's corner, which bent it inwards by the rounding between them, and the other operand's
// copy along it was no longer taken as shared; where a side of the other outline cut a thin cap
// off the other operand's copy, the copy along it crossed the side a rounding along from either end
// of the cap, and these crossings were cut and left two gaps, the side's run along the cap judged
// at the scale of the cap's short pieces rather than at that of the long curve taken as one with it;
// a short piece of a copy, ending where its own operand's other outline crosses it, lies along a
// longer copy farther off than a quarter of the tolerance that the longer one sets, so that no run
// was measured, the longer copy was not cut where the piece ends, and both were told inside the other
// operand, which dropped the stretch between them; where the sliver between a copy and the other
// operand's copy ended on a pair of copies taken as one, whose ends lay a rounding apart, the dead
// ends there were repaired only within a share of the sliver's own length, shorter than that
// rounding, and the sliver, left open, was closed by a chord across the curve; where of three copies
// the side tests kept the third at a corner, the weld joining the other two copies' ends there
// reached the third's ends and a cut a few thousandths away and moved them onto a corner that no
// kept piece ended at, so that the third's short piece between the corner and the cut shrank to a
// point and the outline no longer closed.
TEST(BooleanFixtures, RepeatedRoundedCurvesFormerFailuresAgreeWithOracle)
{
    for (unsigned seed :
        {4U, 5U, 12U, 24U, 59U, 83U, 88U, 113U, 120U, 183U, 296U, 304U, 467U, 533U, 537U, 1142U, 1248U, 1278U,
            1315U, 1364U, 1629U, 1756U, 1770U, 1848U, 1933U, 1946U, 1978U, 2316U, 2668U, 2920U, 3721U, 4077U,
            4181U, 4218U, 4344U, 4632U, 5032U, 5360U, 5906U, 7392U, 9034U, 11484U, 14361U, 21478U, 25070U})
        expectRepeatedRoundedCaseAgrees(seed);
}

struct Fixture {
    std::string name;
    Path a;
    Path b;
};

Fixture loadFixture(const std::string& name)
{
    auto [a, b] = TestSupport::loadBooleanFixture(name);
    return {name, std::move(a), std::move(b)};
}

void expectFixtureAgrees(const std::string& name)
{
    Fixture fixture = loadFixture(name);
    for (Op op : {Op::union_, Op::intersection, Op::difference, Op::exclusion}) {
        Path::BooleanNotes notes;
        Path result = fixture.a.boolean(op, fixture.b, notes);
        auto mismatches = TestSupport::oracleMismatches(op, fixture.a, fixture.b, result);
        EXPECT_TRUE(mismatches.empty())
            << name << ": " << TestSupport::describeFailure(op, fixture.a, fixture.b, result, mismatches);
        EXPECT_TRUE(
            std::find(notes.begin(), notes.end(), Path::BooleanNote::openContourClosed) == notes.end())
            << name << " " << TestSupport::opName(op);
    }
}

// Cases the random search once failed on, kept with their exact coordinates.
TEST(BooleanFixtures, FormerFailuresAgreeWithOracle)
{
    for (const char* name : {"circle-through-joint-of-other-circle", "circle-crosses-line-next-to-corner",
             "overlapping-shapes-seed-315", "even-odd-circles-crossing-at-joints",
             "star-and-circles-open-chain", "circle-near-corner-joint-on-shared-edge",
             "crossings-next-to-several-joints"})
        expectFixtureAgrees(name);
}

// Filled logos paired as they were measured, where the booleans once gave plainly wrong results:
// one with lettering drawn as thin bands out and back, where the intersection and the exclusion
// closed a contour across the lettering, and one whose short curve meets a long one at an angle at
// a joint, where a stretch of the short curve within the long one's pair tolerance was taken for a
// run along it and every operation left a notch beside the joint.
TEST(BooleanFixtures, LogoPairsAgreeWithOracle)
{
    TestSupport::OracleOptions options;
    options.gridSize = 96;
    for (const char* name : {"simple-icons/wykop-xero", "simple-icons/avianca-axisbank"}) {
        const auto [a, b] = TestSupport::loadBooleanSvgOperands(name);
        for (Op op : {Op::union_, Op::intersection, Op::difference, Op::exclusion}) {
            Path::BooleanNotes notes;
            const Path result = a.boolean(op, b, notes);
            const auto mismatches = TestSupport::oracleMismatches(op, a, b, result, options);
            EXPECT_TRUE(mismatches.empty())
                << name << ": " << TestSupport::describeFailure(op, a, b, result, mismatches);
            EXPECT_TRUE(
                std::find(notes.begin(), notes.end(), Path::BooleanNote::openContourClosed) == notes.end())
                << name << " " << TestSupport::opName(op);
        }
    }
}

// Native Skia's fills of the same logo pairs and of its results, recorded as rasters by
// bench/pathkit/fixture-rasters.js: a grid of pixels over -5…105, each empty, full, or partly
// covered by Skia's antialiasing. Our fills of the operands must match Skia's at the centre of
// every pixel Skia fills whole or leaves empty, and so must our results, at every such pixel where
// Skia's result holds what the operation gives on Skia's fills of the operands. Skia itself is
// wrong at some pixels of these pairs (it fills parts of the lettering and of the hollow around
// it): those, the partly covered ones on its edges, and, as the oracle does, those whose centre
// lies within its margin of an operand's boundary, where the operations weld and straighten, are
// not judged.
struct SkiaRaster {
    std::string pixels;

    bool judged(std::size_t p) const { return pixels[p] != 'e'; }
    bool inside(std::size_t p) const { return pixels[p] == 'i'; }
};

// The rasters by pair, then by operand ("first", "second") or operation name.
std::map<std::string, std::map<std::string, SkiaRaster>> skiaRasters()
{
    std::map<std::string, std::map<std::string, SkiaRaster>> rasters;
    std::ifstream file(std::string(ORVANE_FIXTURES_DIR) + "/booleans/simple-icons/skia-rasters.txt");
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line.front() == '#')
            continue;
        std::istringstream fields(line);
        std::string pair, what, runs;
        fields >> pair >> what >> runs;
        SkiaRaster& raster = rasters[pair][what];
        std::istringstream each(runs);
        std::string run;
        while (std::getline(each, run, ','))
            raster.pixels.append(static_cast<std::size_t>(std::atoi(run.c_str())), run.back());
    }
    return rasters;
}

TEST(BooleanFixtures, LogoPairsAgreeWithNativeSkiaRasters)
{
    constexpr int size = 256;
    constexpr double origin = -5;
    constexpr double pixel = 110.0 / size;
    constexpr std::size_t pixels = size * size;
    const auto centre = [](std::size_t p) {
        return platform::Point {origin + (static_cast<double>(p % size) + 0.5) * pixel,
            origin + (static_cast<double>(p / size) + 0.5) * pixel};
    };
    const auto describe = [&](const std::vector<std::size_t>& differing) {
        std::string where = fmt::format("{} pixels differ from Skia's, at", differing.size());
        for (std::size_t k = 0; k < std::min<std::size_t>(differing.size(), 5); ++k)
            where += fmt::format(" ({:.2f}, {:.2f})", centre(differing[k]).x, centre(differing[k]).y);
        return where;
    };
    const auto rasters = skiaRasters();
    ASSERT_EQ(rasters.size(), 2U);
    std::vector<platform::Point> centres;
    for (std::size_t p = 0; p < pixels; ++p)
        centres.push_back(centre(p));
    for (const auto& [pair, byName] : rasters) {
        ASSERT_EQ(byName.size(), 6U) << pair;
        for (const auto& [name, raster] : byName)
            ASSERT_EQ(raster.pixels.size(), pixels) << pair << " " << name;
        const auto [a, b] = TestSupport::loadBooleanSvgOperands("simple-icons/" + pair);
        const std::vector<char> nearBoundary
            = TestSupport::nearOperandBoundaries(a, b, centres, TestSupport::OracleOptions {}.margin);
        const SkiaRaster& first = byName.at("first");
        const SkiaRaster& second = byName.at("second");
        for (const auto& [operand, raster] : {std::pair {&a, &first}, std::pair {&b, &second}}) {
            std::vector<std::size_t> differing;
            for (std::size_t p = 0; p < pixels; ++p) {
                if (raster->judged(p) && !nearBoundary[p]
                    && operand->contains(centres[p]) != raster->inside(p))
                    differing.push_back(p);
            }
            EXPECT_TRUE(differing.empty()) << pair << " operand: " << describe(differing);
        }
        for (const Op op : {Op::union_, Op::intersection, Op::difference, Op::exclusion}) {
            const SkiaRaster& skia = byName.at(TestSupport::opName(op));
            Path::BooleanNotes notes;
            const Path result = a.boolean(op, b, notes);
            std::size_t judged = 0;
            std::vector<std::size_t> differing;
            for (std::size_t p = 0; p < pixels; ++p) {
                if (nearBoundary[p] || !skia.judged(p) || !first.judged(p) || !second.judged(p)
                    || skia.inside(p)
                        != TestSupport::expectedContainment(op, first.inside(p), second.inside(p)))
                    continue;
                ++judged;
                if (result.contains(centres[p]) != skia.inside(p))
                    differing.push_back(p);
            }
            // Most of the raster is judged: a misread record would test nothing.
            EXPECT_GT(judged, pixels * 3 / 4) << pair << " " << TestSupport::opName(op);
            EXPECT_TRUE(differing.empty())
                << pair << " " << TestSupport::opName(op) << ": " << describe(differing);
        }
    }
}

// Filled logos whose outlines run nearly along each other (long, almost collinear edges and joints
// a hair apart), the second moved by (3.7, 2.3) in the icons' 24-unit grid.
TEST(BooleanFixtures, NearlyCollinearLogoPairsAgreeWithOracle)
{
    struct LogoPair {
        const char* a;
        const char* b;
    };
    for (const LogoPair pair :
        {LogoPair {"nordicsemiconductor", "notesnook"}, LogoPair {"createreactapp", "crowdin"}}) {
        const auto a = TestSupport::loadIcon(std::string("simple-icons-pairs/") + pair.a + ".svg");
        const auto b = TestSupport::loadIcon(std::string("simple-icons-pairs/") + pair.b + ".svg");
        ASSERT_TRUE(a && b) << pair.a << " " << pair.b;
        const Path moved
            = b->path.applying(platform::AffineTransform::translation(3.7 * 100 / 24, 2.3 * 100 / 24));
        TestSupport::OracleOptions options;
        options.gridSize = 96;
        for (Op op : {Op::union_, Op::intersection, Op::difference, Op::exclusion}) {
            Path::BooleanNotes notes;
            const Path result = a->path.boolean(op, moved, notes);
            const auto mismatches = TestSupport::oracleMismatches(op, a->path, moved, result, options);
            EXPECT_TRUE(mismatches.empty()) << pair.a << " " << TestSupport::opName(op) << " " << pair.b
                                            << ": " << mismatches.size() << " points differ";
        }
    }
}

} // namespace
} // namespace KQCanvasCore
