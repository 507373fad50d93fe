/*
 * Checks the preview controller against real documents, with the main queue run by hand so that
 * each test decides when a finished read is delivered. The fixture opens a document, pumps the
 * queue until the handler answers and counts the image notifications. Pictures are compared byte
 * for byte with ones drawn by a separate session at the same side, weight and mode, so the tests
 * need no stored images. The cases cover the lists behind the controls, drawing and redrawing,
 * failed reads and a controller destroyed before its result arrives.
 */
#include "PeekPreview/PreviewController.h"
#include "support/TemporaryDirectory.h"

#include "OrvaneAppKit/Application/QuickLookSymbolSession.h"
#include "OrvaneAppKit/CompileStore/tests/ManualQueueFixture.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "platform/ui/DocumentContainer.h"
#include "platform/ui/DocumentError.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <new>
#include <stdexcept>
#include <sys/stat.h>

namespace {

using OrvaneCore::RenderMode;
using OrvaneCore::Weight;
using PeekPreview::PreviewController;

const std::filesystem::path star = ORVANE_FIXTURES_DIR "/documents/star.orv";
const std::filesystem::path slash
    = ORVANE_MODULE_SOURCE_DIR "/../OrvaneAppKit/Resources/Adornments/slash.orv";

// The picture's pixels row by row, without the padding at the ends of rows.
std::vector<std::uint8_t> previewPixels(const platform::Image& image)
{
    // Rows start stride() bytes apart but hold only four bytes a pixel, so a width of 2048 keeps
    // the first 8192 bytes of each row. Padding has no defined content to compare and would make
    // equal pictures differ.
    auto data = image.premultipliedARGB32();
    std::vector<std::uint8_t> rows;
    for (int y = 0; y < image.height(); ++y) {
        auto row = data.subspan(
            static_cast<std::size_t>(y) * image.stride(), 4 * static_cast<std::size_t>(image.width()));
        rows.insert(rows.end(), row.begin(), row.end());
    }
    return rows;
}

// The expected picture, drawn without the controller. No picture gives an empty vector, as in
// shownPixels(), so a test that must see a drawing also has to check image() or compare different
// choices.
std::vector<std::uint8_t> sessionPixels(const std::filesystem::path& file, Weight weight, RenderMode mode)
{
    OrvaneAppKit::QuickLookSymbolSession session(file);
    auto picture = session.image(PreviewController::imageSide, weight, mode);
    return picture ? previewPixels(picture->bitmap.image) : std::vector<std::uint8_t> {};
}

// The controller is a member of the derived class, so it is made after the queue fixture and
// destroyed before it.
class PreviewControllerTest : public OrvaneAppKitTests::ManualQueueFixture {
protected:
    PreviewControllerTest()
    {
        controller.onImageChanged = [this] { ++imageChanges; };
    }

    // Reads the document as the previewer does and runs the queue; the error the handler got.
    std::optional<std::string> open(const std::filesystem::path& file)
    {
        bool done = false;
        std::optional<std::string> result;
        // The handler writes to locals by reference, which holds as long as the pump below does
        // not give up before the handler has run.
        controller.preparePreviewOfFile(file, [&](std::optional<std::string> error) {
            done = true;
            result = std::move(error);
        });
        // The reader thread may already have finished, but its result waits in the queue, which
        // nothing has run yet.
        EXPECT_FALSE(done) << "the document is read on a later turn";
        EXPECT_TRUE(pumpUntil([&] { return done; }));
        return result;
    }

    std::vector<std::uint8_t> shownPixels() const
    {
        return controller.image() ? previewPixels(*controller.image()) : std::vector<std::uint8_t> {};
    }

    PreviewController controller;
    int imageChanges = 0;
};

// These functions are static and need no queue, so the test does without the fixture.
TEST(PreviewControllerChoices, TitlesAndPositionsFollowTheListsAndOutOfRangeIndexesTakeTheFirst)
{
    const std::vector<std::pair<Weight, std::string_view>> weights {
        {Weight::ultralight, "Ultralight"}, {Weight::regular, "Regular"}, {Weight::black, "Black"}};
    for (std::size_t index = 0; index < weights.size(); ++index) {
        const auto [weight, title] = weights[index];
        EXPECT_EQ(PreviewController::title(weight), title);
        EXPECT_EQ(PreviewController::indexOf(weight), static_cast<int>(index));
        EXPECT_EQ(PreviewController::weightAt(static_cast<int>(index)), weight);
    }
    const std::vector<std::pair<RenderMode, std::string_view>> modes {{RenderMode::monochrome, "Monochrome"},
        {RenderMode::hierarchical, "Hierarchical"}, {RenderMode::palette, "Palette"},
        {RenderMode::multicolour, "Multicolor"}};
    for (std::size_t index = 0; index < modes.size(); ++index) {
        const auto [mode, title] = modes[index];
        EXPECT_EQ(PreviewController::title(mode), title);
        EXPECT_EQ(PreviewController::indexOf(mode), static_cast<int>(index));
        EXPECT_EQ(PreviewController::renderModeAt(static_cast<int>(index)), mode);
    }
    // 3 is the first index past the three weights. For the modes below it is still valid, as
    // multicolour, so that list starts its upper bound at 4.
    for (int outside : {-1, -7, 3, 1000})
        EXPECT_EQ(PreviewController::weightAt(outside), Weight::ultralight) << outside;
    for (int outside : {-1, -7, 4, 1000})
        EXPECT_EQ(PreviewController::renderModeAt(outside), RenderMode::monochrome) << outside;
}

// Three sources of text: a DocumentError gives its message for the user, running out of memory
// gives a fixed sentence, and another exception gives its what().
TEST(PreviewControllerChoices, TheFailureLineIsTheReadErrorsTextOrWhatTheReaderThrew)
{
    const platform::DocumentError unreadable(
        platform::DocumentError::Operation::open, "broken", "The file is damaged.", "bad zip");
    EXPECT_EQ(OrvaneAppKit::QuickLookSymbolSession::failureMessage(unreadable), unreadable.userMessage());
    EXPECT_EQ(OrvaneAppKit::QuickLookSymbolSession::failureMessage(std::bad_alloc()),
        "the document needs more memory than allowed");
    EXPECT_EQ(OrvaneAppKit::QuickLookSymbolSession::failureMessage(std::runtime_error("truncated entry")),
        "truncated entry");
}

TEST_F(PreviewControllerTest, AFreshPreviewDrawsAtTheRegularWeightInTheHierarchicalMode)
{
    EXPECT_FALSE(controller.hasDocument());
    EXPECT_FALSE(controller.image()) << "nothing is drawn before a document";
    // open() returns the error, so false here means the read succeeded; the same holds in the
    // tests below.
    ASSERT_FALSE(open(star));
    EXPECT_TRUE(controller.hasDocument());
    EXPECT_EQ(controller.weight(), Weight::regular);
    EXPECT_EQ(controller.renderMode(), RenderMode::hierarchical);
    // The reader's drawing is counted once, when the main queue takes it over, and is announced
    // once.
    EXPECT_EQ(controller.renderCount(), 1);
    EXPECT_EQ(imageChanges, 1);
    ASSERT_TRUE(controller.image());
    // 1024 points at two pixels a point.
    EXPECT_EQ(controller.image()->width(), 2048);
    EXPECT_EQ(controller.image()->height(), 2048);
    EXPECT_EQ(shownPixels(), sessionPixels(star, Weight::regular, RenderMode::hierarchical));
}

// Goes through all twelve pairs of three weights and four modes on one open document. choose()
// draws before it returns, so the queue need not be pumped between them.
TEST_F(PreviewControllerTest, EachChoiceDrawsOnceAtThatWeightAndMode)
{
    ASSERT_FALSE(open(star));
    std::map<std::pair<Weight, RenderMode>, std::vector<std::uint8_t>> drawn;
    for (auto weight : OrvaneCore::allWeights)
        for (auto mode : OrvaneCore::allRenderModes) {
            const int before = controller.renderCount();
            const int changesBefore = imageChanges;
            controller.choose(weight, mode);
            EXPECT_EQ(controller.renderCount(), before + 1);
            EXPECT_EQ(imageChanges, changesBefore + 1);
            EXPECT_EQ(controller.weight(), weight);
            EXPECT_EQ(controller.renderMode(), mode);
            const auto pixels = shownPixels();
            EXPECT_EQ(pixels, sessionPixels(star, weight, mode));
            drawn[std::pair(weight, mode)] = pixels;
        }
    // The sample differs by weight always, and by mode between monochrome and multicolour.
    const auto at = [&](Weight weight, RenderMode mode) { return drawn[std::pair(weight, mode)]; };
    // Comparing with a session alone would also pass if both ignored the weight or mode, so some
    // pairs must differ.
    EXPECT_NE(at(Weight::ultralight, RenderMode::monochrome), at(Weight::regular, RenderMode::monochrome));
    EXPECT_NE(at(Weight::regular, RenderMode::monochrome), at(Weight::black, RenderMode::monochrome));
    EXPECT_NE(at(Weight::regular, RenderMode::monochrome), at(Weight::regular, RenderMode::multicolour));

    const int before = controller.renderCount();
    controller.choose(Weight::black, RenderMode::multicolour);
    EXPECT_EQ(controller.renderCount(), before + 1) << "choosing the current choices draws again";
}

// The second read copies black and multicolour when it starts, so its first picture is already
// drawn at them.
TEST_F(PreviewControllerTest, AnotherDocumentKeepsTheWeightAndModeLastChosen)
{
    ASSERT_FALSE(open(star));
    controller.choose(Weight::black, RenderMode::multicolour);
    ASSERT_FALSE(open(slash));
    EXPECT_EQ(controller.weight(), Weight::black);
    EXPECT_EQ(controller.renderMode(), RenderMode::multicolour);
    EXPECT_EQ(shownPixels(), sessionPixels(slash, Weight::black, RenderMode::multicolour));
}

TEST_F(PreviewControllerTest, AFailedReadReportsTheErrorAndKeepsWhatWasShown)
{
    OrvaneTestSupport::TemporaryDirectory folder;
    const auto broken = folder / "broken.orv";
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the read begins.
    std::ofstream(broken) << "not a document";
    auto error = open(broken);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("broken"), std::string::npos) << *error;
    EXPECT_FALSE(controller.hasDocument());
    // With no session the choice is only stored: updateImage() clears the picture, leaves the
    // count at 0 and still notifies.
    controller.choose(Weight::black, RenderMode::palette);
    EXPECT_EQ(controller.renderMode(), RenderMode::palette) << "the choices stay usable";
    EXPECT_FALSE(controller.image());
    EXPECT_EQ(controller.renderCount(), 0) << "nothing to draw without a document";

    ASSERT_FALSE(open(star));
    const auto shown = shownPixels();
    // 1 at this point: the choice made without a document did not count, and opening the star did.
    const int rendered = controller.renderCount();
    // This time the read fails with a document open, so session, picture and count must all stay
    // as they are.
    ASSERT_TRUE(open(broken));
    EXPECT_EQ(shownPixels(), shown);
    EXPECT_EQ(controller.renderCount(), rendered);
    EXPECT_TRUE(controller.hasDocument());
    // The pixels alone could be a leftover picture; drawing again shows that the earlier session
    // is still held.
    controller.choose(Weight::black, RenderMode::palette);
    EXPECT_EQ(shownPixels(), sessionPixels(star, Weight::black, RenderMode::palette))
        << "the earlier document is still the one drawn";

    // A readable document with nothing to draw clears the picture and still succeeds.
    auto empty = OrvaneCore::OrvaneModelController::create();
    const auto nothing = folder / "nothing.orv";
    platform::DocumentContainer::write(
        *empty->makeFileWrapper(), nothing, platform::DocumentContainer::Format::singleFile);
    // No error, although there is no picture: the session opens and its image() returns nothing.
    // The star's picture must be gone as well, unlike after a failed read.
    EXPECT_FALSE(open(nothing));
    EXPECT_FALSE(controller.image());
}

// Files a file manager may hand the previewer: a pipe, which would block the read for ever, and a
// missing document with the copy an interrupted save left, which only the editor puts back.
TEST_F(PreviewControllerTest, APipeAndAMissingDocumentFailAndNothingIsWritten)
{
    OrvaneTestSupport::TemporaryDirectory folder;
    const auto pipe = folder / "pipe.orv";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string sibling = ".Missing.orv.orvane-save-54321-1.new";
    // The copy is a complete, readable document, so a reader that put it back in place would open
    // Missing.orv without an error and fail the test.
    std::filesystem::copy_file(star, folder / sibling);
    for (const auto& file : {pipe, folder / "Missing.orv"}) {
        const auto error = open(file);
        ASSERT_TRUE(error) << file;
        // The message has to name the file asked for, not the copy beside it.
        EXPECT_NE(error->find(file.filename().string()), std::string::npos) << *error;
    }
    // Comparing the whole listing catches a restored Missing.orv, a removed copy and any other
    // file left behind.
    EXPECT_EQ(OrvaneTestSupport::namesIn(folder.path()), (std::vector<std::string> {sibling, "pipe.orv"}));
    EXPECT_FALSE(controller.hasDocument());
}

// The destructor waits for the reader, so the result has been handed to the queue when the block
// ends. Running the queue then executes that work, whose weak reference can no longer be locked,
// and it returns before touching the controller or calling the handler.
TEST_F(PreviewControllerTest, AReadStillQueuedWhenTheControllerGoesDoesNothing)
{
    bool called = false;
    {
        PreviewController gone;
        // Both callbacks set the same flag, which is declared outside the block because it must
        // outlive the controller.
        gone.onImageChanged = [&] { called = true; };
        gone.preparePreviewOfFile(star, [&](std::optional<std::string>) { called = true; });
    }
    queue->runUntilIdle();
    EXPECT_FALSE(called);
}

} // namespace
