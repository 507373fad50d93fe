#include "OrvaneCore/Compile/SnapshotShapeCache.h"

#include "OrvaneCore/Shape/ShapeModel.h"

#include <utility>

namespace OrvaneCore {

std::shared_ptr<const SnapshotShape> SnapshotShapeCache::find(
    const ShapeModel& shape, const PerWeight<platform::AffineTransform>& transforms, bool hasTextOutliner)
{
    if (hasTextOutliner && shape.isTextShape())
        return nullptr;
    const auto found = m_entries.find(shape.id());
    if (found == m_entries.end() || found->second.revision != shape.revision())
        return nullptr;
    const SnapshotShape& captured = *found->second.captured;
    if (captured.hasTextOutliner != hasTextOutliner || !(captured.transforms == transforms))
        return nullptr;
    ++m_counts.reused;
    return found->second.captured;
}

void SnapshotShapeCache::store(const ShapeModel& shape, std::shared_ptr<const SnapshotShape> captured)
{
    ++m_counts.captured;
    std::weak_ptr<const KQFile::CollectableModelObject> model = shape.weak_from_this();
    // A shape no shared pointer owns could be gone before the next capture asks for it.
    if (model.expired())
        return;
    m_entries.insert_or_assign(shape.id(), Entry {std::move(model), shape.revision(), std::move(captured)});
}

const CompileSnapshot* SnapshotShapeCache::unchangedCapture(const CaptureKey& key)
{
    const auto found = m_captures.find(key.alternate);
    if (found == m_captures.end() || !(found->second.key == key))
        return nullptr;
    m_counts.reused += found->second.shapes;
    return &found->second.snapshot;
}

void SnapshotShapeCache::keepCapture(const CaptureKey& key, CompileSnapshot snapshot, int shapes,
    std::shared_ptr<const SnapshotShapeLocations> locations)
{
    const bool known = locations != nullptr;
    m_captures.insert_or_assign(
        key.alternate, WholeCapture {key, std::move(snapshot), shapes, std::move(locations), known});
}

namespace {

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
        last.locationsKnown = true;
        // A capture that reached other alternates through proxies holds more than its own nodes.
        if (last.snapshot.alternates.size() == 1) {
            if (auto located = SnapshotShapeLocations::of(*last.snapshot.alternate))
                last.locations = std::make_shared<const SnapshotShapeLocations>(std::move(*located));
        }
    }
    return LastCapture {&last.key, &last.snapshot, last.shapes, last.locations};
}

void SnapshotShapeCache::forgetDeleted()
{
    std::erase_if(m_entries, [](const auto& entry) { return entry.second.model.expired(); });
}

} // namespace OrvaneCore
