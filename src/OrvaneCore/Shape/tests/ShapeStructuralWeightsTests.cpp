// Structural parameters across weights: polygon sides, star points, waves, rectangle radii, even
// radii, mirroring, conversion to paths and per-weight results.

#include "ShapeTestSupport.h"

#include "OrvaneCore/Shape/ShapeModelStructuralWeights.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace OrvaneCore::ShapeTesting {
namespace {

using platform::Point;
using platform::Rect;

// Builds the starting shape for the tests here: Regular's geometry, an optional black override and
// the link flag go in first, then the undo history is cleared. Ultralight never gets an override
// at this stage, so it reads Regular's geometry until an edit gives it one. Each test edits such a
// shape with one structural function and reads the result back weight by weight. Counts, phases
// and wave flips are expected in every weight whatever the flag, while flatness, star edits and
// path flips depend on it.
std::shared_ptr<ShapeModel> shapeWith(TestController& controller, const ShapeGeometry& geometry,
    const std::optional<ShapeGeometry>& black = std::nullopt, bool linked = true)
{
    auto shape = makeShape(controller);
    shape->setGeometry(geometry);
    if (black) {
        PerWeightShapeValues values;
        values.black = overrideOf(*black);
        shape->setWeightValues(values);
    }
    shape->setLinkGeometryAcrossWeightsFlag(linked);
    // Drops the setup steps from the controller's history, so that only what a test does
    // afterwards can be recorded.
    controller.undo().removeAllActions();
    return shape;
}

// The lists are handed over as given, so a case can start from lists that are empty or shorter
// than the five sides. Leaving out the minimums is not the same as passing an empty list.
ShapeGeometry polygonWith(
    std::vector<double> radii, std::optional<std::vector<double>> minimums = std::nullopt)
{
    return ShapeGeometry::regularPolygon({0, 0}, {10, 10}, 5, 0, std::move(radii), std::move(minimums));
}

// The geometry must hold a regular polygon, because the result of the lookup is dereferenced
// without a check.
const ShapeGeometry::RegularPolygon& polygonIn(const ShapeGeometry& geometry)
{
    return *geometry.as<ShapeGeometry::RegularPolygon>();
}

// Each row starts from five sides, asks for another count and compares the count and both corner
// lists in Regular and in black.
TEST(ShapeStructuralWeights, PolygonSidesReachEveryWeightAndResizeTheLists)
{
    struct Case {
        std::int64_t asked;
        std::vector<double> radiiBefore;
        // Tells an absent list of minimums from an empty one: an absent list stays absent, while
        // an empty list is filled up with zeros.
        bool hasMinimums;
        std::vector<double> minimumsBefore;
        std::int64_t sides;
        std::vector<double> radii;
        std::vector<double> minimums;
    };
    // The count is held to 3 to 100, so 2 becomes 3 and 250 becomes 100. Both lists then take the
    // length of the final count, but they grow differently. Five radii asked for 7 sides gain two
    // zeros, whereas the minimums 0.5 and 0.8 asked for 4 sides repeat their last value and become
    // 0.5, 0.8, 0.8, 0.8.
    const Case cases[] = {
        {2, {1, 2, 3, 4, 5}, false, {}, 3, {1, 2, 3}, {}},
        {250, {}, false, {}, 100, std::vector<double>(100, 0), {}},
        {7, {1, 2, 3, 4, 5}, false, {}, 7, {1, 2, 3, 4, 5, 0, 0}, {}},
        {4, {}, true, {0.5, 0.8}, 4, {0, 0, 0, 0}, {0.5, 0.8, 0.8, 0.8}},
        {3, {}, true, {}, 3, {0, 0, 0}, {0, 0, 0}},
    };
    auto controller = makeController();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        // Unlinked, with a black override: the count still reaches every weight.
        std::optional<std::vector<double>> minimumsBefore;
        if (c.hasMinimums)
            minimumsBefore = c.minimumsBefore;
        const ShapeGeometry before = polygonWith(c.radiiBefore, minimumsBefore);
        // The same geometry serves as Regular and as the black override, so one row of expected
        // lists holds for both weights.
        auto shape = shapeWith(*controller, before, before, false);
        setPolygonSidesAcrossWeights(*shape, c.asked);
        for (Weight weight : {Weight::regular, Weight::black}) {
            // Copied rather than bound by reference, so that the polygon stays usable even if the
            // geometry it came from is a temporary.
            const auto polygon = polygonIn(shape->geometry(weight));
            EXPECT_EQ(polygon.sides, c.sides);
            EXPECT_EQ(polygon.cornerRadii, c.radii);
            EXPECT_EQ(polygon.cornerMinimums.has_value(), c.hasMinimums);
            if (c.hasMinimums) {
                EXPECT_EQ(*polygon.cornerMinimums, c.minimums);
            }
        }
    }
}

// The structural wave parameters reach every weight; the flatness follows the link rule.
TEST(ShapeStructuralWeights, WaveParametersByLinkStateTable)
{
    struct Case {
        bool linked;
        Weight current;
        // Flatness expected in each weight after the edit; the flag after these tells whether
        // ultralight must then hold an override of its own.
        double ultralight, regular, black;
        bool ultralightOverride;
    };
    constexpr double flat = WaveGeometry::maxFlatness;
    // The flatness a wave has when nothing has set it, so it marks the weights that the edit must
    // not reach.
    constexpr double sine = WaveGeometry::sineFlatness;
    // Linked, an edit made at any weight reaches all three. Unlinked at Regular, ultralight
    // changes too because it has no override and reads Regular, while black keeps its own.
    // Unlinked at ultralight, the edit has to create an override there so that Regular can stay as
    // it was.
    const Case cases[] = {
        {true, Weight::regular, flat, flat, flat, false},
        {true, Weight::ultralight, flat, flat, flat, false},
        {true, Weight::black, flat, flat, flat, false},
        {false, Weight::regular, flat, flat, sine, false},
        {false, Weight::ultralight, flat, sine, sine, true},
        {false, Weight::black, sine, sine, flat, false},
    };
    auto controller = makeController();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.linked ? "linked " : "unlinked ") + std::string(rawValue(c.current)));
        auto shape = shapeWith(*controller, ShapeGeometry::wave(WaveGeometry::make(Rect::make(0, 0, 40, 10))),
            ShapeGeometry::wave(WaveGeometry::make(Rect::make(0, 0, 60, 20))), c.linked);
        // The table expects maxFlatness back, so the rows hold only while 0.9 is at or above that
        // limit.
        setWaveFlatnessGoverned(*shape, 0.9, c.current);
        EXPECT_EQ(wave(*shape, Weight::ultralight)->flatness, c.ultralight);
        EXPECT_EQ(wave(*shape, Weight::regular)->flatness, c.regular);
        EXPECT_EQ(wave(*shape, Weight::black)->flatness, c.black);
        EXPECT_EQ(shape->weightValues().ultralight.has_value(), c.ultralightOverride);

        // Runs on the shape whose flatness was just edited. Zero quarter cycles are raised to 1,
        // and both values must reach all three weights, even in the unlinked rows.
        setWaveQuarterCyclesAcrossWeights(*shape, 0);
        setWavePhaseAcrossWeights(*shape, WavePhase::trough);
        for (Weight weight : allWeights) {
            EXPECT_EQ(wave(*shape, weight)->quarterCycles, 1);
            EXPECT_EQ(wave(*shape, weight)->phase, WavePhase::trough);
        }
        // The structural edits must neither create an ultralight override nor drop the one that
        // the flatness edit made.
        EXPECT_EQ(shape->weightValues().ultralight.has_value(), c.ultralightOverride);
    }

    auto shape = shapeWith(*controller, ShapeGeometry::wave(WaveGeometry::make(Rect::make(0, 0, 40, 10))));
    // The lower limits: 0.2 is held to minFlatness, and below it a negative number of quarter
    // cycles ends at 1 just as zero does.
    setWaveFlatnessGoverned(*shape, 0.2, Weight::regular);
    EXPECT_EQ(wave(*shape, Weight::regular)->flatness, WaveGeometry::minFlatness);
    setWaveQuarterCyclesAcrossWeights(*shape, -3);
    EXPECT_EQ(wave(*shape, Weight::regular)->quarterCycles, 1);
    // What is stored is what reads back.
    setWaveQuarterCyclesAcrossWeights(*shape, 100000);
    EXPECT_EQ(wave(*shape, Weight::regular)->quarterCycles, WaveGeometry::maxQuarterCycles);
    // Asking for a star where the shape holds a wave gives an empty result rather than a failure.
    EXPECT_FALSE(star(*shape, Weight::regular).has_value());
}

// The radius also decides which kind of geometry is stored, so the whole geometry is compared and
// not just its radii.
TEST(ShapeStructuralWeights, RectCornerRadius)
{
    const auto frame = Rect::make(0, 0, 10, 10);
    const auto minimums = CornerQuad::uniform(1);
    struct Case {
        const char* name;
        ShapeGeometry before;
        double radius;
        ShapeGeometry after;
    };
    // A radius of 0 turns a rounded rectangle back into a plain one, unless it has corner
    // minimums: these have no place in a plain rectangle, so the rounded kind stays with radius 0.
    // A plain rectangle becomes rounded for 4 and also for -2, since negative values are not
    // raised to 0.
    const Case cases[] = {
        {"rounded to 0", ShapeGeometry::roundedRectangle(frame, CornerRadii::uniform(3)), 0,
            ShapeGeometry::rectangle(frame)},
        {"rounded with minimums to 0",
            ShapeGeometry::roundedRectangle(frame, CornerRadii::uniform(3, minimums)), 0,
            ShapeGeometry::roundedRectangle(frame, CornerRadii::uniform(0, minimums))},
        {"rectangle to 4", ShapeGeometry::rectangle(frame), 4,
            ShapeGeometry::roundedRectangle(frame, CornerRadii::uniform(4))},
        {"negative kept", ShapeGeometry::rectangle(frame), -2,
            ShapeGeometry::roundedRectangle(frame, CornerRadii::uniform(-2))},
        {"polygon untouched", polygonWith({1, 1, 1, 1, 1}), 4, polygonWith({1, 1, 1, 1, 1})},
    };
    auto controller = makeController();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto shape = shapeWith(*controller, c.before);
        setRectCornerRadius(*shape, c.radius, Weight::regular);
        EXPECT_EQ(shape->geometry(), c.after);
    }
}

// One unlinked star with a black override goes through all the star edits in turn, so the later
// checks build on the state the earlier steps left.
TEST(ShapeStructuralWeights, EvenRadiiAndStarEdits)
{
    auto controller = makeController();
    const auto starGeometry = ShapeGeometry::star(StarGeometry::make({0, 0}, {40, 20}));
    auto shape = shapeWith(*controller, starGeometry, starGeometry, false);
    // Both radii become their mean, (40 + 20) / 2 = 30. The shape is unlinked, so black keeps 40
    // and 20.
    makePolygonSidesEqual(*shape, Weight::regular);
    EXPECT_EQ(star(*shape, Weight::regular)->radii, (platform::Size {30, 30}));
    EXPECT_EQ(star(*shape, Weight::black)->radii, (platform::Size {40, 20}));

    ShapeGeometry::RegularPolygon stretched;
    stretched.radii = {10, 20};
    auto polygon = shapeWith(*controller, ShapeGeometry {stretched});
    // This shape is linked and has no overrides, so an edit made at black shows in Regular's
    // geometry, where 10 and 20 both become 15.
    makePolygonSidesEqual(*polygon, Weight::black);
    EXPECT_EQ(polygonIn(polygon->geometry()).radii, (platform::Size {15, 15}));

    // The inner ratio follows the link state: set at black in an unlinked shape, it leaves Regular
    // at the default.
    editStarGoverned(*shape, Weight::black, [](StarGeometry& edited) { edited.innerRatio = 0.7; });
    EXPECT_EQ(star(*shape, Weight::black)->innerRatio, 0.7);
    EXPECT_EQ(star(*shape, Weight::regular)->innerRatio, StarGeometry::defaultInnerRatio);

    // The number of points is structural and reaches both weights although the shape is unlinked.
    // It is held to 3 to 100, so 2 gives 3 and 500 gives 100.
    setStarPointsAcrossWeights(*shape, 2);
    EXPECT_EQ(star(*shape, Weight::black)->points, 3);
    setStarPointsAcrossWeights(*shape, 500);
    EXPECT_EQ(star(*shape, Weight::regular)->points, 100);
    EXPECT_EQ(star(*shape, Weight::black)->points, 100);
}

TEST(ShapeStructuralWeights, FlipReachByKindAndLinkState)
{
    auto controller = makeController();

    // A wave is mirrored in every weight, even unlinked.
    const auto regularWave = ShapeGeometry::wave(WaveGeometry::make(Rect::make(0, 0, 40, 10), 3));
    const auto blackWave = ShapeGeometry::wave(WaveGeometry::make(Rect::make(10, 0, 60, 20), 3));
    auto waveShape = shapeWith(*controller, regularWave, blackWave, false);
    flipGeometryAcrossWeights(*waveShape, true, Weight::black);
    // The matrix maps x to 40 - x, a mirroring about the middle of a frame that starts at 0 and is
    // 40 wide.
    EXPECT_EQ(waveShape->geometry(), regularWave.applying({-1, 0, 0, 1, 40, 0}));
    // Black is mirrored about its own centre: its frame starts at 10 and is 60 wide, so the centre
    // is 40 and x becomes 80 - x.
    EXPECT_EQ(waveShape->geometry(Weight::black), blackWave.applying({-1, 0, 0, 1, 80, 0}));
    // Rules out a wave that looks the same after mirroring, for which the checks above would pass
    // without any flip.
    EXPECT_NE(waveShape->geometry(), regularWave);

    const PathSubpath triangle = polygon({{0, 0}, {10, 0}, {0, 10}});
    const ShapeGeometry regular = pathOf({triangle});
    const ShapeGeometry black = pathOf({offset(triangle, 100, 0)});

    // Linked: each weight about its own frame centre, node order kept.
    auto linked = shapeWith(*controller, regular, black, true);
    flipGeometryAcrossWeights(*linked, true, Weight::regular);
    // Regular's node 1 goes from x = 10 to 0 about the centre 5, and black's from 110 to 100 about
    // the centre 105. Had black been mirrored about Regular's centre, it would have landed at
    // -100.
    EXPECT_EQ(pathIn(linked->geometry()).subpaths[0].nodes[1].point, (Point {0, 0}));
    EXPECT_EQ(pathIn(linked->geometry(Weight::black)).subpaths[0].nodes[1].point, (Point {100, 0}));
    EXPECT_EQ(pathIn(linked->geometry(Weight::black)).subpaths[0].nodes[0].id, triangle.nodes[0].id);

    // Unlinked at black: black alone, mirrored and reversed so that it still matches Regular.
    auto unlinked = shapeWith(*controller, regular, black, false);
    flipGeometryAcrossWeights(*unlinked, true, Weight::black);
    EXPECT_EQ(unlinked->geometry(), regular);
    // Ultralight has no override, so it must go on reading the untouched Regular.
    EXPECT_EQ(unlinked->geometry(Weight::ultralight), regular);
    // Held in a local so that the geometry stays alive while the loop below walks its nodes.
    const ShapeGeometry flipped = unlinked->geometry(Weight::black);
    std::vector<Point> points;
    for (const auto& each : pathIn(flipped).subpaths[0].nodes)
        points.push_back(each.point);
    // The reversal changes the node order, so the points are sorted by x and then y to compare
    // positions alone.
    std::sort(points.begin(), points.end(),
        [](Point a, Point b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Mirrored about x = 105, the corners {100, 0}, {110, 0} and {100, 10} become {110, 0}, {100,
    // 0} and {110, 10}; this is the same set in sorted order.
    EXPECT_EQ(points, (std::vector<Point> {{100, 0}, {110, 0}, {110, 10}}));
    EXPECT_TRUE(unlinked->topologyIsShared());

    // Unlinked at Regular: Regular alone; the overrides follow its reversed structure when stored.
    auto atRegular = shapeWith(*controller, regular, black, false);
    flipGeometryAcrossWeights(*atRegular, false, Weight::regular);
    EXPECT_EQ(pathIn(atRegular->geometry()).subpaths[0].nodes.size(), 3u);
    EXPECT_NE(atRegular->geometry(), regular);
    // Without an override, ultralight shows the flipped Regular.
    EXPECT_EQ(atRegular->geometry(Weight::ultralight), atRegular->geometry());
    std::vector<Point> blackPoints;
    const ShapeGeometry keptBlack = atRegular->geometry(Weight::black);
    for (const auto& each : pathIn(keptBlack).subpaths[0].nodes)
        blackPoints.push_back(each.point);
    std::sort(blackPoints.begin(), blackPoints.end(),
        [](Point a, Point b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Black's corners are still where they started; just the order of its nodes may differ, which
    // the sorting hides.
    EXPECT_EQ(blackPoints, (std::vector<Point> {{100, 0}, {100, 10}, {110, 0}}));
    EXPECT_TRUE(atRegular->topologyIsShared());
}

TEST(ShapeStructuralWeights, ConversionToPathsSharesNodeIdentifiers)
{
    auto controller = makeController();
    TextGeometry text;
    text.string = "A";
    text.fontSize = 10;
    // Text and geometry that is already a path are left alone by the conversion, which shows in an
    // empty list of reported keys.
    for (const ShapeGeometry& kept :
        {ShapeGeometry::text(text), pathOf({polygon({{0, 0}, {1, 0}, {0, 1}})})}) {
        auto shape = shapeWith(*controller, kept);
        // Created after the setup, so that it can hold only what the conversion reports.
        ReportedKeys<ShapeModel> reports(*controller->collection<ShapeModel>());
        convertToEditablePathAcrossWeights(*shape);
        EXPECT_TRUE(reports.keys.empty());
    }

    // Two ellipses of different size must convert to paths of the same structure, so that their
    // nodes can be paired by index.
    auto shape = shapeWith(*controller, ShapeGeometry::ellipse(Rect::make(0, 0, 10, 10)),
        ShapeGeometry::ellipse(Rect::make(0, 0, 30, 20)));
    convertToEditablePathAcrossWeights(*shape);
    const ShapeGeometry regular = shape->geometry();
    const ShapeGeometry black = shape->geometry(Weight::black);
    // Asserted, since the references taken next need both geometries to be paths.
    ASSERT_TRUE(regular.as<PathGeometry>() && black.as<PathGeometry>());
    const auto& regularPath = pathIn(regular);
    const auto& blackPath = pathIn(black);
    ASSERT_EQ(regularPath.subpaths.size(), blackPath.subpaths.size());
    ASSERT_FALSE(regularPath.subpaths.empty());
    EXPECT_EQ(regularPath.subpaths[0].id, blackPath.subpaths[0].id);
    // The loop indexes black's nodes by Regular's count, so equal sizes have to be certain first.
    ASSERT_EQ(regularPath.subpaths[0].nodes.size(), blackPath.subpaths[0].nodes.size());
    for (std::size_t i = 0; i < regularPath.subpaths[0].nodes.size(); ++i)
        EXPECT_EQ(regularPath.subpaths[0].nodes[i].id, blackPath.subpaths[0].nodes[i].id);
    EXPECT_NE(regular, black);
    EXPECT_EQ(shape->geometry(Weight::ultralight), regular);
    // Ultralight had no override before and needs none now, because it reads Regular's new path.
    EXPECT_FALSE(shape->weightValues().ultralight.has_value());
    EXPECT_TRUE(shape->topologyIsShared());
}

TEST(ShapeStructuralWeights, PerWeightResults)
{
    auto controller = makeController();
    const ShapeGeometry old = ShapeGeometry::rectangle(Rect::make(0, 0, 10, 10));
    const ShapeGeometry fresh = ShapeGeometry::rectangle(Rect::make(0, 0, 20, 20));

    auto onlyRegular = shapeWith(*controller, old);
    // With an entry for Regular alone, the other two weights are filled from it and stored as
    // overrides, hence the count of 2 although all three geometries are equal.
    setGeometryAcrossWeights(*onlyRegular, {{Weight::regular, fresh}});
    EXPECT_EQ(onlyRegular->weightValues().overriddenWeights().size(), 2u);
    for (Weight weight : allWeights)
        EXPECT_EQ(onlyRegular->geometry(weight), fresh);

    auto allEqual = shapeWith(*controller, old);
    // Entries given for all three weights and equal to each other leave no overrides, unlike the
    // call above.
    setGeometryAcrossWeights(
        *allEqual, {{Weight::ultralight, fresh}, {Weight::regular, fresh}, {Weight::black, fresh}});
    EXPECT_EQ(allEqual->geometry(), fresh);
    EXPECT_FALSE(allEqual->hasPerWeightGeometry());

    // Path entries take Regular's identifiers.
    const PathSubpath triangle = polygon({{0, 0}, {10, 0}, {0, 10}});
    const PathSubpath other = polygon({{0, 0}, {20, 0}, {0, 20}});
    auto paths = shapeWith(*controller, old);
    setGeometryAcrossWeights(
        *paths, {{Weight::regular, pathOf({triangle})}, {Weight::black, pathOf({other})}});
    const ShapeGeometry black = paths->geometry(Weight::black);
    EXPECT_EQ(pathIn(black).subpaths[0].id, triangle.id);
    EXPECT_EQ(pathIn(black).subpaths[0].nodes[2].id, triangle.nodes[2].id);
    // Only the identifiers come from Regular: the third point stays at black's own {0, 20} and
    // does not become {0, 10}.
    EXPECT_EQ(pathIn(black).subpaths[0].nodes[2].point, (Point {0, 20}));
    // Ultralight was given no entry and so shows Regular's path.
    EXPECT_EQ(paths->geometry(Weight::ultralight), pathOf({triangle}));
}

// One collection watches both shapes, so the single check at the end covers all six calls.
TEST(ShapeStructuralWeights, RefusedEditsLeaveTheShapeUnchanged)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    auto controller = makeController();
    const ShapeGeometry old = ShapeGeometry::rectangle(Rect::make(0, 0, 10, 10));
    auto shape = shapeWith(*controller, old);
    auto waveShape
        = shapeWith(*controller, ShapeGeometry::wave(WaveGeometry::make(Rect::make(0, 0, 40, 10))));
    ReportedKeys<ShapeModel> reports(*controller->collection<ShapeModel>());
    setRectCornerRadius(*shape, nan, Weight::regular);
    setRectCornerRadius(*shape, std::numeric_limits<double>::infinity(), Weight::regular);
    setWaveFlatnessGoverned(*waveShape, nan, Weight::regular);
    setGeometryAcrossWeights(*shape, {});
    // Entries that leave out Regular must change nothing, just like the empty list before.
    setGeometryAcrossWeights(*shape, {{Weight::black, old}});
    // Regular's entry is finite and black's has a NaN in its frame; the call as a whole must
    // report no change.
    setGeometryAcrossWeights(*shape,
        {{Weight::regular, old}, {Weight::black, ShapeGeometry::rectangle(Rect::make(0, 0, nan, 10))}});
    EXPECT_TRUE(reports.keys.empty());
}

} // namespace
} // namespace OrvaneCore::ShapeTesting
