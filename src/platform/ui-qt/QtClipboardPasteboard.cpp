#include "platform/ui-qt/QtClipboardPasteboard.h"

#include "platform/ui-qt/QtMimeData.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace platform {

QtClipboardPasteboard::QtClipboardPasteboard()
{
    m_changed = QObject::connect(
        QGuiApplication::clipboard(), &QClipboard::dataChanged, [this] { ++m_changeCount; });
}

QtClipboardPasteboard::~QtClipboardPasteboard()
{
    QObject::disconnect(m_changed);
}

std::int64_t QtClipboardPasteboard::clearContents()
{
    const std::int64_t before = m_changeCount;
    QGuiApplication::clipboard()->clear();
    // Some platforms report our own change later or not at all; it counts once either way.
    if (m_changeCount == before)
        ++m_changeCount;
    return m_changeCount;
}

bool QtClipboardPasteboard::writeObjects(std::vector<PasteboardItem> items)
{
    std::vector<PasteboardItem> all = pasteboardItems();
    all.insert(all.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    const std::int64_t before = m_changeCount;
    QGuiApplication::clipboard()->setMimeData(mimeDataFromItems(all).release());
    if (m_changeCount == before)
        ++m_changeCount;
    return true;
}

std::vector<PasteboardItem> QtClipboardPasteboard::pasteboardItems() const
{
    const QMimeData* mimeData = QGuiApplication::clipboard()->mimeData();
    if (!mimeData)
        return {};
    return itemsFromMimeData(*mimeData);
}

} // namespace platform
