#pragma once

// One item on a pasteboard with its representations: the same content in several types (a shape
// as our private type, as SVG and as PNG), in the order the writer offered them, best first.

#include "platform/foundation/Data.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

struct PasteboardItem {
    std::vector<std::pair<std::string, Data>> representations;

    // Replaces the representation of the type, or adds it last.
    void setData(std::string type, Data data);
    void setString(std::string type, std::string_view text);
    const Data* data(std::string_view type) const;
    std::optional<std::string> string(std::string_view type) const;
    std::vector<std::string> types() const;

    friend bool operator==(const PasteboardItem&, const PasteboardItem&) = default;
};

} // namespace platform

template<> struct std::hash<platform::PasteboardItem> {
    std::size_t operator()(const platform::PasteboardItem& item) const noexcept;
};
