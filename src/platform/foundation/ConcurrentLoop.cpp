#include "platform/foundation/ConcurrentLoop.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

namespace {

thread_local std::optional<TaskPriority> current;

// The threads working on an outermost loop and the loops nested in its iterations: its caller and
// the pool threads that joined from the pool's queue. They stay within the pool's width, the
// caller included, as one loop's do: a caller from outside the pool (a compile on the interface
// thread) would otherwise have the pool's last thread take up the nested loops' requests beside
// it, one thread more than there are processors, and the threads would take turns on them while
// the iterations they hold kept their loops waiting.
struct Family {
    explicit Family(std::size_t width)
        : width(width)
    {
    }

    bool tryJoin()
    {
        std::size_t joined = threads.load(std::memory_order_relaxed);
        while (joined < width
            && !threads.compare_exchange_weak(joined, joined + 1, std::memory_order_relaxed)) { }
        return joined < width;
    }

    void leave() { threads.fetch_sub(1, std::memory_order_relaxed); }

    const std::size_t width;
    std::atomic<std::size_t> threads {1};
};

// One loop's bookkeeping, shared with the helpers it recruited: a helper the pool starts after the
// last index was taken finds nothing to do and never touches the work, which may be gone by then.
struct Loop {
    Loop(std::size_t count, const std::function<void(std::size_t)>& work, ConcurrentLoop::Helpers helpers,
        TaskPriority priority, TaskPool& pool, Loop* outer)
        : count(count)
        , work(&work)
        , helpers(helpers)
        , priority(priority)
        , pool(pool)
        , outer(outer)
        , depth(outer ? outer->depth + 1 : 0)
        , family(outer && &outer->pool == &pool ? outer->family : std::make_shared<Family>(pool.width()))
        , errors(count)
        , recruitable(pool.width() - 1)
    {
    }

    bool hasIndicesLeft() const { return next.load(std::memory_order_relaxed) < count; }

    bool isFinished() const { return finished.load(std::memory_order_acquire) == count; }

    // Whether this loop runs inside an iteration of `loop`, directly or further down.
    bool isNestedIn(const Loop& loop) const
    {
        for (const Loop* enclosing = outer; enclosing; enclosing = enclosing->outer) {
            if (enclosing == &loop)
                return true;
        }
        return false;
    }

    const std::size_t count;
    const std::function<void(std::size_t)>* const work;
    const ConcurrentLoop::Helpers helpers;
    const TaskPriority priority;
    TaskPool& pool;
    // The loop whose iteration started this one on the calling thread, if any. It outlives every
    // use through this pointer: those come from threads inside this loop's forEach, or from
    // this loop's waiting requests, which are swept before its forEach returns, and the outer
    // loop's forEach returns only after that.
    Loop* const outer;
    // How many concurrent loops this one runs inside of, so that helping only ever goes deeper.
    const std::size_t depth;
    const std::shared_ptr<Family> family;
    // Written by the thread that ran the index, read by the caller after the last one finished.
    std::vector<std::exception_ptr> errors;
    std::atomic<std::size_t> next {0};
    std::atomic<std::size_t> finished {0};
    std::atomic<std::size_t> recruitable;
    // This loop's entries among the waiting requests, so that only a loop that left some behind
    // sweeps them when it ends.
    std::atomic<std::size_t> waitingRequests {0};
    std::mutex mutex;
    // Woken when the last index finishes, and when a loop nested inside this one asks for a helper
    // (see requestBelow) that the caller, waiting for the last index, may take up.
    std::condition_variable allFinished;
    // Set, under the mutex, when a loop nested inside this one left a request; the waiting caller
    // clears it before it looks for one.
    bool requestBelow = false;
};

// A loop this thread is taking indices of, innermost last.
struct Frame {
    std::shared_ptr<Loop> loop;
    bool recruited = false;
    // Taken up by a pool thread from the pool's queue, with nothing of its own below.
    bool fromPool = false;
};

thread_local std::vector<Frame> frames;

void takeIndices(const std::shared_ptr<Loop>& loop, bool fromPool);

// The helper requests no thread has taken up yet, one entry per request, oldest first. Besides
// the pool job that each request posts, a pool thread between two iterations of the loop it
// helps takes up a request of a loop nested deeper before its next index: pool threads stay inside an outer
// loop until its last index is handed out, and without this an inner loop on the critical path (one costly
// shape's clips) would get no hands until then. Leaked so that pool threads still running at exit never find
// it destroyed.
struct WaitingRequests {
    std::mutex mutex;
    std::vector<std::shared_ptr<Loop>> loops;
    // How many entries wait at each depth (the last slot holds every depth from it on), so that a
    // thread between two iterations looks at the entries only when one is deeper than its loop: a
    // loop's own request waiting for the pool must not cost every iteration a lock.
    static constexpr std::size_t depths = 8;
    std::array<std::atomic<std::size_t>, depths> byDepth {};

    static std::size_t slot(std::size_t depth) { return std::min(depth, depths - 1); }

    bool anyDeeperThan(std::size_t depth) const
    {
        for (std::size_t level = slot(depth + 1); level < depths; ++level) {
            if (byDepth[level].load(std::memory_order_relaxed) != 0)
                return true;
        }
        return false;
    }

    static WaitingRequests& shared()
    {
        static auto* requests = new WaitingRequests;
        return *requests;
    }

    // Callers hold the mutex.
    std::vector<std::shared_ptr<Loop>>::iterator erase(std::vector<std::shared_ptr<Loop>>::iterator entry)
    {
        (*entry)->waitingRequests.fetch_sub(1, std::memory_order_relaxed);
        byDepth[slot((*entry)->depth)].fetch_sub(1, std::memory_order_relaxed);
        return loops.erase(entry);
    }

    void add(const std::shared_ptr<Loop>& loop)
    {
        {
            std::lock_guard lock(mutex);
            loops.push_back(loop);
            loop->waitingRequests.fetch_add(1, std::memory_order_relaxed);
            byDepth[slot(loop->depth)].fetch_add(1, std::memory_order_relaxed);
        }
        // The callers of the loops it runs inside may be waiting with nothing to do.
        for (Loop* enclosing = loop->outer; enclosing; enclosing = enclosing->outer) {
            {
                std::lock_guard lock(enclosing->mutex);
                enclosing->requestBelow = true;
            }
            enclosing->allFinished.notify_all();
        }
    }

    // Takes up one of the loop's own requests, if another thread has not already.
    bool claim(const std::shared_ptr<Loop>& loop)
    {
        std::lock_guard lock(mutex);
        const auto entry = std::ranges::find(loops, loop);
        if (entry == loops.end())
            return false;
        erase(entry);
        return true;
    }

    // Takes up the oldest request of a loop nested deeper than `outer` (inside one of its
    // iterations, when `inside` is set), on the same pool (whose width bounds every loop's threads)
    // and at least as urgent, dropping requests of loops that have no indices left on the way.
    std::shared_ptr<Loop> claimDeeperThan(const Loop& outer, bool inside = false)
    {
        if (!anyDeeperThan(outer.depth))
            return nullptr;
        std::lock_guard lock(mutex);
        for (auto entry = loops.begin(); entry != loops.end();) {
            const Loop& loop = **entry;
            if (!loop.hasIndicesLeft()) {
                entry = erase(entry);
                continue;
            }
            if (&loop.pool == &outer.pool && loop.depth > outer.depth && loop.priority <= outer.priority
                && (!inside || loop.isNestedIn(outer))) {
                std::shared_ptr<Loop> claimed = *entry;
                erase(entry);
                return claimed;
            }
            ++entry;
        }
        return nullptr;
    }

    // Drops the requests of a loop that has ended.
    void sweep(const std::shared_ptr<Loop>& loop)
    {
        if (loop->waitingRequests.load(std::memory_order_relaxed) == 0)
            return;
        std::lock_guard lock(mutex);
        for (auto entry = loops.begin(); entry != loops.end();) {
            if (*entry == loop)
                entry = erase(entry);
            else
                ++entry;
        }
    }
};

void help(const std::shared_ptr<Loop>& loop, bool fromPool)
{
    ConcurrentLoop::Scope scope(loop->priority);
    takeIndices(loop, fromPool);
}

void recruit(const std::shared_ptr<Loop>& loop)
{
    std::size_t left = loop->recruitable.load(std::memory_order_relaxed);
    while (left > 0 && !loop->recruitable.compare_exchange_weak(left, left - 1, std::memory_order_relaxed)) {
    }
    if (left == 0)
        return;
    WaitingRequests::shared().add(loop);
    loop->pool.post(loop->priority, [loop] {
        // With the family at the pool's width, the request waits for one of the family's own
        // threads to take it up between two iterations, or for the loop's caller.
        if (!loop->family->tryJoin())
            return;
        struct Leave {
            Family& family;
            ~Leave() { family.leave(); }
        } leave {*loop->family};
        if (WaitingRequests::shared().claim(loop))
            help(loop, true);
    });
}

void takeIndices(const std::shared_ptr<Loop>& loop, bool fromPool)
{
    frames.push_back({loop, false, fromPool});
    struct Pop {
        ~Pop() { frames.pop_back(); }
    } pop;
    while (true) {
        const std::size_t index = loop->next.fetch_add(1, std::memory_order_relaxed);
        if (index >= loop->count)
            return;
        if (loop->helpers == ConcurrentLoop::Helpers::eager && !frames.back().recruited
            && index + 1 < loop->count) {
            frames.back().recruited = true;
            recruit(loop);
        }
        try {
            (*loop->work)(index);
        } catch (...) {
            loop->errors[index] = std::current_exception();
        }
        // The release orders this index's writes before the caller's acquire of the final count.
        if (loop->finished.fetch_add(1, std::memory_order_acq_rel) + 1 == loop->count) {
            std::lock_guard lock(loop->mutex);
            loop->allFinished.notify_all();
        }
        // Only a pool thread that holds nothing else helps between two iterations: it then stands
        // where a fresh pool thread would. A thread inside an iteration of an outer loop, or a
        // loop's caller, may hold what the deeper loop's iterations wait for (products another
        // compile sharing the cache asks for, say), which only it could finish.
        while (fromPool && frames.size() == 1 && loop->hasIndicesLeft()) {
            const std::shared_ptr<Loop> deeper = WaitingRequests::shared().claimDeeperThan(*loop);
            if (!deeper)
                break;
            help(deeper, false);
        }
    }
}

} // namespace

ConcurrentLoop::Scope::Scope(std::optional<TaskPriority> priority)
    : m_previous(current)
{
    current = priority;
}

ConcurrentLoop::Scope::~Scope()
{
    current = m_previous;
}

std::optional<TaskPriority> ConcurrentLoop::currentPriority()
{
    return current;
}

void ConcurrentLoop::forEach(
    std::size_t count, const std::function<void(std::size_t)>& work, Helpers helpers, TaskPool& pool)
{
    if (count < 2 || !current || pool.width() < 2) {
        for (std::size_t index = 0; index < count; ++index)
            work(index);
        return;
    }
    const auto loop = std::make_shared<Loop>(
        count, work, helpers, *current, pool, frames.empty() ? nullptr : frames.back().loop.get());
    takeIndices(loop, false);
    // Until the last index finishes, the caller takes up the requests of loops nested inside this
    // one's iterations: it would otherwise sit idle while the slowest iteration's own loop waits
    // for a pool thread. Only those: it may hold what any other loop's iterations wait for, but
    // what it holds cannot be waited for inside its own loop, which it is waiting to finish.
    while (true) {
        {
            std::unique_lock lock(loop->mutex);
            loop->allFinished.wait(lock, [&] { return loop->isFinished() || loop->requestBelow; });
            if (loop->isFinished())
                break;
            loop->requestBelow = false;
        }
        while (const std::shared_ptr<Loop> nested = WaitingRequests::shared().claimDeeperThan(*loop, true))
            help(nested, false);
    }
    WaitingRequests::shared().sweep(loop);
    for (const std::exception_ptr& error : loop->errors) {
        if (error)
            std::rethrow_exception(error);
    }
}

void ConcurrentLoop::busy()
{
    for (Frame& frame : frames) {
        if (!frame.recruited && frame.loop->hasIndicesLeft()) {
            frame.recruited = true;
            recruit(frame.loop);
        }
    }
}

} // namespace platform
