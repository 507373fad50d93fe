#pragma once

// The modifier keys held during an input event, named as the editor's commands name them:
// Command (the Ctrl key on this platform), Option (Alt), Control (Meta) and Shift.

#include <cstdint>
#include <functional>

namespace platform {

enum class ModifierFlags : std::uint32_t {
    none = 0,
    capsLock = 1u << 16,
    shift = 1u << 17,
    control = 1u << 18,
    option = 1u << 19,
    command = 1u << 20,
    numericPad = 1u << 21,
    function = 1u << 23,
};

constexpr ModifierFlags operator|(ModifierFlags a, ModifierFlags b)
{
    return static_cast<ModifierFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr ModifierFlags operator&(ModifierFlags a, ModifierFlags b)
{
    return static_cast<ModifierFlags>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr ModifierFlags& operator|=(ModifierFlags& a, ModifierFlags b)
{
    return a = a | b;
}
constexpr bool contains(ModifierFlags flags, ModifierFlags wanted)
{
    return (flags & wanted) == wanted;
}

// The flags that change what a key command means; caps lock, the keypad and the function key
// do not.
constexpr ModifierFlags deviceIndependentCommandFlags
    = ModifierFlags::shift | ModifierFlags::control | ModifierFlags::option | ModifierFlags::command;

} // namespace platform
