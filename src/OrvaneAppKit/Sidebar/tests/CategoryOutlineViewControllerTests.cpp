/*
 * Builds the controller, checks how its tree is set up, then shows it with three rows to measure
 * one and click it.
 */
#include "ui/UiTestDriver.h"

#include "OrvaneAppKit/Sidebar/CategoryOutlineViewController.h"
#include "OrvaneAppKit/Sidebar/tests/SidebarTestSupport.h"

#include <QHeaderView>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

using namespace OrvaneAppKit;

TEST(CategoryOutlineViewController, IsAHeaderlessSourceListOfFixedRowsReportingSingleClicks)
{
    SidebarTesting::application();
    CategoryOutlineViewController controller;
    // The first call to view() also configures the tree, so it comes before the checks on the
    // header and columns.
    auto* scroll = dynamic_cast<QScrollArea*>(controller.view());
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->widget(), controller.outlineView());
    auto& outline = *controller.outlineView();
    EXPECT_TRUE(outline.isHeaderHidden());
    ASSERT_EQ(controller.model()->columnCount(), 1);
    EXPECT_EQ(controller.model()->horizontalHeaderItem(0)->text(), "category");
    EXPECT_EQ(outline.header()->sectionResizeMode(0), QHeaderView::Stretch);

    for (const char* title : {"Arrows", "Shapes", "Weather"})
        controller.model()->appendRow(new QStandardItem(QString::fromLatin1(title)));
    scroll->resize(200, 300);
    scroll->show();
    // Lets the show and resize events run, so that the rows are laid out before one is measured.
    QApplication::processEvents();
    const QRect second = outline.visualRect(controller.model()->index(1, 0));
    EXPECT_EQ(second.height(), CategoryOutlineViewController::rowHeight);

    QStringList clicked;
    controller.handleRowClick = [&](const QModelIndex& index) { clicked << index.data().toString(); };
    // The rectangle from visualRect is in viewport coordinates, so the click goes to the viewport.
    OrvaneTestSupport::UiTestDriver::click(*outline.viewport(), second.center());
    EXPECT_EQ(clicked, QStringList {"Shapes"});
}

} // namespace
