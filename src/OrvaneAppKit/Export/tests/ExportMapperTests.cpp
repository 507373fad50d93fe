/*
 * Builds small symbols in memory, exports them as a vector scene and checks which fills, strokes
 * and layers come through, in what order, and which warnings are returned. A test adds shapes
 * through the fixture's shape helper and then calls scene, which exports the fixture's alternate
 * at regular weight in monochrome and refills the shared warnings list. Shapes get rising
 * z-orders, so within a layer the order of creation is the order of the scene's children, and the
 * tests find their shapes by index.
 */
#include "OrvaneAppKit/Export/ArtworkExporter.h"
#include "OrvaneAppKit/Export/OrvaneVectorExportMapper.h"
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "vector-scene/VectorScene.h"

#include <functional>
#include <gtest/gtest.h>

using namespace OrvaneAppKit;
using KQVectorScene::VectorPaint;
using OrvaneCore::RenderMode;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
using OrvaneCore::Weight;
using OrvaneCore::Weighted;

namespace {

// Only width, alignment, dash and paint vary. Cap, join and miter limit are fixed here, and the
// butt cap expected of the dashed stroke comes from this function.
OrvaneCore::StrokeStyle exportMapperStroke(double width, OrvaneCore::StrokeAlignment alignment,
    std::optional<OrvaneCore::DashPattern> dash = std::nullopt,
    OrvaneCore::Paint paint = OrvaneCore::Paint::defaultPaint())
{
    return OrvaneCore::StrokeStyle(std::move(paint), Weighted<double>(width), OrvaneCore::StrokeCap::butt,
        OrvaneCore::StrokeJoin::miter, 10, std::move(dash), alignment, std::nullopt, true);
}

// "mark" with one alternate whose layer holds the shapes the test makes, bottom first.
class ExportMapperTest : public ::testing::Test {
protected:
    // The alternate is taken from the layer itself, so shapes put on that layer belong to the
    // alternate that scene exports. The name "mark" returns in the warning text of the last test.
    ExportMapperTest()
    {
        const auto skeleton = OrvaneCore::SampleSymbol::populateEmpty(*document.controller, "mark");
        layer = skeleton.layer;
        alternate = layer->alternate();
    }

    // The defaults are set before configure runs, so a test states only what differs from a filled
    // 40 by 30 rectangle at (10, 10). A null layer means the fixture's own.
    std::shared_ptr<ShapeModel> shape(const std::function<void(ShapeModel&)>& configure,
        const std::shared_ptr<OrvaneCore::LayerModel>& on = nullptr)
    {
        return document.controller->shapes()->newObject(std::nullopt, [&](ShapeModel& made) {
            made.setParentLayerID((on ? on : layer)->id());
            // One counter serves every layer, so no two shapes share a z-order; the first shape
            // gets 1.
            made.setZOrder(++zOrder);
            made.setGeometry(ShapeGeometry::rectangle(platform::Rect::make(10, 10, 40, 30)));
            made.setFill(OrvaneCore::Paint::defaultPaint());
            // The stroke has a width of 4 but a paint of none, so a shape shows its fill alone
            // until configure replaces the stroke.
            made.setStroke(exportMapperStroke(
                4, OrvaneCore::StrokeAlignment::center, std::nullopt, OrvaneCore::Paint::noneEverywhere()));
            configure(made);
        });
    }

    std::optional<KQVectorScene::VectorScene> scene()
    {
        // Emptied first, so that a second call in the same test is judged by its own warnings
        // alone.
        warnings.clear();
        return ArtworkExporter::scene(
            alternate, document.controller, Weight::regular, RenderMode::monochrome, warnings);
    }

    Testing::TestDocument document;
    std::shared_ptr<OrvaneCore::LayerModel> layer;
    std::shared_ptr<OrvaneCore::AlternateModel> alternate;
    std::vector<std::string> warnings;
    std::int64_t zOrder = 0;
};

} // namespace

TEST_F(ExportMapperTest, WhatVectorFormatsCannotShowIsDroppedAndNamedOnce)
{
    // Three shapes use something that cannot be shown, but two of them share the same cause, so
    // two warnings are expected and not three.
    shape([](ShapeModel& made) { made.setKnockout(OrvaneCore::Knockout(true, Weighted<double>(2.0))); });
    shape([](ShapeModel& made) { made.setFill(OrvaneCore::Paint::eraseEverywhere()); });
    shape([](ShapeModel& made) { made.setFill(OrvaneCore::Paint::eraseEverywhere()); });
    const auto built = scene();
    ASSERT_TRUE(built);
    EXPECT_EQ(warnings,
        (std::vector<std::string> {
            OrvaneVectorExportMapper::knockoutWarning, OrvaneVectorExportMapper::erasePaintWarning}));
    // The knocked-out shape keeps its fill; the erasing ones paint nothing, so the artwork leaves
    // them out.
    ASSERT_EQ(built->root.children.size(), 1u);
    // shape() gives a pointer that is null for a child of another kind, so it is asserted before
    // the next line reads through it.
    ASSERT_TRUE(built->root.children[0].shape());
    EXPECT_EQ(built->root.children[0].shape()->style.fill->kind(), VectorPaint::Kind::color);
}

TEST_F(ExportMapperTest, StrokesBecomeStrokeAttributesOrOutlines)
{
    // Centre-aligned and dashed: stroke attributes; a phase of 0 stays unset.
    shape([](ShapeModel& made) {
        made.setStroke(
            exportMapperStroke(4, OrvaneCore::StrokeAlignment::center, OrvaneCore::DashPattern::dashed()));
    });
    // A stroke that paints nothing gives no stroke attributes at all.
    shape([](ShapeModel&) {});
    // Inside-aligned over a visible fill: the fill, then the stroke's outline filled.
    shape(
        [](ShapeModel& made) { made.setStroke(exportMapperStroke(4, OrvaneCore::StrokeAlignment::inside)); });
    // Inside-aligned over an erasing fill: the outline alone.
    shape([](ShapeModel& made) {
        made.setFill(OrvaneCore::Paint::eraseEverywhere());
        made.setStroke(exportMapperStroke(4, OrvaneCore::StrokeAlignment::outside));
    });
    const auto built = scene();
    ASSERT_TRUE(built);
    ASSERT_EQ(built->root.children.size(), 4u);

    // Children 0 to 3 match the four shapes above in the order they were made.
    const auto* dashed = built->root.children[0].shape();
    ASSERT_TRUE(dashed);
    EXPECT_EQ(dashed->style.stroke->kind(), VectorPaint::Kind::color);
    EXPECT_EQ(dashed->style.strokeWidth, 4.0);
    ASSERT_TRUE(dashed->style.dashPattern);
    EXPECT_FALSE(dashed->style.dashPattern->empty());
    EXPECT_FALSE(dashed->style.dashPhase);
    EXPECT_EQ(dashed->style.lineCap, platform::LineCap::butt);

    const auto* plain = built->root.children[1].shape();
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->style.stroke, VectorPaint::none());
    // The helper's stroke does have a width of 4; it is left out because its paint is none.
    EXPECT_FALSE(plain->style.strokeWidth);

    // One shape becomes a group of two here. The fill has to come first so that the stroke's
    // outline is painted over it.
    const auto* both = built->root.children[2].group();
    ASSERT_TRUE(both);
    ASSERT_EQ(both->children.size(), 2u);
    const auto* fillPart = both->children[0].shape();
    const auto* strokePart = both->children[1].shape();
    ASSERT_TRUE(fillPart && strokePart);
    EXPECT_EQ(fillPart->style.stroke, VectorPaint::none());
    EXPECT_EQ(strokePart->style.fill->kind(), VectorPaint::Kind::color);
    EXPECT_EQ(strokePart->style.stroke, VectorPaint::none());
    // The outline of an inside stroke lies within the shape.
    const auto outline = strokePart->path.graphicsPath().boundingBox();
    // The box keeps the rectangle's 40 by 30. A centred stroke of width 4 would give 44 by 34,
    // well beyond the tolerance.
    EXPECT_NEAR(outline.width(), 40, 0.5);
    EXPECT_NEAR(outline.height(), 30, 0.5);

    const auto* outlineOnly = built->root.children[3].shape();
    ASSERT_TRUE(outlineOnly);
    EXPECT_EQ(outlineOnly->style.fill->kind(), VectorPaint::Kind::color);
    // A stroke of 4 outside the edge adds 4 on both sides: 40 + 2 * 4 = 48.
    EXPECT_NEAR(outlineOnly->path.graphicsPath().boundingBox().width(), 48, 0.5);
}

TEST_F(ExportMapperTest, LayersExportBottomFirstAndHiddenThingsNotAtAll)
{
    // The z-order is one below the fixture layer's, so this layer must come first in the scene
    // even though its shape is created after the other layer's.
    const auto upper
        = document.controller->layers()->newObject(std::nullopt, [&](OrvaneCore::LayerModel& made) {
              made.setAlternate(alternate);
              made.setZOrder(layer->zOrder() - 1);
          });
    const auto hiddenLayer
        = document.controller->layers()->newObject(std::nullopt, [&](OrvaneCore::LayerModel& made) {
              made.setAlternate(alternate);
              made.setVisible(false);
          });
    // Each shape has its own x position, so the left edge tells which one was exported: 0 is on
    // the fixture layer, 100 is hidden itself, 50 is on the lower layer and 200 sits on a hidden
    // layer.
    shape([](ShapeModel& made) {
        made.setGeometry(ShapeGeometry::rectangle(platform::Rect::make(0, 0, 10, 10)));
    });
    shape([](ShapeModel& made) {
        made.setGeometry(ShapeGeometry::rectangle(platform::Rect::make(100, 0, 10, 10)));
        made.setVisible(false);
    });
    shape(
        [](ShapeModel& made) {
            made.setGeometry(ShapeGeometry::rectangle(platform::Rect::make(50, 0, 10, 10)));
        },
        upper);
    shape(
        [](ShapeModel& made) {
            made.setGeometry(ShapeGeometry::rectangle(platform::Rect::make(200, 0, 10, 10)));
        },
        hiddenLayer);
    auto built = scene();
    ASSERT_TRUE(built);
    ASSERT_EQ(built->root.children.size(), 2u);
    EXPECT_NEAR(built->root.children[0].shape()->path.graphicsPath().boundingBox().minX(), 50, 1e-6);
    EXPECT_NEAR(built->root.children[1].shape()->path.graphicsPath().boundingBox().minX(), 0, 1e-6);
    // The visible shapes reach from x 0 to 50 + 10 = 60. Had a hidden one counted, the width would
    // be at least 110.
    EXPECT_NEAR(built->viewBox.width(), 60, 1e-6);
    EXPECT_EQ(built->root.source.name, "svg");

    // Nothing visible at all: one warning naming the symbol, and no scene.
    for (const auto& each : document.controller->layers()->all())
        each->setVisible(false);
    EXPECT_FALSE(scene());
    EXPECT_EQ(
        warnings, (std::vector<std::string> {"mark has no exportable artwork; no SVG was written for it."}));
}
