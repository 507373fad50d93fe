// A picture of an icon, a category or a source: an SVG document, an encoded image, or the name of
// a system symbol that the host draws itself.
#pragma once

#include "icon-source-contract/ContractJSON.h"

#include "platform/foundation/Data.h"

#include <functional>
#include <string>

namespace KQIconSourceContract {

struct IconRendition {
    enum class Kind { svg, imageData, systemSymbol };

    Kind kind = Kind::systemSymbol;
    // svg and imageData: the document's bytes and whether only coverage counts.
    platform::Data data;
    bool isTemplate = false;
    // systemSymbol: the symbol's name.
    std::string name;

    static IconRendition svg(platform::Data data, bool isTemplate);
    static IconRendition imageData(platform::Data data, bool isTemplate);
    static IconRendition systemSymbol(std::string name);

    friend bool operator==(const IconRendition&, const IconRendition&) = default;
};

OrderedJSON toJSON(const IconRendition& rendition);
// An unknown "kind" throws IconSourceFailure with decodingUnsupported.
template<> IconRendition fromJSON<IconRendition>(const platform::JSONValue& json);

} // namespace KQIconSourceContract

template<> struct std::hash<KQIconSourceContract::IconRendition> {
    std::size_t operator()(const KQIconSourceContract::IconRendition& rendition) const noexcept;
};
