// The two runners every background job of the editor goes through. A list of independent
// synchronous jobs runs concurrently on the compile executor; the collecting runner hands all
// results back in job order, the delivering runner hands each one to a callback on the main queue
// as soon as its job finishes. Both end with a completion on the main queue that says whether every
// job delivered: a cancelled token stops jobs that have not started (and drops results of those
// that finish after it), and a result that goes missing is reported rather than ignored.
#pragma once

#include "OrvaneAppKit/CompileStore/CompileExecutor.h"
#include "OrvaneAppKit/CompileStore/WorkPriority.h"
#include "platform/foundation/CancellationToken.h"
#include "platform/foundation/MainQueue.h"

#include <atomic>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <variant>
#include <vector>

namespace OrvaneAppKit::BackgroundSymbolWork {

// Fewer results came back than jobs were started.
struct IncompleteResults {
    std::int64_t expected = 0;
    std::int64_t received = 0;
    friend bool operator==(const IncompleteResults&, const IncompleteResults&) = default;
};

struct Cancelled {
    friend bool operator==(const Cancelled&, const Cancelled&) = default;
};

using Failure = std::variant<Cancelled, IncompleteResults>;

struct Options {
    WorkPriority priority = WorkPriority::low;
    platform::CancellationToken token;
    // Fault injection: the result of the job with the highest index is thrown away.
    bool dropsLastResult = false;
    CompileExecutor* executor = nullptr;
    std::shared_ptr<platform::MainQueue> queue;
};

template<typename T> using Job = std::function<T()>;

namespace detail {

inline CompileExecutor& executorOf(const Options& options)
{
    return options.executor ? *options.executor : CompileExecutor::shared();
}

inline std::shared_ptr<platform::MainQueue> queueOf(const Options& options)
{
    return options.queue ? options.queue : platform::MainQueue::shared();
}

// Runs the job unless the token is cancelled before or after it; nothing when it was cancelled or
// the job threw.
template<typename T>
std::optional<T> runChecked(
    const Job<T>& job, const platform::CancellationToken& token, std::atomic<bool>& cancelled)
{
    if (token.isCancelled()) {
        cancelled = true;
        return std::nullopt;
    }
    std::optional<T> result;
    try {
        result.emplace(job());
    } catch (...) {
        return std::nullopt;
    }
    if (token.isCancelled()) {
        cancelled = true;
        return std::nullopt;
    }
    return result;
}

} // namespace detail

// Every job's result in job order, or why not.
template<typename T>
void runIndexed(std::vector<Job<T>> jobs, Options options,
    std::function<void(std::expected<std::vector<T>, Failure>)> completion)
{
    auto queue = detail::queueOf(options);
    if (jobs.empty()) {
        queue->async([completion = std::move(completion)] { completion(std::vector<T> {}); });
        return;
    }
    struct State {
        std::mutex mutex;
        std::vector<std::optional<T>> results;
        std::atomic<std::size_t> remaining;
        std::atomic<bool> cancelled {false};
    };
    const std::size_t count = jobs.size();
    auto state = std::make_shared<State>();
    state->results.resize(count);
    state->remaining = count;
    auto finish = std::make_shared<std::function<void()>>(
        [state, count, drops = options.dropsLastResult, completion = std::move(completion)] {
            if (state->cancelled) {
                completion(std::unexpected(Failure {Cancelled {}}));
                return;
            }
            if (drops)
                state->results[count - 1].reset();
            std::vector<T> values;
            values.reserve(count);
            for (auto& slot : state->results) {
                if (slot)
                    values.push_back(std::move(*slot));
            }
            if (values.size() != count) {
                completion(std::unexpected(Failure {IncompleteResults {
                    static_cast<std::int64_t>(count), static_cast<std::int64_t>(values.size())}}));
                return;
            }
            completion(std::move(values));
        });
    auto& executor = detail::executorOf(options);
    for (std::size_t index = 0; index < count; ++index) {
        executor.enqueue(options.priority,
            [state, index, job = std::move(jobs[index]), token = options.token, queue, finish] {
                auto result = detail::runChecked(job, token, state->cancelled);
                {
                    std::lock_guard lock(state->mutex);
                    state->results[index] = std::move(result);
                }
                if (--state->remaining == 0)
                    queue->async([finish] { (*finish)(); });
            });
    }
}

// Each result to `onResult` (index, value) on the main queue in the order the jobs finish, then the
// completion.
template<typename T>
void runIndexed(std::vector<Job<T>> jobs, Options options, std::function<void(std::size_t, T)> onResult,
    std::function<void(std::expected<void, Failure>)> completion)
{
    auto queue = detail::queueOf(options);
    if (jobs.empty()) {
        queue->async([completion = std::move(completion)] { completion({}); });
        return;
    }
    struct State {
        std::atomic<std::size_t> remaining;
        std::atomic<bool> cancelled {false};
        // Counted on the main queue only.
        std::size_t delivered = 0;
    };
    const std::size_t count = jobs.size();
    auto state = std::make_shared<State>();
    state->remaining = count;
    auto deliver = std::make_shared<std::function<void(std::size_t, T)>>(
        [state, count, token = options.token, drops = options.dropsLastResult,
            onResult = std::move(onResult)](std::size_t index, T value) {
            if (token.isCancelled()) {
                state->cancelled = true;
                return;
            }
            if (drops && index == count - 1)
                return;
            onResult(index, std::move(value));
            ++state->delivered;
        });
    auto finish = std::make_shared<std::function<void()>>([state, count, completion = std::move(completion)] {
        if (state->cancelled) {
            completion(std::unexpected(Failure {Cancelled {}}));
            return;
        }
        if (state->delivered != count) {
            completion(std::unexpected(Failure {IncompleteResults {
                static_cast<std::int64_t>(count), static_cast<std::int64_t>(state->delivered)}}));
            return;
        }
        completion({});
    });
    auto& executor = detail::executorOf(options);
    for (std::size_t index = 0; index < count; ++index) {
        executor.enqueue(options.priority,
            [state, index, job = std::move(jobs[index]), token = options.token, queue, deliver, finish] {
                auto result = detail::runChecked(job, token, state->cancelled);
                if (result) {
                    queue->async([deliver, index, value = std::make_shared<T>(std::move(*result))] {
                        (*deliver)(index, std::move(*value));
                    });
                }
                // Posted after this job's delivery and, being last, after every other job's.
                if (--state->remaining == 0)
                    queue->async([finish] { (*finish)(); });
            });
    }
}

} // namespace OrvaneAppKit::BackgroundSymbolWork
