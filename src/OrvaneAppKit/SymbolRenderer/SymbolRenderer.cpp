#include "OrvaneAppKit/SymbolRenderer/SymbolRenderer.h"

#include "OrvaneCore/Compile/InkSteps.h"
#include "platform/graphics/CairoGraphicsContext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <numbers>
#include <variant>

namespace OrvaneAppKit {

namespace {

using OrvaneCore::CompiledLayer;
using OrvaneCore::CompiledSFLayer;
using OrvaneCore::CompositeLayer;
using OrvaneCore::OutlinesByWeight;
using OrvaneCore::RGBAColor;
using OrvaneCore::SFGlyphWeight;
using platform::AffineTransform;
using platform::GraphicsPath;
using platform::Rect;

// Text's cap height as a share of its point size, the ratio behind a master's reference point
// size (cap height ÷ 0.70454).
constexpr double capHeightPerPoint = 0.70454;

// The mixed outline at the weight as the template writer takes it, kept under the regular key so
// that the ink steps read it whatever the weight.
OutlinesByWeight mixedOutlines(const OutlinesByWeight& paths, SFGlyphWeight weight)
{
    OutlinesByWeight mixed;
    if (paths.empty())
        return mixed;
    if (auto outline = OrvaneCore::path(paths, weight))
        mixed.emplace(OrvaneCore::Weight::regular, std::move(*outline));
    return mixed;
}

std::vector<CompiledSFLayer> mixedLayers(const std::vector<CompiledSFLayer>& layers, SFGlyphWeight weight)
{
    std::vector<CompiledSFLayer> result;
    result.reserve(layers.size());
    for (const CompiledSFLayer& layer : layers) {
        if (const auto* simple = std::get_if<CompiledLayer>(&layer)) {
            CompiledLayer copy = *simple;
            copy.pathsByWeight = mixedOutlines(simple->pathsByWeight, weight);
            copy.strokeSource.reset();
            copy.clipStrokeKeyframesByWeight.reset();
            result.emplace_back(std::move(copy));
            continue;
        }
        CompositeLayer copy = std::get<CompositeLayer>(layer);
        for (auto& step : copy.steps)
            step.pathsByWeight = mixedOutlines(step.pathsByWeight, weight);
        result.emplace_back(std::move(copy));
    }
    return result;
}

std::optional<double> threshold(const CompiledSFLayer& layer)
{
    if (const auto* simple = std::get_if<CompiledLayer>(&layer))
        return simple->variableThreshold;
    return std::get<CompositeLayer>(layer).variableThreshold;
}

// A layer whose threshold is 0 comes on as soon as the value leaves 0; the others at their
// threshold. A threshold that is not a number never comes on.
bool isActive(double layerThreshold, double value)
{
    if (std::isnan(layerThreshold))
        return false;
    return layerThreshold == 0 ? value > 0 : value >= layerThreshold;
}

// A colour Cairo can take: components that are not numbers count as 0, the rest are clamped.
RGBAColor drawable(const RGBAColor& colour)
{
    const auto clamp
        = [](double component) { return std::isnan(component) ? 0.0 : std::clamp(component, 0.0, 1.0); };
    return {clamp(colour.red), clamp(colour.green), clamp(colour.blue), clamp(colour.alpha)};
}

// The smallest box of whole pixels around the rectangle, edges within a rounding error of a
// whole pixel taken as lying on it.
Rect roundedOut(const Rect& rect)
{
    constexpr double slack = 1e-6;
    const double minX = std::floor(rect.minX() + slack);
    const double minY = std::floor(rect.minY() + slack);
    return Rect::make(
        minX, minY, std::ceil(rect.maxX() - slack) - minX, std::ceil(rect.maxY() - slack) - minY);
}

OrvaneCore::PresentationContext presentation(const SymbolStyle& style)
{
    OrvaneCore::PresentationContext context;
    context.weight = OrvaneCore::Weight::regular;
    context.renderMode = style.mode;
    context.monochromeColour = style.colours.monochrome;
    context.hierarchicalColour = style.colours.hierarchical;
    context.paletteColours = style.colours.palette;
    context.tintColour = style.colours.tint;
    context.canvasColourScheme = style.colours.darkAppearance ? OrvaneCore::CanvasColorScheme::dark
                                                              : OrvaneCore::CanvasColorScheme::light;
    return context;
}

// One step of the recipe, how much of it shows at the style's variable value, and the layer it
// was made from.
struct PaintedStep {
    OrvaneCore::InkStep step;
    double opacity = 1;
    std::size_t layer = 0;
};

std::vector<PaintedStep> paintedSteps(const std::vector<CompiledSFLayer>& layers, const SymbolStyle& style)
{
    const auto context = presentation(style);
    std::vector<PaintedStep> result;
    const bool variable = style.variableValue && std::isfinite(*style.variableValue)
        && std::ranges::any_of(layers, [](const auto& layer) { return threshold(layer).has_value(); });
    if (!variable) {
        for (auto& step : OrvaneCore::inkSteps(layers, context))
            result.push_back({std::move(step), 1});
        return result;
    }
    // Each layer gives at most one step, so the steps of one layer at a time carry its threshold.
    for (std::size_t index = 0; index < layers.size(); ++index) {
        const CompiledSFLayer& layer = layers[index];
        const auto layerThreshold = threshold(layer);
        const double opacity = !layerThreshold || isActive(*layerThreshold, *style.variableValue)
            ? 1
            : SymbolRenderer::inactiveVariableOpacity;
        for (auto& step : OrvaneCore::inkSteps({layer}, context))
            result.push_back({std::move(step), opacity, index});
    }
    return result;
}

// The same with every layer's steps apart, so that each layer can move on its own.
std::vector<PaintedStep> paintedStepsByLayer(
    const std::vector<CompiledSFLayer>& layers, const SymbolStyle& style)
{
    const auto context = presentation(style);
    const bool variable = style.variableValue && std::isfinite(*style.variableValue);
    std::vector<PaintedStep> result;
    for (std::size_t index = 0; index < layers.size(); ++index) {
        const auto layerThreshold = variable ? threshold(layers[index]) : std::nullopt;
        const double opacity = !layerThreshold || isActive(*layerThreshold, *style.variableValue)
            ? 1
            : SymbolRenderer::inactiveVariableOpacity;
        for (auto& step : OrvaneCore::inkSteps({layers[index]}, context))
            result.push_back({std::move(step), opacity, index});
    }
    return result;
}

void addInk(Rect& bounds, const GraphicsPath& path)
{
    if (!path.isEmpty())
        bounds = bounds.unionWith(path.pathBoundingBox());
}

// The box, in symbol space, of everything the steps paint (erasing steps paint nothing).
Rect inkInSymbolSpace(const std::vector<PaintedStep>& steps)
{
    Rect bounds = Rect::null();
    for (const PaintedStep& painted : steps) {
        if (!(painted.opacity > 0))
            continue;
        if (const auto* simple = std::get_if<OrvaneCore::SimpleInkStep>(&painted.step)) {
            if (simple->colour && drawable(*simple->colour).alpha > 0)
                addInk(bounds, simple->path);
            continue;
        }
        const auto& unit = std::get<OrvaneCore::UnitInkStep>(painted.step);
        if (unit.punches || !unit.colour || !(drawable(*unit.colour).alpha > 0))
            continue;
        for (const auto& piece : unit.steps) {
            if (!piece.erases)
                addInk(bounds, piece.path);
        }
    }
    return bounds;
}

void fill(platform::GraphicsContext& context, const GraphicsPath& path, const RGBAColor& colour)
{
    context.setFillColor(colour.color());
    context.fill(path, platform::FillRule::nonZero);
}

void paintStep(platform::GraphicsContext& context, const PaintedStep& painted, double layerOpacity);

void paint(platform::GraphicsContext& context, const std::vector<PaintedStep>& steps)
{
    for (const PaintedStep& painted : steps)
        paintStep(context, painted, 1);
    context.setAlpha(1);
}

void paintStep(platform::GraphicsContext& context, const PaintedStep& painted, double layerOpacity)
{
    if (const auto* simple = std::get_if<OrvaneCore::SimpleInkStep>(&painted.step)) {
        context.setAlpha(painted.opacity * layerOpacity);
        if (simple->erases) {
            context.setBlendMode(platform::BlendMode::destinationOut);
            fill(context, simple->path, RGBAColor::black);
            context.setBlendMode(platform::BlendMode::normal);
        }
        if (simple->colour)
            fill(context, simple->path, drawable(*simple->colour));
        return;
    }
    // A unit is one group in one colour, composited once, so that its pieces' overlaps and
    // erasures show as one shape; a punching unit takes its shape out of what lies beneath.
    const auto& unit = std::get<OrvaneCore::UnitInkStep>(painted.step);
    if (!unit.punches && !unit.colour)
        return;
    RGBAColor opaque = unit.punches ? RGBAColor::black : drawable(*unit.colour);
    const double alpha = unit.punches ? 1 : opaque.alpha;
    opaque.alpha = 1;
    context.saveState();
    context.setAlpha(alpha * painted.opacity * layerOpacity);
    context.setBlendMode(unit.punches ? platform::BlendMode::destinationOut : platform::BlendMode::normal);
    context.beginTransparencyLayer();
    for (const auto& piece : unit.steps) {
        context.setBlendMode(
            piece.erases ? platform::BlendMode::destinationOut : platform::BlendMode::normal);
        fill(context, piece.path, opaque);
    }
    context.endTransparencyLayer();
    context.restoreState();
}

// The symbol drawn into a layer of its own, so that its erasing layers clear only its own ink and
// never what the symbol is drawn over.
void paintPlaced(platform::GraphicsContext& context, const std::vector<PaintedStep>& steps, const Rect& ink,
    const AffineTransform& symbolToContext)
{
    context.saveState();
    context.beginTransparencyLayer(ink.applying(symbolToContext).insetBy(-1, -1));
    context.concatenate(symbolToContext);
    paint(context, steps);
    context.endTransparencyLayer();
    context.restoreState();
}

double finiteOr(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}

} // namespace

struct SymbolRenderer::State {
    std::vector<CompiledSFLayer> layers;
    Frame frame;
    // The frame's cap height, or a stand-in when the frame has none.
    double capHeight = 1;
    std::mutex lock;
    std::array<std::shared_ptr<const std::vector<CompiledSFLayer>>, OrvaneCore::allGlyphWeights.size()> mixed;

    std::shared_ptr<const std::vector<CompiledSFLayer>> layersAt(SFGlyphWeight weight)
    {
        const std::lock_guard guard(lock);
        auto& entry = mixed[static_cast<std::size_t>(OrvaneCore::rawValue(weight))];
        if (!entry)
            entry = std::make_shared<const std::vector<CompiledSFLayer>>(mixedLayers(layers, weight));
        return entry;
    }

    // Symbol space (y down) to the style's point space (y up, pen origin at `origin`): scaled by
    // the glyph scale about the cap band's middle, as the writer places a scaled master on its
    // baseline, then sized so that the cap height is text's at the point size.
    struct Placement {
        AffineTransform transform;
        double advance = 0;
        double capHeight = 0;
    };
    std::optional<Placement> placement(const SymbolStyle& style, platform::Point origin) const
    {
        if (!std::isfinite(style.pointSize) || !(style.pointSize > 0))
            return std::nullopt;
        const double s = OrvaneCore::glyphScaleFactor(style.scale);
        const double k = style.pointSize * capHeightPerPoint / capHeight;
        const double left = finiteOr(OrvaneCore::value(frame.leftMargin, style.weight), 0);
        const double right = finiteOr(OrvaneCore::value(frame.rightMargin, style.weight), left);
        const double baseline = s * finiteOr(frame.baseline, 0) - capHeight * (s - 1) / 2;
        const AffineTransform transform {
            k * s, 0, 0, -k * s, origin.x - k * s * left, origin.y + k * baseline};
        return Placement {transform, k * s * (right - left), style.pointSize * capHeightPerPoint};
    }
};

std::optional<SymbolRenderer> SymbolRenderer::make(const OrvaneCore::SFSymbolExporter::MasterInput& input)
{
    if (!input.alternate)
        return std::nullopt;
    const auto& alternate = *input.alternate;
    return SymbolRenderer(
        input.layers, {alternate.baseline, alternate.capline, alternate.leftMargin, alternate.rightMargin});
}

SymbolRenderer::SymbolRenderer(std::vector<CompiledSFLayer> layers, Frame frame)
    : m_state(std::make_shared<State>())
{
    m_state->layers = std::move(layers);
    m_state->frame = std::move(frame);
    const double capHeight = m_state->frame.baseline - m_state->frame.capline;
    if (std::isfinite(capHeight) && capHeight > 0) {
        m_state->capHeight = capHeight;
    } else {
        // Without a cap band the regular ink stands in for it, so that the symbol still fills
        // the text's cap height.
        Rect ink = Rect::null();
        for (const auto& layer : *m_state->layersAt(SFGlyphWeight::regular)) {
            if (const auto* simple = std::get_if<CompiledLayer>(&layer)) {
                for (const auto& [weight, path] : simple->pathsByWeight)
                    addInk(ink, path);
                continue;
            }
            for (const auto& step : std::get<CompositeLayer>(layer).steps) {
                for (const auto& [weight, path] : step.pathsByWeight)
                    addInk(ink, path);
            }
        }
        if (!ink.isNull() && std::isfinite(ink.height()) && ink.height() > 0)
            m_state->capHeight = ink.height();
    }
}

const std::vector<CompiledSFLayer>& SymbolRenderer::layers() const
{
    return m_state->layers;
}

const SymbolRenderer::Frame& SymbolRenderer::frame() const
{
    return m_state->frame;
}

SymbolMetrics SymbolRenderer::measure(const SymbolStyle& style) const
{
    const auto placement = m_state->placement(style, {0, 0});
    if (!placement)
        return {};
    const Rect ink = inkInSymbolSpace(paintedSteps(*m_state->layersAt(style.weight), style));
    return {placement->advance, placement->capHeight,
        ink.isNull() ? Rect::null() : ink.applying(placement->transform)};
}

void SymbolRenderer::draw(
    const SymbolStyle& style, platform::GraphicsContext& context, platform::Point origin) const
{
    const auto placement = m_state->placement(style, origin);
    if (!placement)
        return;
    drawPlaced(style, context, placement->transform);
}

void SymbolRenderer::drawPlaced(const SymbolStyle& style, platform::GraphicsContext& context,
    const platform::AffineTransform& symbolToContext) const
{
    const auto steps = paintedSteps(*m_state->layersAt(style.weight), style);
    const Rect ink = inkInSymbolSpace(steps);
    if (ink.isNull())
        return;
    paintPlaced(context, steps, ink, symbolToContext);
}

void SymbolRenderer::draw(const SymbolStyle& style, platform::GraphicsContext& context,
    platform::Point origin, std::span<const LayerAppearance> appearances) const
{
    const auto placement = m_state->placement(style, origin);
    if (!placement)
        return;
    const auto steps = paintedStepsByLayer(*m_state->layersAt(style.weight), style);
    // Each layer's ink and the whole symbol's, in symbol space: the anchors of the motions and
    // the spans the reveals sweep.
    std::vector<Rect> layerInk(m_state->layers.size(), Rect::null());
    Rect symbolInk = Rect::null();
    for (const PaintedStep& painted : steps) {
        const Rect ink = inkInSymbolSpace({painted});
        if (ink.isNull() || painted.layer >= layerInk.size())
            continue;
        layerInk[painted.layer] = layerInk[painted.layer].unionWith(ink);
        symbolInk = symbolInk.unionWith(ink);
    }
    if (symbolInk.isNull())
        return;
    const double capPoints = placement->capHeight;
    const LayerAppearance plain;
    const auto lookOf = [&](std::size_t layer) -> const LayerAppearance& {
        return layer < appearances.size() ? appearances[layer] : plain;
    };
    const auto drawable = [](const LayerAppearance& look) {
        return look.opacity > 0 && look.reveal > 0 && std::isfinite(look.scale)
            && std::isfinite(look.rotation) && std::isfinite(look.offsetX) && std::isfinite(look.offsetY);
    };
    // About the anchor in point space (y up, so a clockwise turn is a negative angle), then moved.
    const auto motionOf = [&](const LayerAppearance& look, const Rect& frame) {
        const platform::Point anchor
            = placement->transform.apply(platform::Point {frame.midX(), frame.midY()});
        return AffineTransform::translation(-anchor.x, -anchor.y)
            .concatenating(AffineTransform::scale(look.scale, look.scale))
            .concatenating(AffineTransform::rotation(-look.rotation * std::numbers::pi / 180))
            .concatenating(AffineTransform::translation(
                anchor.x + look.offsetX * capPoints, anchor.y + look.offsetY * capPoints));
    };
    const auto frameOf = [&](const PaintedStep& painted, const LayerAppearance& look) -> const Rect& {
        return look.anchoredToLayer && !layerInk[painted.layer].isNull() ? layerInk[painted.layer]
                                                                         : symbolInk;
    };
    // The group covers only where the moved layers land, so that a frame composites no more
    // pixels than the symbol needs.
    Rect covered = Rect::null();
    for (const PaintedStep& painted : steps) {
        const LayerAppearance& look = lookOf(painted.layer);
        if (!drawable(look) || painted.layer >= layerInk.size() || layerInk[painted.layer].isNull())
            continue;
        const Rect ink = layerInk[painted.layer].applying(placement->transform);
        covered = covered.unionWith(ink.applying(motionOf(look, frameOf(painted, look))));
    }
    if (covered.isNull())
        return;
    context.saveState();
    context.beginTransparencyLayer(covered.insetBy(-1, -1));
    for (const PaintedStep& painted : steps) {
        const LayerAppearance& look = lookOf(painted.layer);
        if (!drawable(look))
            continue;
        const Rect& frame = frameOf(painted, look);
        context.saveState();
        context.concatenate(motionOf(look, frame));
        context.concatenate(placement->transform);
        if (look.reveal < 1) {
            const Rect shown = frame.insetBy(-1, -1);
            context.clipToRect(Rect::make(shown.minX(), shown.minY(),
                shown.width() * std::clamp(look.reveal, 0.0, 1.0), shown.height()));
        }
        paintStep(context, painted, std::min(1.0, look.opacity));
        context.restoreState();
    }
    context.endTransparencyLayer();
    context.restoreState();
}

std::vector<bool> SymbolRenderer::variableLayers() const
{
    std::vector<bool> result;
    for (const auto& layer : m_state->layers)
        result.push_back(threshold(layer).has_value());
    return result;
}

std::optional<SymbolRenderer::Raster> SymbolRenderer::image(
    const SymbolStyle& style, double pixelsPerPoint) const
{
    if (!std::isfinite(pixelsPerPoint) || !(pixelsPerPoint > 0))
        return std::nullopt;
    return measuredImage(style, pixelsPerPoint).raster;
}

SymbolRenderer::MeasuredImage SymbolRenderer::measuredImage(
    const SymbolStyle& style, double pixelsPerPoint) const
{
    MeasuredImage result;
    const auto placement = m_state->placement(style, {0, 0});
    if (!placement)
        return result;
    const auto steps = paintedSteps(*m_state->layersAt(style.weight), style);
    const Rect ink = inkInSymbolSpace(steps);
    if (ink.isNull()) {
        result.metrics = {placement->advance, placement->capHeight, Rect::null()};
        return result;
    }
    result.metrics = {placement->advance, placement->capHeight, ink.applying(placement->transform)};
    if (!std::isfinite(pixelsPerPoint) || !(pixelsPerPoint > 0))
        return result;
    const Rect box = roundedOut(
        result.metrics.inkBounds.applying(AffineTransform::scale(pixelsPerPoint, pixelsPerPoint)));
    if (!std::isfinite(box.width()) || !std::isfinite(box.height()) || box.width() < 1 || box.height() < 1
        || box.width() > maximumPixelSide || box.height() > maximumPixelSide)
        return result;
    auto context = platform::CairoGraphicsContext::createImage(
        static_cast<int>(box.width()), static_cast<int>(box.height()));
    if (!context)
        return result;
    const platform::Point origin {-box.minX(), -box.minY()};
    context->scale(pixelsPerPoint, pixelsPerPoint);
    // Placed as `draw` places it with its pen origin there.
    const auto placed = m_state->placement(style, {origin.x / pixelsPerPoint, origin.y / pixelsPerPoint});
    paintPlaced(*context, steps, ink, placed->transform);
    auto made = platform::CairoGraphicsContext::takeImage(std::move(context));
    if (made)
        result.raster = Raster {std::move(*made), origin};
    return result;
}

} // namespace OrvaneAppKit
