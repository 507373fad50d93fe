#include "OrvaneCore/Compile/MotionGroups.h"

#include <algorithm>
#include <cmath>

namespace OrvaneCore {
namespace {

bool pointsClose(platform::Point a, platform::Point b, double tolerance)
{
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
}

bool outlinesMatch(const OutlinesByWeight& a, const OutlinesByWeight& b, double tolerance)
{
    if (a.size() != b.size())
        return false;
    for (const auto& [weight, path] : a) {
        const auto other = b.find(weight);
        if (other == b.end())
            return false;
        if (!pathsMatch(KQCanvasCore::Path(path, KQCanvasCore::FillRule::nonZero),
                KQCanvasCore::Path(other->second, KQCanvasCore::FillRule::nonZero), tolerance))
            return false;
    }
    return true;
}

bool simpleLayersMatch(const CompiledLayer& a, const CompiledLayer& b, double tolerance)
{
    return outlinesMatch(a.pathsByWeight, b.pathsByWeight, tolerance) && a.paint == b.paint
        && a.tags == b.tags && a.variableStepID == b.variableStepID && a.clearBehind == b.clearBehind
        && a.hiddenForErase == b.hiddenForErase
        && a.clipStrokeKeyframesByWeight == b.clipStrokeKeyframesByWeight;
}

bool compositeLayersMatch(const CompositeLayer& a, const CompositeLayer& b, double tolerance)
{
    if (a.steps.size() != b.steps.size() || !(a.paint == b.paint))
        return false;
    for (std::size_t i = 0; i < a.steps.size(); ++i) {
        if (!outlinesMatch(a.steps[i].pathsByWeight, b.steps[i].pathsByWeight, tolerance))
            return false;
    }
    return true;
}

} // namespace

void assignMotionGroups(std::vector<CompiledLayer>& layers, bool animatesTogether, std::int64_t& counter)
{
    std::vector<CompiledLayer*> held;
    held.reserve(layers.size());
    for (CompiledLayer& layer : layers)
        held.push_back(&layer);
    assignMotionGroups(held, animatesTogether, counter);
}

void assignMotionGroups(
    const std::vector<CompiledLayer*>& layers, bool animatesTogether, std::int64_t& counter)
{
    if (layers.empty())
        return;
    std::int64_t group = counter;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (!animatesTogether && i > 0) {
            const auto& previous = layers[i - 1]->sourceShapeID;
            const auto& current = layers[i]->sourceShapeID;
            if (!previous || !current || !(*previous == *current))
                ++group;
        }
        layers[i]->motionGroup = group;
    }
    counter = group + 1;
}

void reverseMotionGroups(std::vector<CompiledSFLayer>& layers)
{
    if (layers.empty())
        return;
    std::int64_t largest = 0;
    bool first = true;
    for (const CompiledSFLayer& layer : layers) {
        const std::int64_t group = std::visit([](const auto& l) { return l.motionGroup; }, layer);
        largest = first ? group : std::max(largest, group);
        first = false;
    }
    for (CompiledSFLayer& layer : layers)
        std::visit([&](auto& l) { l.motionGroup = largest - l.motionGroup; }, layer);
}

bool compiledLayersMatch(
    const std::vector<CompiledSFLayer>& a, const std::vector<CompiledSFLayer>& b, double tolerance)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].index() != b[i].index())
            return false;
        if (const auto* simple = std::get_if<CompiledLayer>(&a[i])) {
            if (!simpleLayersMatch(*simple, std::get<CompiledLayer>(b[i]), tolerance))
                return false;
        } else if (!compositeLayersMatch(
                       std::get<CompositeLayer>(a[i]), std::get<CompositeLayer>(b[i]), tolerance)) {
            return false;
        }
    }
    return true;
}

bool pathsMatch(const KQCanvasCore::Path& a, const KQCanvasCore::Path& b, double tolerance)
{
    if (!(tolerance > 0))
        return a == b;
    if (a.fillRule != b.fillRule || a.subpaths.size() != b.subpaths.size())
        return false;
    for (std::size_t i = 0; i < a.subpaths.size(); ++i) {
        const auto& sa = a.subpaths[i];
        const auto& sb = b.subpaths[i];
        if (sa.isClosed != sb.isClosed || sa.segments.size() != sb.segments.size())
            return false;
        for (std::size_t j = 0; j < sa.segments.size(); ++j) {
            const auto& ca = sa.segments[j];
            const auto& cb = sb.segments[j];
            if (!pointsClose(ca.start, cb.start, tolerance)
                || !pointsClose(ca.control1, cb.control1, tolerance)
                || !pointsClose(ca.control2, cb.control2, tolerance)
                || !pointsClose(ca.end, cb.end, tolerance))
                return false;
        }
    }
    return true;
}

} // namespace OrvaneCore
