/*
 * Decides what happens to drags and menu requests over the canvas. The drag handlers load Qt's
 * mime data into the shared drag pasteboard, then let acceptsDrop or performDrop judge it together
 * with the local file paths, and answer Qt with a copy or a refusal. A menu request becomes an
 * input event that menuForEvent either turns down, gives to the text editing menu or passes to
 * contextMenu, which may change the selection before the provider builds the menu.
 */
#include "KQCanvasAppKit/CanvasEventModifiers.h"
#include "KQCanvasAppKit/CanvasView.h"
#include "platform/ui-qt/QtDragSession.h"
#include "platform/ui-qt/QtEventTranslation.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <algorithm>

namespace KQCanvasAppKit {

using namespace KQCanvasCore;
using platform::InputEvent;
using platform::Point;

// One shared type is enough. Without a pasteboard callback, or with no accepted types listed, the
// answer is false and only files can make a drag acceptable.
bool CanvasView::hasAcceptedPasteboardType(const platform::Pasteboard& pasteboard) const
{
    if (!onPasteboardDrop)
        return false;
    const std::vector<std::string> types = pasteboard.types();
    return std::any_of(acceptedDropTypes.begin(), acceptedDropTypes.end(), [&types](const std::string& type) {
        return std::find(types.begin(), types.end(), type) != types.end();
    });
}

bool CanvasView::acceptsDrop(
    const platform::Pasteboard& pasteboard, const std::vector<std::filesystem::path>& files) const
{
    return hasAcceptedPasteboardType(pasteboard)
        || (onFileDrop && !files.empty() && (!acceptsDroppedFiles || acceptsDroppedFiles(files)));
}

bool CanvasView::performDrop(
    platform::Pasteboard& pasteboard, const std::vector<std::filesystem::path>& files, Point canvasPoint)
{
    if (hasAcceptedPasteboardType(pasteboard) && onPasteboardDrop
        && onPasteboardDrop(pasteboard, canvasPoint))
        return true;
    if (!files.empty() && onFileDrop)
        return onFileDrop(files, canvasPoint);
    return false;
}

std::vector<std::filesystem::path> CanvasView::fileURLs(const QMimeData& mimeData) const
{
    std::vector<std::filesystem::path> files;
    // Remote URLs are skipped, so a drag holding only web links gives an empty list, which the
    // drop checks treat as no files.
    for (const QUrl& url : mimeData.urls())
        if (url.isLocalFile())
            files.emplace_back(url.toLocalFile().toStdString());
    return files;
}

void CanvasView::dragEnterEvent(QDragEnterEvent* event)
{
    platform::loadDragPasteboard(*event->mimeData());
    if (acceptsDrop(platform::Pasteboard::drag(), fileURLs(*event->mimeData()))) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void CanvasView::dragMoveEvent(QDragMoveEvent* event)
{
    // Relies on the pasteboard loaded in dragEnterEvent; only the file paths are read afresh on
    // each move.
    if (acceptsDrop(platform::Pasteboard::drag(), fileURLs(*event->mimeData()))) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void CanvasView::dropEvent(QDropEvent* event)
{
    platform::loadDragPasteboard(*event->mimeData());
    // The position goes from widget to view to canvas points, so the drop lands under the pointer
    // at any scroll offset and magnification.
    const Point point = canvasPoint(viewPointFromWidget({event->position().x(), event->position().y()}));
    if (performDrop(platform::Pasteboard::drag(), fileURLs(*event->mimeData()), point)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

double CanvasView::contextMenuHitTolerance(double viewScale)
{
    // A scale of 2 gives 4 canvas points and 0.5 gives 16; the floor turns a scale of 0 into 80000
    // instead of a division by zero.
    return 8 / std::max(viewScale, 0.0001);
}

std::shared_ptr<platform::Menu> CanvasView::contextMenu(
    Point canvasPoint, CanvasContextMenuProvider& provider, BaseLayoutEngine& engine)
{
    const std::optional<SelectionID> hit
        = engine.selection().selectableHit(canvasPoint, contextMenuHitTolerance(engine.viewScale()));
    // With no hit the selection stays as it is, and the provider receives an empty hit.
    if (hit && !engine.selection().isSelected(*hit)) {
        // A right click inside the current selection keeps it; elsewhere it selects what it hit.
        if (hit->isElement()) {
            engine.selection().select(std::vector<SelectionID> {*hit}, false);
        } else if (LayoutItemRef item = engine.itemWithID(hit->itemID())) {
            engine.selection().select(LayoutItems {item}, false);
        } else {
            engine.selection().select(std::vector<SelectionID> {*hit}, false);
        }
    }
    return provider.canvasContextMenu(canvasPoint, hit, engine);
}

std::shared_ptr<platform::Menu> CanvasView::menuForEvent(const InputEvent& event)
{
    const bool controlClick = event.type == InputEvent::Type::leftMouseDown
        && platform::contains(event.modifierFlags, platform::ModifierFlags::control);
    if (event.type == InputEvent::Type::leftMouseDown && !controlClick)
        return nullptr;
    const std::shared_ptr<CanvasContextMenuProvider> provider = contextMenuProvider();
    if (!m_engine || !provider)
        return nullptr;
    // Tested before the tool's claim on Control, so a control-click during text editing still gets
    // the text menu, and the selection of items is left alone.
    if (m_engine->textEditing().activeTextEditor())
        return provider->textEditingContextMenu(*m_engine);
    // The press stays with the tool when it uses Control at press time.
    if (controlClick && m_engine->usesControlAtPressTime())
        return nullptr;
    return contextMenu(canvasPointOfEvent(event), *provider, *m_engine);
}

void CanvasView::contextMenuEvent(QContextMenuEvent* event)
{
    InputEvent request;
    // Sent as a right press even when Control is held, so the control-click exception for tools
    // doesn't apply to requests arriving this way.
    request.type = InputEvent::Type::rightMouseDown;
    request.buttonNumber = 1;
    request.location = {double(event->pos().x()), double(event->pos().y())};
    request.modifierFlags = platform::modifierFlagsFromQt(event->modifiers());
    const std::shared_ptr<platform::Menu> menu = menuForEvent(request);
    if (!menu) {
        // Ignoring the event lets Qt offer it to the parent widget.
        event->ignore();
        return;
    }
    if (menuPresenter)
        menuPresenter(menu, event->globalPos());
    event->accept();
}

} // namespace KQCanvasAppKit
