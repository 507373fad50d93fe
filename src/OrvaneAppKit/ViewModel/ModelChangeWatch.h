// Hears every change to a document's objects, whoever makes it (a command, the inspector, a
// script, an undo), and answers any number of them with one call on a later turn of the main
// queue: what shows the objects' state (the rows of the Layers palette) reads it again there.
#pragma once

#include "platform/foundation/Cancellable.h"

#include <functional>
#include <memory>
#include <vector>

namespace OrvaneCore {
class OrvaneModelController;
}

namespace OrvaneAppKit {

class ModelChangeWatch {
public:
    ModelChangeWatch(OrvaneCore::OrvaneModelController& controller, std::function<void()> changed);
    ~ModelChangeWatch();
    ModelChangeWatch(const ModelChangeWatch&) = delete;
    ModelChangeWatch& operator=(const ModelChangeWatch&) = delete;

    // The changes so far are shown already (a notice that came after them was answered): the
    // call waiting on the queue is dropped unless another change comes.
    void caughtUp() { m_state->isPending = false; }

private:
    struct State {
        std::function<void()> changed;
        // A change not yet answered, and whether a call waits on the queue.
        bool isPending = false;
        bool isQueued = false;
    };

    void noteChange();

    // Shared with the call on the queue, which does nothing once the watch is gone.
    std::shared_ptr<State> m_state;
    std::vector<platform::Cancellable> m_subscriptions;
};

} // namespace OrvaneAppKit
