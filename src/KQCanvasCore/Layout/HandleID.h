// The identity of a handle: any equatable, hashable value, compared only with values of its own
// type, so that handles of different kinds never collide.
#pragma once

#include "platform/foundation/AnyHashable.h"

#include <concepts>
#include <cstddef>
#include <functional>
#include <type_traits>

namespace KQCanvasCore {

class HandleID {
public:
    template<typename Value>
    requires(!std::same_as<std::decay_t<Value>, HandleID>)
        HandleID(Value value) // NOLINT(google-explicit-constructor): handle ids are built from plain values
        : m_value(std::move(value))
    {
    }

    std::size_t hash() const { return m_value.hash(); }
    // The stored value when it has the type, else null.
    template<typename Value> const Value* as() const { return m_value.as<Value>(); }

    friend bool operator==(const HandleID&, const HandleID&) = default;

private:
    platform::AnyHashable m_value;
};

} // namespace KQCanvasCore

template<> struct std::hash<KQCanvasCore::HandleID> {
    std::size_t operator()(const KQCanvasCore::HandleID& id) const noexcept { return id.hash(); }
};
