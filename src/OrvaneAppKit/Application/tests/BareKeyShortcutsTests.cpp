/*
 * Checks what a bare key press leads to: picking a tool, resetting or swapping paints, sending an
 * action with a tag, toggling the palettes, or passing the key on. The first test runs a table of
 * keys and modifiers through BareKeyShortcuts::decide in a context where shortcuts work. The
 * second starts from the same context and changes one condition at a time, to show which ones hold
 * shortcuts back.
 */
#include "OrvaneAppKit/Application/BareKeyShortcuts.h"

#include <gtest/gtest.h>

namespace {

using OrvaneAppKit::BareKeyShortcuts;
using OrvaneAppKit::ToolKind;
using Kind = BareKeyShortcuts::Decision::Kind;
using KeyWindow = BareKeyShortcuts::KeyWindow;
using platform::ModifierFlags;

// Builds the situation in which shortcuts work: a document window is key and has a view model, and
// the remaining fields keep their defaults. Tests of a blocked key change one field afterwards, so
// that field is the only possible reason for the key being passed on.
BareKeyShortcuts::Context documentKey(std::string characters, ModifierFlags modifiers = ModifierFlags::none)
{
    BareKeyShortcuts::Context context;
    context.characters = std::move(characters);
    context.modifiers = modifiers;
    context.hasFrontmostViewModel = true;
    context.keyWindow = KeyWindow::document;
    return context;
}

TEST(BareKeyShortcutsTest, KeysPickToolsPresentationsAndPaints)
{
    struct Case {
        const char* characters;
        ModifierFlags modifiers;
        Kind kind;
        std::optional<ToolKind> tool;
        const char* action;
        int tag;
    };
    const auto none = ModifierFlags::none;
    const auto shift = ModifierFlags::shift;
    // Shift is part of the match: x needs it to swap paints, while v with it is passed on. Tags
    // count from the first key of each group, so 7 gives 7 - 4 = 3 for changeRenderMode:, and 0
    // comes after 9, giving tag 2 for changeSizeMode:.
    const std::vector<Case> cases = {
        {"v", none, Kind::selectTool, ToolKind::select, "", 0},
        {"V", none, Kind::selectTool, ToolKind::select, "", 0},
        {"p", none, Kind::selectTool, ToolKind::pen, "", 0},
        {"r", none, Kind::selectTool, ToolKind::rectangle, "", 0},
        {"m", none, Kind::selectTool, ToolKind::rectangle, "", 0},
        {"\\", none, Kind::selectTool, ToolKind::line, "", 0},
        {"t", none, Kind::selectTool, ToolKind::text, "", 0},
        {"d", none, Kind::resetPaints, std::nullopt, "", 0},
        {"x", shift, Kind::swapFillAndStroke, std::nullopt, "", 0},
        {"X", shift, Kind::swapFillAndStroke, std::nullopt, "", 0},
        {"v", shift, Kind::passOn, std::nullopt, "", 0},
        {"1", none, Kind::sendPresentation, std::nullopt, "changeWeight:", 0},
        {"2", none, Kind::sendPresentation, std::nullopt, "changeWeight:", 1},
        {"3", none, Kind::sendPresentation, std::nullopt, "changeWeight:", 2},
        {"4", none, Kind::sendPresentation, std::nullopt, "changeRenderMode:", 0},
        {"7", none, Kind::sendPresentation, std::nullopt, "changeRenderMode:", 3},
        {"8", none, Kind::sendPresentation, std::nullopt, "changeSizeMode:", 0},
        {"9", none, Kind::sendPresentation, std::nullopt, "changeSizeMode:", 1},
        {"0", none, Kind::sendPresentation, std::nullopt, "changeSizeMode:", 2},
        {"\t", none, Kind::toggleHideAllPalettes, std::nullopt, "", 0},
        {"q", none, Kind::passOn, std::nullopt, "", 0},
        {"ab", none, Kind::passOn, std::nullopt, "", 0},
        {"", none, Kind::passOn, std::nullopt, "", 0},
        // Caps lock and the function-key flag do not count as modifiers.
        {"o", ModifierFlags::capsLock | ModifierFlags::function, Kind::selectTool, ToolKind::ellipse, "", 0},
        {"v", ModifierFlags::command, Kind::passOn, std::nullopt, "", 0},
        {"v", ModifierFlags::control, Kind::passOn, std::nullopt, "", 0},
        {"2", ModifierFlags::option, Kind::passOn, std::nullopt, "", 0},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.characters);
        const auto decision = BareKeyShortcuts::decide(documentKey(each.characters, each.modifiers));
        EXPECT_EQ(decision.kind, each.kind);
        // Tool, action and tag are compared for passed-on keys too, so such a decision must carry
        // no tool, an empty action and tag 0.
        EXPECT_EQ(decision.tool, each.tool);
        EXPECT_EQ(decision.action, each.action);
        EXPECT_EQ(decision.tag, each.tag);
    }
}

TEST(BareKeyShortcutsTest, TypingTextAndOtherWindowsKeepTheirKeys)
{
    auto typing = documentKey("v");
    typing.firstResponderIsText = true;
    EXPECT_EQ(BareKeyShortcuts::decide(typing).kind, Kind::passOn);

    // The text responder flag keeps its default here, so canvas editing must hold the key back by
    // itself.
    auto canvasText = documentKey("v");
    canvasText.canvasTextEditorActive = true;
    EXPECT_EQ(BareKeyShortcuts::decide(canvasText).kind, Kind::passOn);

    auto modal = documentKey("r");
    modal.hasModalWindow = true;
    EXPECT_EQ(BareKeyShortcuts::decide(modal).kind, Kind::passOn);

    auto noDocument = documentKey("r");
    noDocument.hasFrontmostViewModel = false;
    EXPECT_EQ(BareKeyShortcuts::decide(noDocument).kind, Kind::passOn);

    auto settings = documentKey("r");
    settings.keyWindow = KeyWindow::other;
    EXPECT_EQ(BareKeyShortcuts::decide(settings).kind, Kind::passOn);

    // A palette with the keyboard picks tools but does not take Tab.
    auto palette = documentKey("r");
    palette.keyWindow = KeyWindow::palette;
    EXPECT_EQ(BareKeyShortcuts::decide(palette).kind, Kind::selectTool);
    // Only the key changes; in a document window the same Tab toggles the palettes.
    palette.characters = "\t";
    EXPECT_EQ(BareKeyShortcuts::decide(palette).kind, Kind::passOn);
}

} // namespace
