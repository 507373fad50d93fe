/*
 * Works out, on each pointer move or modifier change, what the active tool would do there, and
 * keeps the answer as optional points and flags that the drawing methods later turn into shapes.
 * The snap result and whether the pen grabs an endpoint are written to the shared factory instead.
 * The drawing methods are const and only read this state, so an update has to come before a tool
 * preview can appear. Once the factory is gone, the tool counts as select.
 */
#include "OrvaneAppKit/Interaction/OrvaneHoverContext.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/ExactItemType.h"
#include "KQCanvasCore/Render/GroupDescription.h"
#include "KQCanvasCore/Render/PathDescription.h"
#include "KQCanvasCore/Snapping/CreationSnapper.h"
#include "KQCanvasCore/Snapping/SnapFeedback.h"
#include "KQCanvasPaths/PathScreenHitTesting.h"
#include "KQCanvasPaths/PenFeedback.h"
#include "KQCanvasPaths/PenToolContext.h"
#include "OrvaneAppKit/CanvasItems/CanvasColours.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/CanvasItems/ToolKinds.h"
#include "OrvaneAppKit/Commands/ClipboardCommands.h"
#include "OrvaneAppKit/Commands/CutTool.h"
#include "OrvaneAppKit/Settings/GeneralPreferences.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <algorithm>

namespace OrvaneAppKit {

using namespace KQCanvasCore;
using KQCanvasPaths::PenToolContext;

namespace {

const platform::Color previewBlue = platform::Color::sRGB(0, 0.478, 1);
const platform::Color previewRed = platform::Color::sRGB(1, 0.231, 0.188);
constexpr double snapThreshold = 8;
constexpr double joinTolerance = 10;

// The floor keeps the divisions by scale finite: a view scale of 0 gives 1 / 0.0001 = 10000 rather
// than infinity.
double usableScale(const BaseLayoutEngine& engine)
{
    return std::max(engine.viewScale(), 0.0001);
}

bool mayAdd(const HoverContextHost& factory)
{
    const auto viewModel = factory.viewModel().lock();
    return !viewModel || ClipboardCommands(*viewModel).canAddItems();
}

// The preview over a copy of itself in the canvas colour, two screen points wider, so that it
// reads on top of any artwork.
RenderDescriptionRef withHalo(const platform::GraphicsPath& path, const platform::Color& stroke,
    std::optional<platform::Color> fill, const BaseLayoutEngine& engine)
{
    const double scale = usableScale(engine);
    const platform::Color background
        = canvasBackgroundColour(PresentingEngine::of(engine).resolvedPresentation());
    auto describe
        = [&](std::optional<platform::Color> fillColour, const platform::Color& strokeColour, double width) {
              return std::make_shared<PathDescription>(PathDescription::withColours(path, fillColour,
                  strokeColour, width, platform::LineCap::round, platform::LineJoin::round, 10, std::nullopt,
                  0, StrokeAlignment::center, false, FillRule::nonZero));
          };
    // Dividing by the scale keeps widths constant on screen. At scale 2 the preview is 0.5 canvas
    // units wide and the halo 0.5 + 1 = 1.5, which is 3 screen points.
    const double width = 1 / scale;
    // The halo is filled only when the preview is, so an outline preview does not cover the
    // artwork inside it.
    auto halo = describe(fill ? std::optional(background) : std::nullopt, background, width + 2 / scale);
    auto preview = describe(fill, stroke, width);
    return std::make_shared<GroupDescription>(std::vector<RenderDescriptionRef> {halo, preview});
}

} // namespace

void OrvaneHoverContext::mouseMoved(platform::Point point, EventModifiers modifiers, BaseLayoutEngine& engine)
{
    m_lastHoverPoint = point;
    update(point, modifiers, engine);
}

void OrvaneHoverContext::flagsChanged(EventModifiers modifiers, BaseLayoutEngine& engine)
{
    // Repeats the update with the raw pointer position, since m_cursor may already be snapped or
    // constrained. Before the first mouse move there is no position to use.
    if (m_lastHoverPoint)
        update(*m_lastHoverPoint, modifiers, engine);
}

void OrvaneHoverContext::update(platform::Point point, EventModifiers modifiers, BaseLayoutEngine& engine)
{
    const auto factory = m_factory.lock();
    const ToolKind tool = factory ? factory->activeToolKind() : ToolKind::select;
    const bool option = modifiers.contains(EventModifiers::option);
    const bool shift = modifiers.contains(EventModifiers::shift);
    const bool control = modifiers.contains(EventModifiers::control);
    PenToolContext* pen = factory ? factory->penTool() : nullptr;
    const bool penActive = factory && tool == ToolKind::pen;
    const bool drawing = penActive && pen && pen->isDrawing();

    // The old values are copied before anything below overwrites them; the redraw decision at the
    // end compares against them.
    const auto oldInsertGhost = m_insertGhost;
    const auto oldHighlight = engine.hoverHighlightedItemID();
    const SnapResult oldSnap = factory ? factory->hoverSnapResult : SnapResult::none();
    const bool oldReveal = m_penOptionReveal;
    const auto oldPenInsert = m_penInsertGhost;
    const auto oldJoin = m_penJoinGhost;

    if (penActive) {
        // Shift constrains against the path being drawn, so without one the pen falls back to
        // ordinary snapping.
        if (shift && drawing)
            m_cursor = PenToolContext::shiftConstrained(point, pen->path().get(), engine);
        else
            m_cursor = PenToolContext::snappedPlacement(point, engine, control).first;
    } else {
        m_cursor = point;
    }

    // Assigned for every tool, so a true value left by the pen is cleared when another tool is
    // active. The snap step below reads it and must come later.
    if (factory)
        factory->penHoverGrabsEndpoint
            = penActive && m_cursor && pen && pen->grabsEndpoint(*m_cursor, option, engine);

    if (drawing) {
        // drawing is true only with a non-null pen, so pen is used here without another test.
        m_penOptionReveal = option;
        m_penInsertGhost = m_cursor ? pen->insertPreview(*m_cursor, option, engine) : std::nullopt;
    } else {
        m_penOptionReveal = false;
        m_penInsertGhost.reset();
    }

    m_penJoinGhost.reset();
    if (penActive && m_cursor) {
        if (const auto end = PenToolContext::openEndpoint(
                *m_cursor, pen ? pen->path().get() : nullptr, joinTolerance, modifiers, engine))
            m_penJoinGhost = end->point;
    }

    m_insertGhost.reset();
    if ((!factory || tool == ToolKind::select) && option) {
        const auto host = std::dynamic_pointer_cast<ShapeItem>(engine.selection().activeElementHost());
        // Only an exact ShapeItem whose base geometry is already a path qualifies; a derived item
        // type or another geometry gives no insertion point.
        const auto* path = host && isExactly<ShapeItem>(*host)
            ? host->baseGeometry().as<KQCanvasPaths::PathGeometry>()
            : nullptr;
        // Something selectable near the pointer takes precedence over adding a node. This test
        // gets the tolerance in canvas units, so 8 becomes 4 at scale 2, while pathHit is given
        // the undivided 8 together with the engine.
        if (path && !engine.selection().selectableHit(point, snapThreshold / usableScale(engine))) {
            if (const auto hit = KQCanvasPaths::pathHit(engine, *path, *host, point, snapThreshold))
                m_insertGhost = hit->canvas;
        }
    }

    if (factory) {
        // Starts from no snap, so tools other than the shape tools and the pen clear the previous
        // indicator. The pen shows none where a press would grab or join an endpoint, nor while
        // shift constrains a path being drawn, because the cursor does not come from snapping
        // then.
        SnapResult snap = SnapResult::none();
        if (isShapeTool(tool) && mayAdd(*factory)) {
            snap = CreationSnapper::hoverPreview(point, engine.snapping(), snapThreshold, control).second;
        } else if (penActive && mayAdd(*factory) && !factory->penHoverGrabsEndpoint
            && !PenToolContext::openEndpoint(point, nullptr, joinTolerance, modifiers, engine)
            && (!shift || !drawing)) {
            snap = PenToolContext::snappedPlacement(point, engine, control).second;
        }
        factory->hoverSnapResult = snap;
    }

    std::optional<platform::UUID> highlight;
    if ((!factory || tool == ToolKind::select) && GeneralPreferences::highlightPathsOnHover()
        && !engine.selection().activeElementHost()) {
        // Selection and rotation handles win over the item beneath them. Without a factory they
        // are not tested, and the item is highlighted regardless.
        const bool onHandle = factory
            && (engine.selectionBoxHandleHit(point) || engine.selectionBoxRotationHandleHit(point)
                || engine.handleHit(point) || engine.rotationHandleHit(point));
        if (!onHandle) {
            if (const auto item = engine.item(point))
                highlight = item->id();
        }
    }
    engine.setHoverHighlightedItemID(highlight);

    const bool changed = oldInsertGhost != m_insertGhost || oldHighlight != highlight
        || (factory && !(oldSnap == factory->hoverSnapResult)) || oldReveal != m_penOptionReveal
        || oldPenInsert != m_penInsertGhost || oldJoin != m_penJoinGhost;
    // The pen and cut previews follow m_cursor, which the comparison above does not include, so
    // these two tools notify on every update.
    if (tool == ToolKind::pen || tool == ToolKind::cut || changed)
        engine.notifyChange(LayoutContext::empty);
}

std::vector<StatusLabel> OrvaneHoverContext::statusLabels(const BaseLayoutEngine&) const
{
    std::vector<StatusLabel> labels;
    const auto factory = m_factory.lock();
    if (!factory)
        return labels;
    if (const auto& message = factory->transientMessage()) {
        StatusLabel label;
        label.text = message->text;
        label.anchor = message->anchor;
        label.screenOffset = {14, -34};
        labels.push_back(std::move(label));
    }
    // Snap labels come after the message and are added even when there is no message.
    for (auto& label : SnapFeedback::statusLabels(factory->hoverSnapResult))
        labels.push_back(std::move(label));
    return labels;
}

// Needs m_cursor to be set, which toolFeedback checks before calling. The join ring and the
// crosshair can be drawn without a path in progress.
RenderDescriptionRef OrvaneHoverContext::penPreview(const BaseLayoutEngine& engine) const
{
    const auto factory = m_factory.lock();
    PenToolContext* pen = factory ? factory->penTool() : nullptr;
    const double scale = usableScale(engine);
    platform::GraphicsPathBuilder builder;
    bool any = false;
    if (pen && pen->path()) {
        const auto geometry = pen->path()->editablePathGeometry();
        const auto* item = dynamic_cast<const LayoutItem*>(pen->path().get());
        // Both emptiness tests guard the back() calls below, which are undefined on an empty
        // container.
        if (geometry && item && !geometry->subpaths.empty() && !geometry->subpaths.back().nodes.empty()) {
            const platform::AffineTransform transform = engine.effectiveTransform(*item);
            const auto& last = geometry->subpaths.back().nodes.back();
            // The rubber band is left out when a press would grab an existing endpoint, and during
            // an active drag.
            if (!factory->penHoverGrabsEndpoint && !engine.hasActiveDrag())
                builder.addPath(KQCanvasPaths::PenFeedback::rubberBand(last, *m_cursor, transform));
            builder.addPath(KQCanvasPaths::PenFeedback::anchorDots(*geometry, transform, scale));
            if (m_penOptionReveal) {
                for (const auto& subpath : geometry->subpaths)
                    for (const auto& node : subpath.nodes)
                        builder.addPath(KQCanvasPaths::PenFeedback::controlHandles(node, transform, scale));
            } else {
                builder.addPath(KQCanvasPaths::PenFeedback::controlHandles(last, transform, scale));
            }
            any = true;
        }
    }
    if (m_penJoinGhost) {
        builder.addPath(KQCanvasPaths::PenFeedback::endpointRing(*m_penJoinGhost, scale));
        any = true;
    }
    if (m_penInsertGhost) {
        builder.addPath(KQCanvasPaths::PenFeedback::insertCrosshair(*m_penInsertGhost, scale));
        any = true;
    }
    return any ? withHalo(builder.build(), previewBlue, std::nullopt, engine) : nullptr;
}

RenderDescriptionRef OrvaneHoverContext::cutPreview(const BaseLayoutEngine& engine) const
{
    const auto factory = m_factory.lock();
    const auto viewModel = factory ? factory->viewModel().lock() : nullptr;
    if (!viewModel)
        return nullptr;
    // The target is looked up again at each drawing rather than stored by update, so it reflects
    // the document as it is now.
    const auto target = CutTool(*viewModel).cutTarget(*m_cursor);
    if (!target || !target->item)
        return nullptr;
    const double scale = usableScale(engine);
    const auto& item = *target->item;
    const platform::AffineTransform transform = engine.effectiveTransform(item);
    platform::Point cut = transform.apply(target->localPoint);
    // For an anchor the ring is centred on the node itself; if the item gives no point for that
    // node, the cursor stands in.
    if (target->kind == CutTarget::Kind::anchor)
        cut = item.localPoint(target->node) ? transform.apply(*item.localPoint(target->node)) : *m_cursor;
    platform::GraphicsPathBuilder builder;
    const auto& geometry = item.baseGeometry();
    // Text gets no node squares but still shows the cut ring. Other geometries are converted to an
    // editable path first, so shapes not stored as paths can show their nodes too.
    if (geometry.kind() != OrvaneCore::ShapeGeometry::Kind::text) {
        const auto editable = geometry.asEditablePath(item.cornerStyle());
        if (const auto* path = editable ? editable->as<KQCanvasPaths::PathGeometry>() : nullptr) {
            // At scale 2 the side is 2.5 canvas units, so a node at x = 10 gets a square from 8.75
            // to 11.25, 5 screen points wide.
            const double side = 5 / scale;
            for (const auto& subpath : path->subpaths)
                for (const auto& node : subpath.nodes) {
                    const platform::Point at = transform.apply(node.point);
                    builder.addRect(platform::Rect::make(at.x - side / 2, at.y - side / 2, side, side));
                }
        }
    }
    // A radius of 5 screen points makes the ring twice as wide as the node squares, so the cut
    // point stands out among them.
    const double radius = 5 / scale;
    builder.addEllipse(platform::Rect::make(cut.x - radius, cut.y - radius, 2 * radius, 2 * radius));
    return withHalo(builder.build(), previewRed, std::nullopt, engine);
}

RenderDescriptionRef OrvaneHoverContext::toolFeedback(const BaseLayoutEngine& engine) const
{
    const auto factory = m_factory.lock();
    const ToolKind tool = factory ? factory->activeToolKind() : ToolKind::select;
    RenderDescriptionRef toolPart;
    if (factory && tool == ToolKind::cut) {
        if (m_cursor)
            toolPart = cutPreview(engine);
    } else if (factory && tool == ToolKind::pen) {
        if (m_cursor)
            toolPart = penPreview(engine);
    } else if (m_insertGhost) {
        toolPart = withHalo(KQCanvasPaths::PenFeedback::insertCrosshair(*m_insertGhost, usableScale(engine)),
            previewBlue, previewBlue.withAlpha(0.15), engine);
    }
    RenderDescriptionRef snapPart
        = factory ? SnapFeedback::hoverDescription(factory->hoverSnapResult, engine.viewScale()) : nullptr;
    // A group is built only when both parts exist; otherwise the one present is returned as it is,
    // or null when there is nothing to show.
    if (toolPart && snapPart)
        return std::make_shared<GroupDescription>(std::vector<RenderDescriptionRef> {toolPart, snapPart});
    return toolPart ? toolPart : snapPart;
}

} // namespace OrvaneAppKit
