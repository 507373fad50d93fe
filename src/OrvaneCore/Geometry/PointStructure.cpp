#include "OrvaneCore/Geometry/PointStructure.h"

namespace OrvaneCore {

namespace {

std::uint8_t elementKind(platform::PathElement::Type type)
{
    using Type = platform::PathElement::Type;
    switch (type) {
    case Type::moveTo:
        return 0;
    case Type::lineTo:
        return 1;
    case Type::quadCurveTo:
        return 2;
    case Type::curveTo:
        return 3;
    case Type::closeSubpath:
        return 4;
    }
    return 0;
}

} // namespace

std::vector<std::uint8_t> elementKindSequence(const platform::GraphicsPath& path)
{
    std::vector<std::uint8_t> kinds;
    kinds.reserve(path.elementCount());
    path.forEach([&](const platform::PathElement& element) { kinds.push_back(elementKind(element.type)); });
    return kinds;
}

std::vector<std::vector<std::uint8_t>> pointStructure(const std::map<Weight, platform::GraphicsPath>& paths)
{
    std::vector<std::vector<std::uint8_t>> structure;
    structure.reserve(paths.size());
    for (const auto& [weight, path] : paths)
        structure.push_back(elementKindSequence(path));
    return structure;
}

} // namespace OrvaneCore
