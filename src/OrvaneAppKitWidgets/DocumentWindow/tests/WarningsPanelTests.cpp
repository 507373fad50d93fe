/*
 * Drives a WarningsPanel through its public calls and checks its stored warnings, its list rows,
 * its placement and what it puts on the clipboard. Warnings go in through setWarnings and must
 * come out the same way in warnings() and in the rows of list(). Visibility is changed by present,
 * setVisible and close, which differ in what they do to the stored list. Every test calls
 * Testing::application() before it builds a widget, since Qt needs its application object first,
 * and then makes a panel of its own.
 */
#include "OrvaneAppKitWidgets/DocumentWindow/WarningsPanel.h"
#include "OrvaneAppKitWidgets/DocumentWindow/tests/WindowTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <gtest/gtest.h>

namespace OrvaneAppKitWidgets {
namespace {

// Titles come back in menu order. A null menu gives an empty vector, so a menu that was not made
// shows up as a failed comparison and not as a crash.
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
    // The three calls cover a repeat inside one call, a repeat across calls, and a warning that
    // shares its title with an earlier one but not its detail. Six entries go in and three stay,
    // in order of first arrival, so both title and detail decide what counts as the same warning.
    panel.setWarnings({font, image, font});
    panel.setWarnings({font, image});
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
    // This warning was in the list before the close. It must be taken again, so the check for
    // repeats may not remember what the close threw away.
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
    // The expected place is worked out from the document's frame, not from fixed numbers, because
    // a window manager may add a title bar. With no such frame the document's top is 150, so the
    // panel's top should be within 3 of 240.
    const QRect frame = document.frameGeometry();
    EXPECT_NEAR(panel.frameGeometry().top(), frame.top() + 90, 3);
    EXPECT_NEAR(panel.frameGeometry().center().x(), frame.center().x(), 1);
    // The move stands for a drag by the user. Closing and refilling the panel before the next
    // present shows that the position outlives both the close and the emptied list.
    panel.move(30, 40);
    panel.close();
    panel.setWarnings({{"B", "b"}});
    panel.present();
    EXPECT_EQ(panel.pos(), QPoint(30, 40));
    panel.close();
    // The close has just emptied the list, so this shows a panel with no rows, which present()
    // refused to do above.
    panel.setVisible(true);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_TRUE(panel.isVisibleIntent());
}

TEST(WarningsPanelTest, CopyingOneOrAllWarningsAsText)
{
    Testing::application();
    WarningsPanel panel(nullptr);
    // With no warnings and no row there is nothing to copy, and the result is null instead of an
    // empty menu.
    EXPECT_FALSE(panel.contextMenu(-1));
    panel.setWarnings({{"First", "one"}, {"Second", "two"}});
    EXPECT_EQ(WarningsPanel::text(panel.warnings()), "First\none\n\nSecond\ntwo");
    EXPECT_EQ(menuTitles(panel.contextMenu(1).get()),
        (std::vector<std::string> {"Copy Warning", "Copy All Warnings"}));
    EXPECT_EQ(menuTitles(panel.contextMenu(-1).get()), std::vector<std::string> {"Copy All Warnings"});
    // Row 7 is past the end of a list of two, and is treated like -1: only the command that needs
    // no row is offered.
    EXPECT_EQ(menuTitles(panel.contextMenu(7).get()), std::vector<std::string> {"Copy All Warnings"});
    // The returned pointer owns the menu and lives until the end of this full expression, so the
    // action still exists while it is triggered.
    panel.contextMenu(1)->actions().front()->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "Second\ntwo");
    panel.copyAllWarnings();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "First\none\n\nSecond\ntwo");
    // A stale row copies nothing.
    panel.copyWarning(5);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "First\none\n\nSecond\ntwo");
}

TEST(WarningsPanelTest, EachRowShowsTheSignTheSemiboldTitleAndTheSmallerDetailWrapped)
{
    Testing::application();
    QMainWindow document;
    document.setGeometry(200, 150, 800, 600);
    WarningsPanel panel(&document);
    const std::string longDetail
        = "The outline of this stroke could not be made at the Black weight because "
          "its path turns back on itself; the path was kept as it was drawn, and the other "
          "weights still show the outline made from it before the edit.";
    panel.setWarnings({{"Stroke not outlined", longDetail}, {"Font missing", "Helvetica was replaced."}});
    panel.present();
    QApplication::processEvents();
    auto* list = panel.list();
    ASSERT_EQ(list->count(), 2);
    for (int row = 0; row < list->count(); ++row) {
        QWidget* cell = list->itemWidget(list->item(row));
        ASSERT_TRUE(cell) << row;
        auto* icon = cell->findChild<QLabel*>("warningIcon");
        auto* title = cell->findChild<QLabel*>("warningTitle");
        auto* detail = cell->findChild<QLabel*>("warningDetail");
        ASSERT_TRUE(icon && title && detail) << row;
        EXPECT_EQ(title->text().toStdString(), panel.warnings()[static_cast<std::size_t>(row)].title);
        EXPECT_EQ(detail->text().toStdString(), panel.warnings()[static_cast<std::size_t>(row)].detail);
        EXPECT_EQ(icon->accessibleName(), "Warning");
        EXPECT_FALSE(icon->pixmap().isNull());
        EXPECT_EQ(title->font().weight(), QFont::DemiBold);
        EXPECT_LT(detail->font().pointSizeF(), title->font().pointSizeF());
        // The sign at the top left, the texts beside it, the title above the detail.
        EXPECT_LT(icon->geometry().right(), title->geometry().left());
        EXPECT_LE(title->geometry().bottom(), detail->geometry().top());
        EXPECT_NEAR(icon->geometry().top(), title->geometry().top(), 4);
    }
    // The long detail wraps inside the row, and the row is tall enough for all of it.
    QWidget* first = list->itemWidget(list->item(0));
    auto* detail = first->findChild<QLabel*>("warningDetail");
    EXPECT_LE(first->geometry().right(), list->viewport()->width());
    EXPECT_GT(detail->height(), 2 * detail->fontMetrics().height());
    // QRect::bottom() is the last row of pixels, not the edge after it. A label with top 30 and
    // height 60 has bottom 89, so the row must be at least 96 high, which leaves 6 pixels under
    // the text.
    EXPECT_GE(list->visualItemRect(list->item(0)).height(), detail->geometry().bottom() + 7);
    // Narrower, the rows grow taller.
    const int before = list->visualItemRect(list->item(0)).height();
    const int widthBefore = list->viewport()->width();
    panel.resize(panel.minimumWidth(), panel.height());
    QApplication::processEvents();
    // If the panel had not really become narrower, comparing row heights would prove nothing, so
    // the test stops here in that case.
    ASSERT_LT(list->viewport()->width(), widthBefore);
    EXPECT_GT(list->visualItemRect(list->item(0)).height(), before);
}

} // namespace
} // namespace OrvaneAppKitWidgets
