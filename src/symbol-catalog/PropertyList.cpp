#include "symbol-catalog/PropertyList.h"

#include <algorithm>
#include <string_view>

namespace KQSymbolCatalog {

std::optional<PropertyList> readPropertyList(std::span<const std::uint8_t> bytes)
{
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.starts_with("bplist00"))
        return detail::readBinaryPropertyList(bytes);
    std::string_view start = text.substr(0, std::min<std::size_t>(text.size(), 512));
    if (start.starts_with("\xef\xbb\xbf"))
        start.remove_prefix(3);
    std::size_t first = start.find_first_not_of(" \t\r\n");
    if (first != std::string_view::npos && start.substr(first).starts_with("<?xml"))
        return detail::readXMLPropertyList(bytes);
    if (first != std::string_view::npos && start.substr(first).starts_with("<!DOCTYPE plist"))
        return detail::readXMLPropertyList(bytes);
    if (first != std::string_view::npos && start.substr(first).starts_with("<plist"))
        return detail::readXMLPropertyList(bytes);
    return detail::readTextPropertyList(bytes);
}

void detail::appendUTF8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

} // namespace KQSymbolCatalog
