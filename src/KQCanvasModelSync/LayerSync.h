// Mirrors model objects (a document's layers) as canvas layers of an engine: the layer is made and
// inserted the first time an object is seen and brought up to date every time. Removing a mirror
// leaves the layer in the engine; that is the caller's job.
#pragma once

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQFile/ModelID.h"
#include "KQFile/ModelObject.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace KQCanvasModelSync {

template<class Model>
requires std::derived_from<Model, KQFile::CollectableModelObject>
class LayerSync {
public:
    using Make = std::function<KQCanvasCore::CanvasLayerRef(const Model&)>;
    using Apply = std::function<void(const Model&, KQCanvasCore::CanvasLayer&)>;
    using Insert = std::function<void(const KQCanvasCore::CanvasLayerRef&, KQCanvasCore::BaseLayoutEngine&)>;

    LayerSync(std::shared_ptr<KQCanvasCore::BaseLayoutEngine> engine, Make make, Apply apply, Insert insert)
        : m_engine(std::move(engine))
        , m_make(std::move(make))
        , m_apply(std::move(apply))
        , m_insert(std::move(insert))
    {
    }

    // Never removes or reorders a layer.
    KQCanvasCore::CanvasLayerRef sync(const Model& object)
    {
        if (const auto found = m_layersByModelID.find(object.id()); found != m_layersByModelID.end()) {
            m_apply(object, *found->second);
            return found->second;
        }
        KQCanvasCore::CanvasLayerRef layer = m_make(object);
        m_layersByModelID.emplace(object.id(), layer);
        m_insert(layer, *m_engine);
        m_apply(object, *layer);
        return layer;
    }

    KQCanvasCore::CanvasLayerRef operator[](const KQFile::ModelID& id) const
    {
        const auto found = m_layersByModelID.find(id);
        return found == m_layersByModelID.end() ? nullptr : found->second;
    }

    // In no defined order.
    std::vector<KQCanvasCore::CanvasLayerRef> allMirrors() const
    {
        std::vector<KQCanvasCore::CanvasLayerRef> layers;
        layers.reserve(m_layersByModelID.size());
        for (const auto& [id, layer] : m_layersByModelID)
            layers.push_back(layer);
        return layers;
    }

    KQCanvasCore::CanvasLayerRef removeMirror(const KQFile::ModelID& id)
    {
        const auto found = m_layersByModelID.find(id);
        if (found == m_layersByModelID.end())
            return nullptr;
        auto layer = std::move(found->second);
        m_layersByModelID.erase(found);
        return layer;
    }

    void removeAllMirrors() { m_layersByModelID.clear(); }

private:
    std::shared_ptr<KQCanvasCore::BaseLayoutEngine> m_engine;
    Make m_make;
    Apply m_apply;
    Insert m_insert;
    std::unordered_map<KQFile::ModelID, KQCanvasCore::CanvasLayerRef> m_layersByModelID;
};

} // namespace KQCanvasModelSync
