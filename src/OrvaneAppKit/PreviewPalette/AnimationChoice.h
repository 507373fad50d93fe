// A symbol effect and its options: what the animation preview plays, what the document keeps of
// it, and what the code snippets describe. The raw values are stored in documents, so they never
// change; the cases are listed in picker order.
#pragma once

#include "platform/foundation/RawValueEnum.h"

#include <string_view>

namespace OrvaneAppKit {

// The raw value of a case is its own name as text, produced by the RawValueCases specialisation
// below. Renaming an enumerator therefore changes what is written and stops stored choices with
// the old name from being read.
enum class AnimationEffectKind {
    appear,
    drawOn,
    bounce,
    scale,
    wiggle,
    rotate,
    breathe,
    pulse,
    variableColour,
    replace,
    drawOff,
    disappear
};
// Offered for the kinds that usesUpDown accepts. For the other kinds the value is still kept,
// compared and stored.
enum class AnimationUpDown { up, down };
// `custom` is the one direction that brings wiggleCustomAngle into play; see
// usesCustomWiggleAngle.
enum class AnimationWiggleDirection {
    automatic,
    up,
    down,
    left,
    right,
    forwards,
    backwards,
    clockwise,
    anticlockwise,
    custom
};
// A type of its own, though its three names also occur among the wiggle directions: the two are
// stored under different keys, and a choice can hold a different value in each.
enum class AnimationRotateDirection { automatic, clockwise, anticlockwise };
enum class AnimationLayerMode { wholeSymbol, byLayer, individually };
// `pulse` here is a way of breathing, not the effect kind AnimationEffectKind::pulse.
enum class AnimationBreatheStyle { plain, pulse };
// The first case is not the default: an AnimationChoice starts with `downUp`.
enum class AnimationReplaceStyle { magic, downUp, upUp, offUp };
enum class AnimationVariableFillRule { cumulative, iterative };
enum class AnimationRepeatMode { once, withDelay, continuous };
// `to`: the edited symbol is replaced by the target; `from`: the target by the edited symbol.
enum class AnimationReplaceDirection { to, from };

// The texts shown for the cases in the preview's pickers.
std::string_view displayName(AnimationEffectKind kind);
// Every overload returns a view of a string literal, or an empty view, so the result stays valid
// for the whole run and needs no copy. The text differs from the raw value: `drawOn` is shown as
// "Draw On" but stored as "drawOn".
std::string_view displayName(AnimationUpDown direction);
std::string_view displayName(AnimationWiggleDirection direction);
std::string_view displayName(AnimationRotateDirection direction);
std::string_view displayName(AnimationLayerMode mode);
std::string_view displayName(AnimationBreatheStyle style);
std::string_view displayName(AnimationReplaceStyle style);
std::string_view displayName(AnimationVariableFillRule rule);
std::string_view displayName(AnimationRepeatMode mode);
std::string_view displayName(AnimationReplaceDirection direction);

// The draw effects, which only newer systems play.
constexpr bool isDraw(AnimationEffectKind kind)
{
    // `drawOff` also satisfies leavesSymbolHidden, so the two tests overlap and code branching on
    // both has to choose an order.
    return kind == AnimationEffectKind::drawOn || kind == AnimationEffectKind::drawOff;
}

// The effects that end with the symbol no longer shown.
constexpr bool leavesSymbolHidden(AnimationEffectKind kind)
{
    // The opposites, `drawOn` and `appear`, give false, as does `replace`, which ends with a
    // symbol in view.
    return kind == AnimationEffectKind::drawOff || kind == AnimationEffectKind::disappear;
}
// The same answer as leavesSymbolHidden under a second name. It forwards rather than repeating the
// test, so a change to the rule there reaches callers of both.
constexpr bool hidesSymbol(AnimationEffectKind kind)
{
    return leavesSymbolHidden(kind);
}

// The kinds whose up or down direction is offered.
constexpr bool usesUpDown(AnimationEffectKind kind)
{
    // `replace` is left out although its styles are named after up and down movements, because
    // those are picked through AnimationReplaceStyle. The draw effects have no such direction here
    // either.
    return kind == AnimationEffectKind::appear || kind == AnimationEffectKind::bounce
        || kind == AnimationEffectKind::scale || kind == AnimationEffectKind::disappear;
}

// A flat value in which the options of all kinds sit side by side, so changing the kind loses none
// of the others. The price is that unused options still count: two bounce choices with wiggle
// angles 0 and 30 are unequal, though the angle plays no part in a bounce.
struct AnimationChoice {
    // The initialisers from here on are also what decode falls back to for an absent key. Changing
    // one changes how stored choices without that key are read, not just how new ones start.
    AnimationEffectKind kind = AnimationEffectKind::bounce;
    AnimationUpDown upDown = AnimationUpDown::up;
    AnimationWiggleDirection wiggleDirection = AnimationWiggleDirection::automatic;
    // Handed to the effect unchanged.
    double wiggleCustomAngle = 0;
    AnimationRotateDirection rotateDirection = AnimationRotateDirection::automatic;
    AnimationLayerMode layerMode = AnimationLayerMode::wholeSymbol;
    AnimationBreatheStyle breatheStyle = AnimationBreatheStyle::plain;
    // Chosen explicitly, since the first enumerator is `magic`.
    AnimationReplaceStyle replaceStyle = AnimationReplaceStyle::downUp;
    AnimationVariableFillRule variableFillRule = AnimationVariableFillRule::cumulative;
    bool variableReversing = false;
    bool variableHideInactive = false;
    // Like the other numbers, it must be finite for the choice to be encoded, whatever the kind.
    double variableValue = 1;
    AnimationRepeatMode repeatMode = AnimationRepeatMode::once;
    // Seconds between repetitions.
    double repeatDelay = 1;
    double speed = 1;

    // Both conditions are needed because wiggleDirection keeps its value when the kind changes. A
    // rotate choice that still holds `custom` from an earlier wiggle gives false, so its angle is
    // left out of account.
    bool usesCustomWiggleAngle() const
    {
        return kind == AnimationEffectKind::wiggle && wiggleDirection == AnimationWiggleDirection::custom;
    }
    // Whether every number can be written: the document's JSON has no form for the others.
    bool isFinite() const;

    // Numbers compare numerically: a NaN equals nothing, 0 equals -0.
    friend bool operator==(const AnimationChoice&, const AnimationChoice&) = default;
};

} // namespace OrvaneAppKit

// Pairs an enumerator with its own spelling: (AnimationUpDown, up) becomes the value
// AnimationUpDown::up with the text "up". The # operator makes the text from the name, so the two
// cannot drift apart. The macro is undefined after the last use to keep it out of files that
// include this header.
#define ORVANE_ANIMATION_CASE(Type, name)                                                                    \
    std::pair                                                                                                \
    {                                                                                                        \
        OrvaneAppKit::Type::name, std::string_view                                                           \
        {                                                                                                    \
#name                                                                                            \
        }                                                                                                    \
    }

// Explicit specialisations have to be declared before anything instantiates them, so all of these
// stand ahead of the hash and coding traits that are built on raw values.
template<> struct platform::RawValueCases<OrvaneAppKit::AnimationEffectKind> {
    // Written by hand, so it does not follow if the type is renamed.
    static constexpr std::string_view typeName = "AnimationEffectKind";
    // The array's length is deduced from the list, so nothing fails to compile when an enumerator
    // is left out. Add a new case here as well as in the enum, at its place in picker order.
    static constexpr std::array cases {ORVANE_ANIMATION_CASE(AnimationEffectKind, appear),
        ORVANE_ANIMATION_CASE(AnimationEffectKind, drawOn),
        ORVANE_ANIMATION_CASE(AnimationEffectKind, bounce), ORVANE_ANIMATION_CASE(AnimationEffectKind, scale),
        ORVANE_ANIMATION_CASE(AnimationEffectKind, wiggle),
        ORVANE_ANIMATION_CASE(AnimationEffectKind, rotate),
        ORVANE_ANIMATION_CASE(AnimationEffectKind, breathe),
        ORVANE_ANIMATION_CASE(AnimationEffectKind, pulse),
        ORVANE_ANIMATION_CASE(AnimationEffectKind, variableColour),
        ORVANE_ANIMATION_CASE(AnimationEffectKind, replace),
        ORVANE_ANIMATION_CASE(AnimationEffectKind, drawOff),
        ORVANE_ANIMATION_CASE(AnimationEffectKind, disappear)};
};
// Raw values need to be unique only within their type: "up" and "down" occur again among the
// wiggle directions.
template<> struct platform::RawValueCases<OrvaneAppKit::AnimationUpDown> {
    static constexpr std::string_view typeName = "AnimationUpDown";
    static constexpr std::array cases {
        ORVANE_ANIMATION_CASE(AnimationUpDown, up), ORVANE_ANIMATION_CASE(AnimationUpDown, down)};
};
template<> struct platform::RawValueCases<OrvaneAppKit::AnimationWiggleDirection> {
    static constexpr std::string_view typeName = "AnimationWiggleDirection";
    static constexpr std::array cases {ORVANE_ANIMATION_CASE(AnimationWiggleDirection, automatic),
        ORVANE_ANIMATION_CASE(AnimationWiggleDirection, up),
        ORVANE_ANIMATION_CASE(AnimationWiggleDirection, down),
        ORVANE_ANIMATION_CASE(AnimationWiggleDirection, left),
        ORVANE_ANIMATION_CASE(AnimationWiggleDirection, right),
        ORVANE_ANIMATION_CASE(AnimationWiggleDirection, forwards),
        ORVANE_ANIMATION_CASE(AnimationWiggleDirection, backwards),
        ORVANE_ANIMATION_CASE(AnimationWiggleDirection, clockwise),
        ORVANE_ANIMATION_CASE(AnimationWiggleDirection, anticlockwise),
        ORVANE_ANIMATION_CASE(AnimationWiggleDirection, custom)};
};
template<> struct platform::RawValueCases<OrvaneAppKit::AnimationRotateDirection> {
    static constexpr std::string_view typeName = "AnimationRotateDirection";
    static constexpr std::array cases {ORVANE_ANIMATION_CASE(AnimationRotateDirection, automatic),
        ORVANE_ANIMATION_CASE(AnimationRotateDirection, clockwise),
        ORVANE_ANIMATION_CASE(AnimationRotateDirection, anticlockwise)};
};
template<> struct platform::RawValueCases<OrvaneAppKit::AnimationLayerMode> {
    static constexpr std::string_view typeName = "AnimationLayerMode";
    static constexpr std::array cases {ORVANE_ANIMATION_CASE(AnimationLayerMode, wholeSymbol),
        ORVANE_ANIMATION_CASE(AnimationLayerMode, byLayer),
        ORVANE_ANIMATION_CASE(AnimationLayerMode, individually)};
};
// "pulse" is also a raw value of AnimationEffectKind; the key it is stored under, "breatheStyle"
// or "kind", tells which type it belongs to.
template<> struct platform::RawValueCases<OrvaneAppKit::AnimationBreatheStyle> {
    static constexpr std::string_view typeName = "AnimationBreatheStyle";
    static constexpr std::array cases {ORVANE_ANIMATION_CASE(AnimationBreatheStyle, plain),
        ORVANE_ANIMATION_CASE(AnimationBreatheStyle, pulse)};
};
template<> struct platform::RawValueCases<OrvaneAppKit::AnimationReplaceStyle> {
    static constexpr std::string_view typeName = "AnimationReplaceStyle";
    static constexpr std::array cases {ORVANE_ANIMATION_CASE(AnimationReplaceStyle, magic),
        ORVANE_ANIMATION_CASE(AnimationReplaceStyle, downUp),
        ORVANE_ANIMATION_CASE(AnimationReplaceStyle, upUp),
        ORVANE_ANIMATION_CASE(AnimationReplaceStyle, offUp)};
};
template<> struct platform::RawValueCases<OrvaneAppKit::AnimationVariableFillRule> {
    static constexpr std::string_view typeName = "AnimationVariableFillRule";
    static constexpr std::array cases {ORVANE_ANIMATION_CASE(AnimationVariableFillRule, cumulative),
        ORVANE_ANIMATION_CASE(AnimationVariableFillRule, iterative)};
};
template<> struct platform::RawValueCases<OrvaneAppKit::AnimationRepeatMode> {
    static constexpr std::string_view typeName = "AnimationRepeatMode";
    static constexpr std::array cases {ORVANE_ANIMATION_CASE(AnimationRepeatMode, once),
        ORVANE_ANIMATION_CASE(AnimationRepeatMode, withDelay),
        ORVANE_ANIMATION_CASE(AnimationRepeatMode, continuous)};
};
// AnimationChoice has no member of this type, so the direction of a replacement is not among its
// stored keys and does not affect its equality or hash.
template<> struct platform::RawValueCases<OrvaneAppKit::AnimationReplaceDirection> {
    static constexpr std::string_view typeName = "AnimationReplaceDirection";
    static constexpr std::array cases {ORVANE_ANIMATION_CASE(AnimationReplaceDirection, to),
        ORVANE_ANIMATION_CASE(AnimationReplaceDirection, from)};
};

#undef ORVANE_ANIMATION_CASE

// Gives an enum its std::hash and its Coding by deriving from the shared raw-value helpers, so no
// enum needs code of its own. It specialises templates of two other namespaces and must therefore
// be used at global scope. The expansion ends in its own semicolon, which is why the uses below
// have none.
#define ORVANE_ANIMATION_ENUM_TRAITS(Type)                                                                   \
    template<> struct std::hash<OrvaneAppKit::Type> : platform::RawValueHash<OrvaneAppKit::Type> {           \
    };                                                                                                       \
    template<>                                                                                               \
    struct platform::Coding<OrvaneAppKit::Type> : platform::RawValueEnumCoding<OrvaneAppKit::Type> {         \
    };

// A new enum needs its line here and a RawValueCases specialisation above; AnimationChoice's hash
// and coding rely on both for each enum member.
ORVANE_ANIMATION_ENUM_TRAITS(AnimationEffectKind)
ORVANE_ANIMATION_ENUM_TRAITS(AnimationUpDown)
ORVANE_ANIMATION_ENUM_TRAITS(AnimationWiggleDirection)
ORVANE_ANIMATION_ENUM_TRAITS(AnimationRotateDirection)
ORVANE_ANIMATION_ENUM_TRAITS(AnimationLayerMode)
ORVANE_ANIMATION_ENUM_TRAITS(AnimationBreatheStyle)
ORVANE_ANIMATION_ENUM_TRAITS(AnimationReplaceStyle)
ORVANE_ANIMATION_ENUM_TRAITS(AnimationVariableFillRule)
ORVANE_ANIMATION_ENUM_TRAITS(AnimationRepeatMode)
ORVANE_ANIMATION_ENUM_TRAITS(AnimationReplaceDirection)

#undef ORVANE_ANIMATION_ENUM_TRAITS

// Written with all fifteen keys; read with every key optional (absent or null takes the default),
// a value of the wrong type or an unknown raw value failing the whole choice, unknown keys ignored.
// Encoding refuses a number that is not finite.
template<> struct platform::Coding<OrvaneAppKit::AnimationChoice> {
    // Callers can ask isFinite first to learn whether the numbers will be accepted.
    static void encode(Encoder& encoder, const OrvaneAppKit::AnimationChoice& choice);
    // The result is a complete choice even when keys were absent, so callers need not fill in
    // anything.
    static OrvaneAppKit::AnimationChoice decode(const Decoder& decoder);
};

template<> struct std::hash<OrvaneAppKit::AnimationChoice> {
    // Agrees with the defaulted operator==, which lets a choice be the key of an unordered
    // container.
    std::size_t operator()(const OrvaneAppKit::AnimationChoice& choice) const noexcept;
};
