/*
 * Tests the provider and the option parser in this process, and the watchdog and the whole program
 * in child processes. The fixture writes documents into a temporary folder, and pictures are
 * compared pixel by pixel with what a QuickLookSymbolSession draws for the same file. The tests
 * after ORVANE_THUMBNAILER need the built program: runThumbnailer starts it and returns its
 * status, time, peak memory and error text. Those tests also list the folders afterwards, to see
 * that a run left nothing behind.
 */
#include "PeekThumbnail/ProcessBounds.h"
#include "PeekThumbnail/ThumbnailProvider.h"
#include "PeekThumbnail/Thumbnailer.h"
#include "support/TemporaryDirectory.h"

#include "OrvaneAppKit/Application/QuickLookSymbolSession.h"
#include "OrvaneAppKit/CompileStore/tests/ManualQueueFixture.h"
#include "OrvaneAppKit/Document/tests/HostileContentDocuments.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "platform/ui/DocumentContainer.h"
#include "platform/ui/DocumentError.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace {

using OrvaneAppKit::QuickLookSymbolSession;
using PeekThumbnail::ThumbnailerOptions;
using PeekThumbnail::ThumbnailError;
using PeekThumbnail::ThumbnailProvider;
using PeekThumbnail::ThumbnailRequest;

const std::filesystem::path adornments = ORVANE_MODULE_SOURCE_DIR "/../OrvaneAppKit/Resources/Adornments";
const std::filesystem::path hostileFixtures = ORVANE_MODULE_TEST_DIR "/fixtures";

// Copies the 4 * width bytes of each row that hold pixels. The stride may be longer, and comparing
// the padding could make equal pictures differ.
std::vector<std::uint8_t> pixelsOf(const platform::Image& image)
{
    auto data = image.premultipliedARGB32();
    std::vector<std::uint8_t> rows;
    for (int y = 0; y < image.height(); ++y) {
        auto row = data.subspan(y * image.stride(), 4 * static_cast<std::size_t>(image.width()));
        rows.insert(rows.end(), row.begin(), row.end());
    }
    return rows;
}

class ThumbnailTest : public OrvaneAppKitTests::ManualQueueFixture {
protected:
    // Builds a document in memory, lets fill change it and saves it as a single file; a fill that
    // does nothing gives a document that opens but has no symbol.
    std::filesystem::path writeDocument(
        const std::string& name, const std::function<void(OrvaneCore::OrvaneModelController&)>& fill)
    {
        auto controller = OrvaneCore::OrvaneModelController::create();
        fill(*controller);
        auto package = controller->makeFileWrapper();
        EXPECT_TRUE(package);
        const auto path = folder / (name + ".orv");
        platform::DocumentContainer::write(*package, path, platform::DocumentContainer::Format::singleFile);
        return path;
    }

    // The name is fixed, so a second call in one test writes star.orv again and adds no other
    // file.
    std::filesystem::path sample()
    {
        return writeDocument(
            "star", [](auto& controller) { OrvaneCore::SampleSymbol::populate(controller, "star"); });
    }

    std::filesystem::path writeBytes(const std::string& name, const std::string& bytes)
    {
        const auto path = folder / name;
        // The temporary stream is destroyed at the end of this statement, which puts the bytes in
        // the file before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // GoogleTest makes a new fixture for each test, so the tests that list this folder find only
    // names from their own run.
    OrvaneTestSupport::TemporaryDirectory folder;
};

TEST_F(ThumbnailTest, TheReplyIsTheLargestSquareAtTheRegularWeightInTheHierarchicalMode)
{
    const auto path = sample();
    const ThumbnailProvider provider;
    // The smaller of 256 and 128 points is the side, and at two pixels per point it gives a bitmap
    // of 256 by 256 pixels.
    auto reply = provider.provideThumbnail({path, 256, 128});
    ASSERT_TRUE(reply) << reply.error().message;
    EXPECT_EQ(reply->contextSide, 128);
    ASSERT_EQ(reply->bitmap.width(), 256);
    ASSERT_EQ(reply->bitmap.height(), 256);

    QuickLookSymbolSession session(path);
    auto expected = session.image(128, OrvaneCore::Weight::regular, OrvaneCore::RenderMode::hierarchical);
    ASSERT_TRUE(expected);
    EXPECT_EQ(pixelsOf(reply->bitmap), pixelsOf(expected->bitmap.image));
    // If the sample looked the same at every weight, the comparison above would not show that the
    // regular one was drawn.
    auto black = session.image(128, OrvaneCore::Weight::black, OrvaneCore::RenderMode::hierarchical);
    ASSERT_TRUE(black);
    EXPECT_NE(pixelsOf(reply->bitmap), pixelsOf(black->bitmap.image));
}

TEST_F(ThumbnailTest, FailuresTellAnUnreadableFileFromADocumentWithNothingToShow)
{
    const ThumbnailProvider provider;
    const auto empty = writeDocument("empty", [](auto&) {});
    // The session opens this file without throwing but makes no picture, which is the path to
    // corruptFile.
    auto nothing = provider.provideThumbnail({empty, 64, 64});
    ASSERT_FALSE(nothing);
    EXPECT_EQ(nothing.error().kind, ThumbnailError::Kind::corruptFile);

    // One file has content that is no document and the other does not exist; both make the session
    // throw, which the provider turns into unreadable with a message.
    for (const auto& path : {writeBytes("text.orv", "{not a document"), folder / "missing.orv"}) {
        auto unreadable = provider.provideThumbnail({path, 64, 64});
        ASSERT_FALSE(unreadable) << path;
        EXPECT_EQ(unreadable.error().kind, ThumbnailError::Kind::unreadable) << path;
        EXPECT_FALSE(unreadable.error().message.empty());
    }
}

TEST_F(ThumbnailTest, EveryRequestReadsTheDocumentAnew)
{
    const auto path = sample();
    const ThumbnailProvider provider;
    ASSERT_TRUE(provider.provideThumbnail({path, 32, 32}));
    // The rename replaces the file under the path already asked for, so a result kept from the
    // first request would show as a second success.
    std::filesystem::rename(writeDocument("empty", [](auto&) {}), path);
    auto second = provider.provideThumbnail({path, 32, 32});
    ASSERT_FALSE(second);
    EXPECT_EQ(second.error().kind, ThumbnailError::Kind::corruptFile);
}

TEST(ThumbnailerOptionsTest, ParsesTheFreedesktopCommandLineAndRefusesTheRest)
{
    // The vector lives until parse returns, and the views in it point at string literals.
    auto parse = [](std::vector<std::string_view> arguments) { return ThumbnailerOptions::parse(arguments); };
    auto good = parse({"-s", "256", "in.orv", "out.png"});
    ASSERT_TRUE(good) << good.error().errors;
    EXPECT_EQ(*good, (ThumbnailerOptions {256, "in.orv", "out.png"}));
    // The option may stand between the file names and be written in its long form.
    EXPECT_EQ(parse({"in.orv", "--size", "1024", "out.png"})->size, 1024);
    // After "--" a file's name may start with a hyphen, as the editor's and the previewer's may.
    EXPECT_EQ(
        parse({"-s", "64", "--", "-x.orv", "-out.png"}), (ThumbnailerOptions {64, "-x.orv", "-out.png"}));
    // The first "--" ends the options, so the second is an ordinary argument and becomes the
    // output's name.
    EXPECT_EQ(parse({"--size=64", "in.orv", "--", "--"}), (ThumbnailerOptions {64, "in.orv", "--"}));
    // --help and --version end the run well; a mistake ends it with the usage.
    EXPECT_EQ(parse({"--help"}).error().status, 0);
    EXPECT_EQ(parse({"in.orv", "--version"}).error().status, 0);
    EXPECT_EQ(parse({"-x", "a", "b"}).error().errors,
        "orvane-thumbnailer: unknown option '-x'\nusage: orvane-thumbnailer -s SIZE INPUT OUTPUT\n");

    // Among these, 4097 is one above maximumSize, 99999999999999 does not fit an int, 12px has a
    // tail after its number, and the last list has only one file after "--".
    const std::vector<std::vector<std::string_view>> refused {
        {},
        {"in.orv", "out.png"},
        {"-s", "256", "in.orv"},
        {"-s", "256", "a", "b", "c"},
        {"-s"},
        {"-s", "0", "a", "b"},
        {"-s", "-5", "a", "b"},
        {"-s", "12px", "a", "b"},
        {"-s", "4097", "a", "b"},
        {"-s", "99999999999999", "a", "b"},
        {"-x", "-s", "256", "a", "b"},
        {"-s", "256", "--", "a"},
    };
    for (const auto& arguments : refused) {
        const auto refusal = parse(arguments);
        ASSERT_FALSE(refusal) << testing::PrintToString(arguments);
        // Mistakes in the command line end with 2, apart from the 1 of a thumbnail that failed.
        EXPECT_EQ(refusal.error().status, 2) << testing::PrintToString(arguments);
    }
}

// The watchdog stops a run that takes too long and removes what it was about to publish.
TEST(ProcessBoundsTest, ARunPastTheWallClockExitsWithFailureAndLeavesNoFile)
{
    OrvaneTestSupport::TemporaryDirectory folder;
    const auto pending = folder / "half-written.png";
    std::ofstream(pending) << "partial";
    // The bounds hold for a whole process and end it, so they are applied in a child and the test
    // program goes on without them.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // One second of wall clock keeps the test short, and 4 << 30 is 4 GiB, far more than an
        // idle child needs.
        PeekThumbnail::ProcessBounds::apply({1, std::uint64_t {4} << 30});
        PeekThumbnail::ProcessBounds::setPendingFile(pending.c_str());
        // A paused process uses next to no processor time, so it is the wall clock that ends it
        // and not the processor-time cap. The loop pauses again if a signal wakes it.
        for (;;)
            pause();
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The child must have exited by itself; death by a signal would fail here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), PeekThumbnail::ProcessBounds::exceededStatus);
    EXPECT_FALSE(std::filesystem::exists(pending));
}

#ifdef ORVANE_THUMBNAILER

// The defaults describe a run that could not be started or waited for: its status of -1 equals
// none that the tests expect.
struct Run {
    int status = -1;
    double seconds = 0;
    // Linux gives ru_maxrss in KiB, so 512 MiB is 524,288 here.
    long maximumResidentKiB = 0;
    // What it wrote on its standard error.
    std::string errors;
};

// Runs the program as a file manager does: no display, no session bus.
Run runThumbnailer(const std::vector<std::string>& arguments)
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text(*entry);
        if (!text.starts_with("DISPLAY=") && !text.starts_with("WAYLAND_DISPLAY=")
            && !text.starts_with("QT_QPA_PLATFORM=") && !text.starts_with("DBUS_SESSION_BUS_ADDRESS="))
            environment.emplace_back(text);
    }
    // posix_spawn takes arrays of mutable pointers ended by a null one. They point into the
    // strings of environment and command, which must not change or go away before the call.
    std::vector<char*> environmentPointers;
    for (auto& entry : environment)
        environmentPointers.push_back(entry.data());
    environmentPointers.push_back(nullptr);
    std::vector<std::string> command {ORVANE_THUMBNAILER};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<char*> argumentPointers;
    for (auto& argument : command)
        argumentPointers.push_back(argument.data());
    argumentPointers.push_back(nullptr);

    // Kept apart from the folders the tests look into.
    static const OrvaneTestSupport::TemporaryDirectory logs;
    const auto log = logs / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The file is emptied at each start, so the text read back belongs to this run. Unlike a pipe,
    // it cannot fill up and block the child while the parent waits.
    posix_spawn_file_actions_addopen(
        &actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    Run run;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(
        &child, command[0].c_str(), &actions, nullptr, argumentPointers.data(), environmentPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    int status = 0;
    // wait4 reports this one child. getrusage for all children would give the largest peak so far,
    // and a small run after a big one would seem big.
    rusage usage {};
    if (wait4(child, &status, 0, &usage) != child)
        return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Death by a signal becomes 128 plus its number, as in a shell: SIGKILL, 9, gives 137, which
    // is neither success nor failureStatus.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.maximumResidentKiB = usage.ru_maxrss;
    std::ifstream errors(log);
    run.errors.assign(std::istreambuf_iterator<char>(errors), {});
    return run;
}

TEST_F(ThumbnailTest, TheProgramWritesAPNGOfTheRequestedSizeWithTheSessionsPixels)
{
    struct Case {
        std::filesystem::path document;
        int size;
    };
    // The odd size 257 makes a side of 128.5 points, which would lose a pixel if the halving were
    // done in whole numbers.
    const std::vector<Case> cases {
        {sample(), 128},
        {sample(), 257},
        {adornments / "slash.orv", 256},
        {adornments / "enclosure.circle.orv", 64},
        {adornments / "badgePlate.orv", 100},
    };
    for (const auto& [document, size] : cases) {
        const auto output = folder / "thumbnail.png";
        const auto run = runThumbnailer({"-s", std::to_string(size), document.string(), output.string()});
        ASSERT_EQ(run.status, 0) << document << ' ' << size;
        auto written = platform::Image::load(output);
        ASSERT_TRUE(written) << document;
        ASSERT_EQ(written->width(), size);
        ASSERT_EQ(written->height(), size);
        QuickLookSymbolSession session(document);
        auto expected
            = session.image(size / 2.0, OrvaneCore::Weight::regular, OrvaneCore::RenderMode::hierarchical);
        ASSERT_TRUE(expected);
        EXPECT_EQ(pixelsOf(*written), pixelsOf(expected->bitmap.image)) << document << ' ' << size;
        // Without this, a run that wrote nothing could pass on the picture of the case before.
        std::filesystem::remove(output);
    }
    // Only the sample is left, so no run left a temporary sibling of the output either.
    EXPECT_EQ(OrvaneTestSupport::namesIn(folder.path()), (std::vector<std::string> {"star.orv"}));
}

// Files the program did not choose: each ends quickly and small, exits non-zero and writes
// nothing, not even a temporary sibling.
TEST_F(ThumbnailTest, HostileFilesFailCleanlyWithinTheBounds)
{
    std::string document;
    {
        std::ifstream in(sample(), std::ios::binary);
        document.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The fixed seed gives the same 65,536 bytes on each run, so a failure can be repeated.
    std::mt19937 random(70);
    std::string noise(64 << 10, '\0');
    for (auto& byte : noise)
        byte = static_cast<char>(random());
    // Folder documents that reach outside through a link, as a zip's link entry would.
    const auto linkedFolder = [&](const std::string& name, const std::filesystem::path& link,
                                  const std::filesystem::path& target) {
        auto controller = OrvaneCore::OrvaneModelController::create();
        OrvaneCore::SampleSymbol::populate(*controller, "star");
        const auto path = folder / name;
        platform::DocumentContainer::write(
            *controller->makeFileWrapper(), path, platform::DocumentContainer::Format::directory);
        // Creating a link fails where something already exists, so the entry the sample wrote is
        // removed first, whether it is a file or a folder.
        std::filesystem::remove_all(path / link);
        std::filesystem::create_symlink(target, path / link);
        return path;
    };
    // Opening a pipe with no writer would block for ever.
    const auto fifo = folder / "pipe.orv";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::vector<std::filesystem::path> hostile {
        writeBytes("truncated.orv", document.substr(0, document.size() / 2)),
        writeBytes("random.orv", noise),
        writeBytes("empty.orv", ""),
        hostileFixtures / "bomb.orv",
        hostileFixtures / "understated-bomb.orv",
        // Zips whose "mimetype" entry is stored last, or not at all.
        hostileFixtures / "mimetype-last.orv",
        hostileFixtures / "no-mimetype.orv",
        folder / "missing.orv",
        folder.path(),
        fifo,
        linkedFolder("content-to-etc.orv", "content", "/etc"),
        linkedFolder("passwd-inside.orv", "data.json", "/etc/passwd"),
    };
    // The output has a folder of its own, apart from the hostile inputs, so anything found in it
    // was left by the program.
    const auto output = folder / "out" / "thumbnail.png";
    std::filesystem::create_directory(output.parent_path());
    for (const auto& path : hostile) {
        const auto run = runThumbnailer({"-s", "256", path.string(), output.string()});
        EXPECT_EQ(run.status, PeekThumbnail::Thumbnailer::failureStatus) << path;
        // ProcessLimits allows four seconds by default; the fifth leaves room for starting and
        // ending the process.
        EXPECT_LT(run.seconds, 5.0) << path;
        // 512L << 10 KiB is 512 MiB, the default address-space cap. Under AddressSanitizer that
        // cap is not set, and this check still holds the program to it.
        EXPECT_LT(run.maximumResidentKiB, 512L << 10) << path;
        EXPECT_TRUE(OrvaneTestSupport::namesIn(output.parent_path()).empty()) << path;
        // One line that names the file as it is named, extension and all.
        EXPECT_TRUE(run.errors.starts_with("orvane-thumbnailer: ")) << run.errors;
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
        EXPECT_NE(run.errors.find("\u201C" + path.filename().string() + "\u201D"), std::string::npos)
            << run.errors;
    }
}

// Documents of a few kilobytes whose content would cost gigabytes to draw (a text of 100,000
// characters, and the autosave of one of a million): refused with what is too large, the program's
// peak memory (the kernel's accounting of the child) about what it takes to draw a small symbol.
// The budget's other counts share the same check; a document of 100,000 subpaths takes the
// sanitized program longer than its watchdog allows just to read, and is opened in the editor's
// tests instead.
TEST_F(ThumbnailTest, SmallDocumentsOfCostlyContentAreRefusedWithTheFigures)
{
    const auto output = folder / "out" / "thumbnail.png";
    std::filesystem::create_directory(output.parent_path());
    // An ordinary run gives the baseline for memory, so the check below does not depend on what
    // the program and its libraries need by themselves.
    const auto small = runThumbnailer({"-s", "256", sample().string(), output.string()});
    ASSERT_EQ(small.status, 0);
    // The baseline's picture has to go, since the folder must be empty after each refusal.
    std::filesystem::remove(output);
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {OrvaneAppKitTests::HostileContent::writeLongText(folder / "text.orv"),
            "its text has 100,000 characters, more than the 10,000 a document may hold"},
        {OrvaneAppKitTests::HostileContent::writeLongText(folder / "autosave.orv", 1'000'000),
            "its text has 1,000,000 characters, more than the 10,000 a document may hold"},
    };
    for (const auto& [document, reason] : cases) {
        const auto run = runThumbnailer({"-s", "256", document.string(), output.string()});
        EXPECT_EQ(run.status, PeekThumbnail::Thumbnailer::failureStatus) << document;
        EXPECT_NE(run.errors.find(reason), std::string::npos) << run.errors;
        // At most 64 MiB above the baseline shows that the text was refused before it was drawn. A
        // run that needs less than the baseline gives a negative difference and passes.
        EXPECT_LT(run.maximumResidentKiB - small.maximumResidentKiB, 64L << 10) << document;
        EXPECT_TRUE(OrvaneTestSupport::namesIn(output.parent_path()).empty()) << document;
    }
}

// Putting such a copy back is the editor's business when it opens the document; the thumbnailer
// and the previewer only look.
TEST_F(ThumbnailTest, ACopyAnInterruptedSaveLeftBesideAMissingDocumentIsNotPutBack)
{
    // The copy holds a whole, readable document, so only its name keeps it from being shown.
    const std::string sibling = ".Missing.orv.orvane-save-54321-1.new";
    std::filesystem::copy_file(sample(), folder / sibling);
    const auto output = folder / "out" / "thumbnail.png";
    std::filesystem::create_directory(output.parent_path());
    const auto run = runThumbnailer({"-s", "64", (folder / "Missing.orv").string(), output.string()});
    EXPECT_EQ(run.status, PeekThumbnail::Thumbnailer::failureStatus);
    // The session is tried directly as well, since the program's status alone would not tell which
    // part refused.
    EXPECT_THROW(QuickLookSymbolSession session(folder / "Missing.orv"), platform::DocumentError);
    // The copy is still there under its own name and no Missing.orv has appeared; star.orv is the
    // sample it was copied from.
    EXPECT_EQ(
        OrvaneTestSupport::namesIn(folder.path()), (std::vector<std::string> {sibling, "out", "star.orv"}));
    EXPECT_TRUE(OrvaneTestSupport::namesIn(output.parent_path()).empty());
}

TEST_F(ThumbnailTest, AFailedRunLeavesAnEarlierThumbnailAsItWas)
{
    const auto output = writeBytes("thumbnail.png", "earlier");
    // The four bytes are the signature that starts a zip entry, with nothing after it, so the run
    // fails while reading and never reaches publish.
    const auto run
        = runThumbnailer({"-s", "64", writeBytes("bad.orv", "PK\x03\x04").string(), output.string()});
    EXPECT_EQ(run.status, PeekThumbnail::Thumbnailer::failureStatus);
    std::ifstream in(output, std::ios::binary);
    // The content is compared, not just the name, because an output opened and emptied too early
    // would still exist.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "earlier");
}

#endif

} // namespace
