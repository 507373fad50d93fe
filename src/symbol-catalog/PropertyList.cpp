/*
 * Chooses the reader by how the bytes begin. What looks like neither binary nor XML goes to the
 * text reader, which thereby decides whether unknown data is refused.
 */
#include "symbol-catalog/PropertyList.h"

#include <algorithm>
#include <string_view>

namespace KQSymbolCatalog {

std::optional<PropertyList> readPropertyList(std::span<const std::uint8_t> bytes)
{
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.starts_with("bplist00"))
        return detail::readBinaryPropertyList(bytes);
    // Only the view is cut to 512 bytes and stripped of its byte order mark; the chosen reader
    // still gets all the bytes.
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

} // namespace KQSymbolCatalog
