// The record base of groups and clip masks: beyond what every canvas object stores, the
// change-tracked accessors of the container fields they share, written once over the class's
// field struct.
#pragma once

#include "OrvaneCore/Document/CanvasChildModel.h"
#include "OrvaneCore/Document/CanvasContainerModel.h"
#include "OrvaneCore/Document/CanvasObjectRecord.h"
#include "OrvaneCore/Document/ContainerObjectFields.h"
#include "OrvaneCore/Document/JSONText.h"
#include "OrvaneCore/Values/ColorOverride.h"
#include "OrvaneCore/Values/Knockout.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Size.h"

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace OrvaneCore {

// Joins the two roles of a group or clip mask: a canvas child that can be homed, and a container
// whose children are found through their links. It answers containerObject() itself and leaves
// childLink() to the model class. Members of the record base are written with this-> because that
// base depends on the template parameters, and a plain name would not be looked up there.
template<class Self, class Fields>
class ContainerObjectRecord : public CanvasObjectRecord<Self, Fields>,
                              public CanvasContainerModel,
                              public KnockoutCarrying {
    // The setters pass member pointers of the shared struct to a record holding Fields, which
    // works only if Fields derives from that struct.
    static_assert(std::is_base_of_v<ContainerObjectFields, Fields>);
    using F = ContainerObjectFields;

public:
    using CanvasObjectRecord<Self, Fields>::CanvasObjectRecord;

    std::int64_t anchorPoint() const { return this->m_fields.anchorPoint; }
    // Stores the number as given, even outside 0 to 8; the clamping happens in anchorFractions(),
    // so anchorPoint() can return a value that is no cell.
    void setAnchorPoint(std::int64_t value) { this->set(&F::anchorPoint, value); }
    platform::Point anchorFractions() const
    {
        // The qualified name is needed, as the plain one would find this method and not the free
        // function. Cell 5 is column 2 of row 1 and gives (1, 0.5); a stored 12 is treated as 8
        // and gives (1, 1).
        return OrvaneCore::anchorFractions(this->m_fields.anchorPoint);
    }

    // The transform's offset and scale: a group's Regular weight, a clip mask's every weight.
    const platform::Point& offset() const { return this->m_fields.offset; }
    void setOffset(platform::Point value) { this->set(&F::offset, value); }
    const platform::Size& scale() const { return this->m_fields.scale; }
    void setScale(platform::Size value) { this->set(&F::scale, value); }

    bool overridesChildColours() const { return this->m_fields.overridesChildColours; }
    void setOverridesChildColours(bool value) { this->set(&F::overridesChildColours, value); }
    bool isValueDrivenShadingStep() const { return this->m_fields.isValueDrivenShadingStep; }
    void setValueDrivenShadingStep(bool value) { this->set(&F::isValueDrivenShadingStep, value); }
    std::optional<ColorOverride> colourOverride() const
    {
        // The word template is required because readJSON belongs to a dependent base; without it
        // the angle bracket would be parsed as a comparison.
        return this->template readJSON<ColorOverride>(&F::colourOverrideJSON);
    }
    void setColourOverride(const std::optional<ColorOverride>& value)
    {
        this->setJSON(&F::colourOverrideJSON, value);
    }
    Knockout knockout() const override
    {
        // Text that yields no knockout reads as Knockout::none(), so callers need not handle an
        // absent one; knockoutJSON() still shows what is stored.
        return this->template readJSON<Knockout>(&F::knockoutJSON).value_or(Knockout::none());
    }
    void setKnockout(const Knockout& value) override { this->setJSON(&F::knockoutJSON, value); }
    bool canPulse() const { return this->m_fields.canPulse; }
    void setCanPulse(bool value) { this->set(&F::canPulse, value); }
    bool canRotate() const { return this->m_fields.canRotate; }
    void setCanRotate(bool value) { this->set(&F::canRotate, value); }
    const std::vector<std::string>& tags() const { return this->m_fields.tags; }
    void setTags(std::vector<std::string> value) { this->set(&F::tags, std::move(value)); }

    // The stored texts as they are; the raw knockout setter writes its text without any rule.
    const JSONText& knockoutJSON() const { return this->m_fields.knockoutJSON; }
    void setKnockoutJSON(JSONText text) { this->set(&F::knockoutJSON, std::move(text)); }
    const JSONText& colourOverrideJSON() const { return this->m_fields.colourOverrideJSON; }

protected:
    // CanvasContainerModel is not itself a document object, so the child lookups need this
    // conversion to reach the record's inverse search.
    const KQFile::CollectableModelObject& containerObject() const final { return *this; }
};

} // namespace OrvaneCore
