/*
 * Checks how the transforms of shapes, groups, clip masks and images are turned into canvas
 * matrices and bounds, weight by weight. The tests build small model trees, with an object's
 * parent ID deciding whose transforms apply to it, and compare the results with matrices worked
 * out by hand. The last ones compare the two lookup tables made from an alternate, one flat and
 * one keyed by weight, which have to agree.
 */
#include "OrvaneAppKit/EditorEngine/ModelCanvasTransforms.h"
#include "OrvaneAppKit/EditorEngine/tests/EditorTestSupport.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/ImageModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

using namespace OrvaneAppKit;
using namespace OrvaneAppKit::ModelCanvasTransforms;
using KQCanvasCore::ClipRole;
using OrvaneCore::ObjectTransform;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::Weight;
using platform::AffineTransform;
using platform::Point;
using platform::Rect;

// For points that went through sine and cosine, where exact equality would fail on rounding.
void expectNear(Point actual, Point expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

// Gives each test an alternate with one layer in it. The tables are built from the alternate, so a
// shape has to hang below this layer, directly or through containers, to be found in them.
class ModelCanvasTransformsTest : public Testing::EditorTest {
protected:
    ModelCanvasTransformsTest()
    {
        alternate = controller->alternates()->newObject();
        layer = controller->layers()->newObject(
            std::nullopt, [&](OrvaneCore::LayerModel& model) { model.setAlternateID(alternate->id()); });
    }

    // Makes a rectangle that has no parent yet. The callback has to attach it to a layer, group or
    // clip mask, and may set further properties.
    std::shared_ptr<OrvaneCore::ShapeModel> shape(
        const Rect& box, std::function<void(OrvaneCore::ShapeModel&)> place)
    {
        return controller->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& model) {
            model.setGeometry(ShapeGeometry::rectangle(box));
            place(model);
        });
    }

    // The group starts out empty. Shapes join it by naming it as their parent, so its frame
    // depends on what a test adds afterwards.
    std::shared_ptr<OrvaneCore::GroupModel> group(std::function<void(OrvaneCore::GroupModel&)> setup)
    {
        return controller->groups()->newObject(std::nullopt, [&](OrvaneCore::GroupModel& model) {
            model.setParentLayerID(layer->id());
            setup(model);
        });
    }

    std::shared_ptr<OrvaneCore::AlternateModel> alternate;
    std::shared_ptr<OrvaneCore::LayerModel> layer;
};

TEST(OwnMatrix, ShearsFirstThenRotates)
{
    const AffineTransform matrix
        = ownMatrix(ObjectTransform {std::numbers::pi / 2, 1, 0, std::nullopt}, {0, 0});
    // The shear takes (0, 1) to (1, 1) and the quarter turn takes that to (-1, 1). In the opposite
    // order the result would be (-1, 0).
    expectNear(matrix.apply(Point {0, 1}), {-1, 1});
    // Without a turn or shear a centre has no effect, and the matrix must be exactly the identity,
    // not merely close to it.
    EXPECT_TRUE(ownMatrix(ObjectTransform {0, 0, 0, Point {4, 4}}, {4, 4}).isIdentity());
}

TEST_F(ModelCanvasTransformsTest, UntransformedShapeKeepsItsBoundsWhateverItsCentre)
{
    auto box = shape(Rect::make(1, 2, 3, 4), [&](auto& model) {
        model.setParentLayerID(layer->id());
        // A centre far outside the box would throw the bounds off if it were applied to a shape
        // that is not turned.
        model.setRotationCenter({50, 50});
    });
    EXPECT_EQ(memberBounds(*box, Weight::regular), Rect::make(1, 2, 3, 4));
    ModelTransformPersistence persisted(*box);
    // The model does hold a centre here, but without a turn it is not reported as pinned.
    EXPECT_FALSE(persisted.pinnedCenter());
    KQCanvasCore::Placement::OwnTransform(0.5, {}, Point {2, 2}).write(persisted);
    EXPECT_EQ(box->rotation(), 0.5);
    EXPECT_EQ(box->rotationCenter(), (Point {2, 2}));
}

TEST_F(ModelCanvasTransformsTest, GroupsTurnAboutTheirOffsetUntilPinned)
{
    auto content = group([](auto& model) {
        model.setOffset({10, 20});
        model.setRotation(std::numbers::pi / 4);
    });
    shape(Rect::make(0, 0, 20, 10), [&](auto& model) { model.setParentGroupID(content->id()); });
    const Rect frame = groupFrame(*content, Weight::regular);
    // The frame is the content, 20 by 10, moved by the offset but not yet turned. The group's own
    // turn first appears in memberBounds().
    EXPECT_EQ(frame, Rect::make(10, 20, 20, 10));
    const Rect turned = memberBounds(*content, Weight::regular);
    const Rect aboutOffset
        = frame.applying(ownMatrix(ObjectTransform {std::numbers::pi / 4, 0, 0, std::nullopt}, {10, 20}));
    EXPECT_NEAR(turned.minX(), aboutOffset.minX(), 1e-9);
    EXPECT_NEAR(turned.minY(), aboutOffset.minY(), 1e-9);

    // Pinning takes the middle of the unturned frame: 10 + 20 / 2 = 20 and 20 + 10 / 2 = 25.
    pinRotationCentreToContent(*content);
    EXPECT_EQ(content->rotationCenter(), (Point {20, 25}));
    // A centre that is already set must survive, so pinning can be called repeatedly without
    // moving a group.
    content->setRotationCenter({1, 1});
    pinRotationCentreToContent(*content);
    EXPECT_EQ(content->rotationCenter(), (Point {1, 1}));

    auto still = group([](auto&) {});
    pinRotationCentreToContent(*still);
    // NaN marks a centre that is not set. For this empty, unturned group pinning has to leave it
    // so.
    EXPECT_TRUE(std::isnan(still->rotationCenter().x));
}

TEST_F(ModelCanvasTransformsTest, HiddenMembersCountAndTinyScalesStayInvertible)
{
    // One zero and one negative scale. The zero becomes a tiny factor, so 10 turns into 1e-5 and
    // the matrix can still be inverted, while -0.5 gives a height of 5, as a mirrored box has a
    // positive size.
    auto content = group([](auto& model) { model.setScale({0, -0.5}); });
    shape(Rect::make(0, 0, 10, 10), [&](auto& model) {
        model.setParentGroupID(content->id());
        model.setVisible(false);
    });
    const Rect frame = groupFrame(*content, Weight::regular);
    EXPECT_NEAR(frame.width(), 1e-5, 1e-12);
    EXPECT_NEAR(frame.height(), 5, 1e-12);
}

TEST_F(ModelCanvasTransformsTest, ClipMaskOfALineTakesItsFrameAndCentreFromItsContent)
{
    auto clip = controller->clipMasks()->newObject(std::nullopt, [&](OrvaneCore::ClipMaskModel& model) {
        model.setParentLayerID(layer->id());
        model.setRotation(0.3);
    });
    // Created directly because the helper makes rectangles. A vertical line has no width, so as a
    // mask it has no area to take a frame from.
    controller->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& model) {
        model.setGeometry(ShapeGeometry::line({5, 0}, {5, 30}));
        model.setClipMaskID(clip->id());
        model.setClipRole(0);
    });
    shape(Rect::make(0, 0, 40, 20), [&](auto& model) {
        model.setClipMaskID(clip->id());
        model.setClipRole(1);
    });
    EXPECT_EQ(clipMemberBounds(*clip, ClipRole::content, Weight::regular), Rect::make(0, 0, 40, 20));
    // The middle of the 40 by 20 content. The line alone would have given (5, 15).
    expectNear(contentFootprintCentre(*clip), {20, 10});
    pinRotationCentreToContent(*clip);
    expectNear(clip->rotationCenter(), {20, 10});
}

TEST_F(ModelCanvasTransformsTest, ImagesTurnAboutTheMiddleOfTheirFrameUnlessPinned)
{
    auto image = controller->images()->newObject(std::nullopt, [&](OrvaneCore::ImageModel& model) {
        model.setFrame(Rect::make(0, 0, 20, 10));
        model.setRotation(std::numbers::pi);
    });
    // The middle is (10, 5), so half a turn swaps opposite corners.
    expectNear(imageOwnMatrix(*image).apply(Point {0, 0}), {20, 10});
    EXPECT_EQ(memberBounds(*image, Weight::black).width(), 20);
    image->setRotationCenter({0, 0});
    // About the pinned origin, the same half turn negates both coordinates instead.
    expectNear(imageOwnMatrix(*image).apply(Point {20, 10}), {-20, -10});
}

TEST_F(ModelCanvasTransformsTest, WeightTransformsFollowEachWeightsContainers)
{
    auto content = group([](auto& model) { model.setOffset({10, 0}); });
    // The turn is set for Black alone. The group's offset still applies at each weight.
    content->setTransformOnly(ObjectTransform {std::numbers::pi / 2, 0, 0, std::nullopt}, Weight::black);
    auto box = shape(Rect::make(0, 0, 4, 2), [&](auto& model) { model.setParentGroupID(content->id()); });

    const WeightTransforms table = weightTransforms(*alternate);
    const auto& entry = table.at(box->id());
    // Regular and Ultralight merely shift (1, 0) by the offset to (11, 0). At Black the quarter
    // turn about (10, 0) carries that point on to (10, 1).
    expectNear(entry.at(Weight::regular).apply(Point {1, 0}), {11, 0});
    expectNear(entry.at(Weight::ultralight).apply(Point {1, 0}), {11, 0});
    expectNear(entry.at(Weight::black).apply(Point {1, 0}), {10, 1});
}

// A shape turned at Regular and turned otherwise at Black (its weights unlinked) is placed at each
// weight by that weight's own turn about its centre, in both tables.
TEST_F(ModelCanvasTransformsTest, EachWeightPlacesAShapeByItsOwnTurn)
{
    auto box = shape(Rect::make(0, 0, 4, 2), [&](auto& model) { model.setParentLayerID(layer->id()); });
    box->setBaseTransform(ObjectTransform {0.25, 0, 0, Point {1, 1}});
    // Unlinked before the Black transform is set; the ASSERT below makes sure that the weights
    // really differ.
    box->setLinkGeometryAcrossWeights(false);
    box->setTransform(ObjectTransform {std::numbers::pi / 2, 0, 0, Point {2, 0}}, Weight::black);
    ASSERT_NE(box->transform(Weight::black), box->transform(Weight::regular));

    const ShapeCanvasTransforms flat = shapeCanvasTransforms(*alternate);
    const WeightTransforms byWeight = weightTransforms(*alternate);
    for (Weight weight : OrvaneCore::allWeights) {
        const ObjectTransform own = box->transform(weight);
        // The centre is read unchecked, so each weight's transform must carry one.
        const AffineTransform expected = ownMatrix(own, *own.center);
        EXPECT_EQ(flat.at(box->id())[weight], expected) << static_cast<int>(weight);
        EXPECT_EQ(byWeight.at(box->id()).at(weight), expected) << static_cast<int>(weight);
    }
    // Relative to the centre (2, 0) the point is (1, 0), and a quarter turn makes it (0, 1), hence
    // (2, 1).
    expectNear(flat.at(box->id()).black.apply(Point {3, 0}), {2, 1});
}

TEST_F(ModelCanvasTransformsTest, AdornmentDefinitionsAreInTheirOwnCoordinates)
{
    auto adornment = controller->adornments()->newObject(
        std::nullopt, [&](OrvaneCore::AdornmentModel& model) { model.setParentLayerID(layer->id()); });
    auto definition = controller->groups()->newObject(std::nullopt, [&](OrvaneCore::GroupModel& model) {
        model.setParentAdornmentID(adornment->id());
        // This offset must not show up in the table. The definition's content is measured from
        // inside the definition, so its shape gets the identity.
        model.setOffset({100, 100});
    });
    auto box = shape(Rect::make(0, 0, 4, 2), [&](auto& model) { model.setParentGroupID(definition->id()); });
    const WeightTransforms table = weightTransforms(*alternate);
    EXPECT_TRUE(table.at(box->id()).at(Weight::regular).isIdentity());
}

// The flat table the compile looks shapes up in holds what the table by weight holds, entry for
// entry and bit for bit: shapes in the layer, in a turned and offset group, in a scaled clip mask
// (both slots), turned about their own middle, and in an adornment's definition.
TEST_F(ModelCanvasTransformsTest, TheFlatTableHoldsEveryShapesTransformsAsTheTableByWeight)
{
    auto content = group([](auto& model) { model.setOffset({10, 3}); });
    // Black is turned and Ultralight scaled, so the three weights have three different matrices
    // and a mix-up between them cannot go unnoticed.
    content->setTransformOnly(ObjectTransform {0.3, 0.1, 0, std::nullopt}, Weight::black);
    content->setScaleOnly({2, 0.5}, Weight::ultralight);
    auto clip = controller->clipMasks()->newObject(std::nullopt, [&](OrvaneCore::ClipMaskModel& model) {
        model.setParentLayerID(layer->id());
        model.setOffset({-4, 7});
        model.setScale({1.5, 1.5});
        model.setRotation(0.2);
    });
    auto adornment = controller->adornments()->newObject(
        std::nullopt, [&](OrvaneCore::AdornmentModel& model) { model.setParentLayerID(layer->id()); });
    auto definition = controller->groups()->newObject(std::nullopt, [&](OrvaneCore::GroupModel& model) {
        model.setParentAdornmentID(adornment->id());
        model.setOffset({100, 100});
    });
    std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> shapes;
    // Twelve shapes go round the five placements at least twice each. In the clip mask, index 2
    // takes role 0 and index 7 role 1, so both slots are used.
    for (int index = 0; index < 12; ++index) {
        shapes.push_back(shape(Rect::make(index, 2 * index, 4 + index, 2), [&](auto& model) {
            switch (index % 5) {
            case 0:
                model.setParentLayerID(layer->id());
                break;
            case 1:
                model.setParentGroupID(content->id());
                break;
            case 2:
                model.setClipMaskID(clip->id());
                model.setClipRole(index % 2);
                break;
            case 3:
                model.setParentGroupID(definition->id());
                break;
            default:
                model.setParentLayerID(layer->id());
                // No centre is given, so these turn about their own middle, index 4 by 0.4 and
                // index 9 by 0.9.
                model.setRotation(0.1 * index);
                model.setShearX(0.05);
                break;
            }
        }));
    }

    const WeightTransforms byWeight = weightTransforms(*alternate);
    const ShapeCanvasTransforms flat = shapeCanvasTransforms(*alternate);
    // With both sizes equal to the number of shapes, finding each flat entry in the other table
    // proves that neither holds extras.
    ASSERT_EQ(flat.size(), shapes.size());
    ASSERT_EQ(byWeight.size(), shapes.size());
    for (const auto& [id, transforms] : flat) {
        const auto found = byWeight.find(id);
        ASSERT_NE(found, byWeight.end());
        EXPECT_EQ(found->second.size(), 3U);
        for (Weight weight : OrvaneCore::allWeights)
            EXPECT_EQ(transforms[weight], found->second.at(weight)) << static_cast<int>(weight);
    }
    // Not every transform is the identity, or the comparison would show little.
    EXPECT_FALSE(flat.at(shapes[1]->id()).black.isIdentity());
    // Shape 4 has a turn of its own, so it checks Regular, while shape 1 above takes its Black
    // turn from its group.
    EXPECT_FALSE(flat.at(shapes[4]->id()).regular.isIdentity());
}

} // namespace
