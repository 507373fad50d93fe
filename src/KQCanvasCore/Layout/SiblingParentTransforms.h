// The parent transform of one item after another, each parent's chain walked once: a walk over
// many items (every frame of a drag of thousands asks for their boxes) meets few parents, mostly in
// runs of siblings.
#pragma once

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/LayoutItem.h"
#include "platform/foundation/UUID.h"
#include "platform/graphics/AffineTransform.h"

#include <unordered_map>

namespace KQCanvasCore {

class SiblingParentTransforms {
public:
    explicit SiblingParentTransforms(const BaseLayoutEngine& engine)
        : m_engine(engine)
    {
    }

    // The engine's parent transform of the item; valid while this lives.
    const platform::AffineTransform& of(const LayoutItem& item)
    {
        const platform::UUID parentID = item.parentContainerID();
        if (!m_last || !(parentID == m_lastID)) {
            auto [parent, inserted] = m_transforms.try_emplace(parentID);
            if (inserted)
                parent->second = m_engine.parentTransform(item);
            m_lastID = parentID;
            m_last = &parent->second;
        }
        return *m_last;
    }

private:
    const BaseLayoutEngine& m_engine;
    std::unordered_map<platform::UUID, platform::AffineTransform> m_transforms;
    platform::UUID m_lastID;
    const platform::AffineTransform* m_last = nullptr;
};

} // namespace KQCanvasCore
