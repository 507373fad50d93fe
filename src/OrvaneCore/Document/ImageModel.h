// A reference image placed in an alternate's drawing for the editor only: its data as a document
// attachment, the rectangle it is drawn into, its own rotation, shears and rotation centre, and
// its natural size. It never reaches the compiled symbol.
#pragma once

#include "KQFile/ModelFile.h"
#include "OrvaneCore/Document/CanvasObjectFields.h"
#include "OrvaneCore/Document/CanvasObjectRecord.h"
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

class ImageModel final : public CanvasObjectRecord<ImageModel, ImageFields> {
public:
    using CanvasObjectRecord::CanvasObjectRecord;
    static KQFile::ModelType modelType() { return KQFile::ModelType("ImageModel"); }
    static const FieldTable<ImageFields>& fieldTable();

    const std::string& name() const { return m_fields.name; }
    void setName(std::string value) { set(&ImageFields::name, std::move(value)); }
    const platform::Rect& frame() const { return m_fields.frame; }
    void setFrame(platform::Rect value) { set(&ImageFields::frame, value); }
    // Attachments compare by type, file name and data; metadata alone is no change.
    const std::optional<KQFile::ModelFile>& imageFile() const { return m_fields.imageFile; }
    void setImageFile(std::optional<KQFile::ModelFile> value)
    {
        set(&ImageFields::imageFile, std::move(value));
    }
    const platform::Size& naturalSize() const { return m_fields.naturalSize; }
    void setNaturalSize(platform::Size value) { set(&ImageFields::naturalSize, value); }

    // Moves the frame, x then y, and a present rotation centre the same way; each step that
    // changes a value is its own change.
    void translateAsObject(platform::Point delta) override;
};

} // namespace OrvaneCore
