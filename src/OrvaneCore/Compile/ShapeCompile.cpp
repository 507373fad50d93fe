/*
 * Turns one snapshot shape into compiled layers: an optional eraser first, then a fill and a
 * stroke or one layer merging both. compileShape tries the layers remembered on the shape itself,
 * then the compiled-shape cache, and only then runs compileLayers, which settles paints and flags,
 * obtains the shape's products and passes their outlines to ShapeLayerMaker. Layers and warnings
 * are appended to the caller's vectors, behind what those already hold. The memo on the shape
 * works only when the context carries a token from shapeSetting, so that token must be made before
 * the shapes are compiled.
 */
#include "OrvaneCore/Compile/ShapeCompile.h"

#include "KQCanvasCore/Geometry/Path.h"
#include "OrvaneCore/Compile/CachedIntersection.h"
#include "OrvaneCore/Compile/CompiledShapeCache.h"
#include "OrvaneCore/Compile/PointCompatibility.h"
#include "OrvaneCore/Compile/ShapeProducts.h"
#include "OrvaneCore/Compile/StrokeSourceRule.h"
#include "platform/foundation/ConcurrentLoop.h"

#include <algorithm>

namespace OrvaneCore {

using KQCanvasCore::FillRule;
using KQCanvasCore::Path;

// shapeSetting recognises this function by its address. A context that reaches the same transforms
// through a lambda compiles alike but gets no memo.
platform::AffineTransform snapshotTransform(const SnapshotShape& shape, Weight weight)
{
    return shape.transforms[weight];
}

// None means that the weight has no captured outline, which is not the same as an outline that is
// present and empty.
std::optional<platform::GraphicsPath> snapshotTextOutline(const SnapshotShape& shape, Weight weight)
{
    const auto found = shape.textOutlines.find(weight);
    if (found == shape.textOutlines.end())
        return std::nullopt;
    return found->second;
}

// The clip for content under both masks, with the weights of the inner one. A weight the outer
// mask lacks keeps the inner path uncut, and a weight only the outer mask has is dropped: with the
// inner mask at A and B and the outer at A and C, the result holds A intersected and B as it was.
OutlinesByWeight nestedClip(const OutlinesByWeight& mask, const std::optional<OutlinesByWeight>& outer)
{
    if (!outer)
        return mask;
    OutlinesByWeight clip;
    for (const auto& [weight, path] : mask) {
        const auto around = outer->find(weight);
        if (around == outer->end()) {
            clip.emplace(weight, path);
            continue;
        }
        clip.emplace(weight, cachedIntersection(around->second, path));
    }
    return clip;
}

namespace {

enum class LayerKind { eraser, fillAndBand, fill, stroke };

// An enclosure's eraser shares the suffix of the piece it belongs to: with a stroke present it
// gets "_enclosure.stroke", without one "_enclosure.fill". A slash or badge has one suffix for
// every kind of layer.
std::optional<std::string> adornmentSuffix(
    std::optional<AdornmentKind> kind, LayerKind layer, bool strokePresent)
{
    if (!kind)
        return std::nullopt;
    switch (*kind) {
    case AdornmentKind::slash:
        return "_slash";
    case AdornmentKind::badgePlate:
        return "_badge";
    case AdornmentKind::enclosure:
        switch (layer) {
        case LayerKind::eraser:
            return strokePresent ? "_enclosure.stroke" : "_enclosure.fill";
        case LayerKind::fill:
            return "_enclosure.fill";
        case LayerKind::fillAndBand:
        case LayerKind::stroke:
            return "_enclosure.stroke";
        }
    }
    return std::nullopt;
}

bool isKind(const ShapeGeometry& geometry, ShapeGeometry::Kind kind)
{
    return geometry.kind() == kind;
}

// Everything decided once per shape and shared by the layers it makes.
struct ShapeLayerMaker {
    // The references are borrowed from the running compileLayers call, so a maker must not outlive
    // it.
    const SnapshotShape& shape;
    const NodeCompileContext& context;
    std::vector<CompiledLayer>& into;
    std::vector<std::string>& warnings;
    SFSymbolCompiler::DrawableFlags flags;
    std::optional<KQFile::ModelID> variableStep;
    // Set when the drawn layers themselves clear what lies behind them, which is so for an enabled
    // knockout on a shape that does not pulse.
    bool knockoutClears = false;
    bool strokePresent = false;
    bool inUnit = false;

    // `sharesStructure`: the products found the outlines to agree in element kinds.
    void make(LayerKind kind, const OutlinesByWeight& outlines, bool sharesStructure, const Paint& paint,
        std::optional<CompiledStrokeSource> strokeSource = std::nullopt)
    {
        CompiledLayer layer;
        // Warnings of this step go to the same list as the product warnings, so callers append a
        // layer's product warnings before calling make to keep the two in order.
        OutlinesByWeight compatible
            = pointCompatibleOutlines(outlines, context.clip, shape, warnings, sharesStructure);
        // This may replace the outlines by their canonical form, so it has to run before they are
        // moved into the layer; the keyframes and the paths then describe the same outlines. A
        // slash's plain fill gets no keyframes.
        if (context.adornmentKind == AdornmentKind::slash && kind != LayerKind::fill)
            layer.clipStrokeKeyframesByWeight = clipStrokeKeyframes(compatible);
        layer.pathsByWeight = std::move(compatible);
        const bool eraser = kind == LayerKind::eraser;
        layer.paint = eraser ? Paint::noneEverywhere() : paint;
        layer.motionGroup = context.motionGroup;
        // An eraser clears whatever the knockout flags say, and it carries no paint, no pulse and
        // no variable step; rotation, tags and source ID it shares with the drawn layers.
        layer.clearBehind = eraser || knockoutClears;
        layer.hiddenForErase = eraser;
        layer.canPulse = eraser ? false : flags.canPulse;
        layer.canRotate = flags.canRotate;
        layer.tags = flags.tags;
        // The shape or unit may already carry the suffix among its own tags, and it is then not
        // added a second time.
        if (auto suffix = adornmentSuffix(context.adornmentKind, kind, strokePresent))
            if (std::ranges::find(layer.tags, *suffix) == layer.tags.end())
                layer.tags.push_back(std::move(*suffix));
        layer.sourceShapeID = flags.sourceID;
        if (!eraser)
            layer.variableStepID = variableStep;
        layer.strokeSource = std::move(strokeSource);
        if (inUnit) {
            switch (kind) {
            case LayerKind::eraser:
                layer.unitPiece = UnitPiece {UnitPiece::Kind::eraser, shape.name};
                break;
            case LayerKind::fill:
                layer.unitPiece = UnitPiece {UnitPiece::Kind::fill, shape.name};
                break;
            case LayerKind::stroke:
                layer.unitPiece = UnitPiece {UnitPiece::Kind::stroke, shape.name};
                break;
            // A merged layer is neither the fill piece nor the stroke piece, so it keeps no
            // unitPiece.
            case LayerKind::fillAndBand:
                break;
            }
        }
        into.push_back(std::move(layer));
    }
};

void append(std::vector<std::string>& warnings, const std::vector<std::string>& more)
{
    warnings.insert(warnings.end(), more.begin(), more.end());
}

// The shape's layers made from its products.
void compileLayers(const SFSymbolCompiler& compiler, const SnapshotShape& shape,
    const NodeCompileContext& context, const PerWeight<platform::AffineTransform>& transforms,
    std::vector<CompiledLayer>& into, std::vector<std::string>& warnings)
{
    // Two separate fields of the context are read here: the override decides the paints, the
    // variable step and the unit pieces, while context.unit decides the knockout, flags, tags and
    // source ID. Under an override the step comes from the context alone, even when that is none
    // and the shape is itself a shading step.
    const bool inUnit = context.unitOverride.has_value();
    std::optional<KQFile::ModelID> variableStep;
    if (inUnit)
        variableStep = context.variableStepID;
    else if (shape.isValueDrivenShadingStep)
        variableStep = shape.id;

    const bool isText = isKind(shape.geometry, ShapeGeometry::Kind::text);
    // The outline loop further down calls textOutline without testing it, so text without an
    // outliner has to leave here, with one warning and no layers.
    if (isText && !context.textOutline) {
        warnings.push_back("Text \u201C" + shape.name
            + "\u201D was skipped: this compile has no text outliner, so its glyphs can't be produced. "
              "Export through the document \u2014 its view model supplies text outlines.");
        return;
    }

    const SnapshotUnit* unit = context.unit ? &*context.unit : nullptr;
    const Knockout knockout = unit ? unit->knockout : shape.knockout;
    SFSymbolCompiler::DrawableFlags flags {
        .canPulse = unit ? unit->canPulse : shape.canPulse,
        .canRotate = unit ? unit->canRotate : shape.canRotate,
        .tags = unit ? unit->tags : shape.tags,
        .sourceID = unit ? unit->id : shape.id,
    };

    const Paint none = Paint::noneEverywhere();
    Paint fill;
    Paint stroke;
    if (inUnit) {
        // A unit's paint reaches only a shape that has the matching part: with a fill override on
        // a shape whose hasFill is false, the fill is none. The shape's own paint is not used in
        // its stead.
        fill = context.unitOverride->fill && shape.hasFill ? *context.unitOverride->fill : none;
        stroke = context.unitOverride->stroke && shape.hasStroke ? *context.unitOverride->stroke : none;
    } else if (context.insideComposite) {
        fill = shape.hasFill ? shape.fill : none;
        stroke = shape.hasStroke ? shape.stroke.paint : none;
    } else {
        // Outside a unit or composite the paints are taken as they are, without asking hasFill or
        // hasStroke.
        fill = shape.fill;
        stroke = shape.stroke.paint;
    }
    // Lines and waves get no fill and text gets no stroke, whatever paint they carry. These two
    // flags, not the paints, decide which layers are made.
    const bool fillPresent = !isKind(shape.geometry, ShapeGeometry::Kind::line)
        && !isKind(shape.geometry, ShapeGeometry::Kind::wave) && !fill.isNoneEverywhere();
    const bool strokePresent = !isText && !stroke.isNoneEverywhere();

    // Stays unset for other shapes. For text, a weight the outliner has nothing for is missing
    // from the map.
    std::optional<std::map<Weight, PathKey>> textOutlines;
    if (isText) {
        textOutlines.emplace();
        for (const Weight weight : allWeights)
            if (auto outline = context.textOutline(shape, weight))
                textOutlines->emplace(weight, PathKey(std::move(*outline)));
    }

    ShapeProductContext productContext;
    productContext.fillPresent = fillPresent;
    productContext.strokePresent = strokePresent;
    // One layer can stand for both parts only if a single paint serves them, and a unit needs its
    // pieces apart.
    productContext.mergesFillAndBand = !unit && fillPresent && strokePresent && fill == stroke;
    const bool someWidth = std::ranges::any_of(allWeights, [&](Weight w) { return knockout.width()[w] > 0; });
    // A pulsing shape wants the moat even at zero width, because its drawn layers do not clear
    // behind themselves. With the knockout enabled and width 0 at each weight, a still shape gets
    // no moat and its fill clears, while a pulsing one asks for a moat and leaves the clearing to
    // the eraser.
    productContext.moatWanted
        = knockout.enabled && (someWidth || flags.canPulse) && (fillPresent || strokePresent);
    productContext.knockout = knockout;
    productContext.samplesPerSegment = compiler.stroker.samplesPerSegment();
    productContext.roundCapArcs = compiler.stroker.roundCapArcs();
    productContext.roundJoinArcs = compiler.stroker.roundJoinArcs();
    productContext.sharesSeats = compiler.sharesSeats;

    // Paints never enter the products: only whether fill and stroke paint reaches them.
    std::map<Weight, TransformKey> transformKeys;
    for (const Weight weight : allWeights)
        transformKeys.emplace(weight, TransformKey(transforms[weight]));
    ShapeProductKey key {
        .name = shape.name,
        .geometryByWeight = {},
        .cornerStyle = shape.cornerStyle,
        .transforms = std::move(transformKeys),
        .stroke =
            [&] {
                // Strokes that differ in paint alone give equal keys, so a recoloured shape can
                // find its earlier products. A recolouring that makes the stroke equal to the
                // fill, or removes it, still changes the key through productContext.
                StrokeStyle stroke = shape.stroke;
                stroke.paint = none;
                return stroke;
            }(),
        .textOutlines = std::move(textOutlines),
        .context = productContext,
        .revision = shape.revision,
    };

    ShapeProductCache::Products products;
    // A shape captured from the model finds its products by its revision, without its geometries
    // being copied into the key; they are needed only when the products must be found otherwise.
    if (compiler.productCache && key.revision != 0)
        products = compiler.productCache->finished(shape.id, key);
    // Reached without products when there is no cache, when the revision is 0, or when the cache
    // had nothing finished for the revision. The geometries must enter the key before either path
    // below, since computeShapeProducts has only the key to work from.
    if (!products) {
        for (const Weight weight : allWeights)
            key.geometryByWeight.emplace(weight, shape.geometryFor(weight));
        if (compiler.productCache)
            products = compiler.productCache->products(shape.id, key, compiler.productPolicy(), [&key] {
                // Runs only when the cache calls for a computation, and tells an enclosing
                // concurrent loop that real work follows, so that it may wake a helper.
                platform::ConcurrentLoop::busy();
                return computeShapeProducts(key);
            });
        else
            products = std::make_shared<const ShapeProducts>(computeShapeProducts(key));
    }

    // Called only for layers that contain the stroke. The argument tells whether the layer's
    // outline covers the fill as well: true for the merged layer, false for a separate stroke.
    const auto strokeSource = [&](bool includesFill) {
        return compiledStrokeSource(shape.stroke, products->centrelineByWeight, context.clip.has_value(),
            includesFill, products->strokeReceivedWedges);
    };
    OutlinesByWeight fillOutlines;
    for (const Weight weight : allWeights)
        fillOutlines.emplace(weight, products->geometryByWeight[weight]);

    // Read before the next statement moves the flags into the maker.
    const bool knockoutClears = knockout.enabled && !flags.canPulse;
    ShapeLayerMaker maker {shape, context, into, warnings, std::move(flags), variableStep, knockoutClears,
        strokePresent, inUnit};

    const ShapeProducts::SharedStructure& shared = products->sharedStructure;
    // The eraser is made first, so it precedes the shape's drawn layers in the output.
    if (products->moatPaths) {
        append(warnings, products->moatWarnings);
        maker.make(LayerKind::eraser, *products->moatPaths, shared.moatPaths, none);
    }
    if (productContext.mergesFillAndBand) {
        append(warnings, products->strokeWarnings);
        // Wanting a merge does not guarantee one. Without a merged outline the same paint is drawn
        // as two layers, fill before stroke, and the merge warnings are passed on.
        if (products->mergedFillAndBand) {
            maker.make(LayerKind::fillAndBand, *products->mergedFillAndBand, shared.mergedFillAndBand, fill,
                strokeSource(true));
            return;
        }
        append(warnings, products->mergeWarnings);
        maker.make(LayerKind::fill, fillOutlines, shared.geometry, fill);
        maker.make(LayerKind::stroke, products->strokeOutlines.value_or(OutlinesByWeight {}),
            shared.strokeOutlines, stroke, strokeSource(false));
        return;
    }
    if (fillPresent)
        maker.make(LayerKind::fill, fillOutlines, shared.geometry, fill);
    if (strokePresent) {
        append(warnings, products->strokeWarnings);
        // With stroke paint present a stroke layer is made even when the products have no stroke
        // outlines; it then starts from an empty set.
        maker.make(LayerKind::stroke, products->strokeOutlines.value_or(OutlinesByWeight {}),
            shared.strokeOutlines, stroke, strokeSource(false));
    }
}

// The key but for the shape's revision and transforms.
CompiledShapeKey compiledShapeSetting(const SFSymbolCompiler& compiler, const NodeCompileContext& context)
{
    // Whatever compileLayers reads from the compiler or context and lets shape the layers has to
    // be in this key, or layers made under one value would be served under another. A new setting
    // of that sort belongs here too. The text outliner is left out because text shapes bypass the
    // cache.
    CompiledShapeKey key;
    key.unitOverride = context.unitOverride;
    key.variableStepID = context.variableStepID;
    key.insideComposite = context.insideComposite;
    key.motionGroup = context.motionGroup;
    key.clip = context.clip;
    key.adornmentKind = context.adornmentKind;
    key.samplesPerSegment = compiler.stroker.samplesPerSegment();
    key.roundCapArcs = compiler.stroker.roundCapArcs();
    key.roundJoinArcs = compiler.stroker.roundJoinArcs();
    key.sharesSeats = compiler.sharesSeats;
    key.allowsTranslatedProducts = compiler.allowsTranslatedProducts;
    // Without a unit these fields keep their defaults. The ID counts although it changes no
    // outline, because the layers carry it as their sourceShapeID.
    if (context.unit) {
        key.unitID = context.unit->id;
        key.unitKnockout = context.unit->knockout;
        key.unitCanPulse = context.unit->canPulse;
        key.unitCanRotate = context.unit->canRotate;
        key.unitTags = context.unit->tags;
    }
    return key;
}

// The shape's ID is not part of the key; find and store take it beside the key.
CompiledShapeKey compiledShapeKey(const SFSymbolCompiler& compiler, const SnapshotShape& shape,
    const NodeCompileContext& context, const PerWeight<platform::AffineTransform>& transforms)
{
    CompiledShapeKey key = compiledShapeSetting(compiler, context);
    key.revision = shape.revision;
    key.transforms = transforms;
    return key;
}

// A shape's layers may be kept on it when it is placed by its captured transforms, which the
// captured shape holds, and when it is recognised by its revision.
bool keepsMemo(const SnapshotShape& shape, const NodeCompileContext& context)
{
    return context.shapeSetting && shape.revision != 0 && !isKind(shape.geometry, ShapeGeometry::Kind::text);
}

} // namespace

// The token under which layers may be remembered on a shape, or null, which turns off that memo
// but not the cache. It holds no transforms, so it is given only when the context places shapes by
// snapshotTransform, whose result depends on the shape and weight alone.
std::shared_ptr<const void> shapeSetting(const SFSymbolCompiler& compiler, const NodeCompileContext& context)
{
    using Captured = platform::AffineTransform (*)(const SnapshotShape&, Weight);
    // target yields null when the function wraps anything but a plain function pointer of this
    // type, such as a lambda.
    const Captured* placement = context.transform.target<Captured>();
    if (!compiler.productCache || !compiler.reusesCompiledShapes || !placement
        || *placement != &snapshotTransform)
        return nullptr;
    return compiler.productCache->compiledShapes().setting(compiledShapeSetting(compiler, context));
}

void compileShape(const SFSymbolCompiler& compiler, const SnapshotShape& shape,
    const NodeCompileContext& context, std::vector<CompiledLayer>& into, std::vector<std::string>& warnings)
{
    // Progress counts every shape handed in, whichever way it leaves.
    struct Advance {
        const SFSymbolCompiler& compiler;
        // As a destructor this covers each return below, the cancelled one and the memo hit
        // included.
        ~Advance()
        {
            if (compiler.progress)
                compiler.progress->advance();
        }
    } advance {compiler};

    if (compiler.cancelled())
        return;
    const bool memo = compiler.productCache && compiler.reusesCompiledShapes && keepsMemo(shape, context);
    if (memo) {
        CompiledShapeCache& cache = compiler.productCache->compiledShapes();
        // The memo is asked first because it needs neither the transforms nor a key, both of which
        // the cache look-up has to build.
        if (const auto compiled = shape.compiled.find(cache.serial(), context.shapeSetting.get())) {
            // This path does not go through cache.find, so the hit is reported separately.
            cache.countMemoHit();
            into.insert(into.end(), compiled->layers.begin(), compiled->layers.end());
            append(warnings, compiled->warnings);
            return;
        }
    }
    // The loops inside the products follow the compiler's concurrency.
    platform::ConcurrentLoop::Scope concurrency(compiler.concurrentPriority);

    PerWeight<platform::AffineTransform> transforms;
    // A context without a transform function places the shape by a default transform at each
    // weight.
    for (const Weight weight : allWeights)
        transforms[weight]
            = context.transform ? context.transform(shape, weight) : platform::AffineTransform();

    // A text shape's glyphs come from the outliner, which its revision does not stand for, and a
    // shape of unknown revision has nothing to be recognised by.
    if (!compiler.productCache || shape.revision == 0 || isKind(shape.geometry, ShapeGeometry::Kind::text)) {
        compileLayers(compiler, shape, context, transforms, into, warnings);
        return;
    }
    CompiledShapeCache& cache = compiler.productCache->compiledShapes();
    CompiledShapeKey key = compiledShapeKey(compiler, shape, context, transforms);
    // With reuse off only the look-up is skipped; the fresh layers are still stored below.
    if (compiler.reusesCompiledShapes) {
        if (const auto compiled = cache.find(shape.id, key)) {
            into.insert(into.end(), compiled->layers.begin(), compiled->layers.end());
            append(warnings, compiled->warnings);
            // A cache hit is remembered on the shape as well, so the next compile under the same
            // setting can stop at the memo.
            if (memo)
                shape.compiled.keep(cache.serial(), context.shapeSetting, compiled);
            return;
        }
    }
    // Compiled into a holder of its own, since the caller's vectors may already hold other shapes'
    // layers, which must not be kept under this key.
    CompiledShapeCache::Compiled compiled;
    compileLayers(compiler, shape, context, transforms, compiled.layers, compiled.warnings);
    // Copied rather than moved, because the originals go to the cache below. This comes before the
    // cancellation test, so a cancelled compile still hands over what it made but keeps none of
    // it.
    into.insert(into.end(), compiled.layers.begin(), compiled.layers.end());
    append(warnings, compiled.warnings);
    // A cancelled compile may have stopped short inside the products.
    if (compiler.cancelled())
        return;
    auto kept = cache.store(shape.id, std::move(key), std::move(compiled));
    if (memo)
        shape.compiled.keep(cache.serial(), context.shapeSetting, std::move(kept));
}

} // namespace OrvaneCore
