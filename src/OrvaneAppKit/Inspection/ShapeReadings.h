// What the inspector keys derive from a shape model's own fields alone (its geometry's kind and
// whether an aspect is identical across the master weights), kept per model and revision across
// refreshes. While a model keeps its revision, as every selected model does while a drag moves
// only the canvas items, each reading is worked out once. One per selection proxy; main thread.
#pragma once

#include "OrvaneCore/Geometry/ShapeGeometry.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace OrvaneCore {
class ShapeModel;
}

namespace OrvaneAppKit {

class ShapeReadings {
public:
    // A test that reads nothing but the shape's own stored fields.
    using Test = bool (*)(const OrvaneCore::ShapeModel&);

    // Past this many models the readings are dropped all at once, so that models gone from the
    // document leave nothing behind for long.
    static constexpr std::size_t capacity = 16384;

    ShapeReadings() = default;
    // It keeps a pointer into its own table.
    ShapeReadings(const ShapeReadings&) = delete;
    ShapeReadings& operator=(const ShapeReadings&) = delete;

    OrvaneCore::ShapeGeometry::Kind kind(const OrvaneCore::ShapeModel& shape);
    bool holds(const OrvaneCore::ShapeModel& shape, Test test);

    std::size_t count() const { return m_entries.size(); }

private:
    struct Entry {
        std::uint64_t revision = 0;
        std::optional<OrvaneCore::ShapeGeometry::Kind> kind;
        std::vector<std::pair<Test, bool>> tests;
    };
    // The entry of the shape at its present revision, emptied when the shape changed since. A
    // revision is never handed out twice, so a model made where a dropped one lay cannot find the
    // other's readings; the key is only compared, never followed.
    Entry& entryFor(const OrvaneCore::ShapeModel& shape);

    std::unordered_map<const OrvaneCore::ShapeModel*, Entry> m_entries;
    // The entry found last and its shape's key.
    const OrvaneCore::ShapeModel* m_lastShape = nullptr;
    Entry* m_lastEntry = nullptr;
};

} // namespace OrvaneAppKit
