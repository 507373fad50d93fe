#include "OrvaneCore/Compile/MotionGroups.h"
#include "platform/graphics/GraphicsPath.h"

#include <gtest/gtest.h>

namespace OrvaneCore {
namespace {

using KQCanvasCore::CubicSegment;
using KQCanvasCore::FillRule;
using KQCanvasCore::Path;
using KQCanvasCore::Subpath;

CompiledLayer fromShape(std::optional<KQFile::ModelID> shape)
{
    CompiledLayer layer;
    layer.sourceShapeID = shape;
    return layer;
}

std::vector<std::int64_t> groups(const std::vector<CompiledLayer>& layers)
{
    std::vector<std::int64_t> result;
    for (const auto& layer : layers)
        result.push_back(layer.motionGroup);
    return result;
}

std::vector<std::int64_t> groups(const std::vector<CompiledSFLayer>& layers)
{
    std::vector<std::int64_t> result;
    for (const auto& layer : layers)
        result.push_back(std::visit([](const auto& l) { return l.motionGroup; }, layer));
    return result;
}

TEST(MotionGroups, RunsOfOneShapeShareAGroupAndUnsourcedLayersStandAlone)
{
    const auto a = KQFile::ModelID::random(KQFile::ModelType("ShapeModel"));
    const auto b = KQFile::ModelID::random(KQFile::ModelType("ShapeModel"));
    const std::vector<CompiledLayer> source {
        fromShape(a), fromShape(a), fromShape(b), fromShape(std::nullopt), fromShape(std::nullopt)};

    auto layers = source;
    std::int64_t counter = 5;
    assignMotionGroups(layers, false, counter);
    EXPECT_EQ(groups(layers), (std::vector<std::int64_t> {5, 5, 6, 7, 8}));
    EXPECT_EQ(counter, 9);

    layers = source;
    counter = 5;
    assignMotionGroups(layers, true, counter);
    EXPECT_EQ(groups(layers), (std::vector<std::int64_t> {5, 5, 5, 5, 5}));
    EXPECT_EQ(counter, 6);

    std::vector<CompiledLayer> none;
    assignMotionGroups(none, false, counter);
    EXPECT_EQ(counter, 6);
}

TEST(MotionGroups, ReversalMakesTheLastGroupZero)
{
    CompiledLayer simple;
    CompositeLayer composite;
    std::vector<CompiledSFLayer> layers;
    for (std::int64_t group : {0, 0, 1, 3}) {
        if (group == 3) {
            composite.motionGroup = group;
            layers.emplace_back(composite);
        } else {
            simple.motionGroup = group;
            layers.emplace_back(simple);
        }
    }
    reverseMotionGroups(layers);
    EXPECT_EQ(groups(layers), (std::vector<std::int64_t> {3, 3, 2, 0}));

    std::vector<CompiledSFLayer> zeros {simple, simple};
    std::get<CompiledLayer>(zeros[0]).motionGroup = 0;
    std::get<CompiledLayer>(zeros[1]).motionGroup = 0;
    reverseMotionGroups(zeros);
    EXPECT_EQ(groups(zeros), (std::vector<std::int64_t> {0, 0}));

    std::vector<CompiledSFLayer> empty;
    reverseMotionGroups(empty);
    EXPECT_TRUE(empty.empty());
}

Path lineSquare(platform::Point shift, bool closed)
{
    const std::vector<platform::Point> corners {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    Subpath subpath;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const platform::Point s = corners[i] + (i == 2 ? shift : platform::Point {});
        const platform::Point e = corners[(i + 1) % 4] + (i == 1 ? shift : platform::Point {});
        subpath.segments.push_back(CubicSegment {s, s, e, e});
    }
    subpath.isClosed = closed;
    return Path({subpath}, FillRule::nonZero);
}

TEST(MotionGroups, PathsMatchWithinTolerancePerCoordinate)
{
    const Path base = lineSquare({}, true);
    EXPECT_TRUE(pathsMatch(base, lineSquare({0.5, 0.5}, true), 0.5));
    EXPECT_FALSE(pathsMatch(base, lineSquare({0.6, 0}, true), 0.5));
    EXPECT_FALSE(pathsMatch(base, lineSquare({0, 0.6}, true), 0.5));
    EXPECT_FALSE(pathsMatch(base, lineSquare({}, false), 0.5));
    EXPECT_FALSE(pathsMatch(base, lineSquare({}, false), 0));
    EXPECT_TRUE(pathsMatch(base, lineSquare({}, true), 0));
    EXPECT_FALSE(pathsMatch(base, lineSquare({1e-12, 0}, true), 0));

    Path evenOdd = base;
    evenOdd.fillRule = FillRule::evenOdd;
    EXPECT_FALSE(pathsMatch(base, evenOdd, 0.5));
    Path twoSubpaths = base;
    twoSubpaths.subpaths.push_back(base.subpaths[0]);
    EXPECT_FALSE(pathsMatch(base, twoSubpaths, 0.5));
}

CompiledLayer drawnLayer()
{
    CompiledLayer layer;
    layer.pathsByWeight = {{Weight::regular, lineSquare({}, true).graphicsPath()}};
    layer.tags = {"_badge"};
    return layer;
}

CompositeLayer drawnComposite()
{
    CompositeLayer composite;
    composite.steps = {CompositeStep {
        {{Weight::black, lineSquare({}, true).graphicsPath()}}, CompositeStep::FillAction::draw}};
    return composite;
}

TEST(MotionGroups, ResultsMatchIgnoringGroupsEffectsSourcesAndStepActions)
{
    const std::vector<CompiledSFLayer> a {drawnLayer(), drawnComposite()};
    auto simple = drawnLayer();
    simple.motionGroup = 4;
    simple.canPulse = true;
    simple.canRotate = true;
    simple.sourceShapeID = KQFile::ModelID::random(KQFile::ModelType("ShapeModel"));
    simple.variableThreshold = 0.5;
    simple.unitPiece = UnitPiece {};
    auto composite = drawnComposite();
    composite.steps[0].action = CompositeStep::FillAction::erase;
    composite.motionGroup = 2;
    EXPECT_TRUE(compiledLayersMatch(a, {simple, composite}, 0));
    EXPECT_TRUE(compiledLayersMatch({}, {}, 0));
}

TEST(MotionGroups, ResultsDifferInWhatIsDrawn)
{
    const std::vector<CompiledSFLayer> a {drawnLayer()};
    std::vector<std::pair<std::string, CompiledSFLayer>> changes;
    auto layer = drawnLayer();
    layer.paint = Paint::eraseEverywhere();
    changes.emplace_back("paint", layer);
    layer = drawnLayer();
    layer.tags.push_back("_slash");
// GCC 12 at -O3 reports a false -Warray-bounds inside the vector's growth here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
    changes.emplace_back("tags", layer);
#pragma GCC diagnostic pop
    layer = drawnLayer();
    layer.variableStepID = KQFile::ModelID::random(KQFile::ModelType("ShapeModel"));
    changes.emplace_back("step", layer);
    layer = drawnLayer();
    layer.clearBehind = true;
    changes.emplace_back("clear behind", layer);
    layer = drawnLayer();
    layer.hiddenForErase = true;
    changes.emplace_back("hidden for erase", layer);
    layer = drawnLayer();
    layer.clipStrokeKeyframesByWeight = std::map<Weight, std::string> {{Weight::regular, "0 1"}};
    changes.emplace_back("keyframes", layer);
    layer = drawnLayer();
    layer.pathsByWeight[Weight::black] = layer.pathsByWeight[Weight::regular];
    changes.emplace_back("weights", layer);
    layer = drawnLayer();
    layer.pathsByWeight[Weight::regular] = lineSquare({0.25, 0}, true).graphicsPath();
    changes.emplace_back("outline", layer);
    changes.emplace_back("case", drawnComposite());
    for (const auto& [what, changed] : changes)
        EXPECT_FALSE(compiledLayersMatch(a, {changed}, 0)) << what;

    EXPECT_TRUE(compiledLayersMatch(a, {changes[7].second}, 0.25));
    EXPECT_FALSE(compiledLayersMatch(a, {}, 0));

    auto composite = drawnComposite();
    composite.steps.push_back(composite.steps[0]);
    EXPECT_FALSE(compiledLayersMatch({drawnComposite()}, {composite}, 0));
    composite = drawnComposite();
    composite.paint = Paint::noneEverywhere();
    EXPECT_FALSE(compiledLayersMatch({drawnComposite()}, {composite}, 0));
}

} // namespace
} // namespace OrvaneCore
