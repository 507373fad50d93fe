#include "KQCanvasSVG/SVGNumberText.h"
#include "KQCanvasSVG/SVGPathData.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace KQCanvasSVG;
using KQCanvasCore::CubicSegment;
using KQCanvasCore::FillRule;
using KQCanvasCore::Path;
using KQCanvasCore::Subpath;
using platform::Point;

namespace {

Path parsed(std::string_view text, FillRule rule = FillRule::nonZero)
{
    return SVGPathData::parse(text, rule);
}

SVGPathDataError errorOf(std::string_view text)
{
    try {
        parsed(text);
    } catch (const SVGPathDataError& error) {
        return error;
    }
    ADD_FAILURE() << "no error for " << text;
    return SVGPathDataError::dataMustBeginWithMoveTo();
}

// The text form of the outline, for compact expectations.
std::string written(std::string_view text)
{
    return SVGPathData::string(parsed(text));
}

} // namespace

TEST(NumberText, FormatsLikeTheWriters)
{
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {7, "7"},
        {-120, "-120"},
        {-7.25, "-7.25"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333"},
        {1e-7, "0"},
        {-1e-7, "0"},
        {2.5, "2.5"},
        {1e15, "1000000000000000"},
        {999999999999999, "999999999999999"},
        {-1234.5678915, "-1234.567892"},
        {std::nan(""), "0"},
        {INFINITY, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numberText(c.value), c.text) << c.value;
    EXPECT_EQ(numberText(1e300).size(), 301u);
}

TEST(SVGPathData, EmptyDataAndTheLeadingMoveTo)
{
    EXPECT_TRUE(parsed("").subpaths.empty());
    EXPECT_TRUE(parsed(" ,\n\t").subpaths.empty());
    EXPECT_EQ(errorOf("L0 0"), SVGPathDataError::dataMustBeginWithMoveTo());
    EXPECT_EQ(errorOf("0 0"), SVGPathDataError::dataMustBeginWithMoveTo());
    EXPECT_EQ(parsed("M0 0", FillRule::evenOdd).fillRule, FillRule::evenOdd);
}

TEST(SVGPathData, ImpliedCommandsAndSeparators)
{
    EXPECT_EQ(written("m10 20 30 40"), "M10 20L40 60");
    EXPECT_EQ(written("M10 20 30 40"), "M10 20L30 40");
    EXPECT_EQ(written("M0,0,10,0"), "M0 0L10 0");
    EXPECT_EQ(written(",,M0,0,10,0"), "M0 0L10 0");
    EXPECT_EQ(written("M0 0\r\nL1 1"), "M0 0L1 1");
    EXPECT_EQ(written("M0 0l10 0 0 10"), "M0 0L10 0L10 10");
    // Packed numbers.
    EXPECT_EQ(written("M1.5.5-1-2"), "M1.5 0.5L-1 -2");
    EXPECT_EQ(written("M1e2-3 1.e1 5."), "M100 -3L10 5");
    EXPECT_EQ(written("M+1 +2L3 4"), "M1 2L3 4");
}

TEST(SVGPathData, ReportsWhereReadingFailed)
{
    struct Case {
        const char* text;
        SVGPathDataError error;
    };
    const Case cases[] = {
        {"M", SVGPathDataError::expectedNumber(1)},
        {"M1 2 X", SVGPathDataError::expectedNumber(5)},
        {"M1 2ZX", SVGPathDataError::unexpectedCharacter(U'X', 5)},
        {"M1 2Z 3", SVGPathDataError::unexpectedCharacter(U'3', 6)},
        {"M0 0A5 5 0 2 1 10 0", SVGPathDataError::unexpectedCharacter(U'2', 11)},
        {"M0 0A5 5 0 1", SVGPathDataError::expectedNumber(12)},
        {"M0 0L1", SVGPathDataError::expectedNumber(6)},
        {"M0 0L.", SVGPathDataError::expectedNumber(5)},
        {"M0 0L-", SVGPathDataError::expectedNumber(5)},
        {"M0 0L1e", SVGPathDataError::expectedNumber(5)},
        {"M0 0L1e+ 2", SVGPathDataError::expectedNumber(5)},
        // Numbers beyond the double range are no numbers, and neither are sums that overflow.
        {"M0 0L1e999 0", SVGPathDataError::expectedNumber(5)},
        {"M1e308 0l1e308 0", SVGPathDataError::expectedNumber(9)},
        {"M0 0Linf 0", SVGPathDataError::expectedNumber(5)},
        // Positions count characters, not bytes.
        {"M0 0L\xC3\xA9", SVGPathDataError::expectedNumber(5)},
        {"M\xC3\xA9 0 X", SVGPathDataError::expectedNumber(1)},
        {"M0 0 \xC3\xA9 X", SVGPathDataError::expectedNumber(5)},
        // The character named is the whole code point, and a malformed byte is the replacement
        // character.
        {"M1 2Z\xC3\xA9", SVGPathDataError::unexpectedCharacter(U'\u00E9', 5)},
        {"M0 0A5 5 0 \xFF 1 1 1", SVGPathDataError::unexpectedCharacter(U'\uFFFD', 11)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf(c.text), c.error) << c.text << ": " << errorOf(c.text).what();
}

TEST(SVGPathData, SubpathsAndClosing)
{
    EXPECT_TRUE(parsed("M0 0Z").subpaths.empty());
    EXPECT_TRUE(parsed("M5 5").subpaths.empty());
    // Kept for caps, a subpath closed right after its move (or after an arc to its own start)
    // becomes one segment of zero length; a lone move is still dropped.
    const auto keeping = [](std::string_view text) {
        return SVGPathData::string(
            SVGPathData::parse(text, KQCanvasCore::FillRule::nonZero, SVGPathData::ZeroLengthSubpaths::keep));
    };
    EXPECT_EQ(keeping("M3 4Z"), "M3 4L3 4Z");
    EXPECT_EQ(keeping("M3 4A5 5 0 0 1 3 4Z M5 5"), "M3 4L3 4Z");
    EXPECT_EQ(keeping("M0 0L1 0Z"), "M0 0L1 0L0 0Z");
    EXPECT_EQ(written("M0 0M10 10L20 20"), "M10 10L20 20");
    EXPECT_EQ(written("M0 0H10V10H0Z"), "M0 0L10 0L10 10L0 10L0 0Z");
    const Path two = parsed("M0 0L10 0L10 10Z L20 20L0 20Z");
    ASSERT_EQ(two.subpaths.size(), 2u);
    EXPECT_TRUE(two.subpaths[0].isClosed);
    EXPECT_TRUE(two.subpaths[1].isClosed);
    EXPECT_EQ(two.subpaths[1].segments.front().start, (Point {0, 0}));
    // A relative move after a close starts from the closed subpath's start.
    EXPECT_EQ(written("M10 10l5 0l0 5zm1 1l1 0"), "M10 10L15 10L15 15L10 10ZM11 11L12 11");
    // A closepath after a closepath adds nothing.
    EXPECT_EQ(written("M0 0L1 0L1 1ZZ"), "M0 0L1 0L1 1L0 0Z");
}

TEST(SVGPathData, SmoothCurvesReflectOnlyAfterTheirKind)
{
    const Path t = parsed("M0 0Q10 10 20 0T40 0");
    ASSERT_EQ(t.subpaths[0].segments.size(), 2u);
    // The reflected quadratic control (30, -10) raised to cubic controls.
    const CubicSegment second = t.subpaths[0].segments[1];
    EXPECT_NEAR(second.control1.x, 20 + (30 - 20) * 2.0 / 3, 1e-12);
    EXPECT_NEAR(second.control1.y, -10 * 2.0 / 3, 1e-12);

    const CubicSegment afterLine = parsed("M0 0L10 0T20 0").subpaths[0].segments[1];
    EXPECT_TRUE(afterLine.isLinear());

    const CubicSegment s = parsed("M0 0S10 10 20 0").subpaths[0].segments[0];
    EXPECT_EQ(s.control1, (Point {0, 0}));
    EXPECT_EQ(s.control2, (Point {10, 10}));
    const CubicSegment reflected = parsed("M0 0C0 5 5 10 10 10s10 -5 10 -10").subpaths[0].segments[1];
    EXPECT_EQ(reflected.control1, (Point {15, 10}));
    EXPECT_EQ(reflected.end, (Point {20, 0}));
    // A quadratic does not give a cubic's smooth continuation a control.
    EXPECT_EQ(parsed("M0 0Q5 5 10 0S15 5 20 0").subpaths[0].segments[1].control1, (Point {10, 0}));
}

TEST(SVGPathData, Arcs)
{
    const Path half = parsed("M0 0A10 10 0 0 1 20 0");
    ASSERT_EQ(half.subpaths[0].segments.size(), 2u);
    EXPECT_EQ(half.subpaths[0].segments.back().end, (Point {20, 0}));
    // The sweep flag set runs through positive angles, which in SVG's y-down space is below.
    EXPECT_NEAR(half.subpaths[0].segments[0].end.x, 10, 1e-9);
    EXPECT_NEAR(half.subpaths[0].segments[0].end.y, -10, 1e-9);

    EXPECT_EQ(parsed("M0 0A0 5 0 0 1 10 0").subpaths[0].segments,
        (std::vector {CubicSegment {{0, 0}, {0, 0}, {10, 0}, {10, 0}}}));
    EXPECT_TRUE(parsed("M3 3A5 5 0 0 1 3 3").subpaths.empty());

    // Radii too small for the end points are scaled until the arc just reaches them: a half circle.
    const Path scaled = parsed("M0 0A1 1 0 0 0 10 0");
    ASSERT_EQ(scaled.subpaths[0].segments.size(), 2u);
    EXPECT_NEAR(scaled.subpaths[0].segments[0].end.x, 5, 1e-9);
    EXPECT_NEAR(scaled.subpaths[0].segments[0].end.y, 5, 1e-9);

    // A large arc of three quarters takes three segments; negative radii count as positive.
    EXPECT_EQ(parsed("M10 0A10 10 0 1 1 0 -10").subpaths[0].segments.size(), 3u);
    EXPECT_EQ(parsed("M0 0a-10 -10 0 0 1 20 0").subpaths[0].segments.size(), 2u);
    // The current point after an arc is the end point as read.
    EXPECT_TRUE(written("M0 0A10 10 0 0 1 20 0l1 1").ends_with("L21 1"));
}

TEST(SVGPathData, HugeArcsStayFinite)
{
    const Path path = parsed("M0 0A1e308 1e308 0 0 1 1e308 1e308");
    ASSERT_EQ(path.subpaths.size(), 1u);
    for (const CubicSegment& segment : path.subpaths[0].segments) {
        for (Point p : {segment.start, segment.control1, segment.control2, segment.end})
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
}

TEST(SVGPathData, WritesCurvesLinesAndClosingSegments)
{
    const Path path(
        {Subpath {{CubicSegment {{0, 0}, {1, 2}, {3, 4}, {5, 6}}, CubicSegment::line({5, 6}, {7, 8})}, true},
            Subpath {{}, true}, Subpath {{CubicSegment::line({1.5, 0}, {2, 1.0 / 3})}, false}},
        FillRule::nonZero);
    EXPECT_EQ(SVGPathData::string(path), "M0 0C1 2 3 4 5 6L7 8ZM1.5 0L2 0.3333333333333333");
    EXPECT_EQ(SVGPathData::string(Path()), "");
    // Subpaths with points that are not finite are left out rather than written as "nan".
    const Path broken({Subpath {{CubicSegment::line({0, 0}, {NAN, 1})}, false},
                          Subpath {{CubicSegment::line({0, 0}, {1, 1})}, false}},
        FillRule::nonZero);
    EXPECT_EQ(SVGPathData::string(broken), "M0 0L1 1");
}

// Writing then reading gives the path back: every number reads back as the same double, and a
// curve is never written as a line, however close its controls come to the chord.
TEST(SVGPathData, WritingThenReadingGivesThePathBack)
{
    const char* cases[] = {
        // An arc so flat that its controls lie a millionth off the chord.
        "M0 2A5 5809 0 0 0 0 9",
        // Controls on the line, past the end point: the curve runs beyond 9 and back.
        "M0 2C0 12 0 12 0 9",
        "M0 0C0 -3 0 -3 0 4",
        "M0.1 0.2C0.30000000000000004 1e-9 -1e-300 2.5e-7 1e15 123456.789012345",
        "M0 0L10 0L10 10Z",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        const Path original = parsed(text);
        const std::string first = SVGPathData::string(original);
        const Path reread = parsed(first);
        EXPECT_EQ(reread, original);
        EXPECT_EQ(SVGPathData::string(reread), first);
    }
    EXPECT_EQ(written("M0 2C0 12 0 12 0 9"), "M0 2C0 12 0 12 0 9");
    EXPECT_EQ(exactNumberText(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(exactNumberText(-1e-7), "-1e-07");
    EXPECT_EQ(exactNumberText(-0.0), "0");
}
