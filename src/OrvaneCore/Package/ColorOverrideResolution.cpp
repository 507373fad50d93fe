#include "OrvaneCore/Package/ColorOverrideResolution.h"

#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <set>

namespace OrvaneCore {

ColorOverrideResolution::Resolved ColorOverrideResolution::resolve(const std::shared_ptr<GroupModel>& group,
    const std::shared_ptr<ClipMaskModel>& clip, const std::shared_ptr<LayerModel>& layer)
{
    Resolved resolved;
    auto currentGroup = group;
    auto currentClip = clip;
    auto currentLayer = layer;
    std::set<const void*> visited;

    // Moving up from a container replaces all three links, so a clip mask passed together with a
    // group is reached only through the group's own links.
    const auto visit = [&](const auto& container) {
        if (container->overridesChildColours()) {
            if (auto found = container->colourOverride()) {
                resolved.groupOverride = std::move(found);
                resolved.overrideContainer = ColorOverrideContainer(container);
            }
        }
        currentLayer = container->parentLayer();
        currentGroup = container->parentGroup();
        currentClip = container->clipMask();
    };

    while (true) {
        if (currentGroup) {
            if (!visited.insert(currentGroup.get()).second)
                break;
            const auto container = currentGroup;
            visit(container);
        } else if (currentClip) {
            if (!visited.insert(currentClip.get()).second)
                break;
            const auto container = currentClip;
            visit(container);
        } else {
            break;
        }
    }
    if (currentLayer)
        resolved.layerCompositePaint = currentLayer->compositePaint();
    return resolved;
}

std::optional<ColorOverride> ColorOverrideResolution::topmost(const std::shared_ptr<GroupModel>& group,
    const std::shared_ptr<ClipMaskModel>& clip, const std::shared_ptr<LayerModel>& layer)
{
    return resolve(group, clip, layer).groupOverride;
}

std::optional<ColorOverride> inheritedColourOverride(const ShapeModel& shape)
{
    return ColorOverrideResolution::topmost(shape.parentGroup(), shape.clipMask(), shape.parentLayer());
}

ColorOverrideResolution::Resolved inheritedColourResolution(const ShapeModel& shape)
{
    return ColorOverrideResolution::resolve(shape.parentGroup(), shape.clipMask(), shape.parentLayer());
}

} // namespace OrvaneCore
