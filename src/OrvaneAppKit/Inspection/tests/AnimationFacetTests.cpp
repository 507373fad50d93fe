/*
 * Drives the animation keys of the inspector through the selection proxy and checks what each
 * write does to the served value, the undo stack and the model. The first fixture covers
 * document-wide settings and the rotation anchor, the second the switches that belong to the
 * selected objects. Each test opens the window before it touches the proxy. A snapshot of the
 * stored JSON is the yardstick: an undone or refused write has to leave it as it was.
 */
#include "OrvaneAppKit/Inspection/WeightAspectValues.h"
#include "OrvaneAppKit/Inspection/tests/SelectionProxyTestSupport.h"
#include "OrvaneAppKit/StructureCommands/RotationAnchorEditing.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/DocumentModel.h"

#include <limits>

namespace OrvaneAppKit::Testing {
namespace {

class AnimationFacetTest : public SelectionProxyTest { };

TEST_F(AnimationFacetTest, DocumentSettingsAreOneNamedUndoStepEach)
{
    // The written and the served value are kept apart, so that a key which answers in another form
    // than it accepts could be listed. In the rows below the two are equal.
    struct Case {
        const char* key;
        InspectorValue value;
        InspectorValue served;
        const char* undoName;
    };
    // Each row is undone before the next one runs, so no row may count on an earlier one: the
    // wiggle angle is written although the wiggle direction of the row above has been taken back.
    const Case cases[] {
        {"animVariableRendering", true, true, "Variable Rendering"},
        {"animDefaultStyle", 1, 1, "Variable Rendering Style"},
        {"animLayout", 1, 1, "Variable Rendering Layout"},
        {"animOrder", 1, 1, "Animation Order"},
        {"animWiggleDirection", 7, 7, "Wiggle Direction"},
        {"animWiggleAngle", 15.0, 15.0, "Wiggle Angle"},
        {"animRotateDirection", 1, 1, "Rotate Direction"},
    };
    openFrontmost();
    for (const auto& each : cases) {
        SCOPED_TRACE(each.key);
        const auto before = storedDataJSON();
        write(each.key, each.value);
        // Asked of the proxy with no refresh by the test itself, so the write has to leave the new
        // value served.
        EXPECT_EQ(proxy->value(each.key), each.served);
        EXPECT_EQ(document.undo->undoActionName(), each.undoName);
        // A single undo must bring back the whole document. A write that split its change over two
        // steps would leave part of it behind and fail the comparison.
        document.undo->undo();
        EXPECT_EQ(storedDataJSON(), before);
    }
}

// Whether the marker shows is the state of an editing object tied to the view model, not of the
// document. The key therefore reads false and takes no write while no such object lives.
TEST_F(AnimationFacetTest, RotationAnchorEditingShowsTheMarkerOfTheWindowsEditingWithoutAnUndoStep)
{
    openFrontmost();
    write("animRotationAnchorEditing", true);
    EXPECT_EQ(read("animRotationAnchorEditing"), InspectorValue(false)) << "no window keeps an editing";
    {
        // The block bounds the editing's life: it is found through the view model from here to the
        // closing brace, and the check after the block expects nullptr.
        RotationAnchorEditing editing(*viewModel);
        write("animRotationAnchorEditing", true);
        EXPECT_TRUE(editing.isActive());
        EXPECT_EQ(proxy->value("animRotationAnchorEditing"), InspectorValue(true));
        EXPECT_FALSE(document.undo->canUndo());
        {
            // One made for a single commit does not take the window's place.
            RotationAnchorEditing passing(*viewModel);
            EXPECT_EQ(RotationAnchorEditing::of(*viewModel), &editing);
        }
        // Checked again once the second editing is destroyed: a destructor that cleared the
        // registration without asking whose it was would fail here.
        EXPECT_EQ(RotationAnchorEditing::of(*viewModel), &editing);
        write("animRotationAnchorEditing", false);
        EXPECT_FALSE(editing.isActive());
    }
    EXPECT_EQ(RotationAnchorEditing::of(*viewModel), nullptr);
}

// Walks the anchor through its variation states, each step building on the one before: 2 while all
// weights share a point, 1 once they differ but stay linked, 0 when unlinked, and 2 again after
// the reset.
TEST_F(AnimationFacetTest, RotationAnchorLinkStateNoteAndPerWeightValues)
{
    openFrontmost();
    auto alternate = viewModel->activeAlternate();
    ASSERT_TRUE(alternate);
    using OrvaneCore::Weight;
    using Aspect = InspectorWeightAspect;
    const auto before = storedDataJSON();
    EXPECT_EQ(read("animRotationAnchorVariationState"), InspectorValue(std::int64_t {2}));
    EXPECT_EQ(read("animRotationAnchorWeightNoteHidden"), InspectorValue(true));

    // One weight's point changes that weight alone and makes the anchor vary.
    const auto regular = alternate->rotationAnchor().regular;
    // The number after the aspect picks the coordinate, 0 for x and 1 for y. The write names its
    // weight, so it stays with black even though the weights are still linked.
    asOneEvent([&] {
        WeightAspectValues::write(*viewModel, Aspect::rotationAnchor, 0, Weight::black, regular.x + 30);
    });
    EXPECT_EQ(alternate->rotationAnchor().black.x, regular.x + 30);
    EXPECT_EQ(alternate->rotationAnchor().regular, regular);
    EXPECT_EQ(WeightAspectValues::read(*viewModel, Aspect::rotationAnchor, 0, Weight::black), regular.x + 30);
    // The model was changed past the proxy, so its keys are refreshed before their values are
    // compared.
    proxy->refresh(SelectionProxy::allKeys());
    EXPECT_EQ(proxy->value("animRotationAnchorVariationState"), InspectorValue(std::int64_t {1}));
    EXPECT_EQ(proxy->value("animRotationAnchorWeightNote"),
        InspectorValue("Editing all weights by applying delta"));

    asOneEvent([&] { WeightAspectValues::setLinked(*viewModel, Aspect::rotationAnchor, false); });
    EXPECT_EQ(document.undo->undoActionName(), "Unlink Weights");
    EXPECT_EQ(WeightAspectValues::linked(*viewModel, Aspect::rotationAnchor), false);
    // Black has to be presented first: the note names the presented weight, and the reset further
    // down takes its point from there.
    present(Weight::black);
    EXPECT_EQ(read("animRotationAnchorVariationState"), InspectorValue(std::int64_t {0}));
    EXPECT_EQ(read("animRotationAnchorWeightNote"), InspectorValue("Editing only the Black weight"));
    EXPECT_EQ(read("animRotationAnchorWeightNoteHidden"), InspectorValue(false));

    // The reset copies the presented weight's point to the others and links them again.
    asOneEvent([&] { proxy->resetAcrossWeights(5); });
    EXPECT_EQ(document.undo->undoActionName(), "Reset Rotation Anchor Across Weights");
    // Black stood at regular.x + 30, so the copy moves the regular weight by the same 30. Without
    // the change to black at the start, the reset would have nothing to show here.
    EXPECT_EQ(alternate->rotationAnchor().regular.x, regular.x + 30);
    EXPECT_TRUE(alternate->rotationAnchorLinkedAcrossWeights());
    EXPECT_EQ(proxy->value("animRotationAnchorVariationState"), InspectorValue(std::int64_t {2}));
    // Only x was edited so far, so black's y still equals the regular y, and the refused infinity
    // must leave it there.
    asOneEvent([&] {
        WeightAspectValues::write(
            *viewModel, Aspect::rotationAnchor, 1, Weight::black, std::numeric_limits<double>::infinity());
    });
    EXPECT_EQ(alternate->rotationAnchor().black.y, regular.y) << "no infinite anchor";
    // Takes back the point, the unlinking and the reset together. Anything stored outside the undo
    // steps would show up in the last comparison.
    while (document.undo->canUndo())
        document.undo->undo();
    EXPECT_EQ(storedDataJSON(), before);
}

TEST_F(AnimationFacetTest, UnreadableAnglesAndIndexesOutsideThePopupChangeNothing)
{
    openFrontmost();
    // Direction 7 is the one that opens the custom angle. The angle of 10 then gives the refused
    // writes a known value to leave standing.
    write("animWiggleDirection", 7);
    EXPECT_EQ(proxy->value("animWiggleCustomEnabled"), InspectorValue(true));
    write("animWiggleAngle", 10.0);
    const auto before = storedDataJSON();
    // Covers non-finite numbers, both as a number and as text, a number with a leading space,
    // indexes above and below the popup's range, and text that is no number. The whole document is
    // compared, so a write that strayed into another setting fails too.
    for (const auto& [key, value] : std::vector<std::pair<const char*, InspectorValue>> {
             {"animWiggleAngle", std::numeric_limits<double>::quiet_NaN()}, {"animWiggleAngle", "inf"},
             {"animWiggleAngle", " 3"}, {"animOrder", 99}, {"animLayout", -1}, {"animDefaultStyle", "x"}}) {
        SCOPED_TRACE(std::string(key) + " " + value.description());
        write(key, value);
        EXPECT_EQ(storedDataJSON(), before);
    }
    EXPECT_EQ(proxy->value("animWiggleAngle"), InspectorValue(10.0));
}

} // namespace
} // namespace OrvaneAppKit::Testing

namespace OrvaneAppKit::Testing {
namespace {

// Holds the tests whose keys answer for the selected shapes and so need shapes in the document
// first.
class AnimationObjectFacetTest : public SelectionProxyTest { };

TEST_F(AnimationObjectFacetTest, PulseRotateAndStepSwitchesFoldAndEditTheSelectedObjects)
{
    auto first = addShape(platform::Rect::make(0, 0, 10, 10), 0);
    // Only the second shape starts with pulse on, so selecting both gives a mixed pulse but a
    // common rotate of false.
    auto second = addShape(platform::Rect::make(20, 0, 10, 10), 1,
        [](OrvaneCore::ShapeModel& shape) { shape.setCanPulse(true); });
    openFrontmost();
    EXPECT_EQ(read("animObjectEnabled"), InspectorValue(false)) << "nothing selected";
    // With nothing selected the switch itself reports a missing selection, while the key that
    // enables it is a plain false.
    EXPECT_TRUE(read("animPulse").isNoSelection());
    select({first->id(), second->id()});
    EXPECT_EQ(read("animObjectEnabled"), InspectorValue(true));
    EXPECT_TRUE(read("animPulse").isMultipleValues());
    EXPECT_EQ(read("animRotate"), InspectorValue(false));

    const auto before = storedDataJSON();
    write("animPulse", true);
    // The second shape could already pulse, so the first is the one that shows the write reached
    // the whole selection.
    EXPECT_TRUE(first->canPulse());
    EXPECT_EQ(document.undo->undoActionName(), "Pulse Animation");
    EXPECT_EQ(proxy->value("animPulse"), InspectorValue(true));
    write("animRotate", InspectorValue("yes")); // no number: false
    EXPECT_FALSE(second->canRotate());

    // Steps are offered only while variable rendering is on.
    EXPECT_EQ(read("animVDSStepEnabled"), InspectorValue(false));
    // This is a setting of the document, not of the shapes, yet it decides whether the step switch
    // of the selection is enabled.
    write("animVariableRendering", true);
    EXPECT_EQ(read("animVDSStepEnabled"), InspectorValue(true));
    write("animVDSStep", true);
    EXPECT_TRUE(first->isValueDrivenShadingStep() && second->isValueDrivenShadingStep());
    EXPECT_EQ(document.undo->undoActionName(), "Variable Rendering Step");
    // Empties the undo stack. The result matches the snapshot only if nothing undoable was
    // recorded before it was taken, so the shapes are added ahead of it.
    while (document.undo->canUndo())
        document.undo->undo();
    EXPECT_EQ(storedDataJSON(), before);
}

// The group's override disables the switches of the shapes inside it. Writing a disabled key must
// change neither the shape nor the undo stack, as an empty step would make undo seem to do
// nothing.
TEST_F(AnimationObjectFacetTest, AShapeUnderAnOverridingGroupOffersNoSwitch)
{
    auto group = addGroup();
    group->setOverridesChildColours(true);
    auto inside = addShape(platform::Rect::make(0, 0, 10, 10), 0,
        [&](OrvaneCore::ShapeModel& shape) { shape.setParentGroupID(group->id()); });
    openFrontmost();
    select({inside->id()});
    EXPECT_EQ(read("animObjectEnabled"), InspectorValue(false));
    write("animPulse", true);
    EXPECT_FALSE(inside->canPulse());
    EXPECT_FALSE(document.undo->canUndo());
}

} // namespace
} // namespace OrvaneAppKit::Testing
