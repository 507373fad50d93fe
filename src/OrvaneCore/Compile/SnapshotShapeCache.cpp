/*
 * Decides how much of an earlier capture a new one may share, at two scales. For a single shape,
 * find() offers the whole capture or only its decoded values, and store() then records what was
 * captured, using the entry find() located. For a whole alternate, keepCapture() holds the latest
 * snapshot, which is handed back either as unchanged or as the base for replacing a few shapes.
 * The two maps are independent except for the shared counts.
 */
#include "OrvaneCore/Compile/SnapshotShapeCache.h"

#include "OrvaneCore/Shape/ShapeModel.h"

#include <utility>

namespace OrvaneCore {

SnapshotShapeCache::Found SnapshotShapeCache::find(
    const ShapeModel& shape, const PerWeight<platform::AffineTransform>& transforms, bool hasTextOutliner)
{
    Found result;
    // Read only when it decides something: the text of every shape found unchanged is not.
    if (hasTextOutliner)
        result.isText = shape.isTextShape();
    const auto found = m_entries.find(shape.id());
    // The revision covers the shape's stored values only, so the transforms and the presence of an
    // outliner are compared separately below.
    if (found != m_entries.end() && !(hasTextOutliner && result.isText)
        && found->second.revision == shape.revision()) {
        const SnapshotShape& captured = *found->second.captured;
        if (captured.hasTextOutliner == hasTextOutliner && captured.transforms == transforms) {
            ++m_counts.reused;
            result.unchanged = found->second.captured;
            return result;
        }
    }
    if (!hasTextOutliner)
        result.isText = shape.isTextShape();
    if (found == m_entries.end())
        return result;
    Entry& entry = found->second;
    // References into an unordered_map survive insertions but not the removal of their element, so
    // forgetDeleted() must not run between find() and store().
    result.m_entry = &entry;
    const ShapeFields& fields = shape.storedFields();
    // Compares storage, not characters. Equal text held in other storage counts as changed, which
    // costs a new decoding but never gives stale values.
    if (!result.isText && !entry.wasText && entry.fillText.sharesStorageWith(fields.fillJSON)
        && entry.strokeText.sharesStorageWith(fields.strokeJSON)
        && entry.knockoutText.sharesStorageWith(fields.knockoutJSON))
        result.sameValues = entry.captured.get();
    return result;
}

void SnapshotShapeCache::store(const ShapeModel& shape, const Found& found,
    std::shared_ptr<const SnapshotShape> captured, bool keptValues)
{
    // Counted before the early return, so a capture that cannot be kept is included.
    ++m_counts.captured;
    if (keptValues)
        ++m_counts.valuesKept;
    std::weak_ptr<const KQFile::CollectableModelObject> model = shape.weak_from_this();
    // A shape no shared pointer owns could be gone before the next capture asks for it.
    if (model.expired())
        return;
    Entry* entry = found.m_entry;
    if (!entry)
        entry = &m_entries[shape.id()];
    entry->model = std::move(model);
    entry->revision = shape.revision();
    entry->captured = std::move(captured);
    entry->wasText = found.isText;
    // Texts the capture kept its values by are the same storage already.
    if (!keptValues) {
        const ShapeFields& fields = shape.storedFields();
        entry->fillText = fields.fillJSON;
        entry->strokeText = fields.strokeJSON;
        entry->knockoutText = fields.knockoutJSON;
    }
}

const CompileSnapshot* SnapshotShapeCache::unchangedCapture(const CaptureKey& key)
{
    const auto found = m_captures.find(key.alternate);
    if (found == m_captures.end() || !(found->second.key == key))
        return nullptr;
    // The whole snapshot is shared, so all its shapes are added at once: a capture of 40 shapes
    // raises the count by 40.
    m_counts.reused += found->second.shapes;
    return &found->second.snapshot;
}

void SnapshotShapeCache::keepCapture(const CaptureKey& key, CompileSnapshot snapshot, int shapes,
    std::shared_ptr<const SnapshotShapeLocations> locations)
{
    // Read before the pointer is moved into the braces below, whose initialisers run from left to
    // right; tested there, it would already be null.
    const bool known = locations != nullptr;
    m_captures.insert_or_assign(
        key.alternate, WholeCapture {key, std::move(snapshot), shapes, std::move(locations), known});
}

namespace {

// The change count is left out on purpose, as an older capture is what the callers look for. The
// snapshot must have its alternate, which lastCapture() dereferences.
template<class Capture> bool takenAlike(const Capture& last, const SnapshotShapeCache::CaptureKey& key)
{
    return last.key.hasTransform == key.hasTransform && last.key.hasTextOutliner == key.hasTextOutliner
        && last.snapshot.alternate;
}

} // namespace

std::optional<std::uint64_t> SnapshotShapeCache::lastCaptureCount(const CaptureKey& key) const
{
    const auto found = m_captures.find(key.alternate);
    if (found == m_captures.end() || !takenAlike(found->second, key))
        return std::nullopt;
    return found->second.key.changeCount;
}

std::optional<SnapshotShapeCache::LastCapture> SnapshotShapeCache::lastCapture(const CaptureKey& key)
{
    const auto found = m_captures.find(key.alternate);
    if (found == m_captures.end())
        return std::nullopt;
    WholeCapture& last = found->second;
    if (!takenAlike(last, key))
        return std::nullopt;
    if (!last.locationsKnown) {
        // Set before the attempt, so a failure is remembered too: null locations with this flag
        // set mean that the places cannot be had, and the search is not repeated.
        last.locationsKnown = true;
        // A capture that reached other alternates through proxies holds more than its own nodes.
        if (last.snapshot.alternates.size() == 1) {
            if (auto located = SnapshotShapeLocations::of(*last.snapshot.alternate))
                last.locations = std::make_shared<const SnapshotShapeLocations>(std::move(*located));
        }
    }
    // The key and snapshot pointers lead into the map, so they describe this capture only until
    // keepCapture() replaces it.
    return LastCapture {&last.key, &last.snapshot, last.shapes, last.locations};
}

void SnapshotShapeCache::forgetDeleted()
{
    // find() matches by identifier and revision without looking at the model, so entries of dead
    // shapes have to be gone before a later object with the same identifier is looked up.
    std::erase_if(m_entries, [](const auto& entry) { return entry.second.model.expired(); });
}

} // namespace OrvaneCore
