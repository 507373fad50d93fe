// The stored fields that groups and clip masks, the two canvas containers with a transform of
// their own, share beyond those of every canvas object: the anchor cell and the transform's
// offset and scale, the colour override they can put on their content, the knockout, the
// animation switches, the tags and the value-driven shading flag.
#pragma once

#include "OrvaneCore/Document/CanvasObjectFields.h"
#include "OrvaneCore/Document/JSONText.h"
#include "OrvaneCore/Document/ModelFields.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Size.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace OrvaneCore {

struct ContainerObjectFields : CanvasObjectFields {
    std::int64_t anchorPoint = 0;
    platform::Point offset;
    platform::Size scale {1, 1};
    bool overridesChildColours = false;
    bool isValueDrivenShadingStep = false;
    JSONText colourOverrideJSON;
    JSONText knockoutJSON;
    bool canPulse = false;
    bool canRotate = false;
    std::vector<std::string> tags;
};

inline const FieldTable<ContainerObjectFields>& containerObjectFieldTable()
{
    using F = ContainerObjectFields;
    static const FieldTable<F> table {canvasObjectFieldTable(),
        {
            field("anchorPoint", &F::anchorPoint),
            field("offset", &F::offset),
            field("scale", &F::scale),
            field("overridesChildColours", &F::overridesChildColours),
            field("isValueDrivenShadingStep", &F::isValueDrivenShadingStep),
            jsonField("colourOverrideJSON", &F::colourOverrideJSON),
            jsonField("knockoutJSON", &F::knockoutJSON),
            field("canPulse", &F::canPulse),
            field("canRotate", &F::canRotate),
            field("tags", &F::tags),
        }};
    return table;
}

// The anchor cell (0 to 8, row by row, clamped) as fractions of the bounds.
inline platform::Point anchorFractions(std::int64_t anchorPoint)
{
    const std::int64_t cell = std::clamp<std::int64_t>(anchorPoint, 0, 8);
    return {static_cast<double>(cell % 3) * 0.5, static_cast<double>(cell / 3) * 0.5};
}

} // namespace OrvaneCore
