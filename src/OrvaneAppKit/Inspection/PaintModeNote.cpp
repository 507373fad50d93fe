/*
 * Explains in words why a paint's own colour is not visible in the presented mode. The scan stops
 * at the first paint holding a custom or system colour, and the text is put together from that
 * paint alone: one sentence on where the colour shows, one from the helper on what the presented
 * mode does with the paint.
 */
#include "OrvaneAppKit/Inspection/PaintModeNote.h"

#include "OrvaneCore/Values/PaintAssignment.h"
#include "OrvaneCore/Values/SystemColor.h"

namespace OrvaneAppKit::PaintModeNote {

namespace {

using OrvaneCore::MultiAssignment;
using OrvaneCore::RenderMode;

// The cases of the monochrome switch all return, so the tier switch below serves the other modes.
// For a stroke with a secondary tier, the result is "draws this stroke as Secondary".
std::string drawnInstead(const OrvaneCore::Paint& paint, RenderMode mode, std::string_view name)
{
    const std::string mine = "this " + std::string(name);
    if (mode == RenderMode::monochrome) {
        switch (paint.monochrome) {
        case OrvaneCore::MonoAssignment::solid:
            return "draws " + mine + " in the monochrome colour";
        case OrvaneCore::MonoAssignment::none:
            return "leaves " + mine + " out";
        case OrvaneCore::MonoAssignment::erase:
            return "erases with " + mine;
        }
    }
    switch (paint.hierarchical) {
    case OrvaneCore::TierAssignment::primary:
        return "draws " + mine + " as Primary";
    case OrvaneCore::TierAssignment::secondary:
        return "draws " + mine + " as Secondary";
    case OrvaneCore::TierAssignment::tertiary:
        return "draws " + mine + " as Tertiary";
    case OrvaneCore::TierAssignment::none:
        return "leaves " + mine + " out";
    case OrvaneCore::TierAssignment::erase:
        return "erases with " + mine;
    }
    return {};
}

} // namespace

std::string note(const std::vector<OrvaneCore::Paint>& paints, RenderMode mode, std::string_view paint)
{
    if (mode == RenderMode::multicolour)
        return {};
    for (const auto& each : paints) {
        const auto kind = each.multicolour.kind();
        // Tint, none and erase are passed over because they hold no colour to name.
        if (kind != MultiAssignment::Kind::colour && kind != MultiAssignment::Kind::system)
            continue;
        // The system colour is dereferenced only in the branch where the kind has been checked.
        const std::string colour = kind == MultiAssignment::Kind::system
            ? OrvaneCore::displayName(*each.multicolour.systemColour())
            : std::string("The custom colour");
        return colour + " shows in " + std::string(OrvaneCore::displayName(RenderMode::multicolour)) + ". "
            + std::string(OrvaneCore::displayName(mode)) + " " + drawnInstead(each, mode, paint) + ".";
    }
    return {};
}

} // namespace OrvaneAppKit::PaintModeNote
