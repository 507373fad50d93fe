/*
 * Supplies the picker texts for the animation enums, and the finiteness test, hash and stored form
 * of a whole AnimationChoice. The texts are for display only and play no part in storage, which
 * uses the raw values from the header, so a text can be reworded without touching documents.
 * Encoding writes every field under its own key, and decoding starts from a default choice and
 * overwrites what it finds. The hash, encode and decode each list the fields by hand, so a new
 * field has to be added to all three, and to isFinite if it is a floating-point number.
 */
#include "OrvaneAppKit/PreviewPalette/AnimationChoice.h"

#include "OrvaneCore/Values/ValueHashing.h"
#include "platform/foundation/Coding.h"

#include <cmath>

namespace OrvaneAppKit {

std::string_view displayName(AnimationEffectKind kind)
{
    // There is no default label, so a compiler can point out an enumerator that was added without
    // a text.
    switch (kind) {
    case AnimationEffectKind::appear:
        return "Appear";
    case AnimationEffectKind::drawOn:
        return "Draw On";
    case AnimationEffectKind::bounce:
        return "Bounce";
    case AnimationEffectKind::scale:
        return "Scale";
    case AnimationEffectKind::wiggle:
        return "Wiggle";
    case AnimationEffectKind::rotate:
        return "Rotate";
    case AnimationEffectKind::breathe:
        return "Breathe";
    case AnimationEffectKind::pulse:
        return "Pulse";
    case AnimationEffectKind::variableColour:
        return "Variable Colour";
    case AnimationEffectKind::replace:
        return "Replace";
    case AnimationEffectKind::drawOff:
        return "Draw Off";
    case AnimationEffectKind::disappear:
        return "Disappear";
    }
    // Reached only by a value that matches no enumerator, such as one cast from a stray integer.
    // Without it control would run off the end of the function, which is undefined behaviour.
    return {};
}

std::string_view displayName(AnimationUpDown direction)
{
    // Only `up` is tested, so a third enumerator would read "Down" until this becomes a switch.
    return direction == AnimationUpDown::up ? "Up" : "Down";
}

std::string_view displayName(AnimationWiggleDirection direction)
{
    switch (direction) {
    case AnimationWiggleDirection::automatic:
        return "Automatic (symbol default)";
    case AnimationWiggleDirection::up:
        return "Up";
    case AnimationWiggleDirection::down:
        return "Down";
    case AnimationWiggleDirection::left:
        return "Left";
    case AnimationWiggleDirection::right:
        return "Right";
    case AnimationWiggleDirection::forwards:
        return "Forwards";
    case AnimationWiggleDirection::backwards:
        return "Backwards";
    case AnimationWiggleDirection::clockwise:
        return "Clockwise";
    case AnimationWiggleDirection::anticlockwise:
        return "Anticlockwise";
    case AnimationWiggleDirection::custom:
        return "Custom Angle";
    }
    return {};
}

std::string_view displayName(AnimationRotateDirection direction)
{
    switch (direction) {
    case AnimationRotateDirection::automatic:
        return "Automatic (symbol default)";
    case AnimationRotateDirection::clockwise:
        return "Clockwise";
    case AnimationRotateDirection::anticlockwise:
        return "Anticlockwise";
    }
    return {};
}

std::string_view displayName(AnimationLayerMode mode)
{
    switch (mode) {
    case AnimationLayerMode::wholeSymbol:
        return "Whole Symbol";
    case AnimationLayerMode::byLayer:
        return "By Layer";
    case AnimationLayerMode::individually:
        return "Individually";
    }
    return {};
}

std::string_view displayName(AnimationBreatheStyle style)
{
    // The style `pulse` shares its text with the effect kind `pulse`. The two are separate enum
    // types, so overload resolution keeps them apart.
    return style == AnimationBreatheStyle::plain ? "Plain" : "Pulse";
}

std::string_view displayName(AnimationReplaceStyle style)
{
    switch (style) {
    case AnimationReplaceStyle::magic:
        return "Magic Replace";
    case AnimationReplaceStyle::downUp:
        return "Down-Up";
    case AnimationReplaceStyle::upUp:
        return "Up-Up";
    case AnimationReplaceStyle::offUp:
        return "Off-Up";
    }
    return {};
}

std::string_view displayName(AnimationVariableFillRule rule)
{
    // Everything but `cumulative` reads "Iterative", so a new rule needs its own branch.
    return rule == AnimationVariableFillRule::cumulative ? "Cumulative" : "Iterative";
}

std::string_view displayName(AnimationRepeatMode mode)
{
    switch (mode) {
    case AnimationRepeatMode::once:
        return "Play Once";
    case AnimationRepeatMode::withDelay:
        return "With Delay";
    case AnimationRepeatMode::continuous:
        return "Continuous";
    }
    return {};
}

std::string_view displayName(AnimationReplaceDirection direction)
{
    return direction == AnimationReplaceDirection::to ? "To" : "From";
}

// Tests the four floating-point fields; the others are enums and flags, which have no infinite or
// NaN form. One bad number is enough for false, even in a field the current kind does not use,
// because encode writes all of them.
bool AnimationChoice::isFinite() const
{
    return std::isfinite(wiggleCustomAngle) && std::isfinite(variableValue) && std::isfinite(repeatDelay)
        && std::isfinite(speed);
}

} // namespace OrvaneAppKit

// Covers the same fields as the defaulted operator==, so equal choices get equal hashes. A field
// missing here would only cause more collisions, but one hashed here and not compared there would
// break lookups. A choice holding a NaN equals nothing, itself included, so it cannot be found
// again in an unordered container.
std::size_t std::hash<OrvaneAppKit::AnimationChoice>::operator()(
    const OrvaneAppKit::AnimationChoice& choice) const noexcept
{
    // 0 and -0 are equal, so they hash alike.
    const auto number = [](double value) { return value == 0 ? 0.0 : value; };
    // Each floating-point field has to go through `number`: a choice with angle 0.0 and one with
    // -0.0 compare equal, and both hash 0.0 here. A NaN passes through unchanged, since it does
    // not compare equal to 0.
    return OrvaneCore::hashMembers(choice.kind, choice.upDown, choice.wiggleDirection,
        number(choice.wiggleCustomAngle), choice.rotateDirection, choice.layerMode, choice.breatheStyle,
        choice.replaceStyle, choice.variableFillRule, choice.variableReversing, choice.variableHideInactive,
        number(choice.variableValue), choice.repeatMode, number(choice.repeatDelay), number(choice.speed));
}

// Writes options that the current kind ignores as well, so a wiggle angle set before switching to
// bounce is still there after saving and reopening. The keys are part of the document format and
// must match those in decode letter for letter.
void platform::Coding<OrvaneAppKit::AnimationChoice>::encode(
    Encoder& encoder, const OrvaneAppKit::AnimationChoice& choice)
{
    KeyedEncodingContainer container = encoder.keyed();
    container.encode("kind", choice.kind);
    container.encode("upDown", choice.upDown);
    container.encode("wiggleDirection", choice.wiggleDirection);
    container.encode("wiggleCustomAngle", choice.wiggleCustomAngle);
    container.encode("rotateDirection", choice.rotateDirection);
    container.encode("layerMode", choice.layerMode);
    container.encode("breatheStyle", choice.breatheStyle);
    container.encode("replaceStyle", choice.replaceStyle);
    container.encode("variableFillRule", choice.variableFillRule);
    container.encode("variableReversing", choice.variableReversing);
    container.encode("variableHideInactive", choice.variableHideInactive);
    container.encode("variableValue", choice.variableValue);
    container.encode("repeatMode", choice.repeatMode);
    container.encode("repeatDelay", choice.repeatDelay);
    container.encode("speed", choice.speed);
}

OrvaneAppKit::AnimationChoice platform::Coding<OrvaneAppKit::AnimationChoice>::decode(const Decoder& decoder)
{
    const KeyedDecodingContainer container = decoder.keyed();
    OrvaneAppKit::AnimationChoice choice;
    // T is deduced from the field, so each key is read as the type of the member it fills. An
    // absent key leaves the member's initialiser in place: a choice stored with only a kind of
    // "wiggle" comes back with that kind, direction automatic, angle 0 and speed 1.
    const auto read = [&]<typename T>(std::string_view key, T& field) {
        if (auto value = container.decodeIfPresent<T>(key))
            field = *value;
    };
    read("kind", choice.kind);
    read("upDown", choice.upDown);
    read("wiggleDirection", choice.wiggleDirection);
    read("wiggleCustomAngle", choice.wiggleCustomAngle);
    read("rotateDirection", choice.rotateDirection);
    read("layerMode", choice.layerMode);
    read("breatheStyle", choice.breatheStyle);
    read("replaceStyle", choice.replaceStyle);
    read("variableFillRule", choice.variableFillRule);
    read("variableReversing", choice.variableReversing);
    read("variableHideInactive", choice.variableHideInactive);
    read("variableValue", choice.variableValue);
    read("repeatMode", choice.repeatMode);
    read("repeatDelay", choice.repeatDelay);
    read("speed", choice.speed);
    return choice;
}
