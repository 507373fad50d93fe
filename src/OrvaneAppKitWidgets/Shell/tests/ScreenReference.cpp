/*
 * Saves each grab and compares it with the stored PNG of the same name, turning the outcome into a
 * GoogleTest result that names the kept grab on failure. The alert variant grabs a widget and
 * hands it to the same comparison, or succeeds without comparing on platforms other than xcb.
 */
#include "ScreenReference.h"

#include "ShellTestApplication.h"
#include "support/ui/UiTestDriver.h"

#include <QGuiApplication>
#include <cstdlib>
#include <filesystem>

namespace OrvaneShellTests {

::testing::AssertionResult matchesReference(
    const QImage& shot, const std::string& name, int tolerance, double share)
{
    const auto kept = screenshotFolder() / (name + ".png");
    // Saved before the checks below, so the grab is on disk by the time a failure message points
    // to it.
    shot.save(QString::fromStdString(kept.string()), "PNG");
    const auto reference = std::filesystem::path(ORVANE_FIXTURES_DIR) / "screens" / (name + ".png");
    // Exactly "1" switches to writing; "0" or "true" still compares.
    if (const char* update = std::getenv("ORVANE_UPDATE_REFERENCES"); update && std::string(update) == "1") {
        shot.save(QString::fromStdString(reference.string()), "PNG");
        return ::testing::AssertionSuccess() << "reference " << name << " written";
    }
    const QImage expected(QString::fromStdString(reference.string()));
    if (expected.isNull())
        return ::testing::AssertionFailure() << "no reference " << reference << "; the grab is " << kept;
    if (expected.size() != shot.size())
        return ::testing::AssertionFailure()
            << name << ": " << shot.width() << "x" << shot.height() << " against a reference of "
            << expected.width() << "x" << expected.height() << "; the grab is " << kept;
    const auto differing = OrvaneTestSupport::UiTestDriver::differingPixels(shot, expected, tolerance);
    // The cast drops the fraction: a 96 by 96 grab at the default share of 0.004 gives 36.864, so
    // 36 differing pixels pass and 37 fail.
    const auto allowed = static_cast<qsizetype>(share * shot.width() * shot.height());
    if (differing > allowed)
        return ::testing::AssertionFailure() << name << ": " << differing << " pixels differ (at most "
                                             << allowed << " may); the grab is " << kept;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult alertMatchesReference(QWidget& alert, const std::string& name)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        return ::testing::AssertionSuccess() << name << ": compared on the X server only";
    return matchesReference(alert.grab().toImage(), name);
}

} // namespace OrvaneShellTests
