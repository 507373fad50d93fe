// Whole documents compiled from the model: alternates drawn with the vendored multi-weight icons
// mix strokes, dashes, knockouts, a colour-overriding unit, a clip mask, role layers, an adornment
// instance, a slash and proxies, and the compiled layers, their tags and the warnings are checked
// together, as the writers will read them.

#include "support/SvgPathData.h"

#include "KQCanvasCore/Geometry/BooleanPreparedOperands.h"
#include "KQCanvasCore/Geometry/PathAlignment.h"
#include "OrvaneCore/Compile/CachedAlignment.h"
#include "OrvaneCore/Compile/CachedContainment.h"
#include "OrvaneCore/Compile/CachedIntersection.h"
#include "OrvaneCore/Compile/MotionGroups.h"
#include "OrvaneCore/Compile/ShapeProductCache.h"
#include "OrvaneCore/Compile/SymbolCompile.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "OrvaneCore/Document/tests/DocumentTestSupport.h"
#include "OrvaneCore/Geometry/PointStructure.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Template/AndroidVectorDrawableExporter.h"
#include "OrvaneCore/Template/SFSymbolExporter.h"
#include "OrvaneCore/Template/tests/TemplateTestSupport.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace OrvaneCore {
namespace {

using DocumentTesting::TestController;
using platform::AffineTransform;
using platform::Rect;

// One vendored icon at its three master weights (thin, regular, bold), brought to one structure
// as an import of masters would, scaled from its 0…100 box to `size` and moved to `at`.
std::map<Weight, ShapeGeometry> icon(const std::string& name, double size = 40, platform::Point at = {})
{
    std::vector<KQCanvasCore::Path> masters;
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
                .applying(AffineTransform {size / 100, 0, 0, size / 100, at.x, at.y}));
    return geometry;
}

StrokeStyle strokeOf(Paint paint, double width, std::optional<DashPattern> dash = std::nullopt)
{
    StrokeStyle stroke(std::move(paint), StrokeStyle::rampWidths(width), StrokeCap::round, StrokeJoin::round,
        4, std::nullopt, KQCanvasCore::StrokeAlignment::center, std::nullopt, true);
    stroke.setDash(std::move(dash));
    return stroke;
}

Paint tieredPaint(TierAssignment assignment)
{
    Paint paint;
    paint.hierarchical = assignment;
    return paint;
}

const CompiledLayer& simple(const CompiledSFLayer& layer)
{
    return std::get<CompiledLayer>(layer);
}

long subpathCount(const platform::GraphicsPath& path)
{
    const auto elements = path.elements();
    return std::ranges::count_if(
        elements, [](const auto& element) { return element.type == platform::PathElement::Type::moveTo; });
}

std::vector<std::int64_t> motionGroups(const std::vector<CompiledSFLayer>& layers)
{
    std::vector<std::int64_t> groups;
    for (const auto& layer : layers)
        groups.push_back(std::visit([](const auto& value) { return value.motionGroup; }, layer));
    return groups;
}

// What kind of layer each is, by the flags the writers read: "eraser", "stroke" (a layer that
// keeps its stroke's centrelines) or "fill".
std::vector<std::string> kinds(const std::vector<CompiledSFLayer>& layers)
{
    std::vector<std::string> result;
    for (const auto& layer : layers) {
        const auto* own = std::get_if<CompiledLayer>(&layer);
        if (!own)
            result.push_back("composite");
        else if (own->hiddenForErase)
            result.push_back("eraser");
        else if (own->strokeSource && !own->strokeSource->includesFill)
            result.push_back("stroke");
        else
            result.push_back("fill");
    }
    return result;
}

struct EndToEndCompile : ::testing::Test {
    std::shared_ptr<TestController> controller = [] {
        auto made = TestController::make();
        made->registerCollection(KQFile::ModelCollection<ShapeModel>::create());
        return made;
    }();
    std::shared_ptr<AlternateModel> alternate = controller->make<AlternateModel>();

    std::shared_ptr<LayerModel> newLayer(const std::shared_ptr<AlternateModel>& owner, std::string name,
        int z, LayerRole role = LayerRole::none)
    {
        auto layer = controller->make<LayerModel>();
        layer->setName(std::move(name));
        layer->setZOrder(z);
        layer->setRole(role);
        layer->setAlternate(owner);
        return layer;
    }

    // A filled shape without stroke, its geometry given per master weight.
    template<class Container>
    std::shared_ptr<ShapeModel> newShape(const std::shared_ptr<Container>& parent, std::string name, int z,
        const std::map<Weight, ShapeGeometry>& geometry)
    {
        auto shape = controller->make<ShapeModel>();
        shape->setName(std::move(name));
        shape->setZOrder(z);
        shape->setMasterGeometries(
            geometry.at(Weight::regular), geometry.at(Weight::ultralight), geometry.at(Weight::black));
        shape->setFill(Paint::defaultPaint());
        shape->setStroke(strokeOf(Paint::noneEverywhere(), 1));
        shape->home(parent);
        return shape;
    }

    template<class Container>
    std::shared_ptr<ShapeModel> newShape(
        const std::shared_ptr<Container>& parent, std::string name, int z, const ShapeGeometry& geometry)
    {
        return newShape(parent, std::move(name), z,
            std::map<Weight, ShapeGeometry> {
                {Weight::ultralight, geometry}, {Weight::regular, geometry}, {Weight::black, geometry}});
    }

    template<class Container>
    std::shared_ptr<GroupModel> newGroup(const std::shared_ptr<Container>& parent, int z)
    {
        auto group = controller->make<GroupModel>();
        group->setZOrder(z);
        group->home(parent);
        return group;
    }

    // The main fixture: one layer holding, bottom to top, a plain icon, an icon with a stroke of
    // its own paint, a dashed ring, an icon with a knockout that varies by weight, a unit of two icons in one
    // colour and a clip that keeps the left half of an icon.
    std::shared_ptr<LayerModel> drawMainLayer()
    {
        auto layer = newLayer(alternate, "Main", 0);
        newShape(layer, "Home", 0, icon("home"));
        newShape(layer, "Bolt", 1, icon("bolt", 40, {50, 0}))
            ->setStroke(strokeOf(tieredPaint(TierAssignment::secondary), 2));
        auto ring = newShape(layer, "Ring", 2, ShapeGeometry::ellipse(Rect::make(0, 50, 30, 30)));
        ring->setFill(Paint::noneEverywhere());
        ring->setStroke(strokeOf(Paint::defaultPaint(), 2, DashPattern::dashed()));
        newShape(layer, "Search", 3, icon("search", 40, {50, 50}))
            ->setKnockout(Knockout {true, Weighted<double>(true, 1, 1.5, 2)});

        auto unit = newGroup(layer, 4);
        unit->setName("Pair");
        unit->setOverridesChildColours(true);
        unit->setColourOverride(
            ColorOverride {.fill = tieredPaint(TierAssignment::tertiary), .stroke = std::nullopt});
        newShape(unit, "Mail", 0, icon("mail", 30, {100, 0}));
        newShape(unit, "Heart", 1, icon("favorite", 30, {100, 40}));

        auto clip = controller->make<ClipMaskModel>();
        clip->setZOrder(5);
        clip->home(layer);
        newShape(layer, "Mask", 0, ShapeGeometry::rectangle(Rect::make(150, 0, 20, 40)))->home(clip, 0);
        newShape(layer, "Star", 0, icon("star", 40, {150, 0}))->home(clip, 1);
        return layer;
    }
};

TEST_F(EndToEndCompile, StrokesDashesKnockoutsUnitsAndClipsBecomeTheirLayersInOrder)
{
    drawMainLayer();
    SFSymbolCompiler compiler;
    compiler.symbolName = "house";
    std::vector<std::string> warnings;
    const auto layers = compile(compiler, alternate, warnings);

    // Home; Bolt's fill and stroke (their paints differ, so they are not merged); the dashed ring
    // (dashes keep no centrelines, so it reads as a plain outline); Search's eraser and fill; the
    // unit's pieces merged into one layer; the clipped star.
    ASSERT_EQ(kinds(layers),
        (std::vector<std::string> {"fill", "fill", "stroke", "fill", "eraser", "fill", "fill", "fill"}));
    EXPECT_TRUE(warnings.empty()) << warnings.front();

    const CompiledLayer& bandOfBolt = simple(layers[2]);
    EXPECT_EQ(bandOfBolt.paint, tieredPaint(TierAssignment::secondary));
    EXPECT_EQ(simple(layers[1]).sourceShapeID, bandOfBolt.sourceShapeID);
    EXPECT_EQ(bandOfBolt.strokeSource->width, StrokeStyle::rampWidths(2));

    const CompiledLayer& ring = simple(layers[3]);
    EXPECT_FALSE(ring.strokeSource.has_value());
    for (Weight weight : allWeights)
        EXPECT_GT(subpathCount(ring.pathsByWeight.at(weight)), 1) << "one subpath per dash";

    const CompiledLayer& eraser = simple(layers[4]);
    EXPECT_TRUE(eraser.clearBehind);
    EXPECT_EQ(eraser.paint, Paint::noneEverywhere());
    EXPECT_EQ(eraser.sourceShapeID, simple(layers[5]).sourceShapeID);
    // The moat lies around the magnifier, a little larger at each heavier weight.
    const auto moatWidth
        = [&](Weight weight) { return eraser.pathsByWeight.at(weight).boundingBox().size.width; };
    EXPECT_LT(moatWidth(Weight::ultralight), moatWidth(Weight::regular));
    EXPECT_LT(moatWidth(Weight::regular), moatWidth(Weight::black));

    const CompiledLayer& pair = simple(layers[6]);
    EXPECT_EQ(pair.paint, tieredPaint(TierAssignment::tertiary));
    EXPECT_FALSE(pair.unitPiece.has_value()) << "the pieces were merged";
    const Rect pairBox = pair.pathsByWeight.at(Weight::regular).boundingBox();
    EXPECT_LT(pairBox.origin.y, 10);
    EXPECT_GT(pairBox.origin.y + pairBox.size.height, 60) << "both icons are in the one layer";

    for (Weight weight : allWeights) {
        const Rect star = simple(layers[7]).pathsByWeight.at(weight).boundingBox();
        EXPECT_GE(star.origin.x, 150 - 1e-6);
        EXPECT_LE(star.origin.x + star.size.width, 170 + 1e-6) << "the mask keeps the left half";
    }
    for (const auto& layer : layers)
        EXPECT_EQ(simple(layer).tags, std::vector<std::string> {"house"});
    EXPECT_EQ(motionGroups(layers), (std::vector<std::int64_t> {5, 4, 4, 3, 2, 2, 1, 0}));
}

TEST_F(EndToEndCompile, RoleLayersAdornmentsAndSlashesAreTagged)
{
    // Badge layer: a plate shape and an adornment instance whose definition draws a check.
    auto badge = newLayer(alternate, "Badge", 2, LayerRole::badge);
    newShape(badge, "Plate", 0, ShapeGeometry::ellipse(Rect::make(60, 60, 40, 40)));
    auto adornment = controller->make<AdornmentModel>();
    adornment->setName("Check badge");
    adornment->setKind(AdornmentKind::badgePlate);
    adornment->setZOrder(1);
    adornment->home(badge);
    auto definition = controller->make<GroupModel>();
    definition->setParentAdornment(adornment);
    newShape(definition, "Check", 0, icon("check_circle", 30, {65, 65}));

    // Enclosure layer: a ring with fill, stroke of another paint and a knockout.
    auto enclosure = newLayer(alternate, "Enclosure", 1, LayerRole::enclosure);
    auto frame = newShape(enclosure, "Frame", 0, ShapeGeometry::ellipse(Rect::make(0, 0, 100, 100)));
    frame->setStroke(strokeOf(tieredPaint(TierAssignment::secondary), 3));
    frame->setKnockout(Knockout {true, Weighted<double>(2.0)});

    // Slash layer: the default slash with a knockout.
    auto slashLayer = newLayer(alternate, "Slash", 0, LayerRole::slash);
    auto slash = controller->make<SlashModel>();
    slash->setKnockout(Knockout {true, Weighted<double>(2.0)});
    slash->home(slashLayer);

    SFSymbolCompiler compiler;
    std::vector<std::string> warnings;
    const auto layers = compile(compiler, alternate, warnings);
    EXPECT_TRUE(warnings.empty()) << warnings.front();

    // Slash: eraser and stroke; enclosure: eraser, fill, stroke; badge: plate and placed check.
    ASSERT_EQ(kinds(layers),
        (std::vector<std::string> {"eraser", "stroke", "eraser", "fill", "stroke", "fill", "fill"}));
    std::vector<std::vector<std::string>> tags;
    for (const auto& layer : layers)
        tags.push_back(simple(layer).tags);
    EXPECT_EQ(tags,
        (std::vector<std::vector<std::string>> {{"_slash"}, {"_slash"}, {"_enclosure.stroke"},
            {"_enclosure.fill"}, {"_enclosure.stroke"}, {"_badge"}, {"_badge"}}));
    EXPECT_TRUE(simple(layers[0]).clipStrokeKeyframesByWeight.has_value());
    EXPECT_TRUE(simple(layers[1]).clipStrokeKeyframesByWeight.has_value());
    EXPECT_FALSE(simple(layers[3]).clipStrokeKeyframesByWeight.has_value());
    const Rect check = simple(layers[6]).pathsByWeight.at(Weight::regular).boundingBox();
    EXPECT_GT(check.origin.x, 60);
    EXPECT_LT(check.origin.x + check.size.width, 100);
}

TEST_F(EndToEndCompile, ProxiesPlaceTheirTargetsAndWarnOnCyclesAndMissingTargets)
{
    auto target = controller->make<AlternateModel>();
    auto targetLayer = newLayer(target, "Target", 0);
    newShape(targetLayer, "Pets", 0, icon("pets"));
    auto back = controller->make<ProxyModel>();
    back->setName("Back");
    back->setZOrder(1);
    back->home(targetLayer);
    back->setTargetAlternate(alternate);

    auto layer = newLayer(alternate, "Main", 0, LayerRole::badge);
    newShape(layer, "Cloud", 0, icon("cloud", 40, {60, 0}));
    auto toTarget = controller->make<ProxyModel>();
    toTarget->setName("Pets proxy");
    toTarget->setZOrder(1);
    toTarget->home(layer);
    toTarget->setTargetAlternate(target);
    auto lost = controller->make<ProxyModel>();
    lost->setName("Lost");
    lost->setZOrder(2);
    lost->home(layer);

    SFSymbolCompiler compiler;
    compiler.symbolName = "pets";
    std::vector<std::string> warnings;
    const auto layers = compile(compiler, alternate, warnings);
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(simple(layers[0]).tags, (std::vector<std::string> {"_badge", "pets"}));
    EXPECT_EQ(simple(layers[1]).tags, (std::vector<std::string> {"pets", "_badge"}))
        << "the target's own symbol tag comes first";
    const Rect pets = simple(layers[1]).pathsByWeight.at(Weight::regular).boundingBox();
    EXPECT_LT(pets.origin.x + pets.size.width, 45) << "placed where the target draws it";
    EXPECT_EQ(warnings,
        (std::vector<std::string> {
            "Proxy \u201CBack\u201D creates a cycle (its target ultimately proxies back into this canvas); "
            "it "
            "exported nothing.",
            "Proxy \u201CLost\u201D has no target (its variant was deleted); it exported nothing. Retarget "
            "it in "
            "the inspector.",
        }));
}

// The same fixture through a product cache: a warm compile of the unchanged document gives the
// cold compile's layers, and the cache check (which stops the program on any disagreement)
// passes over the whole document.
TEST_F(EndToEndCompile, CachedAndVerifiedCompilesAgreeWithAFreshOne)
{
    drawMainLayer();
    newShape(newLayer(alternate, "Badge", 1, LayerRole::badge), "Plate", 0,
        ShapeGeometry::ellipse(Rect::make(60, 60, 40, 40)))
        ->setKnockout(Knockout {true, Weighted<double>(1.5)});
    auto slash = controller->make<SlashModel>();
    slash->setKnockout(Knockout {true, Weighted<double>(2.0)});
    slash->home(newLayer(alternate, "Slash", 2, LayerRole::slash));

    std::vector<std::string> freshWarnings;
    const auto fresh = compile(SFSymbolCompiler(), alternate, freshWarnings);
    ASSERT_EQ(fresh.size(), 12u);

    SFSymbolCompiler cached;
    cached.productCache = std::make_shared<ShapeProductCache>();
    std::vector<std::string> coldWarnings;
    std::vector<std::string> warmWarnings;
    const auto cold = compile(cached, alternate, coldWarnings);
    const auto afterCold = cached.productCache->counts();
    const auto warm = compile(cached, alternate, warmWarnings);
    const auto afterWarm = cached.productCache->counts();
    EXPECT_TRUE(compiledLayersMatch(fresh, cold, 0));
    EXPECT_TRUE(compiledLayersMatch(fresh, warm, 0));
    EXPECT_GT(afterCold.misses, 0);
    EXPECT_EQ(afterWarm.misses, afterCold.misses) << "the unchanged document is served from the cache";
    // Every shape is served once: by the layers it compiled to, or, like the slash's stand-in, which
    // every capture makes afresh under a new revision, by its products.
    EXPECT_EQ(afterWarm.hits - afterCold.hits + cached.productCache->compiledShapes().counts().hits,
        afterCold.misses);
    EXPECT_EQ(coldWarnings, freshWarnings);
    EXPECT_EQ(warmWarnings, freshWarnings);

    VerifyShapeCache::Scope on(true);
    SFSymbolCompiler verified;
    verified.productCache = std::make_shared<ShapeProductCache>();
    std::vector<std::string> verifiedWarnings;
    EXPECT_TRUE(compiledLayersMatch(fresh, compile(verified, alternate, verifiedWarnings), 0));
    EXPECT_EQ(verifiedWarnings, freshWarnings);
}

// The same document compiled side by side on the task pool and on one thread alone, each time from
// nothing remembered on any thread: the same layers, bit for bit, and the same warnings in the same
// order, however the work falls to the threads from run to run.
TEST_F(EndToEndCompile, CompilesSideBySideAndOnOneThreadAgree)
{
    drawMainLayer();
    auto slash = controller->make<SlashModel>();
    slash->setKnockout(Knockout {true, Weighted<double>(2.0)});
    slash->home(newLayer(alternate, "Slash", 1, LayerRole::slash));
    auto extra = newLayer(alternate, "Extra", 2);
    for (int index = 0; index < 6; ++index)
        newShape(extra, "Gear " + std::to_string(index), index, icon("settings", 30, {40.0 * index, 100}))
            ->setKnockout(Knockout {true, Weighted<double>(true, 0.75, 1, 1.5)});
    auto lost = controller->make<ProxyModel>();
    lost->setName("Lost");
    lost->setZOrder(6);
    lost->home(extra);
    const auto forgetEverything = [] {
        clearCachedIntersections();
        clearCachedAlignments();
        clearCachedContainments();
        KQCanvasCore::PathBoolean::clearPreparedOperands();
    };

    SFSymbolCompiler oneThread;
    oneThread.concurrentPriority.reset();
    forgetEverything();
    std::vector<std::string> expectedWarnings;
    const auto expected = compile(oneThread, alternate, expectedWarnings);
    ASSERT_GT(expected.size(), 12u);
    ASSERT_EQ(expectedWarnings.size(), 1u) << "the lost proxy";

    for (int run = 0; run < 3; ++run) {
        SFSymbolCompiler sideBySide;
        ASSERT_TRUE(sideBySide.concurrentPriority) << "compiles run side by side unless told otherwise";
        sideBySide.productCache = std::make_shared<ShapeProductCache>();
        forgetEverything();
        std::vector<std::string> warnings;
        const auto layers = compile(sideBySide, alternate, warnings);
        EXPECT_TRUE(compiledLayersMatch(expected, layers, 0)) << "run " << run;
        EXPECT_EQ(motionGroups(layers), motionGroups(expected));
        EXPECT_EQ(warnings, expectedWarnings);
        std::vector<std::string> warmWarnings;
        EXPECT_TRUE(compiledLayersMatch(expected, compile(sideBySide, alternate, warmWarnings), 0));
        EXPECT_EQ(warmWarnings, expectedWarnings);
    }
}

// A layer of many nodes compiled side by side, cold and then warm with every product cached, gives
// its layers in the nodes' order, as on one thread.
TEST_F(EndToEndCompile, ManyNodesSideBySideKeepTheirOrder)
{
    auto layer = newLayer(alternate, "Many", 0);
    for (int index = 0; index < 300; ++index) {
        const double x = 12.0 * (index % 25);
        const double y = 12.0 * (index / 25);
        auto shape = newShape(layer, "Dot " + std::to_string(index), index,
            index % 2 == 0 ? ShapeGeometry::ellipse(Rect::make(x, y, 8, 8))
                           : ShapeGeometry::rectangle(Rect::make(x, y, 8, 8)));
        if (index % 3 == 0)
            shape->setStroke(strokeOf(tieredPaint(TierAssignment::secondary), 1));
    }
    SFSymbolCompiler oneThread;
    oneThread.concurrentPriority.reset();
    std::vector<std::string> expectedWarnings;
    const auto expected = compile(oneThread, alternate, expectedWarnings);
    ASSERT_GE(expected.size(), 400u);

    SFSymbolCompiler sideBySide;
    ASSERT_TRUE(sideBySide.concurrentPriority);
    sideBySide.productCache = std::make_shared<ShapeProductCache>();
    for (int run = 0; run < 3; ++run) {
        std::vector<std::string> warnings;
        EXPECT_TRUE(compiledLayersMatch(expected, compile(sideBySide, alternate, warnings), 0))
            << "run " << run;
        EXPECT_EQ(warnings, expectedWarnings);
    }
}

// The icons whose knockouts and strokes once compiled to one outline at every weight, at the sizes of
// the compile benchmark's document: a knockout on the lock and on the bolt, a stroke of its own paint
// on the mail, and both on a larger bolt. Every layer keeps one structure and its own outline at
// each weight.
TEST_F(EndToEndCompile, KnockoutsAndStrokesOfTheIconsKeepTheirWeightVariation)
{
    auto layer = newLayer(alternate, "Icons", 0);
    const Knockout knockout {true, Weighted<double>(true, 0.75, 1, 1.5)};
    newShape(layer, "Lock", 0, icon("lock", 18, {0, 0}))->setKnockout(knockout);
    newShape(layer, "Mail", 1, icon("mail", 18, {24, 0}))
        ->setStroke(strokeOf(tieredPaint(TierAssignment::secondary), 1.5));
    newShape(layer, "Bolt", 2, icon("bolt", 18, {48, 0}))->setKnockout(knockout);
    auto bolt = newShape(layer, "Large bolt", 3, icon("bolt", 40, {72, 0}));
    bolt->setStroke(strokeOf(tieredPaint(TierAssignment::secondary), 1.5));
    bolt->setKnockout(knockout);

    std::vector<std::string> warnings;
    const auto layers = compile(SFSymbolCompiler(), alternate, warnings);
    for (const auto& warning : warnings)
        EXPECT_EQ(warning.find("weight variation was dropped"), std::string::npos) << warning;
    ASSERT_EQ(kinds(layers),
        (std::vector<std::string> {
            "eraser", "fill", "fill", "stroke", "eraser", "fill", "eraser", "fill", "stroke"}));
    for (std::size_t index = 0; index < layers.size(); ++index) {
        const auto& paths = simple(layers[index]).pathsByWeight;
        const auto structure = pointStructure(paths);
        ASSERT_EQ(structure.size(), 3u) << "layer " << index;
        EXPECT_EQ(structure[0], structure[1]) << "layer " << index;
        EXPECT_EQ(structure[1], structure[2]) << "layer " << index;
        EXPECT_FALSE(paths.at(Weight::ultralight) == paths.at(Weight::regular)) << "layer " << index;
        EXPECT_FALSE(paths.at(Weight::regular) == paths.at(Weight::black)) << "layer " << index;
    }
}

// A dashed ring that a long, low mask cuts: the small pieces of the dashes' round caps pass close
// by the mask's long side, nearer than a tolerance taken from that side's length but not running
// along it. Taken as shared with it, they cut the ring into other pieces at one weight than at the
// others, and its weight variation was dropped.
TEST_F(EndToEndCompile, ADashedRingCutByALongMaskKeepsItsWeightVariation)
{
    auto layer = newLayer(alternate, "Icons", 0);
    auto clip = controller->make<ClipMaskModel>();
    clip->setZOrder(1);
    clip->home(layer);
    newShape(layer, "Mask", 0, ShapeGeometry::rectangle(Rect::make(110, 90, 120, 14)))->home(clip, 0);
    auto ring = newShape(layer, "Ring", 0, ShapeGeometry::ellipse(Rect::make(216, 96, 20, 20)));
    ring->setFill(Paint::noneEverywhere());
    ring->setStroke(strokeOf(Paint::defaultPaint(), 1.5, DashPattern::dashed()));
    ring->home(clip, 1);

    std::vector<std::string> warnings;
    const auto layers = compile(SFSymbolCompiler(), alternate, warnings);
    for (const auto& warning : warnings)
        EXPECT_EQ(warning.find("weight variation was dropped"), std::string::npos) << warning;
    ASSERT_EQ(layers.size(), 1u);
    const auto& paths = simple(layers[0]).pathsByWeight;
    const auto structure = pointStructure(paths);
    ASSERT_EQ(structure.size(), 3u);
    EXPECT_EQ(structure[0], structure[1]);
    EXPECT_EQ(structure[1], structure[2]);
    EXPECT_FALSE(paths.at(Weight::ultralight) == paths.at(Weight::black));
}

// The values of every ` attribute="…"` in the text between `from` and `to` (the whole text when
// they are not found).
std::vector<std::string> attributeValues(const std::string& text, const std::string& attribute,
    const std::string& from = {}, const std::string& to = {})
{
    const std::size_t begin = from.empty() ? 0 : text.find(from);
    const std::size_t end
        = to.empty() || begin == std::string::npos ? std::string::npos : text.find(to, begin);
    std::vector<std::string> values;
    const std::string opening = " " + attribute + "=\"";
    for (std::size_t at = text.find(opening, begin == std::string::npos ? 0 : begin);
         at != std::string::npos && at < end; at = text.find(opening, at + 1)) {
        const std::size_t start = at + opening.size();
        values.push_back(text.substr(start, text.find('"', start) - start));
    }
    return values;
}

// The commands of path data, without their numbers: what must agree for weights to interpolate.
std::string commands(const std::string& pathData)
{
    std::string result;
    std::ranges::copy_if(pathData, std::back_inserter(result), [](char c) { return std::isalpha(c) != 0; });
    return result;
}

// From the document model to written files: the main fixture and a shape its clip mask cuts away
// entirely, compiled once, written as a template and as drawables. Every file is well-formed, the
// cut-away shape is left out with a warning, and every layer of the template has one point
// structure at the three weights.
TEST_F(EndToEndCompile, TemplateAndDrawablesAreWrittenWellFormedAndPointCompatible)
{
    auto main = drawMainLayer();
    auto away = controller->make<ClipMaskModel>();
    away->setZOrder(6);
    away->home(main);
    newShape(main, "Far mask", 0, ShapeGeometry::rectangle(Rect::make(400, 400, 10, 10)))->home(away, 0);
    newShape(main, "Hidden", 0, icon("favorite", 30, {0, 0}))->home(away, 1);
    alternate->setBaseline(90);
    alternate->setCapline(0);
    alternate->setLeftMargin(Weighted<double>(0.0));
    alternate->setRightMargin(Weighted<double>(170.0));

    const CompileSnapshot snapshot = compileSnapshot(alternate);
    std::vector<std::string> compileWarnings;
    const auto layers = compile(SFSymbolCompiler(), snapshot, compileWarnings);
    ASSERT_FALSE(layers.empty());
    for (const auto& warning : compileWarnings)
        EXPECT_EQ(warning.find("weight variation was dropped"), std::string::npos) << warning;

    const std::string leftOut = "1 layer whose outline is empty at every weight (for example a shape its "
                                "clip mask cuts away) was left out of the export.";
    const OrvaneTestSupport::TemporaryDirectory directory;
    const bool xmllint = TemplateTest::toolAvailable("xmllint");

    const SFSymbolExporter exporter(SFTemplateVersion::sfSymbols7, SFMasterSet::threeSmallWeights);
    std::vector<std::string> warnings;
    const std::string svg
        = exporter.svg(layers, *snapshot.alternate, "house", SFSymbolExporter::neutralDefaults(), warnings);
    EXPECT_EQ(warnings, std::vector<std::string> {leftOut});
    if (xmllint) {
        EXPECT_EQ(TemplateTest::xmlProblems(directory, "house", svg), "");
    }
    std::vector<std::vector<std::string>> cells;
    for (const char* cell : {"Ultralight-S", "Regular-S", "Black-S"})
        cells.push_back(attributeValues(svg, "d", std::string("<g id=\"") + cell + "\"", "</g>"));
    ASSERT_EQ(cells[0].size(), layers.size() - 1) << "every layer but the cut-away one, once per cell";
    for (std::size_t layer = 0; layer < cells[0].size(); ++layer) {
        EXPECT_FALSE(cells[1][layer].empty()) << "layer " << layer;
        for (std::size_t weight = 1; weight < cells.size(); ++weight) {
            ASSERT_EQ(cells[weight].size(), cells[0].size());
            EXPECT_EQ(commands(cells[weight][layer]), commands(cells[1][layer])) << "layer " << layer;
        }
    }

    warnings.clear();
    const auto masters
        = exporter.masters(layers, snapshot.alternate, SFSymbolExporter::neutralDefaults(), warnings);
    ASSERT_TRUE(masters);
    EXPECT_EQ(warnings, std::vector<std::string> {leftOut});
    for (const auto& master : *masters) {
        if (xmllint) {
            EXPECT_EQ(TemplateTest::xmlProblems(directory, "master", master.master.svg), "");
        }
        EXPECT_EQ(attributeValues(master.master.svg, "d").size(), cells[0].size());
    }

    warnings.clear();
    const AndroidVectorDrawableExporter android(SFSymbolCompiler {}, AndroidVectorDrawableWriter {});
    const auto files = android.files(layers, 90, 0, "house", RenderMode::monochrome, {}, warnings);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], leftOut);
    EXPECT_TRUE(warnings[1].ends_with("scaled down to fit the 24dp viewport.")) << "the fixture is wide";
    ASSERT_EQ(files.size(), 3u);
    for (const auto& file : files) {
        if (xmllint) {
            EXPECT_EQ(TemplateTest::xmlProblems(directory, file.fileName, file.xml), "");
        }
        const auto paths = attributeValues(file.xml, "android:pathData");
        EXPECT_FALSE(paths.empty());
        EXPECT_TRUE(std::ranges::none_of(paths, &std::string::empty)) << file.fileName;
    }
}

} // namespace
} // namespace OrvaneCore
