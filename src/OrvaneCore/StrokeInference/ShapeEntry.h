// One shape as the stroke-inference upgrade walks the model: the shape, its outline subpaths at
// the three masters (absent when some master is not a path) and the alternate of its layer.
#pragma once

#include "KQCanvasCore/Geometry/Subpath.h"
#include "OrvaneCore/StrokeInference/MasterTriple.h"

#include <memory>
#include <optional>
#include <vector>

namespace OrvaneCore {

class AlternateModel;
class ShapeModel;

struct ShapeEntry {
    std::shared_ptr<ShapeModel> shape;
    std::optional<MasterTriple<std::vector<KQCanvasCore::Subpath>>> masters;
    std::shared_ptr<AlternateModel> alternate;

    friend bool operator==(const ShapeEntry&, const ShapeEntry&) = default;
};

} // namespace OrvaneCore
