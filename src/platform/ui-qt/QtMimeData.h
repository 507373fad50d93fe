#pragma once

// Pasteboard items to and from Qt's MIME data, for the clipboard and for drags. The first item's
// representations become MIME formats that any program can read; when there are more items,
// all of them also travel in one private format so that our own program reads every item back.
// Reading data another program offers takes each MIME format as a representation, and turns an
// image Qt only holds decoded into PNG.

#include "platform/ui/PasteboardItem.h"

#include <QMimeData>
#include <memory>
#include <vector>

namespace platform {

inline constexpr const char* pasteboardItemsMimeType = "application/x-com.fernwick.orvane.pasteboard-items";

std::unique_ptr<QMimeData> mimeDataFromItems(const std::vector<PasteboardItem>& items);
std::vector<PasteboardItem> itemsFromMimeData(const QMimeData& mimeData);

} // namespace platform
