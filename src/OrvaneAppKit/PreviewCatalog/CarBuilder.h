// Patches a small template compiled asset catalog with the written masters of a symbol, so that a
// preview draws the symbol as the system draws one from a catalog: the template's vector
// renditions that have a matching master get its SVG and metrics, every other rendition leaves
// the renditions tree, and the template's symbol takes a fresh name. Replace pairs fill the two
// donor symbols of a pair template. Pure functions of their arguments, callable from any thread;
// every offset and length read from a template is checked against its size.
#pragma once

#include "OrvaneCore/Template/SFGlyphWeight.h"
#include "OrvaneCore/Values/Scale.h"
#include "OrvaneCore/Values/ValueHashing.h"

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <vector>

namespace OrvaneAppKit {

struct CarBuilder {
    // One SVG master of the symbol with the metrics of its catalog entry.
    struct Master {
        OrvaneCore::SFGlyphWeight weight = OrvaneCore::SFGlyphWeight::regular;
        OrvaneCore::Scale scale = OrvaneCore::Scale::small;
        std::string svg;
        double baseline = 0;
        double capline = 0;
        double referencePointSize = 0;
        double insetTop = 0;
        double insetLeft = 0;
        double insetBottom = 0;
        double insetRight = 0;

        friend bool operator==(const Master&, const Master&) = default;
    };

    // The template is not a catalog the builder can patch; the text names what was wrong.
    struct MalformedTemplate {
        std::string text;
        friend bool operator==(const MalformedTemplate&, const MalformedTemplate&) = default;
    };

    struct Built {
        std::vector<std::uint8_t> car;
        std::string facetName;
    };

    struct BuiltPair {
        std::vector<std::uint8_t> car;
        std::string fromName;
        std::string toName;
    };

    // The template's symbol and the replace pair template's donors.
    static constexpr std::string_view templateSymbolName = "bell.badge.fill";
    static constexpr std::string_view fromDonorName = "orvdonorfrom000";
    static constexpr std::string_view toDonorName = "orvdonorto00000";

    // Names of the length of the names they replace: "orv" and 12 digits; "orvf" or "orvt" and 11.
    static std::string facetName(std::int64_t nameSeed);
    static std::string fromName(std::int64_t nameSeed);
    static std::string toName(std::int64_t nameSeed);

    static std::expected<Built, MalformedTemplate> build(std::span<const std::uint8_t> templateCatalog,
        const std::vector<Master>& masters, std::int64_t nameSeed);
    static std::expected<BuiltPair, MalformedTemplate> buildPair(
        std::span<const std::uint8_t> templateCatalog, const std::vector<Master>& fromMasters,
        const std::vector<Master>& toMasters, std::int64_t nameSeed);
};

} // namespace OrvaneAppKit

template<> struct std::hash<OrvaneAppKit::CarBuilder::Master> {
    std::size_t operator()(const OrvaneAppKit::CarBuilder::Master& master) const noexcept
    {
        return OrvaneCore::hashMembers(master.weight, master.scale, master.svg, master.baseline,
            master.capline, master.referencePointSize, master.insetTop, master.insetLeft, master.insetBottom,
            master.insetRight);
    }
};
