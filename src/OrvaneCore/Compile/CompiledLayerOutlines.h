// A compiled layer's outlines by weight, held once and shared by every copy of the layer: a
// recompile hands each kept shape's layers out again and the units' merged layers too, and the
// outline map is the part of a layer that costs allocations to copy and free. Reads go straight to
// the shared map; a change first gives this holder a map of its own, so copies never see it.
#pragma once

#include "OrvaneCore/Stroke/PerWeightPathUtilities.h"

#include <atomic>
#include <initializer_list>
#include <memory>
#include <utility>

namespace OrvaneCore {

class CompiledLayerOutlines {
public:
    using key_type = OutlinesByWeight::key_type;
    using mapped_type = OutlinesByWeight::mapped_type;
    using value_type = OutlinesByWeight::value_type;
    using size_type = OutlinesByWeight::size_type;
    // Iteration never changes the outlines, so both kinds of iterator are the map's const ones.
    using const_iterator = OutlinesByWeight::const_iterator;
    using iterator = const_iterator;

    CompiledLayerOutlines() = default;
    CompiledLayerOutlines(OutlinesByWeight outlines)
        : m_value(outlines.empty() ? nullptr : std::make_shared<OutlinesByWeight>(std::move(outlines)))
    {
    }
    CompiledLayerOutlines(std::initializer_list<value_type> outlines)
        : CompiledLayerOutlines(OutlinesByWeight(outlines))
    {
    }

    const OutlinesByWeight& value() const { return m_value ? *m_value : noOutlines(); }
    operator const OutlinesByWeight&() const { return value(); }

    const_iterator begin() const { return value().begin(); }
    const_iterator end() const { return value().end(); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    const_iterator find(Weight weight) const { return value().find(weight); }
    const mapped_type& at(Weight weight) const { return value().at(weight); }
    bool contains(Weight weight) const { return value().contains(weight); }
    size_type count(Weight weight) const { return value().count(weight); }
    size_type size() const { return value().size(); }
    bool empty() const { return value().empty(); }

    mapped_type& operator[](Weight weight) { return own()[weight]; }
    template<typename... Arguments> std::pair<const_iterator, bool> emplace(Arguments&&... arguments)
    {
        return own().emplace(std::forward<Arguments>(arguments)...);
    }
    template<typename Path> std::pair<const_iterator, bool> insert_or_assign(Weight weight, Path&& path)
    {
        return own().insert_or_assign(weight, std::forward<Path>(path));
    }
    size_type erase(Weight weight) { return m_value && m_value->contains(weight) ? own().erase(weight) : 0; }
    void clear() { m_value.reset(); }

    // True when both hold the same map, which equal contents do not imply.
    bool sharesWith(const CompiledLayerOutlines& other) const { return m_value == other.m_value; }

    friend bool operator==(const CompiledLayerOutlines& lhs, const CompiledLayerOutlines& rhs)
    {
        return lhs.m_value == rhs.m_value || lhs.value() == rhs.value();
    }
    friend bool operator==(const CompiledLayerOutlines& lhs, const OutlinesByWeight& rhs)
    {
        return lhs.value() == rhs;
    }

private:
    static const OutlinesByWeight& noOutlines()
    {
        static const OutlinesByWeight instance;
        return instance;
    }

    // The map this holder alone holds, copied from the shared one first when another holds it.
    OutlinesByWeight& own()
    {
        if (!m_value) {
            m_value = std::make_shared<OutlinesByWeight>();
        } else if (m_value.use_count() == 1) {
            // The last other holder may have let go on another thread; what it read of the map
            // must come before the change.
            std::atomic_thread_fence(std::memory_order_acquire);
        } else {
            m_value = std::make_shared<OutlinesByWeight>(*m_value);
        }
        return *m_value;
    }

    // Null when empty.
    std::shared_ptr<OutlinesByWeight> m_value;
};

} // namespace OrvaneCore
