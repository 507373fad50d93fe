// The current selection: the selected keys in the order they were selected, with a set of the
// same keys for membership tests.
#pragma once

#include "KQCanvasCore/Values/SelectionID.h"

#include <unordered_set>
#include <vector>

namespace KQCanvasCore {

struct SelectionState {
    std::vector<SelectionID> orderedIDs;
    std::unordered_set<SelectionID> idSet;

    // Without extending the selection is emptied first; keys already selected keep their place and
    // a key repeated in ids is taken at its first occurrence.
    void select(const std::vector<SelectionID>& ids, bool extending);
    void deselect(const std::vector<SelectionID>& ids);
    void deselectAll();
    bool contains(const SelectionID& id) const { return idSet.contains(id); }

    friend bool operator==(const SelectionState& a, const SelectionState& b)
    {
        return a.orderedIDs == b.orderedIDs;
    }
};

} // namespace KQCanvasCore

template<> struct std::hash<KQCanvasCore::SelectionState> {
    std::size_t operator()(const KQCanvasCore::SelectionState& state) const noexcept
    {
        std::size_t seed = state.orderedIDs.size();
        for (const auto& id : state.orderedIDs)
            seed = seed * 31 + std::hash<KQCanvasCore::SelectionID> {}(id);
        return seed;
    }
};
