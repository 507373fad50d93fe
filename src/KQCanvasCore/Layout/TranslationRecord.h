// What the changes an engine delivered lately did to the places of its items, for whoever keeps
// what it worked out from them (a picture of a dragged selection, the selection's box): while the
// epoch stays, every change delivered was a step of a rigid move that translated the same entries
// on the canvas, and offset is how far they have moved in all since the epoch began.
#pragma once

#include "platform/graphics/Point.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace KQCanvasCore {

struct TranslationRecord {
    // Changes at every change delivered that was not such a step, and when the entries a step
    // translated are not those of the steps before.
    std::uint64_t epoch = 0;
    // The sum of the offsets of the epoch's steps, on the canvas.
    platform::Point offset {0, 0};
    // Whether a step of the epoch translated entries; an epoch that began with any other change
    // says nothing of what moved.
    bool translates = false;

    friend bool operator==(const TranslationRecord&, const TranslationRecord&) = default;
};

} // namespace KQCanvasCore

template<> struct std::hash<KQCanvasCore::TranslationRecord> {
    std::size_t operator()(const KQCanvasCore::TranslationRecord& record) const noexcept
    {
        std::size_t seed = std::hash<std::uint64_t> {}(record.epoch);
        seed ^= std::hash<platform::Point> {}(record.offset) + 0x9e3779b97f4a7c15ULL + (seed << 6)
            + (seed >> 2);
        return seed ^ (static_cast<std::size_t>(record.translates) << 1);
    }
};
