// The engine's record of its dependent items and of the ids each one names, kept from dependency
// to dependents, so that removing items reaches the items that follow them without visiting every
// item on the canvas.
#pragma once

#include "KQCanvasCore/Layout/LayoutDependent.h"
#include "KQCanvasCore/Layout/LayoutItem.h"

#include <unordered_map>
#include <vector>

namespace KQCanvasCore {

class LayoutDependentsIndex {
public:
    // Takes the item in when it is a dependent, with the ids it names now; nothing otherwise.
    void add(const LayoutItemRef& item);
    void remove(const platform::UUID& id);
    // The dependent's named ids as it gives them now; nothing for an id that is no dependent.
    void update(const platform::UUID& id, const UUIDSet& named);
    // Reads every dependent's named ids again.
    void refreshAll();

    struct Entry {
        LayoutItemRef item;
        LayoutDependent* dependent = nullptr;
        UUIDSet named;
    };

    LayoutDependent* dependent(const platform::UUID& id) const;
    std::size_t dependentCount() const { return m_entries.size(); }
    // Every dependent that names one of the ids, with those of the ids it names: both as the
    // dependent gives them now, so an entry the index kept longer than its list is passed over.
    std::vector<Entry> dependentsNaming(const UUIDSet& ids) const;

private:
    void link(const platform::UUID& id, const UUIDSet& named);
    void unlink(const platform::UUID& id, const UUIDSet& named);

    std::unordered_map<platform::UUID, Entry> m_entries;
    // For each id named by some dependent, the dependents naming it.
    std::unordered_map<platform::UUID, UUIDSet> m_namedBy;
};

} // namespace KQCanvasCore
