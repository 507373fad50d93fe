// Keeps the shapes earlier compile snapshots captured, so that a capture copies again only the
// shapes that changed: a shape whose stored values have the revision they had then, placed by the
// same container transforms, is shared by the new snapshot as it was captured. A text shape
// captured with an outliner is captured afresh every time, as its glyph outlines depend on more
// than the shape. Capturing runs on the main thread, and so does everything here.
#pragma once

#include "KQFile/ModelID.h"
#include "OrvaneCore/Compile/CompileSnapshot.h"
#include "OrvaneCore/Values/PerWeight.h"
#include "platform/graphics/AffineTransform.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace KQFile {
class CollectableModelObject;
}

namespace OrvaneCore {

class ShapeModel;

class SnapshotShapeCache {
public:
    struct Counts {
        int reused = 0;
        int captured = 0;
        friend bool operator==(const Counts&, const Counts&) = default;
    };

    SnapshotShapeCache() = default;
    SnapshotShapeCache(const SnapshotShapeCache&) = delete;
    SnapshotShapeCache& operator=(const SnapshotShapeCache&) = delete;

    // The shape as captured before in this state and placement, else null.
    std::shared_ptr<const SnapshotShape> find(const ShapeModel& shape,
        const PerWeight<platform::AffineTransform>& transforms, bool hasTextOutliner);
    // Keeps the capture for the shape's current state, in place of what the shape had.
    void store(const ShapeModel& shape, std::shared_ptr<const SnapshotShape> captured);

    // Forgets the shapes that no longer exist; run by every capture, so that the cache holds no
    // more than the document's shapes.
    void forgetDeleted();

    Counts counts() const { return m_counts; }
    std::size_t size() const { return m_entries.size(); }

private:
    struct Entry {
        // Tells a shape apart from a later object with its identifier.
        std::weak_ptr<const KQFile::CollectableModelObject> model;
        std::uint64_t revision = 0;
        std::shared_ptr<const SnapshotShape> captured;
    };

    std::unordered_map<KQFile::ModelID, Entry> m_entries;
    Counts m_counts;
};

} // namespace OrvaneCore
