/*
 * Drives a document write against a real temporary folder and checks its outcome, the file on disk
 * and how often the completion callback runs. The job reaches a worker before, during or after the
 * wait, and the test runs the manual main queue itself, so the callback count is read at a known
 * point. A second test waits on a write that was never started and expects a save error.
 */
#include "support/TemporaryDirectory.h"

#include "platform/foundation/ManualMainQueue.h"
#include "platform/ui/BackgroundDocumentWrite.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

// The text goes into data.json beside a nested folder, so comparing packages covers both contents
// and structure. Text that differs by round also exposes a file left from an earlier round.
FileWrapper packageWith(std::string_view text)
{
    FileWrapper package = FileWrapper::directory();
    package.setChild("data.json", FileWrapper::regularFile(dataFromString(text)));
    FileWrapper images = FileWrapper::directory();
    images.setChild("img-1.bin", FileWrapper::regularFile(Data(70'000, 7)));
    package.setChild("images", std::move(images));
    return package;
}

// However the write is run (a worker thread racing the wait, a worker that has already finished,
// or one that gets to it only after the wait), it is written once and read back as the package.
TEST(BackgroundDocumentWrite, IsWrittenOnceWhoeverRunsIt)
{
    enum class Worker { racesTheWait, finishedFirst, comesAfterTheWait };
    const OrvaneTestSupport::TemporaryDirectory folder;
    for (const Worker worker : {Worker::racesTheWait, Worker::finishedFirst, Worker::comesAfterTheWait}) {
        // The race is repeated because its interleaving varies; the other two orders are fixed and
        // need one round.
        for (int round = 0; round < (worker == Worker::racesTheWait ? 20 : 1); ++round) {
            SCOPED_TRACE(static_cast<int>(worker));
            const auto path = folder / "Doc.orv";
            const auto queue = std::make_shared<ManualMainQueue>();
            std::optional<std::thread> thread;
            std::optional<BackgroundDocumentWrite::Job> late;
            int told = 0;
            auto write = std::make_shared<BackgroundDocumentWrite>(
                packageWith("round " + std::to_string(round)), path, DocumentContainer::Format::singleFile);
            // The first function decides when the job runs: on a new thread, at once inside
            // start(), or stored until after the wait.
            write->start(
                [&](BackgroundDocumentWrite::Job job) {
                    if (worker == Worker::racesTheWait)
                        thread.emplace(std::move(job));
                    else if (worker == Worker::finishedFirst)
                        job();
                    else
                        late.emplace(std::move(job));
                },
                [&] { ++told; }, queue);
            // With the late worker nothing has run the job yet, so the write has to be done by
            // wait() itself.
            const auto& outcome = write->wait();
            EXPECT_TRUE(write->isFinished());
            ASSERT_FALSE(outcome.error) << outcome.error->detail();
            EXPECT_EQ(outcome.stamp, FileStamp::of(path));
            EXPECT_EQ(DocumentContainer::read(path).package, packageWith("round " + std::to_string(round)));

            // A worker that comes to it now finds it done and writes nothing.
            if (thread)
                thread->join();
            // A racing thread has been joined by now, so if the file exists further down, the late
            // job must have written it again.
            std::filesystem::remove(path);
            if (late)
                (*late)();
            EXPECT_FALSE(std::filesystem::exists(path));
            // Runs whatever is queued, so told has its final value before the checks.
            queue->runUntilIdle();
            if (worker == Worker::finishedFirst) {
                EXPECT_EQ(told, 1) << "the worker's write was not handed back";
            }
            if (worker == Worker::comesAfterTheWait) {
                EXPECT_EQ(told, 0) << "a write done by the wait was handed back too";
            }
            // In the race either side may do the write, so both 0 and 1 are right; 2 would be a
            // repeated notice.
            EXPECT_LE(told, 1);
        }
    }
}

TEST(BackgroundDocumentWrite, AFailureIsASaveErrorNamingTheDocument)
{
    const OrvaneTestSupport::TemporaryDirectory folder;
    // The folder "gone" is never created and start() isn't called, so the failure arises in
    // wait(), which returns it in the outcome rather than throwing.
    BackgroundDocumentWrite write(
        packageWith("x"), folder / "gone" / "Doc.orv", DocumentContainer::Format::singleFile);
    const auto& outcome = write.wait();
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->operation(), DocumentError::Operation::save);
    EXPECT_EQ(outcome.error->userMessage(),
        "Couldn\u2019t save \u201CDoc.orv\u201D: the folder doesn\u2019t exist.");
    EXPECT_FALSE(outcome.stamp);
}

} // namespace
} // namespace platform
