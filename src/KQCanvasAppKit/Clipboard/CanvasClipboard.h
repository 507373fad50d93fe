// Canvas items on the pasteboard: copied in several representations at once (the application's
// own type, SVG, PDF, and PNG for programs that take only pictures) and pasted from the best usable
// representation on offer. The application's handler encodes items and makes new items from data;
// this decides which representations are written and the order in which they are read. Main
// thread only.
#pragma once

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "platform/foundation/Data.h"
#include "platform/graphics/Size.h"
#include "platform/ui/Pasteboard.h"

#include <optional>
#include <string>
#include <variant>

namespace KQCanvasAppKit {

enum class PasteAvailability { none, native, foreign };

// How the handler places pasted items: displaced from their copied place, centred on the
// viewport centre passed along, or in place.
struct PastePlacement {
    enum class Kind { offset, viewportCentered, inPlace };
    Kind kind = Kind::inPlace;
    platform::Size offset;

    static PastePlacement offsetBy(platform::Size size) { return {Kind::offset, size}; }
    static PastePlacement viewportCentered() { return {Kind::viewportCentered, {}}; }
    static PastePlacement inPlace() { return {Kind::inPlace, {}}; }

    friend bool operator==(const PastePlacement&, const PastePlacement&) = default;
};

// Each makeItems makes new items inside the container and answers them (empty when nothing could
// be made of the data); the handler adds them to the engine and its model.
class CanvasClipboardHandler {
public:
    virtual ~CanvasClipboardHandler() = default;
    virtual std::string nativeType() const = 0;
    virtual std::optional<platform::Data> nativeData(
        const KQCanvasCore::LayoutItems& items, KQCanvasCore::BaseLayoutEngine& engine)
        = 0;
    virtual KQCanvasCore::LayoutItems makeItemsFromNative(const platform::Data& data,
        const platform::UUID& container, PastePlacement placement, platform::Point viewportCenter,
        KQCanvasCore::BaseLayoutEngine& engine)
        = 0;
    virtual std::optional<platform::Data> svgData(
        const KQCanvasCore::LayoutItems&, KQCanvasCore::BaseLayoutEngine&)
    {
        return std::nullopt;
    }
    virtual std::optional<platform::Data> pdfData(
        const KQCanvasCore::LayoutItems&, KQCanvasCore::BaseLayoutEngine&)
    {
        return std::nullopt;
    }
    // A picture of the items; none leaves it out (there is no picture of the clipboard's own).
    virtual std::optional<platform::Data> pngData(
        const KQCanvasCore::LayoutItems&, KQCanvasCore::BaseLayoutEngine&)
    {
        return std::nullopt;
    }
    virtual KQCanvasCore::LayoutItems makeItemsFromSVG(const platform::Data&, const platform::UUID&,
        PastePlacement, platform::Point, KQCanvasCore::BaseLayoutEngine&)
    {
        return {};
    }
    virtual KQCanvasCore::LayoutItems makeItemsFromPDF(const platform::Data&, const platform::UUID&,
        PastePlacement, platform::Point, KQCanvasCore::BaseLayoutEngine&)
    {
        return {};
    }
    virtual KQCanvasCore::LayoutItems makeItemsFromImage(const platform::Data&, const std::string& /*type*/,
        const platform::UUID&, PastePlacement, platform::Point, KQCanvasCore::BaseLayoutEngine&)
    {
        return {};
    }
    // The text is UTF-8; formatting does not travel.
    virtual KQCanvasCore::LayoutItems makeItemsFromText(const std::string&, const platform::UUID&,
        PastePlacement, platform::Point, KQCanvasCore::BaseLayoutEngine&)
    {
        return {};
    }
};

class CanvasClipboard {
public:
    // The handler must outlive the clipboard.
    explicit CanvasClipboard(CanvasClipboardHandler& handler)
        : m_handler(handler)
    {
    }

    static const std::string& svgType();

    // Nothing is written, and the pasteboard keeps its contents, when the handler has no native
    // data for the items.
    void write(const KQCanvasCore::LayoutItems& items, KQCanvasCore::BaseLayoutEngine& engine,
        platform::Pasteboard& pasteboard);
    bool writeSVG(const KQCanvasCore::LayoutItems& items, KQCanvasCore::BaseLayoutEngine& engine,
        platform::Pasteboard& pasteboard);
    PasteAvailability availability(const platform::Pasteboard& pasteboard) const;
    // The items made from the first representation that is present and readable; empty (and
    // logged) when nothing usable is there or the handler made nothing of it.
    KQCanvasCore::LayoutItems paste(const platform::Pasteboard& pasteboard, const platform::UUID& container,
        PastePlacement placement, platform::Point viewportCenter, KQCanvasCore::BaseLayoutEngine& engine);

    // Whether pasted text is SVG source: after trimming, its first 1024 characters (code points)
    // begin with "<" and hold "<svg".
    static bool looksLikeSVG(std::string_view text);

private:
    CanvasClipboardHandler& m_handler;
};

} // namespace KQCanvasAppKit
