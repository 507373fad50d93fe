/*
 * Bakes ink into a ghost item and paints it. The factory measures the ink, moves it to the origin
 * and hands both to the item; renderDescription then scales the kept outlines to the present frame
 * and wraps them in a description that does the drawing. Target changes feed that path in two
 * ways: a linked ghost gets a new frame, an unlinked one a new divergence flag, which decides
 * between ink and an empty description.
 */
#include "OrvaneAppKit/CanvasItems/SealedOnionSkinItem.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "OrvaneAppKit/CanvasItems/ExtentScale.h"

#include <cmath>

namespace OrvaneAppKit {

using platform::Rect;

namespace {

// Erasing steps widen the box as well. The union starts from the null rectangle rather than a zero
// one, which would pull the origin into every box.
Rect unionOfBoxes(const SealedInk& ink)
{
    Rect bounds = Rect::null();
    for (const OrvaneCore::InkPathStep& step : ink)
        bounds = bounds.unionWith(step.path.pathBoundingBox());
    return bounds.isNull() ? Rect::make(0, 0, 0, 0) : bounds;
}

} // namespace

SealedGhostDescription::SealedGhostDescription(
    SealedInk steps, platform::Color tint, double alpha, Rect bounds)
    : m_steps(std::move(steps))
    , m_tint(std::move(tint))
    , m_alpha(alpha)
    , m_bounds(bounds)
{
}

void SealedGhostDescription::draw(platform::GraphicsContext& in) const
{
    if (m_steps.empty())
        return;
    in.saveState();
    // Set before the layer begins, so the alpha applies once to the finished layer and overlapping
    // steps do not build up a stronger tint.
    in.setAlpha(m_alpha);
    in.beginTransparencyLayer();
    for (const OrvaneCore::InkPathStep& step : m_steps) {
        in.setBlendMode(step.erases ? platform::BlendMode::clear : platform::BlendMode::normal);
        in.setFillColor(m_tint);
        in.beginPath();
        in.addPath(step.path);
        in.fillPath();
    }
    in.endTransparencyLayer();
    in.restoreState();
}

KQCanvasCore::RenderDescriptionRef SealedGhostDescription::applying(
    const KQCanvasCore::CanvasTransform& transform) const
{
    SealedInk mapped = m_steps;
    for (OrvaneCore::InkPathStep& step : mapped)
        step.path = transform.transform(step.path);
    return std::make_shared<SealedGhostDescription>(mapped, m_tint, m_alpha, unionOfBoxes(mapped));
}

std::shared_ptr<SealedOnionSkinItem> SealedOnionSkinItem::make(Baking baking)
{
    const Rect frame = unionOfBoxes(baking.ink);
    if (baking.ink.empty())
        return nullptr;
    // Ink whose box is (30, 40, 20, 10) ends up at (0, 0, 20, 10), while the frame keeps the place
    // (30, 40).
    const auto toOrigin = platform::AffineTransform::translation(-frame.minX(), -frame.minY());
    for (OrvaneCore::InkPathStep& step : baking.ink)
        step.path = step.path.transformed(toOrigin);
    return std::shared_ptr<SealedOnionSkinItem>(new SealedOnionSkinItem(std::move(baking), frame));
}

SealedOnionSkinItem::SealedOnionSkinItem(Baking baking, Rect bakedFrame)
    : LayoutItem(platform::UUID::random(), bakedFrame, baking.parentContainerID)
    , m_targetID(baking.targetID)
    , m_weight(baking.weight)
    , m_linked(baking.linked)
    , m_steps(std::move(baking.ink))
    , m_tint(std::move(baking.tint))
    , m_bakedDifference(baking.bakedDifference)
    , m_bakedTargetBox(baking.bakedTargetBox)
    , m_bakedFrame(bakedFrame)
{
}

KQCanvasCore::RenderDescriptionRef SealedOnionSkinItem::renderDescription(
    const KQCanvasCore::BaseLayoutEngine&) const
{
    const Rect current = frame();
    const auto scale = extentScale(current, m_bakedFrame);
    // A linked ghost never gets the live flag, so without a baked difference it stays empty
    // wherever its target goes.
    if ((!m_bakedDifference && !m_liveDivergence) || !scale)
        return std::make_shared<SealedGhostDescription>(
            SealedInk {}, m_tint, alpha(), Rect::make(0, 0, 0, 0));
    SealedInk steps = m_steps;
    if (std::abs(*scale - 1) > 0.0001) {
        const auto scaling = platform::AffineTransform::scale(*scale, *scale);
        for (OrvaneCore::InkPathStep& step : steps)
            step.path = step.path.transformed(scaling);
    }
    return std::make_shared<SealedGhostDescription>(
        std::move(steps), m_tint, alpha(), Rect::make(0, 0, current.width(), current.height()));
}

void SealedOnionSkinItem::layoutDependenciesDidUpdate(KQCanvasCore::BaseLayoutEngine& engine)
{
    const auto target = engine.itemWithID(m_targetID);
    if (!target)
        return;
    const Rect now = target->frame();
    if (m_linked) {
        const auto scale = extentScale(now, m_bakedTargetBox);
        if (!scale)
            return;
        // The offset from the target is scaled along with the size. Baked at (110, 60, 20, 20)
        // beside a target at (100, 50), with the target now at (200, 50) and scale 2, the ghost
        // goes to (220, 70, 40, 40).
        setFrame(Rect::make(now.minX() + *scale * (m_bakedFrame.minX() - m_bakedTargetBox.minX()),
            now.minY() + *scale * (m_bakedFrame.minY() - m_bakedTargetBox.minY()),
            *scale * m_bakedFrame.width(), *scale * m_bakedFrame.height()));
        return;
    }
    // Compared with the baked box, not the last one seen, so the flag drops again when the target
    // comes back to within 0.01.
    auto differs = [](double a, double b) { return std::abs(a - b) > 0.01; };
    m_liveDivergence = differs(now.minX(), m_bakedTargetBox.minX())
        || differs(now.minY(), m_bakedTargetBox.minY()) || differs(now.width(), m_bakedTargetBox.width())
        || differs(now.height(), m_bakedTargetBox.height());
}

} // namespace OrvaneAppKit
