#pragma once

// The key that triggers a menu item or a button from the keyboard: the characters of the key as
// typed without modifiers, and the modifiers that must be held. An upper-case letter means Shift
// as well ("Z" with Command is Shift-Command-Z).

#include "platform/ui/InputEvent.h"
#include "platform/ui/ModifierFlags.h"

#include <string>

namespace platform {

struct KeyEquivalent {
    std::string key;
    ModifierFlags modifiers = ModifierFlags::command;

    bool isEmpty() const { return key.empty(); }
    // The modifiers with the Shift that an upper-case letter implies.
    ModifierFlags effectiveModifiers() const;
    // The key in lower case.
    std::string baseKey() const;
    // Whether a key-down event presses this equivalent: the same key and exactly these modifiers.
    bool matches(const InputEvent& event) const;

    friend bool operator==(const KeyEquivalent&, const KeyEquivalent&) = default;
};

// Characters that stand for keys without a printable character, as key equivalents and in
// InputEvent's characters (UTF-8).
namespace FunctionKey {
inline constexpr const char* upArrow = "\uF700";
inline constexpr const char* downArrow = "\uF701";
inline constexpr const char* leftArrow = "\uF702";
inline constexpr const char* rightArrow = "\uF703";
inline constexpr const char* forwardDelete = "\uF728";
inline constexpr const char* home = "\uF729";
inline constexpr const char* end = "\uF72B";
inline constexpr const char* pageUp = "\uF72C";
inline constexpr const char* pageDown = "\uF72D";
inline constexpr const char* backspace = "\x7F";
} // namespace FunctionKey

} // namespace platform

template<> struct std::hash<platform::KeyEquivalent> {
    std::size_t operator()(const platform::KeyEquivalent& value) const noexcept
    {
        return std::hash<std::string> {}(value.key) ^ (static_cast<std::size_t>(value.modifiers) << 1);
    }
};
