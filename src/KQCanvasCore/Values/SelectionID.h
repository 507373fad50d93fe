// The key that names one selected thing, either a whole canvas item or one element (an anchor
// point, a subpath) inside an item, and the protocol of everything that can be selected.
#pragma once

#include "platform/foundation/UUID.h"

#include <cstddef>
#include <functional>

namespace KQCanvasCore {

struct SelectionID {
    enum class Kind { item, element };

    Kind kind = Kind::item;
    // The item's id for an item key, the host item's id for an element key.
    platform::UUID host;
    // The element's own id inside the host; unused (all zero) for an item key.
    platform::UUID element;

    static SelectionID item(platform::UUID id) { return {Kind::item, id, {}}; }
    static SelectionID makeElement(platform::UUID host, platform::UUID element)
    {
        return {Kind::element, host, element};
    }

    bool isItem() const { return kind == Kind::item; }
    bool isElement() const { return kind == Kind::element; }
    // The item's id of an item key.
    const platform::UUID& itemID() const { return host; }

    friend bool operator==(const SelectionID&, const SelectionID&) = default;
};

class Selectable {
public:
    virtual ~Selectable() = default;
    virtual SelectionID selectionID() const = 0;
};

} // namespace KQCanvasCore

template<> struct std::hash<KQCanvasCore::SelectionID> {
    std::size_t operator()(const KQCanvasCore::SelectionID& id) const noexcept
    {
        std::size_t seed = static_cast<std::size_t>(id.kind);
        const std::hash<platform::UUID> hashUUID;
        seed ^= hashUUID(id.host) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
        if (id.isElement())
            seed ^= hashUUID(id.element) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
        return seed;
    }
};
