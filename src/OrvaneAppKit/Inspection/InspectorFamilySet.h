// A set of inspector key families: those a write may change, and so those the selection proxy
// reads again after it; or those a refresh read again. Every family is the safe answer.
#pragma once

#include "OrvaneAppKit/Inspection/InspectorFamily.h"

#include <cstdint>
#include <initializer_list>

namespace OrvaneAppKit {

class InspectorFamilySet {
public:
    constexpr InspectorFamilySet() = default;
    constexpr InspectorFamilySet(std::initializer_list<InspectorFamily> families)
    {
        for (auto family : families)
            m_bits |= bit(family);
    }

    static constexpr InspectorFamilySet every()
    {
        InspectorFamilySet set;
        set.m_bits = (std::uint32_t {1} << inspectorFamilyCount) - 1;
        return set;
    }

    constexpr bool contains(InspectorFamily family) const { return (m_bits & bit(family)) != 0; }
    constexpr bool empty() const { return m_bits == 0; }
    constexpr bool isEvery() const { return m_bits == every().m_bits; }
    constexpr InspectorFamilySet& insert(InspectorFamily family)
    {
        m_bits |= bit(family);
        return *this;
    }
    constexpr InspectorFamilySet& operator|=(InspectorFamilySet other)
    {
        m_bits |= other.m_bits;
        return *this;
    }
    friend constexpr InspectorFamilySet operator|(InspectorFamilySet left, InspectorFamilySet right)
    {
        return left |= right;
    }
    constexpr bool operator==(const InspectorFamilySet&) const = default;

private:
    static constexpr std::uint32_t bit(InspectorFamily family)
    {
        return std::uint32_t {1} << static_cast<unsigned>(family);
    }
    std::uint32_t m_bits = 0;
};

} // namespace OrvaneAppKit
