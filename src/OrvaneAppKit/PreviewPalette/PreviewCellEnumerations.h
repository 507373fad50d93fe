// The choices of a preview cell: the weight it draws with, the image scale, the rendering mode and
// where its colours come from. Their raw values are stored in settings and documents, so they
// never change; their cases are listed in picker order.
#pragma once

#include "OrvaneCore/Template/SFGlyphWeight.h"
#include "OrvaneCore/Values/RenderMode.h"
#include "OrvaneCore/Values/Scale.h"
#include "platform/foundation/RawValueEnum.h"

#include <string_view>

namespace OrvaneAppKit {

// The position of a case is used as an index into the title table and into
// OrvaneCore::allGlyphWeights, so inserting or moving one means changing those too. Stored values
// do not depend on the position, as they are the texts in RawValueCases below.
enum class PreviewWeight { ultraLight, thin, light, regular, medium, semibold, bold, heavy, black };
// The position indexes both the title table and the table in glyphScale.
enum class PreviewScale { small, medium, large };
// `multicolor` stands apart from the others: PreviewConfig::resolvedColours supplies no colours
// for it, whatever the colour source.
enum class PreviewMode { monochrome, hierarchical, palette, multicolor };
// `standard` is titled "Default".
enum class PreviewColourSource { standard, document, custom };

// The title tables are local to the functions, but the views in them point at string literals, so
// a returned title stays valid after the call.
std::string_view displayTitle(PreviewWeight weight);
std::string_view displayTitle(PreviewScale scale);
std::string_view displayTitle(PreviewMode mode);
std::string_view displayTitle(PreviewColourSource source);

// What the symbol renderer draws a cell with.
OrvaneCore::SFGlyphWeight glyphWeight(PreviewWeight weight);
// This and its two neighbours convert without a fallback: the argument must be one of the declared
// enumerators, not an arbitrary integer cast to the type.
OrvaneCore::Scale glyphScale(PreviewScale scale);
OrvaneCore::RenderMode renderMode(PreviewMode mode);

} // namespace OrvaneAppKit

// The raw texts are spelled out instead of being generated from the names, so an enumerator can be
// renamed in code while its stored text stays as it is.
template<> struct platform::RawValueCases<OrvaneAppKit::PreviewWeight> {
    static constexpr std::string_view typeName = "PreviewWeight";
    // A case missing from this list has no raw value to be stored or read by, and the compiler
    // does not notice, because the length is deduced.
    static constexpr std::array cases {
        std::pair {OrvaneAppKit::PreviewWeight::ultraLight, std::string_view {"ultraLight"}},
        std::pair {OrvaneAppKit::PreviewWeight::thin, std::string_view {"thin"}},
        std::pair {OrvaneAppKit::PreviewWeight::light, std::string_view {"light"}},
        std::pair {OrvaneAppKit::PreviewWeight::regular, std::string_view {"regular"}},
        std::pair {OrvaneAppKit::PreviewWeight::medium, std::string_view {"medium"}},
        std::pair {OrvaneAppKit::PreviewWeight::semibold, std::string_view {"semibold"}},
        std::pair {OrvaneAppKit::PreviewWeight::bold, std::string_view {"bold"}},
        std::pair {OrvaneAppKit::PreviewWeight::heavy, std::string_view {"heavy"}},
        std::pair {OrvaneAppKit::PreviewWeight::black, std::string_view {"black"}},
    };
};

template<> struct platform::RawValueCases<OrvaneAppKit::PreviewScale> {
    static constexpr std::string_view typeName = "PreviewScale";
    static constexpr std::array cases {
        std::pair {OrvaneAppKit::PreviewScale::small, std::string_view {"small"}},
        std::pair {OrvaneAppKit::PreviewScale::medium, std::string_view {"medium"}},
        std::pair {OrvaneAppKit::PreviewScale::large, std::string_view {"large"}},
    };
};

template<> struct platform::RawValueCases<OrvaneAppKit::PreviewMode> {
    static constexpr std::string_view typeName = "PreviewMode";
    static constexpr std::array cases {
        std::pair {OrvaneAppKit::PreviewMode::monochrome, std::string_view {"monochrome"}},
        std::pair {OrvaneAppKit::PreviewMode::hierarchical, std::string_view {"hierarchical"}},
        std::pair {OrvaneAppKit::PreviewMode::palette, std::string_view {"palette"}},
        std::pair {OrvaneAppKit::PreviewMode::multicolor, std::string_view {"multicolor"}},
    };
};

// The raw value of `standard` is "standard", not its title "Default"; text shown to the user must
// come from displayTitle.
template<> struct platform::RawValueCases<OrvaneAppKit::PreviewColourSource> {
    static constexpr std::string_view typeName = "PreviewColourSource";
    static constexpr std::array cases {
        std::pair {OrvaneAppKit::PreviewColourSource::standard, std::string_view {"standard"}},
        std::pair {OrvaneAppKit::PreviewColourSource::document, std::string_view {"document"}},
        std::pair {OrvaneAppKit::PreviewColourSource::custom, std::string_view {"custom"}},
    };
};

// These hashes let the enums be used as keys in unordered containers and be hashed as members of a
// PreviewConfig. They derive from the shared helper, so they add no code of their own.
template<>
struct std::hash<OrvaneAppKit::PreviewWeight> : platform::RawValueHash<OrvaneAppKit::PreviewWeight> {
};
template<> struct std::hash<OrvaneAppKit::PreviewScale> : platform::RawValueHash<OrvaneAppKit::PreviewScale> {
};
template<> struct std::hash<OrvaneAppKit::PreviewMode> : platform::RawValueHash<OrvaneAppKit::PreviewMode> {
};
template<>
struct std::hash<OrvaneAppKit::PreviewColourSource>
    : platform::RawValueHash<OrvaneAppKit::PreviewColourSource> {
};

// With these a keyed container can take the enums directly, as PreviewConfig's encode and decode
// do for weight, scale, mode and colour source. They come after the RawValueCases specialisations,
// which must be declared before they are first instantiated.
template<>
struct platform::Coding<OrvaneAppKit::PreviewWeight>
    : platform::RawValueEnumCoding<OrvaneAppKit::PreviewWeight> {
};
template<>
struct platform::Coding<OrvaneAppKit::PreviewScale>
    : platform::RawValueEnumCoding<OrvaneAppKit::PreviewScale> {
};
template<>
struct platform::Coding<OrvaneAppKit::PreviewMode> : platform::RawValueEnumCoding<OrvaneAppKit::PreviewMode> {
};
template<>
struct platform::Coding<OrvaneAppKit::PreviewColourSource>
    : platform::RawValueEnumCoding<OrvaneAppKit::PreviewColourSource> {
};
