/*
 * Drives the geometry keys of the inspector proxy: a test builds shapes or images, makes the
 * document frontmost, selects items, then writes a key and checks the stored model, the value read
 * back and the undo step. Graduated shapes carry different ultralight, regular and black masters,
 * and the fixture's helpers list sizes and positions in that order. Unusable input must leave the
 * document as it was, while some out-of-range numbers are clamped and stored; the tests keep these
 * two outcomes apart.
 */
#include "OrvaneAppKit/Inspection/tests/SelectionProxyTestSupport.h"
#include "OrvaneCore/Document/ImageModel.h"
#include "OrvaneCore/Geometry/RetainedInkGeometry.h"
#include "OrvaneCore/Geometry/TextGeometry.h"
#include "OrvaneCore/Shape/ShapeModelAspectWeights.h"

#include <limits>
#include <numbers>

namespace OrvaneAppKit::Testing {
namespace {

using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
using OrvaneCore::Weight;
using platform::Rect;

class GeometryFacetTest : public SelectionProxyTest {
protected:
    // Ultralight 30, regular 40 and black 50 wide, all 20 high, at the origin.
    std::shared_ptr<ShapeModel> addGraduatedShape(bool linked)
    {
        auto shape = addShape(Rect::make(0, 0, 40, 20));
        // The masters are passed regular first, then ultralight, then black, so the widths read
        // 40, 30, 50 here but 30, 40, 50 in widths().
        shape->setMasterGeometries(ShapeGeometry::rectangle(Rect::make(0, 0, 40, 20)),
            ShapeGeometry::rectangle(Rect::make(0, 0, 30, 20)),
            ShapeGeometry::rectangle(Rect::make(0, 0, 50, 20)));
        shape->setLinkGeometryAcrossWeightsFlag(linked);
        return shape;
    }
    static std::vector<double> widths(const ShapeModel& shape)
    {
        return {OrvaneCore::size(shape, Weight::ultralight).width,
            OrvaneCore::size(shape, Weight::regular).width, OrvaneCore::size(shape, Weight::black).width};
    }
    static std::vector<double> xs(const ShapeModel& shape)
    {
        return {OrvaneCore::position(shape, Weight::ultralight).x,
            OrvaneCore::position(shape, Weight::regular).x, OrvaneCore::position(shape, Weight::black).x};
    }
};

TEST_F(GeometryFacetTest, ResizingAtThePresentedWeightReachesTheOtherMastersAsTheLinkDecides)
{
    for (bool linked : {true, false}) {
        for (Weight weight : OrvaneCore::allWeights) {
            SCOPED_TRACE(std::string(OrvaneCore::displayName(weight)) + (linked ? " linked" : " unlinked"));
            auto shape = addGraduatedShape(linked);
            openFrontmost();
            present(weight);
            select({shape->id()});
            const auto before = widths(*shape);
            // Relies on the Weight values counting from 0 in the order ultralight, regular, black,
            // the same order in which widths() fills its vector.
            const auto index = static_cast<std::size_t>(weight);
            ASSERT_EQ(read("geomWidth"), InspectorValue(before[index]));

            // At black, 50 becomes 75. Linked, the others scale by the same factor to 45 and 60;
            // unlinked, they stay at 30 and 40. The factor 1.5 gives exact doubles here, so the
            // vectors can be compared with plain equality.
            write("geomWidth", before[index] * 1.5);

            auto expected = before;
            for (std::size_t each = 0; each < expected.size(); ++each) {
                if (linked || each == index)
                    expected[each] *= 1.5;
            }
            EXPECT_EQ(widths(*shape), expected);
            EXPECT_EQ(proxy->value("geomWidth"), InspectorValue(expected[index]));
            EXPECT_EQ(document.undo->undoActionName(), "Resize");
            // Removes the shape before the next pass adds its own, so that passes do not pile up
            // shapes in the one document.
            controller().shapes()->deleteObject(shape);
        }
    }
}

TEST_F(GeometryFacetTest, MovingAtThePresentedWeightReachesTheOtherMastersAsTheLinkDecides)
{
    for (bool linked : {true, false}) {
        for (Weight weight : OrvaneCore::allWeights) {
            SCOPED_TRACE(std::string(OrvaneCore::displayName(weight)) + (linked ? " linked" : " unlinked"));
            auto shape = addGraduatedShape(linked);
            openFrontmost();
            present(weight);
            select({shape->id()});
            const auto index = static_cast<std::size_t>(weight);

            write("geomX", 25.0);

            // All three masters start at x 0, so a linked move to 25 puts each of them at 25, and
            // an unlinked one gives, for regular, 0, 25, 0. The widths are checked too, because a
            // move must not scale anything.
            std::vector<double> expected {0, 0, 0};
            for (std::size_t each = 0; each < expected.size(); ++each) {
                if (linked || each == index)
                    expected[each] = 25;
            }
            EXPECT_EQ(xs(*shape), expected);
            EXPECT_EQ(widths(*shape), (std::vector<double> {30, 40, 50}));
            EXPECT_EQ(document.undo->undoActionName(), "Position");
            controller().shapes()->deleteObject(shape);
        }
    }
}

TEST_F(GeometryFacetTest, UndoOfAWriteGivesBackTheSameStoredDocument)
{
    struct Case {
        const char* key;
        InspectorValue value;
        const char* undoName;
    };
    // Each value has to differ from what the shape holds at that point, or the check that the
    // stored JSON changed would fail: width 64 against 40, for instance, or link false against the
    // true it was built with.
    const Case cases[] {
        {"geomWidth", 64.0, "Resize"},
        {"geomHeight", 31.0, "Resize"},
        {"geomX", 12.5, "Position"},
        {"geomY", -4.0, "Position"},
        {"geomRotation", 30.0, "Rotate"},
        {"geomShearX", 0.25, "Skew"},
        {"geomAnchor", 4, "Anchor Point"},
        {"cornerRadius", 3.0, "Corner Radius"},
        {"linkGeometryAcrossWeights", false, "Unlink Weights"},
    };
    auto shape = addGraduatedShape(true);
    openFrontmost();
    select({shape->id()});
    for (const auto& each : cases) {
        SCOPED_TRACE(each.key);
        // Comparing the whole stored document, not just the written key, also catches a linked
        // master or a side value that a single undo fails to restore.
        const auto before = storedDataJSON();
        write(each.key, each.value);
        EXPECT_NE(storedDataJSON(), before);
        EXPECT_EQ(document.undo->undoActionName(), each.undoName);
        document.undo->undo();
        EXPECT_EQ(storedDataJSON(), before);
        // Selects the shape afresh so the next case does not depend on what the undo did to the
        // selection.
        select({shape->id()});
    }
}

TEST_F(GeometryFacetTest, RefusedWritesChangeNothingAndTheForcedRefreshRestoresTheField)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* key;
        InspectorValue value;
    };
    // Covers text with a leading space, a decimal comma or a word, an empty value, numbers that
    // are not finite, and widths that are zero, negative or as tiny as 1e-10. None may reach the
    // model, and none is clamped to a nearby legal value.
    const Case cases[] {
        {"geomX", " 5"},
        {"geomX", "inf"},
        {"geomX", "nan"},
        {"geomX", InspectorValue {}},
        {"geomY", nan},
        {"geomWidth", 0.0},
        {"geomWidth", -3.0},
        {"geomWidth", 1e-10},
        {"geomHeight", "abc"},
        {"geomRotation", std::numeric_limits<double>::infinity()},
        {"geomShearY", "1,5"},
        {"geomAnchor", "four"},
        {"cornerRadius", nan},
    };
    auto shape = addGraduatedShape(true);
    openFrontmost();
    select({shape->id()});
    // Gives the proxy its current values before a recorder is attached, so that the refresh after
    // a refused write brings back the same value and does not count as a change.
    proxy->refresh(SelectionProxy::allKeys());
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.key) + " " + each.value.description());
        const auto before = storedDataJSON();
        ProxyRecorder recorder(*proxy);
        write(each.key, each.value);
        EXPECT_EQ(storedDataJSON(), before);
        EXPECT_FALSE(document.undo->canUndo());
        // The key must be announced although its value is the same: the field may still show the
        // refused input and needs the prompt to load the old value again.
        EXPECT_TRUE(recorder.notified(each.key));
        EXPECT_FALSE(recorder.changed(each.key));
    }
}

TEST_F(GeometryFacetTest, PositionFollowsEachItemsAnchorPoint)
{
    auto centred
        = addShape(Rect::make(10, 20, 100, 40), 0, [](ShapeModel& shape) { shape.setAnchorPoint(4); });
    auto cornered = addShape(Rect::make(5, 0, 10, 10), 1);
    openFrontmost();
    select({centred->id()});
    // Anchor 4 is the middle of the frame: x is 10 + 100 / 2 = 60 and y is 20 + 40 / 2 = 40.
    // Writing x 0 then moves the middle there, which puts the left edge at 0 - 50 = -50.
    EXPECT_EQ(read("geomX"), InspectorValue(60.0));
    EXPECT_EQ(read("geomY"), InspectorValue(40.0));
    write("geomX", 0.0);
    EXPECT_EQ(OrvaneCore::position(*centred, Weight::regular).x, -50);

    select({centred->id(), cornered->id()});
    EXPECT_TRUE(read("geomX").isMultipleValues());
    // One written number places each item by its own anchor: the centred shape's left edge goes to
    // 30 - 50 = -20, the cornered one's to 30. Both anchors then sit at 30, so the key reads as a
    // single value again.
    write("geomX", 30.0);
    EXPECT_EQ(OrvaneCore::position(*centred, Weight::regular).x, -20);
    EXPECT_EQ(OrvaneCore::position(*cornered, Weight::regular).x, 30);
    EXPECT_EQ(read("geomX"), InspectorValue(30.0));
}

TEST_F(GeometryFacetTest, AnchorWritesClampToTheGrid)
{
    auto shape = addShape(Rect::make(0, 0, 10, 10));
    openFrontmost();
    // With nothing selected the key reads -1, which lies outside the grid's 0 to 8.
    EXPECT_EQ(read("geomAnchor"), InspectorValue(-1));
    select({shape->id()});
    // An index past either end is stored as the nearest one, 12 as 8 and -3 as 0, unlike the word
    // "four" in the refusal test, which changes nothing.
    for (auto [written, stored] : {std::pair {12, 8}, {-3, 0}, {5, 5}}) {
        write("geomAnchor", written);
        EXPECT_EQ(shape->anchorPoint(), stored);
        EXPECT_EQ(proxy->value("geomAnchor"), InspectorValue(stored));
    }
}

TEST_F(GeometryFacetTest, WeightNoteAndVariationStatesFollowTheLinksAndTheWeights)
{
    auto identical = addShape(Rect::make(0, 0, 40, 20));
    auto graduated = addGraduatedShape(true);
    auto unlinked = addGraduatedShape(false);
    openFrontmost();
    present(Weight::black);
    struct Case {
        std::vector<std::shared_ptr<ShapeModel>> selection;
        InspectorValue note;
        InspectorValue link;
        std::int64_t positionState;
    };
    // State 2 goes with masters that are alike, 1 with linked masters that differ, 0 with an
    // unlinked shape. The graduated shape gets 1 although its masters differ only in width and
    // share one origin. In the mixed selection the unlinked shape decides both the note and the
    // state, while the link itself reads as multiple values.
    const Case cases[] {
        {{identical}, "", true, 2},
        {{graduated}, "Editing all weights by maintaining ratio", true, 1},
        {{unlinked}, "Editing only the Black weight", false, 0},
        {{identical, unlinked}, "Editing only the Black weight", InspectorValue::multipleValues(), 0},
    };
    for (const auto& each : cases) {
        std::vector<KQFile::ModelID> ids;
        for (const auto& shape : each.selection)
            ids.push_back(shape->id());
        select(ids);
        SCOPED_TRACE(each.note.description());
        EXPECT_EQ(read("geomPaneWeightNote"), each.note);
        EXPECT_EQ(read("geomPaneWeightNoteRowHidden"), InspectorValue(each.note == InspectorValue("")));
        EXPECT_EQ(read("linkGeometryAcrossWeights"), each.link);
        EXPECT_EQ(read("positionVariationState"), InspectorValue(each.positionState));
    }
    // An empty selection reads as state 1, so that number alone does not tell a linked, varying
    // shape from no shape at all; geomEnabled does.
    engine().selection().select(KQCanvasCore::LayoutItems {}, false);
    EXPECT_EQ(read("positionVariationState"), InspectorValue(1));
    EXPECT_TRUE(read("linkGeometryAcrossWeights").isNoSelection());
    EXPECT_EQ(read("geomEnabled"), InspectorValue(false));
}

TEST_F(GeometryFacetTest, RotationIsWrittenInDegreesAndStoredInRadians)
{
    auto shape = addShape(Rect::make(0, 0, 40, 20));
    openFrontmost();
    select({shape->id()});
    write("geomRotation", 30.0);
    // 30 degrees is pi / 6, about 0.5236 radians. The conversion each way can round, hence the
    // tolerances here and on the value read back.
    EXPECT_NEAR(shape->transform(Weight::regular).rotation, std::numbers::pi / 6, 1e-12);
    // About the middle of the frame, as the shape had no rotation before.
    ASSERT_TRUE(shape->transform(Weight::regular).center);
    EXPECT_EQ(*shape->transform(Weight::regular).center, (platform::Point {20, 10}));
    const auto shown = read("geomRotation").number();
    ASSERT_TRUE(shown);
    EXPECT_NEAR(*shown, 30, 1e-9);
    EXPECT_EQ(document.undo->undoActionName(), "Rotate");
}

TEST_F(GeometryFacetTest, SizeLinkScalesTheOtherSideAndIsNoEdit)
{
    auto shape = addShape(Rect::make(0, 0, 40, 20));
    openFrontmost();
    select({shape->id()});
    write("sizeLinked", true);
    // The link between the two sides is a setting of the inspector, not of the document, so
    // switching it must leave nothing to undo.
    EXPECT_FALSE(document.undo->canUndo());
    // Doubling the width from 40 to 80 takes the height from 20 to 40.
    write("geomWidth", 80.0);
    EXPECT_EQ(OrvaneCore::size(*shape, Weight::regular), (platform::Size {80, 40}));
    // The link is on at this point, so text being read as false shows up as the link switching
    // off.
    write("sizeLinked", "1"); // only a number counts
    EXPECT_EQ(proxy->value("sizeLinked"), InspectorValue(false));
}

} // namespace
} // namespace OrvaneAppKit::Testing

namespace OrvaneAppKit::Testing {
namespace {

TEST_F(SelectionProxyTest, TextScaleIsShownInPercentAndWrittenAsAFactor)
{
    auto text = addShape(platform::Rect::make(0, 0, 10, 10), 0, [](OrvaneCore::ShapeModel& shape) {
        OrvaneCore::TextGeometry geometry;
        geometry.string = "Ab";
        geometry.fontSize = 12;
        geometry.scaleX = 1.2;
        shape.setGeometry(OrvaneCore::ShapeGeometry::text(geometry));
    });
    auto rectangle = addShape(platform::Rect::make(20, 0, 10, 10), 1);
    openFrontmost();
    EXPECT_TRUE(read("textScaleX").isNoSelection());
    EXPECT_EQ(read("textScaleVariationState"), InspectorValue(std::int64_t {1})) << "nothing selected";
    select({rectangle->id()});
    EXPECT_EQ(read("textScaleVariationState"), InspectorValue(std::int64_t {2}));
    // The row is hidden for a mixed selection, yet the scale values still come from the text
    // alone: 1.2 reads as 120 percent, and the y scale the setup never set reads as 100.
    select({text->id(), rectangle->id()});
    EXPECT_EQ(read("textScaleVisible"), InspectorValue(false)) << "a rectangle is selected too";
    EXPECT_DOUBLE_EQ(*read("textScaleX").number(), 120);
    EXPECT_EQ(read("textScaleY"), InspectorValue(100.0));

    const auto before = storedDataJSON();
    write("textScaleX", 110.0);
    // Holds the geometry in a local so that the pointer from as() stays valid until the numbers
    // are copied. If the shape were no longer text, the zeros would fail the checks below.
    const auto scales = [&] {
        const auto geometry = text->geometry();
        const auto* stored = geometry.as<OrvaneCore::TextGeometry>();
        return stored ? std::pair {stored->scaleX, stored->scaleY} : std::pair {0.0, 0.0};
    };
    const auto scaled = scales();
    EXPECT_DOUBLE_EQ(scaled.first, 1.1);
    EXPECT_EQ(scaled.second, 1) << "the other axis keeps its scale";
    // Half a percent would be a factor of 0.005, which is raised to 0.01.
    write("textScaleY", 0.5);
    EXPECT_DOUBLE_EQ(scales().second, 0.01) << "at least one percent";
    write("textScaleY", "nan");
    EXPECT_DOUBLE_EQ(text->geometry().as<OrvaneCore::TextGeometry>()->scaleY, 0.01)
        << "unreadable: no change";
    // Emptying the undo stack must lead back to the snapshot taken before the first write, which
    // also requires that the setup left no undo step of its own.
    while (document.undo->canUndo())
        document.undo->undo();
    EXPECT_EQ(storedDataJSON(), before);
}

TEST_F(GeometryFacetTest, ResetAspectRatioShortensTheLongerSideOfTheOneSelectedImage)
{
    const auto addImage = [&](Rect frame) {
        return controller().images()->newObject(std::nullopt, [&](OrvaneCore::ImageModel& image) {
            image.setParentLayerID(layer->id());
            image.setFrame(frame);
            // A natural size of 300 by 100 makes the wanted ratio 3 to 1 for each image, whatever
            // its frame.
            image.setNaturalSize({300, 100});
        });
    };
    auto tall = addImage(Rect::make(0, 0, 100, 50));
    auto wide = addImage(Rect::make(0, 100, 100, 20));
    auto natural = addImage(Rect::make(0, 200, 30.01, 10));
    openFrontmost();
    struct Case {
        std::shared_ptr<OrvaneCore::ImageModel> image;
        bool enabled;
        platform::Size after;
    };
    // At 100 by 50 the height is too long for 3 to 1 and shrinks to 100 / 3; at 100 by 20 the
    // width is too long and shrinks to 60. At 30.01 by 10 the frame is close enough to 30 by 10 to
    // count as natural, so the action is disabled.
    for (const auto& each : std::vector<Case> {
             {tall, true, {100, 100.0 / 3}}, {wide, true, {60, 20}}, {natural, false, {30.01, 10}}}) {
        select({each.image->id()});
        EXPECT_EQ(read("resetAspectRatioVisible"), InspectorValue(true));
        EXPECT_EQ(read("resetAspectRatioEnabled"), InspectorValue(each.enabled));
        const auto origin = each.image->frame().origin;
        // Called even where the key reads disabled, to show that the action itself then leaves the
        // frame alone. The origin must hold in each case.
        asOneEvent([&] { proxy->resetAspectRatio(); });
        EXPECT_NEAR(each.image->frame().size.width, each.after.width, 1e-9);
        EXPECT_NEAR(each.image->frame().size.height, each.after.height, 1e-9);
        EXPECT_EQ(each.image->frame().origin, origin);
        // The undo name is checked only after a real reset, because the disabled case changes no
        // frame and has no step to name.
        if (each.enabled) {
            EXPECT_EQ(document.undo->undoActionName(), "Reset Aspect Ratio");
        }
    }
    select({tall->id(), wide->id()});
    EXPECT_EQ(read("resetAspectRatioVisible"), InspectorValue(false)) << "two images have no one ratio";
    EXPECT_EQ(read("resetAspectRatioEnabled"), InspectorValue(false));
}

TEST_F(GeometryFacetTest, InkSmoothingIsClampedAndOfferedOnlyForInkAlone)
{
    const auto addInk = [&](double smoothing) {
        OrvaneCore::RetainedInkGeometry ink;
        for (const platform::Point location : {platform::Point {0, 0}, {10, 5}, {20, 0}}) {
            KQCanvasCore::InkSample sample;
            sample.location = location;
            ink.ink.samples.push_back(sample);
        }
        ink.smoothing = smoothing;
        return controller().shapes()->newObject(std::nullopt, [&](ShapeModel& shape) {
            shape.setGeometry(ShapeGeometry::retainedInk(ink));
            shape.setParentLayerID(layer->id());
        });
    };
    auto first = addInk(0.4);
    auto second = addInk(0.6);
    auto rectangle = addShape(Rect::make(0, 0, 10, 10), 3);
    openFrontmost();
    const auto smoothing = [](const ShapeModel& shape) {
        // The geometry is a temporary here, which is fine because the smoothing is copied out as a
        // double before the statement ends.
        return shape.geometry().as<OrvaneCore::RetainedInkGeometry>()->smoothing;
    };
    select({first->id(), rectangle->id()});
    EXPECT_EQ(read("inkSmoothingEnabled"), InspectorValue(false));
    // Two inks are enough to enable the key even though 0.4 and 0.6 differ; the value then reads
    // as multiple values until a write makes both the same.
    select({first->id(), second->id()});
    EXPECT_EQ(read("inkSmoothingEnabled"), InspectorValue(true));
    EXPECT_TRUE(read("inkSmoothing").isMultipleValues());
    const auto before = storedDataJSON();
    // Numbers are clamped to 0 through 1, while unreadable text leaves the value alone. The order
    // matters: the last two rows expect the 0.25 that the row before them stored.
    for (const auto& [written, stored] : std::vector<std::pair<InspectorValue, double>> {
             {1.7, 1}, {-0.2, 0}, {0.25, 0.25}, {"nan", 0.25}, {"x", 0.25}}) {
        write("inkSmoothing", written);
        EXPECT_EQ(smoothing(*first), stored) << written.description();
        EXPECT_EQ(smoothing(*second), stored);
    }
    EXPECT_EQ(document.undo->undoActionName(), "Smoothness");
    while (document.undo->canUndo())
        document.undo->undo();
    EXPECT_EQ(storedDataJSON(), before);
}

} // namespace
} // namespace OrvaneAppKit::Testing
