// A reference image placed in an alternate's drawing for the editor only: its data as a document
// attachment, the rectangle it is drawn into, its own rotation, shears and rotation centre, and
// its natural size. It never reaches the compiled symbol.
#pragma once

#include "KQFile/ModelFile.h"
#include "OrvaneCore/Document/CanvasChildModel.h"
#include "OrvaneCore/Document/CanvasObjectFields.h"
#include "OrvaneCore/Document/ModelRecord.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Rect.h"
#include "platform/graphics/Size.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OrvaneCore {

struct ImageFields : CanvasObjectFields {
    std::string name = "Image";
    platform::Rect frame = platform::Rect::make(0, 0, 100, 100);
    std::optional<KQFile::ModelFile> imageFile;
    platform::Size naturalSize;
};

class ImageModel final : public ModelRecord<ImageModel, ImageFields>, public CanvasChildModel {
public:
    using ModelRecord::ModelRecord;
    static KQFile::ModelType modelType() { return KQFile::ModelType("ImageModel"); }
    static const FieldTable<ImageFields>& fieldTable();
    static std::vector<KQFile::RelationshipDescriptor<ImageModel>> relationshipDescriptors();

    const std::string& name() const { return m_fields.name; }
    void setName(std::string value) { set(&ImageFields::name, std::move(value)); }
    std::int64_t zOrder() const override { return m_fields.zOrder; }
    void setZOrder(std::int64_t value) override { set(&ImageFields::zOrder, value); }
    bool isLocked() const { return m_fields.isLocked; }
    void setLocked(bool value) { set(&ImageFields::isLocked, value); }
    bool isVisible() const { return m_fields.isVisible; }
    void setVisible(bool value) { set(&ImageFields::isVisible, value); }
    const platform::Rect& frame() const { return m_fields.frame; }
    void setFrame(platform::Rect value) { set(&ImageFields::frame, value); }
    double rotation() const { return m_fields.rotation; }
    void setRotation(double value) { set(&ImageFields::rotation, value); }
    double shearX() const { return m_fields.shearX; }
    void setShearX(double value) { set(&ImageFields::shearX, value); }
    double shearY() const { return m_fields.shearY; }
    void setShearY(double value) { set(&ImageFields::shearY, value); }
    // (NaN, NaN) when absent; two absent centres are equal.
    const platform::Point& rotationCenter() const { return m_fields.rotationCenter; }
    void setRotationCenter(platform::Point value) { set(&ImageFields::rotationCenter, value); }
    // Attachments compare by type, file name and data; metadata alone is no change.
    const std::optional<KQFile::ModelFile>& imageFile() const { return m_fields.imageFile; }
    void setImageFile(std::optional<KQFile::ModelFile> value)
    {
        set(&ImageFields::imageFile, std::move(value));
    }
    const platform::Size& naturalSize() const { return m_fields.naturalSize; }
    void setNaturalSize(platform::Size value) { set(&ImageFields::naturalSize, value); }

    const std::optional<KQFile::ModelID>& parentLayerID() const { return m_fields.parentLayerID; }
    void setParentLayerID(std::optional<KQFile::ModelID> id)
    {
        setLink(&ImageFields::parentLayerID, std::move(id));
    }
    const std::optional<KQFile::ModelID>& parentGroupID() const { return m_fields.parentGroupID; }
    void setParentGroupID(std::optional<KQFile::ModelID> id)
    {
        setLink(&ImageFields::parentGroupID, std::move(id));
    }
    const std::optional<KQFile::ModelID>& clipMaskID() const override { return m_fields.clipMaskID; }
    void setClipMaskID(std::optional<KQFile::ModelID> id)
    {
        setLink(&ImageFields::clipMaskID, std::move(id));
    }
    std::int64_t clipRole() const override { return m_fields.clipRole; }
    void setClipRole(std::int64_t value) override { set(&ImageFields::clipRole, value); }

    std::shared_ptr<LayerModel> parentLayer() const override;
    void setParentLayer(const std::shared_ptr<LayerModel>& layer) override;
    std::shared_ptr<GroupModel> parentGroup() const override;
    void setParentGroup(const std::shared_ptr<GroupModel>& group) override;
    std::shared_ptr<ClipMaskModel> clipMask() const override;
    void setClipMask(const std::shared_ptr<ClipMaskModel>& clipMask) override;

    // Moves the frame, x then y, and a present rotation centre the same way; each step that
    // changes a value is its own change.
    void translateAsObject(platform::Point delta) override;
};

} // namespace OrvaneCore
