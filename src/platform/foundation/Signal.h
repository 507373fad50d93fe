#pragma once

// One event of one object, typed: the sender owns a Signal per event it reports, and each
// receiver connects a slot to it. The returned token is the connection: it disconnects when
// cancelled or destroyed, so a receiver's lifetime bounds its slot's. A signal and its
// connections belong to one thread. (Sending is `send`, since Qt takes the word `emit`.)
//
// Emission calls, synchronously and in connection order, the slots connected when it starts. A
// slot disconnected during an emission (by itself or another slot) is not called after that; one
// connected meanwhile first hears the next emission. An emission from inside a slot is delivered
// at once, like a nested call. A slot may destroy the signal's owner, which ends the emission,
// and a connection may outlive it: disconnecting it then does nothing.

#include "platform/foundation/Cancellable.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

template<typename... Args> class Signal {
public:
    using Slot = std::function<void(Args...)>;

    Signal()
        : m_state(std::make_shared<State>())
    {
    }
    // Slots still waiting in an emission that destroys the owner are not called any more: they
    // would hear an object that is gone.
    ~Signal()
    {
        for (const auto& connection : m_state->connections)
            connection->active = false;
    }
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Cancellable connect(Slot slot)
    {
        auto connection = std::make_shared<Connection>(std::move(slot));
        m_state->connections.push_back(connection);
        std::weak_ptr<State> weakState = m_state;
        std::weak_ptr<Connection> weakConnection = connection;
        return Cancellable([weakState, weakConnection] {
            auto connection = weakConnection.lock();
            if (!connection)
                return;
            connection->active = false;
            if (auto state = weakState.lock())
                std::erase(state->connections, connection);
        });
    }

    void send(Args... args) const
    {
        // The state and the slots are held for the whole emission: a slot may destroy the owner,
        // or disconnect itself, while it runs.
        auto state = m_state;
        const auto snapshot = state->connections;
        for (const auto& connection : snapshot) {
            if (connection->active)
                connection->slot(args...);
        }
    }

    std::size_t connectionCount() const { return m_state->connections.size(); }

private:
    struct Connection {
        explicit Connection(Slot slot)
            : slot(std::move(slot))
        {
        }
        Slot slot;
        bool active = true;
    };
    struct State {
        std::vector<std::shared_ptr<Connection>> connections;
    };
    std::shared_ptr<State> m_state;
};

} // namespace platform
