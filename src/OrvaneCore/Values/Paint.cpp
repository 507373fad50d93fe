#include "OrvaneCore/Values/Paint.h"

#include "OrvaneCore/Values/PresentationContext.h"
#include "platform/foundation/Coding.h"

namespace OrvaneCore {

namespace {

enum class Effect { draws, none, erase };

Effect effect(MonoAssignment assignment)
{
    switch (assignment) {
    case MonoAssignment::none:
        return Effect::none;
    case MonoAssignment::erase:
        return Effect::erase;
    case MonoAssignment::solid:
        break;
    }
    return Effect::draws;
}

Effect effect(TierAssignment assignment)
{
    switch (assignment) {
    case TierAssignment::none:
        return Effect::none;
    case TierAssignment::erase:
        return Effect::erase;
    default:
        break;
    }
    return Effect::draws;
}

Effect effect(const MultiAssignment& assignment)
{
    switch (assignment.kind()) {
    case MultiAssignment::Kind::none:
        return Effect::none;
    case MultiAssignment::Kind::erase:
        return Effect::erase;
    default:
        break;
    }
    return Effect::draws;
}

Effect effectIn(const Paint& paint, RenderMode mode)
{
    switch (mode) {
    case RenderMode::monochrome:
        return effect(paint.monochrome);
    case RenderMode::hierarchical:
    case RenderMode::palette:
        return effect(paint.hierarchical);
    case RenderMode::multicolour:
        break;
    }
    return effect(paint.multicolour);
}

} // namespace

bool Paint::isNone(RenderMode mode) const
{
    return effectIn(*this, mode) == Effect::none;
}

bool Paint::isErase(RenderMode mode) const
{
    return effectIn(*this, mode) == Effect::erase;
}

bool Paint::drawsNothing(RenderMode mode) const
{
    return effectIn(*this, mode) != Effect::draws;
}

bool Paint::drawsInAnyMode() const
{
    for (RenderMode mode : allRenderModes) {
        if (!drawsNothing(mode)) {
            return true;
        }
    }
    return false;
}

bool Paint::erasesInAnyMode() const
{
    for (RenderMode mode : allRenderModes) {
        if (isErase(mode)) {
            return true;
        }
    }
    return false;
}

bool Paint::isNoneEverywhere() const
{
    for (RenderMode mode : allRenderModes) {
        if (!isNone(mode)) {
            return false;
        }
    }
    return true;
}

Paint Paint::mergedUnderLayerOverride(const Paint& layerPaint) const
{
    Paint merged = layerPaint;
    if (effect(monochrome) != Effect::draws) {
        merged.monochrome = monochrome;
    }
    if (effect(hierarchical) != Effect::draws) {
        merged.hierarchical = hierarchical;
    }
    if (effect(multicolour) != Effect::draws) {
        merged.multicolour = multicolour;
    }
    return merged;
}

std::optional<RGBAColor> Paint::displayColour(const PresentationContext& context) const
{
    switch (context.renderMode) {
    case RenderMode::monochrome:
        if (monochrome == MonoAssignment::solid) {
            return context.monochromeColour;
        }
        return std::nullopt;
    case RenderMode::hierarchical:
        if (auto level = tier(hierarchical)) {
            return context.hierarchicalColour.withOpacity(opacity(*level));
        }
        return std::nullopt;
    case RenderMode::palette:
        if (auto level = tier(hierarchical)) {
            return context.paletteColours.colour(*level);
        }
        return std::nullopt;
    case RenderMode::multicolour:
        break;
    }
    switch (multicolour.kind()) {
    case MultiAssignment::Kind::colour:
        return multicolour.colourValue();
    case MultiAssignment::Kind::system:
        return rgba(*multicolour.systemColour(), context.isDarkCanvas());
    case MultiAssignment::Kind::tint:
        return context.tintColour;
    case MultiAssignment::Kind::none:
    case MultiAssignment::Kind::erase:
        break;
    }
    return std::nullopt;
}

} // namespace OrvaneCore

using OrvaneCore::Paint;

void platform::Coding<Paint>::encode(Encoder& encoder, const Paint& value)
{
    KeyedEncodingContainer container = encoder.keyed();
    container.encode("monochrome", value.monochrome);
    container.encode("hierarchical", value.hierarchical);
    container.encode("multicolour", value.multicolour);
}

Paint platform::Coding<Paint>::decode(const Decoder& decoder)
{
    const KeyedDecodingContainer container = decoder.keyed();
    auto monochrome = container.decode<OrvaneCore::MonoAssignment>("monochrome");
    auto hierarchical = container.decode<OrvaneCore::TierAssignment>("hierarchical");
    auto multicolour = container.decode<OrvaneCore::MultiAssignment>("multicolour");
    return Paint {monochrome, hierarchical, multicolour};
}
