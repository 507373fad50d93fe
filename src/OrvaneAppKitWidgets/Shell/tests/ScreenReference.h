// Screenshots of the running editor held against stored references: a grab matches when few of its
// pixels differ from the reference by more than a tolerance, which absorbs anti-aliasing and font
// hinting but not a missing shape or a moved one. The grab is kept beside the test for a look;
// with ORVANE_UPDATE_REFERENCES=1 in the environment it becomes the new reference.
#pragma once

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>

namespace OrvaneShellTests {

// `share` is the fraction of pixels allowed to differ by more than `tolerance` in some channel.
::testing::AssertionResult matchesReference(
    const QImage& shot, const std::string& name, int tolerance = 48, double share = 0.004);

// The same for an alert, which sizes itself by the screen it opens on: it is held against its
// reference only on the X server's screen, the one the references were taken on.
::testing::AssertionResult alertMatchesReference(QWidget& alert, const std::string& name);

} // namespace OrvaneShellTests
