/*
 * Turns palette rows and model objects into icon names, row texts and kind words. The symbol and
 * display name functions for nodes first answer for rows without a model object, then hand the
 * object to their counterparts for objects, which try the model classes one after another with
 * dynamic_cast. What matches no class gets a neutral fallback, "square", "?" or "Object", so a new
 * model class needs a branch in each chain. Nothing is cached, so the result follows the model's
 * state at the time of the call.
 */
#include "OrvaneAppKit/ViewModel/PaletteNodeDisplay.h"

#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/ImageModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "platform/foundation/UTF8.h"

namespace OrvaneAppKit {

namespace {

// A text shape is listed by this many of its first characters.
constexpr std::size_t paletteDisplayTextLength = 40;

// The plain symbol is the caller's choice for an object without a kind: a group passes "folder",
// an adornment "app.badge".
std::string paletteDisplayAdornmentSymbol(std::optional<OrvaneCore::AdornmentKind> kind, std::string plain)
{
    if (!kind)
        return plain;
    switch (*kind) {
    case OrvaneCore::AdornmentKind::slash:
        return "circle.slash";
    case OrvaneCore::AdornmentKind::badgePlate:
        return "app.badge";
    case OrvaneCore::AdornmentKind::enclosure:
        break;
    }
    return "circle.square";
}

std::string paletteDisplayLayerSymbol(const OrvaneCore::LayerModel& layer)
{
    switch (layer.role()) {
    case OrvaneCore::LayerRole::badge:
        return "app.badge";
    case OrvaneCore::LayerRole::slash:
        return "circle.slash";
    case OrvaneCore::LayerRole::enclosure:
        return "circle.square";
    case OrvaneCore::LayerRole::none:
        break;
    }
    return "square.stack.3d.up";
}

// The first characters of a UTF-8 text as the user counts them: a code point with the combining
// marks and joined characters that follow it counts once.
std::string paletteDisplayLeadingCharacters(const std::string& text, std::size_t count)
{
    // Tells whether a code point belongs to the character before it: combining marks, variation
    // selectors, the zero width joiner U+200D and the emoji skin tones.
    const auto extends = [](char32_t c) {
        return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF)
            || (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xFE20 && c <= 0xFE2F)
            || c == 0x200D || (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0100 && c <= 0xE01EF);
    };
    std::size_t end = 0;
    std::size_t seen = 0;
    bool joinNext = false;
    while (end < text.size()) {
        const auto decoded = platform::UTF8::decodeNext(text, end);
        const char32_t c = decoded.codePoint;
        // The first code point starts a character even if it is a mark, as there is nothing before
        // it to extend. One that follows a joiner is part of the same character, which keeps
        // joined emoji whole.
        const bool continues = end > 0 && (extends(c) || joinNext);
        if (!continues) {
            // The loop stops only where the next character would start, so the marks of the last
            // counted one are kept. With a count of 2, "e", U+0301, "b", "c" is cut before "c", at
            // byte 4.
            if (seen == count)
                break;
            ++seen;
        }
        joinNext = c == 0x200D;
        // Moving on by whole decoded lengths keeps the cut from falling inside a code point.
        end += decoded.length;
    }
    return text.substr(0, end);
}

} // namespace

std::string paletteObjectSymbolName(const KQFile::CollectableModelObject& object)
{
    if (const auto* layer = dynamic_cast<const OrvaneCore::LayerModel*>(&object))
        return paletteDisplayLayerSymbol(*layer);
    // A group with an adornment kind shows that kind's symbol, and an ordinary one shows a folder.
    if (const auto* group = dynamic_cast<const OrvaneCore::GroupModel*>(&object))
        return paletteDisplayAdornmentSymbol(group->adornmentKind(), "folder");
    if (dynamic_cast<const OrvaneCore::ClipMaskModel*>(&object))
        return "rectangle.on.rectangle";
    if (dynamic_cast<const OrvaneCore::ImageModel*>(&object))
        return "photo";
    if (dynamic_cast<const OrvaneCore::ProxyModel*>(&object))
        return "arrow.triangle.2.circlepath";
    if (const auto* adornment = dynamic_cast<const OrvaneCore::AdornmentModel*>(&object))
        return paletteDisplayAdornmentSymbol(adornment->kind(), "app.badge");
    if (dynamic_cast<const OrvaneCore::SlashModel*>(&object))
        return "circle.slash";
    if (const auto* shape = dynamic_cast<const OrvaneCore::ShapeModel*>(&object))
        return std::string(shape->geometry().symbolName());
    return "square";
}

std::string paletteObjectDisplayName(const KQFile::CollectableModelObject& object)
{
    if (const auto* layer = dynamic_cast<const OrvaneCore::LayerModel*>(&object))
        return layer->name();
    if (const auto* group = dynamic_cast<const OrvaneCore::GroupModel*>(&object))
        return group->name();
    if (dynamic_cast<const OrvaneCore::ClipMaskModel*>(&object))
        return "Clipping Group";
    if (const auto* image = dynamic_cast<const OrvaneCore::ImageModel*>(&object))
        return image->name();
    if (const auto* proxy = dynamic_cast<const OrvaneCore::ProxyModel*>(&object))
        return proxy->name();
    if (const auto* adornment = dynamic_cast<const OrvaneCore::AdornmentModel*>(&object))
        return adornment->name();
    if (const auto* slash = dynamic_cast<const OrvaneCore::SlashModel*>(&object))
        return slash->name();
    if (const auto* shape = dynamic_cast<const OrvaneCore::ShapeModel*>(&object)) {
        // The geometry is kept in a local because the text pointer below refers to it.
        const OrvaneCore::ShapeGeometry geometry = shape->geometry();
        // A text shape is listed by its content, cut without an ellipsis. An empty one falls back
        // to the shape's name, so that its row is not blank.
        if (const auto* text = geometry.as<OrvaneCore::TextGeometry>(); text && !text->string.empty())
            return paletteDisplayLeadingCharacters(text->string, paletteDisplayTextLength);
        return shape->name();
    }
    return "?";
}

std::string paletteNodeSymbolName(const PaletteNode& node)
{
    if (const auto* slot = node.slot())
        return slot->role() == KQCanvasCore::ClipRole::mask ? "rectangle.dashed" : "rectangle.stack";
    // The source layer may no longer be found; the row then shows the symbol of a layer without a
    // role.
    if (const auto* source = node.proxySourceLayer()) {
        const auto layer = source->layer();
        return layer ? paletteDisplayLayerSymbol(*layer) : "square.stack.3d.up";
    }
    if (node.subpath())
        return "point.topleft.down.curvedto.point.bottomright.up";
    const auto* object = node.object();
    return object ? paletteObjectSymbolName(*object) : "square";
}

std::string paletteNodeDisplayName(const PaletteNode& node)
{
    if (const auto* slot = node.slot())
        return slot->role() == KQCanvasCore::ClipRole::mask ? "Mask" : "Content";
    if (const auto* source = node.proxySourceLayer()) {
        const auto layer = source->layer();
        return layer ? layer->name() : "?";
    }
    // Ordinals count from 1, so the third subpath is titled "Subpath 3".
    if (const auto* subpath = node.subpath())
        return "Subpath " + std::to_string(subpath->ordinal());
    const auto* object = node.object();
    return object ? paletteObjectDisplayName(*object) : "?";
}

// Slots are answered first because they hold no model object and would otherwise end as "Object",
// as subpaths and layers shown under a proxy do.
std::string paletteNodeKindName(const PaletteNode& node)
{
    if (const auto* slot = node.slot())
        return slot->role() == KQCanvasCore::ClipRole::mask ? "Mask" : "Content";
    const auto* object = node.object();
    if (!object)
        return "Object";
    if (dynamic_cast<const OrvaneCore::LayerModel*>(object))
        return "Layer";
    if (dynamic_cast<const OrvaneCore::GroupModel*>(object))
        return "Group";
    if (dynamic_cast<const OrvaneCore::ClipMaskModel*>(object))
        return "Clipping Group";
    if (dynamic_cast<const OrvaneCore::ImageModel*>(object))
        return "Image";
    if (dynamic_cast<const OrvaneCore::ProxyModel*>(object))
        return "Proxy";
    if (dynamic_cast<const OrvaneCore::AdornmentModel*>(object))
        return "Adornment";
    if (dynamic_cast<const OrvaneCore::SlashModel*>(object))
        return "Slash";
    // A shape is named by its geometry. Kinds other than text, path and line share the word
    // "Shape".
    if (const auto* shape = dynamic_cast<const OrvaneCore::ShapeModel*>(object)) {
        switch (shape->geometryKind()) {
        case OrvaneCore::ShapeGeometry::Kind::text:
            return "Text";
        case OrvaneCore::ShapeGeometry::Kind::path:
            return "Path";
        case OrvaneCore::ShapeGeometry::Kind::line:
            return "Line";
        default:
            return "Shape";
        }
    }
    return "Object";
}

bool isPaletteNodeNameable(const PaletteNode& node)
{
    // The object is null for slots, subpaths and proxied layers. A dynamic_cast of null gives
    // null, so those rows come out as not nameable without a check of their own.
    const auto* object = node.object();
    return dynamic_cast<const OrvaneCore::LayerModel*>(object)
        || dynamic_cast<const OrvaneCore::GroupModel*>(object)
        || dynamic_cast<const OrvaneCore::ShapeModel*>(object)
        || dynamic_cast<const OrvaneCore::ProxyModel*>(object)
        || dynamic_cast<const OrvaneCore::AdornmentModel*>(object)
        || dynamic_cast<const OrvaneCore::SlashModel*>(object);
}

} // namespace OrvaneAppKit
