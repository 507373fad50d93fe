// What a run of model changes touched, as far as what shows the objects needs it to read only
// what changed: the shapes changed under their own keys, with those keys, the keys the document
// itself changed under, and whether anything else changed (an object inserted or deleted, any
// change to another kind of object). An empty batch tells nothing, so that whoever reads it reads
// everything.
#pragma once

#include "KQFile/ModelCollectionChange.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace OrvaneAppKit {

class ModelChangeBatch {
public:
    struct ShapeKeys {
        std::shared_ptr<OrvaneCore::ShapeModel> shape;
        // Each key once, in the order first changed.
        std::vector<std::string> keys;
        friend bool operator==(const ShapeKeys&, const ShapeKeys&) = default;
    };

    // Groups are looked into; an insertion or a deletion counts as another change.
    void note(const KQFile::ModelCollectionChange<OrvaneCore::ShapeModel>& change);
    void note(const KQFile::ModelCollectionChange<OrvaneCore::DocumentModel>& change);
    void noteOtherChange() { m_touchesOthers = true; }

    // The shapes in the order first changed.
    const std::vector<ShapeKeys>& changedShapes() const { return m_shapes; }
    // Each once, in the order first changed.
    const std::vector<std::string>& changedDocumentKeys() const { return m_documentKeys; }
    bool touchesOtherObjects() const { return m_touchesOthers; }
    bool isEmpty() const { return m_shapes.empty() && m_documentKeys.empty() && !m_touchesOthers; }

    friend bool operator==(const ModelChangeBatch& a, const ModelChangeBatch& b)
    {
        return a.m_shapes == b.m_shapes && a.m_documentKeys == b.m_documentKeys
            && a.m_touchesOthers == b.m_touchesOthers;
    }

private:
    std::vector<ShapeKeys> m_shapes;
    // Where each shape's keys are in m_shapes, by the shape's object.
    std::unordered_map<const OrvaneCore::ShapeModel*, std::size_t> m_placeOf;
    std::vector<std::string> m_documentKeys;
    bool m_touchesOthers = false;
};

} // namespace OrvaneAppKit
