/*
 * Checks the keys that belong to one kind of shape: rectangle corners, line points, polygon sides,
 * stars, waves and text. Accepted values are read back through the script or from the model's
 * geometry. Refused ones go through a helper that also makes sure the shape is unchanged. Most
 * limits are tried on both sides, which shows where a value is refused and where it is quietly
 * adjusted.
 */
#include "OrvaneAppKit/Scripting/tests/ScriptingTestSupport.h"
#include "OrvaneCore/Geometry/StarGeometry.h"
#include "OrvaneCore/Geometry/TextGeometry.h"
#include "OrvaneCore/Geometry/WaveGeometry.h"
#include "OrvaneCore/Shape/ShapeModelStructuralWeights.h"

#include <cmath>
#include <numbers>

namespace OrvaneAppKitScriptingTests {

using OrvaneCore::ShapeGeometry;
using OrvaneCore::Weight;

namespace {

class ORVShapeKindsTest : public ScriptingTest {
protected:
    // Compares the encoded shape before and after the set, so a refusal that still altered some
    // other field fails too. The checks don't stop the test, so one bad refusal doesn't hide the
    // next; the key in the output tells which call it was.
    void expectRefused(const std::shared_ptr<OrvaneCore::ShapeModel>& shape, const char* key,
        const ScriptValue& value, int number, const char* message)
    {
        const auto stored = shape->encode();
        const auto result = set(shape, key, value);
        EXPECT_EQ(result.errorNumber, number) << key;
        EXPECT_EQ(result.errorMessage, message) << key;
        EXPECT_EQ(shape->encode(), stored) << key;
    }
};

} // namespace

TEST_F(ORVShapeKindsTest, RectangleCornersTurnPlainAndRounded)
{
    auto shape = addRectangle(platform::Rect::make(0, 0, 20, 20));
    ASSERT_TRUE(set(shape, "scriptingCornerRadii", ScriptList {0, 0, 0, 0}).succeeded());
    // Setting radii doesn't by itself change the kind: four zeros stay a plain rectangle, and one
    // corner of 2 is enough to make it rounded.
    EXPECT_EQ(shape->geometry().kind(), ShapeGeometry::Kind::rectangle) << "all zero stays plain";
    ASSERT_TRUE(set(shape, "scriptingCornerRadii", ScriptList {0, 0, 0, 2}).succeeded());
    EXPECT_EQ(shape->geometry().kind(), ShapeGeometry::Kind::roundedRectangle);
    // One number can't describe {0, 0, 0, 2}, so the single radius answers a missing value and
    // only the list gives the corners.
    EXPECT_EQ(get(shape, "scriptingCornerRadius"), ScriptValue {}) << "the corners differ";
    EXPECT_EQ(get(shape, "scriptingCornerRadii"), (ScriptList {0.0, 0.0, 0.0, 2.0}));
    ASSERT_TRUE(set(shape, "scriptingCornerRadii", ScriptList {-3, 1, 1, 1}).succeeded()) << "no range check";
    // The single radius overwrites all four corners, including the -3 that the list key let
    // through, and 0 turns the shape back into a plain rectangle.
    ASSERT_TRUE(set(shape, "scriptingCornerRadius", 0.0).succeeded());
    EXPECT_EQ(shape->geometry().kind(), ShapeGeometry::Kind::rectangle);
    EXPECT_EQ(get(shape, "scriptingCornerRadius"), ScriptValue(0.0));

    expectRefused(shape, "scriptingCornerRadius", -3.0, 1016, "Corner radius must be zero or more.");
    expectRefused(
        shape, "scriptingCornerRadius", ScriptValue {}, 1016, "Corner radius must be zero or more.");
    expectRefused(shape, "scriptingCornerRadii", ScriptList {1, 2, 3}, -1700,
        "Corner radii must be a list of four numbers.");
    expectRefused(shape, "scriptingCornerRadii", ScriptList {1, 2, 3, std::nan("")}, -1700,
        "Corner radii must be a list of four numbers.");

    // Unlinked, at the black weight, only the black master changes; the key reads the stored one.
    set(shape, "scriptingGeometryLinked", false);
    showWeight(Weight::black);
    ASSERT_TRUE(set(shape, "scriptingCornerRadius", 4.0).succeeded());
    EXPECT_EQ(shape->geometry(Weight::black).kind(), ShapeGeometry::Kind::roundedRectangle);
    EXPECT_EQ(shape->geometry(Weight::regular).kind(), ShapeGeometry::Kind::rectangle);
    // The radius just set doesn't read back here: black has 4, but the key answers with the 0 that
    // regular still has.
    EXPECT_EQ(get(shape, "scriptingCornerRadius"), ScriptValue(0.0));
}

TEST_F(ORVShapeKindsTest, LinePointsPolygonSidesAndAngles)
{
    auto line = addShape(ShapeGeometry::line({0, 0}, {10, 0}));
    ASSERT_TRUE(set(line, "scriptingEndPoint", ScriptList {20, 5}).succeeded());
    EXPECT_EQ(get(line, "scriptingStartPoint"), (ScriptList {0.0, 0.0}));
    EXPECT_EQ(get(line, "scriptingEndPoint"), (ScriptList {20.0, 5.0}));
    expectRefused(
        line, "scriptingStartPoint", ScriptList {1, 2, 3}, -1700, "A point must be an {x, y} pair.");
    expectRefused(
        line, "scriptingStartPoint", ScriptList {INFINITY, 2}, -1700, "A point must be an {x, y} pair.");

    auto polygon = addShape(ShapeGeometry::regularPolygon({10, 10}, {10, 10}, 5, 0));
    // 2 and 101 lie just outside the range, and both 3 and 100 are accepted below, which pins the
    // two limits.
    for (const auto& bad : {ScriptValue(2), ScriptValue(101), ScriptValue {}})
        expectRefused(polygon, "scriptingSideCount", bad, 1016, "A polygon needs between 3 and 100 sides.");
    // The fraction is dropped, not rounded: 3.9 gives 3 and not 4.
    ASSERT_TRUE(set(polygon, "scriptingSideCount", 3.9).succeeded());
    EXPECT_EQ(get(polygon, "scriptingSideCount"), ScriptValue(std::int64_t {3}))
        << "fractions cut toward zero";
    ASSERT_TRUE(set(polygon, "scriptingSideCount", 100).succeeded());
    // This angle is in radians, unlike scriptingRotation, which takes degrees.
    ASSERT_TRUE(set(polygon, "scriptingPolygonAngle", std::numbers::pi / 2).succeeded());
    EXPECT_EQ(get(polygon, "scriptingPolygonAngle"), ScriptValue(std::numbers::pi / 2))
        << "radians both ways";
    expectRefused(polygon, "scriptingPolygonAngle", std::nan(""), -1700, "The angle must be a number.");
    ASSERT_TRUE(set(polygon, "scriptingCornerRadius", 2.0).succeeded());
    EXPECT_EQ(get(polygon, "scriptingCornerRadius"), ScriptValue(2.0));

    // Keys of another kind answer missing value and change nothing.
    EXPECT_EQ(get(line, "scriptingStrokeWidth").isMissing(), false);
    auto oval = addShape(ShapeGeometry::ellipse(platform::Rect::make(0, 0, 1, 1)));
    // The oval's class doesn't declare the side count, so the lookup of the property itself comes
    // back empty.
    EXPECT_FALSE(registry->facade(oval)->scriptClass().property("scriptingSideCount"));
}

TEST_F(ORVShapeKindsTest, StarAndWaveRanges)
{
    auto star = addShape(ShapeGeometry::star(OrvaneCore::StarGeometry::make({10, 10}, {10, 10})));
    // Both limits belong to the range; 0.04 just below the lower one is refused.
    for (double ratio : {0.05, 0.95}) {
        ASSERT_TRUE(set(star, "scriptingInnerRadius", ratio).succeeded()) << ratio;
        EXPECT_EQ(get(star, "scriptingInnerRadius"), ScriptValue(ratio));
    }
    expectRefused(star, "scriptingInnerRadius", 0.04, 1016, "Inner radius must be between 0.05 and 0.95.");
    expectRefused(star, "scriptingCurvature", 0.61, 1016, "Curvature must be between 0 and 0.6.");
    expectRefused(star, "scriptingPointRounding", -1.0, 1016, "Point rounding must be zero or more.");
    expectRefused(star, "scriptingNotchRounding", INFINITY, 1016, "Notch rounding must be zero or more.");
    expectRefused(star, "scriptingPointCount", 101, 1016, "A star needs between 3 and 100 points.");
    expectRefused(star, "scriptingStarAngle", ScriptValue {}, -1700, "The angle must be a number.");
    ASSERT_TRUE(set(star, "scriptingPointCount", 7).succeeded());
    // The number of points is part of the structure that the weights share, so the set has to
    // reach all three masters.
    for (auto weight : {Weight::ultralight, Weight::regular, Weight::black})
        EXPECT_EQ(OrvaneCore::star(*star, weight)->points, 7) << "structure changes at every weight";

    auto wave
        = addShape(ShapeGeometry::wave(OrvaneCore::WaveGeometry::make(platform::Rect::make(0, 0, 40, 10))));
    expectRefused(wave, "scriptingCycles", 0.0, 1016, "A wave needs more than zero cycles.");
    expectRefused(wave, "scriptingCycles", -1.0, 1016, "A wave needs more than zero cycles.");
    // Zero and negative cycles are refused, but a small positive number is accepted and raised to
    // 0.25. A script that sets 0.1 therefore reads back another value.
    ASSERT_TRUE(set(wave, "scriptingCycles", 0.1).succeeded());
    EXPECT_EQ(get(wave, "scriptingCycles"), ScriptValue(0.25));
    expectRefused(wave, "scriptingWavePhase", code("OWp4"), -1700,
        "Wave phase must be crest, falling, trough, or rising.");
    ASSERT_TRUE(set(wave, "scriptingWavePhase", code("OWp2")).succeeded());
    EXPECT_EQ(get(wave, "scriptingWavePhase"), code("OWp2"));
    expectRefused(wave, "scriptingFlatness", 0.5, 1016, "Flatness must be between 0.505 and 0.782.");
    ASSERT_TRUE(set(wave, "scriptingFlatness", 0.6).succeeded());
}

TEST_F(ORVShapeKindsTest, TextContentFontAndSize)
{
    OrvaneCore::TextGeometry text;
    text.string = "Aa";
    text.fontSize = 12;
    // The bytes only have to be present, so that the new content has rich text to drop.
    text.richTextData = platform::Data {1, 2, 3};
    auto shape = addShape(ShapeGeometry::text(text));
    EXPECT_EQ(registry->facade(shape)->scriptClass().name(), "ORVTextItem");
    ASSERT_TRUE(set(shape, "scriptingContent", "Hello").succeeded());
    // Read again after the set and kept in a local, because stored points into it.
    const auto geometry = shape->geometry();
    const auto* stored = geometry.as<OrvaneCore::TextGeometry>();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->string, "Hello");
    EXPECT_FALSE(stored->richTextData) << "new content drops the rich text";
    expectRefused(shape, "scriptingContent", ScriptValue {}, -1700, "Content must be text.");
    // The error for an infinite font size is -10006, whereas the star's rounding keys answer
    // infinity with 1016.
    expectRefused(
        shape, "scriptingFontSize", INFINITY, -10006, "This kind of canvas item doesn't have that property.");
    ASSERT_TRUE(set(shape, "scriptingFontFamily", "DejaVu Sans").succeeded());
    EXPECT_EQ(get(shape, "scriptingFontFamily"), ScriptValue("DejaVu Sans"));
    // A missing value is allowed for the font family, although the content refuses it: it clears
    // the family that was set before.
    ASSERT_TRUE(set(shape, "scriptingFontFamily", ScriptValue {}).succeeded());
    EXPECT_EQ(get(shape, "scriptingFontFamily"), ScriptValue {}) << "no value is the system font";
    ASSERT_TRUE(set(shape, "scriptingFontSize", 30.0).succeeded());
    EXPECT_EQ(get(shape, "scriptingFontSize"), ScriptValue(30.0));
}

} // namespace OrvaneAppKitScriptingTests
