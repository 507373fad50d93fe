#include "JSONTestSupport.h"

#include "OrvaneCore/Values/ColorOverride.h"
#include "OrvaneCore/Values/Knockout.h"

#include <gtest/gtest.h>
#include <limits>

using namespace OrvaneCore;

TEST(KnockoutTest, WidthsAreAlwaysFiniteAndNotNegative)
{
    constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    Knockout built {true, Weighted<double> {true, -2, 0.5, 3}};
    EXPECT_EQ(built.width(), (Weighted<double> {true, 0, 0.5, 3}));
    Knockout nonFinite {true, Weighted<double> {true, notANumber, infinity, -infinity}};
    EXPECT_EQ(nonFinite.width(), (Weighted<double> {true, 0, 0, 0}));

    Knockout edited = Knockout::none();
    edited.modifyWidth(
        [](Weighted<double>& width) { width.set(-1, AffectedWeights::only(Weight::regular)); });
    EXPECT_EQ(edited.width(), (Weighted<double> {true, 0, 0, 0}));
    edited.setWidth(Weighted<double> {false, 9, notANumber, 9});
    EXPECT_EQ(edited.width(), (Weighted<double> {false, 9, 0, 9}));

    EXPECT_FALSE(Knockout::none().enabled);
    EXPECT_EQ(Knockout::none().width(), Weighted<double> {0.0});
    EXPECT_NE(Knockout::none(), (Knockout {false, Weighted<double> {true, 0, 0, 0}}));
}

TEST(KnockoutJSONTest, ReadingSanitisesWidths)
{
    using Kind = platform::DecodingError::Kind;
    auto knockout = decodeValueJSON<Knockout>(
        R"({"enabled": true, "width": {"isVariable": true, "ultralight": -2, "regular": 0.5, "black": 3}})");
    EXPECT_TRUE(knockout.enabled);
    EXPECT_EQ(knockout.width(), (Weighted<double> {true, 0, 0.5, 3}));
    auto linked = decodeValueJSON<Knockout>(
        R"({"enabled": false, "width": {"isVariable": false, "ultralight": 9, "regular": 2, "black": 9}})");
    EXPECT_EQ(linked.width(), Weighted<double> {2.0});
    auto huge = decodeValueJSON<Knockout>(
        R"({"enabled": true, "width": {"isVariable": true, "ultralight": -1e308, "regular": 1e308, "black": 0}})");
    EXPECT_EQ(huge.width(), (Weighted<double> {true, 0, 1e308, 0}));

    OrvaneCore::JSONTesting::expectDecodingError<Knockout>(R"({"enabled": true})", Kind::keyNotFound);
    OrvaneCore::JSONTesting::expectDecodingError<Knockout>(
        R"({"width": {"isVariable": false, "ultralight": 0, "regular": 0, "black": 0}})", Kind::keyNotFound);
    OrvaneCore::JSONTesting::expectDecodingError<Knockout>(
        R"({"enabled": "yes", "width": {"isVariable": false, "ultralight": 0, "regular": 0, "black": 0}})",
        Kind::typeMismatch);
}

TEST(ColorOverrideJSONTest, MissingAndNullPaintsAreAbsent)
{
    EXPECT_EQ(decodeValueJSON<ColorOverride>("{}"), ColorOverride {});
    EXPECT_EQ(decodeValueJSON<ColorOverride>(R"({"fill": null})"), ColorOverride {});
    auto strokeOnly = decodeValueJSON<ColorOverride>(
        R"({"fill": null, "stroke": {"monochrome": "solid", "hierarchical": {"primary": {}}, "multicolour": {"tint": {}}}})");
    EXPECT_EQ(strokeOnly, (ColorOverride {std::nullopt, Paint::defaultPaint()}));
    using Kind = platform::DecodingError::Kind;
    OrvaneCore::JSONTesting::expectDecodingError<ColorOverride>("[]", Kind::typeMismatch);
    OrvaneCore::JSONTesting::expectDecodingError<ColorOverride>(
        R"({"fill": {"monochrome": "solid"}})", Kind::keyNotFound);
    OrvaneCore::JSONTesting::expectDecodingError<ColorOverride>(R"({"stroke": 3})", Kind::typeMismatch);

    EXPECT_NE((ColorOverride {Paint::defaultPaint(), std::nullopt}),
        (ColorOverride {std::nullopt, Paint::defaultPaint()}));
}
