// Subscribes handlers to model collections' change streams, with a switch that drops deliveries
// during bulk work (whoever suspends resynchronises afterwards), and the rule that tells
// structural changes from in-place ones. Releasing the coordinator ends every subscription.
#pragma once

#include "KQFile/ModelCollection.h"
#include "KQFile/ModelCollectionChange.h"
#include "platform/foundation/Cancellable.h"

#include <functional>
#include <memory>
#include <vector>

namespace KQCanvasModelSync {

class ModelSyncCoordinator {
public:
    ModelSyncCoordinator() = default;
    ModelSyncCoordinator(const ModelSyncCoordinator&) = delete;
    ModelSyncCoordinator& operator=(const ModelSyncCoordinator&) = delete;

    // The handler takes one KQFile::ModelCollectionChange<E>.
    template<KQFile::ModelClass E, class Handler>
    void subscribe(KQFile::ModelCollection<E>& collection, Handler handler)
    {
        std::weak_ptr<State> weakState = m_state;
        m_cancellables.push_back(collection.changePublisher().subscribe(
            [weakState, handler = std::move(handler)](const KQFile::ModelCollectionChange<E>& change) {
                auto state = weakState.lock();
                if (!state || state->isSuspended)
                    return;
                handler(change);
            }));
    }

    // Nested calls keep delivery suspended until the outermost one returns, also when the body
    // throws.
    void performBulk(const std::function<void()>& body);
    bool isSuspended() const { return m_state->isSuspended; }
    std::size_t subscriptionCount() const { return m_cancellables.size(); }

    // Insertions and deletions, at any depth of a group; an empty group is not structural.
    template<class E> static bool isStructuralChange(const KQFile::ModelCollectionChange<E>& change)
    {
        using Kind = typename KQFile::ModelCollectionChange<E>::Kind;
        switch (change.kind) {
        case Kind::inserted:
        case Kind::deleted:
            return true;
        case Kind::changed:
            return false;
        case Kind::group:
            for (const auto& element : change.changes) {
                if (isStructuralChange(element))
                    return true;
            }
            return false;
        }
        return false;
    }

private:
    struct State {
        bool isSuspended = false;
    };

    std::shared_ptr<State> m_state = std::make_shared<State>();
    std::vector<platform::Cancellable> m_cancellables;
};

} // namespace KQCanvasModelSync
