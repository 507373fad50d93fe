#include "KQCanvasAppKit/RichTextFormat.h"

#include <QString>
#include <cctype>
#include <charconv>
#include <vector>

namespace KQCanvasAppKit::RichTextFormat {

std::string document(std::string_view text)
{
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0{\\fonttbl{\\f0\\fswiss Helvetica;}}\\f0 ";
    const QString utf16 = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    for (const QChar character : utf16) {
        const char16_t unit = character.unicode();
        if (unit == '\\' || unit == '{' || unit == '}') {
            rtf += '\\';
            rtf += static_cast<char>(unit);
        } else if (unit == '\n') {
            rtf += "\\par\n";
        } else if (unit == '\t') {
            rtf += "\\tab ";
        } else if (unit >= 0x20 && unit < 0x80) {
            rtf += static_cast<char>(unit);
        } else if (unit >= 0x20 || unit == '\r') {
            // Dropping the carriage return makes a CRLF pair a single \par, which the line feed's
            // own branch writes.
            if (unit == '\r')
                continue;
            // Signed 16-bit code units, each followed by one fallback character.
            rtf += "\\u";
            rtf += std::to_string(static_cast<int>(static_cast<std::int16_t>(unit)));
            rtf += '?';
        }
    }
    rtf += '}';
    return rtf;
}

namespace {

// Groups whose text is not part of the document.
bool isIgnoredDestination(std::string_view word)
{
    for (const std::string_view destination : {"fonttbl", "colortbl", "stylesheet", "info", "pict", "header",
             "footer", "object", "listtable", "listoverridetable", "generator"})
        if (word == destination)
            return true;
    return false;
}

} // namespace

std::optional<std::string> plainText(std::string_view rtf)
{
    std::size_t start = 0;
    while (start < rtf.size() && std::isspace(static_cast<unsigned char>(rtf[start])))
        ++start;
    // Leading white space is tolerated before the signature. An RTF document without text gives an
    // empty string, not none.
    if (rtf.substr(start, 5) != "{\\rtf")
        return std::nullopt;
    struct Group {
        bool skipped = false;
        int unicodeSkip = 1;
    };
    std::vector<Group> groups;
    std::u16string text;
    int pendingSkip = 0;
    std::size_t index = start;
    while (index < rtf.size()) {
        const char c = rtf[index];
        if (c == '{') {
            groups.push_back(groups.empty() ? Group {} : groups.back());
            ++index;
            continue;
        }
        if (c == '}') {
            if (!groups.empty())
                groups.pop_back();
            ++index;
            continue;
        }
        const bool skipped = !groups.empty() && groups.back().skipped;
        if (c == '\\' && index + 1 < rtf.size()) {
            const char next = rtf[index + 1];
            if (next == '\\' || next == '{' || next == '}') {
                if (!skipped && pendingSkip == 0)
                    text += static_cast<char16_t>(next);
                else if (pendingSkip > 0)
                    --pendingSkip;
                index += 2;
                continue;
            }
            if (next == '\'') {
                unsigned value = 0;
                const char* begin = rtf.data() + index + 2;
                // Capping the end keeps an escape cut off by the end of the data from being read
                // past it. The index may then jump beyond the size, which simply ends the loop.
                const char* end = rtf.data() + std::min(rtf.size(), index + 4);
                std::from_chars(begin, end, value, 16);
                if (pendingSkip > 0)
                    --pendingSkip;
                else if (!skipped)
                    text += static_cast<char16_t>(value);
                index += 4;
                continue;
            }
            if (next == '*') {
                if (!groups.empty())
                    groups.back().skipped = true;
                index += 2;
                continue;
            }
            if (!std::isalpha(static_cast<unsigned char>(next))) {
                index += 2;
                continue;
            }
            std::size_t cursor = index + 1;
            while (cursor < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[cursor])))
                ++cursor;
            const std::string_view word = rtf.substr(index + 1, cursor - index - 1);
            int parameter = 0;
            bool hasParameter = false;
            if (cursor < rtf.size()
                && (rtf[cursor] == '-' || std::isdigit(static_cast<unsigned char>(rtf[cursor])))) {
                const auto result = std::from_chars(rtf.data() + cursor, rtf.data() + rtf.size(), parameter);
                // A lone '-' or a number too large for int fails here, and the word then counts as
                // having no parameter.
                hasParameter = result.ec == std::errc();
                cursor = static_cast<std::size_t>(result.ptr - rtf.data());
            }
            // One space after a control word is its delimiter, so "\b word" gives "word" without a
            // leading space.
            if (cursor < rtf.size() && rtf[cursor] == ' ')
                ++cursor;
            index = cursor;
            if (isIgnoredDestination(word) && !groups.empty()) {
                groups.back().skipped = true;
            } else if (skipped) {
            } else if (word == "par" || word == "line") {
                text += u'\n';
            } else if (word == "tab") {
                text += u'\t';
            } else if (word == "uc" && hasParameter && !groups.empty()) {
                groups.back().unicodeSkip = std::max(0, parameter);
            } else if (word == "u" && hasParameter) {
                // Undoes the signed form: -10179 + 65536 = 55357, the first surrogate of U+1F600.
                text += static_cast<char16_t>(parameter < 0 ? parameter + 65536 : parameter);
                pendingSkip = groups.empty() ? 1 : groups.back().unicodeSkip;
            }
            continue;
        }
        // Raw line breaks only lay out the RTF source; the one written after \par must not add a
        // second newline.
        if (c == '\r' || c == '\n') {
            ++index;
            continue;
        }
        if (pendingSkip > 0)
            --pendingSkip;
        else if (!skipped)
            text += static_cast<char16_t>(static_cast<unsigned char>(c));
        ++index;
    }
    // The two halves of a surrogate pair, appended separately, become one UTF-8 character here.
    return QString::fromStdU16String(text).toStdString();
}

} // namespace KQCanvasAppKit::RichTextFormat
