// Vendored multi-weight icons whose strokes and knockouts used to compile to one outline at every
// weight: their slivers of no area, corners that turn one way at one weight and the other way at
// another, and holes that a knockout fills at one weight only. Every outline set of their shape
// products keeps one structure at the three weights and passes the point-compatibility step as it
// is, with each weight its own outline; input that truly differs per weight still falls back.

#include "support/SvgPathData.h"

#include "KQCanvasCore/Geometry/PathAlignment.h"
#include "OrvaneCore/Compile/PointCompatibility.h"
#include "OrvaneCore/Compile/ShapeProducts.h"
#include "OrvaneCore/Compile/tests/CompileTestSupport.h"
#include "OrvaneCore/Compile/tests/WindingTestSupport.h"
#include "OrvaneCore/Geometry/PointStructure.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace OrvaneCore {
namespace {

using KQCanvasCore::FillRule;
using KQCanvasCore::Path;
using platform::AffineTransform;
using platform::GraphicsPath;

// The icon's three masters brought to one structure, as an import of masters would, in a box of
// `size` points.
std::map<Weight, ShapeGeometry> icon(const std::string& name, double size)
{
    std::vector<Path> masters;
    for (const char* folder : {"100", "400", "700"}) {
        const auto outline = KQCanvasCore::TestSupport::loadIcon(
            std::string("material-symbols-weights/") + folder + "/" + name + ".svg");
        if (!outline)
            throw std::runtime_error("missing icon fixture " + name);
        masters.push_back(outline->path);
    }
    const auto aligned = KQCanvasCore::PathAlignment::aligned(masters);
    if (!aligned)
        throw std::runtime_error("icon fixture " + name + " does not align");
    std::map<Weight, ShapeGeometry> geometry;
    for (std::size_t index = 0; index < allWeights.size(); ++index)
        geometry.emplace(allWeights[index],
            ShapeGeometry::path(pathGeometryFromKQPath((*aligned)[index]))
                .applying(AffineTransform {size / 100, 0, 0, size / 100, 20, 20}));
    return geometry;
}

enum class Ink { stroke, knockout, strokeAndKnockout };

ShapeProductKey keyFor(const std::string& name, std::map<Weight, ShapeGeometry> geometry, Ink ink)
{
    ShapeProductKey key {
        .name = name,
        .geometryByWeight = std::move(geometry),
        .cornerStyle = CornerStyle::circular,
        .transforms = {},
        .stroke = StrokeStyle(Paint::noneEverywhere(), StrokeStyle::rampWidths(1.5), StrokeCap::round,
            StrokeJoin::round, 4, std::nullopt, KQCanvasCore::StrokeAlignment::center, std::nullopt, true),
        .textOutlines = std::nullopt,
        .context = {.fillPresent = true, .strokePresent = ink != Ink::knockout, .sharesSeats = true},
    };
    if (ink != Ink::stroke) {
        key.context.moatWanted = true;
        key.context.knockout = Knockout {true, Weighted<double>(true, 0.75, 1, 1.5)};
    }
    return key;
}

SnapshotShape shapeOf(const ShapeProductKey& key)
{
    SnapshotShape shape
        = CompileTestSupport::snapshotShape(key.name, key.geometryByWeight.at(Weight::regular));
    shape.geometryByWeight = key.geometryByWeight;
    return shape;
}

OutlinesByWeight outlinesOf(const PerWeight<GraphicsPath>& paths)
{
    return pathsByWeight(paths.ultralight, paths.regular, paths.black);
}

std::size_t closedSubpaths(const Path& path)
{
    return static_cast<std::size_t>(
        std::ranges::count_if(path.subpaths, [](const Subpath& subpath) { return subpath.isClosed; }));
}

struct IconCase {
    const char* name;
    double size;
};

class IconWeightVariation : public ::testing::TestWithParam<IconCase> { };

TEST_P(IconWeightVariation, StrokesAndKnockoutsKeepOneStructureAndTheirWeights)
{
    const IconCase& param = GetParam();
    for (Ink ink : {Ink::stroke, Ink::knockout, Ink::strokeAndKnockout}) {
        SCOPED_TRACE(static_cast<int>(ink));
        const ShapeProductKey key = keyFor(param.name, icon(param.name, param.size), ink);
        const ShapeProducts products = computeShapeProducts(key);
        EXPECT_TRUE(products.strokeWarnings.empty()) << products.strokeWarnings.front();

        std::vector<std::pair<std::string, OutlinesByWeight>> sets {
            {"fill", outlinesOf(products.geometryByWeight)}};
        if (products.strokeOutlines)
            sets.emplace_back("stroke", *products.strokeOutlines);
        if (products.moatPaths)
            sets.emplace_back("moat", *products.moatPaths);
        ASSERT_EQ(sets.size(), ink == Ink::strokeAndKnockout ? 3u : 2u);

        for (const auto& [kind, outlines] : sets) {
            SCOPED_TRACE(kind);
            std::vector<std::string> warnings;
            const OutlinesByWeight compiled
                = pointCompatibleOutlines(outlines, std::nullopt, shapeOf(key), warnings);
            EXPECT_TRUE(warnings.empty()) << warnings.front();
            const auto structure = pointStructure(compiled);
            ASSERT_EQ(structure.size(), 3u);
            EXPECT_EQ(structure[0], structure[1]);
            EXPECT_EQ(structure[1], structure[2]);
            EXPECT_FALSE(compiled.at(Weight::ultralight) == compiled.at(Weight::regular));
            EXPECT_FALSE(compiled.at(Weight::regular) == compiled.at(Weight::black));
            // The masters' fills differ in which sides are straight and are re-corresponded; the
            // bands and moats are built compatible and pass as they are.
            if (kind != "fill") {
                EXPECT_EQ(compiled, outlines);
            }
        }

        if (products.strokeOutlines) {
            // Two loops per closed subpath of the centreline, in the centreline's order, at every weight.
            for (Weight weight : allWeights) {
                EXPECT_EQ(Path(products.strokeOutlines->at(weight), FillRule::nonZero).subpaths.size(),
                    2 * closedSubpaths(products.centrelineByWeight[weight]));
            }
        }
    }
}

// Bolt, lock and mail at the sizes of the compile benchmark's stroked and knocked-out shapes and of
// the end-to-end fixtures. The lock's and the mail's masters hold slivers of no area; the lock's
// shackle turns left at one weight and right at another; the bolt's hole is filled by its knockout
// at black only.
INSTANTIATE_TEST_SUITE_P(Icons, IconWeightVariation,
    testing::Values(IconCase {"bolt", 18}, IconCase {"bolt", 40}, IconCase {"lock", 18},
        IconCase {"lock", 30}, IconCase {"mail", 18}, IconCase {"mail", 40}),
    [](const testing::TestParamInfo<IconCase>& info) {
        return std::string(info.param.name) + std::to_string(static_cast<int>(info.param.size));
    });

// Strokes aligned to one side: their clipped bands, cut apart differently at each weight, give way
// to bands that follow the subpath loop for loop, and every weight keeps its own outline.
TEST(IconWeightVariationAligned, OneSidedStrokesKeepTheirWeights)
{
    struct Case {
        const char* name;
        double size;
        KQCanvasCore::StrokeAlignment alignment;
    };
    for (const Case& each : {Case {"bolt", 18, KQCanvasCore::StrokeAlignment::outside},
             Case {"mail", 40, KQCanvasCore::StrokeAlignment::inside}}) {
        SCOPED_TRACE(std::string(each.name) + std::to_string(static_cast<int>(each.size)));
        ShapeProductKey key = keyFor(each.name, icon(each.name, each.size), Ink::stroke);
        key.stroke.alignment = each.alignment;
        const ShapeProducts products = computeShapeProducts(key);
        for (const std::string& warning : products.strokeWarnings)
            EXPECT_EQ(warning.find("point-compatible"), std::string::npos) << warning;
        std::vector<std::string> warnings;
        const OutlinesByWeight compiled
            = pointCompatibleOutlines(*products.strokeOutlines, std::nullopt, shapeOf(key), warnings);
        EXPECT_TRUE(warnings.empty()) << warnings.front();
        const auto structure = pointStructure(compiled);
        EXPECT_EQ(structure[0], structure[1]);
        EXPECT_EQ(structure[1], structure[2]);
        EXPECT_FALSE(compiled.at(Weight::ultralight) == compiled.at(Weight::regular));
        EXPECT_FALSE(compiled.at(Weight::regular) == compiled.at(Weight::black));
    }
}

TEST(IconWeightVariationFallback, OutlinesThatTrulyDifferPerWeightStillTakeRegularsWithItsWarning)
{
    // One square at ultralight, two apart at regular and black: no structure serves all three.
    const auto squares = [](int count) {
        std::vector<Subpath> subpaths;
        for (int k = 0; k < count; ++k) {
            const double x = 30.0 * k;
            subpaths.push_back(WindingTestSupport::polygon({{x, 0}, {x + 20, 0}, {x + 20, 20}, {x, 20}}));
        }
        return ShapeGeometry::path(pathGeometryFromKQPath(Path(subpaths, FillRule::nonZero)));
    };
    const ShapeProductKey key = keyFor("Split",
        {{Weight::ultralight, squares(1)}, {Weight::regular, squares(2)}, {Weight::black, squares(2)}},
        Ink::stroke);
    const ShapeProducts products = computeShapeProducts(key);
    const std::string warning
        = "Shape “Split” has a different outline structure per weight and can't be made "
          "point-compatible; its weight variation was dropped to keep the export valid. "
          "Link the geometry across weights, or match the per-weight node counts and "
          "path directions.";
    for (const OutlinesByWeight& outlines :
        {outlinesOf(products.geometryByWeight), *products.strokeOutlines}) {
        std::vector<std::string> warnings;
        const OutlinesByWeight compiled
            = pointCompatibleOutlines(outlines, std::nullopt, shapeOf(key), warnings);
        EXPECT_EQ(warnings, std::vector<std::string> {warning});
        for (Weight weight : allWeights)
            EXPECT_EQ(compiled.at(weight), outlines.at(Weight::regular));
    }
}

} // namespace
} // namespace OrvaneCore
