// An edit made at one weight and carried onto the others: rounding, star and polygon parameters,
// gestures, changes of kind and changes no gesture explains, in each link state.

#include "ShapeEditTestSupport.h"

#include "OrvaneCore/Shape/ShapeModelWeightEdit.h"

#include <functional>
#include <gtest/gtest.h>

namespace OrvaneCore::ShapeTesting {
namespace {

using platform::Rect;

ShapeGeometry rect(double x, double y, double size)
{
    return ShapeGeometry::rectangle(Rect::make(x, y, size, size));
}

// Only the bounds are taken from the given geometry, so this works for square and already rounded
// corners alike, but would lose the shape of any other kind.
ShapeGeometry rounded(const ShapeGeometry& geometry, double radius)
{
    return ShapeGeometry::roundedRectangle(geometry.bounds(), CornerRadii::uniform(radius));
}

// Centre, point count and inner ratio are the same for every star made here, so the weights differ
// in their radii alone and a carried change is easy to tell from a kept value.
ShapeGeometry star(double radius)
{
    return ShapeGeometry::star(StarGeometry::make({50, 50}, {radius, radius}, 5, 0.45));
}

ShapeGeometry pentagon(double radius)
{
    return ShapeGeometry::regularPolygon({50, 50}, {radius, radius}, 5, 0, {1, 1, 1, 1, 1});
}

// Built once, so its random node identifiers are the same wherever the tests use it.
const ShapeGeometry outline = pathOf({polygon({{0, 0}, {20, 0}, {20, 20}, {0, 20}})});

struct Masters {
    ShapeGeometry ultralight;
    ShapeGeometry regular;
    ShapeGeometry black;
};

// All three squares are centred on (20, 20), with sides of 20, 22 and 24. Since position and size
// differ, a result copied from another weight would not pass for a scaled or moved one.
const Masters rects {rect(10, 10, 20), rect(9, 9, 22), rect(8, 8, 24)};

// The geometry a weight holds after the edit, from the one it held before.
using Expected = std::function<ShapeGeometry(Weight, const ShapeGeometry&)>;
using Edit = std::function<ShapeGeometry(const ShapeGeometry&)>;

// `linkedAfter` defaults to true, so a case that starts unlinked, or that the edit unlinks, has to
// say false.
struct EditCase {
    const char* name;
    LinkState state;
    Masters masters;
    Weight at;
    Edit edit;
    WeightEditReach reach;
    Expected expected;
    bool linkedAfter = true;
};

ShapeGeometry moved(const ShapeGeometry& geometry)
{
    return geometry.applying(platform::AffineTransform::translation(10, 0));
}

// The left edge stays and the width doubles: black's 24 by 24 square at (8, 8) becomes 48 by 24 at
// the same corner, and ultralight's 20 by 20 becomes 40 by 20.
ShapeGeometry widened(const ShapeGeometry& geometry)
{
    const Rect box = geometry.bounds();
    return ShapeGeometry::rectangle(Rect::make(box.minX(), box.minY(), 2 * box.width(), box.height()));
}

// The radii are left alone, so applying this to each weight's own star gives exactly what a
// carried edit should leave there. The geometry must be a star.
ShapeGeometry withStarChange(const ShapeGeometry& geometry)
{
    auto edited = *geometry.as<StarGeometry>();
    edited.points = 7;
    edited.innerRatio = 0.7;
    return ShapeGeometry::star(edited);
}

// The list of corner radii grows with the sides, from five entries to six, so that each corner
// keeps a radius of its own.
ShapeGeometry withSixSides(const ShapeGeometry& geometry)
{
    auto edited = *geometry.as<ShapeGeometry::RegularPolygon>();
    edited.sides = 6;
    edited.cornerRadii = {2, 2, 2, 2, 2, 2};
    return ShapeGeometry {edited};
}

// One corner of four goes to a fixed point while the others stay. No move or scaling of the whole
// outline does that, which is what makes the edit one that cannot be carried.
ShapeGeometry withMovedNode(const ShapeGeometry& geometry)
{
    auto edited = geometry;
    edited.as<PathGeometry>()->subpaths[0].nodes[1].point = {40, 2};
    return edited;
}

const ShapeGeometry circle = ShapeGeometry::ellipse(Rect::make(0, 0, 10, 10));

// Only the edited weight changes; every other keeps what it held.
Expected onlyAt(Weight edited, Edit edit)
{
    // The captures are copies because the returned function is called long after the arguments of
    // `onlyAt` are gone.
    return [edited, edit](Weight weight, const ShapeGeometry& before) {
        return weight == edited ? edit(before) : before;
    };
}

Expected everyWeight(Edit edit)
{
    // The edit runs on each weight's own earlier geometry, not on the edited weight's result, so
    // the weights may end up with different shapes.
    return [edit](Weight, const ShapeGeometry& before) { return edit(before); };
}

// Each case edits one weight, then compares the reach returned, the link afterwards and the
// geometry of all weights.
TEST(ShapeWeightEdit, EachChangeReachesTheOtherWeightsAsTheLinksDecide)
{
    const Masters roundedRects {
        rounded(rects.ultralight, 2), rounded(rects.regular, 2), rounded(rects.black, 2)};
    const Masters stars {star(20), star(25), star(30)};
    const Masters polygons {pentagon(20), pentagon(25), pentagon(30)};
    const Masters paths {shifted(outline, -5), outline, shifted(outline, 5)};
    const auto radius5 = [](const ShapeGeometry& each) { return rounded(each, 5); };
    // Rounding turns a rectangle into another kind of geometry and is still carried, while a
    // circle replaces every linked weight. `followedLink` is also the answer when the weights are
    // unlinked or have no overrides, so the reach alone does not tell which weights changed; the
    // expected geometry does.
    const EditCase cases[] = {
        {"a rounding change keeps each weight's frame", LinkState::linkedWithOverrides, roundedRects,
            Weight::regular, radius5, WeightEditReach::followedLink, everyWeight(radius5)},
        {"rounding square corners counts as rounding", LinkState::linkedWithOverrides, rects,
            Weight::ultralight, radius5, WeightEditReach::followedLink, everyWeight(radius5)},
        {"a star's points and inner ratio are carried, each weight keeps its radii",
            LinkState::linkedWithOverrides, stars, Weight::black, withStarChange,
            WeightEditReach::followedLink, everyWeight(withStarChange)},
        {"a polygon's sides are carried with their corner radii", LinkState::linkedWithOverrides, polygons,
            Weight::ultralight, withSixSides, WeightEditReach::followedLink, everyWeight(withSixSides)},
        {"a move moves every weight by the same distance", LinkState::linkedWithOverrides, rects,
            Weight::black, moved, WeightEditReach::followedLink, everyWeight(moved)},
        {"a resize scales every weight about the same edge", LinkState::linkedWithOverrides, rects,
            Weight::black, widened, WeightEditReach::followedLink, everyWeight(widened)},
        {"a change of kind is not carried: every weight takes the new geometry",
            LinkState::linkedWithOverrides, rects, Weight::regular,
            [](const ShapeGeometry&) { return circle; }, WeightEditReach::replacedEveryWeight,
            [](Weight, const ShapeGeometry&) { return circle; }},
        {"a change no gesture explains unlinks and keeps the other weights", LinkState::linkedWithOverrides,
            paths, Weight::black, withMovedNode, WeightEditReach::unlinkedWeights,
            onlyAt(Weight::black, withMovedNode), false},
        {"unlinked, only the edited weight changes", LinkState::unlinked, rects, Weight::black, moved,
            WeightEditReach::followedLink, onlyAt(Weight::black, moved), false},
        {"unlinked, a change of kind stays at its weight", LinkState::unlinked, rects, Weight::regular,
            [](const ShapeGeometry&) { return circle; }, WeightEditReach::followedLink,
            onlyAt(Weight::regular, [](const ShapeGeometry&) { return circle; }), false},
        {"linked without overrides, the base changes for every weight", LinkState::linkedWithoutOverrides,
            paths, Weight::black, withMovedNode, WeightEditReach::followedLink, everyWeight(withMovedNode)},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.name) + ", " + describe(test.state));
        auto controller = makeController();
        const Masters& masters = test.masters;
        auto shape
            = shapeInState(*controller, test.state, masters.regular, masters.ultralight, masters.black);
        // The geometries must be read before the edit, since both the edit and the expected
        // results are worked out from them.
        std::map<Weight, ShapeGeometry> before;
        for (const Weight weight : allWeights)
            before[weight] = shape->geometry(weight);
        const ShapeGeometry edited = test.edit(before[test.at]);

        // The weight's current transform is passed back unchanged, so the geometry is the only
        // thing edited.
        EXPECT_EQ(applyEditAtWeight(*shape, test.at, edited, shape->transform(test.at)), test.reach);
        EXPECT_EQ(shape->linkGeometryAcrossWeights(), test.linkedAfter);
        for (const Weight weight : allWeights)
            EXPECT_EQ(shape->geometry(weight), test.expected(weight, before[weight])) << displayName(weight);
    }
}

TEST(ShapeWeightEdit, TransformIsOneForLinkedWeightsAndTheEditedWeightsOwnWhenUnlinked)
{
    const ObjectTransform turned {0.3, 0.1, 0, platform::Point {20, 20}};
    for (const LinkState state : allLinkStates) {
        SCOPED_TRACE(describe(state));
        auto controller = makeController();
        auto shape = shapeInState(*controller, state, rects.regular, rects.ultralight, rects.black);
        // Here the geometry is the one the weight already has, so only the transform can cause a
        // change.
        EXPECT_EQ(applyEditAtWeight(*shape, Weight::black, shape->geometry(Weight::black), turned),
            WeightEditReach::followedLink);
        for (const Weight weight : allWeights) {
            // Linked weights share the new transform with or without overrides; unlinked, only
            // black takes it and the others stay at 0.
            const bool reached = state != LinkState::unlinked || weight == Weight::black;
            EXPECT_EQ(shape->transform(weight).rotation, reached ? 0.3 : 0) << displayName(weight);
            EXPECT_EQ(shape->transform(weight).shearX, reached ? 0.1 : 0) << displayName(weight);
        }
    }
}

TEST(ShapeWeightEdit, AnEditThatChangesNothingWritesNothing)
{
    for (const LinkState state : allLinkStates) {
        SCOPED_TRACE(describe(state));
        auto controller = makeController();
        auto shape = shapeInState(*controller, state, rects.regular, rects.ultralight, rects.black);
        // Recording starts after the setup, so its own writes are not among the keys.
        ReportedKeys<ShapeModel> reported(*controller->collection<ShapeModel>());
        // Handing each weight back its own values must not turn Regular's geometry into an
        // override, report a key or add an undo step, in any link state.
        for (const Weight weight : allWeights) {
            EXPECT_EQ(applyEditAtWeight(*shape, weight, shape->geometry(weight), shape->transform(weight)),
                WeightEditReach::followedLink);
        }
        EXPECT_TRUE(reported.keys.empty());
        EXPECT_FALSE(controller->undo().canUndo());
    }
}

} // namespace
} // namespace OrvaneCore::ShapeTesting
