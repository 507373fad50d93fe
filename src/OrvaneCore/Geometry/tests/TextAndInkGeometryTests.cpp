#include "KQCanvasCore/Layout/InkSmoothing.h"
#include "OrvaneCore/Geometry/RetainedInkGeometry.h"
#include "OrvaneCore/Geometry/TextGeometry.h"
#include "OrvaneCore/Values/tests/JSONTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>

namespace OrvaneCore {
namespace {

using JSONTesting::expectDecodingError;
using KQCanvasCore::InkSample;
using KQCanvasCore::RetainedInk;
namespace InkSmoothing = KQCanvasCore::InkSmoothing;
using platform::DecodingError;
using platform::Point;

TEST(TextGeometryTests, optionalKeysAndScales)
{
    const TextGeometry plain {"Hi", std::nullopt, 12, {10, 40}, 1, 1, std::nullopt, std::nullopt};
    JSONTesting::expectStableRoundTrip(
        plain, R"({"baseline":[10.0,40.0],"fontSize":12.0,"scaleX":1.0,"scaleY":1.0,"string":"Hi"})");

    const auto read = decodeValueJSON<TextGeometry>(
        R"({"string":"A","fontSize":9.0,"baseline":[0.0,0.0],"fontFamily":null})");
    EXPECT_EQ(read.scaleX, 1);
    EXPECT_EQ(read.scaleY, 1);
    EXPECT_FALSE(read.fontFamily.has_value());
    expectDecodingError<TextGeometry>(
        R"({"string":"A","baseline":[0.0,0.0]})", DecodingError::Kind::keyNotFound);

    TextGeometry rich = plain;
    rich.fontFamily = "Inter";
    rich.richTextData = platform::Data {0, 1, 2, 255};
    rich.styling = TextStyling {};
    const TextGeometry back = decodeValueJSON<TextGeometry>(encodeValueJSON(rich));
    EXPECT_EQ(back, rich);
    EXPECT_NE(encodeValueJSON(rich).find(R"("richTextData":"AAEC\/w==")"), std::string::npos);

    TextGeometry otherBytes = rich;
    otherBytes.richTextData = platform::Data {0, 1, 2, 254};
    EXPECT_NE(otherBytes, rich);
    EXPECT_NE(std::hash<TextGeometry> {}(otherBytes), std::hash<TextGeometry> {}(rich));
}

TEST(RetainedInkTests, samplesCodeAndCompareByEveryField)
{
    const InkSample sample {{1, 2}, 0.5, {0.1, 0.2}, 3, 10};
    JSONTesting::expectStableRoundTrip(RetainedInk {{sample}},
        R"({"samples":[{"location":[1.0,2.0],"pressure":0.5,"tilt":[0.1,0.2],"timestamp":10.0,"velocity":3.0}]})");
    InkSample later = sample;
    later.timestamp = 11;
    EXPECT_NE(later, sample);
    expectDecodingError<InkSample>(
        R"({"location":[1.0,2.0],"pressure":0.5,"tilt":[0.0,0.0],"timestamp":10.0})",
        DecodingError::Kind::keyNotFound);

    const RetainedInk ink {{sample, InkSample {{-3, 8}, 0, {}, 0, 0}}};
    EXPECT_EQ(ink.bounds(), platform::Rect::make(-3, 2, 4, 6));
    EXPECT_EQ(RetainedInk {}.bounds(), platform::Rect::zero());

    const InkSample moved = sample.applying(platform::AffineTransform::translation(5, 5));
    EXPECT_EQ(moved.location, (Point {6, 7}));
    EXPECT_EQ(moved.tilt, sample.tilt);
}

TEST(InkSmoothingTests, degenerateInputs)
{
    EXPECT_TRUE(InkSmoothing::path({}, 0.4).subpaths.empty());

    const auto single = InkSmoothing::path({{0, 0}, {0.005, 0}, {0, 0}}, 0.4);
    ASSERT_EQ(single.subpaths.size(), 1u);
    ASSERT_EQ(single.subpaths[0].segments.size(), 1u);
    EXPECT_EQ(single.subpaths[0].segments[0], (KQCanvasCore::CubicSegment {{0, 0}, {0, 0}, {0, 0}, {0, 0}}));

    for (double smoothing : {0.0, 0.4, 2.0}) {
        const auto two = InkSmoothing::path({{0, 0}, {10, 0}}, smoothing);
        ASSERT_EQ(two.subpaths[0].segments.size(), 1u);
        const auto& segment = two.subpaths[0].segments[0];
        EXPECT_EQ(segment.start, (Point {0, 0}));
        EXPECT_NEAR(segment.control1.x, 10.0 / 6, 1e-12);
        EXPECT_NEAR(segment.control2.x, 50.0 / 6, 1e-12);
        EXPECT_EQ(segment.end, (Point {10, 0}));
        EXPECT_FALSE(two.subpaths[0].isClosed);
    }
}

TEST(InkSmoothingTests, keepsCornersAndSimplifiesStraightRuns)
{
    std::vector<Point> points;
    for (int x = 0; x <= 20; ++x) {
        points.push_back({double(x), 0});
    }
    for (int y = 1; y <= 20; ++y) {
        points.push_back({20, double(y)});
    }
    for (double smoothing : {0.0, 0.4, 1.0}) {
        const auto path = InkSmoothing::path(points, smoothing);
        const auto& segments = path.subpaths.at(0).segments;
        std::size_t atCorner = 0;
        for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
            if (segments[i].end == Point {20, 0}) {
                atCorner = i + 1;
                // No shared tangent: the incoming curve arrives straight along the top arm.
                EXPECT_NEAR(segments[i].control2.y, 0, 1e-12);
                EXPECT_NEAR(segments[i + 1].control1.x, 20, 1e-12);
            }
        }
        EXPECT_GT(atCorner, 0u) << smoothing;
        if (smoothing > 0) {
            EXPECT_EQ(segments.size(), 2u) << smoothing;
        } else {
            EXPECT_EQ(segments.size(), 40u);
        }
    }
    // NaN simplifies fully.
    EXPECT_EQ(InkSmoothing::path(points, std::nan("")).subpaths[0].segments.size(), 2u);
}

TEST(RetainedInkGeometryTests, jsonAndOutline)
{
    expectDecodingError<RetainedInkGeometry>(R"({"ink":{"samples":[]}})", DecodingError::Kind::keyNotFound);
    const RetainedInkGeometry empty {RetainedInk {}, RetainedInkGeometry::defaultSmoothing};
    JSONTesting::expectStableRoundTrip(empty, R"({"ink":{"samples":[]},"smoothing":0.4})");
    EXPECT_TRUE(empty.graphicsPath().isEmpty());

    const RetainedInkGeometry stroke {
        RetainedInk {{InkSample {{0, 0}, 1, {}, 0, 0}, InkSample {{10, 0}, 1, {}, 0, 1}}}, 0.4};
    const platform::GraphicsPath path = stroke.graphicsPath();
    const auto elements = path.elements();
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[1].type, platform::PathElement::Type::curveTo);
}

} // namespace
} // namespace OrvaneCore
