/*
 * Answers fixed questions about each aspect from a name table and switches, keeping no state. A
 * component is a position in the aspect's list of titles, and the bounds rely on that order, so
 * titles and bounds have to change together.
 */
#include "OrvaneAppKit/Inspection/InspectorWeightAspect.h"

namespace OrvaneAppKit::InspectorWeightAspects {

using Aspect = InspectorWeightAspect;

namespace {

// Must follow the order of the enum, whose values serve as indexes. A missing name would leave an
// empty one at the end; one too many does not compile.
constexpr std::array<std::string_view, count> weightAspectNames {"strokeWidth", "knockoutWidth", "dash",
    "positionSize", "rotation", "skew", "cornerRadius", "strokeMinInnerRadius", "rotationAnchor", "margins",
    "textScale", "nodePosition", "nodeHandles", "textFamily", "textStyle", "textSize", "textKerning",
    "textTracking"};

} // namespace

std::string_view rawValue(Aspect aspect)
{
    // Not range-checked, so the aspect has to be a declared case.
    return weightAspectNames[static_cast<std::size_t>(aspect)];
}

std::optional<Aspect> fromRawValue(std::string_view raw)
{
    for (std::size_t index = 0; index < count; ++index) {
        if (weightAspectNames[index] == raw)
            return static_cast<Aspect>(index);
    }
    return std::nullopt;
}

std::vector<std::string_view> componentTitles(Aspect aspect)
{
    // Has no default, so a compiler that warns about unhandled cases can point out a new aspect.
    switch (aspect) {
    case Aspect::strokeWidth:
    case Aspect::knockoutWidth:
        return {"Width"};
    case Aspect::dash:
        return {};
    case Aspect::positionSize:
        return {"X", "Y", "Width", "Height"};
    case Aspect::rotation:
        return {"Degrees"};
    case Aspect::skew:
        return {"Skew X", "Skew Y"};
    case Aspect::cornerRadius:
        return {"Radius"};
    case Aspect::strokeMinInnerRadius:
        return {"Minimum"};
    case Aspect::rotationAnchor:
    case Aspect::nodePosition:
        return {"X", "Y"};
    case Aspect::margins:
        return {"Left", "Right"};
    case Aspect::textScale:
        return {"Width", "Height"};
    case Aspect::nodeHandles:
        return {"Distance 1", "Angle 1", "Distance 2", "Angle 2"};
    case Aspect::textFamily:
        return {"Family"};
    case Aspect::textStyle:
        return {"Style"};
    case Aspect::textSize:
        return {"Size"};
    case Aspect::textKerning:
        return {"Kerning"};
    case Aspect::textTracking:
        return {"Tracking"};
    }
    return {};
}

FieldBounds bounds(Aspect aspect, std::size_t component)
{
    switch (aspect) {
    case Aspect::strokeWidth:
    case Aspect::knockoutWidth:
    case Aspect::cornerRadius:
    case Aspect::strokeMinInnerRadius:
        return {0, 1000, 0.5};
    case Aspect::positionSize:
        // Components 0 and 1 are X and Y and may be negative; 2 and 3 are width and height and
        // start at 0.
        return component < 2 ? FieldBounds {-10000, 10000, 1} : FieldBounds {0, 10000, 1};
    case Aspect::rotation:
        return {-3600, 3600, 1};
    case Aspect::textScale:
        return {1, 10000, 1};
    case Aspect::nodeHandles:
        // Even components are distances, odd ones angles: component 3, "Angle 2", runs from -3600
        // to 3600.
        return component % 2 == 0 ? FieldBounds {0, 10000, 1} : FieldBounds {-3600, 3600, 1};
    case Aspect::textSize:
        return {1, 2000, 1};
    case Aspect::textKerning:
    case Aspect::textTracking:
        return {-1000, 1000, 0.5};
    // Skew, rotation anchor, margins and node position share this wide range. The dash and the
    // font family and style also end here, as would a new aspect, without any warning.
    default:
        return {-10000, 10000, 1};
    }
}

bool showsPercent(Aspect aspect)
{
    return aspect == Aspect::textScale;
}

std::optional<int> resetKind(Aspect aspect)
{
    // 0 is a real kind (position and size), so callers must test whether there is a value, not
    // whether it is nonzero.
    switch (aspect) {
    case Aspect::positionSize:
        return 0;
    case Aspect::rotation:
        return 1;
    case Aspect::skew:
        return 2;
    case Aspect::dash:
        return 3;
    case Aspect::margins:
        return 4;
    case Aspect::rotationAnchor:
        return 5;
    case Aspect::textScale:
        return 6;
    case Aspect::nodePosition:
        return 7;
    case Aspect::nodeHandles:
        return 8;
    default:
        return std::nullopt;
    }
}

bool hasLinkControl(Aspect aspect)
{
    return aspect == Aspect::dash || aspect == Aspect::rotationAnchor;
}

} // namespace OrvaneAppKit::InspectorWeightAspects
