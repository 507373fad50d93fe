/*
 * Decides whether the replacements of a translucent fill would darken where they overlap, and puts
 * those that do into layers composited as one unit. The decision comes from drawing the outlines
 * twice, once one by one with the fill's alpha and once as a merged group, and comparing the
 * pixels. Wrapping then cuts each affected layer into runs of shapes with the same owner, because
 * a composite paint applies to a whole layer. Shapes are moved first and the layers of each
 * alternate renumbered last, so the stacking order survives the split.
 */
#include "OrvaneCore/StrokeInference/StrokeReplacement.h"
#include "OrvaneCore/Values/PresentationContext.h"
#include "platform/graphics/CairoGraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace OrvaneCore::StrokeReplacement {

namespace {

double weightedWidth(const Weighted<double>& width, Weight weight)
{
    switch (weight) {
    case Weight::ultralight:
        return width.ultralight;
    case Weight::black:
        return width.black;
    case Weight::regular:
        break;
    }
    return width.regular;
}

// Sorts a copy, which lets callers change parents and z orders while walking the result. Objects
// with equal z order keep their relative order.
template<typename Object>
std::vector<std::shared_ptr<Object>> sortedByZOrder(std::vector<std::shared_ptr<Object>> objects)
{
    std::stable_sort(objects.begin(), objects.end(),
        [](const auto& a, const auto& b) { return a->zOrder() < b->zOrder(); });
    return objects;
}

// Null means that the shape is not a replacement to be wrapped; such shapes form runs of their
// own.
std::shared_ptr<ShapeModel> ownerOf(const ShapeModel& shape, const WrapOwnerMap& wrapOwners)
{
    const auto found = wrapOwners.find(&shape);
    return found == wrapOwners.end() ? nullptr : found->second;
}

} // namespace

// Fill and stroke are separate outlines, so a single shape that has both can overlap itself. A
// stroke counts only when it has a visible paint and a positive width at this weight.
std::vector<platform::GraphicsPath> filledOutlines(const ShapeModel& shape, Weight weight)
{
    std::vector<platform::GraphicsPath> outlines;
    const platform::GraphicsPath path = shape.geometry(weight).graphicsPath(shape.cornerStyle());
    if (!shape.fill().isNoneEverywhere())
        outlines.push_back(path);
    const StrokeStyle stroke = shape.stroke();
    const double width = weightedWidth(stroke.width(), weight);
    if (shape.hasStroke() && !stroke.paint.isNoneEverywhere() && width > 0) {
        if (auto stroked
            = path.stroked({width, lineCap(stroke.cap), lineJoin(stroke.join), stroke.miterLimit()}))
            outlines.push_back(*stroked);
    }
    return outlines;
}

bool outlinesOverlap(const std::vector<std::shared_ptr<ShapeModel>>& shapes, Weight weight, double alpha)
{
    std::vector<platform::GraphicsPath> outlines;
    for (const auto& shape : shapes) {
        auto own = filledOutlines(*shape, weight);
        outlines.insert(outlines.end(), own.begin(), own.end());
    }
    if (outlines.size() < 2)
        return false;
    platform::Rect bounds = platform::Rect::null();
    for (const auto& outline : outlines)
        bounds = bounds.unionWith(outline.pathBoundingBox());
    // Empty or flat bounds cover no area to compare, and this also keeps the division by the
    // larger side meaningful.
    if (bounds.isNull() || !(bounds.width() > 0) || !(bounds.height() > 0))
        return false;
    bounds = bounds.insetBy(-1, -1);
    // The longer side is mapped to about 220 pixels, but never magnified more than four times.
    // Bounds of 30 × 20 grow to 32 × 22, where 220 / 32 would be 6.875, so the scale is 4 and the
    // images are 128 × 88.
    const double scale = std::min(220 / std::max(bounds.width(), bounds.height()), 4.0);
    const double widthPixels = std::floor(bounds.width() * scale);
    const double heightPixels = std::floor(bounds.height() * scale);
    // Has to come before the conversion to int, which is undefined for NaN or values out of range.
    // An infinite side, for example, gives scale 0 and then infinity times 0, which is NaN.
    if (!std::isfinite(widthPixels) || !std::isfinite(heightPixels) || widthPixels > 32767
        || heightPixels > 32767)
        return false;
    const int width = std::max(8, int(widthPixels));
    const int height = std::max(8, int(heightPixels));
    auto accumulated = platform::CairoGraphicsContext::createImage(width, height);
    auto layered = platform::CairoGraphicsContext::createImage(width, height);
    if (!accumulated || !layered)
        return false;
    // Both images get the same mapping, with the corner of the bounds at pixel 0, so that equal
    // positions can be compared.
    for (auto* context : {accumulated.get(), layered.get()}) {
        context->translate(-bounds.minX() * scale, -bounds.minY() * scale);
        context->scale(scale, scale);
    }
    // Each outline is blended over the ones before it, so doubly covered pixels become denser: at
    // alpha 0.5 they reach 0.75.
    accumulated->setFillColor(platform::Color::deviceGray(0, alpha));
    for (const auto& outline : outlines)
        accumulated->fill(outline, platform::FillRule::nonZero);
    layered->saveState();
    // The alpha is set before the layer begins and applies once to the finished group. Inside it
    // the outlines are opaque, so overlapping pixels stay at 0.5 in the same example.
    layered->setAlpha(alpha);
    layered->beginTransparencyLayer();
    layered->setFillColor(platform::Color::deviceGray(0, 1));
    for (const auto& outline : outlines)
        layered->fill(outline, platform::FillRule::nonZero);
    layered->endTransparencyLayer();
    layered->restoreState();

    const auto a = accumulated->pixelData();
    const auto b = layered->pixelData();
    if (a.empty() || b.empty())
        return false;
    // Rows may be padded differently in the two images, so each is addressed with its own stride
    // and only the common length is compared.
    const std::size_t rowBytes = std::min(accumulated->stride(), layered->stride());
    int counted = 0;
    for (int y = 0; y < height; ++y) {
        for (std::size_t x = 0; x + 4 <= rowBytes; x += 4) {
            std::uint32_t wordA, wordB;
            std::memcpy(&wordA, &a[std::size_t(y) * accumulated->stride() + x], 4);
            std::memcpy(&wordB, &b[std::size_t(y) * layered->stride() + x], 4);
            // Cairo's 32-bit ARGB pixels are native-endian words with alpha in the top byte, so
            // the shift works on either byte order.
            const int alphaA = int(wordA >> 24);
            const int alphaB = int(wordB >> 24);
            // At alpha 0.5 an overlap differs by about 64 of 255, far above 12, while small
            // antialiasing differences stay below it. More than 24 such pixels are required, so a
            // few stray ones at touching edges do not count.
            if (std::abs(alphaA - alphaB) > 12 && ++counted > 24)
                return true;
        }
    }
    return false;
}

bool needsUnitWrap(const std::vector<std::shared_ptr<ShapeModel>>& shapes, const Paint& fill)
{
    if (fill.hierarchical == TierAssignment::erase)
        return false;
    // The colour a translucent fill shows in hierarchical rendering at regular weight, where
    // secondary and tertiary tiers are drawn with opacity.
    PresentationContext context = PresentationContext::defaultContext();
    context.weight = Weight::regular;
    context.renderMode = RenderMode::hierarchical;
    const auto colour = fill.displayColour(context);
    if (!colour)
        return false;
    const double alpha = colour->alpha;
    // A fill that is almost invisible or almost opaque looks the same with or without overlap, so
    // the drawing can be saved.
    if (!(alpha > 0.001 && alpha < 0.999))
        return false;
    // Outlines and widths differ between the masters; an overlap at one of them is enough.
    for (Weight weight : {Weight::ultralight, Weight::regular, Weight::black}) {
        if (outlinesOverlap(shapes, weight, alpha))
            return true;
    }
    return false;
}

// Prepares a layer that takes over a later run of a split layer. It is named after the replaced
// shape when the run has a wrap fill, and after the continued layer otherwise. Z order and
// composite paint are left to the caller.
void configureContinuationLayer(LayerModel& layer, const LayerModel& continued,
    const std::shared_ptr<ShapeModel>& owner, const WrapFillMap& wrapFills)
{
    const auto alternate = continued.alternate();
    layer.setAlternateID(alternate ? std::optional(alternate->id()) : std::nullopt);
    const auto fill = owner ? wrapFills.find(owner.get()) : wrapFills.end();
    layer.setName(fill != wrapFills.end() ? fill->second.second : continued.name() + " continued");
    // With an alternate the new layer gets the next colour in its sequence, which tells it apart
    // from the one it continues; without one the old colour is copied.
    if (alternate) {
        const RGBAColor colour = alternate->nextLayerColour();
        layer.setColourRed(colour.red);
        layer.setColourGreen(colour.green);
        layer.setColourBlue(colour.blue);
    } else {
        layer.setColourRed(continued.colourRed());
        layer.setColourGreen(continued.colourGreen());
        layer.setColourBlue(continued.colourBlue());
    }
    layer.setVisible(continued.isVisible());
    layer.setLocked(continued.isLocked());
    layer.setAnimateContentsTogether(continued.animateContentsTogether());
}

std::vector<std::string> wrapTranslucentReplacements(const std::vector<std::shared_ptr<LayerModel>>& layers,
    const WrapOwnerMap& wrapOwners, const WrapFillMap& wrapFills, OrvaneModelController& controller)
{
    std::vector<std::string> wrapped;
    if (wrapOwners.empty())
        return wrapped;
    std::vector<std::pair<std::shared_ptr<LayerModel>, std::vector<std::shared_ptr<LayerModel>>>> splitLayers;
    for (const auto& layer : layers) {
        const auto shapes = sortedByZOrder(layer->inverse<ShapeModel>("parentLayer"));
        if (std::none_of(shapes.begin(), shapes.end(),
                [&](const auto& shape) { return wrapOwners.contains(shape.get()); }))
            continue;
        struct Run {
            std::shared_ptr<ShapeModel> owner;
            std::vector<std::shared_ptr<ShapeModel>> shapes;
        };
        // Neighbours in z order with the same owner share a run. Shapes A and B of owner P, then C
        // without owner, then D of owner Q give three runs: {A, B}, {C} and {D}. If another shape
        // lies between two replacements of P, P gets two runs and its name is reported twice.
        std::vector<Run> runs;
        for (const auto& shape : shapes) {
            auto owner = ownerOf(*shape, wrapOwners);
            if (runs.empty() || runs.back().owner != owner)
                runs.push_back(Run {owner, {}});
            runs.back().shapes.push_back(shape);
        }
        auto wrapFillOf = [&](const std::shared_ptr<ShapeModel>& owner) {
            return owner ? wrapFills.find(owner.get()) : wrapFills.end();
        };
        // When the whole layer is one wrapped run, it can be composited as it stands, with no
        // split and no renumbering.
        if (runs.size() == 1) {
            if (const auto fill = wrapFillOf(runs.front().owner); fill != wrapFills.end()) {
                layer->setCompositePaint(fill->second.first);
                wrapped.push_back(fill->second.second);
                continue;
            }
        }
        std::vector<std::shared_ptr<LayerModel>> newLayers;
        for (std::size_t k = 0; k < runs.size(); ++k) {
            // The first run stays in the existing layer; each later one moves to a new layer.
            std::shared_ptr<LayerModel> target = layer;
            if (k > 0) {
                target = controller.layers()->newObject(std::nullopt, [&](LayerModel& made) {
                    configureContinuationLayer(made, *layer, runs[k].owner, wrapFills);
                });
                newLayers.push_back(target);
            }
            if (const auto fill = wrapFillOf(runs[k].owner); fill != wrapFills.end()) {
                target->setCompositePaint(fill->second.first);
                wrapped.push_back(fill->second.second);
            }
            // Z orders start again at 0 in every layer. Values that are already right are not
            // written, which spares needless model changes.
            for (std::size_t j = 0; j < runs[k].shapes.size(); ++j) {
                const auto& shape = runs[k].shapes[j];
                if (shape->parentLayerID() != std::optional(target->id()))
                    shape->setParentLayerID(target->id());
                if (shape->zOrder() != std::int64_t(j))
                    shape->setZOrder(std::int64_t(j));
            }
        }
        if (!newLayers.empty())
            splitLayers.emplace_back(layer, std::move(newLayers));
    }
    if (splitLayers.empty())
        return wrapped;

    // Each alternate is listed once, even if several of its layers were split, and identifiers
    // that resolve to no object are dropped.
    std::vector<KQFile::ModelID> alternateIDs;
    for (const auto& [layer, added] : splitLayers) {
        const auto& id = layer->alternateID();
        if (id && controller.alternates()->objectWithID(*id)
            && std::find(alternateIDs.begin(), alternateIDs.end(), *id) == alternateIDs.end())
            alternateIDs.push_back(*id);
    }
    auto isNewLayer = [&](const LayerModel& layer) {
        return std::any_of(splitLayers.begin(), splitLayers.end(), [&](const auto& pair) {
            return std::any_of(pair.second.begin(), pair.second.end(),
                [&](const auto& added) { return added.get() == &layer; });
        });
    };
    for (const auto& id : alternateIDs) {
        const auto alternate = controller.alternates()->objectWithID(id);
        if (!alternate)
            continue;
        std::vector<std::shared_ptr<LayerModel>> order;
        for (const auto& layer : sortedByZOrder(alternate->inverse<LayerModel>("alternate"))) {
            // New layers already point to the alternate but have no meaningful place yet, so they
            // are skipped here and inserted directly after the layer they continue. If B of A, B,
            // C was split in two, the order becomes A, B, the new layer, C, and C moves from 2 to
            // 3.
            if (isNewLayer(*layer))
                continue;
            order.push_back(layer);
            for (const auto& [split, added] : splitLayers) {
                if (split == layer)
                    order.insert(order.end(), added.begin(), added.end());
            }
        }
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (order[i]->zOrder() != std::int64_t(i))
                order[i]->setZOrder(std::int64_t(i));
        }
    }
    return wrapped;
}

} // namespace OrvaneCore::StrokeReplacement
