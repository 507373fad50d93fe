#include "OrvaneCore/Values/PaintAssignment.h"

#include "OrvaneCore/Values/SingleCaseCoding.h"
#include "platform/foundation/Coding.h"

namespace OrvaneCore {

std::optional<Tier> tier(TierAssignment assignment)
{
    switch (assignment) {
    case TierAssignment::primary:
        return Tier::primary;
    case TierAssignment::secondary:
        return Tier::secondary;
    case TierAssignment::tertiary:
        return Tier::tertiary;
    case TierAssignment::none:
    case TierAssignment::erase:
        break;
    }
    return std::nullopt;
}

TierAssignment tierAssignment(Tier tier)
{
    switch (tier) {
    case Tier::primary:
        return TierAssignment::primary;
    case Tier::secondary:
        return TierAssignment::secondary;
    case Tier::tertiary:
        break;
    }
    return TierAssignment::tertiary;
}

std::string_view caseName(TierAssignment assignment)
{
    switch (assignment) {
    case TierAssignment::primary:
        return "primary";
    case TierAssignment::secondary:
        return "secondary";
    case TierAssignment::tertiary:
        return "tertiary";
    case TierAssignment::none:
        return "none";
    case TierAssignment::erase:
        return "erase";
    }
    return {};
}

std::string_view caseName(MultiAssignment::Kind kind)
{
    switch (kind) {
    case MultiAssignment::Kind::colour:
        return "colour";
    case MultiAssignment::Kind::system:
        return "system";
    case MultiAssignment::Kind::tint:
        return "tint";
    case MultiAssignment::Kind::none:
        return "none";
    case MultiAssignment::Kind::erase:
        return "erase";
    }
    return {};
}

std::optional<RGBAColor> MultiAssignment::colourValue() const
{
    if (const auto* colour = std::get_if<RGBAColor>(&payload_)) {
        return *colour;
    }
    return std::nullopt;
}

std::optional<SystemColor> MultiAssignment::systemColour() const
{
    if (const auto* colour = std::get_if<SystemColor>(&payload_)) {
        return *colour;
    }
    return std::nullopt;
}

} // namespace OrvaneCore

std::size_t std::hash<OrvaneCore::MultiAssignment>::operator()(
    const OrvaneCore::MultiAssignment& assignment) const noexcept
{
    std::size_t seed = static_cast<std::size_t>(assignment.kind());
    if (auto colour = assignment.colourValue()) {
        OrvaneCore::hashCombine(seed, std::hash<OrvaneCore::RGBAColor> {}(*colour));
    } else if (auto system = assignment.systemColour()) {
        OrvaneCore::hashCombine(seed, std::hash<OrvaneCore::SystemColor> {}(*system));
    }
    return seed;
}

using OrvaneCore::MultiAssignment;
using OrvaneCore::TierAssignment;

namespace {

constexpr std::array<std::string_view, 5> tierCaseNames {"primary", "secondary", "tertiary", "none", "erase"};
constexpr std::array<std::string_view, 5> multiCaseNames {"colour", "system", "tint", "none", "erase"};
constexpr std::string_view payloadKey = "_0";

} // namespace

void platform::Coding<TierAssignment>::encode(Encoder& encoder, const TierAssignment& value)
{
    OrvaneCore::encodeEmptyCase(encoder, OrvaneCore::caseName(value));
}

TierAssignment platform::Coding<TierAssignment>::decode(const Decoder& decoder)
{
    const KeyedDecodingContainer container = decoder.keyed();
    std::size_t index = OrvaneCore::decodeSingleCaseIndex(container, tierCaseNames, "TierAssignment");
    OrvaneCore::decodeEmptyCase(container, tierCaseNames[index]);
    return OrvaneCore::allTierAssignments[index];
}

void platform::Coding<MultiAssignment>::encode(Encoder& encoder, const MultiAssignment& value)
{
    std::string_view name = OrvaneCore::caseName(value.kind());
    if (auto colour = value.colourValue()) {
        encoder.keyed().nestedKeyed(name).encode(payloadKey, *colour);
    } else if (auto system = value.systemColour()) {
        encoder.keyed().nestedKeyed(name).encode(payloadKey, *system);
    } else {
        OrvaneCore::encodeEmptyCase(encoder, name);
    }
}

MultiAssignment platform::Coding<MultiAssignment>::decode(const Decoder& decoder)
{
    const KeyedDecodingContainer container = decoder.keyed();
    std::size_t index = OrvaneCore::decodeSingleCaseIndex(container, multiCaseNames, "MultiAssignment");
    auto kind = static_cast<MultiAssignment::Kind>(index);
    switch (kind) {
    case MultiAssignment::Kind::colour:
        return MultiAssignment::colour(
            container.nestedKeyed(multiCaseNames[index]).decode<OrvaneCore::RGBAColor>(payloadKey));
    case MultiAssignment::Kind::system:
        return MultiAssignment::system(
            container.nestedKeyed(multiCaseNames[index]).decode<OrvaneCore::SystemColor>(payloadKey));
    case MultiAssignment::Kind::tint:
        OrvaneCore::decodeEmptyCase(container, multiCaseNames[index]);
        return MultiAssignment::tint();
    case MultiAssignment::Kind::none:
        OrvaneCore::decodeEmptyCase(container, multiCaseNames[index]);
        return MultiAssignment::none();
    case MultiAssignment::Kind::erase:
        break;
    }
    OrvaneCore::decodeEmptyCase(container, multiCaseNames[index]);
    return MultiAssignment::erase();
}
