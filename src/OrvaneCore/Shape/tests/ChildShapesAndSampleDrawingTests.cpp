// The shape lists of layers, groups and clip masks, and the sample drawing of a new document.

#include "ShapeTestSupport.h"

#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Shape/SampleSymbol.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

namespace OrvaneCore::ShapeTesting {
namespace {

TEST(ChildShapes, ComeBackInZOrderForEveryContainerKind)
{
    auto controller = makeController();
    auto layer = controller->make<LayerModel>();
    auto group = controller->make<GroupModel>();
    auto clipMask = controller->make<ClipMaskModel>();
    // Made out of stacking order, so that neither creation order nor identifiers give z-order.
    const auto shapeAt = [&](std::int64_t zOrder, const std::function<void(ShapeModel&)>& link) {
        return controller->make<ShapeModel>([&](ShapeModel& shape) {
            shape.setZOrder(zOrder);
            link(shape);
        });
    };
    const auto inLayer = [&](ShapeModel& shape) { shape.setParentLayerID(layer->id()); };
    const auto inGroup = [&](ShapeModel& shape) { shape.setParentGroupID(group->id()); };
    auto layerTop = shapeAt(7, inLayer);
    auto layerBottom = shapeAt(-2, inLayer);
    auto layerMiddle = shapeAt(3, inLayer);
    auto groupTop = shapeAt(2, inGroup);
    auto groupBottom = shapeAt(0, inGroup);
    auto contentShape = shapeAt(5, [&](ShapeModel& shape) { shape.setClipMaskID(clipMask->id()); });
    auto maskShape = shapeAt(1, [&](ShapeModel& shape) {
        shape.setClipMaskID(clipMask->id());
        shape.setClipRole(0);
    });

    EXPECT_EQ(layer->childShapes(), (std::vector {layerBottom, layerMiddle, layerTop}));
    EXPECT_EQ(group->childShapes(), (std::vector {groupBottom, groupTop}));
    EXPECT_EQ(clipMask->childShapes(), (std::vector {maskShape, contentShape}));

    // A restack is seen on the next read, and a shape moved away leaves the list.
    layerTop->setZOrder(-5);
    groupTop->home(layer);
    EXPECT_EQ(layer->childShapes(), (std::vector {layerTop, layerBottom, groupTop, layerMiddle}));
    EXPECT_EQ(group->childShapes(), std::vector {groupBottom});
}

TEST(ChildShapes, EqualPlacesKeepIdentifierOrderAndDeletedShapesLeave)
{
    auto controller = makeController();
    auto layer = controller->make<LayerModel>();
    std::vector<std::shared_ptr<ShapeModel>> shapes;
    for (int index = 0; index < 4; ++index)
        shapes.push_back(
            controller->make<ShapeModel>([&](ShapeModel& shape) { shape.setParentLayerID(layer->id()); }));
    std::ranges::sort(shapes, {}, [](const auto& shape) { return shape->id().stringValue(); });
    EXPECT_EQ(layer->childShapes(), shapes);
    EXPECT_EQ(layer->childShapes(), layer->inverse<ShapeModel>("parentLayer"));

    controller->collection<ShapeModel>()->deleteObject(shapes[1]);
    shapes.erase(shapes.begin() + 1);
    EXPECT_EQ(layer->childShapes(), shapes);
}

TEST(SampleSymbol, PopulateAddsTheFrameAndTheDotOnTheSkeletonLayer)
{
    auto controller = makeController();
    const auto variant = SampleSymbol::populate(*controller, "untitled");
    EXPECT_EQ(controller->collection<DocumentModel>()->all().front()->symbolName(), "untitled");
    EXPECT_EQ(variant->role(), VariantRole::primary);
    const auto alternates = variant->alternates();
    ASSERT_EQ(alternates.size(), 1U);
    EXPECT_EQ(alternates.front()->nextLayerColourIndex(), 1);
    const auto layers = alternates.front()->orderedLayers();
    ASSERT_EQ(layers.size(), 1U);
    EXPECT_EQ(layers.front()->name(), "Layer 1");
    EXPECT_EQ(layers.front()->paletteColour(), (RGBAColor {0.18, 0.659, 0.318, 1}));

    const auto shapes = layers.front()->childShapes();
    ASSERT_EQ(shapes.size(), 2U);
    ASSERT_EQ(controller->collection<ShapeModel>()->count(), 2U);
    const ShapeModel& frame = *shapes[0];
    const ShapeModel& dot = *shapes[1];
    EXPECT_EQ(frame.name(), "Frame");
    EXPECT_EQ(frame.zOrder(), 0);
    EXPECT_EQ(frame.geometry(),
        ShapeGeometry::roundedRectangle(platform::Rect::make(5, 5, 60, 60), CornerRadii::uniform(14)));
    const StrokeStyle stroke = frame.stroke();
    EXPECT_EQ(
        stroke.paint, (Paint {MonoAssignment::solid, TierAssignment::secondary, MultiAssignment::tint()}));
    EXPECT_EQ(stroke.width(), Weighted<double>(true, 3, 6, 11));
    EXPECT_EQ(stroke.cap, StrokeCap::round);
    EXPECT_EQ(stroke.join, StrokeJoin::round);
    EXPECT_EQ(stroke.miterLimit(), 10);
    EXPECT_FALSE(stroke.dash().has_value());
    EXPECT_EQ(stroke.alignment, StrokeAlignment::center);
    EXPECT_FALSE(stroke.minimumInnerRadius().has_value());
    EXPECT_TRUE(stroke.minimumInnerRadiusLinked);
    EXPECT_EQ(frame.fillJSON(), ShapeModel(frame.id()).fillJSON()) << "the frame's fill stays as made";

    EXPECT_EQ(dot.name(), "Dot");
    EXPECT_EQ(dot.zOrder(), 1);
    EXPECT_EQ(dot.geometry(), ShapeGeometry::ellipse(platform::Rect::make(27, 27, 16, 16)));
    EXPECT_EQ(dot.fill(), (Paint {MonoAssignment::solid, TierAssignment::primary, MultiAssignment::tint()}));
    for (const ShapeModel* shape : {&frame, &dot}) {
        EXPECT_EQ(shape->parentLayer(), layers.front());
        EXPECT_EQ(shape->owningLayer(), layers.front());
    }
}

TEST(SampleSymbol, PopulateIsOneUndoableStepPerObjectAndKeepsNoShapesOnUndo)
{
    auto controller = makeController();
    controller->undo().disableUndoRegistration();
    SampleSymbol::populate(*controller, "");
    controller->undo().enableUndoRegistration();
    EXPECT_FALSE(controller->undo().canUndo());
    EXPECT_EQ(controller->collection<ShapeModel>()->count(), 2U);

    auto undoable = makeController();
    SampleSymbol::populate(*undoable, "second");
    while (undoable->undo().canUndo())
        undoable->undo().undo();
    EXPECT_EQ(undoable->collection<ShapeModel>()->count(), 0U);
    EXPECT_EQ(undoable->collection<LayerModel>()->count(), 0U);
    EXPECT_EQ(undoable->collection<VariantModel>()->count(), 0U);
}

} // namespace
} // namespace OrvaneCore::ShapeTesting
