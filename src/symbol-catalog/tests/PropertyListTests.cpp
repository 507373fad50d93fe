/*
 * Checks what readPropertyList makes of XML, old-style text and binary property lists, and which
 * inputs it turns down. The tests pass bytes through read, which gives an empty optional on
 * refusal, and compare accepted values with trees built by hand. Binary inputs are put together in
 * file order (header, objects, offset table, 32-byte trailer), so changing an object's length
 * means recomputing the offsets after it. The last test feeds corpus files and mutated copies to
 * the fuzz entry point and asks only that each call returns.
 */
#include "support/InputMutator.h"
#include "symbol-catalog/PropertyList.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace KQSymbolCatalog {
namespace {

// The length comes from the view, so a std::string keeps its NUL bytes, which the binary and
// UTF-16 inputs need.
std::optional<PropertyList> read(std::string_view text)
{
    return readPropertyList(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

PropertyList list(std::vector<PropertyList> elements)
{
    return {PropertyListArray(std::move(elements))};
}

std::string repeated(std::string_view piece, int count)
{
    std::string out;
    for (int index = 0; index < count; ++index)
        out += piece;
    return out;
}

PropertyList text(const char* value)
{
    return {std::string(value)};
}

TEST(PropertyList, TheThreeFormsReadTheSameValue)
{
    PropertyList expected {PropertyListDictionary {{"a", list({text("x"), PropertyList {std::int64_t(-3)}})},
        {"b", PropertyList {true}}, {"c", PropertyList {platform::Data {1, 2}}}}};
    EXPECT_EQ(
        read(
            R"(<?xml version="1.0"?><!DOCTYPE plist><plist version="1.0"><dict><key>a</key><array><string>x</string><integer>-3</integer></array><key>b</key><true/><key>c</key><data>AQI=</data></dict></plist>)"),
        expected);
    // Old-style text carries no types here: "-3" and "yes" are expected back as strings, where the
    // XML form gave an integer and true.
    EXPECT_EQ(read("// comment\n{ a = ( x, \"-3\" ); /* note */ b = \"yes\"; c = <0102>; }"),
        (PropertyList {PropertyListDictionary {{"a", list({text("x"), text("-3")})}, {"b", text("yes")},
            {"c", PropertyList {platform::Data {1, 2}}}}}));
    // A binary list of an ASCII string, a UTF-16 string and an integer.
    std::string binary("bplist00", 8);
    // A3 is an array of three, followed by one-byte references to objects 1, 2 and 3. The explicit
    // lengths keep embedded NULs, and "\x51" stands apart from "a" because a hex escape would take
    // the a as another digit.
    binary += std::string("\xA3\x01\x02\x03", 4)
        + std::string("\x51"
                      "a",
            2)
        + std::string("\x61\x00\xe9", 3) + std::string("\x10\x07", 2);
    // The objects take 4, 2, 3 and 2 bytes, so they start at 8, 12, 14 and 17, and this table
    // starts at 19, the 0x13 that ends the trailer.
    binary += std::string("\x08\x0c\x0e\x11", 4);
    binary += std::string(6, '\0') + std::string("\x01\x01", 2) + std::string(7, '\0') + "\x04"
        + std::string(8, '\0') + std::string(7, '\0') + "\x13";
    EXPECT_EQ(read(binary), list({text("a"), text("\u00e9"), PropertyList {std::int64_t(7)}}));
}

TEST(PropertyList, StringsFilesInUTF16AreMapsWithoutBraces)
{
    std::u16string source = u"\"k\" = \"caf\u00e9 \\\"q\\\"\";\nbare = \"\\U2603\";";
    // FF FE is the little-endian byte order mark, so each unit's low byte goes first: U+00E9
    // becomes E9 00.
    std::string bytes("\xff\xfe", 2);
    for (char16_t unit : source) {
        bytes.push_back(static_cast<char>(unit & 0xff));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    EXPECT_EQ(read(bytes),
        (PropertyList {PropertyListDictionary {{"k", text("caf\u00e9 \"q\"")}, {"bare", text("\u2603")}}}));
}

TEST(PropertyList, MalformedInputIsRefused)
{
    // The only reference is 0, the list's own number, so following it would never end. The whole
    // is 8 + 2 + 1 + 32 = 43 bytes, and the copy cut to 20 stops inside the trailer.
    std::string selfContaining = std::string("bplist00", 8) + std::string("\xA1\x00", 2)
        + std::string("\x08", 1) + std::string(6, '\0') + std::string("\x01\x01", 2) + std::string(7, '\0')
        + "\x01" + std::string(8, '\0') + std::string(7, '\0') + "\x0a";
    std::vector<std::pair<const char*, std::string>> cases {
        {"list containing itself", selfContaining},
        {"binary cut short", selfContaining.substr(0, 20)},
        {"reference past the objects",
            std::string("bplist00", 8) + std::string("\xA1\x05", 2) + "\x08" + std::string(6, '\0')
                + std::string("\x01\x01", 2) + std::string(7, '\0') + "\x01" + std::string(8, '\0')
                + std::string(7, '\0') + "\x0a"},
        {"unclosed XML", "<?xml version=\"1.0\"?><plist><array><string>a</string>"},
        {"XML key outside a map", "<plist><array><key>a</key></array></plist>"},
        {"XML integer that is not one", "<plist><integer>1.5</integer></plist>"},
        {"XML entity",
            "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY e \"x\">]><plist><string>&e;</string></plist>"},
        {"unterminated text string", "{ a = \"b; }"},
        {"odd hex", "<012>"},
        {"deep text nesting", std::string(10000, '(')},
        {"deep XML nesting", "<plist>" + repeated("<array>", 5000) + "</plist>"},
    };
    for (const auto& [name, bytes] : cases)
        EXPECT_FALSE(read(bytes)) << name;
}

// Forty lists, each holding the next one twice: 2^40 values if shared children were copied out
// without a bound.
TEST(PropertyList, SharedChildrenCannotMultiplyWithoutBound)
{
    // List n starts at 8 + 3n and refers twice to object n + 1; the last one refers to the integer
    // at 128. The table then starts at 130, so the offsets still fit in one byte, which holds up
    // to 81 lists.
    constexpr int lists = 40;
    std::string objects;
    std::vector<std::size_t> offsets;
    for (int index = 0; index < lists; ++index) {
        offsets.push_back(8 + objects.size());
        objects += std::string("\xA2", 1) + char(index + 1) + char(index + 1);
    }
    offsets.push_back(8 + objects.size());
    objects += std::string("\x10\x01", 2);
    std::string table;
    for (std::size_t offset : offsets)
        table.push_back(static_cast<char>(offset));
    std::size_t tableOffset = 8 + objects.size();
    std::string trailer = std::string(6, '\0') + std::string("\x01\x01", 2) + std::string(7, '\0')
        + char(lists + 1) + std::string(8, '\0') + std::string(7, '\0') + char(tableOffset);
    EXPECT_FALSE(read(std::string("bplist00", 8) + objects + table + trailer));
}

TEST(PropertyListFuzzTarget, SurvivesSeedsAndTheirMutations)
{
    std::vector<std::string> pool;
    for (const auto& entry : std::filesystem::directory_iterator(ORVANE_FUZZ_CORPUS)) {
        std::ifstream stream(entry.path(), std::ios::binary);
        std::ostringstream content;
        content << stream.rdbuf();
        pool.push_back(content.str());
    }
    // With an empty corpus the loops below would pass without making a single call.
    ASSERT_FALSE(pool.empty());
    OrvaneTestSupport::InputMutator mutations {
        .tokens = {"<array>", "</array>", "<dict>", "<key>", "(", ")", "{", "}", "=", ";", "\"", "\\U",
            "\xA1", "\xDF", "\x5F", "\x0F"},
        .pool = pool};
    std::mt19937 random(20261228);
    for (const auto& seed : pool) {
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
        for (int round = 0; round < 300; ++round) {
            auto input = mutations.mutated(seed, random);
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
        }
    }
}

} // namespace
} // namespace KQSymbolCatalog
