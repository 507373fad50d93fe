/*
 * Chooses what handles a press, key or hover on the canvas, from the active tool and what lies
 * under the pointer. Drawing tools get a context that builds their item; the selection hooks deal
 * with guides, the rotation anchor, path elements, scopes entered by double click and the margins.
 * A mouse context serves one gesture, so what must outlast it, such as the pen's path and the
 * message beside the pointer, is kept in the factory. The view model is held weakly and locked at
 * the point of use, so callbacks have to cope with its absence.
 */
#include "OrvaneAppKit/Interaction/OrvaneEventContextFactory.h"

#include "KQCanvasCore/Interaction/CreationDragContext.h"
#include "KQCanvasCore/Interaction/RubberBandSelectContext.h"
#include "KQCanvasCore/Interaction/SelectAndMoveContext.h"
#include "KQCanvasCore/Layout/ExactItemType.h"
#include "KQCanvasCore/Layout/ItemCapabilities.h"
#include "KQCanvasCore/Layout/TextEditable.h"
#include "KQCanvasPaths/PathScopeRouting.h"
#include "KQCanvasPaths/PathScreenHitTesting.h"
#include "OrvaneAppKit/CanvasItems/OrvaneGuideItem.h"
#include "OrvaneAppKit/CanvasItems/ToolKinds.h"
#include "OrvaneAppKit/Commands/ClipboardCommands.h"
#include "OrvaneAppKit/Commands/CutTool.h"
#include "OrvaneAppKit/Commands/DeleteCommands.h"
#include "OrvaneAppKit/Commands/UserGuides.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/Interaction/OrvaneFreehandInkDelegate.h"
#include "OrvaneAppKit/Interaction/OrvaneGuideDragContext.h"
#include "OrvaneAppKit/Interaction/OrvaneHoverContext.h"
#include "OrvaneAppKit/Interaction/OrvanePenToolDelegate.h"
#include "OrvaneAppKit/Interaction/OrvaneTextTool.h"
#include "OrvaneAppKit/Interaction/ViewModelTextCreator.h"
#include "OrvaneAppKit/StructureCommands/RotationAnchorEditing.h"
#include "OrvaneAppKit/Sync/IncrementalSync.h"
#include "OrvaneAppKit/Sync/ProxyScope.h"
#include "OrvaneAppKit/ViewModel/DrawingAttributeSeed.h"
#include "OrvaneCore/Geometry/StarGeometry.h"
#include "OrvaneCore/Geometry/WaveGeometry.h"
#include "platform/foundation/MainQueue.h"

#include <algorithm>

namespace OrvaneAppKit {

using namespace KQCanvasCore;
using Kind = CursorType::Kind;

namespace {

// Drags the left or right margin. The press selects the margin and opens the drag in the
// presentation, the moves update it, and release and cancel both close it.
class MarginGuideDragContext final : public MouseEventContext {
public:
    MarginGuideDragContext(CanvasPresentation::MarginSide side, std::weak_ptr<OrvaneViewModel> viewModel)
        : m_side(side)
        , m_viewModel(std::move(viewModel))
    {
    }

    void mouseDown(platform::Point, EventModifiers, int, BaseLayoutEngine&) override
    {
        if (const auto viewModel = m_viewModel.lock()) {
            viewModel->presentation().selectGuide(m_side == CanvasPresentation::MarginSide::left
                    ? CanvasPresentation::GuideSelection::leftMargin()
                    : CanvasPresentation::GuideSelection::rightMargin());
            viewModel->presentation().beginMarginDrag();
        }
    }
    void mouseDragged(platform::Point point, EventModifiers modifiers, BaseLayoutEngine&) override
    {
        // The margin follows the x coordinate alone; vertical movement of the pointer has no
        // effect.
        if (const auto viewModel = m_viewModel.lock())
            viewModel->presentation().updateMargin(
                m_side, point.x, modifiers.contains(EventModifiers::option), std::nullopt);
    }
    void mouseUp(platform::Point, EventModifiers, BaseLayoutEngine&) override { end(); }
    // Cancelling ends the drag as a release does, so a begun margin drag is closed either way
    // while the view model lives. No earlier margin is put back here.
    void cancel(BaseLayoutEngine&) override { end(); }

private:
    void end()
    {
        if (const auto viewModel = m_viewModel.lock())
            viewModel->presentation().endMarginDrag();
    }

    CanvasPresentation::MarginSide m_side;
    std::weak_ptr<OrvaneViewModel> m_viewModel;
};

class OrvaneDeleteKeyContext final : public KeyEventContext {
public:
    explicit OrvaneDeleteKeyContext(std::weak_ptr<OrvaneViewModel> viewModel)
        : m_viewModel(std::move(viewModel))
    {
    }

    void keyDown(std::uint16_t, EventModifiers, bool isRepeat, BaseLayoutEngine&) override
    {
        // A held key sends repeats. Dropping them makes one press one deletion, whatever is
        // selected after it.
        if (isRepeat)
            return;
        if (const auto viewModel = m_viewModel.lock())
            DeleteCommands(*viewModel).deleteSelectionCommand();
    }
    void keyUp(std::uint16_t, EventModifiers, BaseLayoutEngine&) override { }

private:
    std::weak_ptr<OrvaneViewModel> m_viewModel;
};

// Cuts what lies under the press, or shows why it may not be cut.
class CutToolContext final : public MouseEventContext {
public:
    CutToolContext(std::weak_ptr<OrvaneViewModel> viewModel, std::weak_ptr<OrvaneEventContextFactory> factory)
        : m_viewModel(std::move(viewModel))
        , m_factory(std::move(factory))
    {
    }

    // The whole cut happens on the press, so dragging and releasing have nothing left to do. A
    // press with no target under it ends without a message.
    void mouseDown(platform::Point point, EventModifiers, int, BaseLayoutEngine& engine) override
    {
        const auto viewModel = m_viewModel.lock();
        if (!viewModel)
            return;
        CutTool tool(*viewModel);
        const auto target = tool.cutTarget(point);
        if (!target)
            return;
        if (const auto refusal = tool.cutRefusal(*target)) {
            // The message needs the factory, the refusal does not: with the factory gone, the cut
            // is still not made.
            if (const auto factory = m_factory.lock())
                factory->showTransientMessage(*refusal, point, engine);
            return;
        }
        tool.cut(*target);
    }
    void mouseDragged(platform::Point, EventModifiers, BaseLayoutEngine&) override { }
    void mouseUp(platform::Point, EventModifiers, BaseLayoutEngine&) override { }

private:
    std::weak_ptr<OrvaneViewModel> m_viewModel;
    std::weak_ptr<OrvaneEventContextFactory> m_factory;
};

// The pen lives across presses; the engine owns a context for one gesture only.
class KeptPenContext final : public MouseEventContext {
public:
    // The pen must not be null, since the forwarding methods use it unchecked; toolMouseContext
    // creates it before wrapping it. Each event the pen needs has to be passed on by hand, as one
    // without an override here would stop at the base class.
    explicit KeptPenContext(std::shared_ptr<KQCanvasPaths::PenToolContext> pen)
        : m_pen(std::move(pen))
    {
    }

    void mouseDown(
        platform::Point point, EventModifiers modifiers, int clickCount, BaseLayoutEngine& engine) override
    {
        m_pen->mouseDown(point, modifiers, clickCount, engine);
    }
    void mouseDragged(platform::Point point, EventModifiers modifiers, BaseLayoutEngine& engine) override
    {
        m_pen->mouseDragged(point, modifiers, engine);
    }
    void mouseUp(platform::Point point, EventModifiers modifiers, BaseLayoutEngine& engine) override
    {
        m_pen->mouseUp(point, modifiers, engine);
    }
    void cancel(BaseLayoutEngine& engine) override { m_pen->cancel(engine); }
    void flagsChanged(EventModifiers modifiers, BaseLayoutEngine& engine) override
    {
        m_pen->flagsChanged(modifiers, engine);
    }
    void spaceKeyChanged(bool down, BaseLayoutEngine& engine) override
    {
        m_pen->spaceKeyChanged(down, engine);
    }
    bool interactionKeyDown(
        std::uint16_t code, EventModifiers modifiers, bool isRepeat, BaseLayoutEngine& engine) override
    {
        return m_pen->interactionKeyDown(code, modifiers, isRepeat, engine);
    }
    RenderDescriptionRef toolFeedback(const BaseLayoutEngine& engine) const override
    {
        return m_pen->toolFeedback(engine);
    }
    std::vector<StatusLabel> statusLabels(const BaseLayoutEngine& engine) const override
    {
        return m_pen->statusLabels(engine);
    }

private:
    // Shared with the factory's m_penTool. When the engine drops this wrapper at the end of a
    // press, the pen and its unfinished path live on for the next one.
    std::shared_ptr<KQCanvasPaths::PenToolContext> m_pen;
};

// The accent colour of the pencil's live line and of the pen's previews.
const platform::Color accentColour = platform::Color::sRGB(0, 0.478, 1);

constexpr std::uint16_t downArrowKeyCode = 125;
constexpr std::uint16_t upArrowKeyCode = 126;
constexpr std::uint16_t returnKeyCode = 36;

// The arrow keys step the sides of a polygon, the points of a star or the cycles of a wave while
// it is being dragged out; the value reached becomes the tool's default.
bool adjustCreationKey(std::uint16_t code, EventModifiers modifiers, LayoutItem& item,
    const std::weak_ptr<OrvaneViewModel>& weakViewModel)
{
    // A shape with a model is already in the document and is not touched. False hands the key back
    // to the caller as unused.
    auto* shape = dynamic_cast<ShapeItem*>(&item);
    if (!shape || shape->model() || (code != downArrowKeyCode && code != upArrowKeyCode))
        return false;
    // Shift is not in this list, so an arrow key pressed with it still steps the shape.
    if (modifiers.contains(EventModifiers::command) || modifiers.contains(EventModifiers::option)
        || modifiers.contains(EventModifiers::control))
        return false;
    const std::int64_t step = code == upArrowKeyCode ? 1 : -1;
    const auto viewModel = weakViewModel.lock();
    const auto& geometry = shape->baseGeometry();
    if (const auto* polygon = geometry.as<OrvaneCore::ShapeGeometry::RegularPolygon>()) {
        // Three sides is the least: at 3 the down arrow gives max(3, 2), which is 3 again, and the
        // key still counts as used.
        shape->setProvisionalPolygonSides(std::max<std::int64_t>(3, polygon->sides + step));
        // The geometry is read again after the change, so the default is what the shape now holds
        // rather than the number asked for. Without a view model the shape is stepped and no
        // default is stored.
        if (const auto* now = shape->baseGeometry().as<OrvaneCore::ShapeGeometry::RegularPolygon>();
            now && viewModel)
            viewModel->tools().setDefaultPolygonSides(now->sides);
    } else if (const auto* star = geometry.as<OrvaneCore::StarGeometry>()) {
        shape->setProvisionalStarPoints(std::max<std::int64_t>(3, star->points + step));
        if (const auto* now = shape->baseGeometry().as<OrvaneCore::StarGeometry>(); now && viewModel)
            viewModel->tools().setDefaultStarPoints(now->points);
    } else if (const auto* wave = geometry.as<OrvaneCore::WaveGeometry>()) {
        // One key press changes the wave by a quarter cycle, not a whole one: 8 becomes 9 or 7.
        // The lowest count is 1.
        shape->setProvisionalWaveQuarterCycles(std::max<std::int64_t>(1, wave->quarterCycles + step));
        if (const auto* now = shape->baseGeometry().as<OrvaneCore::WaveGeometry>(); now && viewModel)
            viewModel->tools().setDefaultWaveQuarterCycles(now->quarterCycles);
    } else {
        return false;
    }
    return true;
}

// Text in a locked layer counts too: the text tool still edits it.
bool isOverText(platform::Point point, const BaseLayoutEngine& engine)
{
    // The hit test gives the quick answer. The scan after it also finds text the hit test did not
    // return, for instance text covered by another item, because it goes by visual bounds and
    // ignores the stacking order.
    if (dynamic_cast<const OrvaneTextItem*>(engine.item(point, true).get()))
        return true;
    return std::ranges::any_of(engine.items(), [&](const LayoutItemRef& item) {
        return dynamic_cast<const OrvaneTextItem*>(item.get())
            && engine.canvasVisualBounds(*item).contains(point);
    });
}

} // namespace

// The duplicator exists from the start, while the pen and ink delegates wait for setViewModel or
// for the first press that needs them.
OrvaneEventContextFactory::OrvaneEventContextFactory()
    : m_itemDuplicator(std::make_shared<OrvaneItemDuplicator>())
{
    shearMode = false;
    nudgeStep = 1;
    nudgeShiftStep = 10;
}

OrvaneEventContextFactory::~OrvaneEventContextFactory() = default;

// Both delegates are built with the view model, so a change of view model replaces them as well.
void OrvaneEventContextFactory::setViewModel(std::weak_ptr<OrvaneViewModel> viewModel)
{
    m_viewModel = std::move(viewModel);
    m_penDelegate = std::make_shared<OrvanePenToolDelegate>(m_viewModel);
    m_inkDelegate = std::make_shared<OrvaneFreehandInkDelegate>(m_viewModel);
}

// Besides setting the view model, this gives its engine the duplicator, which setViewModel alone
// does not do. The view model must not be null.
void OrvaneEventContextFactory::attach(const std::shared_ptr<OrvaneViewModel>& viewModel)
{
    setViewModel(viewModel);
    viewModel->engine()->setItemDuplicator(m_itemDuplicator);
}

void OrvaneEventContextFactory::finishPen(BaseLayoutEngine& engine)
{
    // The pen's context is kept after finishing, ready for the next path; when no pen has been
    // used there is nothing to finish.
    if (m_penTool)
        m_penTool->finish(engine);
}

bool OrvaneEventContextFactory::toolGestureInProgress() const
{
    // Only the pen draws across several presses. A pencil stroke or a shape drag belongs to a
    // context of its own and is not reported here. True also guarantees that m_penTool is set,
    // which toolKeyContext relies on.
    return activeTool == ToolKind::pen && m_penTool && m_penTool->isDrawing();
}

bool OrvaneEventContextFactory::mayAdd() const
{
    const auto viewModel = m_viewModel.lock();
    // Without a view model there is nobody to refuse, and the answer is yes.
    return !viewModel || ClipboardCommands(*viewModel).canAddItems();
}

bool OrvaneEventContextFactory::showsSelectionHandles() const
{
    // The select, text and shape tools keep the handles; the pen, the pencil and the cut tool hide
    // them.
    return activeTool != ToolKind::pen && activeTool != ToolKind::pencil && activeTool != ToolKind::cut;
}

bool OrvaneEventContextFactory::usesControlAtPressTime() const
{
    return activeTool == ToolKind::pen || isShapeTool(activeTool);
}

// Null means that the tool offers no context for this press. That is the answer for the select
// tool, which matches none of the branches, and for a drawing tool that may not add here.
std::unique_ptr<MouseEventContext> OrvaneEventContextFactory::toolMouseContext(
    platform::Point, const LayoutItemRef&, EventModifiers, int, BaseLayoutEngine&)
{
    if (activeTool == ToolKind::cut)
        return std::make_unique<CutToolContext>(m_viewModel, weak_from_this());
    // The text tool is let through without asking mayAdd, because a press may land on existing
    // text, which stays editable in a locked layer.
    if (activeTool == ToolKind::text)
        return std::make_unique<OrvaneTextTool>(std::make_shared<ViewModelTextCreator>(m_viewModel));
    // No drawing tool takes a press that may not add to the current layer or scope.
    if (activeTool == ToolKind::pen) {
        if (!mayAdd())
            return nullptr;
        if (!m_penDelegate)
            m_penDelegate = std::make_shared<OrvanePenToolDelegate>(m_viewModel);
        // Made on the first press and used again by later ones, since the path under construction
        // lives in it. A new one per press would begin a new path each time.
        if (!m_penTool)
            m_penTool = std::make_shared<KQCanvasPaths::PenToolContext>(m_penDelegate, 3, 10, 10, true);
        return std::make_unique<KeptPenContext>(m_penTool);
    }
    if (activeTool == ToolKind::pencil) {
        if (!mayAdd())
            return nullptr;
        if (!m_inkDelegate)
            m_inkDelegate = std::make_shared<OrvaneFreehandInkDelegate>(m_viewModel);
        return std::make_unique<FreehandInkContext>(m_inkDelegate, accentColour, 2);
    }
    if (isShapeTool(activeTool))
        return mayAdd() ? creationContext() : nullptr;
    return nullptr;
}

std::unique_ptr<MouseEventContext> OrvaneEventContextFactory::creationContext()
{
    using Provisional = CreationDragContext::Provisional;
    // The tool is copied, so a creation keeps the kind it began with even if activeTool changes
    // before the shape is made.
    const ToolKind tool = activeTool;
    const std::weak_ptr<OrvaneViewModel> weakViewModel = m_viewModel;
    auto makeProvisional = [tool, weakViewModel](platform::Point point,
                               BaseLayoutEngine& engine) -> std::optional<Provisional> {
        const auto viewModel = weakViewModel.lock();
        // The numbers after the colons stand in when the view model is gone: a hexagon, a wave of
        // 8 quarter cycles, which is two full ones, and a five-pointed star.
        const std::int64_t sides = viewModel ? viewModel->tools().defaultPolygonSides() : 6;
        const std::int64_t quarterCycles = viewModel ? viewModel->tools().defaultWaveQuarterCycles() : 8;
        const auto phase = viewModel ? viewModel->tools().defaultWavePhase() : OrvaneCore::WavePhase {};
        const std::int64_t points = viewModel ? viewModel->tools().defaultStarPoints() : 5;
        const double ratio = viewModel ? viewModel->tools().defaultStarInnerRatio() : 0.45;
        const double curvature = viewModel ? viewModel->tools().defaultStarCurvature() : 0;
        // The container is read when the shape is made, so it lands in the scope that is open at
        // that moment.
        auto item = std::make_shared<ShapeItem>(tool, point, engine.scopes().currentContainerID(), sides,
            quarterCycles, phase, points, ratio, curvature);
        // This mark is what later makes ModificationCommit treat the shape as a new object to add
        // rather than one to write back.
        item->setProvisional(true);
        if (viewModel)
            DrawingAttributeSeed(viewModel->drawingAttributes(), nullptr).seedDrawingStyle(*item);
        Provisional provisional;
        provisional.item = item;
        // The closures below hold the shape weakly: they do not keep it alive, and do nothing or
        // return an empty size once it is gone.
        const std::weak_ptr<ShapeItem> weakItem = item;
        provisional.setRect = [weakItem](const platform::Rect& rect) {
            if (const auto shape = weakItem.lock())
                shape->setFrame(rect);
        };
        // A line is set by its two endpoints, since a rectangle alone could not tell which
        // diagonal it follows.
        if (tool == ToolKind::line) {
            provisional.shape = Provisional::Shape::line;
            provisional.setEndpoints = [weakItem](platform::Point start, platform::Point end) {
                if (const auto shape = weakItem.lock())
                    shape->setLineEndpoints(start, end);
            };
        } else if (tool == ToolKind::polygon || tool == ToolKind::star) {
            provisional.shape = Provisional::Shape::fittedBox;
            // The size is asked for at each call and not stored, because the arrow keys can change
            // the number of sides or points during the drag, and the proportions with it.
            provisional.aspect = [weakItem] {
                const auto shape = weakItem.lock();
                return shape ? shape->baseBounds().size : platform::Size {};
            };
        }
        return provisional;
    };
    auto adjustKey = [weakViewModel](std::uint16_t code, EventModifiers modifiers, LayoutItem& item) {
        return adjustCreationKey(code, modifiers, item, weakViewModel);
    };
    return std::make_unique<CreationDragContext>(3, std::move(adjustKey), std::move(makeProvisional));
}

KeyEventRouting OrvaneEventContextFactory::toolKeyContext(
    std::uint16_t code, EventModifiers, BaseLayoutEngine& engine)
{
    // Escape finishes the path just as Return does; it does not throw it away here. The null
    // context tells the caller that the key is used up and nothing follows. When no path is being
    // drawn, both keys go on to other handling.
    if (toolGestureInProgress() && (code == escapeKeyCode || code == returnKeyCode)) {
        m_penTool->finish(engine);
        return KeyEventRouting::handledWith(nullptr);
    }
    return KeyEventRouting::unhandled();
}

std::optional<CursorType> OrvaneEventContextFactory::toolCursor(
    platform::Point point, const BaseLayoutEngine& engine) const
{
    // Asked for the text tool alone, as the answer may take a scan over all items.
    const bool overText = activeTool == ToolKind::text && isOverText(point, engine);
    const bool adds = activeTool == ToolKind::pen || activeTool == ToolKind::pencil
        || activeTool == ToolKind::text || isShapeTool(activeTool);
    // Where adding is refused, the text tool still shows the caret over existing text, since that
    // can be edited. Elsewhere the pointer shows the refusal before a press is made.
    if (adds && !m_viewModel.expired() && !mayAdd())
        return CursorType::make(overText ? Kind::iBeam : Kind::operationNotAllowed);
    switch (activeTool) {
    case ToolKind::select:
        return CursorType::make(Kind::arrow);
    case ToolKind::pen:
        // The flag is left here by the hover context; the arrow stands for picking up an endpoint
        // instead of placing a new point.
        return CursorType::make(penHoverGrabsEndpoint ? Kind::arrow : Kind::pen);
    case ToolKind::pencil:
        return CursorType::make(Kind::pencil);
    case ToolKind::text:
        return CursorType::make(overText ? Kind::iBeam : Kind::textInsert);
    // The shape tools and the cut tool end up here.
    default:
        return CursorType::make(Kind::crosshair);
    }
}

MouseEventRouting OrvaneEventContextFactory::selectPreamble(platform::Point point, const LayoutItemRef& item,
    EventModifiers, int clickCount, BaseLayoutEngine& engine)
{
    const auto viewModel = m_viewModel.lock();
    // Handles lying over a guide or the anchor take the press.
    const bool free = item && !engine.selectionBoxHandleHit(point)
        && !engine.selectionBoxRotationHandleHit(point) && !engine.handleHit(point)
        && !engine.rotationHandleHit(point);
    if (free && viewModel) {
        // A locked guide is out of the pointer's reach: the hit test passes over it.
        if (const auto guide = std::dynamic_pointer_cast<OrvaneGuideItem>(item)) {
            // A guide without an identifier clears the guide selection, yet it can still be
            // dragged below.
            const auto selection = guide->guideID()
                ? std::optional(CanvasPresentation::GuideSelection::userGuide(*guide->guideID()))
                : std::nullopt;
            viewModel->presentation().selectGuide(selection);
            const auto sync = std::dynamic_pointer_cast<IncrementalSync>(viewModel->modelChangeHandler());
            auto* guides = sync ? sync->guideItems() : nullptr;
            // The selection has changed just above, and the guides on the canvas have to show it
            // before the drag or the edit starts.
            if (guides)
                guides->refreshGuideHighlights();
            // A double click is used up even when no edit handler is set, so its second press does
            // not start a drag.
            if (clickCount >= 2 && selection) {
                if (guides && guides->onEditGuide())
                    guides->onEditGuide()(*selection, point);
                return MouseEventRouting::handledWith(nullptr);
            }
            // A guide dropped outside the visible canvas is deleted, as the Delete command does.
            return MouseEventRouting::handledWith(std::make_unique<OrvaneGuideDragContext>(
                guide, m_viewModel, [](OrvaneViewModel& viewModel, platform::UUID id) {
                    UserGuides(viewModel).deleteGuide(id);
                }));
        }
    }
    if (free) {
        if (const auto anchor = std::dynamic_pointer_cast<RotationAnchorItem>(item)) {
            std::weak_ptr<OrvaneViewModel> weakViewModel = m_viewModel;
            return MouseEventRouting::handledWith(std::make_unique<RotationAnchorDragContext>(
                anchor,
                [weakViewModel](RotationAnchorItem& dropped) {
                    // The result is written when the anchor is dropped; if the view model has gone
                    // by then, nothing is committed.
                    if (const auto owner = weakViewModel.lock())
                        RotationAnchorEditing(*owner).commit(dropped);
                },
                8));
        }
    }
    // A press anywhere but on a guide ends the guide selection; through the guide commands, so that
    // a user guide that was selected is drawn unselected again.
    if (viewModel)
        UserGuides(*viewModel).selectGuide(std::nullopt);
    // Ending the guide selection does not use up the press, which goes on to the usual selection
    // handling.
    return MouseEventRouting::unhandled();
}

MouseEventRouting OrvaneEventContextFactory::elementScopeContext(const std::shared_ptr<ElementHost>& host,
    platform::Point point, EventModifiers modifiers, int clickCount, BaseLayoutEngine& engine)
{
    const auto shape = std::dynamic_pointer_cast<ShapeItem>(host);
    // Only a plain ShapeItem has its path edited here. For a class derived from it, or any other
    // host, the press starts a rubber band.
    if (!shape || !isExactly<ShapeItem>(*shape))
        return MouseEventRouting::handledWith(std::make_unique<RubberBandSelectContext>());
    const std::weak_ptr<ShapeItem> weakShape = shape;
    auto insertAnchor = [weakShape](const KQCanvasPaths::PathHit& hit) -> std::optional<SelectionID> {
        const auto item = weakShape.lock();
        const auto* path = item ? item->baseGeometry().as<KQCanvasPaths::PathGeometry>() : nullptr;
        if (!path)
            return std::nullopt;
        // The node is inserted into a copy, so a failed insertion leaves the shape as it was. On
        // success the shape takes the new path first, because the delegate is given the item and
        // not the path, and the new node's identifier is returned for selection.
        KQCanvasPaths::PathGeometry changed = *path;
        const auto node = changed.insertNode(hit.sub, hit.segment, hit.t);
        if (!node)
            return std::nullopt;
        item->replacePathGeometry(changed);
        if (const auto delegate = item->editingDelegate())
            delegate->commitPathEdit(*item);
        return SelectionID::makeElement(item->id(), *node);
    };
    auto routed = KQCanvasPaths::PathScopeRouting::route(
        point, clickCount, modifiers, shape, engine, 8, insertAnchor);
    using RoutingKind = KQCanvasPaths::PathScopeRoutingResult::Kind;
    if (routed.kind == RoutingKind::context)
        return MouseEventRouting::handledWith(std::move(routed.context));
    // Routing has dealt with the press by itself, and no drag follows.
    if (routed.kind == RoutingKind::handled)
        return MouseEventRouting::handledWith(nullptr);
    // Near a subpath the press picks it up as a whole.
    if (const auto* path = shape->baseGeometry().as<KQCanvasPaths::PathGeometry>()) {
        // The path was fetched again after routing, because insertAnchor may have replaced the
        // geometry. The subpath index is checked before use: with 3 subpaths, 0 to 2 pass, while
        // -1 and 3 fall through to the rubber band.
        if (const auto hit = KQCanvasPaths::pathHit(engine, *path, *shape, point, 8);
            hit && hit->hit.sub >= 0 && hit->hit.sub < static_cast<int>(path->subpaths.size()))
            return MouseEventRouting::handledWith(
                std::make_unique<SelectAndMoveContext>(SelectionID::makeElement(
                    shape->id(), path->subpaths[static_cast<std::size_t>(hit->hit.sub)].id)));
    }
    return MouseEventRouting::handledWith(std::make_unique<RubberBandSelectContext>());
}

// True means that the double click is used up, even where no scope could be entered; false leaves
// it to the caller.
bool OrvaneEventContextFactory::enterScopeOnDoubleClick(
    const LayoutItemRef& item, platform::Point point, BaseLayoutEngine& engine)
{
    if (!item)
        return false;
    if (const auto proxy = std::dynamic_pointer_cast<VariantProxyItem>(item)) {
        if (const auto viewModel = m_viewModel.lock())
            ProxyScope(*viewModel).enter(*proxy);
        return true;
    }
    if (const auto group = std::dynamic_pointer_cast<OrvaneGroupItem>(item)) {
        engine.scopes().enterEditingScope(group);
        return true;
    }
    if (const auto clip = std::dynamic_pointer_cast<OrvaneClipMaskItem>(item)) {
        if (m_viewModel.expired())
            return true;
        // Two scopes are entered, the clip and then its content slot, so that editing starts among
        // the clipped items. If the slot is not found or is no container, neither is entered, so
        // the user is not left halfway.
        if (const auto slot
            = std::dynamic_pointer_cast<ContainerItem>(engine.findItem(clip->contentSlotID()))) {
            engine.scopes().enterEditingScope(clip);
            engine.scopes().enterEditingScope(slot);
        }
        return true;
    }
    if (const auto shape = std::dynamic_pointer_cast<ShapeItem>(item)) {
        // A rectangle or a star that is not stored as a path has no nodes to edit, and the double
        // click is passed back.
        if (!shape->baseGeometry().as<KQCanvasPaths::PathGeometry>())
            return false;
        // The path is reloaded before its nodes are offered, and the object selection is emptied
        // before the shape becomes the host for selected elements.
        shape->reloadPathGeometry();
        engine.selection().deselectAll();
        engine.selection().enterElementHost(shape);
        return true;
    }
    if (std::dynamic_pointer_cast<OrvaneTextItem>(item)) {
        // Text items take the caret once they can be typed into.
        const auto editable = std::dynamic_pointer_cast<TextEditable>(item);
        if (!editable)
            return false;
        engine.textEditing().enterTextEditing(editable, point);
        return true;
    }
    return false;
}

// Called on a press that met no item: margins are not canvas items, so they are looked for here.
MouseEventRouting OrvaneEventContextFactory::selectMissContext(
    platform::Point point, int clickCount, BaseLayoutEngine& engine)
{
    const auto viewModel = m_viewModel.lock();
    if (!viewModel)
        return MouseEventRouting::unhandled();
    // Locked guides take the margins out of reach too. An engine of another class has no such
    // lock, and its margins stay available.
    if (const auto* editor = dynamic_cast<const OrvaneLayoutEngine*>(&engine); editor && editor->guidesLocked)
        return MouseEventRouting::unhandled();
    // The reach of 5 is divided by the zoom so that it stays the same on screen: 2.5 canvas units
    // at scale 2, 10 at scale 0.5. The lower limit prevents a division by zero.
    const auto side = viewModel->presentation().marginGuide(point, 5 / std::max(engine.viewScale(), 0.0001));
    if (!side)
        return MouseEventRouting::unhandled();
    // A double click selects the margin without starting a drag; a single press does both through
    // the drag context.
    if (clickCount >= 2) {
        viewModel->presentation().selectGuide(side == CanvasPresentation::MarginSide::left
                ? CanvasPresentation::GuideSelection::leftMargin()
                : CanvasPresentation::GuideSelection::rightMargin());
        return MouseEventRouting::handledWith(nullptr);
    }
    return MouseEventRouting::handledWith(std::make_unique<MarginGuideDragContext>(*side, m_viewModel));
}

std::unique_ptr<KeyEventContext> OrvaneEventContextFactory::deleteKeyContext(BaseLayoutEngine&)
{
    return std::make_unique<OrvaneDeleteKeyContext>(m_viewModel);
}

std::unique_ptr<HoverEventContext> OrvaneEventContextFactory::createHoverContext(BaseLayoutEngine&)
{
    // The factory must be owned by a shared_ptr. Otherwise weak_from_this is empty, and the hover
    // context has no host to read from; the cut tool and the message timer depend on this as well.
    return std::make_unique<OrvaneHoverContext>(weak_from_this());
}

void OrvaneEventContextFactory::showTransientMessage(
    std::string text, platform::Point anchor, BaseLayoutEngine& engine)
{
    const TransientMessage message {std::move(text), anchor};
    m_transientMessage = message;
    // No item has changed, only the message, so the notification carries an empty context.
    engine.notifyChange(LayoutContext::empty);
    const std::weak_ptr<OrvaneEventContextFactory> weakSelf = weak_from_this();
    // Only the view model's engine is known to be shared; any other is not told of the clear.
    std::weak_ptr<BaseLayoutEngine> weakEngine;
    if (const auto viewModel = m_viewModel.lock(); viewModel && viewModel->engine().get() == &engine)
        weakEngine = viewModel->engine();
    platform::MainQueue::shared()->after(transientMessageSeconds, [weakSelf, weakEngine, message] {
        const auto self = weakSelf.lock();
        // A timer clears nothing but the message it was started for. If message A is replaced by B
        // before A's time is up, A's timer finds B and leaves it for B's own timer.
        if (!self || self->m_transientMessage != message)
            return;
        self->m_transientMessage.reset();
        if (const auto engine = weakEngine.lock())
            engine->notifyChange(LayoutContext::empty);
    });
}

// Copies come in the order of the items. An item that cannot be duplicated, or whose copy is null,
// is left out, so the result may be shorter and its positions need not match those of the input.
LayoutItems OrvaneItemDuplicator::duplicate(const LayoutItems& items, BaseLayoutEngine& engine)
{
    LayoutItems duplicates;
    for (const auto& item : items) {
        auto* duplicatable = dynamic_cast<Duplicatable*>(item.get());
        if (!duplicatable)
            continue;
        if (auto copy = duplicatable->duplicate(engine))
            duplicates.push_back(std::move(copy));
    }
    return duplicates;
}

} // namespace OrvaneAppKit
