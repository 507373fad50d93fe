/*
 * Checks when polygons and stars count as stretched, and that the command evens out their two
 * radii. Availability is first tested over a table of geometries, then the edit itself on a linked
 * polygon and on one whose weights are unlinked. Shapes are given their geometry before the
 * document is opened, and the command acts on the selection at the weight being shown.
 */
#include "OrvaneAppKit/PathCommands/PolygonSidesCommands.h"
#include "OrvaneAppKit/PathCommands/tests/PathCommandTestSupport.h"
#include "OrvaneCore/Geometry/StarGeometry.h"

namespace OrvaneAppKit {
namespace {

using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
using OrvaneCore::Weight;
using platform::Rect;
using platform::Size;

// Sets the center and radii and leaves the other star fields at their defaults, since the cases
// differ only in whether the radii match.
OrvaneCore::StarGeometry star(Size radii)
{
    OrvaneCore::StarGeometry geometry;
    geometry.center = {50, 50};
    geometry.radii = radii;
    return geometry;
}

class PolygonSidesCommandsTest : public Testing::PathCommandTest {
protected:
    PolygonSidesCommands commands() { return PolygonSidesCommands(*viewModel); }
    std::shared_ptr<ShapeModel> addGeometry(const ShapeGeometry& geometry)
    {
        // The 1 by 1 rectangle is just what the helper needs to make a shape; the callback
        // replaces it with the geometry under test.
        return addShape(Rect::make(0, 0, 1, 1), 0, [&](ShapeModel& s) { s.setGeometry(geometry); });
    }
    // Gives an empty size for a shape that is not a regular polygon, so a change of kind shows up
    // as a failed comparison and not as a crash.
    static Size radii(const ShapeModel& shape, Weight weight)
    {
        const auto geometry = shape.geometry(weight);
        if (const auto* polygon = geometry.as<ShapeGeometry::RegularPolygon>())
            return polygon->radii;
        return {};
    }
};

TEST_F(PolygonSidesCommandsTest, OnlyPolygonsAndStarsStretchedBeyondTheToleranceCount)
{
    // Radii of 10 and 10.000001 differ by a millionth and count as equal, while 10 and 12 do not.
    // The ellipse is 10 by 20 yet is not offered the command, because it has no sides to even out.
    const struct {
        ShapeGeometry geometry;
        bool stretched;
    } cases[] = {
        {ShapeGeometry::regularPolygon({50, 50}, {10, 10.000001}, 6, 0), false},
        {ShapeGeometry::regularPolygon({50, 50}, {10, 12}, 6, 0), true},
        {ShapeGeometry::ellipse(Rect::make(0, 0, 10, 20)), false},
        {ShapeGeometry::star(star({8, 12})), true},
        {ShapeGeometry::star(star({12, 12})), false},
    };
    for (const auto& each : cases) {
        const auto shape = addGeometry(each.geometry);
        open();
        select({shape->id()});
        EXPECT_EQ(commands().canMakeSidesEqual(), each.stretched);
        // Each case deletes its shape and drops its view model, so the next one is judged with its
        // own shape alone.
        controller().shapes()->deleteObject(shape);
        viewModel.reset();
    }
}

TEST_F(PolygonSidesCommandsTest, RadiiBecomeTheirMeanAsOneStep)
{
    const auto polygon = addGeometry(ShapeGeometry::regularPolygon({50, 50}, {10, 12}, 6, 0));
    open();
    select({polygon->id()});
    // The mean of 10 and 12 is 11, and since the weights are linked the result is expected at the
    // lightest, the middle and the heaviest weight alike.
    asOneEvent([&] { commands().makeSelectedPolygonSidesEqual(); });
    EXPECT_EQ(document.undo->undoActionName(), "Make Sides Equal");
    for (const Weight weight : {Weight::ultralight, Weight::regular, Weight::black})
        EXPECT_EQ(radii(*polygon, weight), (Size {11, 11}));
    // One undo must bring back the unequal pair, which shows that the whole edit was a single
    // step.
    document.undo->undo();
    EXPECT_EQ(radii(*polygon, Weight::regular), (Size {10, 12}));
}

TEST_F(PolygonSidesCommandsTest, AnUnlinkedShapeStretchedOnlyAtBlackChangesOnlyThere)
{
    const auto polygon = addGeometry(ShapeGeometry::regularPolygon({50, 50}, {10, 10}, 6, 0));
    // Unlinking comes first so that the next line can give Black a geometry that differs from
    // Regular's.
    polygon->setLinkGeometryAcrossWeights(false);
    polygon->setGeometry(ShapeGeometry::regularPolygon({50, 50}, {10, 14}, 6, 0), Weight::black);
    open();
    select({polygon->id()});
    EXPECT_FALSE(commands().canMakeSidesEqual()) << "Regular is shown";
    // Availability follows the weight on show: the same polygon is refused at Regular, where its
    // radii are 10 and 10, and accepted at Black, where they are 10 and 14.
    viewModel->presentation().modifyPresentation([](auto& p) { p.weight = Weight::black; });
    select({polygon->id()});
    ASSERT_TRUE(commands().canMakeSidesEqual());
    commands().makeSelectedPolygonSidesEqual();
    // At Black the mean of 10 and 14 is 12. Regular must still read 10, so the Black result was
    // not copied across.
    EXPECT_EQ(radii(*polygon, Weight::black), (Size {12, 12}));
    EXPECT_EQ(radii(*polygon, Weight::regular), (Size {10, 10}));
}

} // namespace
} // namespace OrvaneAppKit
