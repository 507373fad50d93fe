#include "platform/foundation/JSONDecoder.h"
#include "platform/foundation/JSONEncoder.h"
#include "platform/foundation/RawValueCoding.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>

using namespace platform;

namespace {

enum class Alignment { centre, inside, outside };
enum class Role : std::uint8_t { none = 0, badge = 3, slash = 7 };
enum class Level : std::int16_t { low = -2, high = 30000 };
enum class Flag : std::uint32_t { off = 0, on = 4000000000u };

} // namespace

namespace platform {

template<> struct Coding<Alignment> : RawValueCoding<Alignment> {
    static constexpr std::string_view typeName = "Alignment";
    static constexpr std::array rawValues {
        std::pair {Alignment::centre, std::string_view("centre")},
        std::pair {Alignment::inside, std::string_view("inside")},
    };
};

template<> struct Coding<Role> : RawValueCoding<Role> {
    static constexpr std::string_view typeName = "Role";
    static constexpr std::array rawValues {
        std::pair {Role::none, 0},
        std::pair {Role::badge, 3},
        std::pair {Role::slash, 7},
    };
};

template<> struct Coding<Level> : RawValueCoding<Level> {
    static constexpr std::string_view typeName = "Level";
    static constexpr std::array rawValues {
        std::pair {Level::low, std::int16_t(-2)},
        std::pair {Level::high, std::int16_t(30000)},
    };
};

template<> struct Coding<Flag> : RawValueCoding<Flag> {
    static constexpr std::string_view typeName = "Flag";
    static constexpr std::array rawValues {
        std::pair {Flag::off, 0u},
        std::pair {Flag::on, 4000000000u},
    };
};

} // namespace platform

namespace {

// The message of the decoding error of the text as the type, empty when it decodes.
template<class T> std::string decodingFailure(const std::string& text)
{
    try {
        JSONDecoder {}.decode<T>(text);
        return {};
    } catch (const DecodingError& error) {
        return error.debugDescription();
    }
}

} // namespace

TEST(RawValueCoding, StringAndIntegerRawValuesRoundTrip)
{
    const std::map<std::string, Alignment> alignments {{"a", Alignment::centre}, {"b", Alignment::inside}};
    const std::string text = JSONEncoder {}.encode(alignments);
    EXPECT_EQ(text, R"({"a":"centre","b":"inside"})");
    EXPECT_EQ((JSONDecoder {}.decode<std::map<std::string, Alignment>>(text)), alignments);

    EXPECT_EQ(JSONEncoder {}.encode(std::vector {Role::slash, Role::none}), "[7,0]");
    EXPECT_EQ(JSONDecoder {}.decode<std::vector<Role>>("[3,7]"), (std::vector {Role::badge, Role::slash}));
}

TEST(RawValueCoding, UnknownRawValuesAreDataCorrupted)
{
    try {
        JSONDecoder {}.decode<std::map<std::string, Alignment>>(R"({"x":"diagonal"})");
        FAIL();
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.kind(), DecodingError::Kind::dataCorrupted);
        EXPECT_EQ(error.codingPath(), CodingPath {CodingKey::named("x")});
        EXPECT_EQ(error.debugDescription(), "Cannot initialize Alignment from invalid String value diagonal");
    }
    try {
        JSONDecoder {}.decode<Role>("4");
        FAIL();
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.kind(), DecodingError::Kind::dataCorrupted);
        EXPECT_EQ(error.debugDescription(), "Cannot initialize Role from invalid Int value 4");
    }
    // A raw value of the wrong kind is a type mismatch, as for any other value.
    EXPECT_THROW(
        {
            try {
                JSONDecoder {}.decode<Role>(R"("badge")");
            } catch (const DecodingError& error) {
                EXPECT_EQ(error.kind(), DecodingError::Kind::typeMismatch);
                throw;
            }
        },
        DecodingError);
}

TEST(RawValueCoding, NarrowAndUnsignedRawTypesCodeAsTheirIntegers)
{
    EXPECT_EQ(JSONEncoder {}.encode(std::vector {Level::low, Level::high}), "[-2,30000]");
    EXPECT_EQ(
        JSONDecoder {}.decode<std::vector<Level>>("[30000,-2]"), (std::vector {Level::high, Level::low}));
    EXPECT_EQ(JSONEncoder {}.encode(std::vector {Flag::on, Flag::off}), "[4000000000,0]");
    EXPECT_EQ(JSONDecoder {}.decode<Flag>("4000000000"), Flag::on);

    // A number the raw type cannot hold fails as it does for that integer type itself.
    struct Case {
        std::string text;
        std::string level;
        std::string raw;
    };
    const Case cases[] {{"40000", decodingFailure<Level>("40000"), decodingFailure<std::int16_t>("40000")},
        {"-40000", decodingFailure<Level>("-40000"), decodingFailure<std::int16_t>("-40000")},
        {"1.5", decodingFailure<Level>("1.5"), decodingFailure<std::int16_t>("1.5")},
        {"-1", decodingFailure<Flag>("-1"), decodingFailure<std::uint32_t>("-1")},
        {"5000000000", decodingFailure<Flag>("5000000000"), decodingFailure<std::uint32_t>("5000000000")}};
    for (const auto& [text, failure, rawFailure] : cases) {
        EXPECT_FALSE(failure.empty()) << text;
        EXPECT_EQ(failure, rawFailure) << text;
    }
    EXPECT_EQ(decodingFailure<Level>("7"), "Cannot initialize Level from invalid Int value 7");
    EXPECT_EQ(decodingFailure<Flag>("7"), "Cannot initialize Flag from invalid Int value 7");
}

TEST(RawValueCoding, ValuesWithoutRawValueCannotBeEncoded)
{
    EXPECT_THROW(JSONEncoder {}.encode(Alignment::outside), EncodingError);
    try {
        JSONEncoder {}.encode(std::map<std::string, Role> {{"r", static_cast<Role>(9)}});
        FAIL();
    } catch (const EncodingError& error) {
        EXPECT_EQ(error.codingPath(), CodingPath {CodingKey::named("r")});
        EXPECT_EQ(error.debugDescription(), "Role value 9 has no raw value.");
    }
}
