#include "DecimalCommaLocale.h"

#include "platform/foundation/JSONSerialization.h"

#include <cmath>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>

using platform::JSONReadingOptions;
using platform::JSONSerializationError;
using platform::JSONValue;
using platform::JSONWritingOptions;
namespace JSONSerialization = platform::JSONSerialization;

TEST(JSONSerialization, KeysAreWrittenInByteOrder)
{
    JSONValue root = JSONValue::object();
    for (const char* key : {"version", "settings", "objects", "_id", "Zebra", "\xC3\xA9t\xC3\xA9", "a"})
        root[key] = 1;
    EXPECT_EQ(JSONSerialization::serialize(root),
        "{\"Zebra\":1,\"_id\":1,\"a\":1,\"objects\":1,\"settings\":1,\"version\":1,\"\xC3\xA9t\xC3\xA9\":1}");
    EXPECT_EQ(JSONSerialization::serialize(root, {.sortedKeys = true}), JSONSerialization::serialize(root));
}

TEST(JSONSerialization, PrettyPrinting)
{
    const JSONValue root = JSONValue::parse(R"({"b": [1, {"c": null}], "a": {}, "d": []})");
    EXPECT_EQ(JSONSerialization::serialize(root, {.prettyPrinted = true}),
        "{\n"
        "  \"a\" : {},\n"
        "  \"b\" : [\n"
        "    1,\n"
        "    {\n"
        "      \"c\" : null\n"
        "    }\n"
        "  ],\n"
        "  \"d\" : []\n"
        "}");
}

TEST(JSONSerialization, SlashesAreEscapedUnlessToldOtherwise)
{
    const JSONValue root = {{"path/key", "a/b"}};
    EXPECT_EQ(JSONSerialization::serialize(root), R"({"path\/key":"a\/b"})");
    EXPECT_EQ(JSONSerialization::serialize(root, {.withoutEscapingSlashes = true}), R"({"path/key":"a/b"})");
    EXPECT_EQ(JSONSerialization::parse(R"({"path\/key":"a\/b"})"), root);
}

TEST(JSONSerialization, StringEscapes)
{
    const JSONValue root = JSONValue::array({std::string("q\"b\\n\n\t\r\b\f\x01\x1f\x7f \xE2\x80\xA8")});
    EXPECT_EQ(JSONSerialization::serialize(root),
        "[\"q\\\"b\\\\n\\n\\t\\r\\b\\f\\u0001\\u001f\x7f \xE2\x80\xA8\"]");
    EXPECT_EQ(JSONSerialization::parse(JSONSerialization::serialize(root)), root);
}

// Strings far longer than the writer takes in at once, with escapes and UTF-8 on every side of
// where it hands them over.
TEST(JSONSerialization, LongStringsAreWrittenWholeInOrder)
{
    const auto repeated = [](std::string_view piece, std::size_t count) {
        std::string text;
        for (std::size_t i = 0; i < count; ++i)
            text += piece;
        return text;
    };
    const std::pair<std::string, std::string> cases[] = {
        {repeated("ab\"/", 2000), repeated("ab\\\"\\/", 2000)},
        {std::string(511, 'x') + "\"" + std::string(511, 'y') + "\x01",
            std::string(511, 'x') + "\\\"" + std::string(511, 'y') + "\\u0001"},
        {std::string(600, 'p') + "\xC3\xA9" + std::string(600, 'q') + "\xFF" + std::string(3, 'r'),
            std::string(600, 'p') + "\xC3\xA9" + std::string(600, 'q') + "\xEF\xBF\xBD"
                + std::string(3, 'r')},
        {repeated("{\"point\":[1.5,2]}\n", 300), repeated("{\\\"point\\\":[1.5,2]}\\n", 300)},
    };
    for (const auto& [text, written] : cases) {
        EXPECT_EQ(JSONSerialization::serialize(JSONValue::array({text})), "[\"" + written + "\"]");
        JSONValue object = JSONValue::object();
        object[text] = text;
        EXPECT_EQ(JSONSerialization::serialize(object), "{\"" + written + "\":\"" + written + "\"}");
    }
}

TEST(JSONSerialization, NumbersKeepTheirKindAndRoundTrip)
{
    const std::pair<JSONValue, const char*> cases[] = {
        {42, "42"},
        {-7, "-7"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
        {std::numeric_limits<std::uint64_t>::max(), "18446744073709551615"},
        {2.0, "2.0"},
        {-0.0, "-0.0"},
        {0.1, "0.1"},
        {1.5, "1.5"},
        {1e20, "1e+20"},
        {5e-324, "5e-324"},
    };
    for (const auto& [value, text] : cases) {
        const JSONValue array = JSONValue::array({value});
        const std::string bracketed = fmt::format("[{}]", text);
        EXPECT_EQ(JSONSerialization::serialize(array), bracketed);
        const JSONValue read = JSONSerialization::parse(bracketed);
        EXPECT_EQ(read[0].is_number_float(), value.is_number_float()) << text;
        EXPECT_EQ(read, array) << text;
    }
}

TEST(JSONSerialization, NonFiniteNumbersAreRefusedNotWrittenAsNull)
{
    for (const double value : {HUGE_VAL, -HUGE_VAL, std::nan("")}) {
        const JSONValue nested = {{"a", {{"b", JSONValue::array({1, value})}}}};
        EXPECT_FALSE(JSONSerialization::isValidJSONObject(nested));
        EXPECT_THROW(JSONSerialization::serialize(nested), JSONSerializationError);
    }
    try {
        JSONSerialization::serialize(JSONValue::array({std::nan("")}));
        FAIL();
    } catch (const JSONSerializationError& error) {
        EXPECT_STREQ(error.what(), "Invalid number value (NaN) in JSON write");
    }
}

TEST(JSONSerialization, TopLevelFragmentsNeedTheOption)
{
    EXPECT_TRUE(JSONSerialization::isValidJSONObject(JSONValue::array()));
    EXPECT_TRUE(JSONSerialization::isValidJSONObject(JSONValue::object()));
    for (const JSONValue& fragment :
        {JSONValue(42), JSONValue("text"), JSONValue(nullptr), JSONValue(true)}) {
        EXPECT_FALSE(JSONSerialization::isValidJSONObject(fragment));
        EXPECT_TRUE(JSONSerialization::isValidJSONObject(fragment, {.fragmentsAllowed = true}));
        EXPECT_THROW(JSONSerialization::serialize(fragment), JSONSerializationError);
    }
    EXPECT_EQ(JSONSerialization::serialize("a/b", {.fragmentsAllowed = true}), R"("a\/b")");
    EXPECT_FALSE(JSONSerialization::isValidJSONObject(HUGE_VAL, {.fragmentsAllowed = true}));

    EXPECT_THROW(JSONSerialization::parse("42"), JSONSerializationError);
    EXPECT_EQ(JSONSerialization::parse("42", {.fragmentsAllowed = true}), 42);
    EXPECT_EQ(JSONSerialization::parse(R"("x")", {.fragmentsAllowed = true}), "x");
}

TEST(JSONSerialization, InvalidUTF8IsReplacedOnOutput)
{
    const std::string replacement = "\xEF\xBF\xBD";
    const std::pair<std::string, std::string> cases[] = {
        {"a\xFF"
         "b",
            "a" + replacement + "b"},
        {"\xE2\x82", replacement}, // cut short at the end
        {"\xE2\x82z", replacement + "z"}, // cut short before another character
        {"\xC0\xAF", replacement + replacement}, // overlong
        {"\xED\xA0\x80", replacement + replacement + replacement}, // a surrogate
        {"\xF4\x90\x80\x80", replacement + replacement + replacement + replacement}, // beyond U+10FFFF
        {"\x80", replacement}, // a lone continuation byte
        {"\xF0\x9F\x98\x80 \xC3\xA9", "\xF0\x9F\x98\x80 \xC3\xA9"}, // well-formed
    };
    for (const auto& [text, written] : cases) {
        EXPECT_EQ(JSONSerialization::serialize(JSONValue::array({text})), "[\"" + written + "\"]");
        JSONValue object = JSONValue::object();
        object[text] = 1;
        EXPECT_EQ(JSONSerialization::serialize(object), "{\"" + written + "\":1}");
    }
}

TEST(JSONSerialization, ParseFailures)
{
    const char* texts[] = {
        "",
        "{",
        "{\"a\":}",
        "[1,]",
        "nul",
        "[NaN]",
        "[1e400]",
        "[-1e400]",
        "{\"a\":1} x",
        "[\"\xFF\"]",
    };
    for (const char* text : texts)
        EXPECT_THROW(JSONSerialization::parse(text), JSONSerializationError) << text;
    try {
        JSONSerialization::parse("[1,");
        FAIL();
    } catch (const JSONSerializationError& error) {
        EXPECT_THAT(error.what(), testing::StartsWith("The data is not valid JSON: parse error at line 1"));
    }
}

TEST(JSONSerialization, DeepNestingIsRefusedWhenParsing)
{
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_NO_THROW(JSONSerialization::parse(nested(512)));
    EXPECT_THROW(JSONSerialization::parse(nested(513)), JSONSerializationError);
    EXPECT_THROW(JSONSerialization::parse(nested(100000)), JSONSerializationError);
}

TEST(JSONSerialization, ByteOrderMarkIsSkipped)
{
    EXPECT_EQ(JSONSerialization::parse("\xEF\xBB\xBF{\"a\":1}"), JSONValue({{"a", 1}}));
}

TEST(JSONSerialization, IgnoresADecimalCommaLocale)
{
    const platformTests::DecimalCommaLocale locale;
    if (!locale.isActive())
        GTEST_SKIP() << "no decimal-comma locale can be installed here";
    const JSONValue root = JSONSerialization::parse(R"({"a":1.5,"b":[0.25,-3e-5]})");
    EXPECT_EQ(root["a"], 1.5);
    EXPECT_EQ(root["b"][1], -3e-5);
    EXPECT_EQ(JSONSerialization::serialize(root), R"({"a":1.5,"b":[0.25,-3e-05]})");
}
