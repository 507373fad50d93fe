/*
 * Drives the layer keys of the selection proxy and checks the stored document, the undo name and
 * the values read back. Tests call openFrontmost before they use the proxy, then write a key and
 * compare the stored JSON or the layer's composite paint with what is expected. Refused input has
 * to leave both the document and the served value as they were.
 */
#include "OrvaneAppKit/Inspection/tests/SelectionProxyTestSupport.h"
#include "OrvaneCore/Document/LayerModel.h"

namespace OrvaneAppKit::Testing {
namespace {

using OrvaneCore::Paint;
using OrvaneCore::TierAssignment;

class LayerFacetTest : public SelectionProxyTest { };

TEST_F(LayerFacetTest, WritesAreOneNamedUndoStepThatUndoesToTheSameDocument)
{
    struct Case {
        const char* key;
        InspectorValue value;
        const char* undoName;
    };
    const Case cases[] {
        {"layerName", "Badge", "Rename Layer"},
        {"layerLocked", true, "Lock Layer"},
        {"layerAnimateChildren", true, "Animate Together"},
        {"layerCompositesAsUnit", true, "Composite as Unit"},
        {"layerColour", platform::Color::sRGB(0.25, 0.5, 1), "Layer Colour"},
        {"layerRoleIndex", 2, "Layer Role"},
    };
    openFrontmost();
    for (const auto& each : cases) {
        SCOPED_TRACE(each.key);
        const auto before = storedDataJSON();
        write(each.key, each.value);
        // Without this check a write that did nothing would also pass the comparison after the
        // undo.
        EXPECT_NE(storedDataJSON(), before);
        EXPECT_EQ(document.undo->undoActionName(), each.undoName);
        document.undo->undo();
        EXPECT_EQ(storedDataJSON(), before);
    }
}

TEST_F(LayerFacetTest, CompositingSeedsItsPaintFromTheFirstDrawingShape)
{
    // The shape added first paints nothing, so a seed taken from it would not be tertiary.
    addShape(platform::Rect::make(0, 0, 10, 10), 0,
        [](OrvaneCore::ShapeModel& shape) { shape.setFill(Paint::noneEverywhere()); });
    addShape(platform::Rect::make(0, 0, 10, 10), 1, [](OrvaneCore::ShapeModel& shape) {
        shape.modifyFill([](Paint& paint) { paint.hierarchical = TierAssignment::tertiary; });
    });
    openFrontmost();
    // The tertiary tier was set on the hierarchical part of the paint, so the index is read in
    // that render mode.
    viewModel->presentation().modifyPresentation(
        [](auto& presentation) { presentation.renderMode = OrvaneCore::RenderMode::hierarchical; });
    EXPECT_EQ(read("layerCompositeEnabled"), InspectorValue(false));
    // With compositing off there is no paint to index, and the minimum integer is served instead.
    EXPECT_EQ(read("layerCompositeSelectedIndex"), InspectorValue(std::numeric_limits<std::int64_t>::min()));

    write("layerCompositesAsUnit", true);
    EXPECT_EQ(layer->compositePaint()->hierarchical, TierAssignment::tertiary);
    // The tertiary tier seeded from the second shape shows up as index 2.
    EXPECT_EQ(proxy->value("layerCompositeSelectedIndex"), InspectorValue(2));
    EXPECT_EQ(proxy->value("layerCompositeEnabled"), InspectorValue(true));

    // Index -1 erases everywhere, text that is no number keeps the paint as it is, and 0 brings
    // back the default paint.
    write("layerCompositeSelectedIndex", -1);
    EXPECT_EQ(layer->compositePaint(), Paint::eraseEverywhere());
    EXPECT_EQ(proxy->value("layerCompositeVariationState"), InspectorValue(1));
    write("layerCompositeSelectedIndex", "two");
    EXPECT_EQ(layer->compositePaint(), Paint::eraseEverywhere());
    write("layerCompositeSelectedIndex", 0);
    EXPECT_EQ(layer->compositePaint(), Paint::defaultPaint());
}

TEST_F(LayerFacetTest, RolesOutsideTheListAndUnreadableValuesChangeNothing)
{
    openFrontmost();
    // Starting from role 1 exposes a refused write that falls back to index 0.
    write("layerRoleIndex", 1);
    const auto before = storedDataJSON();
    // The text "2" names an index inside the list, yet it is refused because it is not a number.
    for (const InspectorValue& refused :
        {InspectorValue(4), InspectorValue(-1), InspectorValue("2"), InspectorValue {}}) {
        SCOPED_TRACE(refused.description());
        write("layerRoleIndex", refused);
        EXPECT_EQ(storedDataJSON(), before);
        EXPECT_EQ(proxy->value("layerRoleIndex"), InspectorValue(1));
    }
}

} // namespace
} // namespace OrvaneAppKit::Testing
