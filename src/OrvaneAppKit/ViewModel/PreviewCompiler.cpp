// The compiles the editor needs at once, on the main thread, outside the background compile: an
// alternate with everything its proxies reach, a proxy's target and an adornment's definition.
// Shapes are placed by the canvas's container transforms, rebuilt on every call, and text is
// outlined as the canvas shows it.
#include "OrvaneAppKit/ViewModel/PreviewCompiler.h"

#include "OrvaneAppKit/CanvasItems/OrvaneTextItem.h"
#include "OrvaneAppKit/CompileStore/CompiledSymbolStore.h"
#include "OrvaneAppKit/ViewModel/EnclosingLayer.h"
#include "OrvaneCore/Compile/InstancePlacementOverrides.h"
#include "OrvaneCore/Compile/SymbolCompile.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/VariantModel.h"

namespace OrvaneAppKit {

using OrvaneCore::AlternateModel;
using OrvaneCore::SFSymbolCompiler;
using OrvaneCore::Weight;

namespace {

// Each caller gets its own compiler by value, so a setting one preview changes, as
// compiledLayers() does with the product cache, does not carry over to the next.
SFSymbolCompiler previewCompiler()
{
    SFSymbolCompiler compiler(OrvaneCore::FixedSampleStroker(12, 3, 3));
    // The compile runs on the main thread, where waiting would hold up the editor.
    compiler.waitsForConcurrentCompute = false;
    return compiler;
}

// The closure shares ownership of the table, so it can be called after the caller's own pointer is
// gone.
OrvaneCore::CompileSnapshotBuilder::Transform lookUp(std::shared_ptr<const WeightTransforms> table)
{
    return [table = std::move(table)](const OrvaneCore::ShapeModel& shape, Weight weight) {
        return PreviewCompiler::lookUpCompileTransform(shape, weight, *table);
    };
}

// `last` points into the table that the same closure keeps alive, so it is valid as long as the
// closure is. This holds only while nobody adds or removes entries: the table must be complete
// before it is handed over.
OrvaneCore::CompileSnapshotBuilder::Transform lookUpFlat(std::shared_ptr<const ShapeCanvasTransforms> table)
{
    // A capture asks for a shape's weights one after another: its entry is looked up once for
    // them, where a look-up per weight was a large part of placing every shape of a large capture.
    // A transform is called on the main thread alone, so the entry it remembers needs no guard.
    using Entry = ShapeCanvasTransforms::value_type;
    return [table = std::move(table), last = static_cast<const Entry*>(nullptr)](
               const OrvaneCore::ShapeModel& shape, Weight weight) mutable {
        // Asked for shape A at three weights and then for B at three, this searches twice, at the
        // first call for each. A miss leaves `last` on the earlier entry, so a shape without one
        // is searched for again at each weight.
        if (!last || !(last->first == shape.id())) {
            const auto found = table->find(shape.id());
            if (found == table->end())
                return platform::AffineTransform::identity();
            last = &*found;
        }
        return last->second[weight];
    };
}

} // namespace

platform::AffineTransform PreviewCompiler::lookUpCompileTransform(
    const OrvaneCore::ShapeModel& shape, Weight weight, const WeightTransforms& table)
{
    const auto found = table.find(shape.id());
    if (found == table.end())
        return platform::AffineTransform::identity();
    const auto atWeight = found->second.find(weight);
    return atWeight == found->second.end() ? platform::AffineTransform::identity() : atWeight->second;
}

// Gathers the ids reachable from the alternate, then merges the shape transforms of those that
// resolve into one table, so that a single look-up serves shapes from whichever alternate the
// compile enters through a proxy.
PreviewCompiler::CompileTransforms PreviewCompiler::compileTransforms(const AlternateModel& alternate) const
{
    CompileTransforms result;
    result.reachable = m_viewModel.proxyReachableAlternateIDs(alternate);
    auto table = std::make_shared<ShapeCanvasTransforms>();
    for (const auto& id : result.reachable) {
        const auto reached = m_viewModel.controller()->alternates()->objectWithID(id);
        // An id that resolves to nothing stays in `reachable` but adds no transforms.
        if (!reached)
            continue;
        // The test below is for an empty table, not for the first round of the loop: with
        // alternates of 0, 5 and 3 entries, the second is moved in whole and the third is merged
        // into it.
        ShapeCanvasTransforms own = ModelCanvasTransforms::shapeCanvasTransforms(*reached);
        // The first table is taken whole rather than copied entry by entry.
        if (table->empty()) {
            *table = std::move(own);
            continue;
        }
        // An object met again keeps the transforms of the first alternate that holds it.
        for (const auto& [object, transforms] : own)
            table->try_emplace(object, transforms);
    }
    // Filling ends here. From now on the table is reached only through a pointer to const, which
    // the entry remembered in lookUpFlat() depends on.
    result.transform = lookUpFlat(std::move(table));
    return result;
}

// A null alternate gives no layers and no reached ids. Otherwise the ids that compileTransforms()
// found are returned beside the layers, so the caller learns which alternates the result was built
// from.
PreviewCompiler::PreviewCompile PreviewCompiler::compiledLayers(
    const std::shared_ptr<AlternateModel>& alternate) const
{
    if (!alternate)
        return {};
    auto transforms = compileTransforms(*alternate);
    SFSymbolCompiler compiler = previewCompiler();
    // Only this path takes the store's cache; the compiles with overrides and of adornments leave
    // the compiler's cache as it was made.
    if (const auto store = m_viewModel.compiledSymbolStore())
        compiler.productCache = store->productCache();
    std::vector<std::string> warnings;
    PreviewCompile result;
    result.layers
        = OrvaneCore::compile(compiler, alternate, transforms.transform, canvasTextOutline(), warnings);
    result.reachable = std::move(transforms.reachable);
    return result;
}

// Settles which alternate to show, then takes one of two paths. With layer overrides the target
// gets a compile of its own, which also yields the reference centre; without them compiledLayers()
// does the work and the centre is derived from its layers.
PreviewCompiler::ProxyPreviewContent PreviewCompiler::compiledProxyContent(
    const OrvaneCore::ProxyModel& proxy) const
{
    // An explicitly targeted alternate wins; otherwise the target variant's primary alternate is
    // used, and without a variant there is nothing to show.
    auto target = proxy.targetAlternate();
    if (!target) {
        const auto variant = proxy.target();
        target = variant ? variant->primaryAlternate() : nullptr;
    }
    if (!target)
        return {};
    // The comparison is by id. A proxy with no enclosing layer, or whose layer has no alternate,
    // has no owner to compare and goes on to be compiled.
    const auto layer = enclosingLayerOf(proxy);
    const auto owner = layer ? layer->alternate() : nullptr;
    if (owner && owner->id() == target->id())
        return {};

    ProxyPreviewContent result;
    const auto overrides = proxy.layerOverrides();
    if (!overrides.empty()) {
        auto transforms = compileTransforms(*target);
        std::vector<std::string> warnings;
        auto compiled = OrvaneCore::compileProxiedTarget(
            previewCompiler(), target, overrides, transforms.transform, canvasTextOutline(), warnings, {});
        result.layers = std::move(compiled.layers);
        result.referenceCentre = compiled.referenceCentre;
        result.reachable = std::move(transforms.reachable);
        return result;
    }
    auto compiled = compiledLayers(target);
    // The centre has to be taken before the next line moves the layers out.
    result.referenceCentre = OrvaneCore::instanceReferenceCentre(compiled.layers);
    result.layers = std::move(compiled.layers);
    result.reachable = std::move(compiled.reachable);
    return result;
}

// An item whose model is gone is left as it is, stacking order included.
void PreviewCompiler::refreshAdornmentContent(AdornmentInstanceItem& item) const
{
    const auto model = item.model();
    if (!model)
        return;
    item.setZIndex(model->zOrder());
    // Without a definition this stays empty, and the item is still given the empty list below.
    std::vector<OrvaneCore::CompiledSFLayer> layers;
    if (const auto definition = model->definition()) {
        // All weights go into one table, since the compile may ask for a shape at more than the
        // presented one. Collection starts from the identity, so nothing outside the definition
        // enters its shapes' transforms.
        auto table = std::make_shared<WeightTransforms>();
        for (const Weight weight : OrvaneCore::allWeights)
            m_viewModel.collectContainerTransforms(
                *definition, platform::AffineTransform::identity(), weight, *table);
        std::vector<std::string> warnings;
        layers = OrvaneCore::compileGroup(
            previewCompiler(), *definition, lookUp(std::move(table)), canvasTextOutline(), warnings);
    }
    const auto layer = enclosingLayerOf(*model);
    item.setContent(std::move(layers), m_viewModel.presentation().presentation().weight,
        layer ? layer->compositePaint() : std::nullopt);
}

std::optional<platform::GraphicsPath> PreviewCompiler::textOutline(
    const OrvaneCore::ShapeModel& shape, Weight weight) const
{
    // Only the presented weight can come from the canvas. A text without an item there falls
    // through to its stored geometry.
    if (weight == m_viewModel.presentation().presentation().weight) {
        if (const auto item = m_viewModel.items().textItemsByID()[shape.id()])
            return item->glyphOutlinePath();
    }
    // Geometry is read for the weight asked for, so the test for text is made anew at each weight.
    const OrvaneCore::ShapeGeometry geometry = shape.geometry(weight);
    if (const auto* text = geometry.as<OrvaneCore::TextGeometry>())
        return OrvaneTextItem::outlinePath(shape, weight, *text);
    return std::nullopt;
}

OrvaneCore::CompileSnapshotBuilder::TextOutline PreviewCompiler::canvasTextOutline() const
{
    // Capturing `this` would leave the closure dangling if it outlived the view model. It locks
    // the view model on each call instead and reaches textOutline() through it; once the view
    // model is gone, it gives no outline.
    std::weak_ptr<const PreviewCompileSource> weakViewModel = m_viewModel.weakPreviewSource();
    return [weakViewModel](
               const OrvaneCore::ShapeModel& shape, Weight weight) -> std::optional<platform::GraphicsPath> {
        const auto viewModel = weakViewModel.lock();
        return viewModel ? viewModel->previewCompile().textOutline(shape, weight) : std::nullopt;
    };
}

} // namespace OrvaneAppKit
