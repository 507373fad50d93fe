/*
 * Translates the name of a pass into a description of one item's share of it. Both builders start
 * from the shared fields through described() and then set what the named part needs; a null result
 * means the item adds nothing to that pass. The names are compared by content with the constants
 * of UnitOverridePlan, so a new pass there draws nothing here until it is handled.
 */
#include "OrvaneAppKit/CanvasItems/UnitPartDescriptions.h"

#include "OrvaneAppKit/CanvasItems/UnitOverridePlan.h"

namespace OrvaneAppKit {

namespace {

std::shared_ptr<KnockoutPathDescription> described(const UnitPartDescriptions::Common& common)
{
    auto description = std::make_shared<KnockoutPathDescription>();
    description->path = common.path;
    description->eraseColour = common.eraseColour;
    description->erasesByClearing = common.erasesByClearing;
    description->gridOverErase = common.gridOverErase;
    return description;
}

std::optional<platform::Color> opaque(const std::optional<platform::Color>& colour, bool participates)
{
    return colour && participates ? std::optional(colour->withAlpha(1)) : std::nullopt;
}

} // namespace

std::shared_ptr<KnockoutPathDescription> UnitPartDescriptions::shape(
    const ShapeItem::ResolvedAppearance& appearance, const Common& common, const ShapeFillets& fillets,
    const KQCanvasCore::RenderPart& part)
{
    const bool fills = appearance.fillParticipates;
    const bool strokes = appearance.strokeParticipates;
    const auto unitFill = opaque(appearance.fillColour, fills);
    const auto unitStroke = opaque(appearance.strokeColour, strokes);
    const std::string& name = part.name;
    // Clearing depends on participation alone, painting also on a colour: a fill that participates
    // without a colour is still erased and cleared, but yields no description for the fill part.
    const bool wanted = (name == UnitOverridePlan::eraser && (fills || strokes))
        || (name == UnitOverridePlan::fillClear && fills)
        || (name == UnitOverridePlan::strokeClear && strokes) || (name == UnitOverridePlan::fill && unitFill)
        || (name == UnitOverridePlan::stroke && unitStroke)
        || (name == UnitOverridePlan::fillAndStroke && (unitFill || unitStroke));
    if (!wanted)
        return nullptr;
    auto description = described(common);
    description->stroke = appearance.strokeAttributes();
    description->strokeFillets = fillets.stroke;
    if (name == UnitOverridePlan::eraser) {
        description->knockoutWidth = appearance.knockoutMoat;
        description->moatFillets = fillets.moat;
        description->clearsFill = fills;
        description->clearsStroke = strokes;
    } else if (name == UnitOverridePlan::fillClear) {
        description->clearsFill = true;
    } else if (name == UnitOverridePlan::strokeClear) {
        description->clearsStroke = true;
    } else {
        // The name fillAndStroke differs from both names tested here, so both flags are true and
        // whichever colours exist are painted.
        const bool paintsFill = name != UnitOverridePlan::stroke;
        const bool paintsStroke = name != UnitOverridePlan::fill;
        description->fillColour = paintsFill ? unitFill : std::nullopt;
        description->strokeColour = paintsStroke ? unitStroke : std::nullopt;
    }
    return description;
}

std::shared_ptr<KnockoutPathDescription> UnitPartDescriptions::text(
    const std::optional<platform::Color>& fillColour, double knockoutWidth, const Common& common,
    const KQCanvasCore::RenderPart& part)
{
    const std::string& name = part.name;
    auto description = described(common);
    // The description type is shared with shapes, so a text states here that it has no stroke
    // width.
    description->stroke.lineWidth = 0;
    if (name == UnitOverridePlan::eraser) {
        description->knockoutWidth = knockoutWidth;
        description->clearsFill = true;
    } else if (name == UnitOverridePlan::fillClear) {
        description->clearsFill = true;
    } else if ((name == UnitOverridePlan::fill || name == UnitOverridePlan::fillAndStroke) && fillColour) {
        description->fillColour = fillColour->withAlpha(1);
    } else {
        // Reached for the stroke parts, for unknown names and for a fill without a colour; the
        // description built above is dropped.
        return nullptr;
    }
    return description;
}

} // namespace OrvaneAppKit
