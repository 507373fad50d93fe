/*
 * Copies canvas items to a pasteboard in several formats and turns pasteboard content back into
 * items. m_handler does the conversions, while the code here decides which formats to offer and
 * which to read first. Writing gathers every available form in one pasteboard item; pasting
 * prefers the native form, then falls back through vector, image and text forms. Types are listed
 * once per paste, and data is fetched only for a listed type.
 */
#include "KQCanvasAppKit/Clipboard/CanvasClipboard.h"

#include "KQCanvasAppKit/Clipboard/CanvasVectorExport.h"
#include "KQCanvasAppKit/Clipboard/RichTextFormat.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UTF8.h"
#include "platform/ui/PasteboardType.h"

#include <algorithm>

namespace KQCanvasAppKit {

using namespace KQCanvasCore;
using platform::Data;
namespace PasteboardType = platform::PasteboardType;

namespace {

const platform::Log& log()
{
    // Built at the first call and kept for the life of the program.
    static const platform::Log instance("KQCanvasAppKit.clipboard");
    return instance;
}

bool lists(const std::vector<std::string>& types, std::string_view type)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

std::optional<Data> listedData(
    const platform::Pasteboard& pasteboard, const std::vector<std::string>& types, std::string_view type)
{
    if (!lists(types, type))
        return std::nullopt;
    return pasteboard.data(type);
}

} // namespace

const std::string& CanvasClipboard::svgType()
{
    static const std::string type(PasteboardType::svg);
    return type;
}

// The native form is required, and without it the pasteboard keeps what it had. SVG, PDF and PNG
// are extras, each left out if it cannot be made.
void CanvasClipboard::write(
    const LayoutItems& items, BaseLayoutEngine& engine, platform::Pasteboard& pasteboard)
{
    std::optional<Data> native = m_handler.nativeData(items, engine);
    if (!native)
        return;
    platform::PasteboardItem item;
    item.setData(m_handler.nativeType(), std::move(*native));
    if (std::optional<Data> svg = m_handler.svgData(items, engine))
        item.setData(svgType(), std::move(*svg));
    std::optional<Data> pdf = m_handler.pdfData(items, engine);
    // The handler's own PDF comes first; the general vector export only fills in when the handler
    // has none.
    if (!pdf)
        pdf = CanvasVectorExport::pdfData(items, engine);
    if (pdf)
        item.setData(std::string(PasteboardType::pdf), std::move(*pdf));
    if (std::optional<Data> png = m_handler.pngData(items, engine))
        item.setData(std::string(PasteboardType::png), std::move(*png));
    // Cleared only after all the conversions, so the old content stays until the new item is
    // ready.
    pasteboard.clearContents();
    pasteboard.writeObjects({std::move(item)});
}

bool CanvasClipboard::writeSVG(
    const LayoutItems& items, BaseLayoutEngine& engine, platform::Pasteboard& pasteboard)
{
    std::optional<Data> svg = m_handler.svgData(items, engine);
    // On false the pasteboard is untouched.
    if (!svg)
        return false;
    platform::PasteboardItem item;
    item.setData(svgType(), std::move(*svg));
    pasteboard.clearContents();
    pasteboard.writeObjects({std::move(item)});
    return true;
}

// Goes by the listed types alone and reads no data, so it costs little, but a foreign answer does
// not promise that paste will produce items.
PasteAvailability CanvasClipboard::availability(const platform::Pasteboard& pasteboard) const
{
    const std::vector<std::string> types = pasteboard.types();
    if (lists(types, m_handler.nativeType()))
        return PasteAvailability::native;
    for (const std::string_view foreign : {std::string_view(svgType()), PasteboardType::pdf,
             PasteboardType::png, PasteboardType::tiff, PasteboardType::rtf, PasteboardType::utf8PlainText})
        if (lists(types, foreign))
            return PasteAvailability::foreign;
    return PasteAvailability::none;
}

bool CanvasClipboard::looksLikeSVG(std::string_view text)
{
    constexpr std::string_view space = " \t\n\r\f\v";
    const std::size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos)
        return false;
    text.remove_prefix(first);
    // Text that merely mentions the tag is ruled out here: "see <svg" fails, while an XML
    // declaration followed by "<svg" passes.
    if (text.front() != '<')
        return false;
    // The mention of "<svg" counts only within the first 1024 characters.
    std::size_t end = 0;
    // Counts decoded characters rather than bytes, so text with multi-byte characters is searched
    // over more than 1024 bytes.
    for (int characters = 0; characters < 1024 && end < text.size(); ++characters)
        end += platform::UTF8::decodeNext(text, end).length;
    return text.substr(0, end).find("<svg") != std::string_view::npos;
}

// The first form whose data can be read decides the result, even if the handler makes no items
// from it; a listed type that yields no data lets the next one be tried.
LayoutItems CanvasClipboard::paste(const platform::Pasteboard& pasteboard, const platform::UUID& container,
    PastePlacement placement, platform::Point viewportCenter, BaseLayoutEngine& engine)
{
    const std::vector<std::string> types = pasteboard.types();
    const auto made = [&](const std::string& source, LayoutItems items) {
        // What the handler could not read changes nothing; say so, since the user sees nothing.
        if (items.empty())
            log().notice("Nothing could be pasted from the {} on the pasteboard", source);
        return items;
    };
    if (const std::optional<Data> native = listedData(pasteboard, types, m_handler.nativeType()))
        return made(m_handler.nativeType(),
            m_handler.makeItemsFromNative(*native, container, placement, viewportCenter, engine));
    if (const std::optional<Data> svg = listedData(pasteboard, types, svgType()))
        return made("SVG", m_handler.makeItemsFromSVG(*svg, container, placement, viewportCenter, engine));
    if (const std::optional<Data> pdf = listedData(pasteboard, types, PasteboardType::pdf))
        return made("PDF", m_handler.makeItemsFromPDF(*pdf, container, placement, viewportCenter, engine));
    for (const std::string_view image : {PasteboardType::png, PasteboardType::tiff})
        if (const std::optional<Data> data = listedData(pasteboard, types, image))
            return made(std::string(image),
                m_handler.makeItemsFromImage(
                    *data, std::string(image), container, placement, viewportCenter, engine));
    // Read ahead of the RTF step because text that looks like SVG takes precedence over RTF. The
    // same string serves as the last resort below.
    const std::optional<std::string> string = lists(types, PasteboardType::utf8PlainText)
        ? pasteboard.string(PasteboardType::utf8PlainText)
        : std::nullopt;
    if (string && looksLikeSVG(*string))
        return made("SVG text",
            m_handler.makeItemsFromSVG(
                Data(string->begin(), string->end()), container, placement, viewportCenter, engine));
    // RTF from which no plain text can be drawn falls through to the plain string.
    if (const std::optional<Data> rtf = listedData(pasteboard, types, PasteboardType::rtf))
        if (const std::optional<std::string> text = RichTextFormat::plainText(
                std::string_view(reinterpret_cast<const char*>(rtf->data()), rtf->size())))
            return made(
                "RTF", m_handler.makeItemsFromText(*text, container, placement, viewportCenter, engine));
    if (string)
        return made(
            "text", m_handler.makeItemsFromText(*string, container, placement, viewportCenter, engine));
    log().notice("The pasteboard holds nothing the canvas can paste");
    return {};
}

} // namespace KQCanvasAppKit
