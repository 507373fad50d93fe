/*
 * Finds the wedges in drawn space, where the stroke's width applies. One transform takes the
 * corners, the interior and the stroked band there, and a shared pass then runs once for the ink
 * and, when a moat is asked for, again further inward. What a pass finds goes back through the
 * inverse of the render transform alone.
 */
#include "OrvaneAppKit/CanvasItems/InnerFilletsProblem.h"

#include "OrvaneCore/Fillet/BandWinding.h"
#include "OrvaneCore/Fillet/CornerDetection.h"
#include "OrvaneCore/Fillet/FilletFamily.h"
#include "OrvaneCore/Fillet/FilletWedges.h"
#include "OrvaneCore/Fillet/PocketFits.h"
#include "OrvaneCore/Fillet/SeatCache.h"

#include <cmath>

namespace OrvaneAppKit {

namespace Fillets = OrvaneCore::InnerCornerFillets;
using KQCanvasCore::Path;

double InnerFilletsProblem::inwardReach() const
{
    const double width = stroke.width().value(weight);
    return stroke.alignment == OrvaneCore::StrokeAlignment::inside ? width : width / 2;
}

InnerFilletsSolution InnerFilletsProblem::solve() const
{
    // Must come before the inversion below: a determinant this near zero has no usable inverse.
    if (std::abs(render.determinant()) <= 1e-12)
        return {};
    const auto toDrawn
        = platform::AffineTransform::translation(-frameOrigin.x, -frameOrigin.y).concatenating(render);
    // Leaves the shift by frameOrigin in place. With the origin at (10, 20), the point (12, 25) is
    // drawn from (2, 5) and comes back as (2, 5).
    const auto back = render.inverted();
    const double reach = inwardReach();

    std::vector<Fillets::Corner> corners;
    for (const auto& corner : Fillets::corners(geometry, cornerStyle))
        corners.push_back(corner.applying(toDrawn));
    const auto interior = Fillets::baseRegion(geometry, cornerStyle).transformed(toDrawn);
    // Runs parallel to corners, so one index serves both in the pass.
    std::vector<bool> towardInk;
    for (const auto& corner : corners)
        towardInk.push_back(Fillets::turnsTowardInk(corner, stroke.alignment, interior));

    const Path band(attributes.outline(geometry.graphicsPath(cornerStyle).transformed(toDrawn), std::nullopt),
        KQCanvasCore::FillRule::nonZero);
    const Fillets::BandWinding winding(band);
    Fillets::SeatCache seats;

    auto pass = [&](double inward, double outset) -> std::optional<platform::GraphicsPath> {
        auto minimum = [&](std::size_t index) {
            return Fillets::effectiveMinimum(corners[index], stroke, weight, outset);
        };
        const auto wedges = Fillets::wedges(
            corners, inward, [&](std::size_t index) { return minimum(index).value_or(0); },
            [&](std::size_t index) {
                // A corner without a minimum, or with one of 1e-6 or less, gets no wedge. Analytic
                // corners must also pass needsFillet; the others go straight through.
                const auto fillet = minimum(index);
                if (!towardInk[index] || !fillet || *fillet <= 1e-6)
                    return false;
                return !corners[index].isAnalytic()
                    || Fillets::needsFillet(corners[index], inward, *fillet, cornerStyle);
            },
            cornerStyle, {}, winding.dominant,
            [&](std::size_t index, const Fillets::Pocket& pocket) {
                const auto found = winding.winding(Fillets::bandSample(pocket, corners[index], inward));
                return found ? found : winding.dominant;
            },
            &seats, weight);
        if (wedges.empty())
            return std::nullopt;
        return Path(wedges, KQCanvasCore::FillRule::nonZero).graphicsPath().transformed(back);
    };

    InnerFilletsSolution solution;
    solution.ink = pass(reach, 0);
    if (!solution.ink)
        return {};
    // With a centred stroke of width 4 and a moat of 3, the reach is 2 and this pass looks 5
    // inward with an outset of 3.
    if (moat > 0)
        solution.moat = pass(moat + reach, moat);
    return solution;
}

} // namespace OrvaneAppKit
