#include "OrvaneCore/Fillet/AppendWedges.h"

#include "KQCanvasCore/Geometry/Path.h"
#include "OrvaneCore/Fillet/BandWinding.h"
#include "OrvaneCore/Fillet/CornerDetection.h"
#include "OrvaneCore/Fillet/FamilyFits.h"
#include "OrvaneCore/Fillet/FilletFamily.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <algorithm>
#include <optional>

namespace OrvaneCore::InnerCornerFillets {

using KQCanvasCore::FillRule;
using KQCanvasCore::Path;
using KQCanvasCore::StrokeAlignment;

namespace {

// Orientations are collected starting from the reference weight.
constexpr std::array<Weight, 3> orientationOrder {Weight::regular, Weight::ultralight, Weight::black};

std::string windingDisagreementWarning(const std::string& name, int count)
{
    return "\u201c" + name + "\u201d: at " + std::to_string(count) + " corner" + (count == 1 ? "" : "s")
        + " the stroke winds one way at some weights and the other way at others, so the minimum "
          "internal radius can't be filled there at any weight; make the weights' paths run the same way.";
}

// The sites whose inner side faces the ink, judged once on Regular's own region for every weight.
std::vector<FamilySite> sitesFacingInk(std::vector<FamilySite> sites, const FilletShape& shape,
    const PerWeight<platform::AffineTransform>& transforms)
{
    const platform::GraphicsPath interior
        = baseRegion(shape.geometry(Weight::regular), shape.cornerStyle).transformed(transforms.regular);
    std::erase_if(sites, [&](const FamilySite& site) {
        return !turnsTowardInk(site.byWeight.regular, StrokeAlignment::inside, interior);
    });
    return sites;
}

} // namespace

void appendWedges(std::map<Weight, platform::GraphicsPath>& to, const StrokeStyle& stroke,
    const FilletShape& shape, const PerWeight<platform::AffineTransform>& transforms,
    const std::function<double(Weight)>& outset, SeatCache* seats, std::vector<std::string>& warnings)
{
    if (!stroke.minimumInnerRadius() || stroke.dash() || stroke.alignment == StrokeAlignment::outside)
        return;

    const PerWeight<ShapeGeometry> geometries
        = PerWeight<ShapeGeometry>::generate([&](Weight weight) { return shape.geometry(weight); });
    const PerWeight<std::vector<Corner>> corners
        = geometries.mapWithWeight([&](Weight weight, const ShapeGeometry& geometry) {
              std::vector<Corner> mapped = InnerCornerFillets::corners(geometry, shape.cornerStyle);
              for (Corner& corner : mapped)
                  corner = corner.applying(transforms[weight]);
              return mapped;
          });
    std::vector<FamilySite> sites = familyPlan(corners, geometries, shape.cornerStyle, transforms);
    const bool inside = stroke.alignment == StrokeAlignment::inside;
    if (inside)
        sites = sitesFacingInk(std::move(sites), shape, transforms);
    if (sites.empty())
        return;

    const PerWeight<double> outsets
        = PerWeight<double>::generate([&](Weight weight) { return outset(weight); });
    const PerWeight<double> reaches = PerWeight<double>::generate([&](Weight weight) {
        const double width = stroke.width().value(weight);
        return (inside ? width : width / 2) + outsets[weight];
    });
    const auto reach = [&](Weight weight) { return reaches[weight]; };
    const auto minimum = [&](Weight weight, const Corner& corner) {
        return effectiveMinimum(corner, stroke, weight, outsets[weight]).value_or(0);
    };
    // Fillets that cannot be seated, or only smaller, are taken as fitted and not reported.
    int unmet = 0;
    int shrunk = 0;
    const std::vector<FamilyFit> fits
        = familyFits(sites, reach, minimum, shape.cornerStyle, seats, unmet, shrunk);
    if (fits.empty())
        return;

    std::map<Weight, BandWinding> bands;
    for (const auto& [weight, outline] : to)
        bands.emplace(weight, BandWinding(Path(outline, FillRule::nonZero)));

    std::vector<FamilyFit> kept;
    std::vector<std::optional<double>> orientations;
    int disagreements = 0;
    for (const FamilyFit& family : fits) {
        std::vector<double> values;
        for (Weight weight : orientationOrder) {
            const Pocket* pocket = family.fits[weight].asPocket();
            const auto band = bands.find(weight);
            if (!pocket || band == bands.end())
                continue;
            if (auto value = wedgeOrientation(*pocket, family.site.byWeight[weight], reaches[weight],
                    band->second, band->second.dominant))
                values.push_back(*value);
        }
        if (!values.empty()
            && std::any_of(values.begin(), values.end(), [&](double v) { return v != values.front(); })) {
            ++disagreements;
            continue;
        }
        kept.push_back(family);
        orientations.push_back(values.empty() ? std::nullopt : std::optional<double>(values.front()));
    }

    if (disagreements >= 1)
        warnings.push_back(windingDisagreementWarning(shape.name, disagreements));
    if (kept.empty())
        return;

    for (Weight weight : allWeights) {
        auto entry = to.find(weight);
        if (entry == to.end())
            continue;
        const std::vector<KQCanvasCore::Subpath> wedges
            = familyWedges(kept, weight, shape.cornerStyle, bands.at(weight).dominant, orientations);
        platform::GraphicsPathBuilder builder;
        builder.addPath(entry->second);
        builder.addPath(Path(wedges, FillRule::nonZero).graphicsPath());
        entry->second = builder.build();
    }
}

void appendWedges(std::map<Weight, platform::GraphicsPath>& to, const StrokeStyle& stroke,
    const FilletShape& shape, const PerWeight<platform::AffineTransform>& transforms, SeatCache* seats,
    std::vector<std::string>& warnings)
{
    appendWedges(
        to, stroke, shape, transforms, [](Weight) { return 0.0; }, seats, warnings);
}

} // namespace OrvaneCore::InnerCornerFillets
