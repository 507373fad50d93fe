#include "platform/foundation/JSONSerialization.h"

#include "platform/foundation/NumberText.h"
#include "platform/foundation/UTF8.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace platform::JSONSerialization {

namespace {

// Deeper documents are refused when parsing, as the platform's parser does, so the recursive
// walks over a parsed tree (writing, coding) stay within the stack.
constexpr int maximumNestingDepth = 512;

bool isFiniteTree(const JSONValue& value)
{
    switch (value.type()) {
    case JSONValue::value_t::object:
        for (const auto& [key, member] : value.items()) {
            if (!isFiniteTree(member))
                return false;
        }
        return true;
    case JSONValue::value_t::array:
        for (const JSONValue& element : value) {
            if (!isFiniteTree(element))
                return false;
        }
        return true;
    case JSONValue::value_t::number_float:
        return std::isfinite(value.get<double>());
    case JSONValue::value_t::binary:
    case JSONValue::value_t::discarded:
        return false;
    default:
        return true;
    }
}

// Bytes gathered on the way to a string, handed over in blocks.
class TextBuffer {
public:
    explicit TextBuffer(std::string& into)
        : m_into(into)
    {
    }

    void put(char c)
    {
        if (m_used == sizeof m_bytes)
            flush();
        m_bytes[m_used++] = c;
    }
    void put(char first, char second)
    {
        put(first);
        put(second);
    }
    // Hands over what was gathered; call before writing to the string by other means, and at the end.
    void flush()
    {
        m_into.append(m_bytes, m_used);
        m_used = 0;
    }

private:
    std::string& m_into;
    char m_bytes[512];
    std::size_t m_used = 0;
};

class Writer {
public:
    explicit Writer(JSONWritingOptions options)
        : m_options(options)
    {
    }

    std::string take() { return std::move(m_text); }

    void write(const JSONValue& value, int depth)
    {
        switch (value.type()) {
        case JSONValue::value_t::null:
            m_text += "null";
            break;
        case JSONValue::value_t::boolean:
            m_text += value.get<bool>() ? "true" : "false";
            break;
        case JSONValue::value_t::number_integer:
            m_text += NumberText::formatInteger(value.get<std::int64_t>());
            break;
        case JSONValue::value_t::number_unsigned:
            m_text += NumberText::formatInteger(value.get<std::uint64_t>());
            break;
        case JSONValue::value_t::number_float:
            writeDouble(value.get<double>());
            break;
        case JSONValue::value_t::string:
            writeString(value.get_ref<const std::string&>());
            break;
        case JSONValue::value_t::array:
            writeArray(value, depth);
            break;
        case JSONValue::value_t::object:
            writeObject(value, depth);
            break;
        case JSONValue::value_t::binary:
        case JSONValue::value_t::discarded:
            throw JSONSerializationError("Invalid type in JSON write");
        }
    }

private:
    void writeDouble(double value)
    {
        if (std::isnan(value))
            throw JSONSerializationError("Invalid number value (NaN) in JSON write");
        if (std::isinf(value))
            throw JSONSerializationError("Invalid number value (infinite) in JSON write");
        const std::string text = NumberText::formatDouble(value);
        m_text += text;
        // An integral double keeps a fraction so that it reads back as a double.
        if (text.find_first_of(".e") == std::string::npos)
            m_text += ".0";
    }

    void writeArray(const JSONValue& array, int depth)
    {
        if (array.empty()) {
            m_text += "[]";
            return;
        }
        m_text += '[';
        bool first = true;
        for (const JSONValue& element : array) {
            if (!first)
                m_text += ',';
            first = false;
            writeLineBreak(depth + 1);
            write(element, depth + 1);
        }
        writeLineBreak(depth);
        m_text += ']';
    }

    void writeObject(const JSONValue& object, int depth)
    {
        if (object.empty()) {
            m_text += "{}";
            return;
        }
        m_text += '{';
        bool first = true;
        // The object's std::map keeps its keys in byte order.
        for (const auto& [key, member] : object.items()) {
            if (!first)
                m_text += ',';
            first = false;
            writeLineBreak(depth + 1);
            writeString(key);
            m_text += m_options.prettyPrinted ? std::string_view(" : ") : std::string_view(":");
            write(member, depth + 1);
        }
        writeLineBreak(depth);
        m_text += '}';
    }

    void writeLineBreak(int depth)
    {
        if (!m_options.prettyPrinted)
            return;
        m_text += '\n';
        m_text.append(static_cast<std::size_t>(depth) * 2, ' ');
    }

    void writeString(std::string_view text)
    {
        static constexpr char hexDigits[] = "0123456789abcdef";
        // Through a small buffer, a byte at a time: a document's strings are mostly JSON of their own,
        // short runs between escaped quotes, where appending each run and each escape to the text
        // costs more than the bytes.
        TextBuffer out(m_text);
        out.put('"');
        std::size_t index = 0;
        while (index < text.size()) {
            const auto byte = static_cast<unsigned char>(text[index]);
            if (!needsCare[byte]) {
                out.put(static_cast<char>(byte));
                ++index;
                continue;
            }
            if (byte >= 0x80) {
                out.flush();
                index = copyUTF8Sequence(text, index);
                continue;
            }
            switch (byte) {
            case '"':
                out.put('\\', '"');
                break;
            case '\\':
                out.put('\\', '\\');
                break;
            case '/':
                if (m_options.withoutEscapingSlashes)
                    out.put('/');
                else
                    out.put('\\', '/');
                break;
            case '\b':
                out.put('\\', 'b');
                break;
            case '\f':
                out.put('\\', 'f');
                break;
            case '\n':
                out.put('\\', 'n');
                break;
            case '\r':
                out.put('\\', 'r');
                break;
            case '\t':
                out.put('\\', 't');
                break;
            default:
                out.put('\\', 'u');
                out.put('0', '0');
                out.put(hexDigits[byte >> 4], hexDigits[byte & 0x0F]);
            }
            ++index;
        }
        out.put('"');
        out.flush();
    }

    // Whether a byte inside a string is anything but itself in the text: an escape, or the start of
    // a UTF-8 sequence to check.
    static constexpr std::array<bool, 256> needsCare = [] {
        std::array<bool, 256> table {};
        for (std::size_t byte = 0; byte < table.size(); ++byte)
            table[byte] = byte < 0x20 || byte >= 0x80 || byte == '"' || byte == '\\' || byte == '/';
        return table;
    }();

    // Copies the well-formed UTF-8 sequence starting at `index`, or writes U+FFFD for its longest
    // ill-formed start. Returns the index after what was consumed.
    std::size_t copyUTF8Sequence(std::string_view text, std::size_t index)
    {
        const UTF8::DecodedCodePoint decoded = UTF8::decodeNext(text, index);
        if (decoded.wellFormed)
            m_text.append(text.substr(index, decoded.length));
        else
            UTF8::append(m_text, UTF8::replacementCharacter);
        return index + decoded.length;
    }

    JSONWritingOptions m_options;
    std::string m_text;
};

std::string parserMessage(const JSONValue::exception& error)
{
    // Drop nlohmann's "[json.exception.parse_error.101] " prefix.
    std::string_view message = error.what();
    if (const std::size_t end = message.find("] ");
        message.starts_with("[json.exception") && end != message.npos)
        message.remove_prefix(end + 2);
    return std::string(message);
}

} // namespace

bool isValidJSONObject(const JSONValue& value, JSONWritingOptions options)
{
    if (!options.fragmentsAllowed && !value.is_object() && !value.is_array())
        return false;
    return isFiniteTree(value);
}

std::string serialize(const JSONValue& value, JSONWritingOptions options)
{
    if (!options.fragmentsAllowed && !value.is_object() && !value.is_array())
        throw JSONSerializationError("Invalid top-level type in JSON write");
    Writer writer(options);
    writer.write(value, 0);
    return writer.take();
}

// Builds the tree as nlohmann's own parser does, refusing containers nested past the limit. The
// library's callback parser would do the same, but it searches an array's every element each
// time an object in it ends: an array of a million objects then takes minutes.
class DepthLimitedBuilder : public nlohmann::detail::json_sax_dom_parser<JSONValue> {
public:
    DepthLimitedBuilder(JSONValue& root, std::size_t maximumValues)
        : json_sax_dom_parser(root, true)
        , m_maximumValues(maximumValues)
        , m_valuesLeft(maximumValues > 0 ? maximumValues : std::numeric_limits<std::size_t>::max())
    {
    }

    bool null()
    {
        count();
        return json_sax_dom_parser::null();
    }
    bool boolean(bool value)
    {
        count();
        return json_sax_dom_parser::boolean(value);
    }
    bool number_integer(JSONValue::number_integer_t value)
    {
        count();
        return json_sax_dom_parser::number_integer(value);
    }
    bool number_unsigned(JSONValue::number_unsigned_t value)
    {
        count();
        return json_sax_dom_parser::number_unsigned(value);
    }
    bool number_float(JSONValue::number_float_t value, const JSONValue::string_t& text)
    {
        count();
        return json_sax_dom_parser::number_float(value, text);
    }
    bool string(JSONValue::string_t& value)
    {
        count();
        return json_sax_dom_parser::string(value);
    }
    bool binary(JSONValue::binary_t& value)
    {
        count();
        return json_sax_dom_parser::binary(value);
    }
    bool start_object(std::size_t elements)
    {
        enter();
        return json_sax_dom_parser::start_object(elements);
    }
    bool start_array(std::size_t elements)
    {
        enter();
        return json_sax_dom_parser::start_array(elements);
    }
    bool end_object()
    {
        --m_depth;
        return json_sax_dom_parser::end_object();
    }
    bool end_array()
    {
        --m_depth;
        return json_sax_dom_parser::end_array();
    }

private:
    void count()
    {
        if (m_valuesLeft == 0)
            throw JSONSerializationError(
                "The data holds more than " + std::to_string(m_maximumValues) + " values.");
        --m_valuesLeft;
    }
    void enter()
    {
        count();
        if (m_depth >= maximumNestingDepth)
            throw JSONSerializationError(
                "The data is not valid JSON: too many nested arrays or dictionaries.");
        ++m_depth;
    }

    int m_depth = 0;
    std::size_t m_maximumValues;
    std::size_t m_valuesLeft;
};

JSONValue parse(std::string_view text, JSONReadingOptions options)
{
    JSONValue value;
    try {
        DepthLimitedBuilder builder(value, options.maximumValues);
        JSONValue::sax_parse(text.begin(), text.end(), &builder);
    } catch (const JSONValue::exception& error) {
        // A parse_error for malformed text, an out_of_range for a number beyond the double range.
        throw JSONSerializationError("The data is not valid JSON: " + parserMessage(error));
    }
    if (!options.fragmentsAllowed && !value.is_object() && !value.is_array())
        throw JSONSerializationError(
            "JSON text did not start with array or object and option to allow fragments not set.");
    return value;
}

} // namespace platform::JSONSerialization
