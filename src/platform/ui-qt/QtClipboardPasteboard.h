#pragma once

// The general pasteboard on the system clipboard (QClipboard): what we copy other programs can
// paste, and what they copy (SVG or PNG from a browser or an image editor, text) reads as items.
// Any change of the clipboard, also by another program, raises the change count.

#include "platform/ui/Pasteboard.h"

#include <QMetaObject>
#include <QObject>
#include <memory>

namespace platform {

class QtClipboardPasteboard final : public Pasteboard {
public:
    QtClipboardPasteboard();
    ~QtClipboardPasteboard() override;

    std::int64_t changeCount() const override { return m_changeCount; }
    std::int64_t clearContents() override;
    bool writeObjects(std::vector<PasteboardItem> items) override;
    std::vector<PasteboardItem> pasteboardItems() const override;

private:
    std::int64_t m_changeCount = 0;
    QMetaObject::Connection m_changed;
};

} // namespace platform
