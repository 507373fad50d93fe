/*
 * Moves canvas items to and from a pasteboard, while a handler converts each format. Writing
 * gathers the renditions before it touches the pasteboard. Pasting goes through a fixed order,
 * from the native form down to plain text, and hands what it finds to the matching maker.
 * Availability goes by the type names alone.
 */
#include "OrvaneAppKit/Commands/CanvasClipboard.h"

#include "OrvaneAppKit/Commands/RTFText.h"
#include "platform/ui/PasteboardType.h"

#include <algorithm>

namespace OrvaneAppKit {

using KQCanvasCore::BaseLayoutEngine;
using KQCanvasCore::LayoutItems;
namespace Type = platform::PasteboardType;

bool CanvasClipboard::write(
    const LayoutItems& items, BaseLayoutEngine& engine, platform::Pasteboard& pasteboard) const
{
    auto native = m_handler.nativeData(items, engine);
    if (!native)
        return false;
    platform::PasteboardItem item;
    item.setData(m_handler.nativeType(), std::move(*native));
    if (auto svg = m_handler.svgData(items, engine))
        item.setData(std::string(Type::svg), std::move(*svg));
    if (auto pdf = m_handler.pdfData(items, engine))
        item.setData(std::string(Type::pdf), std::move(*pdf));
    if (auto png = m_handler.pngData(items, engine))
        item.setData(std::string(Type::png), std::move(*png));
    // Cleared only once the renditions exist, because a handler that refuses the items has to
    // leave the old contents in place.
    pasteboard.clearContents();
    return pasteboard.writeObjects({std::move(item)});
}

LayoutItems CanvasClipboard::paste(
    const platform::Pasteboard& pasteboard, const PasteTarget& target, BaseLayoutEngine& engine) const
{
    if (auto native = pasteboard.data(m_handler.nativeType()))
        return m_handler.makeItemsFromNative(*native, target, engine);
    if (auto svg = pasteboard.data(Type::svg))
        return m_handler.makeItemsFromSVG(*svg, target, engine);
    if (auto pdf = pasteboard.data(Type::pdf))
        return m_handler.makeItemsFromPDF(*pdf, target, engine);
    for (const std::string_view type : {Type::png, Type::tiff}) {
        if (auto image = pasteboard.data(type))
            return m_handler.makeItemsFromImage(*image, type, target, engine);
    }
    // Read once and used twice: markup copied as plain text is imported as a drawing here, while
    // other text waits until rich text has had its turn.
    const auto text = pasteboard.string(Type::utf8PlainText);
    if (text && looksLikeSVG(*text))
        return m_handler.makeItemsFromSVG(platform::dataFromString(*text), target, engine);
    if (auto rtf = pasteboard.data(Type::rtf)) {
        // Rich text that cannot be reduced to characters falls through to the plain text below.
        if (auto characters = plainTextOfRTF(platform::stringView(*rtf)))
            return m_handler.makeItemsFromText(*characters, target, engine);
    }
    if (text)
        return m_handler.makeItemsFromText(*text, target, engine);
    return {};
}

PasteAvailability CanvasClipboard::availability(const platform::Pasteboard& pasteboard) const
{
    const auto types = pasteboard.types();
    auto has = [&](std::string_view type) { return std::ranges::find(types, type) != types.end(); };
    if (has(m_handler.nativeType()))
        return PasteAvailability::native;
    // A listed type promises only that there is something to try; the paste itself can still give
    // no items.
    for (const std::string_view type :
        {Type::svg, Type::pdf, Type::png, Type::tiff, Type::rtf, Type::utf8PlainText}) {
        if (has(type))
            return PasteAvailability::foreign;
    }
    return PasteAvailability::none;
}

bool CanvasClipboard::looksLikeSVG(std::string_view text)
{
    constexpr std::string_view space = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos)
        return false;
    text.remove_prefix(first);
    if (!text.starts_with('<'))
        return false;
    // The window of 1024 characters starts after the leading white space. An XML declaration or a
    // comment may stand before the tag, as long as the tag begins and ends its name within the
    // window.
    return text.substr(0, 1024).find("<svg") != std::string_view::npos;
}

} // namespace OrvaneAppKit
