// Which colour override and which layer composite paint apply to a drawn object, found by walking
// up its groups and clip masks. The outermost overriding container wins. Nothing is changed; a
// damaged document whose container links form a cycle ends the walk at the first repeat.
#pragma once

#include "OrvaneCore/Package/ColorOverrideContainer.h"
#include "OrvaneCore/Values/ColorOverride.h"
#include "OrvaneCore/Values/Paint.h"

#include <memory>
#include <optional>

namespace OrvaneCore {

class ClipMaskModel;
class GroupModel;
class LayerModel;
class ShapeModel;

struct ColorOverrideResolution {
    struct Resolved {
        std::optional<ColorOverride> groupOverride;
        std::optional<Paint> layerCompositePaint;
        std::optional<ColorOverrideContainer> overrideContainer;
    };

    static Resolved resolve(const std::shared_ptr<GroupModel>& group,
        const std::shared_ptr<ClipMaskModel>& clip, const std::shared_ptr<LayerModel>& layer);
    static std::optional<ColorOverride> topmost(const std::shared_ptr<GroupModel>& group,
        const std::shared_ptr<ClipMaskModel>& clip, const std::shared_ptr<LayerModel>& layer);
};

// The resolution from the shape's own parent group, clip mask and layer.
std::optional<ColorOverride> inheritedColourOverride(const ShapeModel& shape);
ColorOverrideResolution::Resolved inheritedColourResolution(const ShapeModel& shape);

} // namespace OrvaneCore
