// Reading JSON text for the contract. A reply holds a payload of many megabytes as one Base64
// string inside another, so strings are scanned in runs rather than one character at a time. The
// rules are those of the platform's reader: strict grammar and UTF-8, nesting at most 512 deep,
// numbers within the double range, a leading byte order mark skipped, any value at the top level.

#include "icon-source-contract/ContractJSON.h"

#include "platform/foundation/UTF8.h"

#include <charconv>
#include <cmath>

namespace KQIconSourceContract {

namespace {

// The top-level value has depth 0, and a value at depth 512 is the last one accepted. The limit
// bounds the recursion and so the stack use.
constexpr int maximumNestingDepth = 512;

// A recursive-descent parser over one cursor, m_position. document is the entry point and starts
// from the beginning, so a Reader serves for one parse. Each parse function is called with the
// cursor on the first character of its item and leaves it just past the last one; whitespace
// between items is skipped by the callers. Errors leave through fail, which throws, so no function
// returns a partial result.
class Reader {
public:
    explicit Reader(std::string_view text)
        : m_text(text)
    {
    }

    platform::JSONValue document()
    {
        if (m_text.starts_with("\xef\xbb\xbf"))
            m_position = 3;
        skipWhitespace();
        platform::JSONValue value = parseValue(0);
        skipWhitespace();
        // Only whitespace may follow the value: "1 2" fails here at offset 2.
        if (m_position != m_text.size())
            fail("unexpected text after the value");
        return value;
    }

private:
    [[noreturn]] void fail(const char* reason) const
    {
        // The offset counts bytes from the start of the text, including a byte order mark.
        throw ContractDecodingError("The data is not valid JSON: " + std::string(reason) + " at offset "
            + std::to_string(m_position) + ".");
    }

    bool atEnd() const { return m_position >= m_text.size(); }
    // The NUL returned at the end matches no expected character, so callers need no separate end
    // check. A real NUL in the text is refused the same way.
    char peek() const { return atEnd() ? '\0' : m_text[m_position]; }

    void skipWhitespace()
    {
        while (!atEnd()) {
            char c = m_text[m_position];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
                return;
            ++m_position;
        }
    }

    void expectWord(std::string_view word)
    {
        // substr shortens itself near the end, so a cut-off word such as "tru" simply compares
        // unequal.
        if (m_text.substr(m_position, word.size()) != word)
            fail("unexpected character");
        m_position += word.size();
    }

    platform::JSONValue parseValue(int depth)
    {
        if (depth > maximumNestingDepth)
            fail("too deeply nested");
        switch (peek()) {
        case '{':
            return parseObject(depth);
        case '[':
            return parseArray(depth);
        case '"':
            return parseString();
        case 't':
            expectWord("true");
            return true;
        case 'f':
            expectWord("false");
            return false;
        case 'n':
            expectWord("null");
            return nullptr;
        // Everything else is tried as a number, so a stray character or the end of the text is
        // reported by parseNumber as an unexpected character.
        default:
            return parseNumber();
        }
    }

    platform::JSONValue parseObject(int depth)
    {
        ++m_position;
        platform::JSONValue object = platform::JSONValue::object();
        skipWhitespace();
        // An empty object is recognised only here. After a comma the loop insists on a key, so
        // {"a":1,} is refused.
        if (peek() == '}') {
            ++m_position;
            return object;
        }
        while (true) {
            skipWhitespace();
            if (peek() != '"')
                fail("expected a key");
            std::string key = parseString();
            skipWhitespace();
            if (peek() != ':')
                fail("expected ':'");
            ++m_position;
            skipWhitespace();
            // A repeated key overwrites the earlier value: {"a":1,"a":2} gives 2.
            object[key] = parseValue(depth + 1);
            skipWhitespace();
            if (peek() == ',') {
                ++m_position;
                continue;
            }
            if (peek() == '}') {
                ++m_position;
                return object;
            }
            fail("expected ',' or '}'");
        }
    }

    platform::JSONValue parseArray(int depth)
    {
        ++m_position;
        platform::JSONValue array = platform::JSONValue::array();
        skipWhitespace();
        // As with objects, "]" is accepted here or after an element, not after a comma; [1,] fails
        // when parseValue meets the bracket.
        if (peek() == ']') {
            ++m_position;
            return array;
        }
        while (true) {
            skipWhitespace();
            array.push_back(parseValue(depth + 1));
            skipWhitespace();
            if (peek() == ',') {
                ++m_position;
                continue;
            }
            if (peek() == ']') {
                ++m_position;
                return array;
            }
            fail("expected ',' or ']'");
        }
    }

    char32_t parseHex4()
    {
        // Checked once for all four digits, so the loop can read without testing for the end.
        if (m_position + 4 > m_text.size())
            fail("incomplete \\u escape");
        char32_t code = 0;
        for (int index = 0; index < 4; ++index) {
            char c = m_text[m_position++];
            int digit = c >= '0' && c <= '9' ? c - '0'
                : c >= 'a' && c <= 'f'       ? c - 'a' + 10
                : c >= 'A' && c <= 'F'       ? c - 'A' + 10
                                             : -1;
            if (digit < 0)
                fail("invalid \\u escape");
            // Each digit shifts the earlier ones up by four bits: 00e9 gives 14 * 16 + 9 = 233, or
            // U+00E9.
            code = code * 16 + static_cast<char32_t>(digit);
        }
        return code;
    }

    // One UTF-8 sequence starting at the current byte, checked for overlong forms, surrogates
    // and the Unicode range.
    void copyUTF8Sequence(std::string& out)
    {
        const auto decoded = platform::UTF8::decodeNext(m_text, m_position);
        // On failure the cursor has not moved yet, so the reported offset is that of the bad
        // sequence.
        if (!decoded.wellFormed)
            fail("invalid UTF-8");
        out.append(m_text.substr(m_position, decoded.length));
        m_position += decoded.length;
    }

    std::string parseString()
    {
        ++m_position;
        std::string out;
        while (true) {
            // Takes the longest run of plain characters and appends it in one go. The run may be
            // empty, for example between two escapes. What stopped it is then handled below, and
            // the loop starts a new run.
            std::size_t start = m_position;
            while (!atEnd()) {
                auto c = static_cast<unsigned char>(m_text[m_position]);
                if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\')
                    break;
                ++m_position;
            }
            out.append(m_text.substr(start, m_position - start));
            if (atEnd())
                fail("unterminated string");
            auto c = static_cast<unsigned char>(m_text[m_position]);
            if (c == '"') {
                ++m_position;
                return out;
            }
            // Control characters must be written as escapes, so a raw newline or tab inside a
            // string is an error.
            if (c < 0x20)
                fail("control character in a string");
            if (c >= 0x80) {
                copyUTF8Sequence(out);
                continue;
            }
            ++m_position;
            if (atEnd())
                fail("unterminated escape");
            char escape = m_text[m_position++];
            switch (escape) {
            case '"':
                out.push_back('"');
                break;
            case '\\':
                out.push_back('\\');
                break;
            case '/':
                out.push_back('/');
                break;
            case 'b':
                out.push_back('\b');
                break;
            case 'f':
                out.push_back('\f');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'u': {
                char32_t code = parseHex4();
                // A low surrogate has meaning only after a high one, so one that comes first is
                // refused.
                if (code >= 0xDC00 && code < 0xE000)
                    fail("unpaired surrogate");
                if (code >= 0xD800 && code < 0xDC00) {
                    if (m_text.substr(m_position, 2) != "\\u")
                        fail("unpaired surrogate");
                    m_position += 2;
                    char32_t low = parseHex4();
                    if (low < 0xDC00 || low >= 0xE000)
                        fail("unpaired surrogate");
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                platform::UTF8::append(out, code);
                break;
            }
            default:
                fail("invalid escape");
            }
        }
    }

    // First walks the text to check the JSON grammar, then converts the same range. The walk is
    // needed because from_chars has looser rules of its own, such as accepting leading zeros.
    platform::JSONValue parseNumber()
    {
        std::size_t start = m_position;
        auto digits = [&] {
            std::size_t first = m_position;
            while (!atEnd() && m_text[m_position] >= '0' && m_text[m_position] <= '9')
                ++m_position;
            return m_position - first;
        };
        if (peek() == '-')
            ++m_position;
        // A leading zero stands alone. In "01" the number ends after the 0, and the caller refuses
        // the 1 that is left over.
        if (peek() == '0')
            ++m_position;
        else if (digits() == 0)
            fail("unexpected character");
        // A fraction or an exponent makes the result a double even when its value is whole, as in
        // 1.0 or 1e3.
        bool integral = true;
        if (peek() == '.') {
            ++m_position;
            integral = false;
            if (digits() == 0)
                fail("invalid number");
        }
        if (peek() == 'e' || peek() == 'E') {
            ++m_position;
            integral = false;
            if (peek() == '+' || peek() == '-')
                ++m_position;
            if (digits() == 0)
                fail("invalid number");
        }
        const char* first = m_text.data() + start;
        const char* last = m_text.data() + m_position;
        // Tries the narrowest fit first: signed, then unsigned, then double. 9223372036854775808
        // becomes unsigned, and 18446744073709551616 falls through to a double and may lose
        // precision. A negative number too low for the signed type also becomes a double, since
        // from_chars takes no minus sign for unsigned types.
        if (integral) {
            std::int64_t signedValue = 0;
            if (auto result = std::from_chars(first, last, signedValue);
                result.ec == std::errc() && result.ptr == last)
                return signedValue;
            std::uint64_t unsignedValue = 0;
            if (auto result = std::from_chars(first, last, unsignedValue);
                result.ec == std::errc() && result.ptr == last)
                return unsignedValue;
        }
        double value = 0;
        auto result = std::from_chars(first, last, value);
        if (result.ec == std::errc::result_out_of_range) {
            // Too small to hold is zero; too large is refused. from_chars says only that it did
            // not fit, so the text tells which.
            std::string_view number(first, static_cast<std::size_t>(last - first));
            std::size_t exponent = number.find_first_of("eE");
            bool negativeExponent = exponent != std::string_view::npos && exponent + 1 < number.size()
                && number[exponent + 1] == '-';
            bool zeroIntegerPart = number.starts_with("0") || number.starts_with("-0");
            // 1e-400 becomes 0.0 and -1e-400 becomes -0.0, keeping the sign. A zero integer part
            // without an exponent, such as 0.000…1 with hundreds of zeros, can only be too small.
            // 1e400 meets neither condition and is refused.
            if (negativeExponent || (zeroIntegerPart && exponent == std::string_view::npos))
                return number.starts_with("-") ? -0.0 : 0.0;
            fail("number out of range");
        }
        if (result.ec != std::errc() || result.ptr != last || !std::isfinite(value))
            fail("number out of range");
        return value;
    }

    // A view, not a copy: the text must stay alive until document returns.
    std::string_view m_text;
    std::size_t m_position = 0;
};

} // namespace

// The returned value owns its strings, so the text may be released afterwards.
platform::JSONValue parseJSON(std::string_view text)
{
    return Reader(text).document();
}

} // namespace KQIconSourceContract
