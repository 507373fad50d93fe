// The Animation Preview's Replace on a symbol with one variant, chosen with the pointer of the X
// server, or with its keys while another effect repeats: there is nothing to replace it with, and
// the panel says what Replace needs rather than playing nothing.
#include "SampleDocumentEndToEndFixture.h"
#include "ScreenReference.h"
#include "ShellTestApplication.h"
#include "support/ui/UiTestDriver.h"

#include "KQCanvasAppKit/CanvasView.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Palettes/PreviewPaletteShell.h"
#include "OrvaneAppKitWidgets/Previews/AnimationPreviewPanel.h"
#include "OrvaneAppKitWidgets/Previews/AnimationTransportBar.h"
#include "OrvaneAppKitWidgets/Previews/EffectOptionsSection.h"
#include "OrvaneAppKitWidgets/Previews/SymbolStageView.h"
#include "OrvaneCore/Document/VariantModel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

class EditorEndToEndAnimationReplace : public OrvaneShellTests::SampleDocumentEndToEndFixture {
protected:
    static void clickAt(QPoint global)
    {
        runXdotool(
            {"mousemove", "--sync", QString::number(global.x()), QString::number(global.y()), "click", "1"},
            250);
    }

    // A new document with a star drawn in it, as a person starts, and its animation preview shown
    // from the Window menu.
    OrvaneAppKitWidgets::AnimationPreviewPanel* starsAnimationPreview(
        OrvaneAppKitWidgets::OrvaneApplication& application)
    {
        auto& window = shown(application);
        window.mainWindow()->setGeometry(560, 40, 700, 640);
        settle();
        window.viewModel()->tools().setCurrentTool(OrvaneAppKit::ToolKind::star);
        auto& view = canvasOf(window);
        const auto origin = view.widgetPoint(view.viewPoint({20, 20}));
        const QPoint from(static_cast<int>(origin.x), static_cast<int>(origin.y));
        dragThroughTheServer(view.mapToGlobal(from), view.mapToGlobal(from + QPoint(90, 90)), 8, "0.02");
        settle(300);
        QAction* show = OrvaneShellTests::menuItem(*window.mainWindow(), "Window", "Show Animation Preview");
        if (!show)
            return nullptr;
        show->trigger();
        auto* panel = application.previewPalette().animationPanel();
        if (!panel || !panel->isVisible() || !waitFor([&] { return panel->state().symbol() != nullptr; }))
            return nullptr;
        settle(300);
        return panel;
    }

    // The shown label that says what Replace needs, if any.
    static QLabel* replaceNeedsShown(OrvaneAppKitWidgets::AnimationPreviewPanel& panel)
    {
        for (auto* label : panel.findChildren<QLabel*>(QStringLiteral("noReplaceCandidates")))
            if (label->isVisible())
                return label;
        return nullptr;
    }
};

TEST_F(EditorEndToEndAnimationReplace, ReplaceOnASymbolWithOneVariantSaysWhatItNeeds)
{
    if (QGuiApplication::platformName() != "xcb" || QStandardPaths::findExecutable("xdotool").isEmpty())
        GTEST_SKIP() << "needs an X server and xdotool";
    // A new document with a star drawn in it, as a person starts.
    auto application = start({});
    auto& window = shown(*application);
    window.mainWindow()->setGeometry(560, 40, 700, 640);
    settle();
    window.viewModel()->tools().setCurrentTool(OrvaneAppKit::ToolKind::star);
    auto& view = canvasOf(window);
    const auto origin = view.widgetPoint(view.viewPoint({20, 20}));
    const QPoint from(static_cast<int>(origin.x), static_cast<int>(origin.y));
    dragThroughTheServer(view.mapToGlobal(from), view.mapToGlobal(from + QPoint(90, 90)), 8, "0.02");
    settle(300);
    QAction* show = OrvaneShellTests::menuItem(*window.mainWindow(), "Window", "Show Animation Preview");
    ASSERT_TRUE(show);
    show->trigger();
    auto& preview = application->previewPalette();
    auto* panel = preview.animationPanel();
    ASSERT_TRUE(panel && panel->isVisible());
    ASSERT_TRUE(waitFor([&] { return panel->state().symbol() != nullptr; }));
    settle(300);

    auto* kind = panel->findChild<QComboBox*>(QStringLiteral("effectKind"));
    ASSERT_TRUE(kind);
    const int replace = kind->findText(QStringLiteral("Replace"));
    ASSERT_GE(replace, 0);
    clickAt(kind->mapToGlobal(kind->rect().center()));
    auto* list = kind->view();
    ASSERT_TRUE(list && list->isVisible()) << "the effect's list is open";
    list->scrollTo(kind->model()->index(replace, 0));
    settle(100);
    clickAt(list->viewport()->mapToGlobal(list->visualRect(kind->model()->index(replace, 0)).center()));
    settle(300);
    ASSERT_EQ(panel->state().choice().kind, OrvaneAppKit::AnimationEffectKind::replace);

    // What Replace needs, said where its options would be.
    QLabel* said = nullptr;
    for (auto* label : panel->findChildren<QLabel*>(QStringLiteral("noReplaceCandidates")))
        if (label->isVisible())
            said = label;
    ASSERT_TRUE(said) << "the panel says nothing of what Replace needs";
    EXPECT_EQ(said->text().toStdString(), OrvaneAppKitWidgets::EffectOptionsSection::noCandidatesMessage);
    EXPECT_TRUE(OrvaneShellTests::matchesReference(
        OrvaneTestSupport::UiTestDriver::screenshot(*said), "animation-replace-needs-a-variant"));
    // Nothing to play: Play is off rather than a press that does nothing.
    EXPECT_FALSE(panel->transport().playButton()->isEnabled());

    // A second variant gives Replace its target; once it is deleted again the panel says so anew.
    const auto viewModel = window.viewModel();
    const auto slash = viewModel->addVariant(OrvaneAppKit::OrvaneViewModel::NewVariantKind::slash, false);
    ASSERT_TRUE(slash);
    ASSERT_TRUE(waitFor([&] { return !panel->state().replaceCandidates().empty(); }, 10000))
        << "the new variant is a candidate";
    settle(300);
    EXPECT_TRUE(panel->transport().playButton()->isEnabled()) << "Replace plays with a target";
    viewModel->deleteVariant(slash);
    ASSERT_TRUE(waitFor([&] { return panel->state().replaceCandidates().empty(); }, 10000))
        << "the deleted variant is no candidate";
    settle(300);
    said = nullptr;
    for (auto* label : panel->findChildren<QLabel*>(QStringLiteral("noReplaceCandidates")))
        if (label->isVisible())
            said = label;
    EXPECT_TRUE(said) << "the panel says again what Replace needs";
    EXPECT_FALSE(panel->transport().playButton()->isEnabled());
}

TEST_F(EditorEndToEndAnimationReplace, ReplaceReachedByTheKeysWhileABounceRepeatsSaysWhatItNeeds)
{
    if (QGuiApplication::platformName() != "xcb" || QStandardPaths::findExecutable("xdotool").isEmpty())
        GTEST_SKIP() << "needs an X server and xdotool";
    auto application = start({});
    auto* panel = starsAnimationPreview(*application);
    ASSERT_TRUE(panel);
    // A bounce that repeats, played with the pointer.
    auto choice = panel->state().choice();
    choice.repeatMode = OrvaneAppKit::AnimationRepeatMode::continuous;
    panel->state().setChoice(choice);
    settle(200);
    auto* play = panel->transport().playButton();
    clickAt(play->mapToGlobal(play->rect().center()));
    ASSERT_TRUE(waitFor([&] { return panel->state().isRunning(); }, 5000)) << "the bounce does not play";

    // The effect's pop-up takes the keyboard (opened with the pointer and closed with Escape), and
    // the down arrow steps through the effects, one key at a time, until Replace.
    auto* kind = panel->findChild<QComboBox*>(QStringLiteral("effectKind"));
    ASSERT_TRUE(kind);
    clickAt(kind->mapToGlobal(kind->rect().center()));
    runXdotool({"key", "Escape"}, 300);
    int presses = 0;
    while (panel->state().choice().kind != OrvaneAppKit::AnimationEffectKind::replace && presses < 12) {
        runXdotool({"key", "Down"}, 250);
        ++presses;
    }
    ASSERT_EQ(panel->state().choice().kind, OrvaneAppKit::AnimationEffectKind::replace)
        << "the keys stopped at " << platform::rawValue(panel->state().choice().kind) << " after " << presses
        << " presses";

    // The repeating bounce is over, Play is off, and the panel says what Replace needs.
    settle(300);
    QLabel* said = replaceNeedsShown(*panel);
    ASSERT_TRUE(said) << "the panel says nothing of what Replace needs";
    EXPECT_TRUE(OrvaneShellTests::matchesReference(
        OrvaneTestSupport::UiTestDriver::screenshot(*said), "animation-replace-needs-a-variant"));
    EXPECT_FALSE(panel->state().isRunning());
    EXPECT_FALSE(panel->transport().playButton()->isEnabled());
    // Space, Play's key, plays nothing either.
    runXdotool({"key", "space"}, 300);
    EXPECT_FALSE(panel->state().isRunning());
    EXPECT_TRUE(replaceNeedsShown(*panel));
}

} // namespace
