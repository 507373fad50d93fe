// The pasteboard side of copy and paste on a canvas: which representations one copy writes and in
// which order a paste reads them. A copy is one pasteboard item: the handler's native data first
// (without it nothing is written and the pasteboard keeps what it held), then SVG, PDF and PNG when
// the handler gives them. A paste offers the first readable representation to the handler's maker
// for it and never falls back once it has read one; rich text reaches the text maker as its
// characters.
#pragma once

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/LayoutItem.h"
#include "platform/foundation/Data.h"
#include "platform/foundation/UUID.h"
#include "platform/graphics/Point.h"
#include "platform/ui/Pasteboard.h"

#include <optional>
#include <string>
#include <string_view>

namespace OrvaneAppKit {

struct PastePlacement {
    enum class Kind { offset, viewportCentered, inPlace };
    Kind kind = Kind::inPlace;
    platform::Point delta;

    static PastePlacement offset(platform::Point delta) { return {Kind::offset, delta}; }
    static PastePlacement viewportCentered() { return {Kind::viewportCentered, {}}; }
    static PastePlacement inPlace() { return {Kind::inPlace, {}}; }

    friend bool operator==(const PastePlacement&, const PastePlacement&) = default;
};

enum class PasteAvailability { none, native, foreign };

// Where pasted content goes and how it is placed, as every maker receives it.
struct PasteTarget {
    platform::UUID containerID;
    PastePlacement placement;
    // Canvas coordinates.
    platform::Point viewportCenter;
};

class CanvasClipboardHandler {
public:
    virtual ~CanvasClipboardHandler() = default;

    virtual const std::string& nativeType() const = 0;
    virtual std::optional<platform::Data> nativeData(
        const KQCanvasCore::LayoutItems& items, KQCanvasCore::BaseLayoutEngine& engine)
        = 0;
    virtual KQCanvasCore::LayoutItems makeItemsFromNative(
        const platform::Data& data, const PasteTarget& target, KQCanvasCore::BaseLayoutEngine& engine)
        = 0;
    virtual std::optional<platform::Data> svgData(
        const KQCanvasCore::LayoutItems& items, KQCanvasCore::BaseLayoutEngine& engine)
        = 0;
    virtual std::optional<platform::Data> pdfData(
        const KQCanvasCore::LayoutItems& items, KQCanvasCore::BaseLayoutEngine& engine)
        = 0;
    // A picture of the items for programs that take only images; none leaves it out.
    virtual std::optional<platform::Data> pngData(
        const KQCanvasCore::LayoutItems&, KQCanvasCore::BaseLayoutEngine&)
    {
        return std::nullopt;
    }
    virtual KQCanvasCore::LayoutItems makeItemsFromSVG(
        const platform::Data& data, const PasteTarget& target, KQCanvasCore::BaseLayoutEngine& engine)
        = 0;
    virtual KQCanvasCore::LayoutItems makeItemsFromPDF(
        const platform::Data& data, const PasteTarget& target, KQCanvasCore::BaseLayoutEngine& engine)
        = 0;
    virtual KQCanvasCore::LayoutItems makeItemsFromImage(const platform::Data& data, std::string_view type,
        const PasteTarget& target, KQCanvasCore::BaseLayoutEngine& engine)
        = 0;
    virtual KQCanvasCore::LayoutItems makeItemsFromText(
        const std::string& text, const PasteTarget& target, KQCanvasCore::BaseLayoutEngine& engine)
        = 0;
};

class CanvasClipboard {
public:
    explicit CanvasClipboard(CanvasClipboardHandler& handler)
        : m_handler(handler)
    {
    }

    // False, and the pasteboard untouched, when the handler has no native data for the items.
    bool write(const KQCanvasCore::LayoutItems& items, KQCanvasCore::BaseLayoutEngine& engine,
        platform::Pasteboard& pasteboard) const;
    KQCanvasCore::LayoutItems paste(const platform::Pasteboard& pasteboard, const PasteTarget& target,
        KQCanvasCore::BaseLayoutEngine& engine) const;
    PasteAvailability availability(const platform::Pasteboard& pasteboard) const;

    // Whether a string is SVG markup: trimmed, it starts with "<" and names "<svg" within its
    // first 1024 characters.
    static bool looksLikeSVG(std::string_view text);

private:
    CanvasClipboardHandler& m_handler;
};

} // namespace OrvaneAppKit
