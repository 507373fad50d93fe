// What an icon dragged out of the symbol library carries to a document window: the icon's
// identifier within its source and its title, as a small JSON object under one private pasteboard
// type. Anything that does not read back as such is no library icon.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace OrvaneAppKit {

struct SymbolLibraryDragPayload {
    static constexpr std::string_view pasteboardType = "com.orvane.symbol-library-icon";

    std::string iconID;
    std::string title;

    // {"iconID": …, "title": …}, compact.
    std::string json() const;
    // Both members must be strings; others are ignored. None for anything else.
    static std::optional<SymbolLibraryDragPayload> fromJSON(std::string_view text);

    friend bool operator==(const SymbolLibraryDragPayload&, const SymbolLibraryDragPayload&) = default;
};

} // namespace OrvaneAppKit

template<> struct std::hash<OrvaneAppKit::SymbolLibraryDragPayload> {
    std::size_t operator()(const OrvaneAppKit::SymbolLibraryDragPayload& payload) const noexcept
    {
        return std::hash<std::string> {}(payload.iconID) ^ (std::hash<std::string> {}(payload.title) << 1);
    }
};
