/*
 * Translates between pasteboard identifiers and MIME types. Both directions share one table; what
 * it lacks is carried by a prefix, "application/x-" on an identifier or "mime:" on a foreign MIME
 * type. Reading compares a lowercased copy without spaces or parameters, but takes private and
 * foreign names from the original text.
 */
#include "platform/ui/PasteboardType.h"

#include <array>
#include <cctype>
#include <utility>

namespace platform::PasteboardType {

namespace {

// The editor's own identifiers: those of the application and those of its documents' contents.
constexpr std::array<std::string_view, 2> privatePrefixes {"com.fernwick.orvane.", "com.orvane."};
// Also compared with lowercased text, like the private prefixes, so all of them must be written in
// lower case.
constexpr std::string_view privateMimePrefix = "application/x-";
constexpr std::string_view foreignPrefix = "mime:";

constexpr std::array<std::pair<std::string_view, std::string_view>, 9> known {{
    {svg, "image/svg+xml"},
    {pdf, "application/pdf"},
    {png, "image/png"},
    {tiff, "image/tiff"},
    {jpeg, "image/jpeg"},
    {utf8PlainText, "text/plain;charset=utf-8"},
    {rtf, "text/rtf"},
    {html, "text/html"},
    {fileURL, "text/uri-list"},
}};

std::string lowered(std::string_view text)
{
    // "Text/HTML; Charset=X" becomes "text/html;charset=x".
    std::string result;
    for (char character : text) {
        if (character != ' ')
            result.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(character))));
    }
    return result;
}

} // namespace

std::string mimeType(std::string_view type)
{
    for (const auto& [identifier, mime] : known) {
        if (identifier == type)
            return std::string(mime);
    }
    // Undoes the wrapping of fromMimeType: "mime:image/webp" goes out as "image/webp".
    if (type.starts_with(foreignPrefix))
        return std::string(type.substr(foreignPrefix.size()));
    return std::string(privateMimePrefix) + std::string(type);
}

std::string fromMimeType(std::string_view mimeType)
{
    const std::string mime = lowered(mimeType);
    // Without a semicolon find returns npos, and substr then keeps the whole text.
    const std::string essence = mime.substr(0, mime.find(';'));
    // Plain text in any spelling is read as UTF-8, which is what Qt hands out.
    if (essence == "text/plain")
        return std::string(utf8PlainText);
    // A second spelling that is only read; rtf is written as "text/rtf" from the table.
    if (essence == "application/rtf")
        return std::string(rtf);
    // Inside the loop known is the MIME text of the row, while the range is still the table. The
    // plain text row cannot match here because it contains a parameter, which is why that type is
    // handled above.
    for (const auto& [identifier, known] : known) {
        if (known == essence)
            return std::string(identifier);
    }
    const auto isPrivate = [&] {
        for (const std::string_view prefix : privatePrefixes)
            if (essence.starts_with(std::string(privateMimePrefix) + std::string(prefix)))
                return true;
        return false;
    };
    if (isPrivate()) {
        // Our identifiers keep their case; only the parameters go.
        std::string_view original = mimeType.substr(0, mimeType.find(';'));
        while (!original.empty() && original.back() == ' ')
            original.remove_suffix(1);
        // Cuts the 14 characters of "application/x-" from the original spelling.
        return std::string(original.substr(privateMimePrefix.size()));
    }
    // The full text is kept, parameters and case included, so that it can be sent out again
    // unchanged.
    return std::string(foreignPrefix) + std::string(mimeType);
}

} // namespace platform::PasteboardType
