/*
 * Compiles a slash and compares its layers with those of a slash captured straight from known
 * values. compileSlash takes the geometry given as an argument, else the stored one, else a
 * default diagonal, while expected() goes through CompileSnapshotBuilder and compileSlashShape.
 * The fixture gives each test its own slash, so a setter has to be called before the compile it
 * should affect.
 */
#include "OrvaneCore/Compile/CompileSnapshotBuilder.h"
#include "OrvaneCore/Compile/SlashCompile.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "OrvaneCore/Document/tests/DocumentTestSupport.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace OrvaneCore;
using DocumentTesting::TestController;

struct SlashCompile : ::testing::Test {
    // Declared first because the next initialiser makes the slash from it.
    std::shared_ptr<TestController> controller = TestController::make();
    std::shared_ptr<SlashModel> slash = controller->make<SlashModel>();
    SFSymbolCompiler compiler;

    // The compile of a slash captured from these values directly.
    std::vector<CompiledSFLayer> expected(
        const Weighted<SlashGeometry>& geometry, const Knockout& knockout = Knockout::none())
    {
        std::vector<std::string> warnings;
        // Stroke and ID come from the fixture's slash, so a difference in the result stems from
        // geometry or knockout. The warnings gathered here are dropped.
        const auto captured
            = CompileSnapshotBuilder::makeSlash(geometry, slash->stroke(), knockout, slash->id());
        return compileSlashShape(compiler, *captured->shape, warnings);
    }
};

// Compares the outlines in order, at each weight, and nothing else: paint and tags may differ.
// std::get throws if an element is not a CompiledLayer.
bool sameOutlines(const std::vector<CompiledSFLayer>& a, const std::vector<CompiledSFLayer>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::get<CompiledLayer>(a[i]).pathsByWeight != std::get<CompiledLayer>(b[i]).pathsByWeight)
            return false;
    }
    return true;
}

TEST_F(SlashCompile, StoredNothingCompilesTheDefaultDiagonalWithoutKnockout)
{
    std::vector<std::string> warnings;
    const auto layers = compileSlash(compiler, *slash, std::nullopt, warnings);
    ASSERT_FALSE(layers.empty());
    // The midpoint is ((60 + 10) / 2, (10 + 60) / 2) = (35, 35), which the box checks below expect
    // at every weight.
    const SlashGeometry diagonal = SlashGeometry::between({60, 10}, {10, 60});
    EXPECT_TRUE(
        sameOutlines(layers, expected(Weighted<SlashGeometry> {false, diagonal, diagonal, diagonal})));
    for (const CompiledSFLayer& element : layers) {
        ASSERT_TRUE(std::holds_alternative<CompiledLayer>(element));
        const CompiledLayer& layer = std::get<CompiledLayer>(element);
        EXPECT_FALSE(layer.hiddenForErase);
        EXPECT_EQ(std::count(layer.tags.begin(), layer.tags.end(), "_slash"), 1);
        // The source is named as a shape: the slash's uuid under the type of ShapeModel.
        EXPECT_EQ(layer.sourceShapeID, (KQFile::ModelID {ShapeModel::modelType(), slash->id().uuid}));
        for (Weight weight : allWeights) {
            const platform::Rect box = layer.pathsByWeight.at(weight).pathBoundingBox();
            EXPECT_NEAR(box.midX(), 35, 1e-6) << displayName(weight);
            EXPECT_NEAR(box.midY(), 35, 1e-6) << displayName(weight);
        }
    }
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SlashCompile, GivenGeometryWinsOverTheStoredOne)
{
    const SlashGeometry stored = SlashGeometry::between({0, 0}, {40, 40});
    slash->setGeometry(Weighted<SlashGeometry> {false, stored, stored, stored});
    const SlashGeometry longer = SlashGeometry::between({0, 0}, {60, 60});
    // Black alone differs from the stored geometry, which is enough for the last check to tell the
    // two compiles apart.
    const Weighted<SlashGeometry> given {true, stored, stored, longer};

    std::vector<std::string> warnings;
    const auto layers = compileSlash(compiler, *slash, given, warnings);
    EXPECT_TRUE(sameOutlines(layers, expected(given)));
    EXPECT_FALSE(sameOutlines(layers, compileSlash(compiler, *slash, std::nullopt, warnings)));
}

TEST_F(SlashCompile, StoredKnockoutAddsTheEraserFirst)
{
    const Knockout knockout {true, Weighted<double> {false, 2, 2, 2}};
    slash->setKnockout(knockout);
    std::vector<std::string> warnings;
    const auto layers = compileSlash(compiler, *slash, std::nullopt, warnings);
    ASSERT_GE(layers.size(), 2u);
    // The eraser precedes the visible layers and carries the slash tag and no other.
    EXPECT_TRUE(std::get<CompiledLayer>(layers.front()).hiddenForErase);
    EXPECT_EQ(std::get<CompiledLayer>(layers.front()).tags, std::vector<std::string> {"_slash"});
    EXPECT_TRUE(sameOutlines(layers, expected(slash->geometry(), knockout)));
}

} // namespace
