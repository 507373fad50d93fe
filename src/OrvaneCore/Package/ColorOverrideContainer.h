// A group or a clip mask seen as a container that may override the colours of everything it
// draws, and so own the unit settings of its content. Two containers are equal when they are the
// same object.
#pragma once

#include "KQFile/ModelID.h"
#include "OrvaneCore/Values/ColorOverride.h"
#include "OrvaneCore/Values/Knockout.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace OrvaneCore {

class ClipMaskModel;
class GroupModel;

class ColorOverrideContainer {
public:
    ColorOverrideContainer(std::shared_ptr<GroupModel> group);
    ColorOverrideContainer(std::shared_ptr<ClipMaskModel> clip);

    const std::shared_ptr<GroupModel>* group() const
    {
        return std::get_if<std::shared_ptr<GroupModel>>(&m_object);
    }
    const std::shared_ptr<ClipMaskModel>* clip() const
    {
        return std::get_if<std::shared_ptr<ClipMaskModel>>(&m_object);
    }

    const KQFile::ModelID& id() const;
    bool overridesChildColours() const;
    std::optional<ColorOverride> colourOverride() const;
    // The stored override while overriding is on; nothing otherwise, whatever is stored.
    std::optional<ColorOverride> liveColourOverride() const;
    // Overriding on, with an override that reads.
    bool isColourUnit() const { return overridesChildColours() && colourOverride().has_value(); }
    Knockout knockout() const;
    bool canPulse() const;
    bool canRotate() const;
    std::vector<std::string> tags() const;
    bool isValueDrivenShadingStep() const;
    bool isVisible() const;
    std::int64_t zOrder() const;
    // A group's name; every clip mask is called "Clipping Group".
    std::string displayName() const;

    friend bool operator==(const ColorOverrideContainer&, const ColorOverrideContainer&) = default;

private:
    std::variant<std::shared_ptr<GroupModel>, std::shared_ptr<ClipMaskModel>> m_object;
};

} // namespace OrvaneCore
