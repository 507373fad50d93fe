// Replacements of a translucent fill that overlap are composited as a unit in a layer of their
// own, so that the overlap does not paint twice.
#include "OrvaneCore/StrokeInference/SFStrokeInferenceUpgrade.h"
#include "OrvaneCore/StrokeInference/StrokeReplacement.h"
#include "OrvaneCore/StrokeInference/tests/StrokeInferenceTestSupport.h"

#include <gtest/gtest.h>

namespace OrvaneCore {
namespace {

using namespace StrokeInferenceTesting;

// The secondary tier sets this paint apart from the default paint, which serves as the opaque fill
// in the cases below.
const Paint translucent {MonoAssignment::solid, TierAssignment::secondary, MultiAssignment::tint()};

// The first bar runs from (20, 50) to (80, 50). The crossing bar meets it at (50, 50) in all three
// masters. The other one runs parallel at a distance of 30, and at the black width of 14 each
// reaches 7 towards the other, so 16 units stay between them.
MasterTriple<Path> twoBars(bool crossing)
{
    auto first = strokedMasters(polyline({{20, 50}, {80, 50}}, false));
    const auto second = crossing ? strokedMasters(polyline({{50, 20}, {50, 80}}, false))
                                 : strokedMasters(polyline({{20, 80}, {80, 80}}, false));
    // The contours of both bars end up in one shape, which the upgrade is expected to split into
    // two strokes.
    for (int master : {0, 1, 2})
        first[master].subpaths.insert(
            first[master].subpaths.end(), second[master].subpaths.begin(), second[master].subpaths.end());
    return first;
}

std::vector<std::shared_ptr<LayerModel>> alternateLayers(const TestDocument& document)
{
    auto layers = document.alternate->inverse<LayerModel>("alternate");
    // Back to front, so a test can tell from the index where a new layer was inserted.
    std::stable_sort(
        layers.begin(), layers.end(), [](const auto& a, const auto& b) { return a->zOrder() < b->zOrder(); });
    return layers;
}

TEST(UnitWrap, OnlyTranslucentOverlappingReplacementsAreWrapped)
{
    // Wrapping needs both conditions. The second case removes the overlap and the third the
    // translucency, and either change is enough to prevent it.
    struct Case {
        const char* name;
        Paint fill;
        bool crossing;
        bool wrapped;
    };
    for (const Case& example : {Case {"translucent crossing", translucent, true, true},
             Case {"translucent apart", translucent, false, false},
             Case {"opaque crossing", Paint::defaultPaint(), true, false}}) {
        SCOPED_TRACE(example.name);
        TestDocument document = makeDocument();
        addOutlineShape(document, "Bars", twoBars(example.crossing), example.fill);

        const auto report = SFStrokeInferenceUpgrade::upgrade(*document.controller);

        // Both bars become strokes in all three cases, so a difference in wrapping cannot come
        // from a failed conversion.
        EXPECT_EQ(report.strokeCount(), 2);
        EXPECT_EQ(report.unitWraps,
            example.wrapped ? std::vector<std::string> {"Bars"} : std::vector<std::string> {});
        // The bars are the only content of their layer, so the layer itself takes the composite
        // paint. The layer count below stays at 1 because there is nothing to separate them from.
        EXPECT_EQ(
            document.layer->compositePaint(), example.wrapped ? std::optional(example.fill) : std::nullopt);
        EXPECT_EQ(names(layerShapes(*document.layer)), (std::vector<std::string> {"Line", "Line"}));
        EXPECT_EQ(document.controller->layers()->count(), 1u);
    }
}

TEST(UnitWrap, WrappedRunBetweenOtherShapesSplitsTheLayerInThree)
{
    TestDocument document = makeDocument();
    document.layer->setName("Art");
    // This layer sits directly above the one that is split, so the test can see it move up from
    // z-order 1 to 3 when two layers are inserted below it.
    auto later = document.controller->layers()->newObject(std::nullopt, [&](LayerModel& layer) {
        layer.setName("Later");
        layer.setAlternateID(document.alternate->id());
        layer.setZOrder(1);
    });
    // The wrapped shape has a neighbour on each side. Setting composite paint on the whole layer
    // would affect them too, so the layer has to be divided around the bars.
    addPlainShape(document, "Back", ShapeGeometry::rectangle(platform::Rect::make(0, 0, 5, 5)), 0);
    addOutlineShape(document, "Bars", twoBars(true), translucent, 1);
    addPlainShape(document, "Front", ShapeGeometry::rectangle(platform::Rect::make(0, 0, 5, 5)), 2);

    const auto report = SFStrokeInferenceUpgrade::upgrade(*document.controller);

    EXPECT_EQ(report.unitWraps, (std::vector<std::string> {"Bars"}));
    const auto layers = alternateLayers(document);
    ASSERT_EQ(layers.size(), 4u);
    // The original layer keeps its place and the shapes below the run. The run follows in a layer
    // named after the replaced shape, and the shapes above it go into a continuation of the
    // original.
    EXPECT_EQ(layers[0], document.layer);
    EXPECT_EQ(layers[1]->name(), "Bars");
    EXPECT_EQ(layers[2]->name(), "Art continued");
    EXPECT_EQ(layers[3], later);
    for (std::size_t i = 0; i < layers.size(); ++i)
        EXPECT_EQ(layers[i]->zOrder(), std::int64_t(i));
    EXPECT_FALSE(layers[0]->compositesAsUnit());
    EXPECT_EQ(layers[1]->compositePaint(), std::optional(translucent));
    EXPECT_FALSE(layers[2]->compositesAsUnit());
    // The two inserted layers must not share a palette colour.
    EXPECT_NE(layers[1]->paletteColour(), layers[2]->paletteColour());
    EXPECT_EQ(names(layerShapes(*layers[0])), (std::vector<std::string> {"Back"}));
    EXPECT_EQ(names(layerShapes(*layers[1])), (std::vector<std::string> {"Line", "Line"}));
    EXPECT_EQ(names(layerShapes(*layers[2])), (std::vector<std::string> {"Front"}));
    // Z-order starts again from 0 within each new layer: the strokes take 0 and 1, and the front
    // shape drops from 2 to 0.
    EXPECT_EQ(layerShapes(*layers[1])[1]->zOrder(), 1);
    EXPECT_EQ(layerShapes(*layers[2])[0]->zOrder(), 0);
}

TEST(UnitWrap, ZeroWidthStrokeIsStoredAtTheSmallestWidth)
{
    TestDocument document = makeDocument();
    auto replaced = addOutlineShape(document, "Ring", strokedMasters(circlePath({50, 50}, 30)));
    // The same circle at every master with an ultralight width of 0, written by hand so that the
    // zero reaches the replacement code directly.
    const RecoveredStroke stroke {{RecoveredForm::circle({50, 50}, 30), RecoveredForm::circle({50, 50}, 30),
                                      RecoveredForm::circle({50, 50}, 30)},
        {0, 8, 14}, "Circle"};
    // The replaced shape is still in the document at this point. It supplies the parent layer
    // checked at the end, and its fill is passed in as the paint.
    auto made = document.controller->shapes()->newObject(std::nullopt, [&](ShapeModel& shape) {
        StrokeReplacement::configureStrokeShape(
            shape, stroke, *replaced, stroke.form.rg.geometry({}), replaced->fill());
    });
    // Only the zero is raised, to 0.01. The regular width of 8 is stored unchanged.
    EXPECT_EQ(made->stroke().width().ultralight, 0.01);
    EXPECT_EQ(made->stroke().width().regular, 8);
    EXPECT_EQ(made->name(), "Circle");
    EXPECT_EQ(made->parentLayerID(), std::optional(document.layer->id()));
}

} // namespace
} // namespace OrvaneCore
