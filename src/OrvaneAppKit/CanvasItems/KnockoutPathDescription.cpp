/*
 * Draws in a fixed order: the moat is erased, then the fill is erased and painted, then the stroke
 * is erased and painted. Erasing goes through one helper, except for strokes drawn by stroke
 * commands, which set up the same colour and blend mode themselves. Band widths are doubled
 * wherever an alignment clip keeps just one side of the path. The drawing methods are const and
 * bracket their own context changes with save and restore.
 */
#include "OrvaneAppKit/CanvasItems/KnockoutPathDescription.h"

#include "KQCanvasCore/Geometry/CanvasTransform.h"
#include "KQCanvasCore/Render/StrokeAlignmentDrawing.h"
#include "KQCanvasCore/Render/StrokeRendering.h"
#include "KQCanvasRenderer/CanvasGridRenderer.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/GraphicsPathBuilder.h"
#include "platform/graphics/StrokeStyle.h"

#include <algorithm>

namespace OrvaneAppKit {

using KQCanvasCore::StrokeAlignment;
using KQCanvasCore::StrokeAlignmentDrawing;

namespace {

// Appends the extra pieces as further subpaths, so that one fill covers both.
platform::GraphicsPath joined(
    const platform::GraphicsPath& path, const std::optional<platform::GraphicsPath>& extra)
{
    if (!extra)
        return path;
    platform::GraphicsPathBuilder builder(path);
    builder.addPath(*extra);
    return builder.build();
}

// The path stroked at a width with round ends and joins; nothing for a width that draws nothing.
platform::GraphicsPath roundStroked(const platform::GraphicsPath& path, double width,
    platform::LineCap cap = platform::LineCap::round, platform::LineJoin join = platform::LineJoin::round,
    double miterLimit = 10)
{
    // An empty path stands in for a stroke without an outline; erasing it fills nothing and skips
    // the grid.
    return path.stroked(platform::StrokeStyle {width, cap, join, miterLimit})
        .value_or(platform::GraphicsPath {});
}

// Clearing inside a transparency layer would empty that layer and leave the canvas beneath
// untouched, so clearing is confined by a clip instead. Painting the background colour works
// through a layer.
StrokeAlignmentDrawing::OutsideStrategy eraseStrategy(bool erasesByClearing)
{
    return erasesByClearing ? StrokeAlignmentDrawing::OutsideStrategy::evenOddComplementClip
                            : StrokeAlignmentDrawing::OutsideStrategy::transparencyLayer;
}

} // namespace

void KnockoutPathDescription::erase(const platform::GraphicsPath& region, platform::GraphicsContext& in) const
{
    in.saveState();
    if (erasesByClearing)
        in.setBlendMode(platform::BlendMode::clear);
    in.setFillColor(eraseColour);
    in.setStrokeColor(eraseColour);
    in.beginPath();
    in.addPath(region);
    in.fillPath(platform::FillRule::nonZero);
    in.restoreState();
    // Runs after the restore, so the erase colour no longer applies. The grid comes back where the
    // background was painted over it, under the fillOutline policy; a cleared region gets none.
    if (gridOverErase && !erasesByClearing
        && KQCanvasCore::strokeRenderingPolicy() == KQCanvasCore::StrokeRendering::fillOutline
        && !region.isEmpty()) {
        in.saveState();
        // The grid is asked for over the whole bounding box, so this clip is what keeps it inside
        // the region.
        in.clip(region, platform::FillRule::nonZero);
        KQCanvasRenderer::CanvasGridRenderer::drawInCanvasSpace(
            gridOverErase->grid, gridOverErase->style, region.boundingBox(), gridOverErase->viewScale, in);
        in.restoreState();
    }
}

// Erases a margin of knockoutWidth around whichever parts are knocked out. It has to run before
// fill and stroke are painted, or it would erase them too.
void KnockoutPathDescription::drawMoat(platform::GraphicsContext& in) const
{
    const double k = knockoutWidth;
    if (clearsFill) {
        erase(path, in);
        if (!clearsStroke) {
            // Half of this stroke lies outside the path: a k of 3 gives a width of 6 and a margin
            // of 3. The inner half falls on what was just erased.
            erase(roundStroked(path, 2 * k), in);
            return;
        }
    } else if (!clearsStroke) {
        return;
    }
    const auto strategy = eraseStrategy(erasesByClearing);
    switch (stroke.alignment) {
    case StrokeAlignment::center:
        // A line width of 4 and a k of 3 give a band of 10, reaching 5 to either side: 2 of stroke
        // and 3 of moat.
        erase(joined(stroke.outline(path, stroke.lineWidth + 2 * k), moatFillets), in);
        break;
    case StrokeAlignment::inside:
        // Covers the margin outside the edge. The clipped band that follows reaches lineWidth + k
        // inwards, and is not needed when the whole interior is already erased.
        erase(joined(roundStroked(path, 2 * k), moatFillets), in);
        if (!clearsFill) {
            StrokeAlignmentDrawing::draw(
                StrokeAlignment::inside, path, strategy, in, [&](platform::GraphicsContext& context) {
                    erase(stroke.outline(path, 2 * (stroke.lineWidth + k)), context);
                });
        }
        break;
    case StrokeAlignment::outside: {
        // A bevel on the widened band would stand less than k clear of the stroke's own corner, so
        // the moat rounds it.
        auto rounded = stroke;
        if (rounded.lineJoin == platform::LineJoin::bevel)
            rounded.lineJoin = platform::LineJoin::round;
        StrokeAlignmentDrawing::draw(
            StrokeAlignment::outside, path, strategy, in, [&](platform::GraphicsContext& context) {
                // The clip keeps the outer half: a line width of 4 and a k of 3 give 14, of which
                // 7 lie outside.
                erase(rounded.outline(path, 2 * (stroke.lineWidth + k)), context);
            });
        // The moat on the inner side of an outside stroke, k deep from the path; an erased fill
        // has already covered it.
        if (!clearsFill) {
            StrokeAlignmentDrawing::draw(
                StrokeAlignment::inside, path, strategy, in, [&](platform::GraphicsContext& context) {
                    erase(roundStroked(path, 2 * k, stroke.lineCap, stroke.lineJoin, stroke.miterLimit),
                        context);
                });
        }
        break;
    }
    }
}

// Erases before it paints, so a translucent stroke colour lies on the erased background. The
// strokeCommands policy strokes piece by piece and fills the fillets separately; otherwise a
// single outline is filled.
void KnockoutPathDescription::drawStroke(platform::GraphicsContext& in) const
{
    const bool paints = strokeColour && stroke.lineWidth > 0;
    const auto strategy = eraseStrategy(erasesByClearing);
    if (KQCanvasCore::strokeRenderingPolicy() == KQCanvasCore::StrokeRendering::strokeCommands) {
        in.saveState();
        for (const auto& piece : stroke.strokePieces(path)) {
            piece.attributes.apply(in, std::nullopt);
            if (clearsStroke) {
                in.saveState();
                if (erasesByClearing)
                    in.setBlendMode(platform::BlendMode::clear);
                in.setFillColor(eraseColour);
                in.setStrokeColor(eraseColour);
                StrokeAlignmentDrawing::draw(
                    stroke.alignment, path, strategy, in, [&](platform::GraphicsContext& context) {
                        context.beginPath();
                        context.addPath(piece.path);
                        context.strokePath();
                    });
                in.restoreState();
            }
            if (paints) {
                // Painting uses the layer strategy even when erasing clears, since its blend mode
                // is not clear.
                StrokeAlignmentDrawing::draw(stroke.alignment, path,
                    StrokeAlignmentDrawing::OutsideStrategy::transparencyLayer, in,
                    [&](platform::GraphicsContext& context) {
                        context.beginPath();
                        context.addPath(piece.path);
                        context.setStrokeColor(*strokeColour);
                        context.strokePath();
                    });
            }
        }
        in.restoreState();
        // Fillets are areas, which a stroke command cannot draw, so they are filled after the
        // pieces, once the stroke attributes have been restored.
        if (strokeFillets) {
            if (clearsStroke)
                erase(*strokeFillets, in);
            if (paints) {
                in.saveState();
                in.setFillColor(*strokeColour);
                in.fill(*strokeFillets, platform::FillRule::nonZero);
                in.restoreState();
            }
        }
        return;
    }
    // Fillets and outline go into one fill, so a translucent colour is not laid twice where they
    // overlap.
    const platform::GraphicsPath outline = joined(stroke.outline(path, std::nullopt), strokeFillets);
    if (clearsStroke) {
        StrokeAlignmentDrawing::draw(stroke.alignment, path, strategy, in,
            [&](platform::GraphicsContext& context) { erase(outline, context); });
    }
    if (paints) {
        in.saveState();
        StrokeAlignmentDrawing::draw(stroke.alignment, path,
            StrokeAlignmentDrawing::OutsideStrategy::transparencyLayer, in,
            [&](platform::GraphicsContext& context) {
                context.setFillColor(*strokeColour);
                context.fill(outline, platform::FillRule::nonZero);
            });
        in.restoreState();
    }
}

void KnockoutPathDescription::draw(platform::GraphicsContext& in) const
{
    if (knockoutWidth > 0)
        drawMoat(in);
    // Needed for a knockout without a moat, where drawMoat does not run.
    if (clearsFill)
        erase(path, in);
    if (fillColour) {
        in.saveState();
        in.setFillColor(*fillColour);
        in.fill(path, platform::FillRule::nonZero);
        in.restoreState();
    }
    // A knocked-out stroke is drawn even without a colour, since it still has to erase. It comes
    // after the fill because the fill covers the inner part of a centred or inside stroke.
    if (clearsStroke || (strokeColour && stroke.lineWidth > 0))
        drawStroke(in);
}

platform::Rect KnockoutPathDescription::bounds() const
{
    const platform::Rect box = path.boundingBox();
    // A null box has no edges to grow from and is returned as it is.
    if (box.isNull())
        return box;
    // A negative knockoutWidth counts as 0, so it cannot shrink the box.
    const double grow
        = std::max(knockoutWidth, 0.0) + KQCanvasCore::outwardReach(stroke.alignment, stroke.lineWidth);
    return platform::Rect::make(
        box.minX() - grow, box.minY() - grow, box.width() + 2 * grow, box.height() + 2 * grow);
}

KQCanvasCore::RenderDescriptionRef KnockoutPathDescription::applying(
    const KQCanvasCore::CanvasTransform& transform) const
{
    // Works on a copy and leaves this description unchanged. The path and both fillet sets must be
    // mapped together to stay aligned; the line width and knockoutWidth are carried over unscaled.
    auto mapped = std::make_shared<KnockoutPathDescription>(*this);
    mapped->path = transform.transform(path);
    if (strokeFillets)
        mapped->strokeFillets = transform.transform(*strokeFillets);
    if (moatFillets)
        mapped->moatFillets = transform.transform(*moatFillets);
    return mapped;
}

} // namespace OrvaneAppKit
