/*
 * Checks the titles and enabled states that menu commands get from a plain state value, and the
 * version text used in the support mail. No window or document is needed, since each case sets
 * only the fields it is about.
 */
#include "OrvaneAppKit/Application/ApplicationCommands.h"

#include <gtest/gtest.h>

namespace {

using OrvaneAppKit::ApplicationCommands;
using State = ApplicationCommands::State;
using Validation = ApplicationCommands::Validation;

TEST(ApplicationCommandsTest, TitlesFollowThePalettesAndNoDocumentDisablesDocumentCommands)
{
    State none;
    EXPECT_EQ(ApplicationCommands::validate("toggleHideAllPalettes:", none),
        (Validation {false, "Hide All Palettes"}));
    for (auto action : {"placeIntoDocumentGate:", "exportFromDocumentGate:", "newInspector:",
             "arrangePalettesAroundFrontmostDocument:", "positionFrontmostDocumentAndPalettes:"})
        EXPECT_FALSE(ApplicationCommands::validate(action, none).enabled) << action;
    EXPECT_EQ(
        ApplicationCommands::validate("renameSelectedLayer:", none), (Validation {false, "Rename Layer"}));
    // The website command needs no document, and the missing title means that validation offers
    // none.
    EXPECT_EQ(ApplicationCommands::validate("visitWebsite:", none), (Validation {true, std::nullopt}));

    State two;
    // The title follows the count: two open inspectors give the plural and one the singular.
    two.openInspectors = 2;
    EXPECT_EQ(
        ApplicationCommands::validate("toggleInspectors:", two), (Validation {true, "Hide Inspectors"}));
    two.openInspectors = 1;
    EXPECT_EQ(ApplicationCommands::validate("toggleInspectors:", two).title, "Hide Inspector");

    State hidden;
    // Hiding all palettes outweighs the layers palette's own flag, so the title offers to show it
    // although layersVisible is true.
    hidden.hideAllActive = true;
    hidden.layersVisible = true;
    hidden.documentIsFrontmost = true;
    EXPECT_EQ(ApplicationCommands::validate("toggleLayers:", hidden), (Validation {true, "Show Layers"}));
    EXPECT_EQ(ApplicationCommands::validate("toggleHideAllPalettes:", hidden).title, "Restore All Palettes");

    State group;
    group.renameTargetKind = "Group";
    EXPECT_EQ(
        ApplicationCommands::validate("renameSelectedLayer:", group), (Validation {true, "Rename Group"}));
    // The state keeps its rename target from above, and documentIsFrontmost is still unset, yet
    // the preview command is enabled.
    group.previewOpen = true;
    EXPECT_EQ(ApplicationCommands::validate("togglePreview:", group), (Validation {true, "Hide Preview"}));
}

TEST(ApplicationCommandsTest, SupportMailSubjectCarriesTheVersionWhenThereIsOne)
{
    EXPECT_EQ(ApplicationCommands::versionDescription("1.2", "45"), "1.2 (45)");
    EXPECT_EQ(ApplicationCommands::versionDescription("1.2", std::nullopt), "1.2");
    // A build number alone is introduced by a word, while beside a version it stands in
    // parentheses.
    EXPECT_EQ(ApplicationCommands::versionDescription(std::nullopt, "45"), "build 45");
    EXPECT_EQ(ApplicationCommands::versionDescription(std::nullopt, std::nullopt), std::nullopt);
    EXPECT_EQ(ApplicationCommands::supportMailURL(std::nullopt, std::nullopt),
        "mailto:support@orvane.org?subject=Orvane%20Support");
    // Spaces become %20 and parentheses %28 and %29, so the subject reads "Orvane Support (1.2
    // (45))": the version description, with its own parentheses, inside another pair.
    EXPECT_EQ(ApplicationCommands::supportMailURL("1.2", "45"),
        "mailto:support@orvane.org?subject=Orvane%20Support%20%281.2%20%2845%29%29");
}

} // namespace
