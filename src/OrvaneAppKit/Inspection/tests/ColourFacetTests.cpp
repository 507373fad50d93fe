/*
 * Checks the fill, stroke, knockout and colour override keys of the inspector against the shapes
 * and groups they edit. Shapes are built with known strokes, selected by id, and then read and
 * written through the proxy, which folds the values of the selection into one. The widths depend
 * on the presented weight and on whether a shape links its weights, the swatches and notes on the
 * presented render mode. Undo names and snapshots of the stored JSON show that an edit is one
 * reversible step.
 */
#include "OrvaneAppKit/Inspection/tests/SelectionProxyTestSupport.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Values/StrokeStyle.h"

#include <limits>

namespace OrvaneAppKit::Testing {
namespace {

using OrvaneCore::ShapeModel;
using OrvaneCore::StrokeStyle;
using OrvaneCore::Weight;
using OrvaneCore::Weighted;
using platform::Rect;

class ColourFacetTest : public SelectionProxyTest {
protected:
    // Gives a shape a default stroke paint and the widths for its weights. With linked false, a
    // later width write reaches the presented weight only.
    std::shared_ptr<ShapeModel> addStroked(Weighted<double> widths, bool linked = true)
    {
        return addShape(Rect::make(0, 0, 40, 20), 0, [&](ShapeModel& shape) {
            shape.modifyStroke([&](StrokeStyle& stroke) {
                stroke.paint = OrvaneCore::Paint::defaultPaint();
                stroke.setWidth(widths);
            });
            shape.setLinkGeometryAcrossWeightsFlag(linked);
        });
    }
    // Lists the widths as ultralight, regular, black, so that one comparison covers all three and
    // also catches a weight that should have stayed put.
    static std::vector<double> widths(const ShapeModel& shape)
    {
        const auto width = shape.stroke().width();
        return {width.ultralight, width.regular, width.black};
    }
    // Selection works by id, so the shapes are turned into their ids in the order given. An empty
    // list passes an empty selection on.
    void selectShapes(const std::vector<std::shared_ptr<ShapeModel>>& shapes)
    {
        std::vector<KQFile::ModelID> ids;
        for (const auto& shape : shapes)
            ids.push_back(shape->id());
        select(ids);
    }
};

// A width is shown when every selected shape agrees at the presented weight: 2 and 2 read as 2,
// while 2 and 3 read as multiple values. The variation state 2 stands for weights that do not
// differ, and then the note is empty and its row hidden.
TEST_F(ColourFacetTest, StrokeWidthFoldsTheCarriersAtThePresentedWeight)
{
    auto two = addStroked(Weighted<double> {2.0});
    auto alsoTwo = addStroked(Weighted<double> {2.0});
    auto three = addStroked(Weighted<double> {3.0});
    openFrontmost();
    selectShapes({two, alsoTwo});
    EXPECT_EQ(read("strokeWidth"), InspectorValue(2.0));
    EXPECT_EQ(read("strokeWidthVariationState"), InspectorValue(2));
    EXPECT_EQ(read("strokeWidthWeightNote"), InspectorValue(""));
    EXPECT_EQ(read("strokeWidthWeightNoteRowHidden"), InspectorValue(true));
    selectShapes({two, three});
    EXPECT_TRUE(read("strokeWidth").isMultipleValues());
}

TEST_F(ColourFacetTest, WritingTheStrokeWidthKeepsLinkedRatiosAndReachesOnlyTheWeightOfUnlinkedShapes)
{
    // At the regular weight the ramp 1, 2, 3 is 2 wide, just like the flat stroke, so the two fold
    // to a common 2. The ramp still makes the variation state 1 and brings up the note.
    auto ramped = addStroked(Weighted<double> {true, 1, 2, 3});
    auto flat = addStroked(Weighted<double> {2.0});
    openFrontmost();
    selectShapes({ramped, flat});
    EXPECT_EQ(read("strokeWidth"), InspectorValue(2.0));
    EXPECT_EQ(read("strokeWidthVariationState"), InspectorValue(1));
    EXPECT_EQ(read("strokeWidthWeightNote"), InspectorValue("Editing all weights by maintaining ratio"));

    write("strokeWidth", 4.0);
    // Going from 2 to 4 at the regular weight is a factor of 2, applied to every weight of a
    // linked shape: 1, 2, 3 becomes 2, 4, 6, and the flat 2, 2, 2 becomes 4, 4, 4.
    EXPECT_EQ(widths(*ramped), (std::vector<double> {2, 4, 6}));
    EXPECT_EQ(widths(*flat), (std::vector<double> {4, 4, 4}));
    EXPECT_EQ(document.undo->undoActionName(), "Stroke Width");

    auto unlinked = addStroked(Weighted<double> {true, 1, 2, 3}, false);
    // Presenting another weight than regular shows that the write follows the presentation. For an
    // unlinked shape only that entry changes, so 1, 2, 3 becomes 5, 2, 3 with no scaling.
    present(Weight::ultralight);
    selectShapes({unlinked});
    EXPECT_EQ(read("strokeWidthWeightNote"), InspectorValue("Editing Ultralight weight"));
    EXPECT_EQ(read("strokeWidthVariationState"), InspectorValue(0));
    write("strokeWidth", 5.0);
    EXPECT_EQ(widths(*unlinked), (std::vector<double> {5, 2, 3}));
}

// Two kinds of bad width are treated differently: what is no finite number is refused and leaves
// the document alone, while a finite negative is accepted and raised to zero.
TEST_F(ColourFacetTest, WidthWritesRefuseNonFiniteValuesAndClampNegativesToZero)
{
    auto shape = addStroked(Weighted<double> {2.0});
    openFrontmost();
    selectShapes({shape});
    proxy->refresh(SelectionProxy::allKeys());
    // The list holds text that is no finite number, a number with a leading space, a real NaN and
    // an empty value. Each is tried on both width keys.
    for (const InspectorValue& refused : {InspectorValue("nan"), InspectorValue(" 3"), InspectorValue("inf"),
             InspectorValue(std::numeric_limits<double>::quiet_NaN()), InspectorValue {}}) {
        SCOPED_TRACE(refused.description());
        const auto before = storedDataJSON();
        // Made anew in each pass, so a notification from an earlier value cannot satisfy the
        // checks of this one.
        ProxyRecorder recorder(*proxy);
        write("strokeWidth", refused);
        write("knockoutWidth", refused);
        EXPECT_EQ(storedDataJSON(), before);
        // Observers are told even though nothing was stored. Without that, a field could go on
        // showing the refused input instead of the width that was kept.
        EXPECT_TRUE(recorder.notified("strokeWidth"));
        EXPECT_TRUE(recorder.notified("knockoutWidth"));
    }
    write("strokeWidth", -5.0);
    EXPECT_GE(shape->stroke().width().regular, 0);
    // For the knockout the clamp is checked exactly, at 0. The stroke above only has to come out
    // non-negative.
    write("knockoutWidth", -5.0);
    EXPECT_EQ(shape->knockout().width().regular, 0);
}

TEST_F(ColourFacetTest, KnockoutKeysFollowTheCarriersFlags)
{
    auto on = addStroked(Weighted<double> {2.0});
    auto off = addStroked(Weighted<double> {2.0});
    // One carrier is on and the other off, so the switch reads as mixed. The width is enabled only
    // when the knockout is on throughout, so here it stays disabled and its row hidden.
    on->setKnockout(OrvaneCore::Knockout {true, Weighted<double> {1.0}});
    openFrontmost();
    selectShapes({on, off});
    EXPECT_TRUE(read("knockoutOn").isMultipleValues());
    EXPECT_EQ(read("knockoutWidthEnabled"), InspectorValue(false));
    EXPECT_EQ(read("knockoutOutsetHidden"), InspectorValue(true));

    write("knockoutOn", true);
    EXPECT_TRUE(off->knockout().enabled);
    EXPECT_EQ(proxy->value("knockoutOn"), InspectorValue(true));
    EXPECT_EQ(proxy->value("knockoutWidthEnabled"), InspectorValue(true));
    EXPECT_EQ(document.undo->undoActionName(), "Knockout");
}

// Without a selection the fill and stroke keys fall back to the attributes used for drawing, so
// the panel stays usable and even reports a selection. The knockout has no such fallback and its
// section is hidden.
TEST_F(ColourFacetTest, NothingSelectedEditsTheDrawingAttributes)
{
    openFrontmost();
    EXPECT_EQ(read("fillStrokeHasSelection"), InspectorValue(true));
    EXPECT_EQ(read("fillSupported"), InspectorValue(true));
    EXPECT_EQ(read("strokeSupported"), InspectorValue(true));
    EXPECT_EQ(read("knockoutSectionHidden"), InspectorValue(true));
    write("strokeCornerStyle", 2);
    // Index 2 is the bevel join, and it lands in the drawing attributes, as there is no shape to
    // take it.
    EXPECT_EQ(viewModel->drawingAttributes()->stroke().join, OrvaneCore::StrokeJoin::bevel);
    EXPECT_EQ(proxy->value("strokeCornerStyle"), InspectorValue(2));
}

TEST_F(ColourFacetTest, UndoOfAWriteGivesBackTheSameStoredDocument)
{
    struct Case {
        const char* key;
        InspectorValue value;
        const char* undoName;
    };
    // All rows run on the same shape, each undone before the next. A value has to differ from what
    // the shape starts with, for example 6 against a regular width of 2, or the check for a change
    // fails.
    const Case cases[] {
        {"strokeWidth", 6.0, "Stroke Width"},
        {"knockoutWidth", 2.0, "Knockout Outset"},
        {"knockoutOn", true, "Knockout"},
        {"strokeCornerStyle", 2, "Join Style"},
        {"strokeEndcapStyle", 2, "Endcap Style"},
        {"shapeHasFill", false, "Has Fill"},
        {"shapeHasStroke", false, "Has Stroke"},
    };
    auto shape = addStroked(Weighted<double> {true, 1, 2, 3});
    openFrontmost();
    selectShapes({shape});
    for (const auto& each : cases) {
        SCOPED_TRACE(each.key);
        const auto before = storedDataJSON();
        write(each.key, each.value);
        // Makes sure the write did something. Otherwise the comparison after the undo would hold
        // without proving anything.
        EXPECT_NE(storedDataJSON(), before);
        EXPECT_EQ(document.undo->undoActionName(), each.undoName);
        document.undo->undo();
        EXPECT_EQ(storedDataJSON(), before);
    }
}

// For these popups an index of -1 means a mixed selection when read. Written back, it is no valid
// index and falls to the first case like any other unknown one.
TEST_F(ColourFacetTest, JoinAndCapIndexesFoldAndUnknownIndexesTakeTheFirstCase)
{
    auto round = addStroked(Weighted<double> {2.0});
    auto bevel = addStroked(Weighted<double> {2.0});
    round->modifyStroke([](StrokeStyle& stroke) { stroke.join = OrvaneCore::StrokeJoin::round; });
    bevel->modifyStroke([](StrokeStyle& stroke) { stroke.join = OrvaneCore::StrokeJoin::bevel; });
    openFrontmost();
    selectShapes({round, bevel});
    EXPECT_EQ(read("strokeCornerStyle"), InspectorValue(-1));
    write("strokeCornerStyle", -1);
    // The write reaches both shapes: the round and the bevel join become miter, index 0, and so
    // the popup is no longer mixed.
    EXPECT_EQ(round->stroke().join, OrvaneCore::StrokeJoin::miter);
    EXPECT_EQ(proxy->value("strokeCornerStyle"), InspectorValue(0));
}

// Swatch indexes from 0 up choose an assignment of the presented mode, -1 stands for erase and -2
// for none. The test steps through them in turn, each write starting from the paints the one
// before left.
TEST_F(ColourFacetTest, SwatchIndexesShowTheCommonAssignmentOfThePresentedMode)
{
    using OrvaneCore::Paint;
    using OrvaneCore::TierAssignment;
    auto primary = addStroked(Weighted<double> {2.0});
    auto secondary = addStroked(Weighted<double> {2.0});
    secondary->modifyFill([](Paint& paint) { paint.hierarchical = TierAssignment::secondary; });
    openFrontmost();
    // The hierarchical mode has to be presented before the keys are read, as it decides which
    // swatches exist and which assignment of a paint they show.
    viewModel->presentation().modifyPresentation(
        [](auto& presentation) { presentation.renderMode = OrvaneCore::RenderMode::hierarchical; });
    selectShapes({primary, secondary});
    // A mixed selection needs an index of its own: -1 and -2 already mean erase and none, so the
    // smallest 64-bit integer is used instead.
    EXPECT_EQ(read("fillSelectedIndex"), InspectorValue(std::numeric_limits<std::int64_t>::min()));
    EXPECT_EQ(
        read("swatchTooltips"), (InspectorValue(InspectorValue::List {"Primary", "Secondary", "Tertiary"})));
    EXPECT_EQ(read("fillDisclosureIndex"), InspectorValue(-1));

    write("fillSelectedIndex", 1);
    // Index 1 is the second tier. The first shape changes to it, and the second already had it, so
    // the selection now agrees on 1.
    EXPECT_EQ(primary->fill().hierarchical, TierAssignment::secondary);
    EXPECT_EQ(proxy->value("fillSelectedIndex"), InspectorValue(1));
    EXPECT_EQ(document.undo->undoActionName(), "Fill Colour");

    write("fillSelectedIndex", -1);
    // Erase is set for every mode, not just for the presented one, and the same holds for none on
    // the stroke below.
    EXPECT_EQ(secondary->fill(), Paint::eraseEverywhere());
    EXPECT_EQ(proxy->value("fillSelectedIndex"), InspectorValue(-1));
    write("strokeSelectedIndex", -2);
    EXPECT_TRUE(primary->stroke().paint.isNoneEverywhere());
    EXPECT_EQ(proxy->value("strokeSelectedIndex"), InspectorValue(-2));
    EXPECT_EQ(document.undo->undoActionName(), "Stroke Colour");

    // Choosing a swatch again makes every mode drawn.
    write("fillSelectedIndex", 0);
    // The whole default paint is back, not only the tier of the presented mode. Had just the tier
    // been set, the other modes would still erase.
    EXPECT_EQ(primary->fill(), Paint::defaultPaint());
    EXPECT_EQ(proxy->value("fillPaintVariationState"), InspectorValue(1));
    // With the multicolour assignment taken out, the modes of this paint no longer all draw, and
    // the state falls from 1 to 0.
    primary->modifyFill([](Paint& paint) { paint.multicolour = OrvaneCore::MultiAssignment::none(); });
    EXPECT_EQ(read("fillPaintVariationState"), InspectorValue(0));
}

// A colour is the paint's multicolour assignment: in the other modes the note under the row says
// where it shows and what the mode draws instead, and it goes once the mode shows the colour.
TEST_F(ColourFacetTest, AColourTheModeDoesNotDrawIsExplainedUnderItsRow)
{
    using OrvaneCore::MonoAssignment;
    using OrvaneCore::MultiAssignment;
    using OrvaneCore::Paint;
    using OrvaneCore::RenderMode;
    using OrvaneCore::TierAssignment;
    auto shape = addStroked(Weighted<double> {2.0});
    openFrontmost();
    selectShapes({shape});
    // Changes the render mode and leaves the rest of the presentation as it is.
    const auto mode = [&](RenderMode renderMode) {
        viewModel->presentation().modifyPresentation(
            [renderMode](auto& presentation) { presentation.renderMode = renderMode; });
    };
    struct Case {
        RenderMode mode;
        Paint fill;
        std::string note;
    };
    const auto red = MultiAssignment::system(OrvaneCore::SystemColor::red);
    const auto custom = MultiAssignment::colour({0.2, 0.4, 1, 1});
    // A note is put together from the colour's name, or "The custom colour", and from what the
    // mode's own assignment does. In palette, for instance, a tier of none gives "leaves this fill
    // out", whatever the monochrome assignment says.
    const std::vector<Case> cases {
        {RenderMode::monochrome, Paint {MonoAssignment::solid, TierAssignment::primary, red},
            "Red shows in Multicolor. Monochrome draws this fill in the monochrome colour."},
        {RenderMode::monochrome, Paint {MonoAssignment::erase, TierAssignment::primary, custom},
            "The custom colour shows in Multicolor. Monochrome erases with this fill."},
        {RenderMode::hierarchical, Paint {MonoAssignment::solid, TierAssignment::secondary, red},
            "Red shows in Multicolor. Hierarchical draws this fill as Secondary."},
        {RenderMode::palette, Paint {MonoAssignment::solid, TierAssignment::none, custom},
            "The custom colour shows in Multicolor. Palette leaves this fill out."},
        // Nothing to explain: the mode shows the colour, or the paint holds none.
        {RenderMode::multicolour, Paint {MonoAssignment::solid, TierAssignment::primary, red}, ""},
        {RenderMode::monochrome, Paint::defaultPaint(), ""},
        {RenderMode::hierarchical, Paint::noneEverywhere(), ""},
    };
    for (const auto& test : cases) {
        mode(test.mode);
        // Replaces the whole paint, so no assignment of an earlier case can leak into this one.
        shape->setFill(test.fill);
        EXPECT_EQ(read("fillModeNote"), InspectorValue(test.note)) << test.note;
    }

    // Choosing a colour from the menu in monochrome brings the note for the fill, not the stroke.
    mode(RenderMode::monochrome);
    // Clears the colour left by the table, so the note that follows can only come from the colour
    // applied next.
    shape->setFill(Paint::defaultPaint());
    proxy->applyPaint(MultiAssignment::system(OrvaneCore::SystemColor::teal), "fill");
    EXPECT_EQ(read("fillModeNote"),
        InspectorValue("Teal shows in Multicolor. Monochrome draws this fill in the monochrome colour."));
    // The stroke of the same shape still has its default paint, so a colour applied to the fill
    // must not bring a note here.
    EXPECT_EQ(read("strokeModeNote"), InspectorValue(""));
    proxy->applyPaint(red, "stroke");
    EXPECT_EQ(read("strokeModeNote"),
        InspectorValue("Red shows in Multicolor. Monochrome draws this stroke in the monochrome colour."));
}

TEST_F(ColourFacetTest, LinesHaveNoFill)
{
    auto line = addShape(Rect::make(0, 0, 40, 0), 0, [](ShapeModel& shape) {
        // Replaces the rectangle's geometry with a line. That is what takes fill support away and
        // hides the section, while the stroke stays supported.
        shape.setGeometry(OrvaneCore::ShapeGeometry::line({0, 0}, {40, 0}));
    });
    openFrontmost();
    selectShapes({line});
    EXPECT_EQ(read("fillSupported"), InspectorValue(false));
    EXPECT_EQ(read("fillSectionHidden"), InspectorValue(true));
    EXPECT_EQ(read("strokeSupported"), InspectorValue(true));
}

// Switching the radius on starts it at half the stroke width of each weight, so widths 2, 4, 8
// give radii 1, 2, 4. Until then the switch is enabled but the row with the value is hidden.
TEST_F(ColourFacetTest, MinimumInnerRadiusIsMadeFromHalfTheWidthAndRefusesNonFiniteValues)
{
    auto shape = addStroked(Weighted<double> {true, 2, 4, 8});
    openFrontmost();
    selectShapes({shape});
    EXPECT_EQ(read("strokeMinInnerRadiusEnabled"), InspectorValue(true));
    EXPECT_EQ(read("strokeMinInnerRadiusRowHidden"), InspectorValue(true));
    write("strokeMinInnerRadiusOn", true);
    const auto radius = shape->stroke().minimumInnerRadius();
    ASSERT_TRUE(radius);
    EXPECT_EQ((std::vector<double> {radius->ultralight, radius->regular, radius->black}),
        (std::vector<double> {1, 2, 4}));
    // The regular weight is presented, so the field shows half of 4.
    EXPECT_EQ(proxy->value("strokeMinInnerRadius"), InspectorValue(2.0));
    EXPECT_EQ(proxy->value("strokeMinInnerRadiusRowHidden"), InspectorValue(false));
    EXPECT_EQ(document.undo->undoActionName(), "Minimum Internal Radius");

    // Taken after the radius exists, so a refused value has to leave that radius as it is, not
    // merely fail to create one.
    const auto before = storedDataJSON();
    for (const InspectorValue& refused : {InspectorValue("inf"),
             InspectorValue(std::numeric_limits<double>::quiet_NaN()), InspectorValue(" 2")}) {
        write("strokeMinInnerRadius", refused);
        EXPECT_EQ(storedDataJSON(), before);
    }
    // A negative number is finite and so not refused, but the stored radius may not fall below
    // zero.
    write("strokeMinInnerRadius", -3.0);
    EXPECT_GE(shape->stroke().minimumInnerRadius()->regular, 0);
}

// Dashes and an alignment other than center exclude each other: a dashed stroke disables the
// alignment and the minimum radius, and an inside stroke disables the dash checkbox.
TEST_F(ColourFacetTest, DashesAndAlignmentGateTheStrokeDetailRows)
{
    auto dashed = addStroked(Weighted<double> {2.0});
    dashed->modifyStroke([](StrokeStyle& stroke) { stroke.setDash(OrvaneCore::DashPattern::dashed()); });
    auto inside = addStroked(Weighted<double> {2.0});
    inside->modifyStroke([](StrokeStyle& stroke) { stroke.alignment = OrvaneCore::StrokeAlignment::inside; });
    openFrontmost();
    selectShapes({dashed});
    EXPECT_EQ(read("strokeAlignmentEnabled"), InspectorValue(false));
    EXPECT_EQ(read("strokeMinInnerRadiusEnabled"), InspectorValue(false));
    EXPECT_EQ(read("strokeMinInnerRadiusRowHidden"), InspectorValue(true));
    selectShapes({inside});
    EXPECT_EQ(read("dashCheckboxEnabled"), InspectorValue(false));
    EXPECT_EQ(read("strokeAlignment"), InspectorValue(1));
    write("strokeAlignment", "x");
    // Text that is no index takes the first case, center. That lifts the bar on dashes, so the
    // checkbox is enabled right after the write.
    EXPECT_EQ(inside->stroke().alignment, OrvaneCore::StrokeAlignment::center);
    EXPECT_EQ(proxy->value("dashCheckboxEnabled"), InspectorValue(true));
}

// Turning the override on stores a fill and stroke with the group and leaves the shapes inside
// untouched. It is offered only for a selection made of groups, none of them inside another
// overriding one.
TEST_F(ColourFacetTest, ChildColourOverrideSeedsFromTheFirstShapeAndIsOneNamedStep)
{
    auto group = addGroup();
    auto inner = addGroup(group->id(), 1);
    // The only child with an erasing fill. It is placed at 0, below the shape of the inner group
    // at 2, so finding this fill in the override shows which shape the seed was taken from.
    auto bottom = addShape(Rect::make(0, 0, 10, 10), 0, [&](ShapeModel& shape) {
        shape.setParentGroupID(group->id());
        shape.setFill(OrvaneCore::Paint::eraseEverywhere());
    });
    addShape(Rect::make(0, 0, 10, 10), 2, [&](ShapeModel& shape) { shape.setParentGroupID(inner->id()); });
    auto loose = addShape(Rect::make(20, 0, 10, 10), 3);
    openFrontmost();

    select({group->id(), loose->id()});
    EXPECT_EQ(read("overrideChildColoursEnabled"), InspectorValue(false)) << "not containers only";
    select({group->id()});
    EXPECT_EQ(read("overrideChildColoursEnabled"), InspectorValue(true));
    EXPECT_EQ(read("overrideChildColours"), InspectorValue(false));

    const auto before = storedDataJSON();
    write("overrideChildColours", true);
    EXPECT_TRUE(group->overridesChildColours());
    ASSERT_TRUE(group->colourOverride());
    EXPECT_EQ(group->colourOverride()->fill, OrvaneCore::Paint::eraseEverywhere())
        << "the lowest shape's fill";
    EXPECT_EQ(document.undo->undoActionName(), "Colour Override");
    EXPECT_EQ(proxy->value("overrideChildColours"), InspectorValue(true));

    // A group inside the overriding one takes its colours from there.
    select({inner->id()});
    EXPECT_EQ(read("overrideChildColoursEnabled"), InspectorValue(false));
    select({group->id(), inner->id()});
    // The inner group is governed by the outer one but its own flag is still off, so selecting
    // both gives true and false, a mixed value.
    EXPECT_TRUE(read("overrideChildColours").isMultipleValues());

    select({group->id()});
    write("overrideChildColours", false);
    EXPECT_FALSE(group->overridesChildColours());
    // Switching off drops the stored colours along with the flag, so turning it on again would not
    // find the old ones on the group.
    EXPECT_FALSE(group->colourOverride());
    while (document.undo->canUndo())
        document.undo->undo();
    EXPECT_EQ(storedDataJSON(), before);
    // The shape's own fill was never rewritten by the override, so it is the same as when the
    // shape was made.
    EXPECT_EQ(bottom->fill(), OrvaneCore::Paint::eraseEverywhere());
}

} // namespace
} // namespace OrvaneAppKit::Testing
