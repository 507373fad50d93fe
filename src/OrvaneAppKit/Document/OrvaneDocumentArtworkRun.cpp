// How the document runs an artwork export without holding up its window: the main-thread half of
// each file (drawing it from the model) takes a short turn of the main queue, the rest (encoding,
// writing and flushing a staged copy) runs on the compile executor, and the staged copies replace
// their destinations only once every file is ready, so that a stopped export leaves nothing behind.
#include "OrvaneAppKit/CompileStore/CompileExecutor.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "platform/foundation/AtomicFile.h"

#include <chrono>
#include <exception>
#include <set>

namespace OrvaneAppKit {

namespace {

// How long the main-thread halves of one turn may take together before the rest waits for the next
// turn; one slow file can still take longer on its own.
constexpr auto artworkRunTurnBudget = std::chrono::milliseconds(8);

OrvaneDocument::ArtworkFileOutcome artworkRunFailed(const char* what)
{
    OrvaneDocument::ArtworkFileOutcome outcome;
    outcome.made = true;
    outcome.failure = what;
    return outcome;
}

} // namespace

OrvaneDocument::ArtworkFileOutcome OrvaneDocument::stageArtworkFile(
    const std::filesystem::path& target, const platform::Data& data)
{
    ArtworkFileOutcome outcome;
    outcome.made = true;
    try {
        auto file = std::make_shared<platform::AtomicFile>(target);
        file->append(std::span<const std::uint8_t>(data));
        file->flush();
        outcome.staged = std::move(file);
    } catch (const std::exception& failure) {
        outcome.failure = failure.what();
    }
    return outcome;
}

void OrvaneDocument::runArtworkExport(
    std::vector<ArtworkFileStep> steps, std::function<void(std::vector<ArtworkFileOutcome>)> finished)
{
    if (m_backgroundWork) {
        beep();
        return;
    }
    // Touched on the main thread only. The document's background job holds it; background work
    // reaches it through a weak reference, so that it (and the model objects its steps hold) is
    // always released on the main thread.
    struct Run {
        std::vector<ArtworkFileStep> steps;
        std::vector<std::optional<ArtworkFileOutcome>> outcomes;
        std::size_t next = 0;
        std::size_t done = 0;
        bool ended = false;
        std::function<void(std::vector<ArtworkFileOutcome>)> finished;
        std::shared_ptr<OrvaneCore::CompileProgress> progress;
    };
    auto run = std::make_shared<Run>();
    run->outcomes.resize(steps.size());
    run->progress = std::make_shared<OrvaneCore::CompileProgress>(static_cast<std::int64_t>(steps.size()));
    run->steps = std::move(steps);
    run->finished = std::move(finished);

    std::weak_ptr<DocumentWindow> window = m_window;
    auto job = std::make_shared<BackgroundJob>();
    if (m_window) {
        m_window->beginActivity(false);
        std::weak_ptr<BackgroundJob> running = job;
        m_window->setActivityCanceller([running] {
            if (auto started = running.lock())
                started->cancellation.cancel();
        });
    }
    m_backgroundWork = job;
    const auto progress = run->progress;
    const auto pass = [window, progress] {
        if (auto shown = window.lock())
            shown->setProgress(progress->fraction());
    };
    pass();
    job->poll = platform::MainQueue::shared()->repeating(0.1, pass);
    job->state = run;

    std::weak_ptr<OrvaneDocument*> self = m_self;
    std::weak_ptr<BackgroundJob> weakJob = job;
    const platform::CancellationToken token = job->cancellation.token();
    // Ends the run once it is stopped, or once every step has its outcome.
    const auto settle = [self, window, weakJob, token](const std::shared_ptr<Run>& run) {
        auto document = self.lock();
        const auto job = weakJob.lock();
        if (!document || !job || run->ended)
            return;
        const bool stopped = token.isCancelled();
        if (!stopped && (run->next < run->steps.size() || run->done < run->steps.size()))
            return;
        run->ended = true;
        if (auto shown = window.lock())
            shown->endActivity();
        std::vector<ArtworkFileOutcome> outcomes;
        if (!stopped) {
            for (auto& outcome : run->outcomes)
                outcomes.push_back(std::move(*outcome));
        }
        run->outcomes.clear();
        auto report = std::move(run->finished);
        job->poll.cancel();
        if ((*document)->m_backgroundWork == job)
            (*document)->m_backgroundWork.reset();
        if (!stopped)
            (*document)->commitArtworkFiles(std::move(outcomes), std::move(report));
    };
    const auto record
        = [settle](const std::shared_ptr<Run>& run, std::size_t index, ArtworkFileOutcome outcome) {
              if (run->ended)
                  return;
              run->outcomes[index] = std::move(outcome);
              ++run->done;
              run->progress->advance();
              settle(run);
          };

    auto queue = platform::MainQueue::shared();
    std::weak_ptr<Run> weakRun = run;
    auto turn = std::make_shared<std::function<void()>>();
    *turn = [self, weakRun, token, queue, settle, record, weakTurn = std::weak_ptr(turn)] {
        const auto run = weakRun.lock();
        if (!run || run->ended || !self.lock())
            return;
        if (token.isCancelled()) {
            settle(run);
            return;
        }
        const auto began = std::chrono::steady_clock::now();
        while (run->next < run->steps.size() && !token.isCancelled()) {
            const auto index = run->next++;
            ArtworkFileWork work;
            try {
                if (run->steps[index])
                    work = run->steps[index]();
            } catch (const std::exception& failure) {
                run->steps[index] = nullptr;
                record(run, index, artworkRunFailed(failure.what()));
                continue;
            }
            run->steps[index] = nullptr;
            if (!work) {
                record(run, index, ArtworkFileOutcome {});
            } else {
                CompileExecutor::shared().enqueue(WorkPriority::medium,
                    [work = std::move(work), index, token, queue, weakRun, record]() mutable {
                        // A stopped run still hears from every file it started, so that it ends.
                        ArtworkFileOutcome outcome;
                        try {
                            if (!token.isCancelled())
                                outcome = work();
                        } catch (const std::exception& failure) {
                            outcome = artworkRunFailed(failure.what());
                        }
                        work = nullptr;
                        auto delivered = std::make_shared<ArtworkFileOutcome>(std::move(outcome));
                        queue->async([weakRun, index, delivered, record] {
                            if (auto current = weakRun.lock())
                                record(current, index, std::move(*delivered));
                        });
                    });
            }
            if (std::chrono::steady_clock::now() - began >= artworkRunTurnBudget)
                break;
        }
        if (run->next < run->steps.size() && !token.isCancelled()) {
            if (auto again = weakTurn.lock())
                queue->async([again] { (*again)(); });
        }
        settle(run);
    };
    queue->async([turn] { (*turn)(); });
}

void OrvaneDocument::commitArtworkFiles(
    std::vector<ArtworkFileOutcome> outcomes, std::function<void(std::vector<ArtworkFileOutcome>)> finished)
{
    // Busy until every file is in place, so that another export cannot write over them meanwhile.
    auto busy = std::make_shared<BackgroundJob>();
    m_backgroundWork = busy;
    auto queue = platform::MainQueue::shared();
    auto files = std::make_shared<std::vector<ArtworkFileOutcome>>(std::move(outcomes));
    // What belongs to the main thread travels with the work and comes back unused, so that it is
    // released there.
    auto reply
        = [self = std::weak_ptr<OrvaneDocument*>(m_self), busy, finished = std::move(finished), files] {
              auto document = self.lock();
              if (!document)
                  return;
              if ((*document)->m_backgroundWork == busy)
                  (*document)->m_backgroundWork.reset();
              if (finished)
                  finished(std::move(*files));
          };
    CompileExecutor::shared().enqueue(
        WorkPriority::medium, [files, queue, reply = std::move(reply)]() mutable {
            // Every folder is synced once, after all of its files are in place.
            std::set<std::filesystem::path> folders;
            for (auto& outcome : *files) {
                if (!outcome.staged)
                    continue;
                try {
                    outcome.staged->commit(platform::AtomicFile::FolderSync::later);
                    folders.insert(outcome.staged->destination().parent_path());
                } catch (const std::exception& failure) {
                    outcome.failure = failure.what();
                }
                outcome.staged.reset();
            }
            for (const auto& folder : folders)
                platform::AtomicFile::syncFolder(folder.empty() ? std::filesystem::path(".") : folder);
            queue->async(std::move(reply));
        });
}

} // namespace OrvaneAppKit
