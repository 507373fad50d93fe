/*
 * Keeps observers in a map ordered by token, shared with the cancellations handed out, and calls
 * them in the order they registered.
 */
#include "OrvaneAppKit/Inspection/InspectorKeySource.h"

#include <map>

namespace OrvaneAppKit {

struct InspectorKeySource::Observers {
    std::map<std::uint64_t, std::shared_ptr<Observer>> byToken;
    std::uint64_t nextToken = 1;
};

InspectorKeySource::InspectorKeySource()
    : m_observers(std::make_shared<Observers>())
{
}

InspectorKeySource::~InspectorKeySource() = default;

platform::Cancellable InspectorKeySource::observe(Observer observer)
{
    const std::uint64_t token = m_observers->nextToken++;
    m_observers->byToken.emplace(token, std::make_shared<Observer>(std::move(observer)));
    // Cancellation holds the map weakly, so cancelling after the source is gone does nothing.
    std::weak_ptr<Observers> observers = m_observers;
    return platform::Cancellable([observers, token] {
        if (auto alive = observers.lock())
            alive->byToken.erase(token);
    });
}

void InspectorKeySource::notifyObservers(const Change& change) const
{
    // A snapshot, so that observers may come and go while they are told; one removed meanwhile is
    // not told any more.
    std::vector<std::pair<std::uint64_t, std::weak_ptr<Observer>>> snapshot;
    for (const auto& [token, observer] : m_observers->byToken)
        snapshot.emplace_back(token, observer);
    for (const auto& [token, weakObserver] : snapshot) {
        // Skips an observer that an earlier one removed in this round; one added meanwhile waits
        // for the next change.
        if (!m_observers->byToken.contains(token))
            continue;
        // The lock keeps the function alive through its own call, even if it cancels itself.
        if (auto observer = weakObserver.lock())
            (*observer)(change);
    }
}

} // namespace OrvaneAppKit
