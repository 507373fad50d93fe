#pragma once

// A type-erased hashable value that coalesces repeated requests for parked work: two tokens are
// equal when they hold values of the same type that compare equal. An object identity (a pointer)
// is the usual token.

#include "platform/foundation/AnyHashable.h"

#include <cstddef>
#include <functional>

namespace KQFile {

class ParkedWorkToken {
public:
    template<class T>
    requires platform::Hashable<T>
    explicit ParkedWorkToken(T value)
        : m_value(std::move(value))
    {
    }

    std::size_t hash() const { return m_value.hash(); }

    friend bool operator==(const ParkedWorkToken&, const ParkedWorkToken&) = default;

private:
    platform::AnyHashable m_value;
};

} // namespace KQFile

template<> struct std::hash<KQFile::ParkedWorkToken> {
    std::size_t operator()(const KQFile::ParkedWorkToken& token) const noexcept { return token.hash(); }
};
