// File ▸ Export in the running editor, as a person uses it: each artwork command opens the export
// panel with its accessory rows, the choices made there decide what is written, Export writes the
// files into the chosen folder, and a PNG export shows its progress and can be stopped.
#include "EditorEndToEndFixture.h"
#include "ScreenReference.h"
#include "ShellTestApplication.h"
#include "support/TemporaryDirectory.h"
#include "support/ui/UiTestDriver.h"

#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Import/SFSymbolImporter.h"
#include "OrvaneAppKitWidgets/Shell/OrvaneApplication.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/ui/DocumentContainer.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

using OrvaneAppKitWidgets::OrvaneApplication;
using OrvaneAppKitWidgets::ShellWindow;
using OrvaneTestSupport::namesIn;
using OrvaneTestSupport::UiTestDriver;

// Works the export panels and the asset catalog chooser through their named child widgets, then
// looks at the files they leave behind. A test writes a sample document, starts the application on
// it, opens a panel from the menu or by shortcut, fills it in and presses its button. Exports may
// go on in the background, so waitForExport() comes before their files are read. Panels and
// questions are looked up among all live widgets, so one that stays open after a cancel has to be
// closed before the next lookup.
class EditorEndToEndExportTest : public OrvaneShellTests::EditorEndToEndFixture {
protected:
    // The sample symbol, in as many separate variants as asked; with a backdrop, each also holds a
    // large square, so that its images take a while to draw.
    std::filesystem::path sampleDocument(int variants = 1, bool backdrop = false)
    {
        // Builds the document with a controller of its own and writes it to disk, so the
        // application under test opens it like any other file.
        auto controller = OrvaneCore::OrvaneModelController::create();
        for (int index = 0; index < variants; ++index) {
            auto variant = OrvaneCore::SampleSymbol::populate(*controller, "sample");
            // Backdrops large enough that drawing them at a high resolution keeps an export running
            // for a while, even in the optimised build.
            for (int layer = 0; backdrop && layer < 6; ++layer) {
                // The six shapes are ellipses with one common centre, each a little smaller than
                // the last. Layer 0 runs from -40 to 110 and layer 5 from -35 to 105, both centred
                // on 35. They go into the first layer of the variant's primary alternate.
                controller->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& shape) {
                    shape.setParentLayerID(variant->primaryAlternate()->orderedLayers().front()->id());
                    shape.setGeometry(OrvaneCore::ShapeGeometry::ellipse(
                        platform::Rect::make(-40 + layer, -40 + layer, 150 - 2 * layer, 150 - 2 * layer)));
                    shape.setFill(OrvaneCore::Paint::defaultPaint());
                });
            }
            // The first variant keeps the plain name and the later ones get a suffix. With two
            // variants the names are "sample" and "sample.v1", which the catalog test looks for as
            // symbol sets.
            if (index > 0) {
                variant->setNameSuffix(".v" + std::to_string(index));
                variant->setRole(OrvaneCore::VariantRole::separate);
                variant->setZOrder(index);
            }
        }
        const auto path = folder / "Export.orv";
        platform::DocumentContainer::write(
            *controller->makeFileWrapper(), path, platform::DocumentContainer::Format::singleFile);
        return path;
    }

    // Goes down one menu level for each title and triggers the first entry that has no submenu. A
    // failed ASSERT leaves only this helper, not the test, so callers check for the panel
    // themselves afterwards.
    static void chooseExport(ShellWindow& window, const QString& item)
    {
        QList<QAction*> actions = window.mainWindow()->menuBar()->actions();
        for (const QString& title : {QStringLiteral("File"), QStringLiteral("Export"), item}) {
            QAction* found = nullptr;
            for (QAction* action : actions)
                if (OrvaneShellTests::shownTitle(action->text()) == title)
                    found = action;
            ASSERT_NE(found, nullptr) << title.toStdString();
            if (!found->menu()) {
                // A disabled action ignores trigger(), and the failure would otherwise show up
                // only later, as a panel that never opened.
                ASSERT_TRUE(found->isEnabled()) << title.toStdString();
                found->trigger();
                settle();
                return;
            }
            // The menu is never popped up here, so its signal is emitted by hand. Anything that
            // fills or updates the entries on opening then runs before they are read.
            found->menu()->aboutToShow();
            settle(30);
            actions = found->menu()->actions();
        }
    }

    // Polls until a visible dialog with this object name turns up. Visibility matters because a
    // closed panel may still be among the live widgets. Null after 50 rounds means that none
    // opened.
    static QDialog* exportPanel()
    {
        for (int attempt = 0; attempt < 50; ++attempt) {
            for (auto* widget : QApplication::allWidgets())
                if (auto* dialog = qobject_cast<QDialog*>(widget);
                    dialog && dialog->isVisible() && dialog->objectName() == "exportPanel")
                    return dialog;
            settle(20);
        }
        return nullptr;
    }

    // Chooses the folder, picks the pop-up items, shows the panel for the record and exports.
    void exportInto(const std::filesystem::path& where, const std::vector<std::pair<QString, int>>& choices,
        const std::string& shot, const QString& expectedName)
    {
        auto* panel = exportPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->isModal());
        for (const auto& [name, index] : choices) {
            auto* box = panel->findChild<QComboBox*>(name);
            ASSERT_NE(box, nullptr) << name.toStdString();
            // setCurrentIndex() does not emit activated(), which Qt sends only for a choice made
            // by the user, so it is emitted by hand to reach handlers connected to it.
            box->setCurrentIndex(index);
            box->activated(index);
            settle(30);
        }
        // Checked after the choices, because they change the proposed name: Plain SVG proposes
        // "sample-plain.svg" as a single file but "sample-svg" once every weight is chosen.
        EXPECT_EQ(panel->findChild<QLineEdit*>("nameField")->text(), expectedName);
        panel->findChild<QLineEdit*>("directoryField")->setText(QString::fromStdString(where.string()));
        settle(30);
        UiTestDriver::saveScreenshot(*panel, OrvaneShellTests::screenshotFolder() / (shot + ".png"));
        // The accessory rows against their reference (the folder field shows a temporary path).
        auto* accessory = panel->findChild<QWidget*>("accessoryView");
        ASSERT_NE(accessory, nullptr);
        // Only the accessory rows are compared with the stored picture. The screenshot of the
        // whole panel above is saved without being compared.
        EXPECT_TRUE(OrvaneShellTests::matchesReference(accessory->grab().toImage(), shot + "-rows"));
        panel->findChild<QPushButton*>("exportButton")->click();
        settle();
    }

    // The question whether to replace what is there, when one is up; the panel is gone once it
    // has been answered.
    static QMessageBox* replaceQuestion()
    {
        // Looks once and does not wait, so settle() has to come first. Null is a useful answer
        // here: several tests rely on it to show that nothing was asked.
        for (auto* widget : QApplication::allWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget);
                box && box->isVisible() && box->objectName() == "replaceExistingAlert")
                return box;
        return nullptr;
    }

    // A file that is missing or cannot be read gives an empty string, not a failure.
    static std::string contentsOf(const std::filesystem::path& file)
    {
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Exports run in the background; their files are in place once the document is idle again.
    static void waitForExport(OrvaneAppKit::OrvaneDocument& exported)
    {
        // Returns at once when nothing is running, so it can also follow a cancelled export. If
        // work is still going after 500 rounds the check below fails, but the test goes on.
        for (int attempt = 0; attempt < 500 && exported.hasBackgroundWork(); ++attempt)
            settle(20);
        EXPECT_FALSE(exported.hasBackgroundWork());
    }
};

TEST_F(EditorEndToEndExportTest, EachExportCommandWritesIntoTheChosenFolder)
{
    auto application = start({sampleDocument(2)});
    auto& window = shown(*application);
    const auto out = folder / "out";
    std::filesystem::create_directories(out);

    auto& exported = document(*application);
    chooseExport(window, QStringLiteral("Plain SVG\u2026"));
    exportInto(out, {{"weightsPopUp", 1}}, "export-1-svg-panel", "sample-svg");
    waitForExport(exported);
    // The whole list is compared, so an extra file in the folder fails as much as a missing one.
    EXPECT_EQ(namesIn(out / "sample-svg"),
        (std::vector<std::string> {"sample-black.svg", "sample-regular.svg", "sample-ultralight.svg"}));

    chooseExport(window, QStringLiteral("PDF\u2026"));
    exportInto(out, {}, "export-2-pdf-panel", "sample.pdf");
    waitForExport(exported);
    EXPECT_TRUE(std::filesystem::is_regular_file(out / "sample.pdf"));

    chooseExport(window, QStringLiteral("Android\u2026"));
    exportInto(out, {{"scopePopUp", 1}}, "export-3-android-panel", "ic_sample");
    // Read straight after the click has settled, with no waitForExport(), so these files have to
    // be in place by then.
    EXPECT_EQ(namesIn(out / "ic_sample").size(), 6u);

    chooseExport(window, QStringLiteral("PNG\u2026"));
    exportInto(out, {}, "export-4-png-panel", "sample.png");
    waitForExport(exported);
    EXPECT_TRUE(std::filesystem::is_regular_file(out / "sample.png"));

    // Cancelling the panel writes nothing.
    chooseExport(window, QStringLiteral("PDF\u2026"));
    auto* panel = exportPanel();
    ASSERT_NE(panel, nullptr);
    // This folder does not exist, so an export that ran in spite of the cancel would have to
    // create it. Its absence below is the proof that nothing was written.
    panel->findChild<QLineEdit*>("directoryField")
        ->setText(QString::fromStdString((folder / "never").string()));
    panel->reject();
    settle();
    EXPECT_FALSE(std::filesystem::exists(folder / "never"));
}

TEST_F(EditorEndToEndExportTest, APNGExportShowsItsProgressAndCanBeStopped)
{
    // Forty variants with six backdrops each make 240 large shapes, which together with the raised
    // resolution keep the export going long enough to be stopped.
    auto application = start({sampleDocument(40, true)});
    auto& window = shown(*application);
    chooseExport(window, QStringLiteral("PNG\u2026"));
    auto* panel = exportPanel();
    ASSERT_NE(panel, nullptr);
    auto* dpi = panel->findChild<QLineEdit*>("dpiField");
    ASSERT_NE(dpi, nullptr);
    dpi->setText(QStringLiteral("1200"));
    // setText() does not emit textEdited(), which Qt sends only for typing, so the signal is
    // emitted by hand with the same text.
    dpi->textEdited(QStringLiteral("1200"));
    settle(30);
    exportInto(folder.path(), {{"scopePopUp", 1}}, "export-5-png-all", "sample-png");

    auto& exported = document(*application);
    // The rest of the test needs an export in progress; one that had already ended would have no
    // stop button to press.
    ASSERT_TRUE(exported.hasBackgroundWork()) << "the export ended before it could be stopped";
    QToolButton* stop = nullptr;
    // Short rounds, so that the button is caught soon after it appears. The loop also ends when
    // the work does, and the message below then tells that case from a display that never came.
    for (int attempt = 0; attempt < 400 && !stop && exported.hasBackgroundWork(); ++attempt) {
        settle(5);
        for (auto* button : window.mainWindow()->findChildren<QToolButton*>("progressCancelButton"))
            if (button->isVisible())
                stop = button;
    }
    ASSERT_NE(stop, nullptr)
        << "no progress display with a stop button; running " << exported.hasBackgroundWork() << ", buttons "
        << window.mainWindow()->findChildren<QToolButton*>("progressCancelButton").size();
    UiTestDriver::saveScreenshot(
        *window.mainWindow(), OrvaneShellTests::screenshotFolder() / "export-6-png-progress.png");
    stop->click();
    // Allows up to 1000 rounds, twice as many as waitForExport(), for the work in hand to wind
    // down after the stop.
    for (int attempt = 0; attempt < 1000 && exported.hasBackgroundWork(); ++attempt)
        settle(20);
    EXPECT_FALSE(exported.hasBackgroundWork());
    // Stopping must leave no images behind, not even those finished before the click.
    EXPECT_TRUE(namesIn(folder / "sample-png").empty());
    // The button is used again after the export has ended, so it has to be hidden at that point,
    // not deleted.
    EXPECT_FALSE(stop->isVisible());
}

TEST_F(EditorEndToEndExportTest, TheSymbolTemplateExportAndTheCatalogSyncAskThroughTheirPanels)
{
    auto application = start({sampleDocument(2)});
    auto& window = shown(*application);
    auto& exported = document(*application);

    // Ctrl+E: the template export panel, with a scope row since two variants make two files.
    UiTestDriver::pressKey(canvasOf(window), Qt::Key_E, Qt::ControlModifier, "e");
    settle();
    auto* panel = exportPanel();
    ASSERT_NE(panel, nullptr) << "Ctrl+E opened no export panel";
    ASSERT_NE(panel->findChild<QComboBox*>("scopePopUp"), nullptr);
    ASSERT_NE(panel->findChild<QComboBox*>("formatPopUp"), nullptr);
    EXPECT_TRUE(panel->findChild<QLineEdit*>("nameField")->text().startsWith("sample"));
    // This folder serves twice: as the target of the template export, and further down as the
    // plain folder that the catalog chooser has to refuse.
    const auto where = folder / "out 2";
    std::filesystem::create_directory(where);
    panel->findChild<QLineEdit*>("directoryField")->setText(QString::fromStdString(where.string()));
    panel->findChild<QPushButton*>("exportButton")->click();
    settle();
    waitForExport(exported);
    std::ifstream written(where / "sample.svg");
    const std::string svg {std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>()};
    EXPECT_TRUE(OrvaneAppKit::SFSymbolImporter::looksLikeSFSymbol(svg)) << "no symbol template written";

    // Sync to Asset Catalog…: the chooser refuses a plain folder and makes a catalog typed anew.
    ASSERT_TRUE(application->dispatcher().sendAction("syncToAssetCatalog:", nullptr, nullptr));
    settle();
    QFileDialog* chooser = nullptr;
    // settle() sits in the loop's step, so it runs after each pass, including the one that finds
    // the chooser, which gives the dialog one more round before it is used.
    for (int attempt = 0; attempt < 50 && !chooser; ++attempt, settle(20))
        for (auto* widget : QApplication::allWidgets())
            if (auto* dialog = qobject_cast<QFileDialog*>(widget);
                dialog && dialog->isVisible() && dialog->objectName() == "assetCatalogPanel")
                chooser = dialog;
    ASSERT_NE(chooser, nullptr) << "no asset catalog chooser";
    chooser->setDirectory(QString::fromStdString(folder.path().string()));
    auto* name = chooser->findChild<QLineEdit*>("fileNameEdit");
    auto* buttons = chooser->findChild<QDialogButtonBox*>();
    ASSERT_NE(name, nullptr);
    ASSERT_NE(buttons, nullptr);
    name->setText("out 2");
    buttons->button(QDialogButtonBox::Open)->click();
    settle();
    // The refusal is looked up below the chooser, so it has to be the chooser's child.
    auto* refusal = chooser->findChild<QMessageBox*>("assetCatalogRefusal");
    ASSERT_NE(refusal, nullptr) << "a plain folder was taken for a catalog";
    EXPECT_EQ(refusal->text().toStdString(), "That isn\u2019t an asset catalog.");
    refusal->accept();
    settle();
    // The refusal must leave the chooser open, because the same dialog is used for the next
    // attempt.
    ASSERT_TRUE(chooser->isVisible());
    // Typed without an extension; the catalog is expected as "Icons.xcassets".
    name->setText("Icons");
    auto* create = chooser->findChild<QPushButton*>("newAssetCatalogButton");
    ASSERT_NE(create, nullptr);
    create->click();
    settle();
    waitForExport(exported);
    const auto catalog = folder / "Icons.xcassets";
    EXPECT_TRUE(std::filesystem::exists(catalog / "Contents.json"));
    EXPECT_TRUE(std::filesystem::exists(catalog / "sample.symbolset" / "Contents.json"));
    // The second variant gets a symbol set of its own, named with its suffix.
    EXPECT_TRUE(std::filesystem::exists(catalog / "sample.v1.symbolset"));
    // Making the catalog also links it to the document, which is how a later sync can know its
    // target.
    EXPECT_EQ(exported.resolvedAssetCatalogURL(), catalog);
}

// The target is written and asked about several times, and two snapshots tell what happened.
// `template_` holds the symbol template and has to survive the first Cancel; `plain` holds the SVG
// that replaced it and has to survive the second. The last parts check folders and a second
// document.
TEST_F(
    EditorEndToEndExportTest, AnExportOntoSomethingThereAlreadyAsksBeforeReplacingItInTheDocumentsLastFolder)
{
    auto application = start({sampleDocument()});
    auto& window = shown(*application);
    auto& exported = document(*application);
    const auto where = folder / "exports 2026";
    std::filesystem::create_directory(where);

    // The first template export of the document opens in the document's own folder and writes the
    // template.
    UiTestDriver::pressKey(canvasOf(window), Qt::Key_E, Qt::ControlModifier, "e");
    settle();
    auto* panel = exportPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->findChild<QLineEdit*>("directoryField")->text().toStdString(),
        exported.fileURL()->parent_path().string());
    panel->findChild<QLineEdit*>("directoryField")->setText(QString::fromStdString(where.string()));
    panel->findChild<QPushButton*>("exportButton")->click();
    settle();
    // The folder was created empty just above, so a question here would be a false alarm.
    EXPECT_EQ(replaceQuestion(), nullptr) << "nothing was there to replace";
    waitForExport(exported);
    const auto template_ = contentsOf(where / "sample.svg");
    // Makes sure that the snapshot is a real template. An empty one would make the comparisons
    // below meaningless.
    ASSERT_TRUE(OrvaneAppKit::SFSymbolImporter::looksLikeSFSymbol(template_));

    // Plain SVG opens in that folder with a name of its own; given the template's name, Export asks
    // first, naming the file, and Cancel goes back to the panel with the template untouched.
    chooseExport(window, QStringLiteral("Plain SVG\u2026"));
    panel = exportPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->findChild<QLineEdit*>("directoryField")->text().toStdString(), where.string());
    EXPECT_EQ(panel->findChild<QLineEdit*>("nameField")->text(), "sample-plain.svg");
    // The proposed name would not clash, so the template's name is put in to bring up the
    // question.
    panel->findChild<QLineEdit*>("nameField")->setText(QStringLiteral("sample.svg"));
    panel->findChild<QPushButton*>("exportButton")->click();
    settle();
    auto* question = replaceQuestion();
    ASSERT_NE(question, nullptr) << "the template was about to be replaced without a question";
    EXPECT_EQ(
        question->text().toStdString(), "\u201csample.svg\u201d already exists. Do you want to replace it?");
    EXPECT_TRUE(OrvaneShellTests::alertMatchesReference(*question, "export-replace-question"));
    ASSERT_NE(question->button(QMessageBox::Cancel), nullptr);
    question->button(QMessageBox::Cancel)->click();
    settle();
    // Waiting even after Cancel means that an export started by mistake would have finished and
    // would show in the file.
    waitForExport(exported);
    EXPECT_TRUE(panel->isVisible()) << "Cancel leaves the panel open to choose another name";
    EXPECT_EQ(contentsOf(where / "sample.svg"), template_);

    // Replace writes the plain SVG over it.
    panel->findChild<QPushButton*>("exportButton")->click();
    settle();
    question = replaceQuestion();
    ASSERT_NE(question, nullptr);
    auto* replace = question->findChild<QPushButton*>("replaceButton");
    ASSERT_NE(replace, nullptr);
    EXPECT_EQ(replace->text(), "Replace");
    replace->click();
    settle();
    waitForExport(exported);
    const auto plain = contentsOf(where / "sample.svg");
    // Two checks on the new content: it differs from the template, and it is no longer recognised
    // as one.
    EXPECT_NE(plain, template_);
    EXPECT_FALSE(OrvaneAppKit::SFSymbolImporter::looksLikeSFSymbol(plain));

    // Ctrl+E again opens in the document's folder and asks too.
    UiTestDriver::pressKey(canvasOf(window), Qt::Key_E, Qt::ControlModifier, "e");
    settle();
    panel = exportPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->findChild<QLineEdit*>("directoryField")->text().toStdString(), where.string());
    panel->findChild<QPushButton*>("exportButton")->click();
    settle();
    question = replaceQuestion();
    ASSERT_NE(question, nullptr) << "Ctrl+E onto the existing file did not ask";
    question->button(QMessageBox::Cancel)->click();
    settle();
    // Cancel closes only the question. The panel has to be closed too, or the next exportPanel()
    // could find this one.
    panel->reject();
    settle();
    EXPECT_EQ(contentsOf(where / "sample.svg"), plain);

    // The export of every weight makes a folder: an empty one of its name is used without a
    // question, one holding the files of the last export is asked about by its name.
    std::filesystem::create_directory(where / "sample-svg");
    // The order matters. The first pass finds the folder empty, is asked nothing and writes three
    // files; the second finds those files and has to be asked. No folder is typed in either pass,
    // so both rely on the one the document remembers.
    for (const bool filled : {false, true}) {
        chooseExport(window, QStringLiteral("Plain SVG\u2026"));
        panel = exportPanel();
        ASSERT_NE(panel, nullptr);
        auto* weights = panel->findChild<QComboBox*>("weightsPopUp");
        ASSERT_NE(weights, nullptr);
        weights->setCurrentIndex(1);
        weights->activated(1);
        settle(30);
        EXPECT_EQ(panel->findChild<QLineEdit*>("nameField")->text(), "sample-svg");
        panel->findChild<QPushButton*>("exportButton")->click();
        settle();
        question = replaceQuestion();
        if (!filled) {
            EXPECT_EQ(question, nullptr) << "an empty folder holds nothing to replace";
            waitForExport(exported);
            EXPECT_EQ(namesIn(where / "sample-svg").size(), 3u);
            // The first pass ends here: its export went through, so there is no question to answer
            // and no panel to close.
            continue;
        }
        ASSERT_NE(question, nullptr) << "the folder's files were about to be replaced without a question";
        EXPECT_EQ(question->text().toStdString(),
            "\u201csample-svg\u201d already exists. Do you want to replace it?");
        question->button(QMessageBox::Cancel)->click();
        settle();
        panel->reject();
        settle();
    }

    // Another document keeps its own folder: its first panel opens at home again.
    auto* second = application->newDocument();
    ASSERT_NE(second, nullptr);
    settle();
    auto* secondWindow = application->windowOf(*second);
    ASSERT_NE(secondWindow, nullptr);
    chooseExport(*secondWindow, QStringLiteral("PDF\u2026"));
    panel = exportPanel();
    ASSERT_NE(panel, nullptr);
    // The new document has no file, so its panel opens in the home folder and not in the one the
    // first document used last.
    EXPECT_EQ(panel->findChild<QLineEdit*>("directoryField")->text(), QDir::homePath());
    panel->reject();
    settle();
}

// Every kind of export proposes a name of its own, as a single file and as a folder of every
// weight or variant, so that all of them go into one folder without a question about replacing
// one with another.
TEST_F(EditorEndToEndExportTest, EveryKindOfExportIntoOneFolderProposesANameOfItsOwn)
{
    auto application = start({sampleDocument(2)});
    auto& window = shown(*application);
    auto& exported = document(*application);
    const auto where = folder / "everything";
    std::filesystem::create_directory(where);
    // One export: the menu entry, the pop-up choices as object name and index, and the name the
    // panel should then propose. Empty choices leave the panel as it opens.
    struct Kind {
        const char* item;
        std::vector<std::pair<QString, int>> choices;
        const char* name;
    };
    const Kind kinds[] = {
        {"SF Symbol\u2026", {}, "sample.svg"},
        {"Plain SVG\u2026", {}, "sample-plain.svg"},
        {"PDF\u2026", {}, "sample.pdf"},
        {"PNG\u2026", {}, "sample.png"},
        {"SF Symbol\u2026", {{"scopePopUp", 1}}, "sample"},
        {"Plain SVG\u2026", {{"weightsPopUp", 1}}, "sample-svg"},
        {"PDF\u2026", {{"weightsPopUp", 1}}, "sample-pdf"},
        {"PNG\u2026", {{"scopePopUp", 1}}, "sample-png"},
        {"Android\u2026", {{"scopePopUp", 1}}, "ic_sample"},
    };
    for (const auto& kind : kinds) {
        // Adds the entry and its name to any failure inside the loop, as the same checks run for
        // each row.
        SCOPED_TRACE(kind.item + std::string(" ") + kind.name);
        chooseExport(window, QString::fromUtf8(kind.item));
        auto* panel = exportPanel();
        ASSERT_NE(panel, nullptr);
        for (const auto& [name, index] : kind.choices) {
            auto* box = panel->findChild<QComboBox*>(name);
            ASSERT_NE(box, nullptr) << name.toStdString();
            box->setCurrentIndex(index);
            box->activated(index);
            settle(30);
        }
        EXPECT_EQ(panel->findChild<QLineEdit*>("nameField")->text().toStdString(), kind.name);
        // Each export goes into the same folder, so two kinds proposing one name would meet there
        // and bring up the question.
        panel->findChild<QLineEdit*>("directoryField")->setText(QString::fromStdString(where.string()));
        panel->findChild<QPushButton*>("exportButton")->click();
        settle();
        // A question means that two names clash. It is recorded as a failure, then the question
        // and the panel are closed so that the remaining kinds can still be tried.
        if (auto* question = replaceQuestion()) {
            ADD_FAILURE() << question->text().toStdString();
            question->button(QMessageBox::Cancel)->click();
            settle();
            panel->reject();
            settle();
        }
        waitForExport(exported);
    }
    // Nine exports have to leave nine entries, so none has overwritten another. In the sorted list
    // "-" comes before ".", which puts "sample-svg" ahead of "sample.pdf".
    EXPECT_EQ(namesIn(where),
        (std::vector<std::string> {"ic_sample", "sample", "sample-pdf", "sample-plain.svg", "sample-png",
            "sample-svg", "sample.pdf", "sample.png", "sample.svg"}));
}

TEST_F(EditorEndToEndExportTest, SyncingIntoACatalogThatHoldsTheSymbolAlreadyAsksBeforeReplacingIt)
{
    auto application = start({sampleDocument()});
    // Called for its effect alone; this test needs no reference to the window.
    shown(*application);
    auto& synced = document(*application);
    // A catalog someone else filled, with a symbol set of the document's name in it.
    const auto catalog = folder / "Shared.xcassets";
    std::filesystem::create_directories(catalog / "sample.symbolset");
    std::ofstream(catalog / "Contents.json") << "{\"info\":{\"author\":\"xcode\",\"version\":1}}\n";
    // The author text marks the set as not written by the sync, so comparing the file with this
    // string tells whether it was replaced.
    const std::string theirs = "{\"info\":{\"author\":\"someone else\",\"version\":1}}\n";
    std::ofstream(catalog / "sample.symbolset" / "Contents.json") << theirs;

    // Opens the chooser, types the shared catalog and presses Open, returning the chooser so that
    // its question can be looked up. The lambda returns a value, which rules out the ASSERT
    // macros, so a chooser that never opened is reported as null for the caller to check.
    const auto chooseShared = [&]() -> QFileDialog* {
        EXPECT_TRUE(application->dispatcher().sendAction("syncToAssetCatalog:", nullptr, nullptr));
        settle();
        QFileDialog* chooser = nullptr;
        for (int attempt = 0; attempt < 50 && !chooser; ++attempt, settle(20))
            for (auto* widget : QApplication::allWidgets())
                if (auto* dialog = qobject_cast<QFileDialog*>(widget);
                    dialog && dialog->isVisible() && dialog->objectName() == "assetCatalogPanel")
                    chooser = dialog;
        if (!chooser)
            return nullptr;
        chooser->setDirectory(QString::fromStdString(folder.path().string()));
        chooser->findChild<QLineEdit*>("fileNameEdit")->setText("Shared.xcassets");
        chooser->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open)->click();
        settle();
        return chooser;
    };
    // Looks only among this chooser's own children, and only once, so it relies on chooseShared()
    // having settled after the click.
    const auto question = [](QFileDialog& chooser) -> QMessageBox* {
        for (auto* box : chooser.findChildren<QMessageBox*>("assetCatalogReplaceAlert"))
            if (box->isVisible())
                return box;
        return nullptr;
    };

    // Cancel keeps the chooser open and the catalog as it was.
    auto* chooser = chooseShared();
    ASSERT_NE(chooser, nullptr);
    auto* asked = question(*chooser);
    ASSERT_NE(asked, nullptr) << "the catalog's symbol set was about to be replaced without a question";
    EXPECT_EQ(asked->text().toStdString(),
        "\u201csample.symbolset\u201d already exists in this asset catalog. Do you want to replace it?");
    EXPECT_TRUE(OrvaneShellTests::alertMatchesReference(*asked, "export-catalog-replace-question"));
    asked->button(QMessageBox::Cancel)->click();
    settle();
    EXPECT_TRUE(chooser->isVisible());
    // Closed before the second attempt, so that chooseShared() picks up a newly opened chooser and
    // not this one.
    chooser->reject();
    settle();
    // Comes before the file is read, so that a sync begun in spite of the cancel would have
    // finished and changed it.
    waitForExport(synced);
    EXPECT_EQ(contentsOf(catalog / "sample.symbolset" / "Contents.json"), theirs);
    EXPECT_FALSE(synced.resolvedAssetCatalogURL()) << "not linked after a cancel";

    // Replace links the catalog and syncs over the set.
    chooser = chooseShared();
    ASSERT_NE(chooser, nullptr);
    asked = question(*chooser);
    ASSERT_NE(asked, nullptr);
    asked->findChild<QPushButton*>("replaceButton")->click();
    settle();
    waitForExport(synced);
    // Replace does two things, checked separately: the document is now linked to the catalog, and
    // the set's contents are no longer the marked ones.
    EXPECT_EQ(synced.resolvedAssetCatalogURL(), catalog);
    EXPECT_NE(contentsOf(catalog / "sample.symbolset" / "Contents.json"), theirs);
}

} // namespace
