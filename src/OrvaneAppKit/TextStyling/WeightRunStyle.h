// A text run's values at all three master weights, carried through an attributed text that shows
// only one weight, so that reading the text back at that weight keeps the other two.
#pragma once

#include "KQText/TextAttributes.h"
#include "OrvaneCore/Values/Weighted.h"

#include <optional>
#include <string>

namespace OrvaneAppKit {

struct WeightRunStyle {
    OrvaneCore::Weighted<std::string> fontName;
    OrvaneCore::Weighted<double> fontSize;
    OrvaneCore::Weighted<double> kerning;
    // The tracking of the whole text.
    OrvaneCore::Weighted<double> tracking;

    // The attribute value that holds the style.
    KQText::TextAttributeValue attributeValue() const;
    // None when the attributes hold no style or one that cannot be read.
    static std::optional<WeightRunStyle> from(const KQText::TextAttributes& attributes);

    friend bool operator==(const WeightRunStyle&, const WeightRunStyle&) = default;
};

} // namespace OrvaneAppKit

template<> struct std::hash<OrvaneAppKit::WeightRunStyle> {
    std::size_t operator()(const OrvaneAppKit::WeightRunStyle& style) const
    {
        return OrvaneCore::hashMembers(style.fontName, style.fontSize, style.kerning, style.tracking);
    }
};
