#include "OrvaneCore/Geometry/WaveGeometry.h"
#include "OrvaneCore/Values/tests/JSONTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace OrvaneCore {
namespace {

using platform::PathElement;
using platform::Point;
using platform::Rect;

TEST(WaveGeometryTests, jsonDefaultsAndBounds)
{
    const auto wave = decodeValueJSON<WaveGeometry>(R"({"box":[[0.0,0.0],[40.0,10.0]]})");
    EXPECT_EQ(wave.quarterCycles, 8);
    EXPECT_EQ(wave.phase, WavePhase::crest);
    EXPECT_EQ(wave.flatness, WaveGeometry::sineFlatness);
    JSONTesting::expectStableRoundTrip(
        wave, R"({"box":[[0.0,0.0],[40.0,10.0]],"flatness":0.63662,"phase":0,"quarterCycles":8})");

    struct Case {
        const char* json;
        int quarterCycles;
        double flatness;
    };
    for (const Case& c :
        {Case {R"({"box":[[0.0,0.0],[1.0,1.0]],"quarterCycles":0,"flatness":0.2})", 1, 0.505},
            Case {R"({"box":[[0.0,0.0],[1.0,1.0]],"quarterCycles":1000,"flatness":0.9})", 400, 0.782},
            Case {R"({"box":[[0.0,0.0],[1.0,1.0]],"quarterCycles":null,"flatness":null})", 8, 0.63662}}) {
        const auto read = decodeValueJSON<WaveGeometry>(c.json);
        EXPECT_EQ(read.quarterCycles, c.quarterCycles) << c.json;
        EXPECT_EQ(read.flatness, c.flatness) << c.json;
    }
    JSONTesting::expectDecodingError<WaveGeometry>(
        R"({"box":[[0.0,0.0],[1.0,1.0]],"phase":4})", platform::DecodingError::Kind::dataCorrupted);
    JSONTesting::expectDecodingError<WaveGeometry>(
        R"({"phase":1})", platform::DecodingError::Kind::keyNotFound);
    JSONTesting::expectDecodingError<WaveGeometry>(
        R"({"box":[[0.0,0.0],[1.0,1.0]],"flatness":"flat"})", platform::DecodingError::Kind::typeMismatch);
}

TEST(WaveGeometryTests, makeBoundsAndMapsNaNFlatnessToTheSine)
{
    EXPECT_EQ(WaveGeometry::make({}, 0).quarterCycles, 1);
    EXPECT_EQ(WaveGeometry::make({}, 9999).quarterCycles, 400);
    EXPECT_EQ(WaveGeometry::make({}, 8, WavePhase::crest, std::nan("")).flatness, WaveGeometry::sineFlatness);
    const auto path
        = WaveGeometry::make(Rect::make(0, 0, 40, 10), 4, WavePhase::crest, std::nan("")).graphicsPath();
    for (const PathElement& element : path.elements()) {
        for (const Point& point : element.usedPoints()) {
            EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y));
        }
    }
}

TEST(WaveGeometryTests, cyclesConvertToQuarterCycles)
{
    WaveGeometry wave = WaveGeometry::make({}, 10);
    EXPECT_EQ(wave.cycles(), 2.5);
    struct Case {
        double cycles;
        int expected;
    };
    for (const Case& c : {Case {2.5, 10}, Case {0.1, 1}, Case {0.125, 1}, Case {0.3, 1}, Case {0.375, 2},
             Case {1000, 400}, Case {INFINITY, 400}, Case {-INFINITY, 1}, Case {NAN, 1}, Case {-3, 1}}) {
        wave.setCycles(c.cycles);
        EXPECT_EQ(wave.quarterCycles, c.expected) << c.cycles;
    }
}

TEST(WaveGeometryTests, shapeParameterInterpolatesTheTable)
{
    EXPECT_EQ(waveShapeParameter(0.63662), 0.5);
    EXPECT_EQ(waveShapeParameter(0.4), 0);
    EXPECT_EQ(waveShapeParameter(0.79), 1);
    EXPECT_NEAR(waveShapeParameter((0.505 + 0.52259) / 2), 0.03125, 1e-12);
}

TEST(WaveGeometryTests, outlineOfASine)
{
    const auto path = WaveGeometry::make(Rect::make(0, 0, 40, 10), 4, WavePhase::crest).graphicsPath();
    const auto elements = path.elements();
    ASSERT_EQ(elements.size(), 5u);
    EXPECT_EQ(elements[0].type, PathElement::Type::moveTo);
    EXPECT_EQ(elements[0].points[0], (Point {0, 0}));
    const Point ends[] {{10, 5}, {20, 10}, {30, 5}, {40, 0}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(elements[i + 1].type, PathElement::Type::curveTo);
        EXPECT_NEAR(elements[i + 1].points[2].x, ends[i].x, 1e-12);
        EXPECT_NEAR(elements[i + 1].points[2].y, ends[i].y, 1e-12);
    }
    EXPECT_NEAR(elements[1].points[0].x, 3.62, 1e-12);
    EXPECT_NEAR(elements[1].points[0].y, 0, 1e-12);
    EXPECT_NEAR(elements[1].points[1].x, 6.74, 1e-12);
    EXPECT_NEAR(elements[1].points[1].y, 5 - 0.326 * std::numbers::pi / 2 * 5, 1e-12);
    // The rising quarter leaves the midline upward toward the crest.
    EXPECT_LT(elements[4].points[0].y, 5);

    const auto fallingPath
        = WaveGeometry::make(Rect::make(0, 0, 40, 10), 4, WavePhase::falling).graphicsPath();
    const auto falling = fallingPath.elements();
    EXPECT_EQ(falling[0].points[0], (Point {0, 5}));
    EXPECT_EQ(falling[1].points[2], (Point {10, 10}));

    const auto flippedPath = WaveGeometry::make(Rect::make(40, 0, -40, 10), 4).graphicsPath();
    const auto flipped = flippedPath.elements();
    EXPECT_EQ(flipped[0].points[0], (Point {0, 0}));
    EXPECT_NEAR(flipped[4].points[2].x, 40, 1e-12);
}

TEST(WaveGeometryTests, boxesCompareStandardised)
{
    const auto a = WaveGeometry::make(Rect::make(0, 0, 10, 10));
    const auto b = WaveGeometry::make(Rect::make(10, 10, -10, -10));
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<WaveGeometry> {}(a), std::hash<WaveGeometry> {}(b));
    EXPECT_NE(a, WaveGeometry::make(Rect::make(0, 0, 10, 10), 8, WavePhase::trough));
    EXPECT_EQ(displayName(WavePhase::rising), "Rising");
    EXPECT_FALSE(wavePhaseFromRawValue(4).has_value());
}

} // namespace
} // namespace OrvaneCore
