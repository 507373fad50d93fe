// The shapes of a document that nothing holds, so that nothing draws or lists them: those whose
// group, clipping group or layer link names the shape itself, and those whose links name nothing
// the document holds. Only damaged data makes either; the editor never writes such links. Shapes
// stored with no link at all are not counted.
#pragma once

#include <cstddef>
#include <functional>

namespace OrvaneCore {

class OrvaneModelController;

struct UnplacedShapes {
    std::size_t insideThemselves = 0;
    std::size_t inMissingContainers = 0;

    friend bool operator==(const UnplacedShapes&, const UnplacedShapes&) = default;
};

UnplacedShapes unplacedShapes(const OrvaneModelController& controller);

} // namespace OrvaneCore

template<> struct std::hash<OrvaneCore::UnplacedShapes> {
    std::size_t operator()(const OrvaneCore::UnplacedShapes& shapes) const noexcept
    {
        return std::hash<std::size_t> {}(shapes.insideThemselves)
            ^ (std::hash<std::size_t> {}(shapes.inMissingContainers) << 1);
    }
};
