#include "vector-scene/VectorSceneRasterizer.h"

#include "platform/graphics/CairoGraphicsContext.h"
#include "platform/graphics/Gradient.h"
#include "platform/graphics/GraphicsPathBuilder.h"
#include "vector-scene/VectorGroup.h"
#include "vector-scene/VectorShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace KQVectorScene {

using platform::Color;
using platform::GraphicsContext;

std::optional<Color> solidColor(const VectorPaint& paint, const VectorDefs& defs, const Color& currentColor,
    double alpha, bool& usedCurrentColor)
{
    if (!(alpha > 0))
        return std::nullopt;
    std::optional<Color> color;
    switch (paint.kind()) {
    case VectorPaint::Kind::color:
        color = paint.colorValue()->platformColor();
        break;
    case VectorPaint::Kind::none:
        return std::nullopt;
    case VectorPaint::Kind::currentColor:
        usedCurrentColor = true;
        color = currentColor;
        break;
    case VectorPaint::Kind::reference: {
        const auto* reference = paint.referenceValue();
        auto gradient = defs.gradients.find(reference->id);
        if (gradient != defs.gradients.end() && !gradient->second.stops.empty()) {
            const auto& stop = gradient->second.stops.front();
            color = stop.color.platformColor();
            if (stop.opacity && *stop.opacity < 1)
                color = color->withAlpha(color->alpha() * *stop.opacity);
        } else if (reference->fallback) {
            color = reference->fallback->platformColor();
        } else {
            return std::nullopt;
        }
        break;
    }
    }
    if (!(alpha >= 1))
        color = color->withAlpha(color->alpha() * alpha);
    return color;
}

namespace {

platform::Rect standardised(const platform::Rect& rect)
{
    double x = rect.size.width < 0 ? rect.origin.x + rect.size.width : rect.origin.x;
    double y = rect.size.height < 0 ? rect.origin.y + rect.size.height : rect.origin.y;
    return platform::Rect::make(x, y, std::abs(rect.size.width), std::abs(rect.size.height));
}

std::optional<platform::Gradient> makeGradient(const VectorGradient& gradient, double alpha)
{
    if (gradient.stops.empty())
        return std::nullopt;
    std::vector<Color> colors;
    std::vector<double> locations;
    for (const auto& stop : gradient.stops) {
        auto color = stop.color.platformColor();
        double factor = stop.opacity ? *stop.opacity * alpha : alpha;
        if (!(factor >= 1))
            color = color.withAlpha(color.alpha() * factor);
        colors.push_back(color);
        locations.push_back(stop.offset);
    }
    return platform::Gradient::create(colors, locations);
}

bool isInvertible(const platform::AffineTransform& transform)
{
    const double determinant = transform.determinant();
    return determinant != 0 && std::isfinite(determinant) && std::isfinite(transform.tx)
        && std::isfinite(transform.ty);
}

// A subpath that has segments but no extent, such as "M10 10 L10 10": its one point.
std::optional<platform::Point> degeneratePoint(const KQCanvasCore::Subpath& subpath)
{
    if (subpath.segments.empty())
        return std::nullopt;
    const platform::Point point = subpath.segments.front().start;
    for (const auto& segment : subpath.segments)
        if (segment.start != point || segment.control1 != point || segment.control2 != point
            || segment.end != point)
            return std::nullopt;
    return point;
}

// A usable dash pattern: lengths that are all finite and not negative with a positive sum, taken
// to an even count (an odd list repeats).
std::optional<std::vector<double>> evenDashes(const std::vector<double>& lengths)
{
    double sum = 0;
    for (double length : lengths) {
        if (!(length >= 0) || !std::isfinite(length))
            return std::nullopt;
        sum += length;
    }
    if (!(sum > 0) || !std::isfinite(sum))
        return std::nullopt;
    std::vector<double> even = lengths;
    if (even.size() % 2 == 1)
        even.insert(even.end(), lengths.begin(), lengths.end());
    return even;
}

double positiveRemainder(double value, double modulus)
{
    double remainder = std::fmod(value, modulus);
    return remainder < 0 ? remainder + modulus : remainder;
}

struct DashPattern {
    double phase = 0;
    std::vector<double> lengths;
};

// With butt caps a dash of length 0 covers nothing, yet a stroker may still draw joins where it
// sits on a corner. The same dashing without those dashes: their gaps merge with the next ones, and
// the phase moves to keep the remaining dashes in place. Absent when no dash has a length.
std::optional<DashPattern> withoutEmptyDashes(const std::vector<double>& even, double phase)
{
    double total = 0;
    for (double length : even)
        total += length;
    std::vector<double> kept;
    double leading = 0;
    for (std::size_t i = 0; i + 1 < even.size(); i += 2) {
        if (even[i] > 0) {
            kept.push_back(even[i]);
            kept.push_back(even[i + 1]);
        } else if (kept.empty()) {
            leading += even[i + 1];
        } else {
            kept.back() += even[i + 1];
        }
    }
    if (kept.empty())
        return std::nullopt;
    kept.back() += leading;
    return DashPattern {positiveRemainder(phase - leading, total), std::move(kept)};
}

// Whether the dashing is "on" at the very start of a subpath, where a zero-length subpath sits.
bool dashIsOnAtStart(const std::vector<double>& even, double phase)
{
    double total = 0;
    for (double length : even)
        total += length;
    double position = positiveRemainder(phase, total);
    for (std::size_t i = 0; i < even.size(); ++i) {
        if (position < even[i] || (i % 2 == 0 && position == even[i] && even[i] == 0))
            return i % 2 == 0;
        position -= even[i];
    }
    return true;
}

class SceneDrawer {
public:
    // viewport: the user-space size that gradients in user space take their defaults from.
    SceneDrawer(const VectorScene& scene, const Color& currentColor, GraphicsContext& context,
        platform::Size viewport)
        : m_scene(scene)
        , m_currentColor(currentColor)
        , m_context(context)
        , m_viewport(viewport)
    {
    }

    VectorSceneWalk result;

    void drawGroupContents(const VectorGroup& group)
    {
        m_context.saveState();
        m_context.concatenate(group.transform);
        if (group.clipPath)
            clip(*group.clipPath);
        double opacity = group.style.opacity.value_or(1);
        bool layered = opacity < 1;
        if (layered) {
            m_context.setAlpha(opacity);
            m_context.beginTransparencyLayer();
        }
        for (const auto& child : group.children)
            drawGraphic(child);
        if (layered)
            m_context.endTransparencyLayer();
        m_context.restoreState();
    }

private:
    void drawGraphic(const VectorGraphic& graphic)
    {
        switch (graphic.kind()) {
        case VectorGraphic::Kind::group:
            if (!graphic.group()->style.isHidden)
                drawGroupContents(*graphic.group());
            break;
        case VectorGraphic::Kind::shape:
            drawShape(*graphic.shape());
            break;
        case VectorGraphic::Kind::text:
        case VectorGraphic::Kind::image:
        case VectorGraphic::Kind::foreign:
            ++result.skippedNodeCount;
            break;
        }
    }

    // What a clip shape adds to its clip, in the clip's coordinates: its outline cut down by the
    // clip it has of its own (a clip path's own clip path), through any depth of them.
    static KQCanvasCore::Path clipRegion(const VectorShape& shape)
    {
        KQCanvasCore::Path region = shape.path.applying(shape.transform);
        if (!shape.clipPath)
            return region;
        KQCanvasCore::Path inside;
        for (const auto& graphic : *shape.clipPath) {
            if (const auto* own = graphic.shape(); own && !own->style.isHidden) {
                KQCanvasCore::Path part = clipRegion(*own).applying(shape.transform);
                inside = inside.isEmpty() ? std::move(part) : inside.unionWith(part);
            }
        }
        if (inside.isEmpty())
            return {};
        region.fillRule = shape.style.fillRule.value_or(KQCanvasCore::FillRule::nonZero);
        return region.intersection(inside);
    }

    // The union of the visible shapes; a clip without any clips everything away.
    void clip(const std::vector<VectorGraphic>& clipGraphics)
    {
        platform::GraphicsPathBuilder builder;
        for (const auto& graphic : clipGraphics) {
            const auto* shape = graphic.shape();
            if (!shape || shape->style.isHidden)
                continue;
            if (shape->clipPath)
                builder.addPath(clipRegion(*shape).graphicsPath(), platform::AffineTransform::identity());
            else
                builder.addPath(shape->path.graphicsPath(), shape->transform);
        }
        auto path = builder.build();
        m_context.beginPath();
        if (path.isEmpty())
            m_context.addPath(platform::GraphicsPath::rect(platform::Rect::make(0, 0, 0, 0)));
        else
            m_context.addPath(path);
        m_context.clip(platform::FillRule::nonZero);
    }

    void drawShape(const VectorShape& shape)
    {
        const auto& style = shape.style;
        if (style.isHidden)
            return;
        auto path = shape.path.graphicsPath();
        if (path.isEmpty())
            return;
        m_context.saveState();
        m_context.concatenate(shape.transform);
        if (shape.clipPath)
            clip(*shape.clipPath);
        fill(path, style);
        stroke(path, shape.path, style);
        m_context.restoreState();
    }

    void fill(const platform::GraphicsPath& path, const VectorStyle& style)
    {
        auto paint = style.resolvedFill();
        double alpha = style.resolvedFillAlpha();
        auto rule = style.fillRule == KQCanvasCore::FillRule::evenOdd ? platform::FillRule::evenOdd
                                                                      : platform::FillRule::nonZero;
        if (!(alpha > 0))
            return;
        if (const auto* reference = paint.referenceValue()) {
            auto gradient = m_scene.defs.gradients.find(reference->id);
            // A gradient without stops paints as its reference's fallback colour, or not at all.
            if (gradient != m_scene.defs.gradients.end() && !gradient->second.stops.empty()) {
                fillWithGradient(path, rule, gradient->second, alpha);
                return;
            }
            if (!reference->fallback && gradient == m_scene.defs.gradients.end()) {
                ++result.skippedPaintCount;
                return;
            }
        }
        auto color = solidColor(paint, m_scene.defs, m_currentColor, alpha, result.usedCurrentColor);
        if (!color)
            return;
        m_context.setFillColor(*color);
        m_context.beginPath();
        m_context.addPath(path);
        m_context.fillPath(rule);
    }

    void fillWithGradient(const platform::GraphicsPath& path, platform::FillRule rule,
        const VectorGradient& gradient, double alpha)
    {
        auto made = makeGradient(gradient, alpha);
        if (!made)
            return;
        m_context.saveState();
        m_context.beginPath();
        m_context.addPath(path);
        m_context.clip(rule);
        // In user space the defaults are fractions of the viewport, as SVG has them.
        const bool userSpace = gradient.units == VectorGradientUnits::userSpaceOnUse;
        const double width = userSpace ? m_viewport.width : 1;
        const double height = userSpace ? m_viewport.height : 1;
        const double diagonal = userSpace ? std::sqrt((width * width + height * height) / 2) : 1;
        const bool radial = gradient.kind == VectorGradientKind::radial;
        const double r = gradient.r.value_or(0.5 * diagonal);
        // A transform that collapses the gradient has no inverse to find a pixel's place along
        // it: nothing is painted.
        if (gradient.transform && !isInvertible(*gradient.transform)) {
            m_context.restoreState();
            return;
        }
        // A radius of 0 or less leaves no gradient to spread; the area takes the last stop's
        // colour. The path is filled where it is, before any bounding-box transform, in whatever
        // units the gradient has.
        if (radial && !(r > 0)) {
            const auto& last = made->stops().back();
            m_context.setFillColor(Color::sRGB(last.red, last.green, last.blue, last.alpha));
            m_context.beginPath();
            m_context.addPath(path);
            m_context.fillPath(rule);
            m_context.restoreState();
            return;
        }
        if (gradient.units == VectorGradientUnits::objectBoundingBox) {
            auto box = standardised(path.pathBoundingBox());
            constexpr double epsilon = std::numeric_limits<double>::epsilon();
            m_context.translate(box.origin.x, box.origin.y);
            m_context.scale(std::max(box.size.width, epsilon), std::max(box.size.height, epsilon));
        }
        if (gradient.transform)
            m_context.concatenate(*gradient.transform);
        if (radial) {
            double cx = gradient.cx.value_or(0.5 * width);
            double cy = gradient.cy.value_or(0.5 * height);
            platform::Point focus {gradient.fx.value_or(cx), gradient.fy.value_or(cy)};
            const double focalRadius = std::max(gradient.fr.value_or(0), 0.0);
            m_context.drawRadialGradient(
                *made, focus, focalRadius, {cx, cy}, r, platform::GradientExtension::both);
        } else {
            platform::Point start {gradient.x1.value_or(0), gradient.y1.value_or(0)};
            platform::Point end {gradient.x2.value_or(width), gradient.y2.value_or(0)};
            m_context.drawLinearGradient(*made, start, end, platform::GradientExtension::both);
        }
        m_context.restoreState();
    }

    void stroke(
        const platform::GraphicsPath& path, const KQCanvasCore::Path& outline, const VectorStyle& style)
    {
        if (!style.stroke)
            return;
        auto color = solidColor(*style.stroke, m_scene.defs, m_currentColor, style.resolvedStrokeAlpha(),
            result.usedCurrentColor);
        if (!color)
            return;
        const double width = style.strokeWidth.value_or(1);
        const auto cap = style.lineCap.value_or(platform::LineCap::butt);
        m_context.setLineWidth(width);
        m_context.setLineCap(cap);
        m_context.setLineJoin(style.lineJoin.value_or(platform::LineJoin::miter));
        m_context.setMiterLimit(style.miterLimit.value_or(4));
        std::optional<std::vector<double>> dashes;
        if (style.dashPattern && !style.dashPattern->empty())
            dashes = evenDashes(*style.dashPattern);
        double phase = style.dashPhase.value_or(0);
        if (dashes && cap == platform::LineCap::butt) {
            auto visible = withoutEmptyDashes(*dashes, phase);
            if (!visible)
                return;
            dashes = std::move(visible->lengths);
            phase = visible->phase;
        }
        // A pattern that cannot dash (negative lengths, a zero sum) strokes solid.
        if (dashes)
            m_context.setLineDash(phase, *dashes);
        else
            m_context.setLineDash(0, {});
        m_context.setStrokeColor(*color);
        m_context.beginPath();
        m_context.addPath(path);
        m_context.strokePath();
        if (cap == platform::LineCap::square && width > 0 && (!dashes || dashIsOnAtStart(*dashes, phase)))
            drawSquareCaps(outline, width, *color);
    }

    // A zero-length subpath has no direction for its caps; SVG draws a square cap as a square
    // aligned with the user space's axes. Round caps are drawn as dots by the stroker itself.
    void drawSquareCaps(const KQCanvasCore::Path& outline, double width, const Color& color)
    {
        platform::GraphicsPathBuilder squares;
        for (const auto& subpath : outline.subpaths)
            if (auto point = degeneratePoint(subpath))
                squares.addRect(
                    platform::Rect::make(point->x - width / 2, point->y - width / 2, width, width));
        if (squares.isEmpty())
            return;
        m_context.setFillColor(color);
        m_context.beginPath();
        m_context.addPath(squares.build());
        m_context.fillPath(platform::FillRule::nonZero);
    }

    const VectorScene& m_scene;
    Color m_currentColor;
    GraphicsContext& m_context;
    platform::Size m_viewport;
};

} // namespace

VectorSceneWalk drawSceneContents(
    const VectorScene& scene, const Color& currentColor, GraphicsContext& context, platform::Size viewport)
{
    SceneDrawer drawer(scene, currentColor, context, viewport);
    if (!scene.root.style.isHidden)
        drawer.drawGroupContents(scene.root);
    return drawer.result;
}

VectorSceneRasterizer::Result VectorSceneRasterizer::draw(
    const VectorScene& scene, const platform::Rect& rect, GraphicsContext& context) const
{
    auto box = scene.drawingBox();
    auto target = standardised(rect);
    if (!(box.size.width > 0) || !(box.size.height > 0))
        return {};
    double scale = std::min(target.size.width / box.size.width, target.size.height / box.size.height);
    double tx = (target.origin.x + target.size.width / 2) - (box.origin.x + box.size.width / 2) * scale;
    double ty = (target.origin.y + target.size.height / 2) - (box.origin.y + box.size.height / 2) * scale;
    context.saveState();
    context.translate(tx, ty);
    context.scale(scale, scale);
    const VectorSceneWalk walk = drawSceneContents(scene, currentColor, context, box.size);
    context.restoreState();
    return {walk.usedCurrentColor, walk.skippedNodeCount + walk.skippedPaintCount};
}

std::optional<VectorSceneRasterizer::RenderedImage> VectorSceneRasterizer::makeImage(
    const VectorScene& scene, platform::Size pixelSize) const
{
    if (!std::isfinite(pixelSize.width) || !std::isfinite(pixelSize.height))
        return std::nullopt;
    double width = std::round(pixelSize.width);
    double height = std::round(pixelSize.height);
    if (width <= 0 || height <= 0 || width * height > static_cast<double>(maximumPixelCount))
        return std::nullopt;
    auto context
        = platform::CairoGraphicsContext::createImage(static_cast<int>(width), static_cast<int>(height));
    if (!context)
        return std::nullopt;
    context->translate(0, height);
    context->scale(1, -1);
    auto result = draw(scene, platform::Rect::make(0, 0, width, height), *context);
    auto image = platform::CairoGraphicsContext::takeImage(std::move(context));
    if (!image)
        return std::nullopt;
    return RenderedImage {std::move(*image), result};
}

} // namespace KQVectorScene
