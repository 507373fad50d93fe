/*
 * Turns a drag on a star's notch into an inner ratio. mouseDown stores the starting ratio, each
 * mouseDragged sets a new one and notifies the engine, and then either mouseUp closes the edit or
 * cancel restores the stored ratio. The change flag ties these together: without an effective
 * drag, neither ending does anything.
 */
#include "OrvaneAppKit/CanvasItems/StarInnerRadiusContext.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "OrvaneCore/Geometry/StarGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace OrvaneAppKit {

using KQCanvasCore::BaseLayoutEngine;
using KQCanvasCore::EventModifiers;
using OrvaneCore::StarGeometry;

void StarInnerRadiusContext::mouseDown(platform::Point, EventModifiers, int, BaseLayoutEngine&)
{
    const auto* star = m_item->baseGeometry().as<StarGeometry>();
    m_original = star ? std::optional(star->innerRatio) : std::nullopt;
    m_didChange = false;
}

void StarInnerRadiusContext::mouseDragged(platform::Point point, EventModifiers, BaseLayoutEngine& engine)
{
    const OrvaneCore::ShapeGeometry resolved = m_item->resolvedGeometry();
    const auto* star = resolved.as<StarGeometry>();
    if (!star)
        return;
    const double points = star->points < 4 ? 3 : star->points;
    // Outer and inner vertices alternate in steps of pi / points, starting towards negative y:
    // vertex 1 of an unrotated five-pointed star lies at 36 - 90 = -54 degrees.
    const double angle
        = static_cast<double>(m_vertex) * std::numbers::pi / points + star->rotation - std::numbers::pi / 2;
    const platform::Point direction {
        std::cos(angle) * star->radii.width, std::sin(angle) * star->radii.height};
    // The negated comparison below also rejects a NaN length.
    const double lengthSquared = direction.x * direction.x + direction.y * direction.y;
    // A star without extent along the notch has no ratio to follow.
    if (!(lengthSquared > 1e-9))
        return;
    const platform::Point local = engine.effectiveTransform(*m_item->editedItem()).inverted().apply(point);
    // Dividing by the squared length gives the pointer's share of the outer radius: direction (30,
    // 40) and offset (15, 20) give 1250 / 2500 = 0.5. Movement across the direction has no effect.
    const double projected
        = ((local.x - star->center.x) * direction.x + (local.y - star->center.y) * direction.y)
        / lengthSquared;
    const double ratio = std::clamp(projected, minimumRatio, maximumRatio);
    if (m_item->baseGeometry().as<StarGeometry>())
        m_item->setStarInnerRatio(ratio);
    m_didChange = true;
    engine.modified({m_item->editedItem()});
}

void StarInnerRadiusContext::mouseUp(platform::Point, EventModifiers, BaseLayoutEngine& engine)
{
    if (m_didChange)
        engine.finishedModifying({m_item->editedItem()});
}

void StarInnerRadiusContext::cancel(BaseLayoutEngine& engine)
{
    if (!m_didChange)
        return;
    // The stored ratio is empty if the base geometry was no star at mouseDown.
    m_item->setStarInnerRatio(m_original);
    engine.modified({m_item->editedItem()});
}

std::vector<KQCanvasCore::StatusLabel> StarInnerRadiusContext::statusLabels(
    const BaseLayoutEngine& engine) const
{
    const OrvaneCore::ShapeGeometry resolved = m_item->resolvedGeometry();
    const auto* star = resolved.as<StarGeometry>();
    if (!star)
        return {};
    const auto vertices = star->vertices();
    // The grabbed index is checked against the star's current vertices before it is used below.
    if (m_vertex < 0 || static_cast<std::size_t>(m_vertex) >= vertices.size())
        return {};
    const long percent = std::lround(star->innerRatio * 100);
    return {{std::to_string(percent) + "%",
        engine.effectiveTransform(*m_item->editedItem()).apply(vertices[static_cast<std::size_t>(m_vertex)]),
        {14, -34}}};
}

} // namespace OrvaneAppKit
