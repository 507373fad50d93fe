/*
 * Pins down what parseJSON accepts and refuses, and the exact text serializeJSON writes. The
 * tables feed it edge cases of numbers, escapes, UTF-8 and nesting depth.
 */
#include "icon-source-contract/ContractJSON.h"

#include <gtest/gtest.h>

namespace KQIconSourceContract {
namespace {

TEST(ContractJSON, ReadsWhatTheGrammarAllowsAndNothingElse)
{
    std::vector<std::pair<const char*, platform::JSONValue>> accepted {
        {"\xef\xbb\xbf {\"a\" : [1, -2, 1.5e2, true, false, null]} ",
            {{"a", {1, -2, 150.0, true, false, nullptr}}}},
        {R"("\u00e9\ud83d\ude00\/\"\\\b\f\n\r\t")", "\u00e9\U0001F600/\"\\\b\f\n\r\t"},
        {"\"caf\xc3\xa9\"", "caf\u00e9"},
        {"18446744073709551615", std::uint64_t(18446744073709551615u)},
        {"-9223372036854775808", std::int64_t(INT64_MIN)},
        {"1e-400", 0.0},
        {R"({"a":1,"a":2})", {{"a", 2}}},
    };
    for (const auto& [text, value] : accepted)
        EXPECT_EQ(parseJSON(std::string_view(text)), value) << text;
    // One more than the largest unsigned 64-bit integer is still read, but as a floating-point
    // number.
    EXPECT_TRUE(parseJSON(std::string_view("18446744073709551616")).is_number_float());

    // Among these are numbers too large for a double, a raw control character, truncated, overlong
    // and out-of-range UTF-8, and halves of surrogate pairs standing alone.
    for (const char* refused : {"", "{", "[1,]", "{\"a\"}", "01", "1.", "-", "+1", "1e", "1e400", "0.1e400",
             "tru", "\"\x01\"", "\"\xc3\"", "\"\xc0\xaf\"", "\"\xed\xa0\x80\"", "\"\xf4\x90\x80\x80\"",
             "\"\xf5\x80\x80\"", "\"\xff\"", "\"\\ud800\"", "\"\\udc00x\"", "\"\\x\"", "[1] 2", "NaN", "'a'"})
        EXPECT_THROW(parseJSON(std::string_view(refused)), ContractDecodingError) << refused;
    // Nesting 512 deep must work and 514 must fail.
    EXPECT_NO_THROW(parseJSON(std::string(512, '[') + std::string(512, ']')));
    EXPECT_THROW(parseJSON(std::string(514, '[') + std::string(514, ']')), ContractDecodingError);
}

TEST(ContractJSON, WritesCompactlyInInsertionOrder)
{
    // The keys z, a, m are not in alphabetical order, so sorting them would show. 2.0 keeps its
    // fraction and so still reads back as a floating-point number.
    OrderedJSON value = OrderedJSON::object();
    value["z"] = "a/b \"q\" \x01";
    value["a"] = OrderedJSON::array({1, -1, 2.5, 2.0, true, nullptr});
    value["m"] = std::uint64_t(18446744073709551615u);
    EXPECT_EQ(serializeJSON(value),
        R"({"z":"a/b \"q\" \u0001","a":[1,-1,2.5,2.0,true,null],"m":18446744073709551615})");
    // What is written reads back.
    EXPECT_EQ(parseJSON(serializeJSON(value))["z"], "a/b \"q\" \x01");
}

} // namespace
} // namespace KQIconSourceContract
