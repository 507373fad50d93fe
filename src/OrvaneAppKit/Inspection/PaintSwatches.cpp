/*
 * Translates between a paint's assignments, small integer codes and swatch positions. Reading goes
 * from paint to code to position, and a list of paints gets a position only if the codes agree.
 * Choosing goes the other way, from position to code to a changed copy of the paint. The functions
 * share no state, so the tables in them must be kept in step by hand.
 */
#include "OrvaneAppKit/Inspection/PaintSwatches.h"

namespace OrvaneAppKit::PaintSwatches {

using OrvaneCore::MonoAssignment;
using OrvaneCore::MultiAssignment;
using OrvaneCore::Paint;
using OrvaneCore::RenderMode;
using OrvaneCore::TierAssignment;

// Reads only the assignment that belongs to the mode; hierarchical and palette share the tier one.
// The returns after the inner switches cover values outside the listed cases and give the mode's
// first swatch.
int code(const Paint& paint, RenderMode mode)
{
    switch (mode) {
    case RenderMode::monochrome:
        switch (paint.monochrome) {
        case MonoAssignment::solid:
            return 0;
        case MonoAssignment::none:
            return 99;
        case MonoAssignment::erase:
            return 98;
        }
        return 0;
    case RenderMode::hierarchical:
    case RenderMode::palette:
        switch (paint.hierarchical) {
        case TierAssignment::primary:
            return 1;
        case TierAssignment::secondary:
            return 2;
        case TierAssignment::tertiary:
            return 3;
        case TierAssignment::none:
            return 99;
        case TierAssignment::erase:
            return 98;
        }
        return 1;
    case RenderMode::multicolour:
        switch (paint.multicolour.kind()) {
        case MultiAssignment::Kind::colour:
        // Custom and system colours share one code, so two paints with different colours still
        // count as agreeing in swatchIndex.
        case MultiAssignment::Kind::system:
            return 11;
        case MultiAssignment::Kind::tint:
            return 10;
        case MultiAssignment::Kind::none:
            return 99;
        case MultiAssignment::Kind::erase:
            return 98;
        }
        return 10;
    }
    return 0;
}

// Two secondary paints in hierarchical mode both give code 2, so the result is 1. Add a primary
// paint and the codes differ, which gives noSwatch.
std::int64_t swatchIndex(const std::vector<Paint>& paints, RenderMode mode)
{
    if (paints.empty())
        return noSwatch;
    const int first = code(paints.front(), mode);
    for (const auto& paint : paints) {
        if (code(paint, mode) != first)
            return noSwatch;
    }
    // Codes become positions within their own mode's row, which is why 0, 1 and 10 all map to 0.
    switch (first) {
    case 0:
    case 1:
    case 10:
        return 0;
    case 2:
    case 11:
        return 1;
    case 3:
        return 2;
    case 98:
        return eraseIndex;
    default:
        return noneIndex;
    }
}

// Compares only the class, so solid in monochrome and tertiary in hierarchical still agree. Solid
// with a tier of none gives 0. An empty list gives 1.
std::int64_t modeVariationState(const std::vector<Paint>& paints)
{
    enum class Class { painted, none, erase };
    auto classify = [](const Paint& paint, RenderMode mode) {
        if (paint.isErase(mode))
            return Class::erase;
        return paint.isNone(mode) ? Class::none : Class::painted;
    };
    for (const auto& paint : paints) {
        const Class mono = classify(paint, RenderMode::monochrome);
        if (classify(paint, RenderMode::hierarchical) != mono
            || classify(paint, RenderMode::multicolour) != mono)
            return 0;
    }
    return 1;
}

// Reverses swatchIndex for drawn swatches: position 2 in palette mode gives 3. Other positions,
// negative ones included, fall to 1 in the tier modes and to 11 in multicolour.
int codeForIndex(std::int64_t index, RenderMode mode)
{
    switch (mode) {
    case RenderMode::monochrome:
        return 0;
    case RenderMode::hierarchical:
    case RenderMode::palette:
        return index == 1 ? 2 : index == 2 ? 3 : 1;
    case RenderMode::multicolour:
        return index == 0 ? 10 : 11;
    }
    return 0;
}

Paint applyingCode(Paint paint, int code, RenderMode mode)
{
    switch (mode) {
    case RenderMode::hierarchical:
    case RenderMode::palette:
        if (code == 1)
            paint.hierarchical = TierAssignment::primary;
        else if (code == 2)
            paint.hierarchical = TierAssignment::secondary;
        else if (code == 3)
            paint.hierarchical = TierAssignment::tertiary;
        break;
    case RenderMode::monochrome:
        if (code == 0)
            paint.monochrome = MonoAssignment::solid;
        break;
    case RenderMode::multicolour:
        // Code 11 has no branch because it does not say which colour; an existing colour
        // assignment stays as it is.
        if (code == 10)
            paint.multicolour = MultiAssignment::tint();
        break;
    }
    // These steps run for every mode, not just the chosen one. Code 0 in monochrome, on a paint
    // with tier none and multicolour erase, returns solid, primary and tint.
    if (paint.monochrome == MonoAssignment::none || paint.monochrome == MonoAssignment::erase)
        paint.monochrome = MonoAssignment::solid;
    if (paint.hierarchical == TierAssignment::none || paint.hierarchical == TierAssignment::erase)
        paint.hierarchical = TierAssignment::primary;
    const auto kind = paint.multicolour.kind();
    if (kind == MultiAssignment::Kind::none || kind == MultiAssignment::Kind::erase)
        paint.multicolour = MultiAssignment::tint();
    return paint;
}

// The order must match the positions from swatchIndex, so that entry 1 in a tier mode names code
// 2.
std::vector<const char*> tooltips(RenderMode mode)
{
    switch (mode) {
    case RenderMode::monochrome:
        return {"Solid"};
    case RenderMode::hierarchical:
    case RenderMode::palette:
        return {"Primary", "Secondary", "Tertiary"};
    case RenderMode::multicolour:
        return {"Accent (tint)", "Colour"};
    }
    return {};
}

} // namespace OrvaneAppKit::PaintSwatches
