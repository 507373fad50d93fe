#include "KQCanvasCore/Layout/LayoutDependentsIndex.h"

namespace KQCanvasCore {

using platform::UUID;

void LayoutDependentsIndex::add(const LayoutItemRef& item)
{
    auto* dependent = dynamic_cast<LayoutDependent*>(item.get());
    if (!dependent)
        return;
    auto [entry, inserted] = m_entries.try_emplace(item->id());
    if (!inserted)
        unlink(item->id(), entry->second.named);
    entry->second = Entry {item, dependent, dependent->layoutDependencies()};
    link(item->id(), entry->second.named);
}

void LayoutDependentsIndex::remove(const UUID& id)
{
    auto entry = m_entries.find(id);
    if (entry == m_entries.end())
        return;
    unlink(id, entry->second.named);
    m_entries.erase(entry);
}

void LayoutDependentsIndex::update(const UUID& id, const UUIDSet& named)
{
    auto entry = m_entries.find(id);
    if (entry == m_entries.end() || entry->second.named == named)
        return;
    unlink(id, entry->second.named);
    entry->second.named = named;
    link(id, named);
}

void LayoutDependentsIndex::refreshAll()
{
    for (auto& [id, entry] : m_entries) {
        UUIDSet named = entry.dependent->layoutDependencies();
        if (named == entry.named)
            continue;
        unlink(id, entry.named);
        entry.named = std::move(named);
        link(id, entry.named);
    }
}

LayoutDependent* LayoutDependentsIndex::dependent(const UUID& id) const
{
    auto entry = m_entries.find(id);
    return entry == m_entries.end() ? nullptr : entry->second.dependent;
}

std::vector<LayoutDependentsIndex::Entry> LayoutDependentsIndex::dependentsNaming(const UUIDSet& ids) const
{
    UUIDSet candidates;
    for (const UUID& id : ids) {
        if (auto namers = m_namedBy.find(id); namers != m_namedBy.end())
            candidates.insert(namers->second.begin(), namers->second.end());
    }
    std::vector<Entry> result;
    for (const UUID& candidate : candidates) {
        const Entry& entry = m_entries.at(candidate);
        UUIDSet hit;
        for (const UUID& named : entry.dependent->layoutDependencies()) {
            if (ids.contains(named))
                hit.insert(named);
        }
        if (!hit.empty())
            result.push_back({entry.item, entry.dependent, std::move(hit)});
    }
    return result;
}

void LayoutDependentsIndex::link(const UUID& id, const UUIDSet& named)
{
    for (const UUID& dependency : named)
        m_namedBy[dependency].insert(id);
}

void LayoutDependentsIndex::unlink(const UUID& id, const UUIDSet& named)
{
    for (const UUID& dependency : named) {
        auto namers = m_namedBy.find(dependency);
        if (namers == m_namedBy.end())
            continue;
        namers->second.erase(id);
        if (namers->second.empty())
            m_namedBy.erase(namers);
    }
}

} // namespace KQCanvasCore
