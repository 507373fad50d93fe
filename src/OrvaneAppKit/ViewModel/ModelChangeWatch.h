// Hears every change to a document's objects, whoever makes it (a command, the inspector, a
// script, an undo), and answers any number of them with one call on a later turn of the main
// queue: what shows the objects' state (the rows of the Layers palette) reads it again there. The
// call is told what the changes touched, so that it may read only that again.
#pragma once

#include "OrvaneAppKit/ViewModel/ModelChangeBatch.h"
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
    ModelChangeWatch(
        OrvaneCore::OrvaneModelController& controller, std::function<void(const ModelChangeBatch&)> changed);
    ~ModelChangeWatch();
    ModelChangeWatch(const ModelChangeWatch&) = delete;
    ModelChangeWatch& operator=(const ModelChangeWatch&) = delete;

    // The changes heard since the last call or take, for one who shows them now (a notice that
    // came after them): the call waiting on the queue is dropped unless another change comes.
    ModelChangeBatch takeChanges();

private:
    struct State {
        std::function<void(const ModelChangeBatch&)> changed;
        // The changes not yet answered, and whether a call waits on the queue.
        ModelChangeBatch pending;
        bool isQueued = false;
    };

    void noteChange();

    // Shared with the call on the queue, which does nothing once the watch is gone.
    std::shared_ptr<State> m_state;
    std::vector<platform::Cancellable> m_subscriptions;
};

} // namespace OrvaneAppKit
