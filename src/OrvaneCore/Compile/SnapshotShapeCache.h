// Keeps the shapes earlier compile snapshots captured, so that a capture copies again only the
// shapes that changed: a shape whose stored values have the revision they had then, placed by the
// same container transforms, is shared by the new snapshot as it was captured. A text shape
// captured with an outliner is captured afresh every time, as its glyph outlines depend on more
// than the shape. Capturing runs on the main thread, and so does everything here.
//
// It also keeps each alternate's last whole capture with its document's change count: while the
// count stays, a capture of that alternate with a transform and an outliner given or not as then
// is that capture again, whatever the document's size. The transforms are then taken to follow
// from the document alone, as the container transforms do. A capture that outlined text is never
// taken again whole. Once the count has moved on, the last capture is still the ground a capture
// after a few shapes' value changes builds on, replacing those shapes where they lie.
//
// A shape whose values changed is captured again, but its fill, stroke and knockout are taken from
// its last capture while their stored texts are the very ones that capture read and the shape is
// no text shape: a move of every shape changes their geometry alone, and decoding every shape's
// paints again was a large part of the capture after it.
#pragma once

#include "KQFile/ModelID.h"
#include "OrvaneCore/Compile/CompileSnapshot.h"
#include "OrvaneCore/Compile/IdentifierHash.h"
#include "OrvaneCore/Compile/SnapshotShapeLocations.h"
#include "OrvaneCore/Document/JSONText.h"
#include "OrvaneCore/Values/PerWeight.h"
#include "platform/graphics/AffineTransform.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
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
        // Of the captured, those whose fill, stroke and knockout came from their last capture.
        int valuesKept = 0;
        friend bool operator==(const Counts&, const Counts&) = default;
    };

    SnapshotShapeCache() = default;
    SnapshotShapeCache(const SnapshotShapeCache&) = delete;
    SnapshotShapeCache& operator=(const SnapshotShapeCache&) = delete;

private:
    struct Entry;

public:
    // What the cache holds for a shape, looked up once for its capture.
    struct Found {
        // The shape as captured before in this state and placement.
        std::shared_ptr<const SnapshotShape> unchanged;
        // Otherwise, the shape's isTextShape(), and its last capture when that capture's fill,
        // stroke and knockout are still the shape's: their stored texts are the ones it read, and
        // it is no text shape then or now. Valid until the next call. The fill holds only while the
        // geometry keeps that capture's kind (a line or a wave shows none).
        bool isText = false;
        const SnapshotShape* sameValues = nullptr;

    private:
        friend class SnapshotShapeCache;
        Entry* m_entry = nullptr;
    };
    Found find(const ShapeModel& shape, const PerWeight<platform::AffineTransform>& transforms,
        bool hasTextOutliner);
    // Keeps the capture for the shape's current state, in place of what `found` (this shape's
    // find(), with no call between) had; `keptValues` when the capture took found.sameValues' fill,
    // stroke and knockout.
    void store(const ShapeModel& shape, const Found& found, std::shared_ptr<const SnapshotShape> captured,
        bool keptValues);

    // Forgets the shapes that no longer exist; run by every capture, so that the cache holds no
    // more than the document's shapes.
    void forgetDeleted();

    // What a whole capture was taken under.
    struct CaptureKey {
        KQFile::ModelID alternate;
        std::uint64_t changeCount = 0;
        bool hasTransform = false;
        bool hasTextOutliner = false;
        friend bool operator==(const CaptureKey&, const CaptureKey&) = default;
    };
    // The alternate's last whole capture when it was taken under the same key, else null; its
    // shapes count as reused.
    const CompileSnapshot* unchangedCapture(const CaptureKey& key);
    // Keeps a whole capture of `shapes` shapes in place of the alternate's last one, with the
    // places of its shapes when they are already known.
    void keepCapture(const CaptureKey& key, CompileSnapshot snapshot, int shapes,
        std::shared_ptr<const SnapshotShapeLocations> locations = nullptr);

    // The alternate's last whole capture taken under the key at any change count, with its
    // shape count and the places of its shapes (worked out the first time they are asked for;
    // null when the capture's shapes cannot be replaced one by one).
    struct LastCapture {
        const CaptureKey* key = nullptr;
        const CompileSnapshot* snapshot = nullptr;
        int shapes = 0;
        std::shared_ptr<const SnapshotShapeLocations> locations;
    };
    std::optional<LastCapture> lastCapture(const CaptureKey& key);
    // The change count of the capture lastCapture() gives, without working out its shapes'
    // places: a capture after more changes than the document lists needs none of them.
    std::optional<std::uint64_t> lastCaptureCount(const CaptureKey& key) const;
    // Counts a shape read from the model.
    void noteVisited() { ++m_visited; }
    // The shapes read from the model so far, found unchanged here or captured: every shape of a
    // capture taken afresh, the changed ones alone of one built on the last capture.
    std::int64_t visited() const { return m_visited; }
    // Counts the shapes a capture built on the last one shared from it.
    void noteReused(int shapes) { m_counts.reused += shapes; }

    Counts counts() const { return m_counts; }
    std::size_t size() const { return m_entries.size(); }

private:
    struct Entry {
        // Tells a shape apart from a later object with its identifier.
        std::weak_ptr<const KQFile::CollectableModelObject> model;
        std::uint64_t revision = 0;
        std::shared_ptr<const SnapshotShape> captured;
        // The stored texts the captured fill, stroke and knockout were read from, held so that
        // their storage cannot be taken by other texts while they are compared by it.
        JSONText fillText;
        JSONText strokeText;
        JSONText knockoutText;
        bool wasText = false;
    };

    struct WholeCapture {
        CaptureKey key;
        CompileSnapshot snapshot;
        int shapes = 0;
        std::shared_ptr<const SnapshotShapeLocations> locations;
        bool locationsKnown = false;
    };

    std::unordered_map<KQFile::ModelID, Entry, IdentifierHash> m_entries;
    std::unordered_map<KQFile::ModelID, WholeCapture> m_captures;
    Counts m_counts;
    std::int64_t m_visited = 0;
};

} // namespace OrvaneCore
