#include "PreviewTestApplication.h"
#include "support/TemporaryDirectory.h"
#include "ui/UiTestDriver.h"

#include "OrvaneAppKitWidgets/Shell/tests/RunningEditor.h"
#include "orvane-preview/window/PreviewViewController.h"

#include <QAbstractButton>
#include <QApplication>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

namespace {

using OrvaneCore::RenderMode;
using OrvaneCore::Weight;
using OrvaneShellTests::RunningEditor;
using OrvaneTestSupport::UiTestDriver;
using PeekPreview::PreviewController;
using PeekPreview::PreviewViewController;

const std::filesystem::path programSample = ORVANE_FIXTURES_DIR "/documents/star.orv";
const std::filesystem::path programReferences = ORVANE_MODULE_TEST_DIR "/references";

void settleProgramTest()
{
    for (int turn = 0; turn < 5; ++turn) {
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Where the controls sit in the window: the same widgets laid out at the same size with the same
// style and fonts in the same X server.
struct ProgramControlPlaces {
    QPoint weightPopup;
    std::vector<QPoint> modeSegments;
};

ProgramControlPlaces programControlPlaces()
{
    PreviewViewController layout;
    layout.view().show();
    settleProgramTest();
    ProgramControlPlaces places;
    auto& popup = layout.weightPopup();
    places.weightPopup = popup.mapTo(&layout.view(), popup.rect().center());
    for (int index = 0; index < layout.modeControl().segmentCount(); ++index) {
        auto* segment = layout.modeControl().segment(index);
        places.modeSegments.push_back(segment->mapTo(&layout.view(), segment->rect().center()));
    }
    layout.view().hide();
    return places;
}

// The program as a person uses it: started on a document, the weight picked from the pop-up with
// the keys of its list, each mode clicked, and the window grabbed from the X server after each
// change and held against its reference. With ORVANE_SCREENSHOT_DIR set the grabs are kept there;
// ORVANE_UPDATE_REFERENCES rewrites the references.
TEST(PreviewProgram, EachWeightAndModePickedInTheRunningProgramMatchesItsReference)
{
    PeekPreviewTests::previewTestApplication();
    if (!RunningEditor::available())
        GTEST_SKIP() << "needs an X server with xdotool and xclip";
    const ProgramControlPlaces places = programControlPlaces();
    ASSERT_EQ(places.modeSegments.size(), OrvaneCore::allRenderModes.size());

    OrvaneTestSupport::TemporaryDirectory folder;
    RunningEditor preview(folder / "home", {programSample});
    const auto window = preview.waitForWindow("star.orv");
    ASSERT_TRUE(window) << preview.output().toStdString();
    EXPECT_EQ(window->size(), QSize(PreviewViewController::viewWidth, PreviewViewController::viewHeight));

    const char* keep = std::getenv("ORVANE_SCREENSHOT_DIR");
    const bool update = std::getenv("ORVANE_UPDATE_REFERENCES") != nullptr;
    std::vector<QImage> shots;
    auto check = [&](const std::string& name) {
        const QImage shot = preview.grab(*window).convertToFormat(QImage::Format_RGB32);
        shots.push_back(shot);
        if (keep)
            shot.save(QString::fromUtf8(keep) + "/preview-program-" + QString::fromStdString(name) + ".png");
        const auto reference = programReferences / ("program-" + name + ".png");
        if (update)
            shot.save(QString::fromStdString(reference.string()));
        const QImage expected(QString::fromStdString(reference.string()));
        ASSERT_FALSE(expected.isNull()) << reference;
        ASSERT_EQ(expected.size(), shot.size()) << name;
        EXPECT_LE(UiTestDriver::differingPixels(shot, expected.convertToFormat(QImage::Format_RGB32), 48),
            shot.width() * shot.height() / 250)
            << name;
    };
    const auto nameOf = [](Weight weight, RenderMode mode) {
        auto name = std::string(PreviewController::title(weight)) + "-"
            + std::string(PreviewController::title(mode));
        std::transform(
            name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        return name;
    };

    check(nameOf(Weight::regular, RenderMode::hierarchical));
    Weight current = Weight::regular;
    for (auto weight : OrvaneCore::allWeights) {
        // The pop-up's list opens on the current item; the arrow keys move through it.
        preview.click(window->topLeft() + places.weightPopup);
        const int steps = PreviewController::indexOf(weight) - PreviewController::indexOf(current);
        QStringList keys;
        for (int step = 0; step < std::abs(steps); ++step)
            keys << (steps > 0 ? "Down" : "Up");
        keys << "Return";
        preview.key(keys);
        current = weight;
        for (auto mode : OrvaneCore::allRenderModes) {
            preview.click(window->topLeft()
                + places.modeSegments[static_cast<std::size_t>(PreviewController::indexOf(mode))]);
            check(nameOf(weight, mode));
        }
    }
    ASSERT_EQ(shots.size(), 13u);
    // The weights differ always, and the modes where the sample makes them differ.
    EXPECT_NE(shots[1], shots[5]) << "ultralight and regular";
    EXPECT_NE(shots[5], shots[9]) << "regular and black";
    EXPECT_NE(shots[5], shots[8]) << "monochrome and multicolour";
    EXPECT_TRUE(preview.isRunning());
}

// Qt's own options with their values go to Qt, and after "--" a document whose name starts with a
// hyphen, named relative to the working folder, is the one shown.
TEST(PreviewProgram, QtsOptionsAreTakenAndADocumentNamedAfterDoubleDashIsShown)
{
    PeekPreviewTests::previewTestApplication();
    if (!RunningEditor::available())
        GTEST_SKIP() << "needs an X server with xdotool and xclip";
    OrvaneTestSupport::TemporaryDirectory folder;
    std::filesystem::copy_file(programSample, folder / "-x.orv");
    const auto working = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    RunningEditor preview(folder / "home", {"-style", "Fusion", "-reverse", "--", "-x.orv"});
    std::filesystem::current_path(working);
    // The title is a pattern to xdotool, which would take a leading hyphen for an option.
    const auto window = preview.waitForWindow("^-x\\.orv");
    ASSERT_TRUE(window) << preview.output().toStdString();
    EXPECT_EQ(window->size(), QSize(PreviewViewController::viewWidth, PreviewViewController::viewHeight));
}

} // namespace
