// Which colour override and which layer composite paint apply to a drawn object, found by walking
// up its groups and clip masks. The outermost overriding container wins. Nothing is changed; a
// damaged document whose container links form a cycle ends the walk at the first repeat.
#pragma once

#include "OrvaneCore/Package/ColourOverrideContainer.h"
#include "OrvaneCore/Values/ColourOverride.h"
#include "OrvaneCore/Values/Paint.h"

#include <memory>
#include <optional>

namespace OrvaneCore {

class ClipMaskModel;
class GroupModel;
class LayerModel;
class ShapeModel;

struct ColourOverrideResolution {
    struct Resolved {
        std::optional<ColourOverride> groupOverride;
        std::optional<Paint> layerCompositePaint;
        std::optional<ColourOverrideContainer> overrideContainer;
    };

    static Resolved resolve(const std::shared_ptr<GroupModel>& group,
        const std::shared_ptr<ClipMaskModel>& clip, const std::shared_ptr<LayerModel>& layer);
    static std::optional<ColourOverride> topmost(const std::shared_ptr<GroupModel>& group,
        const std::shared_ptr<ClipMaskModel>& clip, const std::shared_ptr<LayerModel>& layer);
};

// The resolution from the shape's own parent group, clip mask and layer.
std::optional<ColourOverride> inheritedColourOverride(const ShapeModel& shape);
ColourOverrideResolution::Resolved inheritedColourResolution(const ShapeModel& shape);

} // namespace OrvaneCore
