/*
 * Checks the state behind the palette's configuration form and the token field for symbol names.
 * The form tests drive the setters, then compare the configuration the form holds with what it
 * shows and what it commits. A recorder stands at the receiving end of the form's two callbacks.
 * The token tests run against a small catalogue whose names are chosen to match in different
 * places and letter cases.
 */
#include "OrvaneAppKit/PreviewControl/PreviewConfigForm.h"
#include "OrvaneAppKit/PreviewControl/SymbolTokenRules.h"
#include "OrvaneCore/Values/PaletteColors.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

// Collects what a form commits and how often it asks to close. The form's callbacks point back to
// this object, so it must outlive the form and stay at the same address.
struct Recorder {
    std::vector<PreviewConfig> commits;
    int closes = 0;
    PreviewConfigForm form(PreviewConfig config, bool adding)
    {
        return PreviewConfigForm(
            std::move(config), adding, [this](const PreviewConfig& c) { commits.push_back(c); },
            [this] { ++closes; });
    }
};

TEST(PreviewConfigForm, EditingCommitsEveryChangeAndAddingOnlyOnAdd)
{
    Recorder editing;
    auto edit = editing.form(PreviewConfig {}, false);
    for (const char* title : {"a", "ab", "abc"})
        edit.setTitle(title);
    edit.setTitle("abc"); // no change, no commit
    ASSERT_EQ(editing.commits.size(), 3u);
    EXPECT_EQ(editing.commits.back().title, "abc");
    // The edits keep the configuration's id, by which a commit can be matched to the entry being
    // edited.
    EXPECT_EQ(editing.commits.back().id, edit.config().id);

    Recorder adding;
    auto add = adding.form(PreviewConfig {}, true);
    add.setWeight(PreviewWeight::black);
    add.setScale(PreviewScale::small);
    add.setMode(PreviewMode::multicolor);
    // While adding, changes gather in the form; add() then commits them together, once, and asks
    // to close once.
    EXPECT_TRUE(adding.commits.empty());
    add.add();
    ASSERT_EQ(adding.commits.size(), 1u);
    EXPECT_EQ(adding.commits[0].weight, PreviewWeight::black);
    EXPECT_EQ(adding.commits[0].scale, PreviewScale::small);
    EXPECT_EQ(adding.commits[0].mode, PreviewMode::multicolor);
    EXPECT_EQ(adding.closes, 1);
}

TEST(PreviewConfigForm, PaletteModeAndAnythingAlongsideStayApart)
{
    Recorder recorder;
    PreviewConfig config;
    config.mode = PreviewMode::palette;
    auto form = recorder.form(config, false);
    EXPECT_FALSE(form.note());
    form.setTextAlongside(true);
    // Turning on text alongside moves the form out of palette mode by itself, and the setMode call
    // below is refused for as long as the text stays.
    EXPECT_EQ(form.config().mode, PreviewMode::hierarchical);
    EXPECT_EQ(form.note(), "Note: Palette mode is incompatible with text alongside.");
    EXPECT_FALSE(form.isPaletteSelectable());
    form.setMode(PreviewMode::palette);
    EXPECT_EQ(form.config().mode, PreviewMode::hierarchical);
    form.setSymbolAlongside(true);
    EXPECT_EQ(form.note(), "Note: Palette mode is incompatible with text and symbol alongside.");
    form.setTextAlongside(false);
    EXPECT_EQ(form.note(), "Note: Palette mode is incompatible with symbol alongside.");
    form.setSymbolAlongside(false);
    EXPECT_FALSE(form.note());
    EXPECT_TRUE(form.isPaletteSelectable());
    // Palette mode can be chosen again but does not come back by itself: the form does not
    // remember the mode it was moved out of.
    EXPECT_EQ(form.config().mode, PreviewMode::hierarchical);
}

TEST(PreviewConfigForm, TextAlongsideShowsAaWithoutStoringIt)
{
    Recorder recorder;
    auto form = recorder.form(PreviewConfig {}, false);
    form.setTextAlongside(true);
    EXPECT_EQ(form.shownAlongsideText(), "Aa");
    // The text shown is a fallback, so the configuration still tells a text never entered from one
    // that was typed.
    EXPECT_FALSE(form.config().alongsideText);
    form.setAlongsideText("");
    EXPECT_EQ(form.config().alongsideText, "");
}

TEST(PreviewConfigForm, ColourPickersFollowTheSourceAndModeAndShowTheFallbacks)
{
    using Role = PreviewConfigForm::ColourRole;
    Recorder recorder;
    PreviewConfig config;
    config.colourSource = PreviewColourSource::custom;
    config.mode = PreviewMode::palette;
    auto form = recorder.form(config, false);
    ASSERT_EQ(form.colourPickers().size(), 3u);
    EXPECT_EQ(form.colourPickers()[0].label, "Primary");
    EXPECT_EQ(form.shownColour(Role::primary), OrvaneCore::RGBAColor::black);
    EXPECT_EQ(form.shownColour(Role::secondary), OrvaneCore::PaletteColors::defaultColours().secondary);
    EXPECT_EQ(form.shownColour(Role::tertiary), OrvaneCore::PaletteColors::defaultColours().tertiary);
    // Setting one colour stores that one alone. The fallbacks shown for the other two must not
    // slip into the configuration with it.
    form.setColour(Role::tertiary, {0.5, 0.5, 0.5, 1});
    EXPECT_FALSE(form.config().customPrimary);
    EXPECT_FALSE(form.config().customSecondary);
    EXPECT_TRUE(form.config().customTertiary);
    // Multicolor mode hides the pickers but keeps the stored tertiary colour, so a change of mode
    // loses no choice.
    form.setMode(PreviewMode::multicolor);
    EXPECT_TRUE(form.colourPickers().empty());
    EXPECT_TRUE(form.config().customTertiary);
    form.setMode(PreviewMode::monochrome);
    ASSERT_EQ(form.colourPickers().size(), 1u);
    EXPECT_EQ(form.colourPickers()[0].label, "Colour");
    // The source is tested as well as the mode: monochrome had one picker with custom colours and
    // has none with the document's.
    form.setColourSource(PreviewColourSource::document);
    EXPECT_TRUE(form.colourPickers().empty());
}

SymbolNameCatalog catalog()
{
    SymbolNameCatalog result;
    result.names = {"bell", "square.and.arrow.up", "arrow.up", "circle.arrow", "arrowshape", "Arrowhead"};
    // The check holds its own copy of the names, so it stays valid after the local result is gone.
    result.isValid = [names = result.names](std::string_view name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    return result;
}

TEST(SymbolTokenRules, CompletionsPutPrefixMatchesFirst)
{
    // Names that start with the query come first, then those that contain it, each group in
    // catalogue order. Arrowhead stays in the second group for both spellings of the query: its
    // capital keeps it from counting as a prefix match, though it still matches as a name that
    // contains the query.
    const auto names = catalog();
    const std::vector<std::string> expected {
        "arrow.up", "arrowshape", "square.and.arrow.up", "circle.arrow", "Arrowhead"};
    EXPECT_EQ(SymbolTokenRules::completions(names, "arrow"), expected);
    EXPECT_EQ(SymbolTokenRules::completions(names, "Arrow"), expected);
    EXPECT_TRUE(SymbolTokenRules::completions(names, "").empty());

    SymbolNameCatalog many;
    for (int i = 0; i < 300; ++i)
        many.names.push_back("x" + std::to_string(i));
    // All 300 names match, and the list is cut at 200.
    EXPECT_EQ(SymbolTokenRules::completions(many, "x").size(), 200u);
}

TEST(SymbolTokenRules, OnlyOneValidNameIsHeld)
{
    const auto names = catalog();
    using Sync = SymbolTokenRules::Sync;
    EXPECT_EQ(SymbolTokenRules::sync(names, {"square.and.arrow.up"}, std::nullopt),
        (Sync {{"square.and.arrow.up"}, "square.and.arrow.up"}));
    // A misspelt name stays in the field as typed but yields no symbol.
    EXPECT_EQ(SymbolTokenRules::sync(names, {"sqare.and.arow"}, std::nullopt),
        (Sync {{"sqare.and.arow"}, std::nullopt}));
    // With two tokens present, the one already held gives way to the new one, so picking a second
    // symbol replaces the first.
    EXPECT_EQ(SymbolTokenRules::sync(names, {"bell", "arrow.up"}, "bell"), (Sync {{"arrow.up"}, "arrow.up"}));
    EXPECT_EQ(SymbolTokenRules::sync(names, {}, "bell"), (Sync {{}, std::nullopt}));
    // Unknown names are filtered out, and the rest keep their order.
    EXPECT_EQ(SymbolTokenRules::validSymbolNames(names, {"bell", "nope", "arrow.up"}),
        (std::vector<std::string> {"bell", "arrow.up"}));
    // This system has no symbol catalogue: nothing is valid.
    EXPECT_TRUE(SymbolTokenRules::validSymbolNames(SymbolNameCatalog::system(), {"bell"}).empty());
}

} // namespace
} // namespace OrvaneAppKit
