/*
 * Drives the engine's text editing session with a fake editable item and checks which item is the
 * active editor, what the recorder receives and where the caret lands. The tests build their own
 * fixture, add items and clear the recorder before the step under test, so set-up changes are not
 * counted. FakeText does no real editing: it stores the selection, counts unmark calls and
 * remembers the last probed point, and the assertions read those fields directly.
 */
#include "LayoutTestSupport.h"

#include <gtest/gtest.h>

namespace KQCanvasCore {
namespace {

using namespace LayoutTestSupport;
using platform::TextRange;

// A text of ten characters, each 10 units wide, laid out in one line.
class FakeText : public LayoutItem, public TextEditable {
public:
    FakeText(const Rect& frame, const UUID& parent)
        : LayoutItem(UUID::random(), frame, parent)
    {
    }
    std::size_t length() const override { return 10; }
    TextRange selectedRange() const override { return selection; }
    void setSelectedRange(TextRange range) override { selection = range; }
    std::optional<TextRange> markedRange() const override { return std::nullopt; }
    bool acceptsNewlines() const override { return false; }
    std::optional<std::string> attributedSubstring(TextRange) const override { return std::nullopt; }
    void insertText(const std::string&, std::optional<TextRange>) override { }
    void setMarkedText(const std::string&, TextRange, std::optional<TextRange>) override { }
    void unmarkText() override { ++unmarks; }
    void deleteBackward() override { }
    void deleteForward() override { }
    void deleteWordBackward() override { }
    void deleteWordForward() override { }
    void deleteToBeginningOfLine() override { }
    void deleteToEndOfLine() override { }
    void moveCaret(TextMovement, bool) override { }
    Rect caretRect(std::size_t) const override { return {}; }
    std::vector<Rect> selectionRects() const override { return {}; }
    // Maps x to a character by dividing by the 10-unit width and cutting off the fraction, so x =
    // 35 gives offset 3. A negative x is raised to 0 first, because converting a negative double
    // to an unsigned type is undefined.
    std::size_t characterOffset(Point point) const override
    {
        probed = point;
        return static_cast<std::size_t>(std::max(0.0, point.x / 10));
    }
    TextRange wordRange(std::size_t offset) const override { return {offset, 0}; }
    TextRange paragraphRange(std::size_t) const override { return {0, 10}; }

    // Starts as a non-empty range that differs from the ranges the tests expect, {3, 0} and {1,
    // 4}, so a match proves that the engine wrote it.
    TextRange selection {3, 2};
    int unmarks = 0;
    // Mutable because characterOffset is const but has to record the point it was asked about.
    mutable Point probed;
};

// Gives the tests a second kind of scope to enter. It finds no elements, so nothing but the scope
// itself plays a part.
class HostStub : public LayoutItem, public ElementHost {
public:
    explicit HostStub(const UUID& parent)
        : LayoutItem(UUID::random(), Rect::make(0, 0, 10, 10), parent)
    {
    }
    std::optional<UUID> element(Point, double) const override { return std::nullopt; }
    std::vector<UUID> elements(const Rect&) const override { return {}; }
    std::shared_ptr<Selectable> selectable(const UUID&) const override { return nullptr; }
    void deleteElements(const std::vector<UUID>&, BaseLayoutEngine&) override { }
};

TEST(TextEditing, BeginAndEnd)
{
    Fixture f;
    auto text = std::make_shared<FakeText>(rect(0, 0, 100, 20), f.layerID());
    auto host = std::make_shared<HostStub>(f.layerID());
    f.engine.add({text, host});
    EXPECT_FALSE(f.engine.textEditing().activeTextEditor());
    f.recorder->clear();
    f.engine.textEditing().beginTextEditing(text);
    EXPECT_EQ(f.engine.textEditing().activeTextEditor(), text);
    EXPECT_EQ(f.engine.scopes().entered().back()->displayName(), "Text");
    // Comparing the whole vector requires exactly one post, with the scope flag as its content.
    EXPECT_EQ(f.recorder->posted, std::vector {flags({&LayoutContext::editingScopeChanged})});

    // Opens the host's scope inside the text scope. The active editor is taken from the innermost
    // scope, so the text stops counting although its scope is still open.
    f.engine.selection().enterElementHost(host);
    EXPECT_FALSE(f.engine.textEditing().activeTextEditor()) << "a text scope with another scope inside it";
    f.engine.textEditing().endTextEditing();
    EXPECT_EQ(f.engine.scopes().entered().size(), 2u) << "another kind of scope is innermost";
    // Makes the text scope innermost again, so that the next endTextEditing has something to end.
    f.engine.selection().exitElementHost();

    // Something is selected before the session ends, so the false selectionChanged flag below
    // shows that ending does not report a selection change.
    f.engine.selection().select(LayoutItems {host}, false);
    f.recorder->clear();
    f.engine.textEditing().endTextEditing();
    EXPECT_EQ(text->unmarks, 1) << "pending input is committed";
    EXPECT_TRUE(f.engine.scopes().entered().empty());
    ASSERT_EQ(f.recorder->posted.size(), 1u);
    EXPECT_TRUE(f.recorder->posted[0].editingScopeChanged);
    EXPECT_FALSE(f.recorder->posted[0].selectionChanged);
    EXPECT_EQ(f.recorder->finished, std::vector<LayoutItems> {LayoutItems {text}});
    // With no session open a second call changes nothing, and the unmark count stays at 1.
    f.engine.textEditing().endTextEditing();
    EXPECT_EQ(text->unmarks, 1);
}

TEST(TextEditing, EnteringPlacesTheCaretInNestedGroups)
{
    Fixture f;
    auto outer = makeGroup(f.layerID());
    auto inner = makeGroup(outer->id());
    auto text = std::make_shared<FakeText>(rect(20, 10, 100, 20), inner->id());
    f.engine.add({outer, inner, text});
    // Selects the outer group so that entering the text has a selection to clear.
    f.engine.selection().select(LayoutItems {outer}, false);
    f.recorder->clear();
    // The batch gathers the scope, selection and caret changes into the single post expected
    // below.
    f.engine.performBatchUpdates(std::nullopt, [&] {
        f.engine.textEditing().enterTextEditing(text, {55, 15});
    });

    // One scope for each enclosing group, outermost first, and then the text's own.
    ASSERT_EQ(f.engine.scopes().entered().size(), 3u);
    EXPECT_EQ(f.engine.scopes().entered()[0]->scopeItem(), outer);
    EXPECT_EQ(f.engine.scopes().entered()[1]->scopeItem(), inner);
    EXPECT_EQ(f.engine.textEditing().activeTextEditor(), text);
    EXPECT_TRUE(f.engine.selection().selectedSelectionIDs().empty());
    // The text's frame starts at (20, 10), so the canvas point (55, 15) becomes (55 - 20, 15 - 10)
    // = (35, 5).
    EXPECT_EQ(text->probed, (Point {35, 5})) << "the point in the item's render space";
    // FakeText turns x = 35 into offset 3, and the zero length makes it a caret instead of a
    // range.
    EXPECT_EQ(text->selection, (TextRange {3, 0}));
    ASSERT_EQ(f.recorder->posted.size(), 1u);
    const LayoutContext& posted = f.recorder->posted[0];
    EXPECT_TRUE(posted.selectionChanged && posted.editingScopeChanged && posted.itemsModified);
    EXPECT_TRUE(posted.customReasons.contains(LayoutChangeReason::textSelection()));
}

TEST(TextEditing, SelectionChangesCarryOnlyTheReason)
{
    Fixture f;
    auto text = std::make_shared<FakeText>(rect(0, 0, 100, 20), f.layerID());
    f.engine.add({text});
    f.recorder->clear();
    f.engine.textEditing().setTextSelection({1, 4}, *text);
    EXPECT_EQ(text->selection, (TextRange {1, 4}));
    // Built from a default context and compared as a whole, so a flag set beside the reason would
    // fail the test.
    LayoutContext expected;
    expected.customReasons.insert(LayoutChangeReason::textSelection());
    EXPECT_EQ(f.recorder->posted, std::vector {expected});
}

} // namespace
} // namespace KQCanvasCore
