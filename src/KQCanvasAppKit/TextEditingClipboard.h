// Copy, cut and paste of text while a text item is edited on the canvas, through its text-editing
// interface: the selection goes out as RTF and plain text, and comes back from plain text or RTF,
// with line breaks turned into spaces for text that takes none.
#pragma once

#include "KQCanvasCore/Layout/TextEditable.h"
#include "platform/ui/Pasteboard.h"

#include <optional>
#include <string>

namespace KQCanvasAppKit::TextEditingClipboard {

bool canCopy(const KQCanvasCore::TextEditable& text);
// False, with the pasteboard unchanged, when nothing is selected.
bool copy(const KQCanvasCore::TextEditable& text, platform::Pasteboard& pasteboard);
bool cut(KQCanvasCore::TextEditable& text, platform::Pasteboard& pasteboard);
bool paste(KQCanvasCore::TextEditable& text, const platform::Pasteboard& pasteboard);
// The text a paste would insert, before line breaks are handled.
std::optional<std::string> pasteboardText(const platform::Pasteboard& pasteboard);

} // namespace KQCanvasAppKit::TextEditingClipboard
