/*
 * Moves text between a text item's selection and a pasteboard. Copying offers the same characters
 * as RTF and as plain text in one pasteboard item, and cutting is a copy followed by replacing the
 * selection with nothing. Pasting picks one readable representation, adapts its line breaks to the
 * target and replaces the selection.
 */
#include "KQCanvasAppKit/TextEditingClipboard.h"

#include "KQCanvasAppKit/Clipboard/RichTextFormat.h"
#include "platform/ui/PasteboardType.h"

#include <QString>

namespace KQCanvasAppKit::TextEditingClipboard {

namespace PasteboardType = platform::PasteboardType;

bool canCopy(const KQCanvasCore::TextEditable& text)
{
    return text.selectedRange().length > 0;
}

bool copy(const KQCanvasCore::TextEditable& text, platform::Pasteboard& pasteboard)
{
    const platform::TextRange range = text.selectedRange();
    if (range.length == 0)
        return false;
    const std::optional<std::string> selected = text.attributedSubstring(range);
    // Both ways to fail come before clearContents, so a failed copy keeps what the pasteboard
    // held.
    if (!selected)
        return false;
    platform::PasteboardItem item;
    const std::string rtf = RichTextFormat::document(*selected);
    item.setData(std::string(PasteboardType::rtf), platform::Data(rtf.begin(), rtf.end()));
    item.setString(std::string(PasteboardType::utf8PlainText), *selected);
    pasteboard.clearContents();
    pasteboard.writeObjects({std::move(item)});
    return true;
}

bool cut(KQCanvasCore::TextEditable& text, platform::Pasteboard& pasteboard)
{
    if (!copy(text, pasteboard))
        return false;
    // Reached only after a successful copy, so text is not deleted without being on the
    // pasteboard.
    text.insertText("", text.selectedRange());
    return true;
}

std::optional<std::string> pasteboardText(const platform::Pasteboard& pasteboard)
{
    // An empty plain string counts as missing, which lets an RTF representation beside it supply
    // the text.
    if (std::optional<std::string> plain = pasteboard.string(PasteboardType::utf8PlainText);
        plain && !plain->empty())
        return plain;
    if (const std::optional<platform::Data> rtf = pasteboard.data(PasteboardType::rtf))
        if (std::optional<std::string> text = RichTextFormat::plainText(
                std::string_view(reinterpret_cast<const char*>(rtf->data()), rtf->size()));
            text && !text->empty())
            return text;
    return std::nullopt;
}

bool paste(KQCanvasCore::TextEditable& text, const platform::Pasteboard& pasteboard)
{
    std::optional<std::string> pasted = pasteboardText(pasteboard);
    if (!pasted)
        return false;
    if (!text.acceptsNewlines()) {
        // Every line break becomes one space, so two in a row become two spaces.
        QString joined = QString::fromStdString(*pasted);
        // The pair has to go first; otherwise "a\r\nb" would get two spaces instead of one. The
        // work is done in QString because several of the separators below take more than one byte
        // in UTF-8.
        joined.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        for (const QChar lineBreak : {QChar(u'\n'), QChar(u'\r'), QChar(u'\u2028'), QChar(u'\u2029'),
                 QChar(u'\u0085'), QChar(u'\u000B'), QChar(u'\u000C')})
            joined.replace(lineBreak, QChar(u' '));
        pasted = joined.toStdString();
    }
    // Replaces the selection; with nothing selected the range is empty and the text is inserted at
    // its location.
    text.insertText(*pasted, text.selectedRange());
    return true;
}

} // namespace KQCanvasAppKit::TextEditingClipboard
