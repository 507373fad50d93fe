// One value per master weight in the fixed order ultralight, regular, black, as stroke inference
// carries every per-master quantity. Index 0 is ultralight, 1 regular, 2 black.
#pragma once

#include "OrvaneCore/Values/ValueHashing.h"

#include <cstddef>
#include <functional>

namespace OrvaneCore {

template<typename T> struct MasterTriple {
    T ul {};
    T rg {};
    T bk {};

    // Any index other than 0 or 1 reads black.
    const T& operator[](int master) const { return master == 0 ? ul : (master == 1 ? rg : bk); }
    T& operator[](int master) { return master == 0 ? ul : (master == 1 ? rg : bk); }

    friend bool operator==(const MasterTriple&, const MasterTriple&) = default;
};

} // namespace OrvaneCore

template<typename T> struct std::hash<OrvaneCore::MasterTriple<T>> {
    std::size_t operator()(const OrvaneCore::MasterTriple<T>& triple) const noexcept
    {
        return OrvaneCore::hashMembers(triple.ul, triple.rg, triple.bk);
    }
};
