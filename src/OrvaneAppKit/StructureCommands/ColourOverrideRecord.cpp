/*
 * Compares which shapes take a colour override before and after a structural move and seeds
 * participation for those that gained one. The caller takes a record with colourOverriddenShapes,
 * moves the item, then calls seedNewColourOverrides on the same record. Both ends ask
 * receivesOverride, which looks at the containers a shape has at that moment, so the order of the
 * three steps decides the result.
 */
#include "OrvaneAppKit/StructureCommands/ColourOverrideRecord.h"

#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Package/ColorOverrideResolution.h"
#include "OrvaneCore/Package/OverrideParticipation.h"

#include <typeinfo>

namespace OrvaneAppKit {

using OrvaneCore::ShapeModel;

namespace {

// Walks depth first: a container's own shapes, then those of its groups, then those of its clip
// masks.
void collect(const OrvaneCore::CanvasContainerModel& container, std::vector<std::shared_ptr<ShapeModel>>& out)
{
    const auto shapes = container.childShapes();
    out.insert(out.end(), shapes.begin(), shapes.end());
    for (const auto& group : container.childGroups())
        collect(*group, out);
    for (const auto& clip : container.childClips())
        collect(*clip, out);
}

} // namespace

// The class test is exact, which makes the static casts valid. An item whose model is gone gives
// an empty list, like an item of another class.
std::vector<std::shared_ptr<ShapeModel>> ColourOverrideRecord::shapesUnder(
    const KQCanvasCore::LayoutItem& item)
{
    std::vector<std::shared_ptr<ShapeModel>> found;
    const auto& type = typeid(item);
    if (type == typeid(ShapeItem)) {
        if (auto model = static_cast<const ShapeItem&>(item).model())
            found.push_back(std::move(model));
    } else if (type == typeid(OrvaneGroupItem)) {
        if (const auto model = static_cast<const OrvaneGroupItem&>(item).model())
            collect(*model, found);
    } else if (type == typeid(OrvaneClipMaskItem)) {
        if (const auto model = static_cast<const OrvaneClipMaskItem&>(item).model())
            collect(*model, found);
    }
    return found;
}

bool ColourOverrideRecord::receivesOverride(const ShapeModel& shape)
{
    const auto resolved = OrvaneCore::ColorOverrideResolution::resolve(
        shape.parentGroup(), shape.clipMask(), shape.parentLayer());
    return resolved.groupOverride.has_value() || resolved.layerCompositePaint.has_value();
}

ColourOverrideRecord ColourOverrideRecord::colourOverriddenShapes(const KQCanvasCore::LayoutItem& item)
{
    ColourOverrideRecord record;
    record.shapes = shapesUnder(item);
    for (const auto& shape : record.shapes) {
        if (receivesOverride(*shape))
            record.overridden.insert(shape.get());
    }
    return record;
}

// With shapes A and B, where A had an override before the move and both have one now, only B is
// seeded.
void ColourOverrideRecord::seedNewColourOverrides(const OrvaneViewModel& viewModel) const
{
    const auto mode = viewModel.presentation().presentation().renderMode;
    for (const auto& shape : shapes) {
        if (!overridden.contains(shape.get()) && receivesOverride(*shape))
            OrvaneCore::OverrideParticipation::seed(*shape, mode);
    }
}

} // namespace OrvaneAppKit
