// How a shape item resolves its paints against the presentation, and what follows from them: hit
// testing, how far the drawing reaches, and dash scales that keep dashes proportionate per weight.
#include "OrvaneAppKit/CanvasItems/CanvasColours.h"
#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneCore/Package/ColorOverrideResolution.h"
#include "OrvaneCore/Stroke/DashLengthScaling.h"
#include "platform/graphics/StrokeStyle.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>

namespace OrvaneAppKit {

using OrvaneCore::Paint;
using OrvaneCore::PresentationContext;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::StrokeStyle;
using OrvaneCore::Weight;

namespace {

// Nothing comes back either for a missing paint or for a paint that has no colour in this
// presentation, so callers read an empty result as "not drawn" without telling the two apart.
std::optional<platform::Color> displayed(
    const std::optional<Paint>& paint, const PresentationContext& presentation)
{
    if (!paint)
        return std::nullopt;
    const auto colour = paint->displayColour(presentation);
    return colour ? std::optional(colour->color()) : std::nullopt;
}

// Projects the point onto the line through a and b and clamps the position t to the segment, so
// beyond an end the distance is measured to that end. For a (0,0), b (10,0) and the point (13,4),
// t is 1.3, clamped to 1, and the distance is hypot(3,4) = 5.
double distanceToSegment(platform::Point point, platform::Point a, platform::Point b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    // Ends that practically coincide count as the single point a; the division by lengthSquared
    // below would otherwise be by zero or nearly so.
    if (std::sqrt(lengthSquared) < 1e-9)
        return std::hypot(point.x - a.x, point.y - a.y);
    const double t = std::clamp(((point.x - a.x) * dx + (point.y - a.y) * dy) / lengthSquared, 0.0, 1.0);
    return std::hypot(point.x - (a.x + t * dx), point.y - (a.y + t * dy));
}

} // namespace

KQCanvasCore::StrokeAttributes ShapeItem::ResolvedAppearance::strokeAttributes() const
{
    KQCanvasCore::StrokeAttributes attributes;
    attributes.lineWidth = strokeWidth;
    attributes.lineCap = lineCap;
    attributes.lineJoin = lineJoin;
    attributes.miterLimit = miterLimit;
    attributes.dashPattern = dashPattern;
    attributes.dashPhase = dashPhase;
    attributes.alignment = strokeAlignment;
    // Closed outlines dash from their start like open ones, as the compile and every renderer of
    // the exported files do: fitted periods would drift away from theirs along the outline.
    attributes.dashFitsClosedSubpaths = false;
    // Stays empty unless the engine overload of resolvedAppearance filled it in; the presentation
    // overload leaves it unset.
    attributes.dashSubpathScales = dashSubpathScales;
    attributes.dashDropsLeadingPartial = dashDropsLeadingPartial;
    return attributes;
}

// The model's stroke wins whenever the model is alive. The provisional stroke is read only without
// one, as while a shape is being dragged out.
std::optional<StrokeStyle> ShapeItem::strokeStyle() const
{
    if (const auto model = m_model.lock())
        return model->stroke();
    return m_provisionalStroke;
}

OrvaneCore::Knockout ShapeItem::effectiveKnockout() const
{
    const auto model = m_model.lock();
    if (!model)
        return OrvaneCore::Knockout::none();
    // An overriding container's knockout replaces the shape's own entirely: its enabled flag and
    // width are used even if the shape has a knockout itself.
    const auto resolution = OrvaneCore::inheritedColourResolution(*model);
    return resolution.overrideContainer ? resolution.overrideContainer->knockout() : model->knockout();
}

// Works in two stages: first it picks which fill and stroke apply, then it derives colours,
// erasing, participation and stroke geometry from that pair. Later steps read the chosen fill and
// stroke, not the shape's own, so an override reaches all of them.
ShapeItem::ResolvedAppearance ShapeItem::resolvedAppearance(const PresentationContext& presentation) const
{
    const Weight weight = presentation.weight;
    const auto model = m_model.lock();
    ResolvedAppearance appearance;
    // The model's kind is preferred over the working geometry's; lines and waves never take a
    // fill.
    const ShapeGeometry::Kind kind = model ? model->geometryKind() : m_baseGeometry.kind();
    appearance.supportsFill = kind != ShapeGeometry::Kind::line && kind != ShapeGeometry::Kind::wave;

    OrvaneCore::ColorOverrideResolution::Resolved resolution;
    if (model)
        resolution = OrvaneCore::inheritedColourResolution(*model);
    const std::optional<Paint> ownFill = model ? std::optional(model->fill()) : m_provisionalFill;
    const std::optional<StrokeStyle> ownStroke = strokeStyle();

    std::optional<Paint> fill;
    std::optional<StrokeStyle> stroke;
    if (resolution.groupOverride) {
        // A group override recolours only what the shape already has: a model without a fill does
        // not gain one from the group.
        if (!model || model->hasFill())
            fill = resolution.groupOverride->fill;
        if (resolution.groupOverride->stroke && ownStroke && (!model || model->hasStroke())) {
            // Only the paint is swapped. Width, cap, join, dash and alignment remain the shape's
            // own, which is why contains may bound its test by the shape's own stroke width.
            stroke = ownStroke;
            stroke->paint = *resolution.groupOverride->stroke;
        }
    } else if (resolution.layerCompositePaint) {
        // Under a layer composite the shape keeps its own paints here. They decide which parts are
        // drawn and which erase, while the colour itself is replaced further down.
        if (!model || model->hasFill())
            fill = ownFill;
        if (!model || model->hasStroke())
            stroke = ownStroke;
    } else {
        fill = ownFill;
        stroke = ownStroke;
    }

    appearance.fillColour = displayed(fill, presentation);
    appearance.strokeColour = stroke ? displayed(stroke->paint, presentation) : std::nullopt;
    // Overwrites the colours set just above: every drawn part of the shape takes the composite's
    // single colour, at full opacity, or the canvas background where the composite erases.
    if (const auto& composite = resolution.layerCompositePaint) {
        std::optional<platform::Color> colour;
        if (composite->isErase(presentation.renderMode))
            colour = canvasBackgroundColour(presentation);
        else if (const auto shown = composite->displayColour(presentation))
            colour = shown->color().withAlpha(1);
        // A paint that draws in no mode, or erases in any mode, gets no colour here; erasing parts
        // are reported through fillErases and strokeErases instead.
        auto drawnIn = [&](const Paint* paint) -> std::optional<platform::Color> {
            if (!paint || !paint->drawsInAnyMode() || paint->erasesInAnyMode())
                return std::nullopt;
            return colour;
        };
        appearance.fillColour = drawnIn(fill ? &*fill : nullptr);
        appearance.strokeColour = drawnIn(stroke ? &stroke->paint : nullptr);
    }

    if (stroke && stroke->dash()) {
        auto lengths = stroke->dash()->lengths(weight);
        // A pattern whose lengths are all zero at this weight is dropped, so the stroke is drawn
        // solid. One positive length is enough to keep it.
        if (std::any_of(lengths.begin(), lengths.end(), [](double length) { return length > 0; }))
            appearance.dashPattern = std::move(lengths);
        appearance.dashPhase = stroke->dash()->phase();
        appearance.dashDropsLeadingPartial = OrvaneCore::dropsLeadingPartialDash(*stroke->dash());
    }

    const OrvaneCore::Knockout knockout = effectiveKnockout();
    appearance.knockoutOn = knockout.enabled;
    appearance.knockoutMoat = knockout.enabled ? knockout.width()[weight] : 0;

    // Fill and stroke merge only when both carry the same visible paint, outside a composite layer
    // and on a kind that takes a fill.
    appearance.fillAndStrokeMerge = !resolution.layerCompositePaint && appearance.supportsFill && fill
        && stroke && stroke->paint == *fill && !fill->isNoneEverywhere();
    // Inside a composite a paint counts as erasing if it does so in any mode, matching drawnIn
    // above; otherwise only the presented mode decides.
    const auto erases = [&](const Paint* paint) {
        if (!paint)
            return false;
        return resolution.layerCompositePaint ? paint->erasesInAnyMode()
                                              : paint->isErase(presentation.renderMode);
    };
    appearance.fillErases = erases(fill ? &*fill : nullptr);
    appearance.strokeErases = erases(stroke ? &stroke->paint : nullptr);
    // Participation asks whether the paint is none in every mode, not whether it has a colour now,
    // so a part can participate while its colour is empty.
    appearance.fillParticipates = fill && appearance.supportsFill && !fill->isNoneEverywhere();
    appearance.strokeParticipates
        = stroke && !stroke->paint.isNoneEverywhere() && stroke->width()[weight] > 0;
    // The width is set even when the stroke has no colour, so a positive strokeWidth alone does
    // not mean that a stroke shows.
    if (stroke) {
        appearance.strokeWidth = stroke->width()[weight];
        appearance.lineCap = OrvaneCore::lineCap(stroke->cap);
        appearance.lineJoin = OrvaneCore::lineJoin(stroke->join);
        appearance.miterLimit = stroke->miterLimit();
        appearance.strokeAlignment = stroke->alignment;
    }
    if (!appearance.supportsFill)
        appearance.fillColour = std::nullopt;
    appearance.inCompositeLayer = resolution.layerCompositePaint.has_value();
    return appearance;
}

namespace {

// Shared by all items and only a tally, so relaxed ordering is enough: no other data is published
// through it.
std::atomic<std::size_t> shapeAppearanceResolutions {0};

} // namespace

std::size_t ShapeItem::engineAppearancesResolved()
{
    return shapeAppearanceResolutions.load(std::memory_order_relaxed);
}

ShapeItem::ResolvedAppearance ShapeItem::resolvedAppearance(
    const KQCanvasCore::BaseLayoutEngine& engine) const
{
    shapeAppearanceResolutions.fetch_add(1, std::memory_order_relaxed);
    const PresentationContext presentation = PresentingEngine::of(engine).resolvedPresentation();
    ResolvedAppearance appearance = resolvedAppearance(presentation);
    const auto model = m_model.lock();
    // Scales cost measuring the path at two weights, so they are made only for a dashed stroke
    // with a model to supply the regular geometry.
    if (appearance.dashPattern && model) {
        const auto path = localCGPath().transformed(engine.renderTransform(*this));
        appearance.dashSubpathScales = dashSubpathScales(path, *model, presentation.weight);
    }
    return appearance;
}

// Rebuilds the regular weight's outline with its own rotation, shear and containers, so that its
// subpath lengths compare with those of the path passed in, which must already carry its
// placement.
std::optional<std::vector<double>> ShapeItem::dashSubpathScales(
    const platform::GraphicsPath& path, const OrvaneCore::ShapeModel& model, Weight weight)
{
    if (weight == Weight::regular)
        return std::nullopt;
    const OrvaneCore::ObjectTransform transform = model.transform(Weight::regular);
    const ShapeGeometry regular = model.geometry(Weight::regular);
    platform::AffineTransform own = platform::AffineTransform::identity();
    if (transform.rotation != 0 || transform.shearX != 0 || transform.shearY != 0) {
        const platform::Rect bounds = regular.bounds(model.cornerStyle());
        // Without a stored centre the shape turns about the middle of its bounds: an origin of
        // (10,20) and a size of 40 by 60 give (30,50).
        const platform::Point centre = transform.center.value_or(platform::Point {
            bounds.origin.x + bounds.size.width / 2, bounds.origin.y + bounds.size.height / 2});
        own = KQCanvasCore::Placement::OwnTransform(
            transform.rotation, {transform.shearX, transform.shearY}, centre)
                  .matrix(platform::Rect::make(0, 0, 0, 0));
    }
    const platform::AffineTransform map = own.concatenating(containerTransform(model, Weight::regular));
    const auto regularPath = regular.graphicsPath(model.cornerStyle()).transformed(map);
    return OrvaneCore::DashLengthScaling::scales(
        OrvaneCore::DashLengthScaling::subpathLengths(
            KQCanvasCore::Path(path, KQCanvasCore::FillRule::nonZero)),
        OrvaneCore::DashLengthScaling::subpathLengths(
            KQCanvasCore::Path(regularPath, KQCanvasCore::FillRule::nonZero)));
}

// Adds the stroke's reach beyond the outline to the knockout moat, then widens the sum for caps
// and joins. A centred stroke of 10 with a moat of 3, a square cap and round joins gives (5 + 3) ×
// 1.414, about 11.3. The shape's own stroke is used, whether or not it currently shows.
double ShapeItem::renderOutset(const KQCanvasCore::BaseLayoutEngine& engine) const
{
    const Weight weight = PresentingEngine::of(engine).resolvedPresentation().weight;
    const auto stroke = strokeStyle();
    double base = 0;
    if (stroke) {
        const double width = stroke->width()[weight];
        switch (stroke->alignment) {
        case KQCanvasCore::StrokeAlignment::center:
            base = width / 2;
            break;
        case KQCanvasCore::StrokeAlignment::inside:
            base = 0;
            break;
        case KQCanvasCore::StrokeAlignment::outside:
            base = width;
            break;
        }
    }
    if (m_model.lock()) {
        const auto knockout = effectiveKnockout();
        if (knockout.enabled)
            base += knockout.width()[weight];
    }
    if (!(base > 0))
        return 0;
    double factor = 1;
    if (stroke) {
        // A square cap's corner lies √2 half-widths from the path's end, and a miter tip up to the
        // miter limit in half-widths. The larger factor wins, so a low miter limit never shrinks
        // the cap's allowance.
        factor = stroke->cap == OrvaneCore::StrokeCap::square ? 1.4142135623730951 : 1.0;
        if (stroke->join == OrvaneCore::StrokeJoin::miter && stroke->miterLimit() > factor)
            factor = stroke->miterLimit();
    }
    return base * factor;
}

std::optional<double> ShapeItem::hitReach(const KQCanvasCore::BaseLayoutEngine& engine) const
{
    // As contains bounds its own test: beyond the frame by its reach, nothing is hit. Lines, text
    // and waves reach past their frames and tell none.
    const auto kind = m_baseGeometry.kind();
    if (isLine() || kind == ShapeGeometry::Kind::text || kind == ShapeGeometry::Kind::wave)
        return std::nullopt;
    // Takes the largest of three weights rather than the presented one, so the reach need not
    // change when the weight shown does.
    const auto widestOf = [](const StrokeStyle& stroke) {
        return std::max({stroke.width()[Weight::ultralight], stroke.width()[Weight::regular],
            stroke.width()[Weight::black]});
    };
    double widest = 0;
    if (const auto model = m_model.lock()) {
        const OrvaneCore::JSONText& text = model->strokeJSON();
        // The stroke is decoded again only when the model holds a different stored text; the
        // comparison is of storage, not of characters.
        if (!m_widestStroke || !m_widestStroke->text.sharesStorageWith(text))
            m_widestStroke = WidestStroke {text, widestOf(model->stroke())};
        widest = m_widestStroke->width;
    } else if (m_provisionalStroke) {
        widest = widestOf(*m_provisionalStroke);
    }
    // The floor keeps the division below finite when the view scale is zero or negative.
    const double viewScale = std::max(engine.viewScale(), 0.0001);
    // Eight screen points become 4 units at a view scale of 2; a stroke 12 wide then reaches 6 and
    // wins. This must not fall below the reach contains uses, or callers would skip items that can
    // be hit.
    const double reach = std::max(widest / 2, 8 / viewScale);
    // An infinite or undefined stroke width gives no bound at all instead of an unusable one.
    if (!std::isfinite(reach))
        return std::nullopt;
    return reach;
}

// Tests run from cheap to costly: the frame with the shape's own stroke, the resolved appearance,
// the outline's quick check, the fill, and last the stroked band. Each early miss spares the work
// after it.
bool ShapeItem::contains(platform::Point point, const KQCanvasCore::BaseLayoutEngine& engine) const
{
    const double viewScale = std::max(engine.viewScale(), 0.0001);
    // The outline and its band stay in the frame's own space, so a hover over many items builds
    // and strokes only those whose box the point reaches, and a move builds none again.
    const platform::Rect bounds = frame();
    // The frame spans the outline of every kind but text and waves, whose boxes are nominal: a
    // point beyond it misses before any outline is built, as after a drop reloads every item.
    const auto kind = m_baseGeometry.kind();
    const bool frameSpansOutline
        = !isLine() && kind != ShapeGeometry::Kind::text && kind != ShapeGeometry::Kind::wave;
    if (frameSpansOutline) {
        // The shape's own stroke is the widest any resolution draws it with (an override only
        // recolours it or takes it away), so a point beyond the frame by more than that reach
        // misses without the whole appearance, which a hover over thousands of items would
        // otherwise resolve for each.
        const std::optional<StrokeStyle> ownStroke = strokeStyle();
        const double widest
            = ownStroke ? ownStroke->width()[PresentingEngine::of(engine).resolvedPresentation().weight] : 0;
        const double reach = std::max(widest / 2, 8 / viewScale);
        // Standardizing turns a frame of negative width or height into the same box with positive
        // sizes; the negative inset then grows it by the reach.
        if (!bounds.standardized().insetBy(-reach, -reach).contains(point))
            return false;
    }
    const ResolvedAppearance appearance = resolvedAppearance(engine);
    const bool testsFill = appearance.fillColour || appearance.fillErases;
    const bool testsStroke
        = appearance.strokeWidth > 0 && (appearance.strokeColour || appearance.strokeErases);
    const double tolerance = std::max(appearance.strokeWidth / 2, 8 / viewScale);
    // A line is measured between its ends in the same coordinates as the point, and needs no
    // outline. It is hit even when its stroke has no colour.
    if (isLine())
        return distanceToSegment(point, m_lineStart, m_lineEnd) <= tolerance;
    // Repeats the frame test with the resolved width, which is smaller than the shape's own when
    // an override has taken the stroke away.
    if (frameSpansOutline && !bounds.standardized().insetBy(-tolerance, -tolerance).contains(point))
        return false;
    // Must come before mayHit, outline and band, which all answer for the path last handed over.
    m_hitOutline.refresh(localCGPath());
    // Subtracts the frame's origin as it stands, not the standardized one, because localCGPath
    // places its origin there.
    const platform::Point local {point.x - bounds.origin.x, point.y - bounds.origin.y};
    if (!m_hitOutline.mayHit(local, tolerance))
        return false;
    const platform::GraphicsPath& outline = m_hitOutline.outline();
    if (testsFill && outline.contains(local, platform::FillRule::nonZero))
        return true;
    // A shape that shows neither fill nor stroke can still be picked by its interior.
    if (!testsFill && !testsStroke)
        return outline.contains(local, platform::FillRule::nonZero);
    if (testsStroke) {
        // A band reaches half its width to each side, hence the doubling: a stroke of 4 at view
        // scale 1 has a tolerance of 8 and a band of 16. Thin strokes thus stay easy to hit.
        const auto& band = m_hitOutline.band(2 * tolerance);
        return band && band->contains(local, platform::FillRule::nonZero);
    }
    // Reached when only the fill shows and the point lies outside it; the tolerance does not
    // extend a fill's edge.
    return false;
}

} // namespace OrvaneAppKit
