// The animation preview in the running editor: "Show Animation Preview" opens the "Animation"
// panel on the document's compiled symbol, and Play bounces it: pictures of the stage taken at
// known times of its clock show the symbol where the effect's sampled parameters put it. Runs on
// the offscreen platform and, registered again, in a private X server.
#include "SampleDocumentEndToEndFixture.h"
#include "ScreenReference.h"
#include "ShellTestApplication.h"

#include "OrvaneAppKitWidgets/Palettes/OrvanePanelController.h"
#include "OrvaneAppKitWidgets/Palettes/PreviewPaletteShell.h"
#include "OrvaneAppKitWidgets/Previews/AnimationPreviewPanel.h"
#include "OrvaneAppKitWidgets/Previews/AnimationTransportBar.h"
#include "OrvaneAppKitWidgets/Previews/SymbolStageView.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "platform/ui/DocumentContainer.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using OrvaneShellTests::menuItem;

class EditorEndToEndAnimationPreview : public OrvaneShellTests::SampleDocumentEndToEndFixture {
protected:
    // The top and bottom rows holding ink, in the picture's pixels.
    static std::pair<int, int> inkRows(const QImage& image)
    {
        int top = -1;
        int bottom = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 128) {
                    top = top < 0 ? y : top;
                    bottom = y;
                    break;
                }
        return {top, bottom};
    }
};

TEST_F(EditorEndToEndAnimationPreview, PlayBouncesTheCompiledSymbolAsTheSampledParametersSay)
{
    auto application = start({sampleCopy()});
    auto& window = shown(*application);
    auto& preview = application->previewPalette();
    window.mainWindow()->setGeometry(560, 40, 700, 640);
    settle();
    QAction* show = menuItem(*window.mainWindow(), "Window", "Show Animation Preview");
    ASSERT_TRUE(show);
    show->trigger();
    settle();
    auto* panel = preview.animationPanel();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("Animation"));
    EXPECT_TRUE(preview.animationController().isOpen());
    EXPECT_EQ(defaults.boolValue("Orvane.animationPreview.shown"), true);
    EXPECT_TRUE(menuItem(*window.mainWindow(), "Window", "Hide Animation Preview"));
    const QRect documentFrame = window.mainWindow()->frameGeometry();
    // Left of the document window and vertically centred on it; where the tools palette stands
    // there, further left, beside it.
    EXPECT_LE(panel->frameGeometry().right(), documentFrame.left() - 13)
        << "12 points or more left of the document window";
    EXPECT_NEAR(panel->frameGeometry().center().y(), documentFrame.center().y(), 1)
        << "vertically centred on it";
    for (QWidget* palette : application->palettes().paletteWindows()) {
        if (palette->isVisible()) {
            EXPECT_FALSE(palette->frameGeometry().intersects(panel->frameGeometry()))
                << "covers " << palette->windowTitle().toStdString();
        }
    }

    ASSERT_TRUE(waitFor([&] { return panel->state().symbol() != nullptr; }))
        << "the compiled symbol is on the stage";
    EXPECT_EQ(panel->state().symbolName(), "sample");
    EXPECT_EQ(panel->state().choice().kind, OrvaneAppKit::AnimationEffectKind::bounce);
    auto& stage = panel->stage();
    double clock = 100;
    stage.setClock([&clock] { return clock; });

    const QImage still = stage.renderedImage();
    const auto [restTop, restBottom] = inkRows(still);
    ASSERT_GE(restTop, 0) << "the symbol is drawn";
    auto* play = panel->transport().playButton();
    ASSERT_TRUE(play->isEnabled());
    play->click();
    EXPECT_TRUE(stage.isTicking()) << "the stage ticks while the effect moves";

    const auto folderOut = std::getenv("ORVANE_SCREENSHOT_DIR");
    const double inkHeight = restBottom - restTop;
    for (const double at : {0.0, 0.1, 0.25, 0.4}) {
        clock = 100 + at;
        const auto frame = stage.animator().sample(clock);
        ASSERT_FALSE(frame.layers.empty());
        const QImage picture = stage.renderedImage();
        if (folderOut)
            picture.save(QString::fromUtf8(folderOut)
                + QStringLiteral("/animation-bounce-%1.png").arg(int(at * 1000)));
        const auto [top, bottom] = inkRows(picture);
        // A layer's offset is in cap heights, and it grows about the symbol's middle: the ink's
        // lower edge rises by the offset less half the growth (y down in the picture). The stage
        // leaves room for the whole bounce: its upper edge stays on the stage.
        EXPECT_GT(top, 0) << "at " << at << " s the top of the symbol is cut off";
        const double cap = stage.currentStyle().pointSize * 0.70454;
        const auto& look = frame.layers.front();
        const double expected = look.offsetY * cap - inkHeight * (look.scale - 1) / 2;
        EXPECT_NEAR(restBottom - bottom, expected, 2) << "at " << at << " s";
        for (const auto& layer : frame.layers)
            EXPECT_EQ(layer, look) << "the whole symbol moves as one";
        if (at == 0.25) {
            EXPECT_GT(restBottom - bottom, 10) << "at its height the bounce lifts the symbol clearly";
            EXPECT_TRUE(
                OrvaneShellTests::matchesReference(panel->grab().toImage(), "animation-panel-bounce-250"))
                << "the panel at the height of the bounce";
        }
    }
    if (folderOut)
        panel->grab().save(QString::fromUtf8(folderOut) + QStringLiteral("/animation-panel.png"));
    clock = 101;
    stage.tick();
    EXPECT_FALSE(stage.isTicking()) << "at rest the stage stops ticking";
    EXPECT_EQ(inkRows(stage.renderedImage()), std::pair(restTop, restBottom)) << "back where it started";

    panel->close();
    settle();
    EXPECT_FALSE(preview.animationController().isOpen());
    EXPECT_EQ(defaults.boolValue("Orvane.animationPreview.shown"), false);
}

} // namespace
