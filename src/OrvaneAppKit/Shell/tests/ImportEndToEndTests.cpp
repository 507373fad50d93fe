// File ▸ Import in the running editor, as a person uses it: the menu opens a real file panel, the
// chosen symbol template becomes a new document in a window of its own, and a file that is not a
// template gets an alert and no document.
#include "EditorEndToEndFixture.h"
#include "ShellTestApplication.h"
#include "support/ui/UiTestDriver.h"

#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Shell/OrvaneApplication.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "OrvaneCore/Template/SFSymbolExporter.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using OrvaneAppKit::OrvaneApplication;
using OrvaneAppKit::ShellWindow;
using OrvaneTestSupport::UiTestDriver;

class EditorEndToEndImportTest : public OrvaneShellTests::EditorEndToEndFixture {
protected:
    // Walks down the menus one title at a time: the first is looked up in the menu bar, the second
    // in the submenu of the first, and so on. A failed ASSERT returns from this helper alone, so
    // the calling test goes on to its next step.
    static void chooseImport(ShellWindow& window)
    {
        QList<QAction*> actions = window.mainWindow()->menuBar()->actions();
        for (const QString title : {"File", "Import", "SF Symbol from File\u2026"}) {
            QAction* found = nullptr;
            for (QAction* action : actions)
                if (OrvaneShellTests::shownTitle(action->text()) == title)
                    found = action;
            ASSERT_NE(found, nullptr) << title.toStdString();
            // An action without a submenu is the item itself, so the walk ends here. Requiring it
            // to be enabled reports a greyed-out item at once, instead of later as a panel that
            // never came.
            if (!found->menu()) {
                ASSERT_TRUE(found->isEnabled());
                // This has to return while the panel is still open. A panel that ran its own event
                // loop inside the trigger would hold the test here, with nobody left to fill it
                // in.
                found->trigger();
                settle();
                return;
            }
            // The menu never pops up on screen, so its signal is emitted by hand to run whatever
            // fills or enables the items on opening. The actions are read only after that, since
            // they may have been replaced.
            found->menu()->aboutToShow();
            settle(30);
            actions = found->menu()->actions();
        }
    }

    static QFileDialog* importPanel()
    {
        // Polls for about one second (50 rounds of at least 20 ms), running the event loop in
        // between so that the panel can appear. The result is null when none did.
        for (int attempt = 0; attempt < 50; ++attempt) {
            for (auto* widget : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible())
                    return dialog;
            settle(20);
        }
        return nullptr;
    }

    static QMessageBox* openAlert()
    {
        // The same one-second wait as for the panel, but over nested widgets too. A caller that
        // expects no alert pays the whole second before it gets its null.
        for (int attempt = 0; attempt < 50; ++attempt) {
            for (auto* widget : QApplication::allWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
                    return box;
            settle(20);
        }
        return nullptr;
    }

    void choose(const std::filesystem::path& file)
    {
        auto* panel = importPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->objectName().toStdString(), "importSFSymbolPanel");
        // Typed into the panel's name field and confirmed with its Open button, as a person would.
        auto* name = panel->findChild<QLineEdit*>("fileNameEdit");
        // The name field and the button box are children of Qt's own file dialog. They can be
        // found because testApplication() turns native dialogs off.
        auto* buttons = panel->findChild<QDialogButtonBox*>();
        ASSERT_NE(name, nullptr);
        ASSERT_NE(buttons, nullptr);
        name->setText(QString::fromStdString(file.string()));
        buttons->button(QDialogButtonBox::Open)->click();
        settle();
    }
};

TEST_F(EditorEndToEndImportTest, ATemplateChosenInTheImportPanelOpensAsANewDocument)
{
    // The input is exported from a sample symbol instead of being stored as a fixture, so the test
    // covers the way out to a template and back in.
    auto source = OrvaneCore::OrvaneModelController::create();
    OrvaneCore::SampleSymbol::populate(*source, "sample");
    const OrvaneCore::SFSymbolExporter exporter(
        OrvaneCore::SFTemplateVersion::sfSymbols7, OrvaneCore::SFMasterSet::threeSmallWeights);
    std::vector<std::string> warnings;
    const auto svg = exporter.svg(*source, {}, {}, warnings);
    ASSERT_TRUE(svg);
    // The file's name matters: the imported symbol is expected to be called "badge" after it, not
    // "sample" as in the document it was exported from.
    const auto file = folder / "badge.svg";
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the editor reads it.
    std::ofstream(file) << *svg;

    auto application = start({});
    auto& first = shown(*application);
    // The program may open documents of its own at launch, so the checks below count from here.
    const auto before = application->documentController().documents().size();
    chooseImport(first);
    choose(file);

    const auto& documents = application->documentController().documents();
    // An alert here would explain a missing document, so its text is reported first. The failure
    // isn't fatal, and the count below is still checked.
    if (auto* unexpected = openAlert())
        ADD_FAILURE() << unexpected->text().toStdString() << " / "
                      << unexpected->informativeText().toStdString();
    // Fatal, because the lines below take the last document to be the imported one.
    ASSERT_EQ(documents.size(), before + 1);
    auto& imported = static_cast<OrvaneAppKit::OrvaneDocument&>(*documents.back());
    EXPECT_EQ(imported.modelController()->document()->symbolName(), "badge");
    EXPECT_EQ(imported.modelController()->shapes()->all().size(), 2u);
    EXPECT_TRUE(imported.isDocumentEdited());
    auto* window = application->windowOf(imported);
    ASSERT_NE(window, nullptr);
    settle(300);
    UiTestDriver::saveScreenshot(
        *window->mainWindow(), OrvaneShellTests::screenshotFolder() / "import-1-template.png");

    // A plain file is no template: one alert, no document.
    const auto plain = folder / "plain.svg";
    std::ofstream(plain) << "<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=\"M0 0h10v10z\"/></svg>";
    chooseImport(*window);
    choose(plain);
    auto* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->text().toStdString(), "This file isn't an SF Symbol.");
    // The picture has to be taken before accept() closes the alert.
    alert->grab().save(QString::fromStdString(
        (OrvaneShellTests::screenshotFolder() / "import-2-not-a-template.png").string()));
    alert->accept();
    settle();
    // Still one more than at the start: the template added a document and the plain file added
    // none.
    EXPECT_EQ(application->documentController().documents().size(), before + 1);
}

} // namespace
