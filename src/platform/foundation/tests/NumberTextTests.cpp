#include "DecimalCommaLocale.h"

#include "platform/foundation/NumberText.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <utility>

namespace NumberText = platform::NumberText;

TEST(NumberText, DoublesAreWrittenShortest)
{
    const std::pair<double, const char*> cases[] = {
        {0.1, "0.1"},
        {1.5, "1.5"},
        {2.0, "2"},
        {-0.0, "-0"},
        {1e20, "1e+20"},
        {123456.0, "123456"},
        {1e-7, "1e-07"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {HUGE_VAL, "inf"},
        {-HUGE_VAL, "-inf"},
        {std::nan(""), "nan"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(NumberText::formatDouble(value), text);
}

TEST(NumberText, EveryFiniteDoubleRoundTrips)
{
    std::mt19937_64 random(20240611);
    for (int index = 0; index < 20000; ++index) {
        const double value = std::bit_cast<double>(random());
        if (!std::isfinite(value))
            continue;
        const std::string text = NumberText::formatDouble(value);
        const auto strict = NumberText::parseDouble(text);
        const auto lenient = NumberText::parseDoubleLenient(text);
        ASSERT_TRUE(strict && lenient) << text;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*strict), std::bit_cast<std::uint64_t>(value)) << text;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*lenient), std::bit_cast<std::uint64_t>(value)) << text;
    }
}

TEST(NumberText, ParsingForms)
{
    struct Case {
        const char* text;
        std::optional<double> strict;
        std::optional<double> lenient;
    };
    const Case cases[] = {
        {"1.5", 1.5, 1.5},
        {"-2", -2, -2},
        {".5", 0.5, 0.5},
        {"5.", 5, 5},
        {"1e3", 1000, 1000},
        {"1E-3", 0.001, 0.001},
        {"+1.5", std::nullopt, 1.5},
        {"0x1.8p1", std::nullopt, 3},
        {"INF", HUGE_VAL, HUGE_VAL},
        {"-infinity", -HUGE_VAL, -HUGE_VAL},
        {"1e400", std::nullopt, std::nullopt},
        {"1e-400", std::nullopt, 0},
        {"1,5", std::nullopt, std::nullopt},
        {" 1", std::nullopt, std::nullopt},
        {"1 ", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {"1.5x", std::nullopt, std::nullopt},
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(NumberText::parseDouble(testCase.text), testCase.strict) << testCase.text;
        EXPECT_EQ(NumberText::parseDoubleLenient(testCase.text), testCase.lenient) << testCase.text;
    }
    EXPECT_TRUE(std::isnan(NumberText::parseDouble("nan").value()));
    EXPECT_TRUE(std::isnan(NumberText::parseDoubleLenient("NaN").value()));
    EXPECT_FALSE(NumberText::parseDoubleLenient(std::string_view("1\0", 2)));
}

TEST(NumberText, Integers)
{
    EXPECT_EQ(NumberText::formatInteger(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(NumberText::formatInteger(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(NumberText::parseInteger<int>("-42"), -42);
    EXPECT_EQ(NumberText::parseInteger<std::uint8_t>("255"), 255);
    EXPECT_EQ(NumberText::parseInteger<std::uint8_t>("256"), std::nullopt);
    EXPECT_EQ(NumberText::parseInteger<unsigned>("-1"), std::nullopt);
    EXPECT_EQ(NumberText::parseInteger<int>("+1"), std::nullopt);
    EXPECT_EQ(NumberText::parseInteger<int>("1.0"), std::nullopt);
    EXPECT_EQ(NumberText::parseInteger<int>(""), std::nullopt);
    EXPECT_EQ(NumberText::parseInteger<int>("ff", 16), 255);
}

TEST(NumberText, GroupedDigitsPutACommaBeforeEachThreeFromTheRight)
{
    const std::pair<std::uint64_t, const char*> cases[] = {{0, "0"}, {999, "999"}, {1000, "1,000"},
        {100000, "100,000"}, {1234567, "1,234,567"},
        {std::numeric_limits<std::uint64_t>::max(), "18,446,744,073,709,551,615"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(NumberText::groupedDigits(value), text) << value;
}

TEST(NumberText, IgnoresADecimalCommaLocale)
{
    const platformTests::DecimalCommaLocale locale;
    if (!locale.isActive())
        GTEST_SKIP() << "no decimal-comma locale can be installed here";
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.1f", 1.5);
    ASSERT_STREQ(printed, "1,5");

    EXPECT_EQ(NumberText::formatDouble(1.5), "1.5");
    EXPECT_EQ(NumberText::formatDouble(-1234567.25), "-1234567.25");
    EXPECT_EQ(NumberText::parseDouble("1.5"), 1.5);
    EXPECT_EQ(NumberText::parseDoubleLenient("1.5"), 1.5);
    EXPECT_EQ(NumberText::parseDoubleLenient("0x1.8p1"), 3);
    EXPECT_EQ(NumberText::parseDouble("1,5"), std::nullopt);
    EXPECT_EQ(NumberText::parseDoubleLenient("1,5"), std::nullopt);
}
