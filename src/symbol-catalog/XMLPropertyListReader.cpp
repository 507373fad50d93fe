// The XML form: <plist> around one value of <dict>, <array>, <string>, <integer>, <real>,
// <true/>, <false/>, <date> or <data>.

#include "symbol-catalog/PropertyList.h"

#include "platform/foundation/Base64.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <expat.h>
#include <string_view>

namespace KQSymbolCatalog::detail {

namespace {

// One open dict or array, filled as its children end and handed to its parent when it closes.
struct Frame {
    std::string element;
    PropertyList container;
    // The key read last, still waiting for its value. It stays empty in arrays, since a key is
    // accepted only inside a dict.
    std::optional<std::string> pendingKey;
};

// State shared by the parser's callbacks. start() opens containers, the character handler gathers
// text, and end() turns that text or the finished container into a value for place(). The stack
// runs from the outermost open container to the innermost.
struct Reader {
    XML_Parser parser = nullptr;
    std::vector<Frame> stack;
    std::optional<PropertyList> result;
    std::string text;
    bool failed = false;
    bool sawPlist = false;

    // The parser may still make some callbacks after being stopped, so the flag, not the state of
    // the stack, decides the outcome.
    void fail()
    {
        failed = true;
        XML_StopParser(parser, XML_FALSE);
    }

    // Gives a finished value to the innermost open container, or makes it the result when none is
    // open. A second outermost value fails, as does a dict value without a key.
    void place(PropertyList value)
    {
        if (stack.empty()) {
            if (result)
                return fail();
            result = std::move(value);
            return;
        }
        Frame& top = stack.back();
        if (auto* array = std::get_if<PropertyListArray>(&top.container.value)) {
            array->push_back(std::move(value));
        } else if (auto* dictionary = std::get_if<PropertyListDictionary>(&top.container.value)) {
            if (!top.pendingKey)
                return fail();
            (*dictionary)[*top.pendingKey] = std::move(value);
            // Frees the slot, so that the next key is accepted and a second value in a row is not.
            top.pendingKey.reset();
        }
    }

    // A view into text, valid only until text changes. Numbers use it; strings and keys keep their
    // blanks.
    std::string_view trimmed() const
    {
        std::string_view view(text);
        while (!view.empty() && std::strchr(" \t\r\n", view.front()))
            view.remove_prefix(1);
        while (!view.empty() && std::strchr(" \t\r\n", view.back()))
            view.remove_suffix(1);
        return view;
    }

    void start(std::string_view name)
    {
        // Drops the line breaks and indentation between tags, which would otherwise lead the next
        // string or key.
        text.clear();
        // Counts open containers but applies to every element. At the limit the innermost
        // container can only be empty, since even a scalar inside it fails.
        if (stack.size() >= std::size_t(propertyListMaximumDepth))
            return fail();
        if (name == "plist") {
            sawPlist = true;
            return;
        }
        // Containers need a frame before their children arrive. Scalars are only checked by name
        // here, as their text is not complete until end().
        if (name == "dict")
            stack.push_back({std::string(name), PropertyList {PropertyListDictionary {}}, std::nullopt});
        else if (name == "array")
            stack.push_back({std::string(name), PropertyList {PropertyListArray {}}, std::nullopt});
        else if (name != "key" && name != "string" && name != "integer" && name != "real" && name != "true"
            && name != "false" && name != "date" && name != "data")
            fail();
    }

    void end(std::string_view name)
    {
        if (name == "plist")
            return;
        if (name == "dict" || name == "array") {
            // A dict that closes with a key still waiting for its value is rejected.
            if (stack.empty() || stack.back().pendingKey)
                return fail();
            // The frame must be popped before place() runs, so that the parent is on top and
            // receives the container.
            PropertyList container = std::move(stack.back().container);
            stack.pop_back();
            return place(std::move(container));
        }
        if (name == "key") {
            // A key must sit directly in a dict, and two keys in a row fail.
            if (stack.empty() || !stack.back().container.dictionary() || stack.back().pendingKey)
                return fail();
            stack.back().pendingKey = text;
        } else if (name == "string") {
            place(PropertyList {text});
        } else if (name == "integer") {
            std::string_view digits = trimmed();
            // from_chars does not accept a leading plus sign, so it is removed first.
            if (!digits.empty() && digits.front() == '+')
                digits.remove_prefix(1);
            std::int64_t value = 0;
            auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
            // The whole text must be used: 12x stops at the x and fails. A number beyond 64 bits
            // reports an error and fails too, rather than being cut.
            if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
                return fail();
            place(PropertyList {value});
        } else if (name == "real") {
            std::string_view digits = trimmed();
            double value = 0;
            // from_chars takes a point as the decimal mark whatever the locale, so the result does
            // not depend on the user's settings.
            auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
            if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
                return fail();
            place(PropertyList {value});
        } else if (name == "true" || name == "false") {
            place(PropertyList {name == "true"});
        } else if (name == "date") {
            // Dates are not needed by any reader here; they keep their place as the epoch.
            place(PropertyList {PropertyListDate {}});
        } else if (name == "data") {
            // Encoded data is often wrapped and indented, so blanks are taken out before decoding.
            std::string compact;
            for (char c : text) {
                if (!std::strchr(" \t\r\n", c))
                    compact.push_back(c);
            }
            auto bytes = platform::Base64::decode(compact);
            if (!bytes)
                return fail();
            place(PropertyList {std::move(*bytes)});
        }
        text.clear();
    }
};

} // namespace

std::optional<PropertyList> readXMLPropertyList(std::span<const std::uint8_t> bytes)
{
    // XML_Parse takes its length as an int, so a larger size must be refused before the cast
    // below.
    if (bytes.size() > std::size_t(INT32_MAX))
        return std::nullopt;
    Reader reader;
    // An encoding given here overrides the one the document declares.
    reader.parser = XML_ParserCreate("UTF-8");
    if (!reader.parser)
        return std::nullopt;
    // The handlers capture nothing and reach the reader through this pointer, so it must stay in
    // place until parsing ends.
    XML_SetUserData(reader.parser, &reader);
    XML_SetElementHandler(
        reader.parser,
        [](void* data, const XML_Char* name, const XML_Char**) { static_cast<Reader*>(data)->start(name); },
        [](void* data, const XML_Char* name) { static_cast<Reader*>(data)->end(name); });
    XML_SetCharacterDataHandler(reader.parser, [](void* data, const XML_Char* characters, int length) {
        // Appends because one run of text can come in several calls, for instance around an entity
        // such as &amp;.
        static_cast<Reader*>(data)->text.append(characters, static_cast<std::size_t>(length));
    });
    // Entities a document declares are not expanded: a property list has no use for them.
    XML_SetEntityDeclHandler(reader.parser,
        [](void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*, const XML_Char*,
            const XML_Char*, const XML_Char*) { static_cast<Reader*>(data)->fail(); });
    // The whole document goes in as one final piece, so an element left open is an error.
    bool parsed = XML_Parse(reader.parser, reinterpret_cast<const char*>(bytes.data()),
                      static_cast<int>(bytes.size()), XML_TRUE)
        == XML_STATUS_OK;
    // Freed before the checks, so that both returns below are covered.
    XML_ParserFree(reader.parser);
    if (!parsed || reader.failed || !reader.stack.empty() || !reader.sawPlist)
        return std::nullopt;
    // Still empty when the plist element held no value.
    return reader.result;
}

} // namespace KQSymbolCatalog::detail
