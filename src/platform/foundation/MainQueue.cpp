#include "platform/foundation/MainQueue.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace platform {

namespace {

struct TurnObserver {
    std::function<void()> didBegin;
    std::function<void()> willEnd;
    std::atomic<bool> active {true};
};

struct TurnObservers {
    std::mutex mutex;
    std::vector<std::shared_ptr<TurnObserver>> observers;

    std::vector<std::shared_ptr<TurnObserver>> snapshot()
    {
        std::lock_guard lock(mutex);
        return observers;
    }
};

// Leaked on purpose: documents and queues that outlive static destruction may still deregister.
TurnObservers& turnObservers()
{
    static auto* observers = new TurnObservers;
    return *observers;
}

std::atomic<int> turnDepth {0};

} // namespace

Cancellable MainQueue::observeEventTurns(std::function<void()> didBegin, std::function<void()> willEnd)
{
    auto observer = std::make_shared<TurnObserver>();
    observer->didBegin = std::move(didBegin);
    observer->willEnd = std::move(willEnd);
    {
        auto& all = turnObservers();
        std::lock_guard lock(all.mutex);
        all.observers.push_back(observer);
    }
    std::weak_ptr<TurnObserver> weakObserver = observer;
    return Cancellable([weakObserver] {
        auto observer = weakObserver.lock();
        if (!observer)
            return;
        observer->active = false;
        auto& all = turnObservers();
        std::lock_guard lock(all.mutex);
        std::erase(all.observers, observer);
    });
}

bool MainQueue::isInEventTurn()
{
    return turnDepth.load() > 0;
}

MainQueue::EventTurn::EventTurn()
    : m_outermost(turnDepth.fetch_add(1) == 0)
{
    if (!m_outermost)
        return;
    try {
        for (const auto& observer : turnObservers().snapshot()) {
            if (observer->active && observer->didBegin)
                observer->didBegin();
        }
    } catch (...) {
        turnDepth.fetch_sub(1);
        throw;
    }
}

MainQueue::EventTurn::~EventTurn()
{
    if (m_outermost) {
        auto observers = turnObservers().snapshot();
        for (auto it = observers.rbegin(); it != observers.rend(); ++it) {
            if ((*it)->active && (*it)->willEnd)
                (*it)->willEnd();
        }
    }
    turnDepth.fetch_sub(1);
}

} // namespace platform
