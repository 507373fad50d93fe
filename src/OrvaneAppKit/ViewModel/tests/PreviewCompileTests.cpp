/*
 * Checks that the view model's preview compile gives the same compiled layers as the symbol
 * compiler run directly on the same alternate. The fixture holds a sample symbol as the primary
 * variant and a blank second variant, and the tests link them with proxies, groups and adornments.
 * Expected results are built by hand from the model and the canvas transforms, then compared
 * through VerifyShapeCache::difference, where std::nullopt means no difference. Later tests follow
 * the compiled content into adornment items, the shared product cache of the symbol store and the
 * list of value-driven steps.
 */
#include "OrvaneAppKit/CompileStore/CompiledSymbolStore.h"
#include "OrvaneAppKit/Document/ViewModelEditor.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneCore/Compile/InstancePlacementOverrides.h"
#include "OrvaneCore/Compile/SymbolCompile.h"
#include "OrvaneCore/Compile/VariableThresholds.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Stroke/DashLengthScaling.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::AlternateModel;
using OrvaneCore::CompiledSFLayer;
using OrvaneCore::ProxyModel;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::VerifyShapeCache;
using OrvaneCore::Weight;
using Testing::TestDocument;

// The boxes of every compiled outline at the weight, in order.
std::vector<platform::Rect> outlineBoxes(const std::vector<CompiledSFLayer>& layers, Weight weight)
{
    std::vector<platform::Rect> boxes;
    // Weights without an outline and empty outlines are skipped, so the result can hold fewer
    // boxes than there are layers and steps. An index into it is therefore not a layer index.
    auto take = [&](const OrvaneCore::OutlinesByWeight& outlines) {
        if (const auto path = OrvaneCore::pathClosestTo(outlines, weight); path && !path->isEmpty())
            boxes.push_back(path->pathBoundingBox());
    };
    for (const auto& layer : layers) {
        // A compiled layer is either a simple layer or a composite whose steps each carry their
        // own outlines. std::get throws for another alternative, so a new kind of layer needs its
        // own branch here.
        if (const auto* simple = std::get_if<OrvaneCore::CompiledLayer>(&layer)) {
            take(simple->pathsByWeight);
        } else {
            for (const auto& step : std::get<OrvaneCore::CompositeLayer>(layer).steps)
                take(step.pathsByWeight);
        }
    }
    return boxes;
}

// Sets up two variants that do not refer to each other yet. Each test adds the proxies or groups
// it needs, so reachability between the variants is under the test's control.
class PreviewCompileTest : public ::testing::Test {
protected:
    PreviewCompileTest()
    {
        primary = OrvaneCore::SampleSymbol::populate(*document.controller, "heart");
        OrvaneViewModel::Services services;
        services.engine = std::make_shared<OrvaneLayoutEngine>();
        services.preferences = std::make_shared<FixedCanvasPreferences>();
        viewModel = OrvaneViewModel::make(document.controller, services);
        other = viewModel->addVariant(OrvaneViewModel::NewVariantKind::blank, false);
    }

    // A group moved right by 20 at every weight, holding one 10 × 10 square at the origin.
    std::shared_ptr<OrvaneCore::GroupModel> movedSquare(const OrvaneCore::LayerModel& layer)
    {
        // The group is created first because the square needs its ID as parent. The offset sits on
        // the group and not on the geometry, so the square reaches x 20 only if the compile
        // applies the container's transform.
        auto group
            = document.controller->groups()->newObject(std::nullopt, [&](OrvaneCore::GroupModel& model) {
                  model.setParentLayerID(layer.id());
                  model.setOffset({20, 0});
              });
        // Kept in the fixture so that tests can look up its transform later. A second call
        // replaces it with the newer square.
        square = document.controller->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& shape) {
            shape.setGeometry(ShapeGeometry::rectangle(platform::Rect::make(0, 0, 10, 10)));
            shape.setFill(OrvaneCore::Paint {OrvaneCore::MonoAssignment::solid,
                OrvaneCore::TierAssignment::primary, OrvaneCore::MultiAssignment::tint()});
            shape.setParentGroupID(group->id());
        });
        return group;
    }

    // A null target leaves the target ID unset, which makes a proxy that points at nothing.
    std::shared_ptr<ProxyModel> proxyOn(
        const OrvaneCore::LayerModel& layer, const OrvaneCore::VariantModel* target)
    {
        return document.controller->proxies()->newObject(std::nullopt, [&](ProxyModel& proxy) {
            proxy.setParentLayerID(layer.id());
            if (target)
                proxy.setTargetID(target->id());
        });
    }

    // Relies on the blank variant having at least one layer, since front() on an empty list is
    // undefined.
    std::shared_ptr<OrvaneCore::LayerModel> otherLayer() const
    {
        return other->primaryAlternate()->orderedLayers().front();
    }

    // What the symbol compiler makes of the alternate, given the canvas's transforms directly.
    std::vector<CompiledSFLayer> reference(const std::shared_ptr<AlternateModel>& alternate)
    {
        // Gathers the shape transforms of the alternate and of the alternates its proxies lead to,
        // because a proxied shape is compiled in the same run. try_emplace keeps the first entry
        // if an object turns up twice.
        WeightTransforms table;
        for (const auto& id : viewModel->proxyReachableAlternateIDs(*alternate)) {
            for (auto& [object, byWeight] :
                ModelCanvasTransforms::weightTransforms(*document.controller->alternates()->objectWithID(id)))
                table.try_emplace(object, byWeight);
        }
        std::vector<std::string> warnings;
        // Runs the compiler without the view model's preview path, so a mistake there shows up as
        // a difference. The table is captured by value, which lets the callable stand on its own.
        return OrvaneCore::compile(
            OrvaneCore::SFSymbolCompiler(OrvaneCore::FixedSampleStroker(12, 3, 3)), alternate,
            [table](const OrvaneCore::ShapeModel& shape, Weight weight) {
                return PreviewCompiler::lookUpCompileTransform(shape, weight, table);
            },
            {}, warnings);
    }

    // Declared first and so destroyed last: the view model and the models below are made from its
    // controller.
    TestDocument document;
    std::shared_ptr<OrvaneCore::VariantModel> primary;
    std::shared_ptr<OrvaneViewModel> viewModel;
    std::shared_ptr<OrvaneCore::VariantModel> other;
    // Null until movedSquare() has run.
    std::shared_ptr<OrvaneCore::ShapeModel> square;
};

// Follows one square through a proxy. It lives in the primary variant, the compiled alternate
// belongs to the other variant, and the square's group offset must still be found.
TEST_F(PreviewCompileTest, AnAlternateCompilesAsTheCompilerDoesWithEveryReachedAlternatesPlacement)
{
    movedSquare(*primary->primaryAlternate()->orderedLayers().front());
    proxyOn(*otherLayer(), primary.get());
    const auto alternate = other->primaryAlternate();

    const auto transforms = viewModel->previewCompile().compileTransforms(*alternate);
    // The alternate being compiled counts as reachable itself, next to the one its proxy leads to.
    EXPECT_EQ(transforms.reachable,
        (std::unordered_set<KQFile::ModelID> {alternate->id(), primary->primaryAlternate()->id()}));
    EXPECT_EQ(transforms.transform(*square, Weight::black), platform::AffineTransform::translation(20, 0))
        << "the proxied alternate's group places its shape";
    // This shape has no parent, so no reached alternate contains it and the look-up must fall back
    // to the identity instead of failing.
    const auto outside
        = document.controller->shapes()->newObject(std::nullopt, [](OrvaneCore::ShapeModel&) {});
    EXPECT_EQ(transforms.transform(*outside, Weight::regular), platform::AffineTransform::identity());
    // The look-up remembers the last shape's entry for its other weights, never for another shape.
    EXPECT_EQ(transforms.transform(*square, Weight::black), platform::AffineTransform::translation(20, 0))
        << "looked up again after a shape outside";
    EXPECT_EQ(transforms.transform(*outside, Weight::black), platform::AffineTransform::identity());

    const auto preview = viewModel->previewCompile().compiledLayers(alternate);
    EXPECT_EQ(preview.reachable, transforms.reachable);
    ASSERT_FALSE(preview.layers.empty());
    EXPECT_EQ(VerifyShapeCache::difference(preview.layers, reference(alternate), {}, {}), std::nullopt);
    // The square spans x 0 to 10 in its own geometry and the group adds 20, so its box starts at
    // 20 and stays 10 wide. The sample's other outlines are in the list too, hence the search for
    // one match.
    const auto boxes = outlineBoxes(preview.layers, Weight::regular);
    EXPECT_TRUE(std::ranges::any_of(boxes, [](const platform::Rect& box) {
        return std::abs(box.minX() - 20) < 1e-6 && std::abs(box.size.width - 10) < 1e-6;
    })) << "the square compiles at its group's offset";
}

// Compares a preview that goes through the store's product cache with a compile that does not use
// the store. The cache may change the work done but not the layers that come out.
TEST_F(PreviewCompileTest, TheStoresShapeProductsAreSharedAndChangeNothing)
{
    auto editor = std::make_shared<ViewModelEditor>(viewModel);
    const auto store = CompiledSymbolStore::of(editor);
    // The view model must use this very store, or the counts read below would belong to a cache
    // the preview never touches.
    ASSERT_EQ(viewModel->compiledSymbolStore(), store);
    const auto alternate = primary->primaryAlternate();
    const auto before = store->productCache()->counts();
    const auto preview = viewModel->previewCompile().compiledLayers(alternate);
    EXPECT_NE(store->productCache()->counts(), before) << "the preview went through the store's cache";
    EXPECT_EQ(VerifyShapeCache::difference(preview.layers, reference(alternate), {}, {}), std::nullopt);
    // Runs the same compile again with the cache already filled by the first one and expects
    // identical layers.
    EXPECT_EQ(VerifyShapeCache::difference(
                  viewModel->previewCompile().compiledLayers(alternate).layers, preview.layers, {}, {}),
        std::nullopt)
        << "a second preview reuses the products";
    // Closed while the editor, the view model and the document are still alive.
    store->close();
}

// Covers the cases in which a proxy has nothing to show, then a proxy with a proper target, and
// last one whose stored alternate cannot be found.
TEST_F(PreviewCompileTest, AProxyShowsItsResolvedTargetButNeverItsOwnAlternate)
{
    const auto layer = otherLayer();
    const auto untargeted = proxyOn(*layer, nullptr);
    const auto ownVariant = proxyOn(*layer, other.get());
    const auto targeted = proxyOn(*layer, primary.get());
    // One proxy has no target and the other points at the variant it sits in, which would make it
    // contain itself. Both must give wholly empty content: no layers, nothing reachable and a
    // centre at the origin.
    for (const auto& proxy : {untargeted, ownVariant}) {
        const auto content = viewModel->previewCompile().compiledProxyContent(*proxy);
        EXPECT_TRUE(content.layers.empty());
        EXPECT_TRUE(content.reachable.empty());
        EXPECT_EQ(content.referenceCentre, platform::Point {});
    }

    const auto target = primary->primaryAlternate();
    const auto content = viewModel->previewCompile().compiledProxyContent(*targeted);
    // Without layer overrides, the proxy's content is exactly what compiling the target alternate
    // alone gives.
    EXPECT_EQ(VerifyShapeCache::difference(content.layers, reference(target), {}, {}), std::nullopt);
    EXPECT_EQ(content.referenceCentre, OrvaneCore::instanceReferenceCentre(content.layers));
    // The origin is also the centre of empty content, so this shows that a real centre was worked
    // out.
    EXPECT_NE(content.referenceCentre, platform::Point {});
    EXPECT_EQ(content.reachable, std::unordered_set<KQFile::ModelID> {target->id()});

    // A stored alternate that is gone falls back to the variant's primary alternate.
    targeted->setTargetAlternateID(KQFile::ModelID::random(AlternateModel::modelType()));
    // The random ID belongs to no stored alternate, so the same reachable set as before proves
    // that the primary alternate was used.
    EXPECT_EQ(viewModel->previewCompile().compiledProxyContent(*targeted).reachable, content.reachable);
}

// An override stored on the proxy must change the compiled copy of the target without touching the
// target itself.
TEST_F(PreviewCompileTest, LayerOverridesCompileThroughTheProxiedTarget)
{
    const auto proxy = proxyOn(*otherLayer(), primary.get());
    const auto target = primary->primaryAlternate();
    OrvaneCore::ProxyLayerOverride moved;
    moved.offsetX = 30;
    // Overrides are keyed by the string form of the target layer's ID, and Weighted(moved) gives
    // the same offset of 30 at every weight.
    proxy->setLayerOverrides(
        {{target->orderedLayers().front()->id().stringValue(), OrvaneCore::Weighted(moved)}});

    const auto content = viewModel->previewCompile().compiledProxyContent(*proxy);
    std::vector<std::string> warnings;
    // The expected value receives the proxy's overrides and the target's own transforms. It yields
    // both the layers and the reference centre, and the two are compared separately.
    const auto expected = OrvaneCore::compileProxiedTarget(
        OrvaneCore::SFSymbolCompiler(OrvaneCore::FixedSampleStroker(12, 3, 3)), target,
        proxy->layerOverrides(), viewModel->previewCompile().compileTransforms(*target).transform, {},
        warnings, {});
    ASSERT_FALSE(content.layers.empty());
    EXPECT_EQ(VerifyShapeCache::difference(content.layers, expected.layers, {}, {}), std::nullopt);
    EXPECT_EQ(content.referenceCentre, expected.referenceCentre);
    // Equality with the expected layers would also hold if both sides ignored the override. The
    // boxes must therefore differ from those of the target compiled alone.
    EXPECT_NE(outlineBoxes(content.layers, Weight::regular),
        outlineBoxes(viewModel->previewCompile().compiledLayers(target).layers, Weight::regular))
        << "the override moved the layer";
}

// Adds adornments to the same two variants. An adornment's definition is a group that hangs on the
// adornment instead of on a layer.
class AdornmentContentTest : public PreviewCompileTest {
protected:
    // The layer may be null only without a definition, because movedSquare() takes it by
    // reference. The z order of 7 and the offset of 5 are values the tests look for again in the
    // canvas item.
    std::shared_ptr<OrvaneCore::AdornmentModel> adornmentOn(
        const std::shared_ptr<OrvaneCore::LayerModel>& layer, bool withDefinition)
    {
        auto adornment = document.controller->adornments()->newObject(
            std::nullopt, [&](OrvaneCore::AdornmentModel& model) {
                if (layer)
                    model.setParentLayerID(layer->id());
                model.setZOrder(7);
            });
        auto placement = OrvaneCore::InstancePlacement::identity();
        placement.offsetX = 5;
        adornment->setPlacement(OrvaneCore::Weighted(placement));
        if (withDefinition) {
            auto group = movedSquare(*layer);
            // movedSquare() puts the group on the layer, so that link is cleared before the
            // adornment becomes its parent. Otherwise the group would still count as ordinary
            // layer content.
            group->setParentLayerID(std::nullopt);
            group->setParentAdornmentID(adornment->id());
            group->setAdornmentKind(OrvaneCore::AdornmentKind::badgePlate);
        }
        return adornment;
    }
};

// Compares the item's compiled content with a direct compile of the definition group, and checks
// that z order and paint are taken over from the adornment and its layer.
TEST_F(AdornmentContentTest, TheDefinitionCompilesInItsOwnCoordinatesWithTheLayersUnitPaint)
{
    const auto layer = primary->primaryAlternate()->orderedLayers().front();
    layer->setCompositePaint(OrvaneCore::Paint::defaultPaint());
    const auto adornment = adornmentOn(layer, true);
    AdornmentInstanceItem item(adornment, platform::UUID {});
    viewModel->previewCompile().refreshAdornmentContent(item);

    EXPECT_EQ(item.zIndex(), 7);
    EXPECT_EQ(item.unitPaint(), OrvaneCore::Paint::defaultPaint());
    std::vector<std::string> warnings;
    WeightTransforms table;
    // The look-up asks for a shape at a given weight, so the table is filled for each weight.
    // Starting from the identity keeps the instance's placement out of the compiled outlines.
    for (const Weight weight : OrvaneCore::allWeights)
        viewModel->collectContainerTransforms(
            *adornment->definition(), platform::AffineTransform::identity(), weight, table);
    const auto expected = OrvaneCore::compileGroup(
        OrvaneCore::SFSymbolCompiler(OrvaneCore::FixedSampleStroker(12, 3, 3)), *adornment->definition(),
        [&](const OrvaneCore::ShapeModel& shape, Weight weight) {
            return PreviewCompiler::lookUpCompileTransform(shape, weight, table);
        },
        {}, warnings);
    ASSERT_FALSE(item.compiled().empty());
    EXPECT_EQ(VerifyShapeCache::difference(item.compiled(), expected, {}, {}), std::nullopt);
    // The square starts at 0 and the instance adds 5, so the frame starts at 5. The definition
    // group's own offset of 20 is not counted, or the result would be 25.
    EXPECT_NEAR(item.frame().minX(), 5, 1e-6)
        << "the definition lies in its own coordinates, placed by the instance";
    EXPECT_NEAR(item.frame().size.width, 10, 1e-6);
}

// Definition and layer are independent: the definition supplies the outlines and the layer
// supplies the paint. Each half of the test takes one of them away and checks that the other still
// arrives.
TEST_F(AdornmentContentTest, MissingDefinitionsAndLayersGiveEmptyContentAndNoPaint)
{
    const auto layer = primary->primaryAlternate()->orderedLayers().front();
    layer->setCompositePaint(OrvaneCore::Paint::defaultPaint());
    AdornmentInstanceItem bare(adornmentOn(layer, false), platform::UUID {});
    viewModel->previewCompile().refreshAdornmentContent(bare);
    EXPECT_TRUE(bare.compiled().empty());
    EXPECT_EQ(bare.zIndex(), 7) << "the z order follows the model without a definition too";
    EXPECT_TRUE(bare.unitPaint().has_value());

    const auto loose = adornmentOn(layer, true);
    // The layer is removed after the definition has been built, since building it needs one.
    loose->setParentLayerID(std::nullopt);
    AdornmentInstanceItem unplaced(loose, platform::UUID {});
    viewModel->previewCompile().refreshAdornmentContent(unplaced);
    EXPECT_FALSE(unplaced.compiled().empty());
    EXPECT_FALSE(unplaced.unitPaint().has_value());
}

// Takes the item that rebuild() creates, instead of one made by hand, and checks hit testing,
// drawing and live updates on it.
TEST_F(AdornmentContentTest, TheCanvasItemOfAnAdornmentShowsAndHitsItsCompiledDefinition)
{
    const auto adornment = adornmentOn(primary->primaryAlternate()->orderedLayers().front(), true);
    viewModel->rebuild();
    const auto item = viewModel->items().adornmentInstanceItemsByID()[adornment->id()];
    ASSERT_TRUE(item);
    ASSERT_FALSE(item->compiled().empty());
    EXPECT_NEAR(item->frame().minX(), 5, 1e-6);
    // The frame runs from x 5 to 15, so x 10 hits and x 16 misses. In item-local coordinates,
    // where the bounds end at 10, both results would be different or meaningless.
    EXPECT_TRUE(item->contains({10, 5}, *viewModel->engine()));
    EXPECT_FALSE(item->contains({16, 5}, *viewModel->engine()));
    const auto description = item->renderDescription(*viewModel->engine());
    ASSERT_TRUE(description);
    EXPECT_EQ(description->bounds(), platform::Rect::make(0, 0, 10, 10)) << "drawn in item-local coordinates";

    // A change of the instance reaches the item through the model's change stream and re-bakes it.
    auto placement = adornment->placement();
    // The placement is a copy, so editing it alone changes nothing. Only setPlacement() writes it
    // back to the model.
    placement.storedValue(Weight::regular).offsetX = 40;
    adornment->setPlacement(placement);
    adornment->setZOrder(3);
    // There is no second rebuild() before these checks: the item fetched earlier must have been
    // updated in place.
    EXPECT_EQ(item->zIndex(), 3);
    EXPECT_NEAR(item->frame().minX(), 40, 1e-6);
    // The new bake replaces the old content. Appending to it would leave two layers.
    EXPECT_EQ(item->compiled().size(), 1u);
}

} // namespace
} // namespace OrvaneAppKit

namespace OrvaneAppKit {
namespace {

// A step needs both the document setting and the shape's own flag. The test turns each of them off
// in turn and expects an empty list both times.
TEST_F(PreviewCompileTest, TheStepListNamesEachValueDrivenStepInBuildOrder)
{
    const auto settings = document.controller->document();
    std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> shapes;
    for (const auto& shape : document.controller->shapes()->all()) {
        shape->setValueDrivenShadingStep(true);
        shapes.push_back(shape);
    }
    // The sample symbol brings two shapes, and the checks on the step count below rest on that.
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_TRUE(viewModel->variableStepObjects().empty()) << "value-driven shading is off";

    settings->setValueDrivenShadingEnabled(true);
    const auto steps = viewModel->variableStepObjects();
    // The order expected is the one in which the compiled layers build up, read from a fresh
    // preview, and not the order in which the document stores its shapes.
    const auto built = OrvaneCore::variableStepIDs(
        viewModel->previewCompile().compiledLayers(viewModel->activeAlternate()).layers);
    ASSERT_EQ(steps.size(), 2u);
    ASSERT_EQ(built.size(), 2u);
    for (std::size_t index = 0; index < steps.size(); ++index) {
        EXPECT_EQ(steps[index].id, built[index]);
        EXPECT_EQ(steps[index].name, document.controller->shapes()->objectWithID(built[index])->name());
    }

    for (const auto& shape : shapes)
        shape->setValueDrivenShadingStep(false);
    EXPECT_TRUE(viewModel->variableStepObjects().empty()) << "no object is a step";
}

// While the store's result is current the list is read from it. Once the model changes, the list
// must be compiled again instead of showing old names.
TEST_F(PreviewCompileTest, TheStepListTakesTheBackgroundCompileWhileItIsCurrent)
{
    document.controller->document()->setValueDrivenShadingEnabled(true);
    for (const auto& shape : document.controller->shapes()->all())
        shape->setValueDrivenShadingStep(true);
    auto editor = std::make_shared<ViewModelEditor>(viewModel);
    const auto store = CompiledSymbolStore::of(editor);
    const auto alternate = viewModel->activeAlternate();
    // The store waits for this delay after a change before it compiles, and the test queue's time
    // only moves when advanced here.
    document.queue->advance(CompiledSymbolStore::debounceSeconds);
    // The compile finishes in real time, so the loop keeps draining the queue until the result has
    // arrived. The limit of ten seconds turns a hang into a failed assertion.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!store->isUpToDate(alternate->id()) && std::chrono::steady_clock::now() < deadline) {
        document.queue->runUntilIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(store->isUpToDate(alternate->id()));

    const auto before = store->productCache()->counts();
    const auto steps = viewModel->variableStepObjects();
    EXPECT_EQ(steps.size(), 2u);
    // Unchanged cache counts show that the list came from the finished result, as a compile would
    // have moved them.
    EXPECT_EQ(store->productCache()->counts(), before) << "nothing compiled again";

    const auto renamed = document.controller->shapes()->objectWithID(steps.front().id);
    renamed->setName("Renamed");
    // The rename makes the result stale at once, before the queue runs again, so the next call
    // cannot rely on a background update.
    ASSERT_FALSE(store->isUpToDate(alternate->id()));
    const auto fresh = viewModel->variableStepObjects();
    ASSERT_EQ(fresh.size(), 2u);
    EXPECT_EQ(fresh.front().name, "Renamed");
    EXPECT_NE(store->productCache()->counts(), before) << "a stale result is compiled anew";
    store->close();
}

} // namespace
} // namespace OrvaneAppKit
