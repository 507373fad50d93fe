/*
 * Converts between UTF-8 text and RTF in two independent directions. Writing goes through UTF-16,
 * because RTF escapes characters beyond ASCII as 16-bit units. Reading is a single pass over the
 * bytes with a stack of group states, one entry pushed per opening brace, that says whether text
 * is hidden and how many fallback characters follow a Unicode escape. Two values live outside the
 * stack and carry over from one token to the next: the fallback characters still to drop and a
 * high surrogate waiting for its other half.
 */
#include "KQCanvasAppKit/Clipboard/RichTextFormat.h"

#include "platform/foundation/UTF8.h"
#include "platform/text/UTF16.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <vector>

namespace KQCanvasAppKit::RichTextFormat {

std::string document(std::string_view text)
{
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0{\\fonttbl{\\f0\\fswiss Helvetica;}}\\f0 ";
    for (const char16_t unit : platform::toUTF16(text)) {
        if (unit == '\\' || unit == '{' || unit == '}') {
            rtf += '\\';
            rtf += static_cast<char>(unit);
        } else if (unit == '\n') {
            // The line feed ends the control word and is not text itself; a carriage return
            // matches no branch and is dropped, so CR LF gives one \par.
            rtf += "\\par\n";
        } else if (unit == '\t') {
            // The space ends the control word; without it a following letter would be read as part
            // of the name.
            rtf += "\\tab ";
        } else if (unit >= 0x20 && unit < 0x80) {
            rtf += static_cast<char>(unit);
        } else if (unit >= 0x20) {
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

// Windows code page 1252, the ANSI code page RTF writers use by default, above 0x7F.
char32_t fromCP1252(unsigned char byte)
{
    static constexpr std::array<char32_t, 32> high
        = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039,
            0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    if (byte >= 0x80 && byte < 0xA0)
        return high[byte - 0x80];
    // Outside 0x80 to 0x9F the code page agrees with Unicode, so the byte is already the code
    // point.
    return byte;
}

bool isHiddenDestination(std::string_view word)
{
    static constexpr std::array<std::string_view, 16> hidden
        = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "header", "footer", "headerl", "headerr",
            "footerl", "footerr", "listtable", "listoverridetable", "rsidtbl", "generator", "object"};
    for (const auto name : hidden) {
        if (word == name)
            return true;
    }
    return false;
}

// What a group inherits from the one around it and loses at its closing brace.
struct GroupState {
    bool hidden = false;
    int unicodeSkip = 1;
};

} // namespace

std::optional<std::string> plainText(std::string_view rtf)
{
    // Leading white space before the document, as some writers leave it, is not part of it.
    rtf.remove_prefix(std::min(rtf.size(), rtf.find_first_not_of(" \t\r\n")));
    // Input of white space alone has been trimmed to nothing by the clamped prefix above, and is
    // refused here.
    if (!rtf.starts_with("{\\rtf"))
        return std::nullopt;
    std::string out;
    // The bottom entry is never popped, so back() stays valid even with surplus closing braces.
    std::vector<GroupState> stack {GroupState {}};
    // Characters still to drop after a \u escape (its ANSI stand-ins).
    int pendingSkip = 0;
    // A UTF-16 high surrogate waiting for its pair.
    char32_t highSurrogate = 0;
    auto emit = [&](char32_t code) {
        if (!stack.back().hidden)
            platform::UTF8::append(out, code);
    };
    std::size_t index = 0;
    while (index < rtf.size()) {
        const char c = rtf[index];
        if (c == '{') {
            // The copy makes a group nested in a hidden one hidden as well.
            stack.push_back(stack.back());
            ++index;
            // The \* marks a destination that readers may ignore, so the whole group is hidden. It
            // is only peeked at; the loop then reads it as a symbol without output.
            if (rtf.substr(index).starts_with("\\*"))
                stack.back().hidden = true;
            continue;
        }
        if (c == '}') {
            if (stack.size() > 1)
                stack.pop_back();
            // Fallback characters do not reach past the end of their group.
            pendingSkip = 0;
            ++index;
            continue;
        }
        // Raw line breaks only lay out the source: they are neither text nor counted as fallback
        // characters.
        if (c == '\r' || c == '\n') {
            ++index;
            continue;
        }
        if (c != '\\') {
            if (pendingSkip > 0)
                --pendingSkip;
            else
                emit(static_cast<unsigned char>(c));
            ++index;
            continue;
        }
        // A control symbol or control word.
        ++index;
        if (index >= rtf.size())
            break;
        const char symbol = rtf[index];
        if (!std::isalpha(static_cast<unsigned char>(symbol))) {
            ++index;
            if (symbol == '\'') {
                unsigned value = 0;
                const auto hex = rtf.substr(index, 2);
                const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
                // Moves past just the digits that were read, so a malformed escape does not
                // swallow the text after it.
                index += static_cast<std::size_t>(end - hex.data());
                // A whole hex escape counts as one fallback character.
                if (pendingSkip > 0)
                    --pendingSkip;
                else if (error == std::errc {})
                    emit(fromCP1252(static_cast<unsigned char>(value)));
            } else if (symbol == '\\' || symbol == '{' || symbol == '}') {
                emit(static_cast<unsigned char>(symbol));
            } else if (symbol == '~') {
                emit(0x00A0);
            } else if (symbol == '_') {
                emit(0x2011);
            } else if (symbol == '\r' || symbol == '\n') {
                emit('\n');
            }
            continue;
        }
        const std::size_t wordStart = index;
        while (index < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[index])))
            ++index;
        const std::string_view word = rtf.substr(wordStart, index - wordStart);
        std::optional<int> parameter;
        {
            const std::size_t numberStart = index;
            if (index < rtf.size() && rtf[index] == '-')
                ++index;
            while (index < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[index])))
                ++index;
            int value = 0;
            const auto digits = rtf.substr(numberStart, index - numberStart);
            // A lone minus sign or a number too large for int leaves the word without a parameter.
            if (!digits.empty()
                && std::from_chars(digits.data(), digits.data() + digits.size(), value).ec == std::errc {})
                parameter = value;
        }
        // One space belongs to the control word as its delimiter; a second one is text.
        if (index < rtf.size() && rtf[index] == ' ')
            ++index;
        if (isHiddenDestination(word)) {
            // Hides the rest of the current group; the closing brace brings back the outer group's
            // state.
            stack.back().hidden = true;
        } else if (word == "par" || word == "line" || word == "sect" || word == "page") {
            emit('\n');
        } else if (word == "tab") {
            emit('\t');
        } else if (word == "uc" && parameter) {
            stack.back().unicodeSkip = std::max(0, *parameter);
        } else if (word == "u" && parameter) {
            // The wrap to 16 bits undoes the signed form: -10179 becomes 0xD83D, and so does 55357
            // from a writer that leaves it unsigned.
            const auto unit = static_cast<char32_t>(static_cast<std::uint16_t>(*parameter));
            if (unit >= 0xD800 && unit < 0xDC00) {
                highSurrogate = unit;
            } else if (unit >= 0xDC00 && unit < 0xE000 && highSurrogate) {
                // For 0xD83D and 0xDE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The high half
                // stays held while the fallback character between the two escapes is dropped.
                emit(0x10000 + ((highSurrogate - 0xD800) << 10) + (unit - 0xDC00));
                highSurrogate = 0;
            } else {
                emit(unit);
                highSurrogate = 0;
            }
            pendingSkip = stack.back().unicodeSkip;
        } else if (word == "emdash") {
            emit(0x2014);
        } else if (word == "endash") {
            emit(0x2013);
        } else if (word == "lquote") {
            emit(0x2018);
        } else if (word == "rquote") {
            emit(0x2019);
        } else if (word == "ldblquote") {
            emit(0x201C);
        } else if (word == "rdblquote") {
            emit(0x201D);
        } else if (word == "bullet") {
            emit(0x2022);
        }
    }
    // Groups left open at the end are not an error; the text gathered so far is returned.
    return out;
}

} // namespace KQCanvasAppKit::RichTextFormat
