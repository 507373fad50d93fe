#include "OrvaneAppKit/ViewModel/ModelChangeWatch.h"

#include "OrvaneCore/Document/DocumentCollections.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeCollection.h"
#include "platform/foundation/MainQueue.h"

namespace OrvaneAppKit {

ModelChangeWatch::ModelChangeWatch(
    OrvaneCore::OrvaneModelController& controller, std::function<void()> changed)
    : m_state(std::make_shared<State>(State {std::move(changed), false, false}))
{
    const auto watch = [this](const auto& collection) {
        m_subscriptions.push_back(
            collection->changePublisher().subscribe([this](const auto&) { noteChange(); }));
    };
    watch(controller.documents());
    watch(controller.variants());
    watch(controller.alternates());
    watch(controller.layers());
    watch(controller.groups());
    watch(controller.shapes());
    watch(controller.clipMasks());
    watch(controller.images());
    watch(controller.proxies());
    watch(controller.adornments());
    watch(controller.slashes());
}

ModelChangeWatch::~ModelChangeWatch()
{
    m_subscriptions.clear();
    m_state->changed = nullptr;
}

void ModelChangeWatch::noteChange()
{
    m_state->isPending = true;
    if (std::exchange(m_state->isQueued, true))
        return;
    platform::MainQueue::shared()->async([weakState = std::weak_ptr<State>(m_state)] {
        const auto state = weakState.lock();
        if (!state)
            return;
        state->isQueued = false;
        if (std::exchange(state->isPending, false) && state->changed)
            state->changed();
    });
}

} // namespace OrvaneAppKit
