// Keys typed into the running editor's fields through the X server: the inspector's fields and the
// export panel's folder field get the digits, Tab and the editing commands they type, where the
// same keys on the canvas switch the weight, hide the palettes or select every shape.
#include "EditorEndToEndFixture.h"
#include "ScreenReference.h"
#include "ShellTestApplication.h"
#include "ShownPalettesSettings.h"
#include "support/ui/UiTestDriver.h"

#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Controls/WindowPalettes.h"
#include "OrvaneAppKitWidgets/Shell/OrvaneApplication.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

using OrvaneAppKitWidgets::ShellWindow;
using OrvaneCore::Weight;
using OrvaneTestSupport::UiTestDriver;

class EditorEndToEndFieldKeysTest : public OrvaneShellTests::EditorEndToEndFixture {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != "xcb" || QStandardPaths::findExecutable("xdotool").isEmpty())
            GTEST_SKIP() << "needs an X server and xdotool";
        // The inspector opens on its size pane, where the selection's width is.
        defaults.set("Orvane.inspector.pane", std::string("sizeMetrics"));
    }

    OrvaneShellTests::ShownPalettesSettings inspectorShown {defaults, {"Orvane.inspector.shown"}};

    std::filesystem::path sampleCopy()
    {
        const auto path = folder / "Sample.orv";
        auto controller = OrvaneCore::OrvaneModelController::create();
        OrvaneCore::SampleSymbol::populate(*controller, "sample");
        platform::DocumentContainer::write(
            *controller->makeFileWrapper(), path, platform::DocumentContainer::Format::singleFile);
        return path;
    }

    // Keys sent through the X server to the window with the keyboard, the events handled meanwhile.
    static void typeKeys(const QString& text) { runXdotool({"type", "--delay", "60", text}, 200); }
    static void pressKeys(const QString& keys) { runXdotool({"key", "--delay", "60", keys}, 200); }

    // Gives the field the keyboard as a click does: its window in front and the field focused.
    static void focus(QWidget& field)
    {
        QWidget* window = field.window();
        window->raise();
        window->activateWindow();
        for (int attempt = 0; attempt < 50 && QApplication::activeWindow() != window; ++attempt)
            settle(20);
        field.setFocus(Qt::MouseFocusReason);
        settle(100);
    }

    static QLineEdit* visibleField(const QString& name)
    {
        for (int attempt = 0; attempt < 50; ++attempt) {
            for (auto* widget : QApplication::allWidgets())
                if (auto* field = qobject_cast<QLineEdit*>(widget);
                    field && field->objectName() == name && field->isVisible() && field->isEnabled())
                    return field;
            settle(20);
        }
        return nullptr;
    }

    static Weight shownWeight(ShellWindow& window)
    {
        return window.viewModel()->presentation().presentation().weight;
    }
};

TEST_F(EditorEndToEndFieldKeysTest, TheInspectorsFieldsGetTheDigitsTabAndSelectAllTheyType)
{
    auto application = start({sampleCopy()});
    auto& window = shown(*application);
    ASSERT_EQ(shownWeight(window), Weight::regular);
    // One shape selected, so that the size fields are editable.
    auto& engine = *window.viewModel()->engine();
    const auto shapes = document(*application).modelController()->shapes()->all();
    ASSERT_GT(shapes.size(), 1u);
    UiTestDriver::pressKey(canvasOf(window), Qt::Key_A, Qt::ControlModifier, "\x01");
    settle();
    const auto everything = engine.selection().selectedItems().size();
    ASSERT_GT(everything, 1u) << "Ctrl+A on the canvas selects every shape";
    auto item = window.viewModel()->items().item(*shapes.front());
    ASSERT_TRUE(item);
    engine.selection().select(KQCanvasCore::LayoutItems {item}, false);
    settle(300);
    ASSERT_EQ(engine.selection().selectedItems().size(), 1u);

    QLineEdit* width = visibleField("geomWidth");
    ASSERT_NE(width, nullptr) << "no editable Width field in the inspector";
    focus(*width);
    ASSERT_EQ(QApplication::focusWidget(), width);
    const QString before = width->text();
    ASSERT_FALSE(before.isEmpty());

    // Ctrl+A selects the field's text, not the canvas's shapes.
    pressKeys("ctrl+a");
    EXPECT_EQ(width->selectedText(), before);
    EXPECT_EQ(engine.selection().selectedItems().size(), 1u) << "Ctrl+A in a field selected shapes";

    // The digit replaces the selected text and the weight stays as it was.
    typeKeys("3");
    EXPECT_EQ(width->text(), "3");
    EXPECT_EQ(shownWeight(window), Weight::regular) << "the 3 typed into the field switched the weight";
    UiTestDriver::saveScreenshot(
        *width->window(), OrvaneShellTests::screenshotFolder() / "field-keys-1-width.png");

    // Tab commits the field and moves on; the palettes stay where they are.
    pressKeys("Tab");
    EXPECT_FALSE(OrvaneAppKitWidgets::WindowPalettes::shared().isHideAllActive())
        << "Tab in a field hid the palettes";
    EXPECT_TRUE(width->window()->isVisible());
    EXPECT_NE(QApplication::focusWidget(), width);
    EXPECT_DOUBLE_EQ(item->frame().size.width, 3) << "the width typed was not applied";
    EXPECT_EQ(shownWeight(window), Weight::regular);

    // Back on the canvas the same keys are the editor's shortcuts again.
    window.mainWindow()->activateWindow();
    canvasOf(window).setFocus();
    settle(200);
    typeKeys("3");
    EXPECT_EQ(shownWeight(window), Weight::black) << "the canvas lost its bare-key shortcuts";
}

TEST_F(EditorEndToEndFieldKeysTest, AFolderPathWithDigitsTypedIntoTheExportPanelIsWhereTheFilesGo)
{
    auto application = start({sampleCopy()});
    auto& window = shown(*application);
    QAction* plainSVG = nullptr;
    for (QAction* top : window.mainWindow()->menuBar()->actions()) {
        if (OrvaneShellTests::shownTitle(top->text()) != "File" || !top->menu())
            continue;
        Q_EMIT top->menu()->aboutToShow();
        for (QAction* item : top->menu()->actions()) {
            if (OrvaneShellTests::shownTitle(item->text()) != "Export" || !item->menu())
                continue;
            Q_EMIT item->menu()->aboutToShow();
            for (QAction* each : item->menu()->actions())
                if (OrvaneShellTests::shownTitle(each->text()) == QStringLiteral("Plain SVG\u2026"))
                    plainSVG = each;
        }
    }
    ASSERT_NE(plainSVG, nullptr);
    plainSVG->trigger();
    settle();

    QLineEdit* where = visibleField("directoryField");
    ASSERT_NE(where, nullptr) << "no export panel";
    focus(*where);
    pressKeys("ctrl+a");
    EXPECT_EQ(where->selectedText(), where->text());
    const auto out = folder / "out 2024-05" / "v3";
    std::filesystem::create_directories(out);
    typeKeys(QString::fromStdString(out.string()));
    EXPECT_EQ(where->text().toStdString(), out.string()) << "keys typed into the field went elsewhere";
    EXPECT_EQ(shownWeight(window), Weight::regular);
    UiTestDriver::saveScreenshot(
        *where->window(), OrvaneShellTests::screenshotFolder() / "field-keys-2-export.png");

    auto* panel = qobject_cast<QDialog*>(where->window());
    ASSERT_NE(panel, nullptr);
    panel->findChild<QPushButton*>("exportButton")->click();
    auto& exported = document(*application);
    settle();
    for (int attempt = 0; attempt < 500 && exported.hasBackgroundWork(); ++attempt)
        settle(20);
    EXPECT_TRUE(std::filesystem::is_regular_file(out / "sample-plain.svg")
        || std::filesystem::is_directory(out / "sample-svg"))
        << "nothing exported into the folder typed";
}

} // namespace
