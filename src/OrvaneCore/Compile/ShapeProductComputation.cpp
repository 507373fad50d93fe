// The one pass that turns a product key into a shape's products: fill outlines placed per weight,
// the moat, the stroke band with its fillet wedges, and the band merged with the fill.

#include "OrvaneCore/Compile/KnockoutMoat.h"
#include "OrvaneCore/Compile/MoatAndBandUnions.h"
#include "OrvaneCore/Compile/PointCompatibility.h"
#include "OrvaneCore/Compile/ShapeProducts.h"
#include "OrvaneCore/Compile/StrokeSourceRule.h"
#include "OrvaneCore/Fillet/AppendWedges.h"
#include "OrvaneCore/Stroke/StrokeOutlines.h"
#include "OrvaneCore/Stroke/StrokeOverlapUniting.h"

#include <memory>

namespace OrvaneCore {

using platform::GraphicsPath;

namespace {

std::string mergeWarning(const std::string& name)
{
    return "“" + name
        + "” has overlapping parts wound in opposite directions, so its fill and stroke export as separate "
          "SF "
          "Symbols layers; a translucent colour may look darker where they overlap. Reversing one of its "
          "paths "
          "fixes it.";
}

// A text shape's outlines: each weight its own, else regular's, else the first present.
PerWeight<GraphicsPath> textGeometry(const std::map<Weight, PathKey>& outlines)
{
    // Needs at least one outline, because begin() is dereferenced when regular is missing;
    // fillGeometry checks this before calling.
    const auto regular = outlines.find(Weight::regular);
    const GraphicsPath& fallback
        = regular != outlines.end() ? regular->second.path : outlines.begin()->second.path;
    return PerWeight<GraphicsPath>::generate([&](Weight weight) {
        const auto entry = outlines.find(weight);
        return entry != outlines.end() ? entry->second.path : fallback;
    });
}

// Outlines before placement, point-compatible across weights where the geometry allows it.
PerWeight<GraphicsPath> fillGeometry(const ShapeProductKey& key)
{
    // Text outlines take precedence over the geometry by weight; an empty map counts as no text.
    if (key.textOutlines && !key.textOutlines->empty())
        return textGeometry(*key.textOutlines);
    // The result may lack weights. Such a weight falls back to its own geometry converted alone,
    // and one without geometry to a default rectangle, so each weight ends up with an outline.
    const std::map<Weight, GraphicsPath> compatible
        = ShapeGeometry::pointCompatiblePaths(key.geometryByWeight, key.cornerStyle);
    return PerWeight<GraphicsPath>::generate([&](Weight weight) {
        if (const auto entry = compatible.find(weight); entry != compatible.end())
            return entry->second;
        if (const auto entry = key.geometryByWeight.find(weight); entry != key.geometryByWeight.end())
            return entry->second.graphicsPath(key.cornerStyle);
        return ShapeGeometry::rectangle(platform::Rect {}).graphicsPath(key.cornerStyle);
    });
}

PerWeight<GraphicsPath> transformed(
    const PerWeight<GraphicsPath>& outlines, const PerWeight<platform::AffineTransform>& transforms)
{
    return outlines.mapWithWeight([&](Weight weight, const GraphicsPath& outline) {
        const platform::AffineTransform& transform = transforms[weight];
        return transform.isIdentity() ? outline : outline.transformed(transform);
    });
}

// False stands both for outlines that are absent and for outlines whose structure differs between
// weights.
bool sharesStructure(const std::optional<OutlinesByWeight>& outlines)
{
    return outlines && sharesOneStructure(*outlines);
}

// Builds in order of dependence: placed fill, centrelines, moat, band, wedges, merge. The moat and
// the band use the same stroker and so the same sampling and round cap and join settings.
ShapeProducts computeOutlines(const ShapeProductKey& key)
{
    const ShapeProductContext& context = key.context;
    const FixedSampleStroker stroker(context.samplesPerSegment, context.roundCapArcs, context.roundJoinArcs);
    const PerWeight<platform::AffineTransform> transforms
        = PerWeight<platform::AffineTransform>::generate([&](Weight weight) {
              const auto entry = key.transforms.find(weight);
              return entry != key.transforms.end() ? entry->second.transform() : platform::AffineTransform {};
          });

    ShapeProducts products;
    products.geometryByWeight = transformed(fillGeometry(key), transforms);
    // Taken from the outlines after placement, so the band is laid along the placed shape and
    // needs no transform of its own.
    products.centrelineByWeight = products.geometryByWeight.map([](const GraphicsPath& outline) {
        return KQCanvasCore::Path(outline, KQCanvasCore::FillRule::nonZero);
    });

    // Seated discs found for the moat's wedges serve the stroke's, and the other way round.
    std::unique_ptr<InnerCornerFillets::SeatCache> seats;
    // When seats are not shared the pointer stays null, and both the moat and the wedges are
    // handed null.
    if (context.sharesSeats)
        seats = std::make_unique<InnerCornerFillets::SeatCache>();

    // Stands before the stroke check so that a shape without a stroke still gets its moat.
    if (context.moatWanted) {
        MoatOutline moat = buildMoat(key, products.centrelineByWeight, stroker, transforms, seats.get());
        products.moatPaths = std::move(moat.paths);
        products.moatWarnings = std::move(moat.warnings);
    }

    if (!context.strokePresent)
        return products;
    const StrokeStyle& stroke = key.stroke;
    OutlinesByWeight band
        = strokeOutlines(stroke, products.centrelineByWeight, key.name, products.strokeWarnings, stroker);
    // Centred and dashed bands have their overlaps united; for example, a dashed stroke of another
    // alignment is united, while an undashed one keeps its outlines as stroked. This has to
    // precede the wedges, since the comparison below should see only what they append.
    if (stroke.alignment == KQCanvasCore::StrokeAlignment::center || stroke.dash())
        band = uniteStrokeOutlineOverlaps(band);
    // The geometry here is the key's own, before placement, which is why the transforms are passed
    // along with it.
    const InnerCornerFillets::FilletShape shape {key.name, key.cornerStyle, key.geometryByWeight};
    // appendWedges changes the band in place, so this copy is needed to tell afterwards whether
    // subpaths were added.
    const OutlinesByWeight bandBeforeWedges = band;
    InnerCornerFillets::appendWedges(band, stroke, shape, transforms, seats.get(), products.strokeWarnings);
    products.strokeReceivedWedges = subpathsAppended(bandBeforeWedges, band);
    if (context.mergesFillAndBand) {
        // Merges the band with its wedges already in it. An empty result is not an error: fill and
        // band remain available separately and the warning tells the user why.
        products.mergedFillAndBand = mergeFillAndBand(products.geometryByWeight, band);
        if (!products.mergedFillAndBand)
            products.mergeWarnings.push_back(mergeWarning(key.name));
    }
    // Moved last, because the wedge check and the merge above still read the band.
    products.strokeOutlines = std::move(band);
    return products;
}

} // namespace

ShapeProducts computeShapeProducts(const ShapeProductKey& key)
{
    ShapeProducts products = computeOutlines(key);
    // The fill outlines are copied into a map by weight because the structure check takes that
    // form.
    OutlinesByWeight geometry;
    for (const Weight weight : allWeights)
        geometry.emplace(weight, products.geometryByWeight[weight]);
    // Computed once all outlines are final. For a shape with a moat but no stroke, geometry and
    // moatPaths are really compared, while strokeOutlines and mergedFillAndBand come out false.
    products.sharedStructure = {
        .geometry = sharesOneStructure(geometry),
        .strokeOutlines = sharesStructure(products.strokeOutlines),
        .mergedFillAndBand = sharesStructure(products.mergedFillAndBand),
        .moatPaths = sharesStructure(products.moatPaths),
    };
    return products;
}

} // namespace OrvaneCore
