/*
 * Turns one item about the centre its frame had at the press. mouseDown records the pivot, the
 * cursor's angle, the item's placement and the edges that may snap. Each drag derives an absolute
 * angle from these, snaps it, lets the item accept or change it, and has place work out the
 * rotation, rotation centre and frame that keep the pivot still. mouseUp commits or restores the
 * saved placement, cancel restores it, and both close the snap session.
 */
#include "KQCanvasCore/Interaction/RotateContext.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/SnapFeatureProviding.h"
#include "KQCanvasCore/Snapping/SnapFeedback.h"

#include <cmath>
#include <fmt/format.h>

namespace KQCanvasCore {

using platform::AffineTransform;
using platform::Point;

namespace {

Point turnedAbout(Point point, Point centre, double angle)
{
    return AffineTransform::rotation(angle).apply(point - centre) + centre;
}

} // namespace

RotateContext::RotateContext(std::shared_ptr<Rotatable> item, ResizeHandle handle)
    : m_rotatable(std::move(item))
    , m_item(dynamic_cast<LayoutItem*>(m_rotatable.get()))
    , m_handle(handle)
{
}

void RotateContext::mouseDown(Point point, EventModifiers, int, BaseLayoutEngine& engine)
{
    if (!m_item)
        return;
    const platform::Rect frame = m_item->frame();
    m_pivot = engine.effectiveTransform(*m_item).apply(Point {frame.midX(), frame.midY()});
    // The same pivot in the parent's coordinates, where the item's frame and rotation centre are
    // set; m_pivot stays on the canvas, where the pointer is.
    m_composePivot = engine.parentTransform(*m_item).inverted().apply(m_pivot);
    m_startCursorAngle = std::atan2(point.y - m_pivot.y, point.x - m_pivot.x);
    m_initialRotation = m_item->rotation();
    m_initialCenter = m_item->rotationCenter();
    m_initialShear = m_item->shear();
    m_initialFrame = frame;
    m_initialPlacement = m_item->placement();
    m_didRotate = false;
    m_snapSession = engine.snapping().beginSnapSession({m_item->selectionID()});
    m_itemEdges.clear();
    if (const auto* provider = dynamic_cast<const SnapFeatureProviding*>(m_item)) {
        for (const SnapFeature& feature : provider->snapFeatures(engine)) {
            if (const SnapSegment* segment = feature.geometry.segment())
                m_itemEdges.push_back({segment->start, segment->end});
        }
    }
    const platform::Rect bounds = engine.canvasVisualBounds(*m_item);
    // An item that offers no segments snaps by the top and left edges of its visual bounds.
    if (m_itemEdges.empty()) {
        m_itemEdges.push_back({{bounds.minX(), bounds.minY()}, {bounds.maxX(), bounds.minY()}});
        m_itemEdges.push_back({{bounds.minX(), bounds.minY()}, {bounds.minX(), bounds.maxY()}});
    }
    // The reach grows with the item: bounds of 300 by 400 have a half diagonal of 250, which gives
    // 310.
    m_snapProximity = std::hypot(bounds.width(), bounds.height()) * 0.5 + 60;
}

void RotateContext::mouseDragged(Point point, EventModifiers modifiers, BaseLayoutEngine& engine)
{
    if (!m_item)
        return;
    // The angle swept since the press is added to the starting rotation, so the item doesn't jump
    // to the cursor when gripped.
    double angle
        = std::atan2(point.y - m_pivot.y, point.x - m_pivot.x) - m_startCursorAngle + m_initialRotation;
    m_feedbackLines.clear();
    // Control is tested first and keeps the raw angle, even with shift held.
    if (modifiers.contains(EventModifiers::control)) {
    } else if (modifiers.contains(EventModifiers::shift)) {
        // With steps of pi/4, an angle of 1 radian is 1.27 steps, which rounds to one step, about
        // 0.785.
        angle = std::round(angle / angleSnapStep) * angleSnapStep;
    } else if (m_snapSession && engine.snapping().snappingEnabled()) {
        const std::optional<RotationSnap> snap = m_snapSession->resolveRotation(angle, m_initialRotation,
            m_itemEdges, m_pivot, angleSnapStep, angleSnapThreshold, m_snapProximity, false);
        if (snap) {
            angle = snap->angle;
            if (snap->matchedItemEdge && snap->matchedTargetLine) {
                const double turn = snap->angle - m_initialRotation;
                // m_itemEdges hold the edges as they were at the press, so the matched one is
                // turned by the same amount as the item before it is drawn.
                m_feedbackLines = {{turnedAbout(snap->matchedItemEdge->start, m_pivot, turn),
                                       turnedAbout(snap->matchedItemEdge->end, m_pivot, turn)},
                    *snap->matchedTargetLine};
            }
        }
    }
    const std::optional<double> accepted = m_rotatable->proposeRotation(angle, engine);
    if (!accepted)
        return;
    m_currentAngle = *accepted;
    place(m_currentAngle);
    m_didRotate = true;
    engine.itemsDidChange();
}

// Turning about the old rotation centre alone would leave the item off by w, the path that centre
// travels around the pivot. The shift is made up by moving the rotation centre where that can
// work, and otherwise by moving the frame.
void RotateContext::place(double rotation)
{
    const double turn = rotation - m_initialRotation;
    const ShearFactors shear = m_initialShear;
    AffineTransform linear = shear.asTransform();
    if (rotation != 0)
        linear = linear.concatenating(AffineTransform::rotation(rotation));
    const Point v = m_initialCenter - m_composePivot;
    const Point w = AffineTransform::rotation(turn).apply(v) - v;
    // Whole turns count as zero, 2 pi included. Without rotation or shear the frame is simply
    // centred on the pivot: 100 by 50 about (200, 100) starts at (150, 75).
    if (shear.isIdentity() && std::abs(std::remainder(rotation, 2 * std::numbers::pi)) <= 1e-9) {
        m_item->setRotation(0);
        const platform::Size size = m_initialFrame.size;
        m_item->setFrame(platform::Rect::make(
            m_composePivot.x - size.width / 2, m_composePivot.y - size.height / 2, size.width, size.height));
        return;
    }
    const AffineTransform rest {1 - linear.a, -linear.b, -linear.c, 1 - linear.d, 0, 0};
    // Moving the rotation centre by e shifts the item by e minus its image under linear, which is
    // what rest computes. Without shear the determinant is 2 - 2 cos(rotation): 2 at a quarter
    // turn, but 0 at no turn, where no centre could produce the shift.
    if (std::abs(rest.determinant()) > 1e-9) {
        // An earlier step may have moved the frame through one of the other branches.
        if (m_item->frame() != m_initialFrame)
            m_item->setFrame(m_initialFrame);
        m_item->setRotation(rotation);
        m_item->setRotationCenter(m_initialCenter + rest.inverted().apply(w));
        return;
    }
    // Frame offsets pass through linear, so w is taken back through its inverse first.
    const Point q = linear.inverted().apply(w);
    m_item->setRotation(rotation);
    m_item->setRotationCenter(m_initialCenter);
    m_item->setFrame(m_initialFrame.offsetBy(q.x, q.y));
}

void RotateContext::mouseUp(Point, EventModifiers, BaseLayoutEngine& engine)
{
    if (m_item && m_didRotate) {
        if (m_rotatable->commitRotation(engine)) {
            engine.finish({{std::dynamic_pointer_cast<LayoutItem>(m_rotatable)}, "Rotate"});
            // Records the turn relative to the press, and nothing if the item came back to its
            // starting angle.
            if (std::abs(m_currentAngle - m_initialRotation) > 1e-9)
                engine.setLastRecordedTransform(RecordedTransform::rotate(
                    m_currentAngle - m_initialRotation, TransformPivot::canvasPoint(m_pivot)));
        } else {
            m_rotatable->revertRotation(m_initialRotation, engine);
            // place may also have changed the frame and rotation centre, so reverting the angle
            // alone would not be enough.
            m_item->setPlacement(m_initialPlacement);
            engine.itemsDidChange();
        }
    }
    engine.snapping().endSnapSession();
    m_snapSession.reset();
    m_feedbackLines.clear();
}

void RotateContext::cancel(BaseLayoutEngine& engine)
{
    if (m_item && m_didRotate) {
        m_rotatable->revertRotation(m_initialRotation, engine);
        m_item->setPlacement(m_initialPlacement);
        engine.itemsDidChange();
    }
    engine.snapping().endSnapSession();
    m_snapSession.reset();
    m_feedbackLines.clear();
}

RenderDescriptionRef RotateContext::toolFeedback(const BaseLayoutEngine& engine) const
{
    return SnapFeedback::dottedLines(m_feedbackLines, engine.viewScale(), 50);
}

std::vector<StatusLabel> RotateContext::statusLabels(const BaseLayoutEngine&) const
{
    if (!m_didRotate)
        return {};
    // Brings the angle into the range above -180 up to 180: 270 shows as -90, and -180 as 180.
    double degrees = std::fmod(m_currentAngle * 180 / std::numbers::pi, 360);
    if (degrees > 180)
        degrees -= 360;
    else if (degrees <= -180)
        degrees += 360;
    return {{fmt::format("{:.0f}°", degrees), m_pivot, {14, -34}}};
}

} // namespace KQCanvasCore
