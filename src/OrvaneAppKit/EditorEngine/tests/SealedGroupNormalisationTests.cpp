/*
 * Checks the conversion that rids a document of groups marked with an adornment kind. A slash
 * group holding a stroked line is replaced by a slash object, while other marked groups lose the
 * mark and live on as plain groups with their children. The fixture builds such groups and lines
 * in one layer; the tests run normaliseSealedGroups() on the controller and then read its groups,
 * shapes and slashes. The conversion changes the document in place and must leave nothing to undo.
 */
#include "OrvaneAppKit/EditorEngine/SealedGroupNormalisation.h"
#include "OrvaneAppKit/EditorEngine/tests/EditorTestSupport.h"
#include "OrvaneCore/Document/SlashGeometry.h"

namespace OrvaneAppKit {
namespace {

using OrvaneCore::AdornmentKind;
using OrvaneCore::GroupModel;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
using OrvaneCore::SlashGeometry;
using OrvaneCore::Weight;
using platform::Point;

class SealedGroupNormalisationTest : public Testing::EditorTest {
protected:
    std::shared_ptr<OrvaneCore::LayerModel> layer = controller->layers()->newObject();

    // The name and the z-order of 4 are there to be recognised later: a slash made from the group
    // has to carry both on.
    std::shared_ptr<GroupModel> sealedGroup(AdornmentKind kind)
    {
        return controller->groups()->newObject(std::nullopt, [&](GroupModel& group) {
            group.setParentLayerID(layer->id());
            group.setName("sealed");
            group.setZOrder(4);
            group.setAdornmentKind(kind);
        });
    }
    // The points are in the group's coordinates. An unstroked line differs only in having no paint
    // at any weight, which is what makes the conversion pass it over.
    std::shared_ptr<ShapeModel> lineIn(const GroupModel& group, Point start, Point end, bool stroked)
    {
        return controller->shapes()->newObject(std::nullopt, [&](ShapeModel& shape) {
            shape.setGeometry(ShapeGeometry::line(start, end));
            shape.setParentGroupID(group.id());
            // The stroke is changed on a copy and set back, so its other settings stay as the new
            // shape had them.
            auto stroke = shape.stroke();
            stroke.paint = stroked ? OrvaneCore::Paint::defaultPaint() : OrvaneCore::Paint::noneEverywhere();
            shape.setStroke(stroke);
        });
    }
};

// Runs a badge group and a slash group through one conversion. The badge keeps its ID and its
// line; the slash group and its stroked line are gone afterwards, with one slash in their place.
TEST_F(SealedGroupNormalisationTest, SlashGroupsBecomeSlashesFromTheirFirstStrokedLineAndOthersPlainGroups)
{
    const auto badge = sealedGroup(AdornmentKind::badgePlate);
    const auto kept = lineIn(*badge, {0, 0}, {1, 1}, true);
    const auto slashGroup = sealedGroup(AdornmentKind::slash);
    slashGroup->setOffset({100, 0});
    // Comes first but has no paint, so the slash must not take its points from here.
    lineIn(*slashGroup, {0, 0}, {5, 5}, false);
    const auto stroked = lineIn(*slashGroup, {10, 0}, {0, 10}, true);
    // Taken before the conversion, which removes the line from the document; the slash has to end
    // up with this same stroke.
    const auto strokeStyle = stroked->stroke();
    // Clears the steps of the setup, so that canUndo() at the end speaks for the conversion alone.
    undo.removeAllActions();

    SealedGroupNormalisation::normaliseSealedGroups(*controller);

    EXPECT_FALSE(badge->isAdornment());
    EXPECT_EQ(badge->adornmentKindRaw(), "");
    EXPECT_EQ(kept->parentGroupID(), badge->id());
    EXPECT_FALSE(controller->groups()->objectWithID(slashGroup->id()));
    EXPECT_FALSE(controller->shapes()->objectWithID(stroked->id()));
    ASSERT_EQ(controller->slashes()->count(), 1u);
    const auto slash = controller->slashes()->all().front();
    // The values are the start and end points, moved by the group's offset of 100: (10, 0) becomes
    // (110, 0) and (0, 10) becomes (100, 10).
    EXPECT_EQ(slash->geometry()[Weight::regular], (SlashGeometry {110, 0, 100, 10}));
    EXPECT_FALSE(slash->geometry().isVariable());
    EXPECT_EQ(slash->name(), "sealed");
    EXPECT_EQ(slash->zOrder(), 4);
    EXPECT_EQ(slash->parentLayerID(), layer->id());
    EXPECT_EQ(slash->stroke(), strokeStyle);
    EXPECT_FALSE(undo.canUndo()) << "nothing of it can be undone";
}

// Neither child will do: the line has no paint and the square is not a line. No slash is made, and
// the group stays with both children and only loses its mark.
TEST_F(SealedGroupNormalisationTest, ASlashGroupWithoutAStrokedLineStaysAPlainGroup)
{
    const auto group = sealedGroup(AdornmentKind::slash);
    const auto line = lineIn(*group, {0, 0}, {10, 10}, false);
    const auto square = controller->shapes()->newObject(std::nullopt, [&](ShapeModel& shape) {
        shape.setGeometry(ShapeGeometry::rectangle(platform::Rect::make(0, 0, 4, 4)));
        shape.setParentGroupID(group->id());
    });
    SealedGroupNormalisation::normaliseSealedGroups(*controller);
    EXPECT_TRUE(controller->groups()->objectWithID(group->id()));
    EXPECT_FALSE(group->isAdornment());
    EXPECT_EQ(controller->slashes()->count(), 0u);
    EXPECT_EQ(line->parentGroupID(), group->id());
    EXPECT_EQ(square->parentGroupID(), group->id());
}

TEST_F(SealedGroupNormalisationTest, ANestedSlashGroupKeepsItsParentGroup)
{
    const auto parent = controller->groups()->newObject(
        std::nullopt, [&](GroupModel& g) { g.setParentLayerID(layer->id()); });
    const auto group = sealedGroup(AdornmentKind::slash);
    // The helper has put the group directly into the layer. This moves it into the parent group,
    // and the slash must take over that place.
    group->setParentGroupID(parent->id());
    group->setScale({2, 2});
    lineIn(*group, {0, 0}, {10, 10}, true);
    SealedGroupNormalisation::normaliseSealedGroups(*controller);
    ASSERT_EQ(controller->slashes()->count(), 1u);
    const auto slash = controller->slashes()->all().front();
    EXPECT_EQ(slash->parentGroupID(), parent->id());
    // The scale of 2 turns the end point (10, 10) into (20, 20) and leaves the start at the
    // origin. The parent has no transform of its own here, so the numbers come from the slash
    // group alone.
    EXPECT_EQ(slash->geometry()[Weight::regular], (SlashGeometry {0, 0, 20, 20}))
        << "mapped through the slash group's own transform";
}

} // namespace
} // namespace OrvaneAppKit
