// The Qt application of the shell's tests: the offscreen platform unless the environment names
// another (the end-to-end run under X uses xcb), and no native file dialogs, so that tests can
// fill them in.
#pragma once

#include <QApplication>
#include <filesystem>

namespace OrvaneShellTests {

QApplication& testApplication();
// Where screenshots are kept for inspection: the test's working folder.
std::filesystem::path screenshotFolder();

} // namespace OrvaneShellTests
