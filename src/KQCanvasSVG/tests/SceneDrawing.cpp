#include "SceneDrawing.h"

#include "platform/graphics/CairoGraphicsContext.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <cmath>
#include <cstdlib>
#include <sys/wait.h>

namespace KQCanvasSVGTest {

using namespace KQVectorScene;
using platform::AffineTransform;
using platform::GraphicsContext;

namespace {

platform::FillRule ruleOf(const VectorStyle& style)
{
    return style.fillRule == KQCanvasCore::FillRule::evenOdd ? platform::FillRule::evenOdd
                                                             : platform::FillRule::nonZero;
}

void addClipShapes(const std::vector<VectorGraphic>& graphics, const AffineTransform& transform,
    platform::GraphicsPathBuilder& builder)
{
    for (const VectorGraphic& graphic : graphics) {
        if (const VectorGroup* group = graphic.group())
            addClipShapes(group->children, group->transform.concatenating(transform), builder);
        else if (const VectorShape* shape = graphic.shape())
            builder.addPath(shape->path.graphicsPath(), shape->transform.concatenating(transform));
    }
}

void applyClip(GraphicsContext& context, const std::optional<std::vector<VectorGraphic>>& clip)
{
    if (!clip)
        return;
    platform::GraphicsPathBuilder builder;
    addClipShapes(*clip, AffineTransform::identity(), builder);
    if (builder.isEmpty()) {
        context.clipToRect(platform::Rect::make(0, 0, 0, 0));
        return;
    }
    context.clip(builder.build(), platform::FillRule::nonZero);
}

void drawGraphic(GraphicsContext& context, const VectorGraphic& graphic);

void drawShape(GraphicsContext& context, const VectorShape& shape)
{
    if (shape.style.isHidden)
        return;
    context.saveState();
    context.concatenate(shape.transform);
    applyClip(context, shape.clipPath);
    const platform::GraphicsPath path = shape.path.graphicsPath();
    const VectorPaint fill = shape.style.resolvedFill();
    if (const VectorColor* color = fill.colorValue()) {
        context.setFillColor(
            color->platformColor().withAlpha(color->alpha * shape.style.resolvedFillAlpha()));
        context.fill(path, ruleOf(shape.style));
    }
    if (shape.style.stroke && shape.style.stroke->colorValue()) {
        const VectorColor& color = *shape.style.stroke->colorValue();
        context.setStrokeColor(
            color.platformColor().withAlpha(color.alpha * shape.style.resolvedStrokeAlpha()));
        context.setLineWidth(shape.style.strokeWidth.value_or(1));
        context.setLineCap(shape.style.lineCap.value_or(platform::LineCap::butt));
        context.setLineJoin(shape.style.lineJoin.value_or(platform::LineJoin::miter));
        context.setMiterLimit(shape.style.miterLimit.value_or(4));
        const std::vector<double> dashes = shape.style.dashPattern.value_or(std::vector<double> {});
        context.setLineDash(shape.style.dashPhase.value_or(0), dashes);
        context.stroke(path);
    }
    context.restoreState();
}

void drawGroup(GraphicsContext& context, const VectorGroup& group)
{
    if (group.style.isHidden)
        return;
    context.saveState();
    context.concatenate(group.transform);
    applyClip(context, group.clipPath);
    const double opacity = group.style.opacity.value_or(1);
    if (opacity < 1) {
        context.setAlpha(opacity);
        context.beginTransparencyLayer();
    }
    for (const VectorGraphic& child : group.children)
        drawGraphic(context, child);
    if (opacity < 1)
        context.endTransparencyLayer();
    context.restoreState();
}

void drawGraphic(GraphicsContext& context, const VectorGraphic& graphic)
{
    if (const VectorGroup* group = graphic.group())
        drawGroup(context, *group);
    else if (const VectorShape* shape = graphic.shape())
        drawShape(context, *shape);
}

} // namespace

std::optional<platform::Image> drawScene(const VectorScene& scene, int width, int height)
{
    auto context = platform::CairoGraphicsContext::createImage(width, height);
    if (!context)
        return std::nullopt;
    // The bitmap's space is y up from the bottom-left; the scene's is y down from the view box.
    context->concatenate(AffineTransform {1, 0, 0, -1, 0, static_cast<double>(height)});
    const double sx = width / scene.viewBox.width();
    const double sy = height / scene.viewBox.height();
    context->concatenate(
        AffineTransform {sx, 0, 0, sy, -scene.viewBox.minX() * sx, -scene.viewBox.minY() * sy});
    drawGroup(*context, scene.root);
    return context->makeImage();
}

ImageDifference compareImages(const platform::Image& a, const platform::Image& b)
{
    ImageDifference difference;
    if (a.width() != b.width() || a.height() != b.height())
        return {255, 1};
    double total = 0;
    long far = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const platform::PixelRGBA8 p = a.pixel(x, y);
            const platform::PixelRGBA8 q = b.pixel(x, y);
            // Compare premultiplied values, so that colours under full transparency do not count.
            const auto channel = [](int value, int alpha) { return value * alpha / 255.0; };
            const double d[] = {std::abs(channel(p.red, p.alpha) - channel(q.red, q.alpha)),
                std::abs(channel(p.green, p.alpha) - channel(q.green, q.alpha)),
                std::abs(channel(p.blue, p.alpha) - channel(q.blue, q.alpha)),
                std::abs(static_cast<double>(p.alpha) - q.alpha)};
            double worst = 0;
            for (double value : d) {
                total += value;
                worst = std::max(worst, value);
            }
            if (worst > 64)
                ++far;
        }
    }
    const double pixels = static_cast<double>(a.width()) * a.height();
    difference.meanChannelDifference = total / (pixels * 4);
    difference.farPixelShare = far / pixels;
    return difference;
}

std::string quoted(const std::filesystem::path& path)
{
    std::string text = "'";
    for (char c : path.string()) {
        if (c == '\'')
            text += "'\\''";
        else
            text += c;
    }
    return text + "'";
}

bool runCommand(const std::string& command, const std::filesystem::path& log)
{
    const int status = std::system((command + " >" + quoted(log) + " 2>&1").c_str());
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace KQCanvasSVGTest
