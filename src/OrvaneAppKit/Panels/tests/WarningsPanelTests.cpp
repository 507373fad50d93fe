/*
 * Checks a warnings panel from outside, through its public calls, its list widget and the system
 * clipboard. Warnings go in through setWarnings, which adds to those already held, and come back
 * out through warnings(), the row count and the copied text. Closing and hiding are kept apart
 * throughout, because closing discards the held warnings and hiding does not.
 * Testing::application() comes first in each test, before a widget is built.
 */
#include "OrvaneAppKit/Window/WarningsPanel.h"
#include "OrvaneAppKit/Window/tests/WindowTestSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

// A null menu gives an empty list, so a menu that was not built fails the comparison instead of
// crashing the test.
std::vector<std::string> menuTitles(QMenu* menu)
{
    std::vector<std::string> titles;
    if (menu)
        for (auto* action : menu->actions())
            titles.push_back(action->text().toStdString());
    return titles;
}

TEST(WarningsPanelTest, WarningsAccumulateOnceEachAndClosingEmptiesTheList)
{
    Testing::application();
    QMainWindow document;
    document.setGeometry(200, 150, 800, 600);
    WarningsPanel panel(&document);
    const OrvaneWarning font {"Font missing", "Helvetica was replaced."};
    const OrvaneWarning image {"Image unreadable", "photo.heic"};
    const OrvaneWarning otherImage {"Image unreadable", "scan.tiff"};
    panel.setWarnings({font, image, font});
    panel.setWarnings({font, image});
    // Same title as image but another message, so it counts as a new warning: two held entries
    // become three, in order of first arrival.
    panel.setWarnings({otherImage});
    EXPECT_EQ(panel.warnings(), (std::vector<OrvaneWarning> {font, image, otherImage}));
    EXPECT_EQ(panel.list()->count(), 3);

    // Hiding keeps the list; the user's close empties it, and the next warnings start afresh.
    panel.present();
    EXPECT_TRUE(panel.isVisible());
    panel.setVisible(false);
    EXPECT_EQ(panel.warnings().size(), 3U);
    panel.present();
    panel.close();
    EXPECT_TRUE(panel.warnings().empty());
    EXPECT_EQ(panel.list()->count(), 0);
    EXPECT_FALSE(panel.isVisibleIntent());
    // The same image warning was held before the close, yet it is accepted again, since duplicates
    // are judged against the current list only.
    panel.setWarnings({image});
    EXPECT_EQ(panel.warnings(), std::vector<OrvaneWarning> {image});
}

TEST(WarningsPanelTest, PlacedOnceUnderTheDocumentTopThenWhereTheUserLeftIt)
{
    Testing::application();
    QMainWindow document;
    document.setGeometry(200, 150, 800, 600);
    WarningsPanel panel(&document);
    // Empty: presenting shows nothing, though scripting may show the empty palette.
    panel.present();
    EXPECT_FALSE(panel.isVisible());
    panel.setWarnings({{"A", "a"}});
    panel.present();
    const QRect frame = document.frameGeometry();
    EXPECT_NEAR(panel.frameGeometry().top(), frame.top() + 90, 3);
    EXPECT_NEAR(panel.frameGeometry().center().x(), frame.center().x(), 1);
    // Stands in for the user dragging the panel; the later present() must keep this position and
    // not place it under the document top again.
    panel.move(30, 40);
    panel.close();
    panel.setWarnings({{"B", "b"}});
    panel.present();
    EXPECT_EQ(panel.pos(), QPoint(30, 40));
    panel.close();
    panel.setVisible(true);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_TRUE(panel.isVisibleIntent());
}

TEST(WarningsPanelTest, CopyingOneOrAllWarningsAsText)
{
    Testing::application();
    WarningsPanel panel(nullptr);
    // With no warnings held there is no menu at all.
    EXPECT_FALSE(panel.contextMenu(-1));
    panel.setWarnings({{"First", "one"}, {"Second", "two"}});
    EXPECT_EQ(WarningsPanel::text(panel.warnings()), "First\none\n\nSecond\ntwo");
    EXPECT_EQ(menuTitles(panel.contextMenu(1).get()),
        (std::vector<std::string> {"Copy Warning", "Copy All Warnings"}));
    // Rows -1 and 7 both lie outside the two warnings, so only the entry that needs no row
    // remains.
    EXPECT_EQ(menuTitles(panel.contextMenu(-1).get()), std::vector<std::string> {"Copy All Warnings"});
    EXPECT_EQ(menuTitles(panel.contextMenu(7).get()), std::vector<std::string> {"Copy All Warnings"});
    // The temporary menu lives until the end of this statement, long enough for its first action
    // to run.
    panel.contextMenu(1)->actions().front()->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "Second\ntwo");
    panel.copyAllWarnings();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "First\none\n\nSecond\ntwo");
    // A stale row copies nothing.
    panel.copyWarning(5);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "First\none\n\nSecond\ntwo");
}

} // namespace
} // namespace OrvaneAppKit
