// The background compile of an open document sees the artwork as the canvas draws it: a shape
// inside a moved and turned group is compiled where the group puts it, not where it is stored.
#include "OrvaneAppKit/Document/ViewModelEditor.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

TEST(ViewModelEditorTest, TheCompilePlacesShapesThroughTheirGroups)
{
    auto controller = OrvaneCore::OrvaneModelController::create();
    const auto skeleton = OrvaneCore::SampleSymbol::populateEmpty(*controller, "turned");
    const auto group = controller->groups()->newObject(std::nullopt, [&](OrvaneCore::GroupModel& made) {
        made.setParentLayerID(skeleton.layer->id());
        made.setOffset({20, 10});
        made.setRotation(std::numbers::pi / 2);
        made.setRotationCenter({0, 0});
    });
    const auto shape = controller->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& made) {
        made.setParentGroupID(group->id());
        made.setGeometry(OrvaneCore::ShapeGeometry::path(OrvaneCore::pathGeometryFromKQPath(
            KQCanvasCore::Path(platform::GraphicsPath::rect(platform::Rect::make(0, 0, 4, 2)),
                KQCanvasCore::FillRule::nonZero))));
    });
    const auto editor = OrvaneAppKit::ViewModelEditor::make(controller);
    const auto alternate = skeleton.layer->alternate();
    ASSERT_TRUE(alternate);
    const auto transform = editor->compileTransform(*alternate);
    ASSERT_TRUE(transform);
    const auto matrix = transform(*shape, OrvaneCore::Weight::regular);
    // Moved by the offset, then turned a quarter about the origin, as the canvas draws it.
    const auto corner = matrix.apply(platform::Point {4, 0});
    const auto expected = platform::AffineTransform::translation(20, 10)
                              .concatenating(platform::AffineTransform::rotation(std::numbers::pi / 2))
                              .apply(platform::Point {4, 0});
    EXPECT_NEAR(corner.x, expected.x, 1e-9);
    EXPECT_NEAR(corner.y, expected.y, 1e-9);
    EXPECT_GT(std::hypot(corner.x - 4, corner.y), 1) << "not the stored place";
    EXPECT_TRUE(editor->textOutliner()) << "text is set for the compile as on the canvas";
}

} // namespace
