#pragma once

// Drags through Qt: the items of the drag pasteboard leave as MIME data of a QDrag, and what
// arrives at a view (from us or another program) is loaded into the drag pasteboard for the view
// to read.

#include "platform/ui/Pasteboard.h"

#include <Qt>

class QMimeData;
class QPixmap;
class QWidget;

namespace platform {

// Runs a drag of the drag pasteboard's items from the source widget; the action the drop took.
Qt::DropAction performDrag(QWidget& source, Qt::DropActions allowed, const QPixmap* image = nullptr);
// Replaces the drag pasteboard's contents with what a drag brings.
void loadDragPasteboard(const QMimeData& mimeData, Pasteboard& pasteboard = Pasteboard::drag());

} // namespace platform
