// Equality and hashing of the product key: exact numbers, signed zeros alike, maps by content, and
// the shape's revision standing for its own values.

#include "OrvaneCore/Compile/ShapeProductKey.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace OrvaneCore {
namespace {

using platform::GraphicsPath;
using platform::GraphicsPathBuilder;
using platform::Rect;

// Each call builds a separate but equal key, so a test can change one copy and compare it with a
// fresh one. The weights are squares of 8, 10 and 12 at the origin.
ShapeProductKey boxKey()
{
    return ShapeProductKey {
        .name = "Box",
        .geometryByWeight = {{Weight::ultralight, ShapeGeometry::rectangle(Rect::make(0, 0, 8, 8))},
            {Weight::regular, ShapeGeometry::rectangle(Rect::make(0, 0, 10, 10))},
            {Weight::black, ShapeGeometry::rectangle(Rect::make(0, 0, 12, 12))}},
        .cornerStyle = CornerStyle::circular,
        .transforms = {},
        .stroke = ShapeModel::defaultStroke(),
        .textOutlines = std::nullopt,
        .context = {},
    };
}

// One move, one line and one cubic curve. Closing the path adds an element, which is the only
// difference between the two variants.
GraphicsPath triangle(bool closed)
{
    GraphicsPathBuilder builder;
    builder.moveTo({0, 0}).lineTo({10, 0}).curveTo({10, 5}, {5, 10}, {0, 10});
    if (closed)
        builder.close();
    return builder.build();
}

// Goes through std::hash, the same function that unordered containers use by default, so what is
// checked here is what they would see.
template<class T> std::size_t hashOf(const T& value)
{
    return std::hash<T> {}(value);
}

TEST(ShapeProductKey, MapsCompareByContentWhateverTheOrderTheyWereFilledIn)
{
    ShapeProductKey forwards = boxKey();
    ShapeProductKey backwards = boxKey();
    forwards.transforms.clear();
    backwards.transforms.clear();
    for (Weight weight : {Weight::ultralight, Weight::regular, Weight::black})
        forwards.transforms.emplace(weight, TransformKey(platform::AffineTransform::translation(1, 2)));
    for (Weight weight : {Weight::black, Weight::regular, Weight::ultralight})
        backwards.transforms.emplace(weight, TransformKey(platform::AffineTransform::translation(1, 2)));
    EXPECT_EQ(forwards, backwards);
    // Equal keys must hash alike, so the hash can't depend on the order in which a map hands out
    // its entries.
    EXPECT_EQ(hashOf(forwards), hashOf(backwards));

    ShapeProductKey fewer = forwards;
    // Removing an entry leaves the others equal, so the comparison must also notice a missing
    // weight.
    fewer.transforms.erase(Weight::black);
    EXPECT_NE(fewer, forwards);
}

TEST(ShapeProductKey, SignedZerosAreEqualAndHashAlikeButNaNEqualsNothing)
{
    TransformKey positive(platform::AffineTransform::translation(0.0, 3));
    // The two zeros compare equal as numbers but differ in their sign bit. A hash taken from the
    // raw bits would send equal keys to different buckets.
    TransformKey negative(platform::AffineTransform::translation(-0.0, 3));
    EXPECT_EQ(positive, negative);
    EXPECT_EQ(hashOf(positive), hashOf(negative));

    ShapeProductKey a = boxKey();
    ShapeProductKey b = boxKey();
    a.transforms[Weight::regular] = positive;
    b.transforms[Weight::regular] = negative;
    // The same rule has to hold for coordinates inside the geometry, not only for those in a
    // transform.
    b.geometryByWeight[Weight::black] = ShapeGeometry::line({-0.0, 1}, {2, 3});
    a.geometryByWeight[Weight::black] = ShapeGeometry::line({0.0, 1}, {2, 3});
    EXPECT_EQ(a, b);
    EXPECT_EQ(hashOf(a), hashOf(b));

    ShapeProductKey broken = boxKey();
    broken.geometryByWeight[Weight::regular]
        = ShapeGeometry::line({std::numeric_limits<double>::quiet_NaN(), 0}, {1, 1});
    // A second name for the same object, so a shortcut that treats identical addresses as equal
    // would fail the next check.
    const ShapeProductKey& same = broken;
    EXPECT_FALSE(broken == same);
    EXPECT_NE(broken, boxKey());
}

TEST(ShapeProductKey, PathKeysCompareElementsAndPointsNotPathObjects)
{
    // The two paths are built separately from the same calls, so equality has to come from their
    // content.
    const PathKey first(triangle(false));
    const PathKey second(triangle(false));
    EXPECT_EQ(first, second);
    EXPECT_EQ(hashOf(first), hashOf(second));
    // The codes follow the builder calls: 0 for the move, 1 for the line and 3 for the cubic
    // curve. The quadratic path below adds 2 for its curve and 4 for the close.
    EXPECT_EQ(first.types, (std::vector<std::uint8_t> {0, 1, 3}));
    // The move and the line hold one point each and the cubic curve holds three, two controls and
    // an end, which makes five.
    EXPECT_EQ(first.points.size(), 5U);
    EXPECT_NE(first, PathKey(triangle(true)));

    GraphicsPathBuilder quad;
    quad.moveTo({0, 0}).quadTo({5, 5}, {10, 0}).close();
    EXPECT_EQ(PathKey(quad.build()).types, (std::vector<std::uint8_t> {0, 2, 4}));
}

TEST(ShapeProductKey, TextOutlinesAndEveryContextFieldTakePart)
{
    ShapeProductKey text = boxKey();
    // Default outlines are enough: the key counts as text because the optional holds a value,
    // whatever that value contains.
    text.textOutlines.emplace();
    EXPECT_TRUE(text.isText());
    EXPECT_FALSE(boxKey().isText());
    EXPECT_NE(text, boxKey());

    ShapeProductKey sharing = boxKey();
    sharing.context.sharesSeats = true;
    EXPECT_NE(sharing, boxKey());

    ShapeProductKey painted = boxKey();
    painted.stroke.paint = Paint::defaultPaint();
    ShapeProductKey unpainted = boxKey();
    // The strokes differ in nothing but paint, so this pins paint as part of the comparison.
    unpainted.stroke.paint = Paint::noneEverywhere();
    EXPECT_NE(painted, unpainted) << "the shape compile clears the paint; the key itself compares it";
}

TEST(ShapeProductKey, ContextDescriptionNamesEveryField)
{
    ShapeProductContext context;
    context.strokePresent = true;
    // The whole string is pinned, defaults included. The miss log prints contexts in this same
    // form, so a new field or a changed default alters the expected reasons in the cache tests as
    // well.
    EXPECT_EQ(context.description(),
        "ShapeProductContext(fillPresent: false, strokePresent: true, mergesFillAndBand: false, moatWanted: "
        "false, "
        "knockout: Knockout(enabled: false, width: Weighted<CGFloat>(isVariable: false, ultralight: 0, "
        "regular: 0, "
        "black: 0)), samplesPerSegment: 12, roundCapArcs: 3, roundJoinArcs: 3, sharesSeats: false)");
}

TEST(ShapeProductKey, OneRevisionStandsForTheShapesValuesButNotForThePlacement)
{
    ShapeProductKey captured = boxKey();
    captured.revision = 7;
    ShapeProductKey withoutGeometries = captured;
    // With the same nonzero revision on both sides, the geometries and name are not compared, so a
    // key may leave them out and still match.
    withoutGeometries.geometryByWeight.clear();
    withoutGeometries.name = "Renamed";
    EXPECT_EQ(withoutGeometries, captured) << "one revision, so the same name, geometries and stroke";

    ShapeProductKey placed = withoutGeometries;
    // Transforms, like the context below, are not covered by the revision and are compared even
    // when the revisions agree.
    placed.transforms[Weight::black] = TransformKey(platform::AffineTransform::translation(1, 0));
    EXPECT_NE(placed, captured);
    ShapeProductKey otherContext = withoutGeometries;
    otherContext.context.moatWanted = true;
    EXPECT_NE(otherContext, captured);

    ShapeProductKey later = boxKey();
    later.revision = 8;
    EXPECT_EQ(later, captured) << "other revisions compare by content";
    // Revisions 7 and 8 can belong to equal keys, so the revision must not take part in the hash.
    EXPECT_EQ(hashOf(later), hashOf(captured));
    // Here the revisions differ, so content decides, and the cleared geometries and the new name
    // count again.
    EXPECT_NE(withoutGeometries, later);
    ShapeProductKey unknown = withoutGeometries;
    // Revision 0 never vouches for the content, so the same key that matched above no longer does.
    unknown.revision = 0;
    EXPECT_NE(unknown, captured) << "0 is no revision";
}

// A two-subpath path with curves, a rounded corner and an inner radius, to be moved and altered.
KQCanvasPaths::PathGeometry iconPath()
{
    using KQCanvasPaths::PathHandleMode;
    // Every node gets a random ID, so two calls of iconPath give paths that differ. Tests that
    // need matching paths must copy one.
    const auto node
        = [](platform::Point point, std::optional<platform::Point> in = std::nullopt,
              std::optional<platform::Point> out = std::nullopt, PathHandleMode mode = PathHandleMode::corner,
              double radius = 0, std::optional<double> inner = std::nullopt) {
              return KQCanvasPaths::PathNode {platform::UUID::random(), point, in, out, mode, radius, inner};
          };
    KQCanvasPaths::PathGeometry path;
    auto& outer = path.subpaths.emplace_back();
    outer.id = platform::UUID::random();
    outer.isClosed = true;
    // The cases below reach in by index: node 0 has the outgoing handle, and node 1 has the
    // incoming handle, the smooth mode, the corner radius of 1.5 and the inner radius of 0.25.
    outer.nodes = {node({0, 0}, std::nullopt, platform::Point {4, -1}),
        node({10, 0}, platform::Point {8, -1}, std::nullopt, PathHandleMode::smooth, 1.5, 0.25),
        node({10, 10})};
    // This subpath is not marked as closed, which is what lets the "closed" case make a
    // difference.
    auto& inner = path.subpaths.emplace_back();
    inner.id = platform::UUID::random();
    inner.nodes = {node({3, 3}), node({6, 4})};
    return path;
}

// The move is baked into the geometry and the transforms stay empty, so the offset has to be found
// by comparing coordinates. All weights get the same path, so they share one offset.
ShapeProductKey pathKey(const KQCanvasPaths::PathGeometry& path, platform::Point by = {})
{
    ShapeProductKey key = boxKey();
    const auto moved = ShapeGeometry::path(path).applying(platform::AffineTransform::translation(by.x, by.y));
    for (const Weight weight : allWeights)
        key.geometryByWeight[weight] = moved;
    return key;
}

TEST(ShapeProductKey, APathMovedAtEveryWeightIsATranslationOnlyWhileEveryOtherMemberMatches)
{
    using KQCanvasPaths::PathGeometry;
    const PathGeometry original = iconPath();
    const ShapeProductKey cached = pathKey(original);
    struct Case {
        const char* label;
        std::function<void(PathGeometry&)> change;
        bool translates;
    };
    // The tolerance used below is 1e-9, so a shift of 1e-12 passes and one of 1e-6 doesn't. It
    // applies to positions only: IDs, modes, closure, and the presence of a handle or an inner
    // radius must match exactly.
    const std::vector<Case> cases {
        {"unchanged", [](PathGeometry&) {}, true},
        {"a point off by less than the tolerance",
            [](PathGeometry& p) { p.subpaths[1].nodes[1].point.x += 1e-12; }, true},
        {"a point off by more", [](PathGeometry& p) { p.subpaths[1].nodes[1].point.x += 1e-6; }, false},
        {"a handle moved", [](PathGeometry& p) { p.subpaths[0].nodes[0].controlOut->y += 1e-6; }, false},
        {"a handle retracted", [](PathGeometry& p) { p.subpaths[0].nodes[1].controlIn.reset(); }, false},
        {"another handle mode",
            [](PathGeometry& p) {
                p.subpaths[0].nodes[1].handleMode = KQCanvasPaths::PathHandleMode::symmetric;
            },
            false},
        {"another corner radius", [](PathGeometry& p) { p.subpaths[0].nodes[1].cornerRadius = 2; }, false},
        {"no inner radius", [](PathGeometry& p) { p.subpaths[0].nodes[1].minimumInnerRadius.reset(); },
            false},
        {"another node", [](PathGeometry& p) { p.subpaths[1].nodes[0].id = platform::UUID::random(); },
            false},
        {"another subpath", [](PathGeometry& p) { p.subpaths[1].id = platform::UUID::random(); }, false},
        {"closed", [](PathGeometry& p) { p.subpaths[1].isClosed = true; }, false},
        {"a node fewer", [](PathGeometry& p) { p.subpaths[0].nodes.pop_back(); }, false},
        {"a subpath fewer", [](PathGeometry& p) { p.subpaths.pop_back(); }, false},
    };
    for (const Case& testCase : cases) {
        // A fresh copy for each case, which keeps the IDs of the original so that they differ only
        // where the case changes them.
        PathGeometry changed = original;
        testCase.change(changed);
        // The offset leads from the cached key to the requested one, so a path moved by (3, -4)
        // gives (3, -4) and not its negative.
        const auto offset = pathKey(changed, {3, -4}).translation(cached, 1e-9);
        EXPECT_EQ(offset.has_value(), testCase.translates) << testCase.label;
        // The offset is read only when there is one. A case with a wrong answer is reported by its
        // label and the loop goes on to the next.
        if (offset && testCase.translates) {
            EXPECT_NEAR(offset->x, 3, 1e-9) << testCase.label;
            EXPECT_NEAR(offset->y, -4, 1e-9) << testCase.label;
        }
    }
}

TEST(ShapeProductKey, APathWithANumberThatHasNoCodedFormIsATranslationOnlyOfAnEqualPath)
{
    KQCanvasPaths::PathGeometry infinite = iconPath();
    // Infinity equals itself, unlike NaN, so a path that holds one can still be equal to its own
    // copy.
    infinite.subpaths[0].nodes[1].cornerRadius = std::numeric_limits<double>::infinity();
    const ShapeProductKey cached = pathKey(infinite);
    EXPECT_TRUE(pathKey(infinite).translation(cached, 1e-9).has_value());
    KQCanvasPaths::PathGeometry nudged = infinite;
    // The same 1e-12 shift is accepted for the ordinary path above. Here it makes the paths
    // unequal, and the tolerance no longer helps.
    nudged.subpaths[1].nodes[1].point.x += 1e-12;
    EXPECT_FALSE(pathKey(nudged).translation(cached, 1e-9).has_value())
        << "without a coded form only exact equality tells paths alike";
}

} // namespace
} // namespace OrvaneCore
