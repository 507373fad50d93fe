/*
 * Follows a shape's style from copy to paste through a pasteboard, including the JSON text it
 * travels as. The usual path is to draw shapes, open the document, select a source, copy, select
 * the targets and paste, then compare style snapshots of source and targets. Each fixture has an
 * in-memory pasteboard of its own, while one test uses the shared one to cross from one document
 * to another. Some tests read or rewrite the stored JSON between the two halves, to pin down what
 * is written and how altered text is read.
 */
#include "OrvaneAppKit/StructureCommands/StyleCommands.h"
#include "OrvaneAppKit/StructureCommands/tests/StructureCommandsTestSupport.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Shape/ShapeStyleSnapshot.h"
#include "platform/foundation/JSONEncoder.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/ui/Pasteboard.h"

namespace OrvaneAppKit {
namespace {

using OrvaneCore::Knockout;
using OrvaneCore::Paint;
using OrvaneCore::StrokeStyle;
using OrvaneCore::Weighted;
using platform::Rect;

// The width is variable with three different values, 2, 4 and 8, the middle one being the regular
// weight. A paste that mixed up weights or dropped the variable flag would therefore show.
StrokeStyle dashedStroke()
{
    return StrokeStyle(Paint {OrvaneCore::MonoAssignment::solid, OrvaneCore::TierAssignment::secondary,
                           OrvaneCore::MultiAssignment::tint()},
        Weighted<double>(true, 2, 4, 8), OrvaneCore::StrokeCap::round, OrvaneCore::StrokeJoin::bevel, 4,
        OrvaneCore::DashPattern({OrvaneCore::DashSegment(3, Weighted<double>(0.5))}, 1),
        OrvaneCore::StrokeAlignment::center, std::nullopt, true);
}

class StyleCommandsTest : public Testing::StructureCommandTest {
protected:
    platform::MemoryPasteboard pasteboard;

    // Gives a new command object on each call, so nothing can pass from a copy to a paste except
    // through the pasteboard and the document.
    StyleCommands commands() { return StyleCommands(*viewModel); }
    // Call it after open(), because it reads the view model. The new selection takes the place of
    // the old one.
    void select(const std::vector<KQFile::ModelID>& ids)
    {
        KQCanvasCore::LayoutItems items;
        for (const auto& id : ids)
            items.push_back(viewModel->items().item(id));
        viewModel->engine()->selection().select(items, false);
    }
    std::shared_ptr<OrvaneCore::ShapeModel> addText()
    {
        OrvaneCore::TextGeometry text;
        text.string = "Ab";
        text.fontSize = 20;
        return controller().shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& made) {
            made.setParentLayerID(skeleton.layer->id());
            made.setGeometry(OrvaneCore::ShapeGeometry::text(text));
        });
    }
};

TEST_F(StyleCommandsTest, APastedStyleReachesEveryTargetInOneStep)
{
    const auto source = addBox(*skeleton.layer, Rect::make(0, 0, 10, 10));
    source->setStroke(dashedStroke());
    source->setKnockout(Knockout(true, Weighted<double>(true, 1, 2, 3)));
    const auto first = addBox(*skeleton.layer, Rect::make(20, 0, 10, 10));
    const auto second = addBox(*skeleton.layer, Rect::make(40, 0, 10, 10));
    // Having no fill sets this target apart from the source, so both the paste and its undo leave
    // a visible trace.
    second->setFill(Paint::noneEverywhere());
    open();
    select({source->id()});
    ASSERT_TRUE(commands().canCopyStyle());
    commands().copyStyle(pasteboard);
    // Exactly one type is written: the snapshot, with no plain text or other form beside it.
    EXPECT_EQ(pasteboard.types(), std::vector<std::string> {StyleCommands::snapshotType});

    select({first->id(), second->id()});
    ASSERT_TRUE(commands().canPasteStyle(pasteboard));
    // Groups the changes to both targets, so the one undo below has to take back the paste from
    // each of them.
    document.undo->beginUndoGrouping();
    commands().pasteStyle(pasteboard);
    document.undo->endUndoGrouping();
    // The source is read after the paste, and both targets must equal it as a whole, covering
    // stroke and knockout along with the fill.
    const auto copied = OrvaneCore::ShapeStyleSnapshot::of(*source);
    EXPECT_EQ(OrvaneCore::ShapeStyleSnapshot::of(*first), copied);
    EXPECT_EQ(OrvaneCore::ShapeStyleSnapshot::of(*second), copied);
    EXPECT_TRUE(second->stroke().dash().has_value());
    EXPECT_EQ(document.undo->undoActionName(), "Paste Style");
    document.undo->undo();
    EXPECT_EQ(second->fill(), Paint::noneEverywhere());
    EXPECT_NE(OrvaneCore::ShapeStyleSnapshot::of(*first), copied);
}

// A text receives the stroke's settings, here the widths 2, 4 and 8, and the fill, while its
// stroke paint stays empty although the source's stroke is painted.
TEST_F(StyleCommandsTest, ATextTakesTheStrokeSettingsButNoStrokePaint)
{
    const auto source = addBox(*skeleton.layer, Rect::make(0, 0, 10, 10));
    source->setStroke(dashedStroke());
    const auto text = addText();
    open();
    select({source->id()});
    commands().copyStyle(pasteboard);
    select({text->id()});
    // The text does count as a target, so the missing stroke paint is a matter of how the style is
    // applied and not of the text being passed over.
    ASSERT_EQ(commands().styleTargetShapes(), std::vector {text});
    commands().pasteStyle(pasteboard);
    EXPECT_EQ(text->stroke().paint, Paint::noneEverywhere());
    EXPECT_EQ(text->stroke().width(), Weighted<double>(true, 2, 4, 8));
    EXPECT_EQ(text->fill(), source->fill());
}

TEST_F(StyleCommandsTest, AShapeWithoutAKnockoutCopiesADisabledOneOfNoWidth)
{
    const auto source = addBox(*skeleton.layer, Rect::make(0, 0, 10, 10));
    open();
    select({source->id()});
    commands().copyStyle(pasteboard);
    // Parses the stored text itself instead of decoding a snapshot, so the test fixes the written
    // form: the knockout is present even when the shape has none, switched off and with a width of
    // 0 at all three weights.
    const auto json = platform::JSONSerialization::parse(
        platform::stringView(*pasteboard.data(StyleCommands::snapshotType)));
    const auto& knockout = json.at("knockout");
    EXPECT_EQ(knockout.at("enabled"), false);
    const auto& width = knockout.at("width");
    EXPECT_EQ(width.at("isVariable"), false);
    for (const char* weight : {"ultralight", "regular", "black"})
        EXPECT_EQ(width.at(weight), 0) << weight;
}

TEST_F(StyleCommandsTest, CopyWantsExactlyOneShapeAmongTheSelectedItems)
{
    const auto a = addBox(*skeleton.layer, Rect::make(0, 0, 10, 10));
    const auto b = addBox(*skeleton.layer, Rect::make(20, 0, 10, 10));
    const auto group = controller().groups()->newObject(
        std::nullopt, [&](OrvaneCore::GroupModel& made) { made.setParentLayerID(skeleton.layer->id()); });
    const auto member = addBox(*skeleton.layer, Rect::make(40, 0, 10, 10));
    // The helper puts each box on a layer. That parent is cleared before the group is set, so the
    // member belongs to the group alone.
    member->setParentLayerID(std::nullopt);
    member->setParentGroupID(group->id());
    open();
    select({a->id(), b->id()});
    EXPECT_FALSE(commands().canCopyStyle());
    // The copy is called although it was reported as unavailable, and it must leave the pasteboard
    // untouched.
    commands().copyStyle(pasteboard);
    EXPECT_TRUE(pasteboard.types().empty());
    // Confirms that the group has a canvas item. The next check then shows that a selected group
    // is disregarded, leaving one shape to copy from.
    ASSERT_TRUE(viewModel->items().item(group->id()));
    select({a->id(), group->id()});
    EXPECT_TRUE(commands().canCopyStyle()) << "a group is no style target";
    viewModel->engine()->selection().select(KQCanvasCore::LayoutItems {}, false);
    EXPECT_FALSE(commands().canCopyStyle());
}

TEST_F(StyleCommandsTest, OnlyAReadableSnapshotCanBePasted)
{
    const auto target = addBox(*skeleton.layer, Rect::make(0, 0, 10, 10));
    open();
    select({target->id()});
    const auto before = OrvaneCore::ShapeStyleSnapshot::of(*target);
    EXPECT_FALSE(commands().canPasteStyle(pasteboard)) << "empty";

    // A readable snapshot serves as the starting point, so the altered text below differs from it
    // in a single known place.
    const std::string good = platform::JSONEncoder {}.encode(OrvaneCore::ShapeStyleSnapshot::of(*target));
    // Covers three stages of failure: text that does not parse, JSON that lacks a required part,
    // and a complete snapshot with a case name that does not exist. For the last, the 7 characters
    // replaced are the word solid with its two quotes. The replacement works on a copy, so the
    // good text remains for the final check.
    const std::vector<std::pair<const char*, std::string>> unreadable {
        {"not JSON", "{"},
        {"no knockout",
            R"({"fill":{"monochrome":"solid","hierarchical":{"primary":{}},"multicolour":{"tint":{}}}})"},
        {"an unknown case", std::string(good).replace(good.find("\"solid\""), 7, "\"glossy\"")},
    };
    for (const auto& [what, text] : unreadable) {
        pasteboard.setData(StyleCommands::snapshotType, platform::dataFromString(text));
        EXPECT_FALSE(commands().canPasteStyle(pasteboard)) << what;
        // Pasting goes ahead despite the refusal, which shows that the command itself leaves the
        // target as it was and does not depend on its caller asking first.
        commands().pasteStyle(pasteboard);
        EXPECT_EQ(OrvaneCore::ShapeStyleSnapshot::of(*target), before) << what;
    }
    // The content is good this time and just its type differs, so a refusal must come from the
    // type.
    pasteboard.setData("public.utf8-plain-text", platform::dataFromString(good));
    EXPECT_FALSE(commands().canPasteStyle(pasteboard)) << "another type";
}

// Switches a copied variable width of 2, 4 and 8 to linked by editing the JSON, leaving the three
// numbers in place. Reading it back must give 4 throughout, the regular value, and disregard the
// other two.
TEST_F(StyleCommandsTest, ALinkedWidthReadsBackWithItsRegularValue)
{
    const auto source = addBox(*skeleton.layer, Rect::make(0, 0, 10, 10));
    source->setStroke(dashedStroke());
    const auto target = addBox(*skeleton.layer, Rect::make(20, 0, 10, 10));
    open();
    select({source->id()});
    commands().copyStyle(pasteboard);
    auto json = platform::JSONSerialization::parse(
        platform::stringView(*pasteboard.data(StyleCommands::snapshotType)));
    // Refers into the parsed document, so the edit below is part of what gets serialised again.
    auto& width = json.at("stroke").at("width");
    ASSERT_EQ(width.at("isVariable"), true);
    width["isVariable"] = false;
    pasteboard.setData(
        StyleCommands::snapshotType, platform::dataFromString(platform::JSONSerialization::serialize(json)));
    select({target->id()});
    commands().pasteStyle(pasteboard);
    EXPECT_EQ(target->stroke().width(), Weighted<double>(4.0));
}

TEST_F(StyleCommandsTest, TheStylePasteboardIsSharedBetweenDocuments)
{
    auto& shared = StyleCommands::stylePasteboard();
    // This pasteboard is reached through the class and outlives the fixture. It is emptied before
    // use, so that an earlier copy can't make the test pass, and again at the end.
    shared.clearContents();
    const auto source = addBox(*skeleton.layer, Rect::make(0, 0, 10, 10));
    source->setStroke(dashedStroke());
    open();
    select({source->id()});
    commands().copyStyle(shared);

    // A second document with its own controller and view model. The pasteboard is the one thing
    // the two have in common.
    Testing::TestDocument other;
    const auto otherSkeleton = OrvaneCore::SampleSymbol::populateEmpty(*other.controller, "other");
    const auto target
        = other.controller->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& made) {
              made.setParentLayerID(otherSkeleton.layer->id());
              made.setGeometry(OrvaneCore::ShapeGeometry::rectangle(Rect::make(0, 0, 5, 5)));
          });
    const auto otherViewModel = other.open();
    StyleCommands otherCommands(*otherViewModel);
    // The style is already there at this point, so the refusal shows that pasting also needs a
    // target in the selection.
    EXPECT_FALSE(otherCommands.canPasteStyle(StyleCommands::stylePasteboard())) << "nothing selected";
    otherViewModel->engine()->selection().select({otherViewModel->items().item(*target)}, false);
    EXPECT_TRUE(otherCommands.canPasteStyle(StyleCommands::stylePasteboard()));
    otherCommands.pasteStyle(StyleCommands::stylePasteboard());
    EXPECT_EQ(target->stroke(), source->stroke());
    shared.clearContents();
}

} // namespace
} // namespace OrvaneAppKit
