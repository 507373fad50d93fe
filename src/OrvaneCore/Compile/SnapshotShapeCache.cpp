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

void SnapshotShapeCache::keepCapture(const CaptureKey& key, CompileSnapshot snapshot, int shapes)
{
    std::erase_if(
        m_captures, [&key](const auto& entry) { return entry.second.key.changeCount != key.changeCount; });
    m_captures.insert_or_assign(key.alternate, WholeCapture {key, std::move(snapshot), shapes});
}

void SnapshotShapeCache::forgetDeleted()
{
    std::erase_if(m_entries, [](const auto& entry) { return entry.second.model.expired(); });
}

} // namespace OrvaneCore
