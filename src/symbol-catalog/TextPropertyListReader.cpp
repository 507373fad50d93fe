// The old-style text form: "quoted" or bare strings, { key = value; } maps, ( a, b ) lists and
// <hex> bytes, with // and /* */ comments; a .strings file is a map without its braces. The text
// is UTF-8, or UTF-16 with a byte order mark.

#include "symbol-catalog/PropertyList.h"

#include "platform/foundation/UTF8.h"

#include <cctype>
#include <cstring>
#include <string_view>

namespace KQSymbolCatalog::detail {

namespace {

// UTF-16 of either byte order to UTF-8; unpaired surrogates become U+FFFD.
std::string fromUTF16(std::span<const std::uint8_t> bytes, bool bigEndian)
{
    // Works two bytes at a time. The index + 1 bound means a last odd byte is dropped rather than
    // read past the end.
    std::string out;
    auto unit = [&](std::size_t index) -> char16_t {
        return bigEndian ? char16_t((bytes[index] << 8) | bytes[index + 1])
                         : char16_t((bytes[index + 1] << 8) | bytes[index]);
    };
    for (std::size_t index = 0; index + 1 < bytes.size(); index += 2) {
        char32_t code = unit(index);
        // A high surrogate needs a whole second unit after it, hence index + 3. At the very end of
        // the text it falls through to the branch below and becomes U+FFFD.
        if (code >= 0xD800 && code < 0xDC00 && index + 3 < bytes.size()) {
            char32_t low = unit(index + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
                // 0x1F600. The extra step of two skips the low half just used. When the second
                // unit is not a low surrogate the index stays, so that unit is decoded by itself
                // on the next pass.
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                index += 2;
            } else {
                code = 0xFFFD;
            }
        } else if (code >= 0xD800 && code < 0xE000) {
            code = 0xFFFD;
        }
        platform::UTF8::append(out, code);
    }
    return out;
}

// strchr also finds the terminating zero of its list, so '\0' counts as bare. As peek() gives '\0'
// at the end, callers must test atEnd() first.
bool isBareCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
        || std::strchr("_$+/:.-", c);
}

// A recursive descent parser over one cursor. Each parse method leaves m_position just past what
// it read, except parseEntries, which leaves a closing brace to its caller. A failure is an empty
// optional that passes straight up: there is no recovery and no partial result.
class Parser {
public:
    explicit Parser(std::string_view text)
        : m_text(text)
    {
    }

    // Tells the two layouts apart by reading one string and looking for '=' after it. If there is
    // none, the cursor goes back and the text is read as a single value. Text with nothing but
    // blanks and comments gives an empty dictionary.
    std::optional<PropertyList> parseDocument()
    {
        skip();
        if (atEnd())
            return PropertyList {PropertyListDictionary {}};
        // A .strings file: key = value pairs without braces.
        std::size_t mark = m_position;
        if (auto key = parseString()) {
            skip();
            if (peek() == '=') {
                // The trial read has used up the first key, and parseEntries wants to read it
                // itself. From here on a failure is final: the single value form is not tried.
                m_position = mark;
                auto dictionary = parseEntries(true);
                if (!dictionary)
                    return std::nullopt;
// GCC 12 takes the other alternatives of a dictionary moved into a value for read uninitialised.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
                return PropertyList {std::move(*dictionary)};
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
            }
        }
        m_position = mark;
        auto value = parseValue(0);
        skip();
        // Anything left after the value, other than blanks and comments, rejects the whole
        // document.
        if (!value || !atEnd())
            return std::nullopt;
        return value;
    }

private:
    bool atEnd() const
    {
        return m_position >= m_text.size();
    }
    // The '\0' at the end matches no punctuation, so tests such as peek() == ';' need no end check
    // of their own.
    char peek() const
    {
        return atEnd() ? '\0' : m_text[m_position];
    }

    // Runs only between tokens. Slashes are bare characters, so a//b read as a bare string stays
    // whole, while // at the start of a token opens a comment. An unclosed comment runs to the end
    // of the text.
    void skip()
    {
        while (!atEnd()) {
            char c = peek();
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                ++m_position;
            } else if (m_text.substr(m_position).starts_with("//")) {
                auto end = m_text.find('\n', m_position);
                m_position = end == std::string_view::npos ? m_text.size() : end + 1;
            } else if (m_text.substr(m_position).starts_with("/*")) {
                auto end = m_text.find("*/", m_position + 2);
                m_position = end == std::string_view::npos ? m_text.size() : end + 2;
            } else {
                return;
            }
        }
    }

    // A bare string must have at least one character, while a quoted one may be empty. So an empty
    // optional means no string here, and an empty string is a real value.
    std::optional<std::string> parseString()
    {
        if (peek() == '"')
            return parseQuoted();
        std::size_t start = m_position;
        // Without the atEnd() test the '\0' from peek() would count as bare and the cursor would
        // never stop.
        while (!atEnd() && isBareCharacter(peek()))
            ++m_position;
        if (m_position == start)
            return std::nullopt;
        return std::string(m_text.substr(start, m_position - start));
    }

    std::optional<std::string> parseQuoted()
    {
        ++m_position;
        std::string out;
        // Bytes other than the backslash and closing quote are copied as they are, line breaks and
        // UTF-8 sequences included. Leaving the loop means the closing quote never came.
        while (!atEnd()) {
            char c = m_text[m_position++];
            if (c == '"')
                return out;
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            if (atEnd())
                return std::nullopt;
            char escape = m_text[m_position++];
            switch (escape) {
            case 'n':
                out.push_back('\n');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 'a':
                out.push_back('\a');
                break;
            case 'b':
                out.push_back('\b');
                break;
            case 'f':
                out.push_back('\f');
                break;
            case 'v':
                out.push_back('\v');
                break;
            case 'U':
            case 'u': {
                char32_t code = 0;
                int digits = 0;
                // Takes one to four hex digits and stops early at any other character: \U0041
                // gives 4 * 16 + 1 = 65, the letter A.
                while (digits < 4 && !atEnd() && std::isxdigit(static_cast<unsigned char>(peek()))) {
                    char h = m_text[m_position++];
                    // Setting bit 0x20 lowers the letter, so F and f both give 15.
                    code = code * 16 + char32_t(h <= '9' ? h - '0' : (h | 0x20) - 'a' + 10);
                    ++digits;
                }
                if (digits == 0)
                    return std::nullopt;
                // Each escape is decoded alone, so a surrogate value becomes U+FFFD.
                platform::UTF8::append(out, code >= 0xD800 && code < 0xE000 ? 0xFFFD : code);
                break;
            }
            default:
                // The first octal digit is already read, and up to two more follow. The result is
                // a code point, not a raw byte: \351 gives 3, 29, then 233, written as the two
                // UTF-8 bytes of U+00E9. The mask keeps it below 256, so \777 (511) becomes 255.
                if (escape >= '0' && escape <= '7') {
                    int code = escape - '0';
                    for (int digits = 1; digits < 3 && peek() >= '0' && peek() <= '7'; ++digits)
                        code = code * 8 + (m_text[m_position++] - '0');
                    platform::UTF8::append(out, char32_t(code & 0xFF));
                } else {
                    // Any other escaped character stands for itself, which covers \" and \\.
                    out.push_back(escape);
                }
            }
        }
        return std::nullopt;
    }

    // With untilEnd the pairs run to the end of the text and a stray brace fails as a missing key.
    // Without it they stop at the closing brace, which is not consumed. Every pair needs its
    // semicolon, the last one too.
    std::optional<PropertyListDictionary> parseEntries(bool untilEnd, int depth = 0)
    {
        PropertyListDictionary dictionary;
        while (true) {
            skip();
            if (untilEnd ? atEnd() : peek() == '}')
                return dictionary;
            auto key = parseString();
            if (!key)
                return std::nullopt;
            skip();
            if (peek() != '=')
                return std::nullopt;
            ++m_position;
            skip();
            auto value = parseValue(depth + 1);
            if (!value)
                return std::nullopt;
            skip();
            if (peek() != ';')
                return std::nullopt;
            ++m_position;
            // A repeated key keeps the later value.
            dictionary[*key] = std::move(*value);
        }
    }

    std::optional<PropertyList> parseValue(int depth)
    {
        // Bounds the recursion, so deeply nested input fails instead of exhausting the stack.
        if (depth > propertyListMaximumDepth)
            return std::nullopt;
        skip();
        char c = peek();
        if (c == '{') {
            ++m_position;
            auto dictionary = parseEntries(false, depth);
            if (!dictionary || peek() != '}')
                return std::nullopt;
            ++m_position;
// As in parseDocument.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
            return PropertyList {std::move(*dictionary)};
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
        }
        if (c == '(') {
            ++m_position;
            PropertyListArray array;
            skip();
            // A comma may come before the closing bracket, so (a, b,) has two items, but (a b) and
            // (, a) fail. Unclosed lists end too, because parseValue fails at the end of the text.
            while (peek() != ')') {
                auto value = parseValue(depth + 1);
                if (!value)
                    return std::nullopt;
                array.push_back(std::move(*value));
                skip();
                if (peek() == ',') {
                    ++m_position;
                    skip();
                } else if (peek() != ')') {
                    return std::nullopt;
                }
            }
            ++m_position;
            return PropertyList {std::move(array)};
        }
        if (c == '<') {
            ++m_position;
            platform::Data bytes;
            // Holds the first digit of a pair, or -1 between pairs. Blanks may fall anywhere: <4a
            // 6F> gives 4 * 16 + 10 = 74, then 111.
            int half = -1;
            while (!atEnd() && peek() != '>') {
                char h = m_text[m_position++];
                if (h == ' ' || h == '\t' || h == '\r' || h == '\n')
                    continue;
                if (!std::isxdigit(static_cast<unsigned char>(h)))
                    return std::nullopt;
                int nibble = h <= '9' ? h - '0' : (h | 0x20) - 'a' + 10;
                if (half < 0) {
                    half = nibble;
                } else {
                    bytes.push_back(static_cast<std::uint8_t>(half * 16 + nibble));
                    half = -1;
                }
            }
            // Fails on a missing '>' and on an odd number of digits.
            if (atEnd() || half >= 0)
                return std::nullopt;
            ++m_position;
            return PropertyList {std::move(bytes)};
        }
        // Numbers get no type of their own here: a bare 12 comes back as the string "12".
        auto text = parseString();
        if (!text)
            return std::nullopt;
        return PropertyList {std::move(*text)};
    }

    // Only a view, so the text must outlive the parser.
    std::string_view m_text;
    std::size_t m_position = 0;
};

} // namespace

std::optional<PropertyList> readTextPropertyList(std::span<const std::uint8_t> bytes)
{
    // Declared outside the branches because text may point into it until parsing is done.
    std::string converted;
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        converted = fromUTF16(bytes.subspan(2), false);
        text = converted;
    } else if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) {
        converted = fromUTF16(bytes.subspan(2), true);
        text = converted;
    } else if (text.starts_with("\xef\xbb\xbf")) {
        // The mark is not a bare character, so leaving it in would make the first token fail.
        text.remove_prefix(3);
    }
    return Parser(text).parseDocument();
}

} // namespace KQSymbolCatalog::detail
