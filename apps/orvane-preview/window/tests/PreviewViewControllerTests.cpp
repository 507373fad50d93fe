/*
 * Drives the previewer's controller through its own widgets and checks what it shows. The fixture
 * opens documents by running the event loop until the completion handler fires, then changes
 * weight and mode by signals and clicks as a user would. Pictures are checked in two ways: against
 * a session rendered separately from the same file, and against stored PNG references of the image
 * view. Because results and redraws arrive on later turns of the main queue, the helpers let
 * events settle before a test looks at the controller.
 */
#include "PreviewTestApplication.h"
#include "support/TemporaryDirectory.h"
#include "ui/UiTestDriver.h"

#include "OrvaneAppKit/Application/QuickLookSymbolSession.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "orvane-preview/window/PreviewViewController.h"
#include "platform/ui/DocumentContainer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace {

using OrvaneCore::RenderMode;
using OrvaneCore::Weight;
using OrvaneTestSupport::UiTestDriver;
using PeekPreview::PreviewViewController;

// The fixture directories are string literals supplied by the build as macros, joined here by
// literal concatenation, so these paths don't depend on the working directory.
const std::filesystem::path star = ORVANE_FIXTURES_DIR "/documents/star.orv";
const std::filesystem::path slash
    = ORVANE_FIXTURES_DIR "/../../src/OrvaneAppKit/Resources/Adornments/slash.orv";
const std::filesystem::path references = ORVANE_MODULE_TEST_DIR "/references";

class PreviewTest : public ::testing::Test {
protected:
    // Shows the document and waits for the handler; the error it got, if any.
    std::optional<std::string> open(const std::filesystem::path& file)
    {
        // The handler writes both locals by reference, so the wait below has to take place in this
        // same call.
        bool done = false;
        std::optional<std::string> result;
        controller.preparePreviewOfFile(file, [&](std::optional<std::string> error) {
            done = true;
            result = std::move(error);
        });
        // Checked before any event runs: a handler called from inside preparePreviewOfFile would
        // already have set the flag.
        EXPECT_FALSE(done) << "the document is read on a later turn";
        // The deadline turns a handler that never comes into a failed expectation instead of a
        // test that hangs. The loop has to process events, because the handler is delivered on
        // this thread.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done && std::chrono::steady_clock::now() < deadline)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_TRUE(done);
        settle();
        return result;
    }

    // One pass isn't enough when an event posts another, such as a layout followed by a repaint.
    // Five passes with 5 ms pauses give such chains, and short timers, at least 25 ms to run out.
    static void settle()
    {
        for (int turn = 0; turn < 5; ++turn) {
            QApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // Renders the expected picture without the controller, from a new session each time, so no
    // earlier choice of weight or mode can influence it. A session that yields no picture gives a
    // null image.
    static QImage sessionImage(const std::filesystem::path& file, Weight weight, RenderMode mode)
    {
        OrvaneAppKit::QuickLookSymbolSession session(file);
        auto picture = session.image(PreviewViewController::imageSide, weight, mode);
        if (!picture)
            return {};
        const auto& image = picture->bitmap.image;
        // This QImage constructor only borrows the pixels, and the picture that holds them ends
        // with this function; copy() gives the caller an image with its own memory.
        return QImage(image.premultipliedARGB32().data(), image.width(), image.height(),
            static_cast<qsizetype>(image.stride()), QImage::Format_ARGB32_Premultiplied)
            .copy();
    }

    // The position in allWeights is used as the popup's row, so both must keep the same order.
    void chooseWeight(Weight weight)
    {
        const int index
            = static_cast<int>(std::find(OrvaneCore::allWeights.begin(), OrvaneCore::allWeights.end(), weight)
                - OrvaneCore::allWeights.begin());
        // Setting the index from code doesn't emit activated, which Qt keeps for a choice made by
        // the user, so the signal is emitted by hand afterwards. The index is set first so that
        // the popup already shows the new row when the handler runs.
        controller.weightPopup().setCurrentIndex(index);
        emit controller.weightPopup().activated(index);
        settle();
    }

    // Goes through a real click in the middle of the segment, so hit testing and the button's own
    // handling are covered too. Segments must follow the order of allRenderModes.
    void chooseMode(RenderMode mode)
    {
        const int index = static_cast<int>(
            std::find(OrvaneCore::allRenderModes.begin(), OrvaneCore::allRenderModes.end(), mode)
            - OrvaneCore::allRenderModes.begin());
        QAbstractButton* segment = controller.modeControl().segment(index);
        UiTestDriver::click(*segment, segment->rect().center());
        settle();
    }

    void show()
    {
        controller.view().show();
        settle();
    }

    // Members are built in declaration order, and no widget may exist before the QApplication, so
    // this reference must stay above the controller. The application is never deleted and so
    // outlives each test's controller.
    QApplication& app = PeekPreviewTests::previewTestApplication();
    PreviewViewController controller;
};

TEST_F(PreviewTest, TheControlsListTheWeightsAndModesAndStartAtRegularHierarchical)
{
    auto& popup = controller.weightPopup();
    ASSERT_EQ(popup.count(), 3);
    EXPECT_EQ(popup.itemText(0), "Ultralight");
    EXPECT_EQ(popup.itemText(1), "Regular");
    EXPECT_EQ(popup.itemText(2), "Black");
    auto& modes = controller.modeControl();
    ASSERT_EQ(modes.segmentCount(), 4);
    const QStringList labels {"Monochrome", "Hierarchical", "Palette", "Multicolor"};
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ(modes.segment(index)->text(), labels[index]);
    EXPECT_EQ(controller.view().size(), QSize(700, 660));
    EXPECT_TRUE(controller.imageView().image().isNull()) << "nothing is drawn before a document";

    ASSERT_FALSE(open(star));
    EXPECT_EQ(controller.selectedWeight(), Weight::regular);
    EXPECT_EQ(controller.selectedRenderMode(), RenderMode::hierarchical);
    // Opening a document draws once, not once for each control that is given its starting value.
    EXPECT_EQ(controller.renderCount(), 1);
    EXPECT_EQ(controller.imageView().image(), sessionImage(star, Weight::regular, RenderMode::hierarchical));
    EXPECT_EQ(controller.imageView().image().width(), 2048);
}

TEST_F(PreviewTest, ABusyBarShowsWhileTheDocumentIsReadAndGoesWithItsResult)
{
    // A child of a hidden window reports itself as not visible, so the window must be shown before
    // the bar's state means anything.
    show();
    EXPECT_FALSE(controller.readingProgress().isVisible());
    // The second path can't be read, which checks that a failure takes the bar away just as a
    // success does.
    for (const auto& file : {star, std::filesystem::path("/nonexistent/missing.orv")}) {
        bool done = false;
        controller.preparePreviewOfFile(file, [&](std::optional<std::string>) { done = true; });
        // The result comes back on a later turn of the main thread, which meanwhile draws the bar.
        EXPECT_TRUE(controller.readingProgress().isVisible()) << file;
        EXPECT_FALSE(done);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done && std::chrono::steady_clock::now() < deadline)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_TRUE(done) << file;
        settle();
        EXPECT_FALSE(controller.readingProgress().isVisible()) << file;
    }
}

// Every weight and mode as the user sees it: the picture is the session's, each change draws
// once, and the image view matches its stored reference. With ORVANE_SCREENSHOT_DIR set the
// window images are kept there for looking at them; ORVANE_UPDATE_REFERENCES rewrites the
// references.
TEST_F(PreviewTest, EachWeightAndModeDrawsOnceAndMatchesItsReference)
{
    show();
    ASSERT_FALSE(open(star));
    const char* keep = std::getenv("ORVANE_SCREENSHOT_DIR");
    const bool update = std::getenv("ORVANE_UPDATE_REFERENCES") != nullptr;
    // Filled weight by weight with four modes each, so the index is weight * 4 + mode: 4 is the
    // first mode of the second weight, 7 is its last, and 8 is the first mode of the third weight.
    std::vector<QImage> pictures;
    for (auto weight : OrvaneCore::allWeights) {
        chooseWeight(weight);
        for (auto mode : OrvaneCore::allRenderModes) {
            // Taken after the weight was chosen, so only the click on the mode is counted. Each
            // click is a real change: the start is the second mode, and every later weight begins
            // at the first mode after ending on the last.
            const int before = controller.renderCount();
            chooseMode(mode);
            EXPECT_EQ(controller.renderCount(), before + 1);
            ASSERT_EQ(controller.selectedWeight(), weight);
            ASSERT_EQ(controller.selectedRenderMode(), mode);
            const QImage picture = controller.imageView().image();
            EXPECT_EQ(picture, sessionImage(star, weight, mode));
            pictures.push_back(picture);

            const auto name
                = (PreviewViewController::title(weight) + "-" + PreviewViewController::title(mode))
                      .toLower()
                      .toStdString();
            // The screenshot and the reference are both brought to RGB32, so that they are
            // compared in one pixel format.
            const QImage shown
                = UiTestDriver::screenshot(controller.imageView()).convertToFormat(QImage::Format_RGB32);
            // The platform's name is part of the file name, so runs on different platforms into
            // one directory don't overwrite each other.
            if (keep)
                UiTestDriver::screenshot(controller.view())
                    .save(QString::fromUtf8(keep) + "/preview-" + QGuiApplication::platformName() + "-"
                        + QString::fromStdString(name) + ".png");
            const auto reference = references / (name + ".png");
            // Written before the reference is loaded, so an updating run compares against the file
            // it has just saved.
            if (update)
                shown.save(QString::fromStdString(reference.string()));
            const QImage expected(QString::fromStdString(reference.string()));
            ASSERT_FALSE(expected.isNull()) << reference;
            // One pixel in 500 may differ: a view of 500 by 500 has 250000 pixels and allows 500
            // of them.
            EXPECT_LE(UiTestDriver::differingPixels(shown, expected.convertToFormat(QImage::Format_RGB32), 8),
                shown.width() * shown.height() / 500)
                << name;
        }
    }
    // The masters and modes differ where the sample symbol makes them differ: by weight always,
    // by mode between monochrome and multicolour.
    EXPECT_NE(pictures[0], pictures[4]);
    EXPECT_NE(pictures[4], pictures[8]);
    EXPECT_NE(pictures[4], pictures[7]);
}

TEST_F(PreviewTest, AnotherDocumentKeepsTheWeightAndModeLastChosen)
{
    ASSERT_FALSE(open(star));
    chooseWeight(Weight::black);
    chooseMode(RenderMode::multicolour);
    ASSERT_FALSE(open(slash));
    EXPECT_EQ(controller.selectedWeight(), Weight::black);
    EXPECT_EQ(controller.selectedRenderMode(), RenderMode::multicolour);
    // Comparing the picture as well shows that the kept choices reach the drawing of the new
    // document, not just the controls.
    EXPECT_EQ(controller.imageView().image(), sessionImage(slash, Weight::black, RenderMode::multicolour));
}

TEST_F(PreviewTest, AFailedReadReportsTheErrorAndKeepsWhatWasShown)
{
    OrvaneTestSupport::TemporaryDirectory folder;
    const auto broken = folder / "broken.orv";
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the file is opened.
    std::ofstream(broken) << "not a document";
    auto error = open(broken);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("broken"), std::string::npos) << *error;
    // No document has been read yet, so the choice has nothing to draw but must still be
    // remembered.
    chooseMode(RenderMode::palette);
    EXPECT_EQ(controller.selectedRenderMode(), RenderMode::palette) << "the controls stay usable";
    EXPECT_TRUE(controller.imageView().image().isNull());

    ASSERT_FALSE(open(star));
    const QImage shown = controller.imageView().image();
    // Now a picture is on show, and a failed read must leave exactly that one in place.
    ASSERT_TRUE(open(broken));
    EXPECT_EQ(controller.imageView().image(), shown);

    // A readable document with nothing to draw leaves the view empty and still succeeds.
    auto empty = OrvaneCore::OrvaneModelController::create();
    const auto nothing = folder / "nothing.orv";
    platform::DocumentContainer::write(
        *empty->makeFileWrapper(), nothing, platform::DocumentContainer::Format::singleFile);
    // The star is still shown at this point, so the null image below proves that a successful read
    // of an empty document clears the view, unlike a failed one.
    EXPECT_FALSE(open(nothing));
    EXPECT_TRUE(controller.imageView().image().isNull());
}

TEST_F(PreviewTest, ClickingAControlLeavesTheKeyboardFocusWhereItWas)
{
    auto* field = new QLineEdit(&controller.view());
    field->move(0, 0);
    show();
    controller.view().activateWindow();
    field->setFocus();
    settle();
    ASSERT_FALSE(open(star));
    chooseMode(RenderMode::monochrome);
    EXPECT_EQ(controller.selectedRenderMode(), RenderMode::monochrome) << "the first click acts";
    EXPECT_EQ(controller.weightPopup().focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(controller.modeControl().segment(0)->focusPolicy(), Qt::NoFocus);
    // Some platforms never make the window active, and then no widget has the focus. The focus
    // policies checked above hold either way.
    if (QApplication::focusWidget()) {
        EXPECT_EQ(QApplication::focusWidget(), field);
    }
}

TEST_F(PreviewTest, ANarrowWindowSqueezesTheControlsRowAndKeepsTheImageMargins)
{
    show();
    for (int width : {700, 320, 200}) {
        controller.view().resize(width, 660);
        settle();
        const QRect image = controller.imageView().geometry();
        EXPECT_EQ(image.left(), 16) << width;
        // QRect::right() is the last column inside the rectangle, hence the extra 1: at a width of
        // 700 the image ends at column 683, and 700 - 1 - 683 = 16.
        EXPECT_EQ(controller.view().width() - 1 - image.right(), 16) << width;
        EXPECT_EQ(image.top(), 16);
        auto* row = controller.view().findChild<QWidget*>("controlsRow");
        ASSERT_TRUE(row);
        const QRect controls = row->geometry();
        EXPECT_GE(controls.left(), 12) << width;
        EXPECT_LE(controls.right(), width - 12) << width;
        // An odd number of spare pixels can't be split evenly, so the two sides may differ by one.
        EXPECT_NEAR(controls.left(), width - 1 - controls.right(), 1) << width << " keeps it centred";
        // The first row below the image is bottom() + 1, and the controls start after a gap of 12
        // more.
        EXPECT_EQ(controls.top(), image.bottom() + 1 + 12);
        EXPECT_EQ(660 - 1 - controls.bottom(), 16);
    }
}

} // namespace
