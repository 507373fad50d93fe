// What the inspector keys derive from a shape model's own fields alone (its geometry's kind and
// whether an aspect is identical across the master weights), kept per model and revision across
// refreshes. While a model keeps its revision, as every selected model does while a drag moves
// only the canvas items, each reading is worked out once. A refresh reads the selected models as
// one group: each model's readings are found once, and what the keys ask of the whole group is
// worked out once. One per selection proxy; main thread.
#pragma once

#include "OrvaneCore/Geometry/ShapeGeometry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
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
    // An aspect a shape may hold identical at its three master weights, told by its own stored
    // fields alone (ShapeModelAspectWeights' tests).
    enum class Aspect : std::uint8_t { position, size, rotation, skew, cornerRadius };
    // Whether the shape holds the aspect identical, worked out afresh.
    static bool test(const OrvaneCore::ShapeModel& shape, Aspect aspect);

    // Past this many models the readings are dropped all at once while no group lives, so that
    // models gone from the document leave nothing behind for long.
    static constexpr std::size_t capacity = 16384;

    ShapeReadings() = default;
    // Its groups keep pointers into its table.
    ShapeReadings(const ShapeReadings&) = delete;
    ShapeReadings& operator=(const ShapeReadings&) = delete;

    OrvaneCore::ShapeGeometry::Kind kind(const OrvaneCore::ShapeModel& shape);
    bool identical(const OrvaneCore::ShapeModel& shape, Aspect aspect);

    std::size_t count() const { return m_entries.size(); }
    // How many times a model's kept readings were looked up since launch (for measuring refresh
    // cost): a refresh of the selected models' readings looks each of them up once.
    static std::size_t lookups();
    // How many times whether a model holds an aspect identical was worked out since launch (for
    // measuring refresh cost): what a kept reading answers is not worked out again, and one
    // reading of a model's frames tells both its position and its size.
    static std::size_t testsRun();

private:
    struct Entry {
        std::uint64_t revision = 0;
        std::optional<OrvaneCore::ShapeGeometry::Kind> kind;
        // One bit per aspect: whether it was tested, and whether it held.
        std::uint8_t tested = 0;
        std::uint8_t held = 0;
    };

public:
    // The readings of a list of models in its order, as one refresh reads the selected ones. It
    // lives no longer than the readings it came from, and the models stay unchanged while it lives;
    // no reading is dropped while a group lives.
    class Group {
    public:
        Group(Group&& other) noexcept;
        Group& operator=(Group&& other) noexcept;
        Group(const Group&) = delete;
        Group& operator=(const Group&) = delete;
        ~Group();

        std::size_t size() const { return m_members.size(); }
        OrvaneCore::ShapeGeometry::Kind kind(std::size_t index);
        // Whether every model holds the aspect identical (true without models), tested up to the
        // first that does not; worked out once per group, for every aspect at once.
        bool allIdentical(Aspect aspect);
        // Whether every model links its geometry across weights (true without models).
        bool allLinked();

    private:
        friend class ShapeReadings;
        explicit Group(ShapeReadings* owner);
        struct Member {
            const OrvaneCore::ShapeModel* shape;
            Entry* entry;
        };
        // The readings the entries lie in, which count the group as living; null for a group that
        // keeps its own.
        ShapeReadings* m_owner;
        std::vector<Entry> m_own;
        std::vector<Member> m_members;
        std::uint8_t m_known = 0;
        std::uint8_t m_identical = 0;
        std::optional<bool> m_allLinked;
    };
    Group group(const std::vector<std::shared_ptr<OrvaneCore::ShapeModel>>& shapes);
    // A group whose readings are worked out afresh and kept by it alone.
    static Group unkeptGroup(const std::vector<std::shared_ptr<OrvaneCore::ShapeModel>>& shapes);

private:
    // The entry of the shape at its present revision, emptied when the shape changed since. A
    // revision is never handed out twice, so a model made where a dropped one lay cannot find the
    // other's readings; the key is only compared, never followed.
    Entry& entryFor(const OrvaneCore::ShapeModel& shape);

    std::unordered_map<const OrvaneCore::ShapeModel*, Entry> m_entries;
    // The entry found last and its shape's key.
    const OrvaneCore::ShapeModel* m_lastShape = nullptr;
    Entry* m_lastEntry = nullptr;
    int m_livingGroups = 0;
};

} // namespace OrvaneAppKit
