#include "OrvaneAppKit/Export/tests/ScriptedExportPanel.h"

#include <gtest/gtest.h>

using namespace OrvaneAppKit;
using OrvaneAppKitTests::ScriptedExportPanel;

TEST(ExportPanelSession, NamingFollowsThePopUpsAndAcceptingCompletesOnce)
{
    ScriptedExportPanel panel;
    std::vector<std::filesystem::path> accepted;

    // A plain panel: no accessory, no suggestion, no type restriction; a pop-up change is harmless.
    auto plain = ExportPanelSession::make();
    panel.answer = [](ExportPanelSession&) { return std::filesystem::path("/tmp/plain"); };
    plain->begin(nullptr, [&](const std::filesystem::path& url) { accepted.push_back(url); });
    EXPECT_TRUE(plain->panel().accessoryRows.empty());
    EXPECT_EQ(plain->panel().nameFieldValue, "");
    EXPECT_TRUE(plain->panel().allowedContentTypes.empty());
    plain->popupChanged();
    EXPECT_EQ(plain->panel().nameFieldValue, "");
    EXPECT_EQ(accepted, (std::vector<std::filesystem::path> {"/tmp/plain"}));

    // A wired pop-up replaces whatever was typed with the computed name.
    auto session = ExportPanelSession::make();
    auto choice = std::make_shared<ExportPopUpButton>(std::vector<std::string> {"File", "Folder"});
    std::weak_ptr<ExportPanelSession> target = session;
    choice->action = [target] { target.lock()->popupChanged(); };
    session->rows.push_back(ExportPanelSession::labeledRow("Scope:", choice));
    session->naming = [choice] {
        return choice->selectedIndex() == 1
            ? ExportPanelSession::Naming {"star", {std::string(ExportPanelSession::folderType)}}
            : ExportPanelSession::Naming {"star.svg", {std::string(ExportPanelSession::svgType)}};
    };
    panel.answer = [&](ExportPanelSession& shown) -> std::optional<std::filesystem::path> {
        EXPECT_EQ(shown.panel().nameFieldValue, "star.svg");
        shown.panel().nameFieldValue = "typed";
        choice->select(1);
        EXPECT_EQ(shown.panel().nameFieldValue, "star");
        EXPECT_EQ(shown.panel().allowedContentTypes, (std::vector<std::string> {"public.folder"}));
        return std::nullopt;
    };
    session->begin(nullptr, [&](const std::filesystem::path& url) { accepted.push_back(url); });
    ASSERT_EQ(session->panel().accessoryRows.size(), 1u);
    // Cancelled: the completion did not run.
    EXPECT_EQ(accepted.size(), 1u);

    // A typed name gets the allowed file type's extension unless it has it; a folder gets none.
    choice->select(0);
    EXPECT_EQ(session->location("/out", "heart"), std::filesystem::path("/out/heart.svg"));
    EXPECT_EQ(session->location("/out", "heart.SVG"), std::filesystem::path("/out/heart.SVG"));
    choice->select(1);
    EXPECT_EQ(session->location("/out", "heart"), std::filesystem::path("/out/heart"));
}
