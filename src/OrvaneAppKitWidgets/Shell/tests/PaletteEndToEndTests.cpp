// The editor under a dark palette, such as a desktop theme gives it: every control of the document
// window's toolbar and every pane tab of the inspector shows its icon with contrast against its
// background, also when the palette changes while the windows are open. And the document window
// as software centres show it, the screenshot that the AppStream data names.
#include "EditorEndToEndFixture.h"
#include "SampleDocumentEndToEndFixture.h"
#include "ScreenReference.h"
#include "support/TemporaryDirectory.h"

#include "OrvaneAppKitWidgets/Controls/SegmentedControl.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorContentView.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorManager.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QToolBar>
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

class EditorEndToEndPaletteTest : public OrvaneShellTests::EditorEndToEndFixture {
protected:
    void TearDown() override { QApplication::setPalette(m_lightPalette); }

    static QPalette darkPalette()
    {
        QPalette dark;
        const QColor window(45, 45, 48), text(230, 230, 230), base(30, 30, 32);
        for (const auto group : {QPalette::Active, QPalette::Inactive}) {
            dark.setColor(group, QPalette::Window, window);
            dark.setColor(group, QPalette::WindowText, text);
            dark.setColor(group, QPalette::Base, base);
            dark.setColor(group, QPalette::Text, text);
            dark.setColor(group, QPalette::Button, window);
            dark.setColor(group, QPalette::ButtonText, text);
            dark.setColor(group, QPalette::Highlight, QColor(42, 130, 218));
            dark.setColor(group, QPalette::HighlightedText, Qt::white);
        }
        dark.setColor(QPalette::Disabled, QPalette::Window, window);
        dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(130, 130, 130));
        dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(130, 130, 130));
        return dark;
    }

    static int lightness(QRgb pixel)
    {
        return (qRed(pixel) * 299 + qGreen(pixel) * 587 + qBlue(pixel) * 114) / 1000;
    }

    // How many pixels of the control stand out from its background (its most common lightness)
    // by more than a third of the range.
    static int contrastingPixels(QWidget& control)
    {
        const QImage image = control.grab().toImage().convertToFormat(QImage::Format_RGB32);
        std::array<int, 256> counts {};
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ++counts[lightness(image.pixel(x, y))];
        const int background
            = static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
        int standing = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                standing += std::abs(lightness(image.pixel(x, y)) - background) > 85;
        return standing;
    }

    const QPalette m_lightPalette = QApplication::palette();
};

TEST_F(EditorEndToEndPaletteTest, EveryToolbarIconStandsOutOnADarkPaletteChosenWhileTheWindowIsOpen)
{
    // The layers palette put away: on the small test screen the document window would give it room,
    // and the shots are of the window at its own size.
    defaults.set("Orvane.layers.shown", false);
    auto application = start({});
    auto& window = shown(*application);
    auto* toolbar = window.mainWindow()->findChild<QToolBar*>();
    ASSERT_NE(toolbar, nullptr);

    QApplication::setPalette(darkPalette());
    settle();
    int controls = 0;
    for (QWidget* control : toolbar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const bool drawsIcons = qobject_cast<QAbstractButton*>(control)
            || dynamic_cast<OrvaneAppKitWidgets::SegmentedControl*>(control);
        if (!drawsIcons || !control->isVisible() || control->width() < 8)
            continue;
        ++controls;
        const QString name
            = control->accessibleName().isEmpty() ? control->toolTip() : control->accessibleName();
        EXPECT_GE(contrastingPixels(*control), 12) << name.toStdString() << " nearly vanishes";
    }
    EXPECT_GE(controls, 4) << "the toggle and the weight, mode and preview controls";
    EXPECT_TRUE(OrvaneShellTests::matchesReference(toolbar->grab().toImage(), "dark-toolbar"));
}

// A desktop icon theme's symbolic icons as Qt loads them from their PNG files: one dark colour,
// whatever the palette. Each is a ring around a bar of its own length.
class DarkSymbolicIconTheme {
public:
    DarkSymbolicIconTheme()
    {
        const auto folder = m_folder / "DarkSymbolic";
        std::filesystem::create_directories(folder / "32x32/actions");
        std::ofstream(folder / "index.theme")
            << "[Icon Theme]\nName=DarkSymbolic\nDirectories=32x32/actions\n"
               "[32x32/actions]\nSize=32\nMinSize=8\nMaxSize=64\n"
               "Type=Scalable\n";
        int length = 4;
        for (const char* name : {"text-x-generic-symbolic", "view-dual-symbolic", "view-grid-symbolic",
                 "zoom-fit-best-symbolic", "applications-graphics-symbolic", "format-text-bold-symbolic",
                 "media-playback-start-symbolic"}) {
            QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(QColor(0x2e, 0x34, 0x36), 3));
            painter.drawEllipse(QRectF(3.5, 3.5, 25, 25));
            painter.fillRect(QRectF(16 - length / 2.0, 14, length, 4), QColor(0x2e, 0x34, 0x36));
            painter.end();
            image.save(
                QString::fromStdString((folder / "32x32/actions" / (std::string(name) + ".png")).string()));
            length += 2;
        }
        QIcon::setThemeSearchPaths({QString::fromStdString(m_folder.path().string())});
        QIcon::setThemeName(QStringLiteral("DarkSymbolic"));
    }
    ~DarkSymbolicIconTheme()
    {
        QIcon::setThemeSearchPaths(m_searchPaths);
        QIcon::setThemeName(m_name);
    }
    DarkSymbolicIconTheme(const DarkSymbolicIconTheme&) = delete;
    DarkSymbolicIconTheme& operator=(const DarkSymbolicIconTheme&) = delete;

private:
    OrvaneTestSupport::TemporaryDirectory m_folder;
    const QStringList m_searchPaths = QIcon::themeSearchPaths();
    const QString m_name = QIcon::themeName();
};

// The tabs' images are such theme icons and a drawing of the editor's own, in black: they take
// the palette's text colour as the toolbar's do, and a palette chosen while the inspector is open
// reaches them.
TEST_F(EditorEndToEndPaletteTest, EveryInspectorPaneTabStandsOutOnADarkPaletteChosenWhileItIsOpen)
{
    const DarkSymbolicIconTheme theme;
    ASSERT_TRUE(QIcon::hasThemeIcon(QStringLiteral("view-dual-symbolic")));
    auto application = start({});
    shown(*application);
    auto& inspectors = application->inspectorManager();
    inspectors.newInspector();
    settle();
    ASSERT_EQ(inspectors.count(), 1);
    auto& tabs = inspectors.inspectors().front()->content().tabControl();

    QApplication::setPalette(darkPalette());
    settle();
    ASSERT_GE(tabs.segmentCount(), 8);
    for (int index = 0; index < tabs.segmentCount(); ++index) {
        auto& tab = *tabs.segment(index);
        EXPECT_FALSE(tab.icon().isNull()) << tab.toolTip().toStdString() << " shows a letter, not its icon";
        EXPECT_GE(contrastingPixels(tab), 12) << tab.toolTip().toStdString() << " nearly vanishes";
    }
    EXPECT_TRUE(OrvaneShellTests::matchesReference(tabs.grab().toImage(), "dark-inspector-tabs"));
}

class EditorEndToEndAppStreamTest : public OrvaneShellTests::SampleDocumentEndToEndFixture { };

// The document window on the sample symbol, at the size a first run gives it: the picture the
// AppStream data shows, kept as the reference (ORVANE_UPDATE_REFERENCES=1 makes it anew).
TEST_F(EditorEndToEndAppStreamTest, TheDocumentWindowOnTheSampleSymbolIsTheSoftwareCentresScreenshot)
{
    // The layers palette put away: on the small test screen the document window would give it room,
    // and the shots are of the window at its own size.
    defaults.set("Orvane.layers.shown", false);
    auto application = start({sampleCopy()});
    auto& window = shown(*application);
    window.mainWindow()->resize(1000, 680);
    settle(1500);
    const QImage shot = window.mainWindow()->grab().toImage();
    ASSERT_EQ(shot.size() / shot.devicePixelRatio(), QSize(1000, 680));
    EXPECT_TRUE(OrvaneShellTests::matchesReference(shot, "appstream-editor"));
}

} // namespace
