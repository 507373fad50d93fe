/*
 * Runs tables of inputs through InspectorValue's equality and hash, then through the readers that
 * turn a value into an integer, a double or a bool. Equality works on numeric value, not on the
 * kind stored, and the hash has to agree with it. The lenient readers answer 0 for text or empty
 * values they cannot read, while readableInteger and finiteNumber answer nullopt, so a caller can
 * tell a real 0 from a refusal.
 */
#include "OrvaneAppKit/Inspection/InspectorValue.h"
#include "OrvaneAppKit/Inspection/InspectorValueCoercion.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace OrvaneAppKit {
namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

TEST(InspectorValue, NumbersCompareByValueAcrossKindsAndNaNEqualsNothing)
{
    struct Case {
        InspectorValue left;
        InspectorValue right;
        bool equal;
    };
    // The integer 9007199254740993 is 2^53 + 1, which no double can hold. Comparing the two
    // integers as doubles would round both to 9007199254740992 and call them equal, so this row
    // needs an exact integer comparison.
    const Case cases[] {
        {true, std::int64_t {1}, true},
        {true, 1.0, true},
        {false, 0.0, true},
        {std::int64_t {2}, 2.0, true},
        {0.0, -0.0, true},
        {2.0, 2.0000001, false},
        {nan, nan, false},
        {InspectorValue(nan), InspectorValue::noSelection(), false},
        {std::int64_t {9007199254740993}, std::int64_t {9007199254740992}, false},
        {"2", 2.0, false},
        {InspectorValue::noSelection(), InspectorValue::noSelection(), true},
        {InspectorValue::noSelection(), InspectorValue::multipleValues(), false},
        {InspectorValue {}, InspectorValue::noSelection(), false},
        {"a", "a", true},
        {InspectorValue::List {1, "x"}, InspectorValue::List {1.0, "x"}, true},
        {InspectorValue::List {nan}, InspectorValue::List {nan}, false},
        {platform::Color::sRGB(1, 0, 0), platform::Color::sRGB(1, 0, 0), true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.left.description() + " vs " + each.right.description());
        EXPECT_EQ(each.left == each.right, each.equal);
        // The sides may hold different kinds, so the swapped order is checked as well.
        EXPECT_EQ(each.right == each.left, each.equal);
        // Equal values must share a hash or a hashed container would miss them: true, 1 and 1.0
        // need one hash, and so do 0.0 and -0.0. Unequal values may collide, so nothing is asked
        // of them.
        if (each.equal) {
            EXPECT_EQ(std::hash<InspectorValue> {}(each.left), std::hash<InspectorValue> {}(each.right));
        }
    }
}

TEST(InspectorValueCoercion, IntegersTruncateSaturateAndReadWholeDecimalTextOnly)
{
    struct Case {
        InspectorValue value;
        std::int64_t integer;
    };
    // Numbers drop their fraction towards zero and clamp to the range, so -3.7 gives -3 and 1e300
    // gives the maximum. Text does not clamp: 9223372036854775808 is one past the maximum and
    // reads as 0, while the minimum still fits.
    const Case cases[] {
        {3.7, 3},
        {-3.7, -3},
        {true, 1},
        {"42", 42},
        {"+42", 42},
        {"-42", -42},
        {" 42", 0},
        {"42 ", 0},
        {"4.2", 0},
        {"-", 0},
        {"", 0},
        {"9223372036854775808", 0},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {nan, 0},
        {1e300, std::numeric_limits<std::int64_t>::max()},
        {-inf, std::numeric_limits<std::int64_t>::min()},
        {InspectorValue {}, 0},
        {InspectorValue::noSelection(), 0},
        {InspectorValue::List {1}, 0},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.value.description());
        EXPECT_EQ(integerValue(each.value), each.integer);
    }
}

TEST(InspectorValueCoercion, DoublesReadWholeTextInTheCLocaleAndFiniteReadersRefuseTheRest)
{
    struct Case {
        InspectorValue value;
        double lenient;
        std::optional<double> finite;
    };
    // Text counts only if it is consumed to its end, so a trailing space or a decimal comma gives
    // 0. Hexadecimal floats are accepted: 0x1p3 is 1 times 2^3, or 8.
    const Case cases[] {
        {3.7, 3.7, 3.7},
        {true, 1.0, 1.0},
        {"1.5", 1.5, 1.5},
        {"-2e3", -2000, -2000},
        {"0x1p3", 8, 8},
        {" 1.5", 0, std::nullopt},
        {"1.5 ", 0, std::nullopt},
        {"1,5", 0, std::nullopt},
        {" 5", 0, std::nullopt},
        {"", 0, std::nullopt},
        {"inf", inf, std::nullopt},
        {inf, inf, std::nullopt},
        {InspectorValue {}, 0, std::nullopt},
        {InspectorValue::multipleValues(), 0, std::nullopt},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.value.description());
        EXPECT_EQ(doubleValue(each.value), each.lenient);
        EXPECT_EQ(finiteNumber(each.value), each.finite);
    }
    // NaN differs from itself, so EXPECT_EQ in the table could not check it.
    EXPECT_TRUE(std::isnan(doubleValue("nan")));
    EXPECT_EQ(finiteNumber("nan"), std::nullopt);
    EXPECT_EQ(finiteNumber(nan), std::nullopt);
}

TEST(InspectorValueCoercion, ReadableIntegersRefuseWhatIsNoNumber)
{
    EXPECT_EQ(readableInteger("12"), 12);
    EXPECT_EQ(readableInteger(7.9), 7);
    EXPECT_EQ(readableInteger(" 12"), std::nullopt);
    EXPECT_EQ(readableInteger(nan), std::nullopt);
    EXPECT_EQ(readableInteger(InspectorValue {}), std::nullopt);
    // The second argument is what a NaN turns into.
    EXPECT_EQ(saturatedInteger(nan, 5), 5);
    EXPECT_FALSE(boolValue("1"));
    EXPECT_TRUE(boolValue(2.0));
}

} // namespace
} // namespace OrvaneAppKit
