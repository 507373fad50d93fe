// The record base of every object drawn on an alternate's canvas (shapes, groups, clip masks and
// images): the change-tracked accessors of the fields they all store, written once over the
// class's field struct, so that each model class keeps only what is its own.
#pragma once

#include "KQFile/ModelID.h"
#include "KQFile/ModelObject.h"
#include "OrvaneCore/Document/CanvasChildModel.h"
#include "OrvaneCore/Document/CanvasObjectFields.h"
#include "OrvaneCore/Document/ModelRecord.h"
#include "platform/graphics/Point.h"

#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>

namespace OrvaneCore {

template<class Self, class Fields>
class CanvasObjectRecord : public ModelRecord<Self, Fields>, public CanvasChildModel {
    static_assert(std::is_base_of_v<CanvasObjectFields, Fields>);
    using F = CanvasObjectFields;

public:
    using ModelRecord<Self, Fields>::ModelRecord;

    std::int64_t zOrder() const final { return this->m_fields.zOrder; }
    void setZOrder(std::int64_t value) final { this->set(&F::zOrder, value); }
    bool isLocked() const final { return this->m_fields.isLocked; }
    void setLocked(bool value) { this->set(&F::isLocked, value); }
    bool isVisible() const final { return this->m_fields.isVisible; }
    void setVisible(bool value) { this->set(&F::isVisible, value); }

    // The base transform's plain fields (a shape's or a group's Regular weight). They store what
    // they are given: refusing a non-finite value is the business of the per-weight operations.
    double rotation() const { return this->m_fields.rotation; }
    void setRotation(double value) { this->set(&F::rotation, value); }
    double shearX() const { return this->m_fields.shearX; }
    void setShearX(double value) { this->set(&F::shearX, value); }
    double shearY() const { return this->m_fields.shearY; }
    void setShearY(double value) { this->set(&F::shearY, value); }
    // (NaN, NaN) when absent; two absent centres are equal, so clearing an absent one records nothing.
    const platform::Point& rotationCenter() const { return this->m_fields.rotationCenter; }
    void setRotationCenter(platform::Point value) { this->set(&F::rotationCenter, value); }

    const std::optional<KQFile::ModelID>& parentLayerID() const final { return this->m_fields.parentLayerID; }
    void setParentLayerID(std::optional<KQFile::ModelID> id) final
    {
        this->setLink(&F::parentLayerID, std::move(id));
    }
    const std::optional<KQFile::ModelID>& parentGroupID() const final { return this->m_fields.parentGroupID; }
    void setParentGroupID(std::optional<KQFile::ModelID> id) final
    {
        this->setLink(&F::parentGroupID, std::move(id));
    }
    const std::optional<KQFile::ModelID>& clipMaskID() const final { return this->m_fields.clipMaskID; }
    void setClipMaskID(std::optional<KQFile::ModelID> id) final
    {
        this->setLink(&F::clipMaskID, std::move(id));
    }
    std::int64_t clipRole() const final { return this->m_fields.clipRole; }
    void setClipRole(std::int64_t value) final { this->set(&F::clipRole, value); }

protected:
    const KQFile::CollectableModelObject& modelObject() const final { return *this; }
};

} // namespace OrvaneCore
