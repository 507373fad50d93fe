// The compile walk over snapshots: layer order, units, clips, proxies and adornments with their
// motion groups, tags and warnings, cancellation and progress, the verify mode, and the entries
// that compile one layer or one group straight from the model, also from captures that share
// unchanged shapes.

#include "OrvaneCore/Compile/MotionGroups.h"
#include "OrvaneCore/Compile/SnapshotShapeCache.h"
#include "OrvaneCore/Compile/SymbolCompile.h"
#include "OrvaneCore/Compile/tests/CompileTestSupport.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/tests/DocumentTestSupport.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <functional>
#include <gtest/gtest.h>

namespace OrvaneCore {
namespace {

using CompileTestSupport::snapshotShape;

KQFile::ModelID newID(const char* type)
{
    return KQFile::ModelID::random(KQFile::ModelType(type));
}

// A filled square that draws one layer.
SnapshotNode square(const std::string& name, double x = 0)
{
    auto shape = snapshotShape(name, ShapeGeometry::rectangle({{x, 0}, {10, 10}}));
    // Taking the paint off the stroke leaves the fill as the one layer, and the tests below count
    // one layer per square.
    shape.stroke.paint = Paint::noneEverywhere();
    return SnapshotNode {std::make_shared<const SnapshotShape>(std::move(shape))};
}

std::shared_ptr<const SnapshotLayer> layerOf(
    std::vector<SnapshotNode> children, LayerRole role = LayerRole::none)
{
    auto layer = std::make_shared<SnapshotLayer>();
    layer->id = newID("LayerModel");
    layer->name = "Layer";
    layer->role = role;
    layer->children = std::move(children);
    return layer;
}

// Returned non-const so that a test can still set a suffix, or fill in the layers once another
// alternate has taken this one's ID, as a cycle requires.
std::shared_ptr<SnapshotAlternate> alternateOf(std::vector<std::shared_ptr<const SnapshotLayer>> layers)
{
    auto alternate = std::make_shared<SnapshotAlternate>();
    alternate->id = newID("AlternateModel");
    alternate->layers = std::move(layers);
    return alternate;
}

// Holds just the target's ID; what it leads to is decided by the alternates the compile is given.
// No ID, or one that is not among them, makes a proxy without a target.
SnapshotNode proxyTo(const std::string& name, std::optional<KQFile::ModelID> target)
{
    auto proxy = std::make_shared<SnapshotProxy>();
    proxy->name = name;
    proxy->targetID = std::move(target);
    return SnapshotNode {std::shared_ptr<const SnapshotProxy>(std::move(proxy))};
}

// The root is entered among the alternates as well as being the one compiled. A proxy back to it
// is then found and reported as a cycle instead of as a missing target.
CompileSnapshot snapshotOf(std::shared_ptr<const SnapshotAlternate> root,
    std::vector<std::shared_ptr<const SnapshotAlternate>> others = {})
{
    CompileSnapshot snapshot;
    snapshot.alternate = root;
    snapshot.alternates.emplace(root->id, root);
    for (auto& other : others)
        snapshot.alternates.emplace(other->id, other);
    return snapshot;
}

std::vector<std::int64_t> motionGroups(const std::vector<CompiledSFLayer>& layers)
{
    std::vector<std::int64_t> groups;
    for (const auto& layer : layers)
        groups.push_back(std::visit([](const auto& value) { return value.motionGroup; }, layer));
    return groups;
}

// std::get throws for a layer of another kind, so a test fails where the wrong kind turns up.
const CompiledLayer& simple(const CompiledSFLayer& layer)
{
    return std::get<CompiledLayer>(layer);
}

// No alternate at all, an alternate without layers and a layer without children are all accepted
// inputs. The warning already in the list must survive, since compile does not clear the caller's
// list.
TEST(SymbolCompile, EmptyInputsGiveNoLayers)
{
    std::vector<std::string> warnings {"earlier"};
    EXPECT_TRUE(compile(SFSymbolCompiler(), CompileSnapshot {}, warnings).empty());
    EXPECT_TRUE(compile(SFSymbolCompiler(), snapshotOf(alternateOf({})), warnings).empty());
    EXPECT_TRUE(compile(SFSymbolCompiler(), snapshotOf(alternateOf({layerOf({})})), warnings).empty());
    EXPECT_EQ(warnings, std::vector<std::string> {"earlier"});
}

// The output runs A, B, C while the numbers count down, so the first layer has the highest.
// compileSnapshotLayer, tested next, counts upwards instead.
TEST(SymbolCompile, LayersComeInOrderWithGroupsNumberedFromTheTop)
{
    const auto snapshot
        = snapshotOf(alternateOf({layerOf({square("A"), square("B")}), layerOf({square("C")})}));
    std::vector<std::string> warnings;
    const auto layers = compile(SFSymbolCompiler(), snapshot, warnings);
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(motionGroups(layers), (std::vector<std::int64_t> {2, 1, 0}));
    EXPECT_TRUE(warnings.empty());
}

// Numbers are handed out in two rounds: first to the layer's own children, then to the contents of
// its proxies. Four own squares take 0 to 3, the three of the first target 4 to 6 and the two of
// the second 7 and 8, while the output keeps the order of the children.
TEST(SymbolCompile, ProxiedGroupsFollowTheOwnLayersAndRoleTagsAreAdded)
{
    const auto three = alternateOf({layerOf({square("T1"), square("T2"), square("T3")})});
    const auto two = alternateOf({layerOf({square("U1"), square("U2")})});
    const auto root = alternateOf({layerOf({square("A"), proxyTo("First", three->id), square("B"),
                                               square("C"), proxyTo("Second", two->id), square("D")},
        LayerRole::badge)});
    root->nameSuffix = ".fill";

    SFSymbolCompiler compiler;
    compiler.symbolName = "star";
    // compileSnapshotLayer is entered without a snapshot, so the alternates that proxies refer to
    // must be set on the compiler by hand.
    compiler.alternates = {{root->id, root}, {three->id, three}, {two->id, two}};
    std::vector<std::string> warnings;
    // Passed by reference and advanced past the numbers used: 4 + 3 + 2 layers leave it at nine.
    std::int64_t counter = 0;
    const auto layers = compileSnapshotLayer(
        compiler, *root->layers.front(), root, snapshotTransform, {}, warnings, {}, counter);
    ASSERT_EQ(layers.size(), 9u);
    // Own layers A, B, C, D take 0 to 3 wherever they stand; the proxies follow on.
    EXPECT_EQ(motionGroups(layers), (std::vector<std::int64_t> {0, 4, 5, 6, 1, 2, 7, 8, 3}));
    EXPECT_EQ(counter, 9);
    // The target's own symbol tag stays; the role suffix and this alternate's tag follow.
    EXPECT_EQ(simple(layers[1]).tags, (std::vector<std::string> {"star", "_badge", "star.fill"}));
    EXPECT_EQ(simple(layers[0]).tags, (std::vector<std::string> {"_badge", "star.fill"}));

    // Under a plain layer a proxied layer keeps its tags.
    const auto plain = alternateOf({layerOf({proxyTo("Plain", two->id)})});
    compiler.alternates.emplace(plain->id, plain);
    counter = 0;
    const auto kept = compileSnapshotLayer(
        compiler, *plain->layers.front(), plain, snapshotTransform, {}, warnings, {}, counter);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(simple(kept[0]).tags, std::vector<std::string> {"star"});
}

// Warnings come in walk order: the cycle is met inside the first proxy's target, before the two
// proxies without targets. The walk goes on after each warning, so the square in B is still
// exported through the first proxy.
TEST(SymbolCompile, ProxiesWithoutTargetsOrInCyclesWarnAndExportNothing)
{
    // Made without layers first, because b's proxy needs the ID of a and a's proxy that of b.
    auto a = alternateOf({});
    auto b = alternateOf({layerOf({square("B content"), proxyTo("Back", a->id)})});
    a->layers = {layerOf(
        {proxyTo("To B", b->id), proxyTo("Lost", std::nullopt), proxyTo("Gone", newID("AlternateModel"))})};

    std::vector<std::string> warnings;
    const auto layers = compile(SFSymbolCompiler(), snapshotOf(a, {b}), warnings);
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(warnings,
        (std::vector<std::string> {
            "Proxy \u201CBack\u201D creates a cycle (its target ultimately proxies back into this canvas); "
            "it "
            "exported nothing.",
            "Proxy \u201CLost\u201D has no target (its variant was deleted); it exported nothing. Retarget "
            "it in "
            "the inspector.",
            "Proxy \u201CGone\u201D has no target (its variant was deleted); it exported nothing. Retarget "
            "it in "
            "the inspector.",
        }));
}

// The nested unit is dissolved into the outer one: two squares in two units end up as a single
// layer with the outer unit's paint and ID.
TEST(SymbolCompile, AUnitInsideAUnitIsOnePlainUnit)
{
    // The tier tells the units apart in the result: had the inner paint won, the layer would be
    // tertiary instead of secondary.
    const auto unitNamed = [](const std::string& name, TierAssignment tier) {
        Paint paint;
        paint.hierarchical = tier;
        return SnapshotUnit {.id = newID("GroupModel"),
            .name = name,
            .override = ColorOverride {paint, std::nullopt},
            .knockout = Knockout::none(),
            .canPulse = false,
            .canRotate = false,
            .tags = {},
            .isValueDrivenShadingStep = false};
    };
    auto inner = std::make_shared<SnapshotGroup>();
    inner->id = newID("GroupModel");
    inner->unit = unitNamed("Inner", TierAssignment::tertiary);
    // At x = 20 this square is clear of the one at 0 to 10, so the single layer is owed to the
    // unit and not to touching shapes.
    inner->children = {square("B", 20)};
    auto outer = std::make_shared<SnapshotGroup>();
    outer->id = newID("GroupModel");
    outer->unit = unitNamed("Outer", TierAssignment::secondary);
    outer->children = {square("A"), SnapshotNode {std::shared_ptr<const SnapshotGroup>(inner)}};

    std::vector<std::string> warnings;
    const auto layers = compile(SFSymbolCompiler(),
        snapshotOf(alternateOf({layerOf({SnapshotNode {std::shared_ptr<const SnapshotGroup>(outer)}})})),
        warnings);
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(simple(layers[0]).paint, outer->unit->override.fill);
    EXPECT_EQ(simple(layers[0]).sourceShapeID, outer->unit->id);
}

// Progress counts shapes dealt with, not layers made. The text shape gives a warning instead of a
// layer yet counts, and a cancelled compile still brings the count to its total, so whoever waits
// for completion gets there.
TEST(SymbolCompile, CancellationAndTextWithoutOutlinerStillCountProgress)
{
    auto text = snapshotShape("Label", ShapeGeometry::text(TextGeometry {}));
    const auto snapshot = snapshotOf(alternateOf(
        {layerOf({square("A"), SnapshotNode {std::make_shared<const SnapshotShape>(text)}, square("B")})}));

    SFSymbolCompiler compiler;
    compiler.progress = std::make_shared<CompileProgress>(3);
    std::vector<std::string> warnings;
    EXPECT_EQ(compile(compiler, snapshot, warnings).size(), 2u);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(compiler.progress->completed(), 3);

    compiler.progress = std::make_shared<CompileProgress>(3);
    compiler.isCancelled = [] { return true; };
    warnings.clear();
    EXPECT_TRUE(compile(compiler, snapshot, warnings).empty());
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(compiler.progress->completed(), 3);
}

// A missing definition is reported, while an empty group as the definition is accepted silently.
// Neither gives a layer.
TEST(SymbolCompile, AdornmentsWarnOnlyWithoutADefinition)
{
    auto bare = std::make_shared<SnapshotAdornment>();
    bare->name = "Badge";
    auto empty = std::make_shared<SnapshotAdornment>();
    empty->name = "Empty";
    empty->definition = std::make_shared<const SnapshotGroup>();
    std::vector<std::string> warnings;
    const auto layers = compile(SFSymbolCompiler(),
        snapshotOf(alternateOf({layerOf({SnapshotNode {std::shared_ptr<const SnapshotAdornment>(bare)},
            SnapshotNode {std::shared_ptr<const SnapshotAdornment>(empty)}})})),
        warnings);
    EXPECT_TRUE(layers.empty());
    EXPECT_EQ(warnings,
        std::vector<std::string> {
            "Adornment \u201CBadge\u201D has no definition content; it exported nothing."});
}

// One shape already carries the symbol name as a tag and must not get it twice; the other has no
// tag and receives it.
TEST(SymbolCompile, TheSymbolTagIsAddedOnce)
{
    auto tagged = snapshotShape("Tagged");
    tagged.stroke.paint = Paint::noneEverywhere();
    tagged.tags = {"cloud"};
    SFSymbolCompiler compiler;
    compiler.symbolName = "cloud";
    std::vector<std::string> warnings;
    const auto layers = compile(compiler,
        snapshotOf(alternateOf(
            {layerOf({SnapshotNode {std::make_shared<const SnapshotShape>(tagged)}, square("B")})})),
        warnings);
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(simple(layers[0]).tags, std::vector<std::string> {"cloud"});
    EXPECT_EQ(simple(layers[1]).tags, std::vector<std::string> {"cloud"});
}

// Scopes nest: the inner one turns checking on, and its end brings back the outer setting. The
// second half compiles one snapshot with and without checking, then hands the comparison altered
// results to show that it reports differences as well as agreement.
TEST(VerifyShapeCache, TheThreadOverrideDecidesAndTheCheckReportsDifferences)
{
    {
        VerifyShapeCache::Scope off(false);
        EXPECT_FALSE(VerifyShapeCache::isOn());
        {
            VerifyShapeCache::Scope on(true);
            EXPECT_TRUE(VerifyShapeCache::isOn());
        }
        EXPECT_FALSE(VerifyShapeCache::isOn());
    }

    const auto snapshot = snapshotOf(alternateOf({layerOf({square("A"), square("B", 20)})}));
    std::vector<std::string> plainWarnings;
    const auto plain = compile(SFSymbolCompiler(), snapshot, plainWarnings);
    // In force to the end of the test, so the compile below is the verifying one; the plain result
    // had to be made before this line.
    VerifyShapeCache::Scope on(true);
    SFSymbolCompiler compiler;
    // Two squares count as two, although verifying makes a second pass.
    compiler.progress = std::make_shared<CompileProgress>(2);
    std::vector<std::string> warnings;
    const auto verified = compile(compiler, snapshot, warnings);
    EXPECT_TRUE(compiledLayersMatch(plain, verified, 0));
    EXPECT_EQ(compiler.progress->completed(), 2);

    // What a defective cache would serve on the second pass.
    auto moved = verified;
    // Square B starts at 20, so a square at 21 is off by one unit, and at regular alone. B is the
    // second layer, hence index 1 in the message.
    std::get<CompiledLayer>(moved[1]).pathsByWeight[Weight::regular]
        = platform::GraphicsPath::rect({{21, 0}, {10, 10}});
    EXPECT_FALSE(VerifyShapeCache::difference(verified, verified, {"w"}, {"w"}));
    EXPECT_EQ(VerifyShapeCache::difference(verified, moved, {}, {}), "layer 1 differs");
    // Equal layers do not hide differing warnings: the text gives both counts and then the pair
    // that disagrees, with its index.
    EXPECT_EQ(VerifyShapeCache::difference(verified, verified, {"a"}, {"b"}),
        "1 warnings, then 1; warning 0: \"a\" then \"b\"");
}

using DocumentTesting::TestController;

// Supplies live models in place of hand-built snapshots: each test gets its own controller and an
// alternate to attach layers to.
struct ModelEntries : ::testing::Test {
    // Run on the spot so that the shape collection is registered before the next initialiser, or a
    // test, makes a model.
    std::shared_ptr<TestController> controller = [] {
        auto made = TestController::make();
        made->registerCollection(KQFile::ModelCollection<ShapeModel>::create());
        return made;
    }();
    std::shared_ptr<AlternateModel> alternate = controller->make<AlternateModel>();

    // z sets both the stacking and the place: the left edge is at 10 * z and the width is 8, so
    // neighbouring numbers stay 2 units apart. Without stroke paint a shape gives one layer. The
    // template lets the parent be a layer or a group.
    template<class Container>
    std::shared_ptr<ShapeModel> newShape(const std::shared_ptr<Container>& parent, int z)
    {
        auto shape = controller->make<ShapeModel>();
        shape->setZOrder(z);
        shape->setGeometry(ShapeGeometry::rectangle({{10.0 * z, 0}, {8, 8}}));
        shape->setFill(Paint::defaultPaint());
        auto stroke = shape->stroke();
        stroke.paint = Paint::noneEverywhere();
        shape->setStroke(stroke);
        shape->home(parent);
        return shape;
    }
};

// A layer handed to compileLayer directly is compiled even when hidden. Numbers go up in walk
// order, 0 then 1, where compile counts down from the top.
TEST_F(ModelEntries, AHiddenLayerCompilesWithGroupsInWalkOrder)
{
    auto layer = controller->make<LayerModel>();
    layer->setAlternate(alternate);
    layer->setVisible(false);
    newShape(layer, 0);
    newShape(layer, 1);
    std::vector<std::string> warnings;
    const auto layers = compileLayer(SFSymbolCompiler(), *layer, {}, {}, warnings);
    EXPECT_EQ(motionGroups(layers), (std::vector<std::int64_t> {0, 1}));
}

TEST_F(ModelEntries, GroupsCompileInsideTheirLayerOrAloneFromTheirShapes)
{
    auto layer = controller->make<LayerModel>();
    layer->setAlternate(alternate);
    auto group = controller->make<GroupModel>();
    group->home(layer);
    newShape(group, 0);
    auto inner = controller->make<GroupModel>();
    inner->home(group);
    newShape(inner, 1);
    std::vector<std::string> warnings;
    // Inside a layer the nested group's shape is compiled too, and both shapes share number 0.
    // Once the parent layer is taken away below, the nested shape drops out and one layer is left.
    EXPECT_EQ(motionGroups(compileGroup(SFSymbolCompiler(), *group, {}, {}, warnings)),
        (std::vector<std::int64_t> {0, 0}));

    // Without a layer around it only the group's own shapes compile.
    group->setParentLayer(nullptr);
    EXPECT_FALSE(enclosingLayer(*group));
    EXPECT_EQ(compileGroup(SFSymbolCompiler(), *group, {}, {}, warnings).size(), 1u);
    EXPECT_TRUE(warnings.empty());
}

// The search climbs from group to group, then to the adornment and to its layer. Two groups that
// are each other's parent must end it with no layer rather than keep it running.
TEST_F(ModelEntries, EnclosingLayersAreFoundThroughAdornmentsAndNotThroughCycles)
{
    auto layer = controller->make<LayerModel>();
    auto adornment = controller->make<AdornmentModel>();
    adornment->setParentLayer(layer);
    auto definition = controller->make<GroupModel>();
    definition->setParentAdornment(adornment);
    auto nested = controller->make<GroupModel>();
    nested->setParentGroup(definition);
    EXPECT_EQ(enclosingLayer(*nested), layer);

    auto a = controller->make<GroupModel>();
    auto b = controller->make<GroupModel>();
    a->setParentGroup(b);
    b->setParentGroup(a);
    EXPECT_FALSE(enclosingLayer(*a));
}

// A recompile through the shape cache takes a layer whose shapes are all unchanged whole, without
// visiting one of its shapes, and after a move compiles again only the layer of the moved shape,
// to what a compile from nothing gives.
TEST_F(ModelEntries, AnUnchangedLayerIsTakenWholeAndAMoveRecompilesOnlyItsLayer)
{
    // The lower layer holds a unit of one shape and two loose shapes, the upper one two shapes:
    // five in all, the total given to progress below.
    auto layer = controller->make<LayerModel>();
    layer->setAlternate(alternate);
    auto upper = controller->make<LayerModel>();
    upper->setAlternate(alternate);
    upper->setZOrder(1);
    auto unit = controller->make<GroupModel>();
    unit->home(layer);
    unit->setOverridesChildColours(true);
    unit->setColourOverride(ColorOverride {.fill = Paint::defaultPaint(), .stroke = std::nullopt});
    newShape(unit, 0);
    auto moved = newShape(layer, 1);
    newShape(layer, 2);
    newShape(upper, 3);
    newShape(upper, 4);

    // Both caches outlive the single compile: this one lets captures share unchanged shapes, the
    // product cache keeps compiled shapes and layers. Taking a layer whole needs both, as the
    // capture without a shape cache shows further down.
    SnapshotShapeCache shapes;
    SFSymbolCompiler warm;
    warm.productCache = std::make_shared<ShapeProductCache>();
    // Moved products are equal to computed ones only within rounding.
    warm.allowsTranslatedProducts = false;
    const auto compileWarm = [&](std::vector<std::string>& warnings) {
        warm.progress = std::make_shared<CompileProgress>(5);
        auto layers = compile(warm, CompileSnapshotBuilder::snapshot(alternate, {}, {}, &shapes), warnings);
        EXPECT_EQ(warm.progress->completed(), 5) << "every shape counts, taken whole or not";
        return layers;
    };
    std::vector<std::string> firstWarnings;
    const auto first = compileWarm(firstWarnings);
    const auto shapesServed = warm.productCache->compiledShapes().counts().hits;

    std::vector<std::string> againWarnings;
    const auto again = compileWarm(againWarnings);
    EXPECT_EQ(VerifyShapeCache::difference(again, first, againWarnings, firstWarnings), std::nullopt);
    EXPECT_EQ(warm.productCache->compiledLayers().counts().hits, 2);
    EXPECT_EQ(warm.productCache->compiledShapes().counts().hits, shapesServed) << "no shape was looked up";

    // A capture that shares no shapes, as the preview's, neither takes the kept layers nor pushes
    // them out.
    const auto stored = warm.productCache->compiledLayers().counts().stored;
    std::vector<std::string> unsharedWarnings;
    compile(warm, CompileSnapshotBuilder::snapshot(alternate), unsharedWarnings);
    // Hits stay at 2 and stored is unchanged, so this compile passed the kept layers by. Its five
    // shapes were found among the compiled shapes instead, which the check after the move takes
    // into account.
    EXPECT_EQ(warm.productCache->compiledLayers().counts(),
        (CompiledLayerCache::Counts {.hits = 2, .stored = stored}));
    compileWarm(againWarnings);
    // Both layers are still kept after the unshared compile: 2 + 2 = 4.
    EXPECT_EQ(warm.productCache->compiledLayers().counts().hits, 4);

    moved->applyGeometryDelta(platform::AffineTransform::translation(3, 1), Weight::regular);
    std::vector<std::string> movedWarnings;
    const auto afterMove = compileWarm(movedWarnings);
    EXPECT_EQ(warm.productCache->compiledLayers().counts().hits, 5) << "the upper layer only";
    EXPECT_EQ(warm.productCache->compiledShapes().counts().hits, shapesServed + 5)
        << "the five of the capture that shared none: the moved shape's neighbours are taken with "
           "their layer's earlier layers";
    std::vector<std::string> freshWarnings;
    const auto fresh = compile(SFSymbolCompiler(), alternate, freshWarnings);
    EXPECT_EQ(VerifyShapeCache::difference(afterMove, fresh, movedWarnings, freshWarnings), std::nullopt);
    // Guards the comparison above: had the move changed nothing, matching a fresh compile would
    // prove little.
    EXPECT_FALSE(compiledLayersMatch(afterMove, first, 0)) << "the move reached the layers";
}

// A layer that changes on every compile, as while one of its shapes is dragged, still keeps its
// layers on every step, child by child, for the next step to take its unchanged children from, and
// is taken whole once its content comes back unchanged. A composite layer, whose layers cannot be
// told apart by child, keeps its layers no more (they were never taken again) but notes its
// content, and keeps them again once that content comes back unchanged. An unchanged layer beside
// it is taken whole throughout, and every compile gives what a compile from nothing gives.
TEST_F(ModelEntries, ALayerThatChangesOnEveryCompileKeepsItsLayersByChildOrNotesItsContent)
{
    struct Step {
        const char* when;
        bool moves;
        // The counts after the step.
        CompiledLayerCache::Counts counts;
    };
    // Runs the steps on a variant, shape cache and compiler of its own, so the composite run does
    // not start from the counts of the plain one.
    const auto drag = [&](bool composite, const std::vector<Step>& steps) {
        auto variant = controller->make<AlternateModel>();
        auto layer = controller->make<LayerModel>();
        layer->setAlternate(variant);
        if (composite)
            layer->setCompositePaint(Paint::defaultPaint());
        auto upper = controller->make<LayerModel>();
        upper->setAlternate(variant);
        upper->setZOrder(1);
        auto dragged = newShape(layer, 0);
        newShape(layer, 1);
        newShape(upper, 2);

        SnapshotShapeCache shapes;
        SFSymbolCompiler warm;
        warm.productCache = std::make_shared<ShapeProductCache>();
        warm.allowsTranslatedProducts = false;
        const CompiledLayerCache& kept = warm.productCache->compiledLayers();
        for (const Step& step : steps) {
            if (step.moves)
                dragged->applyGeometryDelta(platform::AffineTransform::translation(2, 0), Weight::regular);
            std::vector<std::string> warnings;
            const auto layers
                = compile(warm, CompileSnapshotBuilder::snapshot(variant, {}, {}, &shapes), warnings);
            std::vector<std::string> freshWarnings;
            const auto fresh = compile(SFSymbolCompiler(), variant, freshWarnings);
            EXPECT_EQ(VerifyShapeCache::difference(layers, fresh, warnings, freshWarnings), std::nullopt)
                << step.when << (composite ? " (composite)" : "");
            EXPECT_EQ(kept.counts(), step.counts) << step.when << (composite ? " (composite)" : "");
        }
    };
    // The upper layer gives one hit per step of the drag. The dragged layer is stored anew each
    // time, from 2 up to 5 entries, so once it rests both layers hit together: 3 + 2 = 5, then 7.
    drag(false,
        {
            {"first compile", false, {.hits = 0, .stored = 2}},
            {"first step of the drag", true, {.hits = 1, .stored = 3}},
            {"second step", true, {.hits = 2, .stored = 4}},
            {"third step", true, {.hits = 3, .stored = 5}},
            {"after the drop", false, {.hits = 5, .stored = 5}},
            {"unchanged", false, {.hits = 7, .stored = 5}},
        });
    // Here the drag stores nothing and the count stays at 2. The first compile at rest finds its
    // content noted, so it stores a third entry while the upper layer alone hits; the next one
    // hits both, 4 + 2 = 6.
    drag(true,
        {
            {"first compile", false, {.hits = 0, .stored = 2}},
            {"first step of the drag", true, {.hits = 1, .stored = 2}},
            {"second step", true, {.hits = 2, .stored = 2}},
            {"third step", true, {.hits = 3, .stored = 2}},
            {"after the drop", false, {.hits = 4, .stored = 3}},
            {"unchanged", false, {.hits = 6, .stored = 3}},
        });
}

// While one shape of a layer is dragged, the layer's other children, a unit and a clipped shape
// among them, are taken from its earlier layers as runs without one of their shapes being looked
// up, and every step gives what a compile from nothing gives, motion groups included. Once the
// drag moves to a shape inside the unit, only the unit is compiled again.
TEST_F(ModelEntries, AMoveCompilesOnlyTheChildOfTheLayerThatChanged)
{
    auto layer = controller->make<LayerModel>();
    layer->setAlternate(alternate);
    auto dragged = newShape(layer, 0);
    newShape(layer, 1);
    auto unit = controller->make<GroupModel>();
    unit->setZOrder(2);
    unit->home(layer);
    unit->setOverridesChildColours(true);
    unit->setColourOverride(ColorOverride {.fill = Paint::defaultPaint(), .stroke = std::nullopt});
    auto inUnit = newShape(unit, 3);
    newShape(unit, 4);
    auto clip = controller->make<ClipMaskModel>();
    clip->setZOrder(5);
    clip->home(layer);
    // The mask spans 60 to 64 and so covers the left half of the shape at 60 to 68. Slot 0 of the
    // clip takes the mask and slot 1 the clipped shape. The mask is not among the six shapes that
    // progress counts.
    auto mask = controller->make<ShapeModel>();
    mask->setGeometry(ShapeGeometry::rectangle({{60, 0}, {4, 8}}));
    mask->home(layer);
    mask->home(clip, 0);
    newShape(layer, 6)->home(clip, 1);
    newShape(layer, 7)->setKnockout(Knockout {true, Weighted<double>(true, 0.5, 1, 1.5)});
    constexpr int shapeCount = 6;

    SnapshotShapeCache shapes;
    SFSymbolCompiler warm;
    warm.productCache = std::make_shared<ShapeProductCache>();
    warm.allowsTranslatedProducts = false;
    const auto motionGroups = [](const std::vector<CompiledSFLayer>& layers) {
        std::vector<std::int64_t> groups;
        for (const auto& made : layers)
            groups.push_back(std::visit([](const auto& value) { return value.motionGroup; }, made));
        return groups;
    };
    // Compiles and returns how many shapes were looked up among the compiled shapes.
    const auto compileWarm = [&](const std::string& when) -> int {
        // Hits are a running total, so those of one compile are the difference before and after
        // it.
        const int before = warm.productCache->compiledShapes().counts().hits;
        warm.progress = std::make_shared<CompileProgress>(shapeCount);
        std::vector<std::string> warnings;
        const auto layers
            = compile(warm, CompileSnapshotBuilder::snapshot(alternate, {}, {}, &shapes), warnings);
        EXPECT_EQ(warm.progress->completed(), shapeCount) << when << ": every shape counts";
        std::vector<std::string> freshWarnings;
        const auto fresh = compile(SFSymbolCompiler(), alternate, freshWarnings);
        EXPECT_EQ(VerifyShapeCache::difference(layers, fresh, warnings, freshWarnings), std::nullopt) << when;
        // Runs taken from earlier layers have to be numbered again, so the numbers are compared on
        // their own as well.
        EXPECT_EQ(motionGroups(layers), motionGroups(fresh)) << when;
        return warm.productCache->compiledShapes().counts().hits - before;
    };
    compileWarm("first compile");
    // More than one step, because from the second on the layers reused come from a compile that
    // itself reused some.
    for (int step = 1; step <= 3; ++step) {
        dragged->applyGeometryDelta(platform::AffineTransform::translation(2, 0), Weight::regular);
        // Zero means that the neighbours came as runs from the layer's earlier layers; the dragged
        // shape has a new geometry and finds no match.
        EXPECT_EQ(compileWarm("step " + std::to_string(step)), 0) << "no unchanged shape was looked up";
    }
    // Now the unit is the changed child: its moved shape is compiled anew and its neighbour is
    // found among the compiled shapes, hence 1.
    inUnit->applyGeometryDelta(platform::AffineTransform::translation(0, 2), Weight::regular);
    EXPECT_EQ(compileWarm("the shape in the unit moved"), 1) << "the unit's other shape only";
    // A knockout gives the dragged shape an eraser layer more, so every later layer moves along and
    // is numbered again.
    dragged->setKnockout(Knockout {true, Weighted<double>(true, 0.5, 1, 1.5)});
    // The runs behind the new eraser layer are taken without a lookup and get new numbers, which
    // compileWarm compares with a fresh compile.
    EXPECT_EQ(compileWarm("the dragged shape knocked out"), 0);
    dragged->applyGeometryDelta(platform::AffineTransform::translation(2, 0), Weight::regular);
    EXPECT_EQ(compileWarm("moved with its knockout"), 0);
}

// Compiles that share a shape cache and a product cache give, after every edit of a run, what a
// compile that starts from nothing gives: every edit that reaches a shape's layers, by the shape or
// by what is around it, must keep the shape from being served its earlier layers.
TEST_F(ModelEntries, CapturesSharingUnchangedShapesCompileAsFreshOnes)
{
    auto layer = controller->make<LayerModel>();
    layer->setAlternate(alternate);
    auto upper = controller->make<LayerModel>();
    upper->setAlternate(alternate);
    upper->setZOrder(1);
    auto group = controller->make<GroupModel>();
    group->home(layer);
    // Placed in a group so that the container's offset can move it without an edit to the shape
    // itself.
    auto moved = newShape(group, 0);
    auto painted = newShape(layer, 1);
    auto knocked = newShape(layer, 2);
    knocked->setKnockout(Knockout {true, Weighted<double>(true, 0.5, 1, 1.5)});
    auto stroked = newShape(layer, 3);
    stroked->modifyStroke([](StrokeStyle& stroke) { stroke.paint = Paint::defaultPaint(); });
    auto unlinked = newShape(layer, 4);
    unlinked->setLinkGeometryAcrossWeights(false);
    // A unit of one shape, and a shape clipped by a mask that covers its left half.
    auto unit = controller->make<GroupModel>();
    unit->setZOrder(5);
    unit->home(layer);
    unit->setOverridesChildColours(true);
    unit->setColourOverride(ColorOverride {.fill = Paint::defaultPaint(), .stroke = std::nullopt});
    auto inUnit = newShape(unit, 6);
    auto clip = controller->make<ClipMaskModel>();
    clip->setZOrder(7);
    clip->home(layer);
    auto mask = controller->make<ShapeModel>();
    // Covers 70 to 74 of the shape at 70 to 78. A later step shifts the mask to 72, which changes
    // the clipped result while the clipped shape stays the same.
    mask->setGeometry(ShapeGeometry::rectangle({{70, 0}, {4, 8}}));
    mask->home(layer);
    mask->home(clip, 0);
    auto clipped = newShape(layer, 7);
    clipped->home(clip, 1);
    // A shape with a parent group is shifted by this group's offset at the given weight; the rest
    // stay put. The offset is read whenever a compile asks, so the step that sets it takes effect,
    // and both compiles get the same function.
    const auto placement = [&group](const ShapeModel& shape, Weight weight) {
        const platform::Point offset = group->offset(weight);
        return shape.parentGroupID() ? platform::AffineTransform::translation(offset.x, offset.y)
                                     : platform::AffineTransform::identity();
    };
    SnapshotShapeCache shapes;
    SFSymbolCompiler warm;
    warm.productCache = std::make_shared<ShapeProductCache>();
    // Moved products are equal to computed ones only within rounding.
    warm.allowsTranslatedProducts = false;
    Paint secondary;
    secondary.hierarchical = TierAssignment::secondary;

    // The order matters: an undo takes back the edit just before it, and edits pile up, as nothing
    // resets the models between steps. The step that changes nothing belongs here too, since a
    // result taken from the caches must equal a fresh one.
    const struct {
        const char* step;
        std::function<void()> apply;
    } steps[] {
        {"the first compile", [] {}},
        {"nothing changed", [] {}},
        {"a move",
            [&] {
                moved->applyGeometryDelta(platform::AffineTransform::translation(2, 0), Weight::regular);
            }},
        {"its undo", [&] { controller->undo().undo(); }},
        {"the container's offset",
            [&] {
                group->setOffset({0, 6});
            }},
        {"a paint", [&] { painted->setFill(secondary); }},
        {"a knockout width",
            [&] {
                knocked->setKnockout(Knockout {true, Weighted<double>(true, 1, 1.5, 2)});
            }},
        {"a stroke width",
            [&] {
                stroked->modifyStroke(
                    [](StrokeStyle& stroke) { stroke.setWidth(StrokeStyle::rampWidths(2)); });
            }},
        {"an edit of the unlinked Black alone",
            [&] {
                // One weight changes by itself, so a check of regular alone would miss this edit.
                unlinked->setGeometry(ShapeGeometry::rectangle({{40, 0}, {12, 12}}), Weight::black);
            }},
        {"the unit's colour",
            [&] { unit->setColourOverride(ColorOverride {.fill = secondary, .stroke = std::nullopt}); }},
        {"the unit's knockout",
            [&] {
                // The knockout belongs to the unit, so its shape is unchanged while the layers
                // made from it are not.
                unit->setKnockout(Knockout {true, Weighted<double>(true, 0.5, 1, 1.5)});
            }},
        {"a move inside the unit",
            [&] {
                inUnit->applyGeometryDelta(platform::AffineTransform::translation(0, 2), Weight::regular);
            }},
        {"the undo of the move inside the unit", [&] { controller->undo().undo(); }},
        {"the mask",
            [&] {
                mask->setGeometry(ShapeGeometry::rectangle({{72, 0}, {4, 8}}));
            }},
        {"the undo of the mask", [&] { controller->undo().undo(); }},
        {"a shape moved to the layer above", [&] { painted->home(upper); }},
        {"a shape moved out of its unit", [&] { inUnit->home(layer); }},
        {"a shape deleted", [&] { controller->collection<ShapeModel>()->deleteObject(knocked); }},
        {"the undo of the deletion", [&] { controller->undo().undo(); }},
    };
    // Applies the edit, then compiles the same state twice: through the caches and with a compiler
    // that was given none.
    for (const auto& [step, apply] : steps) {
        apply();
        std::vector<std::string> warmWarnings;
        std::vector<std::string> freshWarnings;
        const auto cached = compile(
            warm, CompileSnapshotBuilder::snapshot(alternate, placement, {}, &shapes), warmWarnings);
        const auto fresh = compile(SFSymbolCompiler(), alternate, placement, {}, freshWarnings);
        // Two empty results would compare as equal, so the compile must have made something.
        EXPECT_FALSE(cached.empty()) << step;
        EXPECT_EQ(VerifyShapeCache::difference(cached, fresh, warmWarnings, freshWarnings), std::nullopt)
            << step;
    }
    // Each of these caches must have been used at least once; otherwise the steps could agree
    // without having tested any reuse.
    EXPECT_GT(shapes.counts().reused, 0);
    EXPECT_GT(warm.productCache->counts().hits, 0);
    EXPECT_GT(warm.productCache->compiledShapes().counts().hits, 0);
    EXPECT_GT(warm.productCache->unitMerges().counts().hits, 0);
}

} // namespace
} // namespace OrvaneCore
