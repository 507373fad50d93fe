/*
 * Checks the rules for symbol names from raw text to finished name. File names and typed text are
 * cleaned up by two different rules, components and suffixes are only judged, and renaming applies
 * that judgement along with checks for clashes. A suffix is typed without its leading dot but
 * stored with it, and the full name is the base name followed by the stored suffix.
 */
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/PasteboardType.h"

#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using Testing::TestDocument;

TEST(NameRuleTest, FileNamesKeepRunsOfASCIILettersAndDigits)
{
    // Folder and extension are dropped, and whatever is not an ASCII letter or digit ends a run.
    // "My Icon (2).svg" thus gives the runs my, icon and 2, "Café" stops before its accent, and a
    // name without runs gives no result.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"My Icon (2).svg", "my.icon.2"},
        {"___.svg", std::nullopt},
        {"Café.svg", "caf"},
        {"/some/folder/Arrow-Up.orvane", "arrow.up"},
        {"plain", "plain"},
    };
    for (const auto& [file, expected] : cases)
        EXPECT_EQ(OrvaneViewModel::sanitisedSymbolName(file), expected) << file;
}

TEST(NameRuleTest, TypedTextBecomesLowerCaseWordsJoinedByDots)
{
    // Unlike file names, typed text keeps accented letters, and a combining accent stays as typed
    // instead of being merged. Letters without case, like symbols, give no name.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"Arrow Up-Right", "arrow.up.right"},
        {"  --Arrow", "arrow"},
        {"arrow..up.", "arrow.up"},
        {"Café 2", "café.2"},
        {"\u2605", std::nullopt},
        {"e\u0301clair", "e\u0301clair"},
        {"\u6f22\u5b57", std::nullopt},
        {"snake_case", "snake.case"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(OrvaneViewModel::sanitisedNameText(text), expected) << text;
}

TEST(NameRuleTest, ComponentsAndSuffixesFollowTheNameRule)
{
    // Digits may come first and need not be ASCII, but capitals, separators and the empty string
    // are refused.
    const std::pair<const char*, bool> components[] = {
        {"fill", true},
        {"Fill", false},
        {"", false},
        {"2x", true},
        {"caf\u00e9", true},
        {"\u0663", true},
        {"a b", false},
        {"a-b", false},
        {"\u2605", false},
    };
    for (const auto& [component, valid] : components)
        EXPECT_EQ(OrvaneViewModel::isValidNameComponent(component), valid) << component;
    // A suffix is valid components joined by single dots, so a doubled, leading or trailing dot
    // fails because it leaves an empty component.
    const std::pair<const char*, bool> suffixes[] = {
        {"circle.fill", true},
        {"Circle", false},
        {"circle..fill", false},
        {"circle_fill", false},
        {".fill", false},
        {"fill.", false},
        {"", false},
        {"2x", true},
    };
    for (const auto& [suffix, valid] : suffixes)
        EXPECT_EQ(OrvaneViewModel::isValidSuffix(suffix), valid) << suffix;
}

TEST(NameRuleTest, RenamesRefuseClashesAndThePrimaryVariant)
{
    TestDocument document;
    const auto primary = OrvaneCore::SampleSymbol::populate(*document.controller, "heart");
    const auto filled
        = document.controller->variants()->newObject(std::nullopt, [](OrvaneCore::VariantModel& variant) {
              variant.setRole(OrvaneCore::VariantRole::separate);
              variant.setNameSuffix(".fill");
          });
    const auto other
        = document.controller->variants()->newObject(std::nullopt, [](OrvaneCore::VariantModel& variant) {
              variant.setRole(OrvaneCore::VariantRole::separate);
              variant.setNameSuffix(".fill.2");
          });
    const auto viewModel = document.open();
    // The suffix is well formed and unused, so only the primary role can explain the refusal.
    EXPECT_FALSE(viewModel->renameVariant(*primary, "slash"));
    EXPECT_FALSE(viewModel->renameVariant(*other, "fill")) << "another variant's suffix";
    EXPECT_FALSE(viewModel->renameVariant(*other, "Fill"));

    // Renaming to the current suffix succeeds without changing whether there is something to undo.
    const bool couldUndo = document.undo->canUndo();
    EXPECT_TRUE(viewModel->renameVariant(*filled, "fill")) << "its own suffix";
    EXPECT_EQ(document.undo->canUndo(), couldUndo);

    // The group is closed by hand before the action name is read, so the rename stands as a
    // finished step.
    document.undo->beginUndoGrouping();
    EXPECT_TRUE(viewModel->renameVariant(*other, "circle"));
    document.undo->endUndoGrouping();
    // The typed "circle" is stored with its dot added.
    EXPECT_EQ(other->nameSuffix(), ".circle");
    EXPECT_EQ(document.undo->undoActionName(), "Rename Variant");

    const std::string base = document.controller->document()->symbolName();
    EXPECT_TRUE(viewModel->renameBaseName(base));
    EXPECT_FALSE(viewModel->renameBaseName("Heart"));
    document.undo->beginUndoGrouping();
    EXPECT_TRUE(viewModel->renameBaseName("star"));
    document.undo->endUndoGrouping();
    EXPECT_EQ(document.undo->undoActionName(), "Rename Symbol");
    EXPECT_EQ(viewModel->fullSymbolName(*other), "star.circle");

    // A pasteboard with its own name keeps the test away from the user's clipboard.
    auto& pasteboard = platform::Pasteboard::withName("orvane.tests.names");
    viewModel->copySymbolName(*filled, pasteboard);
    // The copied name already has the new base, so it is put together at the time of copying.
    EXPECT_EQ(pasteboard.string(platform::PasteboardType::utf8PlainText), "star.fill");
}

} // namespace
} // namespace OrvaneAppKit
