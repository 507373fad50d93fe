/*
 * Checks how baking a per-weight scale and translation into a group changes what the group holds.
 * Each test fills a fresh document through its controller, runs one bake on the fixture's group
 * and compares the objects with values worked out by hand. Two entry points are covered:
 * `bakeGroup`, where the group's own offset takes the translation and its content only the scale,
 * and `bakeDefinitionGroup`, where the group stays put and its content takes both.
 */
#include "OrvaneAppKit/ViewModel/WeightTransformBake.h"
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/ImageModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::GroupModel;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
using OrvaneCore::Weight;
using OrvaneCore::Weighted;
using platform::Rect;

// The three scales are given in the order ultralight, regular, black; one translation serves all
// three, so a test that needs a different one per weight must build the transform itself.
WeightTransform scales(double ultralight, double regular, double black, platform::Point translation = {})
{
    return {{{{ultralight, translation}, {regular, translation}, {black, translation}}}};
}

class WeightTransformBakeTest : public ::testing::Test {
protected:
    // Makes a shape whose geometry and stroke width start out the same at every weight. The
    // rectangle lies away from the origin, so a scale shows in its position as well as its size:
    // doubling turns 10, 10, 20, 20 into 20, 20, 40, 40.
    std::shared_ptr<ShapeModel> shapeIn(const GroupModel& group, double strokeWidth = 2)
    {
        return document.controller->shapes()->newObject(std::nullopt, [&](ShapeModel& shape) {
            shape.setParentGroupID(group.id());
            shape.setGeometry(ShapeGeometry::rectangle(Rect::make(10, 10, 20, 20)));
            shape.modifyStroke([&](auto& stroke) { stroke.setWidth(Weighted<double>(strokeWidth)); });
        });
    }

    // Must stay above `group`, whose initialiser already uses the document's controller.
    Testing::TestDocument document;
    std::shared_ptr<GroupModel> group = document.controller->groups()->newObject();
};

// Equal scales must not turn a single stroke width into a per-weight one, so the test looks at
// `isVariable` besides the values.
TEST_F(WeightTransformBakeTest, AnIdentityBakeChangesNothing)
{
    const auto shape = shapeIn(*group);
    const auto stroke = shape->stroke();
    WeightTransformBake {WeightTransform::identity()}.bakeGroup(*group, true);
    for (const auto weight : OrvaneCore::allWeights)
        EXPECT_EQ(shape->geometry(weight), ShapeGeometry::rectangle(Rect::make(10, 10, 20, 20)));
    EXPECT_EQ(shape->stroke(), stroke);
    EXPECT_FALSE(shape->stroke().width().isVariable());
    EXPECT_EQ(group->offset(Weight::black), (platform::Point {0, 0}));
}

// The horizontal translation of 100 must appear in the group's offset and nowhere in the shape,
// whose rectangles are plain multiples of the original.
TEST_F(WeightTransformBakeTest, EachWeightTakesItsOwnScaleAndALinkedShapeStaysLinked)
{
    const auto shape = shapeIn(*group);
    ASSERT_TRUE(shape->linkGeometryAcrossWeights());
    WeightTransformBake {scales(0.5, 1, 2, {100, 0})}.bakeGroup(*group, true);
    EXPECT_TRUE(shape->linkGeometryAcrossWeights());
    EXPECT_EQ(shape->geometry(Weight::ultralight), ShapeGeometry::rectangle(Rect::make(5, 5, 10, 10)));
    EXPECT_EQ(shape->geometry(Weight::regular), ShapeGeometry::rectangle(Rect::make(10, 10, 20, 20)));
    EXPECT_EQ(shape->geometry(Weight::black), ShapeGeometry::rectangle(Rect::make(20, 20, 40, 40)))
        << "inside the group only the scale applies";
    // The width of 2 times 0.5, 1 and 2 gives 1, 2 and 4, so a width that was the same at every
    // weight now varies.
    EXPECT_EQ(shape->stroke().width(), (Weighted<double> {true, 1, 2, 4}));
    EXPECT_EQ(group->offset(Weight::black), (platform::Point {100, 0}))
        << "the group carries the translation";
    // An unset centre is stored as NaN, which is unequal even to itself, so `EXPECT_EQ` couldn't
    // check it.
    EXPECT_TRUE(std::isnan(shape->rotationCenter().x)) << "an unset centre stays unset";
}

// The inner group stores an offset per weight: 4, 6 becomes 12, 18 at regular (scale 3) and 8, 12
// at black (scale 2). The clip mask and the image hold one value for all weights, so a single
// scale has to be chosen for them.
TEST_F(WeightTransformBakeTest,
    NestedContainersScaleWithoutTheTranslationAndStoredOnceValuesTakeThePresentedWeight)
{
    const auto inner = document.controller->groups()->newObject(std::nullopt, [&](GroupModel& model) {
        model.setParentGroupID(group->id());
        model.setOffset({4, 6});
    });
    const auto clip
        = document.controller->clipMasks()->newObject(std::nullopt, [&](OrvaneCore::ClipMaskModel& model) {
              model.setParentGroupID(group->id());
              model.setOffset({1, 1});
          });
    const auto image
        = document.controller->images()->newObject(std::nullopt, [&](OrvaneCore::ImageModel& model) {
              model.setClipMaskID(clip->id());
              model.setFrame(Rect::make(2, 2, 10, 10));
              model.setRotationCenter({5, 5});
          });
    // Regular and black have different scales on purpose. If the bake used regular instead of the
    // presented black, the clip mask's offset would come out as 3, 3 and not 2, 2.
    WeightTransformBake {scales(1, 3, 2, {50, 50}), Weight::black}.bakeGroup(*group, true);
    EXPECT_EQ(inner->offset(Weight::regular), (platform::Point {12, 18}));
    EXPECT_EQ(inner->offset(Weight::black), (platform::Point {8, 12}));
    EXPECT_EQ(clip->offset(), (platform::Point {2, 2})) << "the presented weight's scale";
    EXPECT_EQ(image->frame(), Rect::make(4, 4, 20, 20));
    EXPECT_EQ(image->rotationCenter(), (platform::Point {10, 10}));
}

// Here the translation reaches the content. The slash from 0, 0 to 10, 20 is doubled at black and
// then moved by 7, giving 7, 0 to 27, 40; at ultralight, with scale 1, it is only moved and ends
// at 17, 20.
TEST_F(WeightTransformBakeTest, PlacedObjectsInsideBakedContentScaleWithIt)
{
    const auto proxy = document.controller->proxies()->newObject(
        std::nullopt, [&](OrvaneCore::ProxyModel& model) { model.setParentGroupID(group->id()); });
    const auto slash
        = document.controller->slashes()->newObject(std::nullopt, [&](OrvaneCore::SlashModel& model) {
              model.setParentGroupID(group->id());
              model.setGeometry(Weighted(OrvaneCore::SlashGeometry::between({0, 0}, {10, 20})));
          });
    WeightTransformBake {scales(1, 2, 2, {7, 0})}.bakeDefinitionGroup(*group);
    const auto placement = proxy->placement();
    EXPECT_TRUE(placement.isVariable());
    EXPECT_EQ(placement.regular.scale, 2);
    EXPECT_EQ(placement.regular.offset(), (platform::Point {7, 0}));
    EXPECT_EQ(placement.ultralight.scale, 1);
    EXPECT_EQ(slash->geometry().black, OrvaneCore::SlashGeometry::between({7, 0}, {27, 40}));
    EXPECT_EQ(slash->geometry().ultralight, OrvaneCore::SlashGeometry::between({7, 0}, {17, 20}));
    EXPECT_EQ(group->offset(Weight::regular), (platform::Point {0, 0}))
        << "a definition root keeps its placement";
}

} // namespace
} // namespace OrvaneAppKit
