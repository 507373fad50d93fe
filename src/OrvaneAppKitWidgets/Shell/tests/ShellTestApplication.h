// The Qt application of the shell's tests: the offscreen platform unless the environment names
// another (the end-to-end run under X uses xcb), and no native file dialogs, so that tests can
// fill them in.
#pragma once

#include <QApplication>
#include <QMainWindow>
#include <filesystem>

namespace OrvaneShellTests {

QApplication& testApplication();
// Where screenshots are kept for inspection: the test's working folder.
std::filesystem::path screenshotFolder();
// A menu item's or a button's title as the user reads it, without the mark of its access key.
QString shownTitle(QString text);
// The item of a menu of the window's menu bar, both found by their shown titles, with the menu
// brought up to date first as opening it would; null when either is missing.
QAction* menuItem(QMainWindow& window, const QString& menuTitle, const QString& itemTitle);

} // namespace OrvaneShellTests
