// What a paint does in one kind of rendering: in monochrome, on the hierarchy levels of
// hierarchical and palette rendering, and in multicolour rendering. Every kind can also leave the
// element out ("none") or let it erase what lies beneath it ("erase").
#pragma once

#include "OrvaneCore/Values/RGBAColor.h"
#include "OrvaneCore/Values/RawValueEnum.h"
#include "OrvaneCore/Values/SystemColor.h"
#include "OrvaneCore/Values/Tier.h"
#include "platform/foundation/Codable.h"

#include <optional>
#include <variant>

namespace OrvaneCore {

enum class MonoAssignment { solid, none, erase };

} // namespace OrvaneCore

template<> struct platform::RawValueCases<OrvaneCore::MonoAssignment> {
    static constexpr std::string_view typeName = "MonoAssignment";
    static constexpr std::array cases {
        std::pair {OrvaneCore::MonoAssignment::solid, std::string_view {"solid"}},
        std::pair {OrvaneCore::MonoAssignment::none, std::string_view {"none"}},
        std::pair {OrvaneCore::MonoAssignment::erase, std::string_view {"erase"}},
    };
};

namespace OrvaneCore {

enum class TierAssignment { primary, secondary, tertiary, none, erase };

inline constexpr std::array<TierAssignment, 5> allTierAssignments {TierAssignment::primary,
    TierAssignment::secondary, TierAssignment::tertiary, TierAssignment::none, TierAssignment::erase};

// The level drawn on; nothing for `none` and `erase`.
std::optional<Tier> tier(TierAssignment assignment);
TierAssignment tierAssignment(Tier tier);

// The assignment's name, which is also its key in the stored form.
std::string_view caseName(TierAssignment assignment);

class MultiAssignment {
public:
    enum class Kind { colour, system, tint, none, erase };

    static MultiAssignment colour(RGBAColor colour) { return MultiAssignment {colour}; }
    static MultiAssignment system(SystemColor colour) { return MultiAssignment {colour}; }
    static MultiAssignment tint() { return MultiAssignment {Tint {}}; }
    static MultiAssignment none() { return MultiAssignment {None {}}; }
    static MultiAssignment erase() { return MultiAssignment {Erase {}}; }

    Kind kind() const { return static_cast<Kind>(payload_.index()); }

    // The payload of `colour` and `system`; nothing for the other cases.
    std::optional<RGBAColor> colourValue() const;
    std::optional<SystemColor> systemColour() const;

    // Two colours are equal when their components are, as doubles.
    friend bool operator==(const MultiAssignment&, const MultiAssignment&) = default;

private:
    struct Tint {
        friend bool operator==(Tint, Tint) = default;
    };
    struct None {
        friend bool operator==(None, None) = default;
    };
    struct Erase {
        friend bool operator==(Erase, Erase) = default;
    };
    using Payload = std::variant<RGBAColor, SystemColor, Tint, None, Erase>;

    explicit MultiAssignment(Payload payload)
        : payload_(payload)
    {
    }

    Payload payload_;
};

std::string_view caseName(MultiAssignment::Kind kind);

} // namespace OrvaneCore

template<>
struct std::hash<OrvaneCore::MonoAssignment> : OrvaneCore::RawValueHash<OrvaneCore::MonoAssignment> {
};

template<>
struct platform::Coding<OrvaneCore::MonoAssignment>
    : OrvaneCore::RawValueEnumCoding<OrvaneCore::MonoAssignment> {
};

template<> struct std::hash<OrvaneCore::TierAssignment> {
    std::size_t operator()(OrvaneCore::TierAssignment assignment) const noexcept
    {
        return std::hash<std::string_view> {}(OrvaneCore::caseName(assignment));
    }
};

template<> struct std::hash<OrvaneCore::MultiAssignment> {
    std::size_t operator()(const OrvaneCore::MultiAssignment& assignment) const noexcept;
};

// {"primary": {}}: one member named after the case, holding an object.
template<> struct platform::Coding<OrvaneCore::TierAssignment> {
    static void encode(Encoder& encoder, const OrvaneCore::TierAssignment& value);
    static OrvaneCore::TierAssignment decode(const Decoder& decoder);
};

// {"colour": {"_0": colour}}, {"system": {"_0": "indigo"}}, {"tint": {}}, {"none": {}}, {"erase": {}}.
template<> struct platform::Coding<OrvaneCore::MultiAssignment> {
    static void encode(Encoder& encoder, const OrvaneCore::MultiAssignment& value);
    static OrvaneCore::MultiAssignment decode(const Decoder& decoder);
};
