// The inner-corner fillets a stroked shape item draws with: solved once per input and kept, in the
// editor engine's store when the item has a model, else in the item's own small cache.
#include "OrvaneAppKit/CanvasItems/InnerFilletsProblem.h"
#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"

#include <algorithm>

namespace OrvaneAppKit {

namespace {

constexpr std::size_t ownCacheSize = 4;

} // namespace

InnerFilletsSolution ShapeItem::innerFilletPaths(OrvaneCore::Weight weight,
    const KQCanvasCore::StrokeAttributes& attributes, const KQCanvasCore::BaseLayoutEngine& engine,
    double moat) const
{
    const std::optional<OrvaneCore::StrokeStyle> stroke = strokeStyle();
    if (!stroke || !stroke->minimumInnerRadius() || stroke->dash()
        || stroke->alignment == OrvaneCore::StrokeAlignment::outside)
        return {};

    const OrvaneCore::ShapeGeometry geometry = resolvedGeometry();
    const platform::Point origin = frame().origin;
    // Fillets do not depend on where the shape sits, so neither does their key: moving the shape
    // keeps its solutions.
    platform::AffineTransform render = engine.renderTransform(*this);
    render.tx = 0;
    render.ty = 0;

    InnerFilletsProblem problem;
    problem.geometry = geometry;
    problem.cornerStyle = cornerStyle();
    problem.stroke = *stroke;
    problem.weight = weight;
    problem.render = render;
    problem.frameOrigin = origin;
    problem.attributes = attributes;
    problem.moat = moat;

    InnerFilletsKey key;
    key.geometry = geometry.applying(platform::AffineTransform::translation(-origin.x, -origin.y));
    key.cornerStyle = problem.cornerStyle;
    key.stroke = *stroke;
    key.weight = weight;
    key.render = render;
    key.attributes = attributes;
    key.moat = moat;

    const auto model = m_model.lock();
    if (auto* editor = const_cast<PresentingEngine*>(dynamic_cast<const PresentingEngine*>(&engine));
        editor && model)
        return editor->innerFillets().solution(model->id(), key, [&problem] { return problem.solve(); });

    const auto hit = std::find_if(m_innerFilletsCache.begin(), m_innerFilletsCache.end(),
        [&key](const auto& entry) { return entry.first == key; });
    if (hit != m_innerFilletsCache.end())
        return hit->second;
    InnerFilletsSolution solution = problem.solve();
    m_innerFilletsCache.insert(m_innerFilletsCache.begin(), {std::move(key), solution});
    if (m_innerFilletsCache.size() > ownCacheSize)
        m_innerFilletsCache.resize(ownCacheSize);
    return solution;
}

} // namespace OrvaneAppKit
