// How one element of a symbol is painted in each rendering mode: one assignment for monochrome,
// one for hierarchical and palette rendering (which read the same), one for multicolour.
#pragma once

#include "OrvaneCore/Values/PaintAssignment.h"
#include "OrvaneCore/Values/RenderMode.h"
#include "platform/foundation/Codable.h"

#include <optional>

namespace OrvaneCore {

struct PresentationContext;

struct Paint {
    MonoAssignment monochrome = MonoAssignment::solid;
    TierAssignment hierarchical = TierAssignment::primary;
    MultiAssignment multicolour = MultiAssignment::tint();

    // Solid, primary, tint.
    static Paint defaultPaint() { return {}; }
    static Paint noneEverywhere()
    {
        return {MonoAssignment::none, TierAssignment::none, MultiAssignment::none()};
    }
    static Paint eraseEverywhere()
    {
        return {MonoAssignment::erase, TierAssignment::erase, MultiAssignment::erase()};
    }

    bool isNone(RenderMode mode) const;
    bool isErase(RenderMode mode) const;
    // None or erase in that mode.
    bool drawsNothing(RenderMode mode) const;

    bool drawsInAnyMode() const;
    bool erasesInAnyMode() const;
    // Not the negation of `drawsInAnyMode`: a paint that erases everywhere draws nowhere and is
    // still not none.
    bool isNoneEverywhere() const;

    // The receiver under a layer's override paint: where the receiver is absent or erases it stays
    // so; wherever it draws it takes the layer's assignment, even a none or erase one.
    Paint mergedUnderLayerOverride(const Paint& layerPaint) const;

    // The colour shown in the context's rendering mode; nothing when the paint draws nothing there.
    std::optional<RGBAColor> displayColour(const PresentationContext& context) const;

    friend bool operator==(const Paint&, const Paint&) = default;
};

} // namespace OrvaneCore

template<> struct std::hash<OrvaneCore::Paint> {
    std::size_t operator()(const OrvaneCore::Paint& paint) const noexcept
    {
        return OrvaneCore::hashMembers(paint.monochrome, paint.hierarchical, paint.multicolour);
    }
};

// {"hierarchical": …, "monochrome": "solid", "multicolour": …}; all three are required.
template<> struct platform::Coding<OrvaneCore::Paint> {
    static void encode(Encoder& encoder, const OrvaneCore::Paint& value);
    static OrvaneCore::Paint decode(const Decoder& decoder);
};
