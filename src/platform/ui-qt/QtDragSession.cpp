#include "platform/ui-qt/QtDragSession.h"

#include "platform/ui-qt/QtMimeData.h"

#include <QDrag>
#include <QMimeData>
#include <QPixmap>
#include <QWidget>

namespace platform {

Qt::DropAction performDrag(QWidget& source, Qt::DropActions allowed, const QPixmap* image)
{
    auto* drag = new QDrag(&source);
    drag->setMimeData(mimeDataFromItems(Pasteboard::drag().pasteboardItems()).release());
    if (image)
        drag->setPixmap(*image);
    return drag->exec(allowed);
}

void loadDragPasteboard(const QMimeData& mimeData, Pasteboard& pasteboard)
{
    pasteboard.clearContents();
    pasteboard.writeObjects(itemsFromMimeData(mimeData));
}

} // namespace platform
