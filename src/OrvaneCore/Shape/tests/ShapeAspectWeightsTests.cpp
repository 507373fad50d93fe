// Aspects of a shape at one weight and across weights: frame positions and sizes, the identical
// tests, the one-weight setters, the governed edits, the text-gesture carry and the resets.

#include "ShapeTestSupport.h"

#include "OrvaneCore/Shape/ShapeModelAspectWeights.h"
#include "OrvaneCore/Values/ValueJSON.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace OrvaneCore::ShapeTesting {
namespace {

using platform::Rect;

// NaN and infinity stand in for broken input. The setters refuse both, while
// applyingUniformCornerRadius reads a NaN radius as 0, as its table shows.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

ShapeGeometry rect(double x, double y, double w, double h)
{
    return ShapeGeometry::rectangle(Rect::make(x, y, w, h));
}

ShapeGeometry textAt(platform::Point baseline, double fontSize)
{
    // A single character keeps the frame easy to work out: the tests expect it to be fontSize wide
    // and high, with its top fontSize above the baseline.
    TextGeometry text;
    text.string = "A";
    text.fontSize = fontSize;
    text.baseline = baseline;
    return ShapeGeometry::text(text);
}

std::shared_ptr<ShapeModel> shapeWith(TestController& controller, const ShapeGeometry& geometry)
{
    // The undo stack is emptied after setup, so a later undo reaches back into a test's own edits
    // and not into the building of the shape.
    auto shape = makeShape(controller);
    shape->setGeometry(geometry);
    controller.undo().removeAllActions();
    return shape;
}

// Regular 10 × 10 with rotation 0, a black override 40 × 40 with rotation 0.5, no ultralight
// override; the link flag set without seeding.
std::shared_ptr<ShapeModel> twoMasterShape(TestController& controller, bool linked)
{
    auto shape = shapeWith(controller, rect(0, 0, 10, 10));
    PerWeightShapeValues values;
    // Black differs from Regular in both size and rotation, so a write that leaks from one weight
    // to another shows up in either value.
    values.black = overrideOf(rect(0, 0, 40, 40), ObjectTransform {0.5, 0, 0, std::nullopt});
    shape->setWeightValues(values);
    shape->setLinkGeometryAcrossWeightsFlag(linked);
    // shapeWith cleared the stack before the override and the flag were written, so it has to be
    // cleared again here.
    controller.undo().removeAllActions();
    return shape;
}

// Everything an edit could change, as one text.
std::string snapshot(const ShapeModel& shape)
{
    // The override text is part of the snapshot so that a silently seeded weight counts as a
    // change even when it looks the same as before. Comparing text also exposes a stored NaN,
    // which would print differently from the number it replaced.
    return shape.geometryJSON().text() + "|" + shape.weightValuesJSON().text() + "|"
        + shape.strokeJSON().text() + "|" + std::to_string(shape.rotation()) + ","
        + std::to_string(shape.shearX()) + "," + std::to_string(shape.shearY());
}

TEST(ShapeAspectWeights, FrameRectangleOfTextAndEmptyPaths)
{
    auto controller = makeController();
    // The frame's top is the baseline less the font size, 20 − 12 = 8, and its left edge is the
    // baseline's x.
    auto text = shapeWith(*controller, textAt({10, 20}, 12));
    EXPECT_EQ(position(*text, Weight::regular), (platform::Point {10, 8}));
    EXPECT_EQ(size(*text, Weight::regular), (platform::Size {12, 12}));

    // Scaled by (2, 0.5) about (10, 8): the baseline keeps its x and moves to 8 + 0.5 × 12.
    setSize(*text, {24, 6}, Weight::black);
    // The geometry is kept in a local so that the pointer taken from it refers to an object that
    // lives through the checks below.
    const ShapeGeometry blackGeometry = text->geometry(Weight::black);
    const auto* black = blackGeometry.as<TextGeometry>();
    ASSERT_NE(black, nullptr);
    EXPECT_EQ(black->baseline, (platform::Point {10, 14}));
    // Sizing black gave it an override of its own; Regular must keep the text it started with.
    EXPECT_EQ(text->geometry(), textAt({10, 20}, 12));

    // An empty path has a 0 × 0 frame, and no factor turns 0 into 30, so the resize must do
    // nothing at all.
    auto empty = shapeWith(*controller, pathOf({}));
    EXPECT_EQ(position(*empty, Weight::regular), (platform::Point {0, 0}));
    EXPECT_EQ(size(*empty, Weight::regular), (platform::Size {0, 0}));
    // The recorder is created after the shape is set up, so the keys it holds can come from
    // setSize alone.
    ReportedKeys<ShapeModel> reports(*controller->collection<ShapeModel>());
    setSize(*empty, {30, 30}, Weight::regular);
    EXPECT_TRUE(reports.keys.empty());
}

TEST(ShapeAspectWeights, SetSizeScalesAboutTheFrameOrigin)
{
    auto controller = makeController();
    auto shape = shapeWith(*controller, rect(3, 4, 20, 5));
    // The factors are 0 / 20 = 0 and 10 / 5 = 2, and the corner (3, 4) stays fixed. A target of 0
    // is a valid size, unlike a starting extent of 0, which leaves nothing to scale.
    setSize(*shape, {0, 10}, Weight::ultralight);
    EXPECT_EQ(shape->geometry(Weight::ultralight), rect(3, 4, 0, 10));

    // A negative width asked for collapses like 0.
    setSize(*shape, {-5, 5}, Weight::black);
    EXPECT_EQ(shape->geometry(Weight::black), rect(3, 4, 0, 5));

    // A frame collapsed to zero width still has a position, so it can be moved; the move keeps the
    // 0 × 5 size.
    setPosition(*shape, {-1, 2}, Weight::black);
    EXPECT_EQ(shape->geometry(Weight::black), rect(-1, 2, 0, 5));
    // Three writes to the other weights have gone by, and none of them may reach Regular.
    EXPECT_EQ(shape->geometry(), rect(3, 4, 20, 5));
}

// The one-weight writers ignore the link flag: writing Regular seeds the missing overrides so that
// only Regular changes; ultralight or black gets only its own override.
TEST(ShapeAspectWeights, OneWeightSettersTable)
{
    // The three geometries are what each weight must show after the current one is moved to (5,
    // 5). The last field says whether ultralight must then hold an override of its own.
    struct Case {
        bool linked;
        Weight current;
        ShapeGeometry ultralight, regular, black;
        bool ultralightOverride;
    };
    // Rows come in pairs that differ in the link flag alone and expect the same result, which is
    // how the table shows that the flag has no say here. For a write to Regular, ultralight is
    // first given a copy of the old (0, 0, 10, 10); without it, ultralight would follow Regular to
    // (5, 5).
    const Case cases[] = {
        {true, Weight::regular, rect(0, 0, 10, 10), rect(5, 5, 10, 10), rect(0, 0, 40, 40), true},
        {false, Weight::regular, rect(0, 0, 10, 10), rect(5, 5, 10, 10), rect(0, 0, 40, 40), true},
        {true, Weight::ultralight, rect(5, 5, 10, 10), rect(0, 0, 10, 10), rect(0, 0, 40, 40), true},
        {false, Weight::ultralight, rect(5, 5, 10, 10), rect(0, 0, 10, 10), rect(0, 0, 40, 40), true},
        {true, Weight::black, rect(0, 0, 10, 10), rect(0, 0, 10, 10), rect(5, 5, 40, 40), false},
        {false, Weight::black, rect(0, 0, 10, 10), rect(0, 0, 10, 10), rect(5, 5, 40, 40), false},
    };
    auto controller = makeController();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.linked ? "linked " : "unlinked ") + std::string(rawValue(c.current)));
        auto shape = twoMasterShape(*controller, c.linked);
        setPosition(*shape, {5, 5}, c.current);
        EXPECT_EQ(shape->geometry(Weight::ultralight), c.ultralight);
        EXPECT_EQ(shape->geometry(Weight::regular), c.regular);
        EXPECT_EQ(shape->geometry(Weight::black), c.black);
        // The geometry can't tell a seeded override from a weight that follows Regular: both read
        // (0, 0, 10, 10) in some rows. Presence has to be checked separately.
        EXPECT_EQ(shape->weightValues().ultralight.has_value(), c.ultralightOverride);
        // Black's override holds geometry and transform together, so moving the one must carry the
        // other over unchanged.
        EXPECT_EQ(shape->transform(Weight::black).rotation, 0.5);

        // Transforms follow the same paths.
        setRotation(*shape, 0.25, c.current);
        // Just the current weight turns to 0.25; black otherwise keeps its own 0.5 and the rest
        // stay at 0. With Regular current, ultralight stays at 0 because it already has an
        // override and no longer follows Regular.
        for (Weight weight : allWeights)
            EXPECT_EQ(shape->transform(weight).rotation,
                weight == c.current ? 0.25 : (weight == Weight::black ? 0.5 : 0.0));
    }
}

TEST(ShapeAspectWeights, GovernedScaleTable)
{
    // Same layout as the one-weight table, but the expected values now depend on the link flag,
    // since a governed edit reaches all weights when linked and the current one when not.
    struct Case {
        bool linked;
        Weight current;
        ShapeGeometry ultralight, regular, black;
        bool ultralightOverride;
    };
    // The edit doubles both axes: 10 becomes 20 and black's 40 becomes 80. The linked rows are
    // equal because the current weight doesn't matter there, and ultralight needs no override as
    // it picks up Regular's new size. Unlinked at ultralight, it does need one, or Regular would
    // have to change.
    const Case cases[] = {
        {true, Weight::regular, rect(0, 0, 20, 20), rect(0, 0, 20, 20), rect(0, 0, 80, 80), false},
        {true, Weight::ultralight, rect(0, 0, 20, 20), rect(0, 0, 20, 20), rect(0, 0, 80, 80), false},
        {true, Weight::black, rect(0, 0, 20, 20), rect(0, 0, 20, 20), rect(0, 0, 80, 80), false},
        // Unlinked: the current weight only; ultralight without override still follows Regular.
        {false, Weight::regular, rect(0, 0, 20, 20), rect(0, 0, 20, 20), rect(0, 0, 40, 40), false},
        {false, Weight::ultralight, rect(0, 0, 20, 20), rect(0, 0, 10, 10), rect(0, 0, 40, 40), true},
        {false, Weight::black, rect(0, 0, 10, 10), rect(0, 0, 10, 10), rect(0, 0, 80, 80), false},
    };
    auto controller = makeController();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.linked ? "linked " : "unlinked ") + std::string(rawValue(c.current)));
        auto shape = twoMasterShape(*controller, c.linked);
        scaleBoundsGoverned(*shape, 2, 2, c.current);
        EXPECT_EQ(shape->geometry(Weight::ultralight), c.ultralight);
        EXPECT_EQ(shape->geometry(Weight::regular), c.regular);
        EXPECT_EQ(shape->geometry(Weight::black), c.black);
        // At Regular this is where governed edits part from the one-weight setters: no override is
        // seeded for ultralight, so it moves along with Regular even when unlinked.
        EXPECT_EQ(shape->weightValues().ultralight.has_value(), c.ultralightOverride);
    }
}

TEST(ShapeAspectWeights, GovernedEditsScaleEachWeightAboutItsOwnOrigin)
{
    auto controller = makeController();
    // The link flag is left as makeShape sets it; the edit at Regular below is expected to reach
    // black as well.
    auto shape = shapeWith(*controller, rect(10, 10, 10, 10));
    PerWeightShapeValues values;
    values.black = overrideOf(rect(30, 40, 20, 20));
    shape->setWeightValues(values);

    // Each frame keeps its own origin. Scaling black about Regular's (10, 10) would instead put it
    // at (50, 10). A factor of 0 on one axis is accepted here and flattens both frames.
    scaleBoundsGoverned(*shape, 2, 0, Weight::regular);
    EXPECT_EQ(shape->geometry(), rect(10, 10, 20, 0));
    EXPECT_EQ(shape->geometry(Weight::black), rect(30, 40, 40, 0));

    auto text = shapeWith(*controller, textAt({0, 10}, 10));
    // Text is stricter than bounds: one factor of 0 refuses the whole edit, so the valid 2 for the
    // other axis isn't applied either and the scale stays (1, 1).
    setTextScaleGoverned(*text, 2, 0, Weight::regular);
    EXPECT_EQ(textScale(*text, Weight::regular), (platform::Point {1, 1}));
    setTextScaleGoverned(*text, 2, 3, Weight::regular);
    EXPECT_EQ(textScale(*text, Weight::regular), (platform::Point {2, 3}));
    // The setter takes an absolute scale and doesn't multiply: after (2, 3), asking for (4, 5)
    // gives (4, 5) and not (8, 15).
    setTextScaleGoverned(*text, 4, 5, Weight::regular);
    EXPECT_EQ(textScale(*text, Weight::regular), (platform::Point {4, 5}));

    // A negative governed radius acts as 0 in every reached weight.
    auto rounded = shapeWith(
        *controller, ShapeGeometry::roundedRectangle(Rect::make(0, 0, 10, 10), CornerRadii::uniform(2)));
    PerWeightShapeValues roundedValues;
    roundedValues.black
        = overrideOf(ShapeGeometry::roundedRectangle(Rect::make(0, 0, 30, 30), CornerRadii::uniform(5)));
    rounded->setWeightValues(roundedValues);
    // Radii 2 and 5 both drop to 0. With no minimums to keep, a rounded rectangle of radius 0
    // turns into a plain rectangle, which is why the checks compare against rect().
    setCornerRadiusGoverned(*rounded, -1, Weight::black);
    EXPECT_EQ(rounded->geometry(), rect(0, 0, 10, 10));
    EXPECT_EQ(rounded->geometry(Weight::black), rect(0, 0, 30, 30));
}

TEST(ShapeAspectWeights, UniformCornerRadiusRule)
{
    const auto frame = Rect::make(0, 0, 10, 10);
    // Minimums of 1 on the corners are what separates the second case from the first: turning into
    // a plain rectangle would lose them, so the kind must stay rounded at radius 0.
    const auto withMinimums = CornerRadii::uniform(2, CornerQuad {1, 1, 1, 1});
    struct Case {
        const char* name;
        ShapeGeometry before;
        double radius;
        ShapeGeometry after;
    };
    // A rectangle and its rounded form swap kinds as the radius leaves or reaches 0. A polygon
    // keeps its kind and gets one radius per corner, with its other values carried over; two sides
    // still yield three radii. An ellipse has no corners and comes back unchanged.
    const Case cases[] = {
        {"rounded to 0", ShapeGeometry::roundedRectangle(frame, CornerRadii::uniform(3)), 0,
            ShapeGeometry::rectangle(frame)},
        {"rounded with minimums to 0", ShapeGeometry::roundedRectangle(frame, withMinimums), 0,
            ShapeGeometry::roundedRectangle(frame, CornerRadii::uniform(0, withMinimums.minimums))},
        {"rectangle to 0", ShapeGeometry::rectangle(frame), 0, ShapeGeometry::rectangle(frame)},
        {"rectangle to 3", ShapeGeometry::rectangle(frame), 3,
            ShapeGeometry::roundedRectangle(frame, CornerRadii::uniform(3))},
        {"negative acts as 0", ShapeGeometry::roundedRectangle(frame, CornerRadii::uniform(3)), -3,
            ShapeGeometry::rectangle(frame)},
        {"NaN acts as 0", ShapeGeometry::roundedRectangle(frame, CornerRadii::uniform(3)), nan,
            ShapeGeometry::rectangle(frame)},
        {"triangle", ShapeGeometry::regularPolygon({5, 5}, {5, 5}, 3, 0, {}, std::vector<double> {0.5}), 2,
            ShapeGeometry::regularPolygon({5, 5}, {5, 5}, 3, 0, {2, 2, 2}, std::vector<double> {0.5})},
        {"two sides", ShapeGeometry::regularPolygon({5, 5}, {5, 5}, 2, 0), 2,
            ShapeGeometry::regularPolygon({5, 5}, {5, 5}, 2, 0, {2, 2, 2})},
        {"ellipse", ShapeGeometry::ellipse(frame), 2, ShapeGeometry::ellipse(frame)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rule is a plain function from geometry to geometry, so it's tested without a
        // controller or a model.
        EXPECT_EQ(applyingUniformCornerRadius(c.before, c.radius), c.after);
    }

    // A hostile side count does not make the radius list unbounded.
    const auto huge = ShapeGeometry::regularPolygon({5, 5}, {5, 5}, std::int64_t {1} << 40, 0);
    EXPECT_EQ(applyingUniformCornerRadius(huge, 1).as<ShapeGeometry::RegularPolygon>()->cornerRadii.size(),
        static_cast<std::size_t>(ShapeGeometry::maxDrawnPolygonVertices));
}

TEST(ShapeAspectWeights, SetUniformCornerRadiusWritesHandledKindsOnly)
{
    auto controller = makeController();
    auto plain = shapeWith(*controller, rect(0, 0, 10, 10));
    // Even an unchanged Regular rectangle is written, so the other weights are seeded.
    setUniformCornerRadius(*plain, 0, Weight::regular);
    // The two overrides are ultralight and black, seeded by the write to Regular although radius 0
    // leaves the rectangle as it was.
    EXPECT_EQ(plain->weightValues().overriddenWeights().size(), 2u);

    auto ellipse = shapeWith(*controller, ShapeGeometry::ellipse(Rect::make(0, 0, 10, 10)));
    ReportedKeys<ShapeModel> reports(*controller->collection<ShapeModel>());
    // The kind is checked before anything is written: an ellipse must not even trigger the seeding
    // seen above.
    setUniformCornerRadius(*ellipse, 2, Weight::regular);
    EXPECT_TRUE(reports.keys.empty());

    // 0 and no value mean different things: a rectangle has corners of radius 0, whereas an
    // ellipse has no radius to speak of.
    EXPECT_EQ(uniformCornerRadius(*plain, Weight::regular), 0.0);
    EXPECT_EQ(uniformCornerRadius(*ellipse, Weight::regular), std::nullopt);
    // This polygon was built without a list of radii, and that must read as 0, not as missing.
    auto polygon = shapeWith(*controller, ShapeGeometry::regularPolygon({5, 5}, {5, 5}, 4, 0));
    EXPECT_EQ(uniformCornerRadius(*polygon, Weight::regular), 0.0);
    // One corner of 2 among three of 1 leaves no single number to report, so the result is empty
    // and not an average or the first value.
    auto uneven = shapeWith(*controller,
        ShapeGeometry::roundedRectangle(Rect::make(0, 0, 10, 10), CornerRadii {1, 1, 1, 2, std::nullopt}));
    EXPECT_EQ(uniformCornerRadius(*uneven, Weight::regular), std::nullopt);
}

TEST(ShapeAspectWeights, IdenticalTestsCompareExactly)
{
    auto controller = makeController();
    auto shape = shapeWith(*controller, rect(0, 0, 10, 10));
    // Without overrides the other weights show Regular's values, so each comparison must hold.
    EXPECT_TRUE(positionSizeIdenticalAcrossWeights(*shape));
    EXPECT_TRUE(cornerRadiusIdenticalAcrossWeights(*shape));
    EXPECT_TRUE(dashRatiosIdenticalAcrossWeights(*shape));

    // Scaling about the frame's origin changes the height from 10 to 11 and leaves the position
    // alone, so one test fails while the other still passes; the combined test needs both.
    setSize(*shape, {10, 11}, Weight::black);
    EXPECT_TRUE(positionIdenticalAcrossWeights(*shape));
    EXPECT_FALSE(sizeIdenticalAcrossWeights(*shape));
    EXPECT_FALSE(positionSizeIdenticalAcrossWeights(*shape));

    shape->setRotation(0.5);
    setRotation(*shape, 0.5, Weight::ultralight);
    // A difference of 0.0000001 is enough to count as different. The tests allow no tolerance, and
    // writing exactly 0.5 makes the weights identical again.
    setRotation(*shape, 0.5000001, Weight::black);
    EXPECT_FALSE(rotationIdenticalAcrossWeights(*shape));
    setRotation(*shape, 0.5, Weight::black);
    EXPECT_TRUE(rotationIdenticalAcrossWeights(*shape));
    setSkew(*shape, 0, 0.1, Weight::ultralight);
    EXPECT_FALSE(skewIdenticalAcrossWeights(*shape));

    // Four zero radii are not "no radii"; a polygon whose radii are all 0 has none. Written as raw
    // text, because storing would replace an override of another kind family.
    auto corners = shapeWith(*controller, rect(0, 0, 10, 10));
    // Black is left without an override and follows Regular, so ultralight is the one weight that
    // can differ.
    PerWeightShapeValues values;
    values.ultralight
        = overrideOf(ShapeGeometry::roundedRectangle(Rect::make(0, 0, 10, 10), CornerRadii::uniform(0)));
    corners->setWeightValues(values);
    EXPECT_FALSE(cornerRadiusIdenticalAcrossWeights(*corners));
    // Radii of 0 on a polygon compare equal to a rectangle's lack of radii, so the result flips to
    // true although the kinds differ.
    values.ultralight = overrideOf(ShapeGeometry::regularPolygon({5, 5}, {5, 5}, 3, 0, {0, 0, 0}));
    corners->setWeightValuesJSON(encodeValueJSON(values));
    EXPECT_TRUE(cornerRadiusIdenticalAcrossWeights(*corners));
}

// The remembered frames must follow every way the stored geometry can change: the setters, raw
// text writes, undo and the corner style, for the weights with and without an override.
TEST(ShapeAspectWeights, RememberedFramesFollowEveryGeometryChange)
{
    auto controller = makeController();
    // Corner style is one of the inputs to the frame, so the shape starts as a polygon with
    // rounded corners.
    auto shape = shapeWith(*controller, ShapeGeometry::regularPolygon({5, 5}, {5, 5}, 3, 0, {2, 2, 2}));
    // Computes each frame anew from the stored geometry and corner style and compares it with what
    // the model remembers. Position is checked as well, since it has to agree with the same frame.
    auto expectFresh = [&](const char* after) {
        SCOPED_TRACE(after);
        for (Weight weight : allWeights) {
            const Rect fresh = frameRectangle(shape->geometry(weight), shape->cornerStyle());
            EXPECT_EQ(shape->weightFrame(weight), fresh);
            EXPECT_EQ(position(*shape, weight), (platform::Point {fresh.minX(), fresh.minY()}));
        }
    };
    // This read fills the remembered frames before the first change; without it, that change would
    // have nothing stale to replace.
    expectFresh("first read");
    // The order matters. Setting Regular and sizing black create overrides, the raw override text
    // then removes them so that those weights must go back to Regular's frame, and the undos come
    // last, when there are raw writes to take back.
    const std::vector<std::pair<const char*, std::function<void()>>> changes {
        {"moved",
            [&] {
                shape->translateAsObject({3, -4});
            }},
        {"regular set",
            [&] {
                setPosition(*shape, {20, 30}, Weight::regular);
            }},
        {"black sized",
            [&] {
                setSize(*shape, {40, 20}, Weight::black);
            }},
        {"corner style", [&] { shape->setCornerStyle(CornerStyle::continuous); }},
        {"raw geometry text", [&] { shape->setGeometryJSON(encodeValueJSON(rect(1, 2, 3, 4))); }},
        {"raw override text", [&] { shape->setWeightValuesJSON(encodeValueJSON(PerWeightShapeValues {})); }},
        {"undo", [&] { controller->undo().undo(); }},
        {"undo again", [&] { controller->undo().undo(); }},
    };
    for (const auto& [name, change] : changes) {
        // Read between changes, so that each change has a remembered frame to replace.
        change();
        expectFresh(name);
    }
}

TEST(ShapeAspectWeights, TextScaleSettersNeedTextAndPositiveFactors)
{
    auto controller = makeController();
    auto text = shapeWith(*controller, textAt({0, 10}, 10));
    // This call multiplies the present scale, so two calls build up: 1 × 2 × 2 = 4 across and 1 ×
    // 3 × 1 = 3 down.
    scaleTextOnly(*text, 2, 3, Weight::black);
    scaleTextOnly(*text, 2, 1, Weight::black);
    EXPECT_EQ(textScale(*text, Weight::black), (platform::Point {4, 3}));
    // Unlike the call above, this one stores the factors as given. Each write stays in its own
    // weight, so Regular still reads (1, 1).
    setTextScaleOnly(*text, 0.5, 0.5, Weight::ultralight);
    EXPECT_EQ(textScale(*text, Weight::ultralight), (platform::Point {0.5, 0.5}));
    EXPECT_EQ(textScale(*text, Weight::regular), (platform::Point {1, 1}));

    auto box = shapeWith(*controller, rect(0, 0, 10, 10));
    ReportedKeys<ShapeModel> reports(*controller->collection<ShapeModel>());
    // A rectangle has no text scale: the edit must end without a report, and reading the scale
    // gives no value instead of 1.
    scaleTextOnly(*box, 2, 2, Weight::regular);
    EXPECT_TRUE(reports.keys.empty());
    EXPECT_EQ(textScale(*box, Weight::regular), std::nullopt);
}

TEST(ShapeAspectWeights, TextGestureCarry)
{
    auto controller = makeController();
    auto shape = shapeWith(*controller, textAt({0, 10}, 10));
    // Ratios of 1 and zeros elsewhere are a gesture that did nothing, so no override may be
    // created for it.
    carryTextGestureAcrossWeights(*shape, 1, 1, {0, 0}, 0, 0, 0);
    EXPECT_EQ(shape->geometry(), textAt({0, 10}, 10));
    EXPECT_FALSE(shape->hasPerWeightGeometry());

    PerWeightShapeValues values;
    values.black = overrideOf(textAt({5, 20}, 14), ObjectTransform {0.2, 0, 0, std::nullopt});
    shape->setWeightValues(values);
    // The amounts are relative to what each weight had. Baselines move by (1, 1), from (0, 10) to
    // (1, 11) and from (5, 20) to (6, 21); black's rotation goes from 0.2 to 0.3, and its scale
    // becomes (1 × 2, 1 × 0.5).
    carryTextGestureAcrossWeights(*shape, 2, 0.5, {1, 1}, 0.1, 0, 0.3);
    const ShapeGeometry regularGeometry = shape->geometry();
    const ShapeGeometry blackGeometry = shape->geometry(Weight::black);
    const auto* regular = regularGeometry.as<TextGeometry>();
    const auto* black = blackGeometry.as<TextGeometry>();
    EXPECT_EQ(regular->baseline, (platform::Point {1, 11}));
    EXPECT_EQ(black->baseline, (platform::Point {6, 21}));
    EXPECT_EQ(black->scaleX, 2);
    EXPECT_EQ(black->scaleY, 0.5);
    // The gesture gives ultralight an override of its own, and it must receive the change once: a
    // rotation of 0.2 here would mean it was turned both through Regular and by itself.
    ASSERT_TRUE(shape->weightValues().ultralight.has_value());
    EXPECT_DOUBLE_EQ(shape->transform(Weight::ultralight).rotation, 0.1);
    EXPECT_DOUBLE_EQ(shape->transform(Weight::regular).rotation, 0.1);
    // The sum 0.2 + 0.1 isn't exactly 0.3 in binary floating point, so the comparison allows for a
    // few units in the last place.
    EXPECT_DOUBLE_EQ(shape->transform(Weight::black).rotation, 0.3);
    EXPECT_DOUBLE_EQ(shape->transform(Weight::black).shearY, 0.3);
    EXPECT_EQ(shape->geometry(Weight::ultralight), shape->geometry());
}

// The resets write every weight whatever the link flag; none creates an override except the
// transform resets, which go through Regular's one-weight writer.
TEST(ShapeAspectWeights, ResetsToTheCurrentWeightTable)
{
    struct Case {
        Weight current;
        ShapeGeometry regular, black;
    };
    // The size comes from the current weight: 10 × 10 at Regular or ultralight, 40 × 40 at black.
    // All frames start at the origin, so no position changes along with the size.
    const Case cases[] = {
        {Weight::regular, rect(0, 0, 10, 10), rect(0, 0, 10, 10)},
        // Ultralight has no override and shows Regular.
        {Weight::ultralight, rect(0, 0, 10, 10), rect(0, 0, 10, 10)},
        {Weight::black, rect(0, 0, 40, 40), rect(0, 0, 40, 40)},
    };
    auto controller = makeController();
    for (bool linked : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(linked ? "linked " : "unlinked ") + std::string(rawValue(c.current)));
            auto shape = twoMasterShape(*controller, linked);
            resetSizeAcrossWeights(*shape, c.current);
            EXPECT_EQ(shape->geometry(), c.regular);
            EXPECT_EQ(shape->geometry(Weight::black), c.black);
            // Ultralight follows Regular's new size without an override; this has to be checked
            // before the rotation reset, which creates one.
            EXPECT_FALSE(shape->weightValues().ultralight.has_value());

            resetRotationAcrossWeights(*shape, c.current);
            // Black starts at 0.5 and the others at 0, so the current weight alone decides the
            // value that all three end up with.
            const double expected = c.current == Weight::black ? 0.5 : 0.0;
            for (Weight weight : allWeights)
                EXPECT_EQ(shape->transform(weight).rotation, expected);
            ASSERT_TRUE(shape->weightValues().ultralight.has_value());
            // The override just created must be a copy of Regular's geometry, so that resetting
            // the rotation leaves ultralight's outline as it was.
            EXPECT_EQ(shape->geometry(Weight::ultralight), shape->geometry());
        }
    }
}

TEST(ShapeAspectWeights, ResetPositionAndSizeUseEachWeightsOwnFrame)
{
    auto controller = makeController();
    auto shape = shapeWith(*controller, ShapeGeometry::line({0, 0}, {10, 10}));
    PerWeightShapeValues values;
    // A vertical line has a frame 0 wide and 30 high, which gives the size reset below an axis
    // that can't be scaled.
    values.ultralight = overrideOf(ShapeGeometry::line({20, 0}, {20, 30}));
    values.black = overrideOf(ShapeGeometry::line({50, 60}, {70, 80}));
    shape->setWeightValues(values);

    // Each weight moves by its own distance to black's corner (50, 60): Regular by (50, 60),
    // ultralight by (30, 60). Lengths and directions stay, so ultralight ends at (50, 90).
    resetPositionAcrossWeights(*shape, Weight::black);
    EXPECT_EQ(shape->geometry(), ShapeGeometry::line({50, 60}, {60, 70}));
    EXPECT_EQ(shape->geometry(Weight::ultralight), ShapeGeometry::line({50, 60}, {50, 90}));

    // The 0-wide ultralight keeps its width and takes only the height factor.
    resetSizeAcrossWeights(*shape, Weight::regular);
    EXPECT_EQ(shape->geometry(Weight::black), ShapeGeometry::line({50, 60}, {60, 70}));
    EXPECT_EQ(shape->geometry(Weight::ultralight), ShapeGeometry::line({50, 60}, {50, 70}));

    // Regular is a rectangle here and has no text scale to hand on, so black's text must stay as
    // it is. The mixed kinds are written as raw text because the normal setter would replace the
    // override.
    auto text = shapeWith(*controller, rect(0, 0, 10, 10));
    PerWeightShapeValues textValues;
    textValues.black = overrideOf(textAt({0, 10}, 10));
    text->setWeightValuesJSON(encodeValueJSON(textValues));
    const std::string before = snapshot(*text);
    resetTextScaleAcrossWeights(*text, Weight::regular);
    EXPECT_EQ(snapshot(*text), before);
}

TEST(ShapeAspectWeights, ResetDashRatios)
{
    auto controller = makeController();
    auto shape = shapeWith(*controller, rect(0, 0, 10, 10));
    const StrokeStyle stroke = ShapeModel::defaultStroke();
    // The three numbers are the ratios at ultralight, Regular and black. Black's 0.9 and 0.01
    // occur nowhere else, so the reset can't pass by picking another weight.
    const DashPattern dash({DashSegment(4, Weighted<double>(true, 0.3, 0.5, 0.9)),
                               DashSegment(6, Weighted<double>(true, 0.2, 0.4, 0.01))},
        2);
    StrokeStyle dashed(stroke.paint, stroke.width(), stroke.cap, stroke.join, stroke.miterLimit(), dash,
        StrokeAlignment::inside, std::nullopt, true);
    shape->setStroke(dashed);
    // Confirms that the inside alignment was really stored; otherwise the centre alignment found
    // after the reset would prove nothing.
    ASSERT_EQ(shape->stroke().alignment, StrokeAlignment::inside);
    EXPECT_FALSE(dashRatiosIdenticalAcrossWeights(*shape));

    resetDashRatiosAcrossWeights(*shape, Weight::black);
    const StrokeStyle reset = shape->stroke();
    ASSERT_TRUE(reset.dash().has_value());
    // Black's ratio is copied to the other weights and the flag for varying values is cleared.
    // Lengths and phase aren't ratios and must come through unchanged.
    EXPECT_EQ(reset.dash()->segments()[0].ratio(), Weighted<double>(false, 0.9, 0.9, 0.9));
    EXPECT_EQ(reset.dash()->segments()[1].ratio(), Weighted<double>(false, 0.01, 0.01, 0.01));
    EXPECT_EQ(reset.dash()->segments()[1].length(), 6);
    EXPECT_EQ(reset.dash()->phase(), 2);
    EXPECT_EQ(reset.alignment, StrokeAlignment::center);
    EXPECT_TRUE(dashRatiosIdenticalAcrossWeights(*shape));
    EXPECT_TRUE(shape->linkDashRatiosAcrossWeights());
}

// Non-finite numbers, collapsing text factors and a current weight without extent change nothing,
// not even the seeding of the other weights.
TEST(ShapeAspectWeights, RefusedEditsLeaveTheShapeUnchanged)
{
    // Most rows pair one bad number with good ones, such as a carry with a NaN rotation but a
    // valid move of (1, 1). The good part must not be applied on its own.
    const std::pair<const char*, std::function<void(ShapeModel&)>> edits[] = {
        {"position NaN",
            [](ShapeModel& s) {
                setPosition(s, {nan, 0}, Weight::regular);
            }},
        {"size infinite",
            [](ShapeModel& s) {
                setSize(s, {infinity, 5}, Weight::regular);
            }},
        {"size NaN",
            [](ShapeModel& s) {
                setSize(s, {nan, 5}, Weight::black);
            }},
        {"rotation NaN", [](ShapeModel& s) { setRotation(s, nan, Weight::regular); }},
        {"skew infinite", [](ShapeModel& s) { setSkew(s, infinity, 0, Weight::ultralight); }},
        {"radius infinite", [](ShapeModel& s) { setUniformCornerRadius(s, infinity, Weight::regular); }},
        {"text scale 0", [](ShapeModel& s) { setTextScaleOnly(s, 0, 1, Weight::regular); }},
        {"text scale NaN", [](ShapeModel& s) { scaleTextOnly(s, nan, 1, Weight::regular); }},
        {"governed text scale NaN", [](ShapeModel& s) { setTextScaleGoverned(s, 1, nan, Weight::regular); }},
        {"governed scale infinite",
            [](ShapeModel& s) { scaleBoundsGoverned(s, infinity, 1, Weight::regular); }},
        {"governed scale NaN", [](ShapeModel& s) { scaleBoundsGoverned(s, 2, nan, Weight::black); }},
        {"governed scale not positive",
            [](ShapeModel& s) { scaleBoundsGoverned(s, 0, -1, Weight::regular); }},
        {"governed radius infinite",
            [](ShapeModel& s) { setCornerRadiusGoverned(s, infinity, Weight::regular); }},
        {"carry ratio 0",
            [](ShapeModel& s) {
                carryTextGestureAcrossWeights(s, 0, 1, {1, 1}, 0.1, 0, 0);
            }},
        {"carry rotation NaN",
            [](ShapeModel& s) {
                carryTextGestureAcrossWeights(s, 1, 1, {1, 1}, nan, 0, 0);
            }},
    };
    auto controller = makeController();
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        // A new shape for each row keeps one edit's effects out of the next, and text is used so
        // that the text edits aren't turned away for the kind of geometry.
        auto shape = shapeWith(*controller, textAt({0, 10}, 10));
        shape->setLinkGeometryAcrossWeightsFlag(false);
        const std::string before = snapshot(*shape);
        ReportedKeys<ShapeModel> reports(*controller->collection<ShapeModel>());
        edit(*shape);
        EXPECT_EQ(snapshot(*shape), before);
        // Equal snapshots alone would miss a write that was made and then taken back; an empty
        // report list rules that out too.
        EXPECT_TRUE(reports.keys.empty());
    }

    // A current weight with no extent gives no size to carry.
    auto shape = shapeWith(*controller, rect(0, 0, 10, 10));
    PerWeightShapeValues values;
    // Black is a single point. Carrying its 0 × 0 size over would collapse Regular's 10 × 10 for
    // good, since nothing can be scaled back up from 0.
    values.black = overrideOf(rect(5, 5, 0, 0));
    shape->setWeightValues(values);
    const std::string before = snapshot(*shape);
    resetSizeAcrossWeights(*shape, Weight::black);
    EXPECT_EQ(snapshot(*shape), before);
}

} // namespace
} // namespace OrvaneCore::ShapeTesting
