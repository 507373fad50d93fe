/*
 * Sorts events into button presses, releases and drags for the left, right and other buttons
 * alike, and hashes an event by mixing selected fields in a fixed order.
 */
#include "platform/ui/InputEvent.h"

namespace platform {

bool InputEvent::isMouseDown() const
{
    return type == Type::leftMouseDown || type == Type::rightMouseDown || type == Type::otherMouseDown;
}

bool InputEvent::isMouseUp() const
{
    return type == Type::leftMouseUp || type == Type::rightMouseUp || type == Type::otherMouseUp;
}

bool InputEvent::isMouseDragged() const
{
    return type == Type::leftMouseDragged || type == Type::rightMouseDragged
        || type == Type::otherMouseDragged;
}

} // namespace platform

// Events that differ only in fields left out here, such as pressure or buttonNumber, share a hash
// and are told apart by ==.
std::size_t std::hash<platform::InputEvent>::operator()(const platform::InputEvent& event) const noexcept
{
    std::size_t seed = std::hash<int> {}(static_cast<int>(event.type));
    platform::hashCombineDouble(seed, event.timestamp);
    platform::hashCombine(seed, std::hash<platform::Point> {}(event.location));
    platform::hashCombine(seed, static_cast<std::size_t>(event.modifierFlags));
    platform::hashCombine(seed, event.keyCode);
    platform::hashCombine(seed, std::hash<std::string> {}(event.characters));
    platform::hashCombine(seed, static_cast<std::size_t>(event.clickCount));
    return seed;
}
