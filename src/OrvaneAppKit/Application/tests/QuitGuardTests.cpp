/*
 * Checks what is asked before the application quits: the wording of the alert about running
 * exports, and the round through the edited documents. The fixture joins a document controller to
 * an alert presenter that replays scripted answers and to file panels that cancel. Answers must be
 * queued before quit is called, because the whole exchange runs inside that call.
 */
#include "OrvaneAppKit/Application/QuitGuard.h"
#include "OrvaneAppKit/Document/tests/DocumentTestFixture.h"

#include <gtest/gtest.h>

namespace {

using OrvaneAppKit::QuitGuard;

// Completes every request at once without a path, as if the user had cancelled, so a test never
// waits for a file dialogue.
class NoPanels : public platform::FilePanelPresenter {
public:
    void chooseDocumentToOpen(Completion completion) override { completion(std::nullopt); }
    void chooseSaveLocation(const std::string&, const void*, Completion completion) override
    {
        completion(std::nullopt);
    }
};

TEST(QuitGuardTextTest, OneNamedDocumentOrACount)
{
    EXPECT_FALSE(QuitGuard::exportingAlert({}));

    auto one = QuitGuard::exportingAlert({"Star"});
    ASSERT_TRUE(one);
    EXPECT_EQ(one->messageText, "\u201CStar\u201D is still exporting.");
    EXPECT_EQ(one->informativeText,
        "Quitting now abandons the export; some of its files may already have been written.");
    EXPECT_EQ(one->buttons, (std::vector<std::string> {"Cancel", "Quit Anyway"}));
    EXPECT_EQ(one->style, platform::Alert::Style::warning);

    // An empty name is replaced by "A document". From two documents on, the message gives their
    // number and no names.
    EXPECT_EQ(QuitGuard::exportingAlert({""})->messageText, "\u201CA document\u201D is still exporting.");
    EXPECT_EQ(QuitGuard::exportingAlert({"A", "B"})->messageText, "2 documents are still exporting.");
}

class QuitGuardTest : public OrvaneAppKitTests::DocumentTestFixture {
protected:
    // Makes an undoable change, so that the document has unsaved edits.
    static void edit(platform::Document& document)
    {
        // The registered undo does nothing; recording it in a closed undo group is enough to make
        // the document count as edited.
        document.undoManager().beginUndoGrouping();
        document.undoManager().registerUndo(&document, [] {});
        document.undoManager().endUndoGrouping();
    }

    std::optional<bool> quit()
    {
        // Stays empty if run returns without calling back, so comparing the result with true or
        // false also checks that an answer arrived in time.
        std::optional<bool> answer;
        QuitGuard::run(controller, alerts, [&](bool terminate) { answer = terminate; });
        return answer;
    }

    platform::HeadlessAlertPresenter alerts;
    NoPanels panels;
    // Declared after the presenters it is given, so it is built after them and destroyed before
    // them.
    platform::DocumentController controller {[this] { return makeDocument(); }, defaults, alerts, panels};
};

TEST_F(QuitGuardTest, NothingToAskQuitsAtOnce)
{
    controller.newDocument();
    EXPECT_EQ(quit(), true);
    EXPECT_TRUE(alerts.presented().empty());
}

TEST_F(QuitGuardTest, EachEditedDocumentIsAskedAboutAndCancelKeepsItAndTheRestOpen)
{
    auto& first = controller.newDocument();
    auto& second = controller.newDocument();
    edit(first);
    edit(second);

    // "Don't Save" on the first, "Cancel" on the second.
    alerts.script({2});
    // Answers are used up in the order they are queued, one per alert. The numbers are button
    // positions: 0 is Save, 1 is Cancel and 2 is Don't Save.
    alerts.script({1});
    EXPECT_EQ(quit(), false);
    ASSERT_EQ(alerts.presented().size(), 2u);
    EXPECT_NE(alerts.presented()[1].messageText.find(second.displayName()), std::string::npos);
    // The first document was closed as soon as its question was answered, and cancelling at the
    // second does not bring it back.
    ASSERT_EQ(controller.documents().size(), 1u);
    EXPECT_EQ(controller.documents().front().get(), &second);
}

TEST_F(QuitGuardTest, ADocumentWhoseSaveFailsStaysOpenAndTheQuitStops)
{
    const auto gone = folder / "gone";
    std::filesystem::create_directory(gone);
    auto& document = controller.newDocument();
    // This save gives the document a file of its own, so the later Save writes there and needs no
    // panel. The edit has to come afterwards, as saving leaves no unsaved changes.
    ASSERT_TRUE(controller.saveDocument(document, gone / "Star.orv",
        platform::DocumentContainer::Format::singleFile, platform::Document::SaveOperation::saveAs));
    std::filesystem::remove_all(gone);
    edit(document);

    alerts.script({0}); // Save
    EXPECT_EQ(quit(), false);
    ASSERT_EQ(controller.documents().size(), 1u);
    EXPECT_TRUE(controller.documents().front()->isDocumentEdited());
}

} // namespace
