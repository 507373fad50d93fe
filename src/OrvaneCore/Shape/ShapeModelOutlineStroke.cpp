/*
 * Turns a shape's stroke into filled geometry at each master weight. strokeOutlinesOf strokes the
 * weights' centrelines in their transformed space, outlineGeometry maps each result back into the
 * shape's space as an editable path, and two tests then compare ultralight and black with Regular.
 * outlineStrokeAcrossWeights runs these steps on local values and writes to the shape only after
 * the last test has passed, so a refusal leaves nothing half done. strokeOutlinePath shares the
 * stroking steps to give one weight's outline and writes nothing.
 */
#include "OrvaneCore/Shape/ShapeModelOutlineStroke.h"

#include "KQCanvasCore/Geometry/Path.h"
#include "OrvaneCore/Fillet/AppendWedges.h"
#include "OrvaneCore/Fillet/FilletShape.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Stroke/FixedSampleStroker.h"
#include "OrvaneCore/Stroke/StrokeOutlines.h"
#include "OrvaneCore/Stroke/StrokeOverlapUniting.h"
#include "OrvaneCore/Values/JSONForm.h"
#include "platform/graphics/Finite.h"

#include <cmath>
#include <cstddef>
#include <map>

namespace OrvaneCore {

using platform::AffineTransform;
using platform::GraphicsPath;

namespace {

// The stroker's sampling, the same for the conversion and the exported outline.
constexpr int samplesPerSegment = 12;
constexpr int roundCapArcs = 3;
constexpr int roundJoinArcs = 3;

// Regular is left out because it is the reference that the other two are compared with and take
// identifiers from.
constexpr std::array<Weight, 2> overrideWeights {Weight::ultralight, Weight::black};

// One positive width is enough: widths of 0, 0 and 4 count. A NaN width compares false and does
// not.
bool hasWidth(const StrokeStyle& stroke)
{
    const auto& width = stroke.width();
    return width.ultralight > 0 || width.regular > 0 || width.black > 0;
}

// A transform that collapses the plane, or holds a non-finite number, cannot be inverted to map
// the outline back.
bool isDegenerate(const AffineTransform& m)
{
    // The comparison is negated so that a NaN determinant, possible when finite entries overflow,
    // also counts as degenerate. A uniform scale of 1e-7 has determinant 1e-14 and is degenerate;
    // 1e-5 gives 1e-10 and is accepted.
    return !isFinite(m) || !(std::abs(m.determinant()) > 1e-12);
}

// Steps 4 to 7 of the conversion: centrelines, outlines, the union of overlaps, the fillets.
OutlinesByWeight strokeOutlinesOf(const ShapeModel& shape, const StrokeStyle& stroke,
    const PerWeight<AffineTransform>& transforms, std::vector<std::string>& warnings)
{
    // The path is transformed before it is stroked, so the width is laid down in the transformed
    // space. With a scale of 2, a width of 4 comes back as 2 in the shape's own units once
    // outlineGeometry has undone the transform.
    const auto centrelines = PerWeight<KQCanvasCore::Path>::generate([&](Weight weight) {
        GraphicsPath outline = shape.geometry(weight).graphicsPath(shape.cornerStyle());
        if (!transforms[weight].isIdentity())
            outline = outline.transformed(transforms[weight]);
        return KQCanvasCore::Path(outline, KQCanvasCore::FillRule::nonZero);
    });
    const FixedSampleStroker stroker(samplesPerSegment, roundCapArcs, roundJoinArcs);
    OutlinesByWeight outlines = strokeOutlines(stroke, centrelines, shape.name(), warnings, stroker);
    // Only centred or dashed strokes go through the union; an undashed stroke of another alignment
    // reaches the fillets as the stroker left it.
    if (stroke.alignment == StrokeAlignment::center || stroke.dash())
        outlines = uniteStrokeOutlineOverlaps(outlines);
    // The outlines are still in the stroking space here, so the fillets need the same transforms
    // as the centrelines.
    InnerCornerFillets::appendWedges(
        outlines, stroke, InnerCornerFillets::FilletShape::from(shape), transforms, nullptr, warnings);
    return outlines;
}

// The weight's outline mapped back into the shape's space as an editable path; nothing when the
// weight has no outline or it has no subpath.
std::optional<PathGeometry> outlineGeometry(
    const OutlinesByWeight& outlines, Weight weight, const AffineTransform& transform)
{
    const auto found = outlines.find(weight);
    if (found == outlines.end())
        return std::nullopt;
    GraphicsPath outline = found->second;
    // The inverse exists because the caller has already put the identity in place of each
    // degenerate transform.
    const AffineTransform back = transform.inverted();
    if (!back.isIdentity())
        outline = outline.transformed(back);
    PathGeometry geometry
        = pathGeometryFromKQPath(KQCanvasCore::Path(outline, KQCanvasCore::FillRule::nonZero));
    if (geometry.subpaths.empty())
        return std::nullopt;
    return geometry;
}

// Subpath i and its node j take Regular's identifiers where Regular has them.
void adoptIdentifiers(PathGeometry& geometry, const PathGeometry& regular)
{
    // Matching is by position and stops at the shorter side: a fifth node against Regular's four
    // keeps its own identifier. Shared identifiers are what later node edits use to find the same
    // node at another weight.
    for (std::size_t sub = 0; sub < geometry.subpaths.size() && sub < regular.subpaths.size(); ++sub) {
        auto& subpath = geometry.subpaths[sub];
        const auto& reference = regular.subpaths[sub];
        subpath.id = reference.id;
        for (std::size_t node = 0; node < subpath.nodes.size() && node < reference.nodes.size(); ++node)
            subpath.nodes[node].id = reference.nodes[node].id;
    }
}

// The geometry is conformed to Regular only to read the differences; the conformed result is
// dropped. Differences that are not writer bugs are tolerated.
bool isPointCompatible(const ShapeGeometry& geometry, const ShapeGeometry& regular)
{
    const auto conformed = ShapeModel::conformTopology(geometry, regular, false);
    for (const auto& difference : conformed.differences) {
        if (difference.isWriterBug())
            return false;
    }
    return true;
}

// The weights whose outline, drawn as the compile draws a path shape's weights together, differs
// from Regular's in its elements: the compile could not interpolate them and would drop the
// variation.
std::vector<Weight> weightsDrawnApart(const PerWeight<ShapeGeometry>& results, CornerStyle style)
{
    std::map<Weight, ShapeGeometry> byWeight;
    for (Weight weight : allWeights)
        byWeight.emplace(weight, results[weight]);
    const std::map<Weight, GraphicsPath> drawn = ShapeGeometry::pointCompatiblePaths(byWeight, style);
    // Only element types are compared, not coordinates: move, line, close differs from move,
    // curve, close. A weight missing from `drawn` gives an empty list, so it counts as apart
    // unless Regular's list is empty too.
    const auto kinds = [&](Weight weight) {
        std::vector<platform::PathElement::Type> types;
        if (const auto found = drawn.find(weight); found != drawn.end()) {
            for (const auto& element : found->second.elements())
                types.push_back(element.type);
        }
        return types;
    };
    std::vector<Weight> apart;
    for (Weight weight : overrideWeights) {
        if (kinds(weight) != kinds(Weight::regular))
            apart.push_back(weight);
    }
    return apart;
}

std::string quoted(const std::string& name)
{
    return "\u201C" + name + "\u201D";
}

} // namespace

bool hasVisibleStroke(const ShapeModel& shape, RenderMode mode)
{
    if (!shape.hasStroke())
        return false;
    const StrokeStyle stroke = shape.stroke();
    const Paint& paint = stroke.paint;
    switch (mode) {
    case RenderMode::monochrome:
        if (paint.monochrome == MonoAssignment::none)
            return false;
        break;
    case RenderMode::hierarchical:
    case RenderMode::palette:
        // Hierarchical and palette share the tier assignment, so a stroke is visible in both or in
        // neither.
        if (paint.hierarchical == TierAssignment::none)
            return false;
        break;
    case RenderMode::multicolour:
        if (paint.multicolour.kind() == MultiAssignment::Kind::none)
            return false;
        break;
    }
    return hasWidth(stroke);
}

bool hasVisibleStrokeInAnyMode(const ShapeModel& shape)
{
    if (!shape.hasStroke())
        return false;
    const StrokeStyle stroke = shape.stroke();
    return !stroke.paint.isNoneEverywhere() && hasWidth(stroke);
}

bool outlineStrokeAcrossWeights(ShapeModel& shape, std::vector<std::string>& warnings,
    const std::function<AffineTransform(Weight)>& transform)
{
    StrokeStyle stroke = shape.stroke();
    if (!shape.hasStroke() || !hasWidth(stroke))
        return false;

    PerWeight<AffineTransform> transforms;
    std::vector<Weight> degenerate;
    for (Weight weight : allWeights) {
        // Calling an empty std::function would throw, so a missing transform acts as the identity.
        AffineTransform given = transform ? transform(weight) : AffineTransform::identity();
        if (isDegenerate(given)) {
            degenerate.push_back(weight);
            given = AffineTransform::identity();
        }
        transforms[weight] = given;
    }
    for (Weight weight : degenerate) {
        warnings.push_back(quoted(shape.name()) + " has a degenerate (zero-scale) transform at "
            + std::string(rawValue(weight)) + "; its outline was built without it.");
    }

    // Warnings are added to the caller's list from here on, so a false result can still come with
    // warnings.
    const OutlinesByWeight outlines = strokeOutlinesOf(shape, stroke, transforms, warnings);
    // Regular comes first because the other weights take its identifiers and are tested against
    // it.
    const auto regularOutline = outlineGeometry(outlines, Weight::regular, transforms.regular);
    if (!regularOutline)
        return false;
    const ShapeGeometry regular = ShapeGeometry::path(*regularOutline);
    PerWeight<ShapeGeometry> results = PerWeight<ShapeGeometry>::repeating(regular);
    for (Weight weight : overrideWeights) {
        auto outline = outlineGeometry(outlines, weight, transforms[weight]);
        if (!outline)
            return false;
        adoptIdentifiers(*outline, *regularOutline);
        results[weight] = ShapeGeometry::path(std::move(*outline));
    }

    // Taking Regular's outline at a weight that cannot follow it would drop the variation the stroke
    // had, so the stroke is left as it is and the user told why.
    std::vector<Weight> incompatible;
    for (Weight weight : overrideWeights) {
        if (!isPointCompatible(results[weight], regular))
            incompatible.push_back(weight);
    }
    // The second test looks at what is drawn rather than at the nodes. It runs only when the first
    // found nothing, so the message names the weights from a single test.
    if (incompatible.empty())
        incompatible = weightsDrawnApart(results, shape.cornerStyle());
    if (!incompatible.empty()) {
        std::string weights;
        for (Weight weight : incompatible)
            weights += (weights.empty() ? "" : " and ") + std::string(displayName(weight));
        std::string reason = quoted(shape.name()) + "'s stroke wasn't outlined: its outline at " + weights
            + " wouldn't match Regular's point for point, so the weights couldn't be interpolated.";
        // Without per-weight geometry the weights already share one set of nodes, so this advice
        // would not help.
        if (shape.hasPerWeightGeometry())
            reason += " Give every weight the same nodes in the same order, then outline it again.";
        warnings.push_back(std::move(reason));
        return false;
    }

    // An outline that cannot be stored must not leave the weights half converted.
    for (Weight weight : allWeights) {
        // Each weight is checked before the first write below.
        if (!hasJSONForm(results[weight]))
            return false;
    }

    // Overrides are made only when a weight really differs, so identical outlines do not add any.
    // This comes before the results are applied so that each weight has an override to take its
    // own outline.
    if (!(results.ultralight == regular) || !(results.black == regular))
        shape.seedMissingOverrides();
    shape.applyToAllWeights([&results](const ShapeGeometry&, Weight weight) { return results[weight]; });

    // The paint must reach the fill before it is cleared from the local copy; in the other order
    // the fill would be given no paint. Width, dash and alignment stay in the stored stroke.
    shape.setFill(stroke.paint);
    shape.setHasFill(true);
    stroke.paint = Paint::noneEverywhere();
    shape.setStroke(stroke);
    shape.setHasStroke(false);
    return true;
}

bool outlineStrokeAcrossWeights(ShapeModel& shape)
{
    std::vector<std::string> warnings;
    return outlineStrokeAcrossWeights(shape, warnings, [](Weight) { return AffineTransform::identity(); });
}

std::optional<GraphicsPath> strokeOutlinePath(const ShapeModel& shape, Weight weight)
{
    const StrokeStyle stroke = shape.stroke();
    if (!hasWidth(stroke))
        return std::nullopt;
    std::vector<std::string> warnings;
    // The weights are stroked together as in the conversion, although only one outline is
    // returned.
    const OutlinesByWeight outlines = strokeOutlinesOf(
        shape, stroke, PerWeight<AffineTransform>::repeating(AffineTransform::identity()), warnings);
    const auto found = outlines.find(weight);
    if (found == outlines.end())
        return std::nullopt;
    // The transforms were identities, so the outline is already in the shape's space and needs no
    // mapping back.
    return found->second;
}

} // namespace OrvaneCore
