/*
 * Turns compiled layers into an ordered list of coloured outlines, then draws, hit-tests or
 * transforms that list. For drawing, forItem resolves the presentation once and builds the entries
 * from it; a hit test builds its own entries in the same way, but at full alpha. Drawing and hit
 * testing both walk the list from bottom to top, so the order of the entries carries meaning and
 * has to be kept.
 */
#include "OrvaneAppKit/CanvasItems/CompiledContentDescription.h"

#include "KQCanvasCore/Render/StrokeRendering.h"
#include "KQCanvasRenderer/CanvasGridRenderer.h"
#include "OrvaneAppKit/CanvasItems/CanvasColours.h"
#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"

namespace OrvaneAppKit {

using OrvaneCore::CompiledSFLayer;
using OrvaneCore::InkPathStep;
using OrvaneCore::PresentationContext;
using platform::GraphicsPath;

namespace {

std::optional<platform::Color> colourOf(const std::optional<OrvaneCore::RGBAColor>& colour)
{
    if (!colour)
        return std::nullopt;
    return colour->color();
}

} // namespace

// The bounds are taken as given, not measured from the entries: forItem passes the item's frame
// size, applying the box of the mapped outlines.
CompiledContentDescription::CompiledContentDescription(std::vector<Entry> entries,
    platform::Color eraseColour, bool erasesByClearing, std::optional<GridOverErase> gridOverErase,
    platform::Rect bounds)
    : m_entries(std::move(entries))
    , m_eraseColour(std::move(eraseColour))
    , m_erasesByClearing(erasesByClearing)
    , m_gridOverErase(std::move(gridOverErase))
    , m_bounds(bounds)
{
}

// Without a unit paint the ink steps keep their own colours and composites stay units. With one,
// everything is flattened to simple entries that share one fill and one alpha.
std::vector<CompiledContentDescription::Entry> CompiledContentDescription::entries(
    const std::vector<CompiledSFLayer>& layers, const std::optional<OrvaneCore::Paint>& unitPaint,
    const PresentationContext& presentation, const PathTransform& transform, const AlphaProvider& alpha)
{
    const platform::Color background = canvasBackgroundColour(presentation);
    std::vector<Entry> result;
    if (!unitPaint) {
        for (const OrvaneCore::InkStep& step : OrvaneCore::inkSteps(layers, presentation)) {
            if (const auto* unit = std::get_if<OrvaneCore::UnitInkStep>(&step)) {
                Unit entry;
                entry.steps.reserve(unit->steps.size());
                for (const InkPathStep& part : unit->steps)
                    entry.steps.push_back({transform(part.path), part.erases});
                // A punching unit is painted in the background colour, so it covers what lies
                // below instead of removing it.
                entry.colour = unit->punches ? std::optional(background) : colourOf(unit->colour);
                entry.alpha = alpha(unit->variableStepID);
                result.emplace_back(std::move(entry));
            } else {
                const auto& simple = std::get<OrvaneCore::SimpleInkStep>(step);
                result.emplace_back(Simple {transform(simple.path), colourOf(simple.colour), simple.erases,
                    alpha(simple.variableStepID)});
            }
        }
        return result;
    }
    if (unitPaint->isNone(presentation.renderMode))
        return result;
    // An erasing paint becomes an ordinary fill in the background colour, and a display colour is
    // made opaque. If the paint yields no colour this stays empty, and the drawing steps then
    // neither paint nor count as hits.
    std::optional<platform::Color> fill;
    if (unitPaint->isErase(presentation.renderMode))
        fill = background;
    else if (auto colour = unitPaint->displayColour(presentation))
        fill = OrvaneCore::RGBAColor {colour->red, colour->green, colour->blue, 1}.color();
    const OrvaneCore::FlattenedUnitSteps flattened
        = OrvaneCore::flattenedUnitSteps(layers, presentation.weight);
    const double stepAlpha = alpha(flattened.variableStepID);
    for (const InkPathStep& step : flattened.steps)
        result.emplace_back(
            Simple {transform(step.path), step.erases ? std::nullopt : fill, step.erases, stepAlpha});
    return result;
}

// The walk can't stop at the first hit, since a later entry can reverse it: a fill, an erase and a
// second fill that all cover the point give true, false, then true.
bool CompiledContentDescription::contains(const std::vector<Entry>& entries, platform::Point point)
{
    bool inside = false;
    for (const Entry& entry : entries) {
        if (const auto* unit = std::get_if<Unit>(&entry)) {
            if (!unit->colour || unit->alpha <= 0)
                continue;
            for (const InkPathStep& step : unit->steps) {
                if (step.path.contains(point))
                    inside = !step.erases;
            }
            continue;
        }
        const auto& simple = std::get<Simple>(entry);
        if (simple.alpha <= 0)
            continue;
        const bool covers = (simple.erases || simple.colour) && simple.path.contains(point);
        // Erase is tested before colour because drawSimple paints in that order, so an entry with
        // both counts as a hit.
        if (simple.erases && covers)
            inside = false;
        if (simple.colour && covers)
            inside = true;
    }
    return inside;
}

CompiledContentDescription::PathTransform CompiledContentDescription::mapping(
    const platform::AffineTransform& transform)
{
    // The transform is captured by value, so the returned function can outlive the argument.
    return [transform](const GraphicsPath& path) { return path.transformed(transform); };
}

std::shared_ptr<const CompiledContentDescription> CompiledContentDescription::forItem(
    const KQCanvasCore::BaseLayoutEngine& engine, const std::vector<CompiledSFLayer>& layers,
    const std::optional<OrvaneCore::Paint>& unitPaint, const platform::AffineTransform& contentToLocal,
    platform::Size frameSize)
{
    const PresentingEngine& editor = PresentingEngine::of(engine);
    const PresentationContext presentation = editor.resolvedPresentation();
    // Steps without an ID keep full alpha. Capturing by reference is enough because the entries
    // are built, and this is last called, before forItem returns.
    auto alpha = [&](const std::optional<KQFile::ModelID>& id) {
        return id ? editor.variablePreviewAlpha(*id, presentation) : 1.0;
    };
    // The presence of a unit paint is what switches on clearing: simple erases then remove pixels
    // rather than paint the background.
    return std::make_shared<CompiledContentDescription>(
        entries(layers, unitPaint, presentation, mapping(contentToLocal), alpha),
        canvasBackgroundColour(presentation), unitPaint.has_value(), editor.gridOverErase(),
        platform::Rect::make(0, 0, frameSize.width, frameSize.height));
}

bool CompiledContentDescription::itemContains(const KQCanvasCore::BaseLayoutEngine& engine,
    const std::vector<CompiledSFLayer>& layers, const std::optional<OrvaneCore::Paint>& unitPaint,
    const platform::AffineTransform& contentToItem, platform::Point point)
{
    return contains(entries(layers, unitPaint, PresentingEngine::of(engine).resolvedPresentation(),
                        mapping(contentToItem), [](const std::optional<KQFile::ModelID>&) { return 1.0; }),
        point);
}

void CompiledContentDescription::drawUnit(platform::GraphicsContext& in, const Unit& unit) const
{
    in.saveState();
    // Opacity is set for the layer as a whole, so overlapping steps don't build up. A colour of
    // alpha 0.5 in a unit of alpha 0.5 shows at 0.25; the steps themselves are filled opaque so
    // that the colour's alpha isn't counted twice.
    in.setAlpha((unit.colour ? unit.colour->alpha() : 1) * unit.alpha);
    // The layer confines the clear blend mode: erasing steps remove the unit's own ink and leave
    // the canvas beneath as it was.
    in.beginTransparencyLayer();
    const platform::Color drawing = (unit.colour ? *unit.colour : m_eraseColour).withAlpha(1);
    for (const InkPathStep& step : unit.steps) {
        if (step.erases) {
            in.setBlendMode(platform::BlendMode::clear);
            in.setFillColor(m_eraseColour);
        } else {
            in.setBlendMode(platform::BlendMode::normal);
            in.setFillColor(drawing);
        }
        in.beginPath();
        in.addPath(step.path);
        in.fillPath();
    }
    in.endTransparencyLayer();
    in.restoreState();
}

void CompiledContentDescription::drawSimple(platform::GraphicsContext& in, const Simple& simple) const
{
    // The layer is opened only below full alpha; it fades the erase, the grid and the colour
    // together as one.
    const bool layered = simple.alpha < 1;
    if (layered) {
        in.saveState();
        in.setAlpha(simple.alpha);
        in.beginTransparencyLayer();
    }
    if (simple.erases) {
        in.saveState();
        if (m_erasesByClearing)
            in.setBlendMode(platform::BlendMode::clear);
        in.setFillColor(m_eraseColour);
        in.beginPath();
        in.addPath(simple.path);
        in.fillPath();
        in.restoreState();
        // An erase filled with the background colour also hides the grid, so the lines are drawn
        // again over it. Clearing paints no such patch and skips this.
        if (m_gridOverErase && !m_erasesByClearing
            && KQCanvasCore::strokeRenderingPolicy() == KQCanvasCore::StrokeRendering::fillOutline) {
            // Saving the state here lets the restore below drop the clip, which would otherwise
            // cut off later entries.
            in.saveState();
            in.beginPath();
            in.addPath(simple.path);
            in.clip();
            KQCanvasRenderer::CanvasGridRenderer::drawInCanvasSpace(m_gridOverErase->grid,
                m_gridOverErase->style, simple.path.boundingBox(), m_gridOverErase->viewScale, in);
            in.restoreState();
        }
    }
    if (simple.colour) {
        in.saveState();
        in.setFillColor(*simple.colour);
        in.beginPath();
        in.addPath(simple.path);
        in.fillPath();
        in.restoreState();
    }
    if (layered) {
        in.endTransparencyLayer();
        in.restoreState();
    }
}

void CompiledContentDescription::draw(platform::GraphicsContext& in) const
{
    for (const Entry& entry : m_entries) {
        if (const auto* unit = std::get_if<Unit>(&entry)) {
            if (unit->alpha > 0)
                drawUnit(in, *unit);
        } else if (const auto& simple = std::get<Simple>(entry); simple.alpha > 0) {
            drawSimple(in, simple);
        }
    }
}

KQCanvasCore::RenderDescriptionRef CompiledContentDescription::applying(
    const KQCanvasCore::CanvasTransform& transform) const
{
    std::vector<Entry> mapped = m_entries;
    // Measured afresh from the mapped outlines, erasing ones included, so the result can differ
    // from the mapped frame that forItem set.
    platform::Rect bounds = platform::Rect::null();
    auto map = [&](GraphicsPath& path) {
        path = transform.transform(path);
        bounds = bounds.unionWith(path.pathBoundingBox());
    };
    for (Entry& entry : mapped) {
        if (auto* unit = std::get_if<Unit>(&entry)) {
            for (InkPathStep& step : unit->steps)
                map(step.path);
        } else {
            map(std::get<Simple>(entry).path);
        }
    }
    // With no entries nothing is united, and a zero rectangle replaces the null one.
    if (bounds.isNull())
        bounds = platform::Rect::make(0, 0, 0, 0);
    return std::make_shared<CompiledContentDescription>(
        std::move(mapped), m_eraseColour, m_erasesByClearing, m_gridOverErase, bounds);
}

} // namespace OrvaneAppKit
