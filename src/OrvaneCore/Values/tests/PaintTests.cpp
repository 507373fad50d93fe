#include "JSONTestSupport.h"

#include "OrvaneCore/Values/Paint.h"

#include <gtest/gtest.h>
#include <limits>

using namespace OrvaneCore;

namespace {

const RGBAColor red {1, 0, 0, 1};

} // namespace

TEST(PaintTest, QueriesPerRenderMode)
{
    struct Case {
        const char* name;
        Paint paint;
        // Per mode in the order monochrome, hierarchical, palette, multicolour.
        std::array<bool, 4> none, erase, drawsNothing;
        bool drawsInAnyMode, erasesInAnyMode, isNoneEverywhere;
    };
    const Case cases[] = {
        {"default", Paint::defaultPaint(), {false, false, false, false}, {false, false, false, false},
            {false, false, false, false}, true, false, false},
        {"none, erase, tint", {MonoAssignment::none, TierAssignment::erase, MultiAssignment::tint()},
            {true, false, false, false}, {false, true, true, false}, {true, true, true, false}, true, true,
            false},
        {"none everywhere", Paint::noneEverywhere(), {true, true, true, true}, {false, false, false, false},
            {true, true, true, true}, false, false, true},
        {"erase everywhere", Paint::eraseEverywhere(), {false, false, false, false}, {true, true, true, true},
            {true, true, true, true}, false, true, false},
        {"hierarchical erase only",
            {MonoAssignment::solid, TierAssignment::erase, MultiAssignment::colour(red)},
            {false, false, false, false}, {false, true, true, false}, {false, true, true, false}, true, true,
            false},
        {"draws only in multicolour",
            {MonoAssignment::none, TierAssignment::none, MultiAssignment::system(SystemColor::blue)},
            {true, true, true, false}, {false, false, false, false}, {true, true, true, false}, true, false,
            false},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        for (std::size_t index = 0; index < allRenderModes.size(); ++index) {
            RenderMode mode = allRenderModes[index];
            SCOPED_TRACE(rawValue(mode));
            EXPECT_EQ(testCase.paint.isNone(mode), testCase.none[index]);
            EXPECT_EQ(testCase.paint.isErase(mode), testCase.erase[index]);
            EXPECT_EQ(testCase.paint.drawsNothing(mode), testCase.drawsNothing[index]);
        }
        EXPECT_EQ(testCase.paint.drawsInAnyMode(), testCase.drawsInAnyMode);
        EXPECT_EQ(testCase.paint.erasesInAnyMode(), testCase.erasesInAnyMode);
        EXPECT_EQ(testCase.paint.isNoneEverywhere(), testCase.isNoneEverywhere);
    }
}

TEST(PaintTest, MergeUnderLayerOverrideKeepsAbsenceAndErasure)
{
    struct Case {
        const char* name;
        Paint own, layer, expected;
    };
    const Case cases[] = {
        {"drawing assignments take the layer's",
            {MonoAssignment::none, TierAssignment::secondary, MultiAssignment::colour(red)},
            {MonoAssignment::solid, TierAssignment::tertiary, MultiAssignment::system(SystemColor::blue)},
            {MonoAssignment::none, TierAssignment::tertiary, MultiAssignment::system(SystemColor::blue)}},
        {"the layer's none wins where the element draws", Paint::defaultPaint(), Paint::noneEverywhere(),
            Paint::noneEverywhere()},
        {"erasing stays erasing", Paint::eraseEverywhere(), Paint::defaultPaint(), Paint::eraseEverywhere()},
        {"mixed", {MonoAssignment::erase, TierAssignment::primary, MultiAssignment::none()},
            Paint::eraseEverywhere(),
            {MonoAssignment::erase, TierAssignment::erase, MultiAssignment::none()}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(testCase.own.mergedUnderLayerOverride(testCase.layer), testCase.expected);
    }
}

TEST(PaintTest, EqualityOfAssignments)
{
    auto positive = MultiAssignment::colour({0.0, 0.5, 1, 1});
    auto negative = MultiAssignment::colour({-0.0, 0.5, 1, 1});
    EXPECT_EQ(positive, negative);
    EXPECT_EQ(std::hash<MultiAssignment> {}(positive), std::hash<MultiAssignment> {}(negative));
    EXPECT_NE(MultiAssignment::colour(RGBAColor::black), MultiAssignment::system(SystemColor::black));
    EXPECT_NE(MultiAssignment::tint(), MultiAssignment::none());
    EXPECT_EQ(MultiAssignment::system(SystemColor::mint), MultiAssignment::system(SystemColor::mint));
    auto notANumber = MultiAssignment::colour({std::numeric_limits<double>::quiet_NaN(), 0, 0, 1});
    EXPECT_NE(notANumber, notANumber);

    Paint a = Paint::defaultPaint();
    Paint b = Paint::defaultPaint();
    b.multicolour = negative;
    a.multicolour = positive;
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<Paint> {}(a), std::hash<Paint> {}(b));
}

TEST(PaintTest, TierAssignmentsAndTiers)
{
    EXPECT_EQ(tier(TierAssignment::erase), std::nullopt);
    EXPECT_EQ(tier(TierAssignment::none), std::nullopt);
    EXPECT_EQ(tier(TierAssignment::secondary), Tier::secondary);
    EXPECT_EQ(tierAssignment(Tier::tertiary), TierAssignment::tertiary);
    EXPECT_EQ(fromRawValue<MonoAssignment>("Solid"), std::nullopt);
    EXPECT_EQ(allCases<MonoAssignment>(),
        (std::array {MonoAssignment::solid, MonoAssignment::none, MonoAssignment::erase}));
}

TEST(PaintJSONTest, ReadingRules)
{
    using OrvaneCore::JSONTesting::decodingError;
    using Kind = platform::DecodingError::Kind;
    struct Failure {
        const char* name;
        const char* text;
        Kind kind;
        const char* description;
    };
    const Failure failures[] = {
        {"hierarchical must be an object",
            R"({"monochrome": "solid", "hierarchical": "primary", "multicolour": {"tint": {}}})",
            Kind::typeMismatch, nullptr},
        {"two case keys",
            R"({"monochrome": "solid", "hierarchical": {"primary": {}, "secondary": {}}, "multicolour": {"tint": {}}})",
            Kind::typeMismatch, "Invalid number of keys found, expected one."},
        {"no case key",
            R"({"monochrome": "solid", "hierarchical": {"top": {}}, "multicolour": {"tint": {}}})",
            Kind::typeMismatch, "Invalid number of keys found, expected one."},
        {"no multicolour", R"({"monochrome": "solid", "hierarchical": {"primary": {}}})", Kind::keyNotFound,
            nullptr},
        {"unknown monochrome",
            R"({"monochrome": "Solid", "hierarchical": {"primary": {}}, "multicolour": {"tint": {}}})",
            Kind::dataCorrupted, nullptr},
        {"payload-less case holding a string",
            R"({"monochrome": "solid", "hierarchical": {"primary": ""}, "multicolour": {"tint": {}}})",
            Kind::typeMismatch, nullptr},
        {"colour without payload",
            R"({"monochrome": "solid", "hierarchical": {"primary": {}}, "multicolour": {"colour": {}}})",
            Kind::keyNotFound, nullptr},
        {"colour missing alpha",
            R"({"monochrome": "solid", "hierarchical": {"primary": {}}, "multicolour": {"colour": {"_0": {"red": 1, "green": 0, "blue": 0}}}})",
            Kind::keyNotFound, nullptr},
        {"unknown system colour",
            R"({"monochrome": "solid", "hierarchical": {"primary": {}}, "multicolour": {"system": {"_0": "magenta"}}})",
            Kind::dataCorrupted, nullptr},
        {"colour and tint",
            R"({"monochrome": "solid", "hierarchical": {"primary": {}}, "multicolour": {"tint": {}, "none": {}}})",
            Kind::typeMismatch, "Invalid number of keys found, expected one."},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.name);
        auto error = decodingError<Paint>(failure.text);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), failure.kind) << error->debugDescription();
        if (failure.description) {
            EXPECT_EQ(error->debugDescription(), failure.description);
        }
    }

    // Keys that name no case are ignored beside one that does, and a payload-less case's contents
    // are not looked at.
    auto lenient = decodeValueJSON<Paint>(
        R"({"multicolour": {"system": {"_0": "mint"}, "note": 1}, "hierarchical": {"secondary": {"x": 1}}, "monochrome": "none", "extra": true})");
    EXPECT_EQ(lenient,
        (Paint {
            MonoAssignment::none, TierAssignment::secondary, MultiAssignment::system(SystemColor::mint)}));
}
