// A row of the layers palette: a model object of the shown alternate (layer, group, shape, clip
// mask, image, proxy, adornment, slash), or one of the rows that have no model object of their own,
// a slot of a clip mask, a subpath of a path shape and a layer shown under a proxy. Rows compare by
// the object they hold.
#pragma once

#include "KQCanvasCore/Layout/ClipRole.h"
#include "KQFile/ModelObject.h"
#include "OrvaneAppKit/ViewModel/ProxySourceLayerNode.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <cstdint>
#include <memory>
#include <variant>

namespace OrvaneAppKit {

// The mask or the content slot of a clip mask. Its identifier has the clip mask's type and the
// slot's UUID, so two nodes of one slot have equal identifiers.
class ClipSlotPaletteNode {
public:
    ClipSlotPaletteNode(std::shared_ptr<OrvaneCore::ClipMaskModel> clip, KQCanvasCore::ClipRole role);

    const std::shared_ptr<OrvaneCore::ClipMaskModel>& clip() const { return m_clip; }
    void setClip(std::shared_ptr<OrvaneCore::ClipMaskModel> clip) { m_clip = std::move(clip); }
    KQCanvasCore::ClipRole role() const { return m_role; }
    const KQFile::ModelID& id() const { return m_id; }
    // 0 is the mask slot's, every other role value the content slot's.
    bool holds(std::int64_t clipRole) const
    {
        return (clipRole == 0) == (m_role == KQCanvasCore::ClipRole::mask);
    }

private:
    std::shared_ptr<OrvaneCore::ClipMaskModel> m_clip;
    KQCanvasCore::ClipRole m_role;
    KQFile::ModelID m_id;
};

// One subpath of a path shape; the ordinal (first subpath 1) titles its row.
class SubpathPaletteNode {
public:
    SubpathPaletteNode(
        std::shared_ptr<OrvaneCore::ShapeModel> shape, platform::UUID subpathID, std::int64_t ordinal)
        : m_shape(std::move(shape))
        , m_subpathID(subpathID)
        , m_ordinal(ordinal)
    {
    }

    const std::shared_ptr<OrvaneCore::ShapeModel>& shape() const { return m_shape; }
    const platform::UUID& subpathID() const { return m_subpathID; }
    std::int64_t ordinal() const { return m_ordinal; }
    void repoint(std::shared_ptr<OrvaneCore::ShapeModel> shape, std::int64_t ordinal)
    {
        m_shape = std::move(shape);
        m_ordinal = ordinal;
    }

private:
    std::shared_ptr<OrvaneCore::ShapeModel> m_shape;
    platform::UUID m_subpathID;
    std::int64_t m_ordinal;
};

struct PaletteNode {
    std::variant<std::shared_ptr<KQFile::CollectableModelObject>, std::shared_ptr<ClipSlotPaletteNode>,
        std::shared_ptr<SubpathPaletteNode>, std::shared_ptr<ProxySourceLayerNode>>
        held;

    PaletteNode(std::shared_ptr<KQFile::CollectableModelObject> object)
        : held(std::move(object))
    {
    }
    PaletteNode(std::shared_ptr<ClipSlotPaletteNode> slot)
        : held(std::move(slot))
    {
    }
    PaletteNode(std::shared_ptr<SubpathPaletteNode> subpath)
        : held(std::move(subpath))
    {
    }
    PaletteNode(std::shared_ptr<ProxySourceLayerNode> sourceLayer)
        : held(std::move(sourceLayer))
    {
    }

    // The model object, or none for a slot or subpath row.
    KQFile::CollectableModelObject* object() const
    {
        const auto* object = std::get_if<std::shared_ptr<KQFile::CollectableModelObject>>(&held);
        return object ? object->get() : nullptr;
    }
    template<class Model> std::shared_ptr<Model> as() const
    {
        const auto* object = std::get_if<std::shared_ptr<KQFile::CollectableModelObject>>(&held);
        return object ? std::dynamic_pointer_cast<Model>(*object) : nullptr;
    }
    const ClipSlotPaletteNode* slot() const
    {
        const auto* slot = std::get_if<std::shared_ptr<ClipSlotPaletteNode>>(&held);
        return slot ? slot->get() : nullptr;
    }
    const SubpathPaletteNode* subpath() const
    {
        const auto* subpath = std::get_if<std::shared_ptr<SubpathPaletteNode>>(&held);
        return subpath ? subpath->get() : nullptr;
    }

    const ProxySourceLayerNode* proxySourceLayer() const
    {
        const auto* layer = std::get_if<std::shared_ptr<ProxySourceLayerNode>>(&held);
        return layer ? layer->get() : nullptr;
    }

    friend bool operator==(const PaletteNode&, const PaletteNode&) = default;
};

} // namespace OrvaneAppKit

template<> struct std::hash<OrvaneAppKit::PaletteNode> {
    std::size_t operator()(const OrvaneAppKit::PaletteNode& node) const noexcept
    {
        return std::visit([](const auto& held) { return std::hash<const void*> {}(held.get()); }, node.held);
    }
};
