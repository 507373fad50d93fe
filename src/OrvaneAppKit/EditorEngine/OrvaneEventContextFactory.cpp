/*
 * Decides what presses, double clicks, the delete key and the cursor do on the editor's canvas,
 * from the active tool and what the view model permits. The contexts handed out hold the view
 * model weakly and lock it at each event they act on, so one that outlives it does nothing. A
 * press near a margin guide becomes a drag bracketed by a begin and an end call on the view model.
 * A refused cut comes back to the factory, which stores a transient message, announces it through
 * the engine and clears it again from a timer on the main queue.
 */
#include "OrvaneAppKit/EditorEngine/OrvaneEventContextFactory.h"

#include "KQCanvasCore/Layout/ItemCapabilities.h"
#include "KQCanvasCore/Layout/TextEditable.h"
#include "OrvaneAppKit/Commands/ClipboardCommands.h"
#include "OrvaneAppKit/Commands/CutTool.h"
#include "OrvaneAppKit/Commands/DeleteCommands.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/EditorEngine/OrvaneTextTool.h"
#include "OrvaneAppKit/EditorEngine/ViewModelTextCreator.h"
#include "platform/foundation/MainQueue.h"

#include <algorithm>

namespace OrvaneAppKit {

using namespace KQCanvasCore;
using Kind = CursorType::Kind;

namespace {

class MarginGuideDragContext final : public MouseEventContext {
public:
    MarginGuideDragContext(OrvaneViewModel::MarginSide side, std::weak_ptr<OrvaneViewModel> viewModel)
        : m_side(side)
        , m_viewModel(std::move(viewModel))
    {
    }

    void mouseDown(platform::Point, EventModifiers, int, BaseLayoutEngine&) override
    {
        if (const auto viewModel = m_viewModel.lock()) {
            viewModel->selectGuide(m_side == OrvaneViewModel::MarginSide::left
                    ? OrvaneViewModel::GuideSelection::leftMargin()
                    : OrvaneViewModel::GuideSelection::rightMargin());
            // Opens the drag that end() closes. Release and cancel both lead there, so the view
            // model gets its matching endMarginDrag whichever way the gesture finishes.
            viewModel->beginMarginDrag();
        }
    }
    void mouseDragged(platform::Point point, EventModifiers modifiers, BaseLayoutEngine&) override
    {
        // The pointer's own x is passed, not a distance from the press, so no start position has
        // to be kept. Option is read afresh at each move and can be pressed or let go in the
        // middle of a drag.
        if (const auto viewModel = m_viewModel.lock())
            viewModel->updateMargin(
                m_side, point.x, modifiers.contains(EventModifiers::option), std::nullopt);
    }
    void mouseUp(platform::Point, EventModifiers, BaseLayoutEngine&) override { end(); }
    void cancel(BaseLayoutEngine&) override { end(); }

private:
    void end()
    {
        if (const auto viewModel = m_viewModel.lock())
            viewModel->endMarginDrag();
    }

    OrvaneViewModel::MarginSide m_side;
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
        // A held key keeps sending repeats. Skipping them makes one press delete at most once,
        // even if something else becomes selected while the key is down.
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

    void mouseDown(platform::Point point, EventModifiers, int, BaseLayoutEngine& engine) override
    {
        const auto viewModel = m_viewModel.lock();
        if (!viewModel)
            return;
        CutTool tool(*viewModel);
        const auto target = tool.cutTarget(point);
        if (!target)
            return;
        // The refusal is asked for before the model is touched. When the factory is gone the
        // message is dropped, but the cut is still not made.
        if (const auto refusal = tool.cutRefusal(*target)) {
            if (const auto factory = m_factory.lock())
                factory->showTransientMessage(*refusal, point, engine);
            return;
        }
        tool.cut(*target);
    }
    // The whole cut happens on mouse down, so moving and releasing have nothing left to do.
    void mouseDragged(platform::Point, EventModifiers, BaseLayoutEngine&) override { }
    void mouseUp(platform::Point, EventModifiers, BaseLayoutEngine&) override { }

private:
    std::weak_ptr<OrvaneViewModel> m_viewModel;
    std::weak_ptr<OrvaneEventContextFactory> m_factory;
};

bool isShapeTool(ToolKind tool)
{
    switch (tool) {
    case ToolKind::rectangle:
    case ToolKind::roundedRectangle:
    case ToolKind::ellipse:
    case ToolKind::line:
    case ToolKind::polygon:
    case ToolKind::star:
    case ToolKind::wave:
        return true;
    default:
        return false;
    }
}

// Text in a locked layer counts too: the text tool still edits it.
bool isOverText(platform::Point point, const BaseLayoutEngine& engine)
{
    // The hit test answers first. The scan after it catches text the hit test passes over and goes
    // by the whole visual box, so a point between two letters counts as over the text.
    if (dynamic_cast<const OrvaneTextItem*>(engine.item(point, true).get()))
        return true;
    return std::ranges::any_of(engine.items(), [&](const LayoutItemRef& item) {
        return dynamic_cast<const OrvaneTextItem*>(item.get())
            && engine.canvasVisualBounds(*item).contains(point);
    });
}

} // namespace

bool OrvaneEventContextFactory::mayAdd() const
{
    // Without a view model there is nothing to ask, and the answer is yes.
    const auto viewModel = m_viewModel.lock();
    return !viewModel || ClipboardCommands(*viewModel).canAddItems();
}

bool OrvaneEventContextFactory::showsSelectionHandles() const
{
    return activeTool != ToolKind::pen && activeTool != ToolKind::pencil && activeTool != ToolKind::cut;
}

bool OrvaneEventContextFactory::usesControlAtPressTime() const
{
    return activeTool == ToolKind::pen || isShapeTool(activeTool);
}

std::unique_ptr<MouseEventContext> OrvaneEventContextFactory::toolMouseContext(
    platform::Point, const LayoutItemRef&, EventModifiers, int, BaseLayoutEngine&)
{
    // weak_from_this yields an empty pointer unless a shared_ptr owns the factory, and a refused
    // cut would then show no message.
    if (activeTool == ToolKind::cut)
        return std::make_unique<CutToolContext>(m_viewModel, weak_from_this());
    if (activeTool == ToolKind::text)
        return std::make_unique<OrvaneTextTool>(std::make_shared<ViewModelTextCreator>(m_viewModel));
    // The drawing tools' own contexts are made by the tools; none of them takes a press that may
    // not add to the current layer or scope.
    return nullptr;
}

std::optional<CursorType> OrvaneEventContextFactory::toolCursor(
    platform::Point point, const BaseLayoutEngine& engine) const
{
    const bool overText = activeTool == ToolKind::text && isOverText(point, engine);
    const bool adds = activeTool == ToolKind::pen || activeTool == ToolKind::pencil
        || activeTool == ToolKind::text || isShapeTool(activeTool);
    // Permission is settled before the cursors of the single tools. With the text tool where
    // adding is refused, the pointer is an I-beam over existing text, which can still be edited,
    // and the not-allowed sign elsewhere. Select and cut add nothing and go straight on to the
    // switch.
    if (adds && !m_viewModel.expired() && !mayAdd())
        return CursorType::make(overText ? Kind::iBeam : Kind::operationNotAllowed);
    switch (activeTool) {
    case ToolKind::select:
        return CursorType::make(Kind::arrow);
    case ToolKind::pen:
        return CursorType::make(Kind::pen);
    case ToolKind::pencil:
        return CursorType::make(Kind::pencil);
    case ToolKind::text:
        return CursorType::make(overText ? Kind::iBeam : Kind::textInsert);
    // The shape tools and the cut tool end up here.
    default:
        return CursorType::make(Kind::crosshair);
    }
}

bool OrvaneEventContextFactory::enterScopeOnDoubleClick(
    const LayoutItemRef& item, platform::Point point, BaseLayoutEngine& engine)
{
    if (!item)
        return false;
    if (const auto group = std::dynamic_pointer_cast<OrvaneGroupItem>(item)) {
        engine.enterEditingScope(group);
        return true;
    }
    if (const auto clip = std::dynamic_pointer_cast<OrvaneClipMaskItem>(item)) {
        // A clip mask takes the double click even when no scope is entered, be it for want of a
        // view model or of its content slot.
        if (m_viewModel.expired())
            return true;
        if (const auto slot
            = std::dynamic_pointer_cast<ContainerItem>(engine.findItem(clip->contentSlotID()))) {
            // The slot is looked up before either scope is entered, so a missing one leaves the
            // current scope as it was. The clip goes first because the slot's scope is nested in
            // it.
            engine.enterEditingScope(clip);
            engine.enterEditingScope(slot);
        }
        return true;
    }
    if (const auto shape = std::dynamic_pointer_cast<ShapeItem>(item)) {
        // Only a shape whose base geometry is a path has its elements opened for editing; for
        // another kind the double click is reported as not taken.
        if (!shape->baseGeometry().as<KQCanvasPaths::PathGeometry>())
            return false;
        // The path is reloaded and the selection cleared before the shape becomes the element
        // host, so editing starts on the reloaded path with no item selected.
        shape->reloadPathGeometry();
        engine.deselectAll();
        engine.enterElementHost(shape);
        return true;
    }
    if (std::dynamic_pointer_cast<OrvaneTextItem>(item)) {
        // Text items take the caret once they can be typed into.
        const auto editable = std::dynamic_pointer_cast<TextEditable>(item);
        if (!editable)
            return false;
        engine.enterTextEditing(editable, point);
        return true;
    }
    return false;
}

MouseEventRouting OrvaneEventContextFactory::selectMissContext(
    platform::Point point, int clickCount, BaseLayoutEngine& engine)
{
    const auto viewModel = m_viewModel.lock();
    if (!viewModel)
        return MouseEventRouting::unhandled();
    // Locked guides let the press through as if no guide were there. An engine of another type has
    // no such lock and goes on to the guide test.
    if (const auto* editor = dynamic_cast<const OrvaneLayoutEngine*>(&engine); editor && editor->guidesLocked)
        return MouseEventRouting::unhandled();
    // Dividing by the view scale keeps the reach equal on screen at every zoom: 2.5 canvas units
    // at scale 2, 10 at scale 0.5. The floor of 0.0001 prevents a division by zero and caps the
    // reach at 50000.
    const auto side = viewModel->marginGuide(point, 5 / std::max(engine.viewScale(), 0.0001));
    if (!side)
        return MouseEventRouting::unhandled();
    if (clickCount >= 2) {
        viewModel->selectGuide(side == OrvaneViewModel::MarginSide::left
                ? OrvaneViewModel::GuideSelection::leftMargin()
                : OrvaneViewModel::GuideSelection::rightMargin());
        // The press counts as handled but gets no context, so a double click selects the guide
        // without beginning a margin drag.
        return MouseEventRouting::handledWith(nullptr);
    }
    return MouseEventRouting::handledWith(std::make_unique<MarginGuideDragContext>(*side, m_viewModel));
}

std::unique_ptr<KeyEventContext> OrvaneEventContextFactory::deleteKeyContext(BaseLayoutEngine&)
{
    return std::make_unique<OrvaneDeleteKeyContext>(m_viewModel);
}

void OrvaneEventContextFactory::showTransientMessage(
    std::string text, platform::Point anchor, BaseLayoutEngine& engine)
{
    const TransientMessage message {std::move(text), anchor};
    // Stored before the notification, so whoever redraws on that change already finds the message.
    m_transientMessage = message;
    engine.notifyChange(LayoutContext::empty);
    const std::weak_ptr<OrvaneEventContextFactory> weakSelf = weak_from_this();
    // Only the view model's engine is known to be shared; any other is not told of the clear.
    std::weak_ptr<BaseLayoutEngine> weakEngine;
    if (const auto viewModel = m_viewModel.lock(); viewModel && viewModel->engine().get() == &engine)
        weakEngine = viewModel->engine();
    platform::MainQueue::shared()->after(transientMessageSeconds, [weakSelf, weakEngine, message] {
        // The timer holds only weak references and a copy of its message, so it keeps neither
        // factory nor engine alive. If message B replaces A before A's time is up, A's timer finds
        // B stored and leaves it for B's own timer to clear.
        const auto self = weakSelf.lock();
        if (!self || self->m_transientMessage != message)
            return;
        self->m_transientMessage.reset();
        if (const auto engine = weakEngine.lock())
            engine->notifyChange(LayoutContext::empty);
    });
}

LayoutItems OrvaneItemDuplicator::duplicate(const LayoutItems& items, BaseLayoutEngine& engine)
{
    LayoutItems duplicates;
    for (const auto& item : items) {
        // Null items, items that cannot be duplicated and those whose duplicate comes back null
        // are left out. The result keeps the input order but may be shorter, so its indices need
        // not match those of the input.
        auto* duplicatable = dynamic_cast<Duplicatable*>(item.get());
        if (!duplicatable)
            continue;
        if (auto copy = duplicatable->duplicate(engine))
            duplicates.push_back(std::move(copy));
    }
    return duplicates;
}

} // namespace OrvaneAppKit
