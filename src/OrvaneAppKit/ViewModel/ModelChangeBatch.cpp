/*
 * Collects change notices into a compact record: changed shapes with their keys, changed document
 * keys, and one flag for everything else. Groups of changes are unfolded recursively, so nested
 * notices end up in the same flat lists.
 */
#include "OrvaneAppKit/ViewModel/ModelChangeBatch.h"

#include <algorithm>

namespace OrvaneAppKit {

namespace {

void noteChangeBatchKey(std::vector<std::string>& keys, const std::string& key)
{
    if (std::find(keys.begin(), keys.end(), key) == keys.end())
        keys.push_back(key);
}

} // namespace

void ModelChangeBatch::note(const KQFile::ModelCollectionChange<OrvaneCore::ShapeModel>& change)
{
    using Kind = KQFile::ModelCollectionChange<OrvaneCore::ShapeModel>::Kind;
    switch (change.kind) {
    case Kind::group:
        for (const auto& member : change.changes)
            note(member);
        return;
    case Kind::inserted:
    case Kind::deleted:
        m_touchesOthers = true;
        return;
    case Kind::changed:
        break;
    }
    // Without an object the key cannot be credited to a shape, so the change counts as another
    // one.
    if (!change.object) {
        m_touchesOthers = true;
        return;
    }
    // Offers the index the shape would get if new; a known shape keeps its old index. Changes to
    // A, B and A again give 0, 1 and 0. The entry's shared pointer keeps the object alive, so its
    // address stays a valid key.
    const auto [place, isNew] = m_placeOf.try_emplace(change.object.get(), m_shapes.size());
    if (isNew)
        m_shapes.push_back({change.object, {}});
    noteChangeBatchKey(m_shapes[place->second].keys, change.key);
}

void ModelChangeBatch::note(const KQFile::ModelCollectionChange<OrvaneCore::DocumentModel>& change)
{
    using Kind = KQFile::ModelCollectionChange<OrvaneCore::DocumentModel>::Kind;
    if (change.kind == Kind::group) {
        for (const auto& member : change.changes)
            note(member);
    } else if (change.kind == Kind::changed) {
        noteChangeBatchKey(m_documentKeys, change.key);
    } else {
        m_touchesOthers = true;
    }
}

} // namespace OrvaneAppKit
