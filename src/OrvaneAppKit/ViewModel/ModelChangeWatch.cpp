/*
 * Subscribes to the controller's collections and merges their changes into one pending batch,
 * answered by a single call queued on the main queue. Shape and document changes are noted with
 * their keys, the other collections only as another change.
 */
#include "OrvaneAppKit/ViewModel/ModelChangeWatch.h"

#include "OrvaneCore/Document/DocumentCollections.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeCollection.h"
#include "platform/foundation/MainQueue.h"

namespace OrvaneAppKit {

ModelChangeWatch::ModelChangeWatch(
    OrvaneCore::OrvaneModelController& controller, std::function<void(const ModelChangeBatch&)> changed)
    : m_state(std::make_shared<State>(State {std::move(changed), {}, false}))
{
    const auto watch = [this](const auto& collection) {
        m_subscriptions.push_back(collection->changePublisher().subscribe([this](const auto&) {
            m_state->pending.noteOtherChange();
            noteChange();
        }));
    };
    const auto watchKeys = [this](const auto& collection) {
        m_subscriptions.push_back(collection->changePublisher().subscribe([this](const auto& change) {
            m_state->pending.note(change);
            noteChange();
        }));
    };
    watchKeys(controller.documents());
    watch(controller.variants());
    watch(controller.alternates());
    watch(controller.layers());
    watch(controller.groups());
    watchKeys(controller.shapes());
    watch(controller.clipMasks());
    watch(controller.images());
    watch(controller.proxies());
    watch(controller.adornments());
    watch(controller.slashes());
}

ModelChangeWatch::~ModelChangeWatch()
{
    // The subscriptions capture this watch, so they end before anything else is taken down.
    m_subscriptions.clear();
    m_state->changed = nullptr;
}

ModelChangeBatch ModelChangeWatch::takeChanges()
{
    // The queued flag stays as it is: a call already waiting finds an empty batch and returns, or
    // answers changes that arrive in the meantime.
    return std::exchange(m_state->pending, {});
}

void ModelChangeWatch::noteChange()
{
    // Sets the flag and reads its old value in one step; while a call is waiting, further changes
    // only add to the batch.
    if (std::exchange(m_state->isQueued, true))
        return;
    platform::MainQueue::shared()->async([weakState = std::weak_ptr<State>(m_state)] {
        const auto state = weakState.lock();
        if (!state)
            return;
        // Cleared before the call runs, so that a change made during it can queue the next one.
        state->isQueued = false;
        if (state->pending.isEmpty() || !state->changed)
            return;
        // Taken first: a change the call makes waits for a call of its own.
        const auto changes = std::exchange(state->pending, {});
        // The call may end the watch, and with it the state's copy of the call.
        const auto changed = state->changed;
        changed(changes);
    });
}

} // namespace OrvaneAppKit
