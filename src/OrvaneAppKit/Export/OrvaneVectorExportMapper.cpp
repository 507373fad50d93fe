/*
 * Translates canvas items into plain vector graphics in two ways. graphic() builds the artwork of
 * text, slashes, variant proxies and adornments from their outlines or compiled content, while
 * decorate() restyles the graphic already made for a plain shape from its resolved appearance.
 * Erasing paint is left out and reported through warnings, which gather over the mapper's
 * lifetime, so one mapper can serve several layers.
 */
#include "OrvaneAppKit/Export/OrvaneVectorExportMapper.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Render/RenderDescribable.h"
#include "KQCanvasSVG/Canvas/ExportStyleMapping.h"
#include "KQCanvasSVG/Canvas/SVGExporter.h"
#include "OrvaneAppKit/CanvasItems/AdornmentInstanceItem.h"
#include "OrvaneAppKit/CanvasItems/CompiledContentDescription.h"
#include "OrvaneAppKit/CanvasItems/OrvaneTextItem.h"
#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/CanvasItems/SlashItem.h"
#include "OrvaneAppKit/CanvasItems/VariantProxyItem.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Shape/ShapeModelOutlineStroke.h"
#include "vector-scene/VectorGroup.h"
#include "vector-scene/VectorShape.h"

#include <algorithm>
#include <numeric>
#include <typeinfo>

namespace OrvaneAppKit {

namespace {

using KQVectorScene::VectorGraphic;
using KQVectorScene::VectorPaint;
using KQVectorScene::VectorShape;
using KQVectorScene::VectorStyle;

VectorPaint vectorExportNoPaint()
{
    return VectorPaint::none();
}

VectorGraphic vectorExportFilledPath(const platform::GraphicsPath& outline, VectorStyle style)
{
    return KQCanvasSVG::SVGExporter::pathShape(
        KQCanvasCore::Path(outline, KQCanvasCore::FillRule::nonZero), std::move(style));
}

// A missing colour becomes an explicit none, because SVG would fill an unset paint with black.
// Opacity is written only below 1: alpha 0.5 sets it, alpha 1 leaves it unset.
VectorStyle vectorExportFill(const std::optional<platform::Color>& colour, double alpha)
{
    VectorStyle style;
    style.fill = colour ? KQCanvasSVG::svgPaint(*colour) : vectorExportNoPaint();
    style.stroke = vectorExportNoPaint();
    if (alpha < 1)
        style.opacity = alpha;
    return style;
}

} // namespace

void OrvaneVectorExportMapper::addWarning(const std::string& text)
{
    // Each text is kept once, so ten erasing shapes give a single warning.
    if (std::find(m_warnings.begin(), m_warnings.end(), text) == m_warnings.end())
        m_warnings.push_back(text);
}

std::optional<VectorGraphic> OrvaneVectorExportMapper::graphic(
    const KQCanvasCore::LayoutItem& item, KQCanvasCore::BaseLayoutEngine& engine)
{
    if (const auto* text = dynamic_cast<const OrvaneTextItem*>(&item)) {
        const auto outline = text->glyphOutlinePath();
        auto placed = outline.transformed(text->placement().ownMatrix(text->localBounds()));
        // A placement matrix that collapses the outline to nothing falls back to the unplaced
        // outline; text without glyph outlines gives none.
        if (placed.isEmpty() && !outline.isEmpty())
            placed = outline;
        if (placed.isEmpty())
            return std::nullopt;
        const auto presentation = PresentingEngine::of(engine).resolvedPresentation();
        // Stays unset when there is no model or no display colour. The path then has neither fill
        // nor stroke, and ArtworkExporter drops it as painting nothing.
        std::optional<platform::Color> fill;
        if (const auto model = text->model()) {
            if (const auto colour = model->fill().displayColour(presentation))
                fill = colour->color();
        }
        return vectorExportFilledPath(placed, vectorExportFill(fill, 1));
    }
    if (!dynamic_cast<const SlashItem*>(&item) && !dynamic_cast<const VariantProxyItem*>(&item)
        && !dynamic_cast<const AdornmentInstanceItem*>(&item))
        return std::nullopt;
    const auto* describable = dynamic_cast<const KQCanvasCore::RenderDescribable*>(&item);
    if (!describable)
        return std::nullopt;
    const auto description = describable->renderDescription(engine);
    const auto* compiled = dynamic_cast<const CompiledContentDescription*>(description.get());
    if (!compiled)
        return std::nullopt;
    std::vector<VectorGraphic> shapes;
    // Entries are taken in order, so later ones paint over earlier ones. A Simple entry has its
    // own path and colour; the steps of a Unit share the unit's colour and alpha.
    for (const auto& entry : compiled->entries()) {
        if (const auto* simple = std::get_if<CompiledContentDescription::Simple>(&entry)) {
            // The erasing path is skipped, so whatever it would have cut away stays in the export.
            if (simple->erases) {
                addWarning(mirroredEraseWarning);
                continue;
            }
            if (!simple->colour || simple->path.isEmpty())
                continue;
            shapes.push_back(
                vectorExportFilledPath(simple->path, vectorExportFill(simple->colour, simple->alpha)));
            continue;
        }
        const auto& unit = std::get<CompiledContentDescription::Unit>(entry);
        for (const auto& step : unit.steps) {
            if (step.erases) {
                addWarning(mirroredEraseWarning);
                continue;
            }
            if (!unit.colour || step.path.isEmpty())
                continue;
            shapes.push_back(vectorExportFilledPath(step.path, vectorExportFill(unit.colour, unit.alpha)));
        }
    }
    if (shapes.empty())
        return std::nullopt;
    // The paths keep their own coordinates, and the group's transform puts them in place.
    return KQCanvasSVG::SVGExporter::group(std::move(shapes), engine.renderTransform(item));
}

VectorGraphic OrvaneVectorExportMapper::decorate(
    VectorGraphic graphic, const KQCanvasCore::LayoutItem& item, KQCanvasCore::BaseLayoutEngine& engine)
{
    // The exact type is compared, so a class derived from ShapeItem passes through unchanged. The
    // check also makes the static_cast below valid.
    if (typeid(item) != typeid(ShapeItem) || !graphic.shape())
        return graphic;
    const auto& shapeItem = static_cast<const ShapeItem&>(item);
    const auto appearance = shapeItem.resolvedAppearance(engine);
    // Knockout only adds a warning; the shape is still styled and exported like any other.
    if (appearance.knockoutOn)
        addWarning(knockoutWarning);

    VectorStyle style;
    // An erasing fill is dropped, but the shape's stroke can still be painted further down.
    if (appearance.fillErases) {
        addWarning(erasePaintWarning);
        style.fill = vectorExportNoPaint();
    } else {
        if (appearance.strokeErases)
            addWarning(erasePaintWarning);
        style.fill
            = appearance.fillColour ? KQCanvasSVG::svgPaint(*appearance.fillColour) : vectorExportNoPaint();
    }

    const bool strokes = appearance.strokeWidth > 0 && !appearance.strokeErases && appearance.strokeColour;
    const bool aligned = appearance.strokeAlignment != KQCanvasCore::StrokeAlignment::center;
    // SVG centres a stroke on its path, so a stroke aligned otherwise is exported as a filled
    // outline. Without a model or an outline, control falls through to the ordinary centred stroke
    // below.
    if (strokes && aligned) {
        if (const auto model = shapeItem.model()) {
            const auto weight = PresentingEngine::of(engine).presentation().weight;
            if (const auto outline = OrvaneCore::strokeOutlinePath(*model, weight)) {
                VectorShape fillShape = *graphic.shape();
                fillShape.style = VectorStyle();
                fillShape.style.fill = style.fill;
                fillShape.style.stroke = vectorExportNoPaint();
                // Copied from the fill shape and then given new geometry; primitive and path are
                // both replaced so that they describe the same outline.
                VectorShape strokeShape = fillShape;
                KQCanvasCore::Path path(*outline, KQCanvasCore::FillRule::nonZero);
                strokeShape.primitive.value.emplace<KQVectorScene::VectorPrimitive::PathData>(
                    KQVectorScene::VectorPrimitive::PathData {path});
                strokeShape.path = std::move(path);
                strokeShape.style = VectorStyle();
                strokeShape.style.fill = KQCanvasSVG::svgPaint(*appearance.strokeColour);
                strokeShape.style.stroke = vectorExportNoPaint();
                // The copy would otherwise carry the fill shape's id, and ids must be unique
                // within an SVG document.
                strokeShape.id.reset();
                // With no fill to paint, the outline goes out alone instead of in a group.
                if (fillShape.style.fill == vectorExportNoPaint())
                    return strokeShape;
                // The fill comes first, so the stroke outline paints on top of it.
                return KQCanvasSVG::SVGExporter::group(
                    {std::move(fillShape), std::move(strokeShape)}, platform::AffineTransform::identity());
            }
        }
    }

    if (strokes) {
        style.stroke = KQCanvasSVG::svgPaint(*appearance.strokeColour);
        style.strokeWidth = appearance.strokeWidth;
        style.lineCap = appearance.lineCap;
        style.lineJoin = appearance.lineJoin;
        style.miterLimit = appearance.miterLimit;
        double scale = 1;
        // The style holds one dash pattern for the whole shape, so the scales of the subpaths are
        // averaged. Scales 1 and 1.5 give 1.25, which turns dashes 4, 2 into 5, 2.5 and a phase of
        // 2 into 2.5. An empty list keeps the scale at 1 and avoids dividing by zero.
        if (appearance.dashSubpathScales && !appearance.dashSubpathScales->empty()) {
            const auto& scales = *appearance.dashSubpathScales;
            scale = std::accumulate(scales.begin(), scales.end(), 0.0) / static_cast<double>(scales.size());
        }
        if (appearance.dashPattern) {
            std::vector<double> pattern = *appearance.dashPattern;
            for (auto& length : pattern)
                length *= scale;
            style.dashPattern = std::move(pattern);
        }
        if (appearance.dashPhase != 0)
            style.dashPhase = appearance.dashPhase * scale;
    } else {
        style.stroke = vectorExportNoPaint();
    }
    // Geometry and id are kept while the style is replaced as a whole, so nothing from the
    // graphic's earlier style survives.
    VectorShape shape = *graphic.shape();
    shape.style = std::move(style);
    return shape;
}

} // namespace OrvaneAppKit
