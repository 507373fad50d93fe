/*
 * Compares a key-down event with a shortcut after bringing both to a lower-case key plus explicit
 * modifiers, so "Z" with Command becomes "z" with Shift and Command.
 */
#include "platform/ui/KeyEquivalent.h"

namespace platform {

namespace {

bool isUpperLetter(const std::string& key)
{
    return key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z';
}

std::string lowered(std::string text)
{
    // Only single ASCII letters change; the multi-byte function keys pass through untouched.
    if (text.size() == 1 && text[0] >= 'A' && text[0] <= 'Z')
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

} // namespace

ModifierFlags KeyEquivalent::effectiveModifiers() const
{
    return isUpperLetter(key) ? modifiers | ModifierFlags::shift : modifiers;
}

std::string KeyEquivalent::baseKey() const
{
    return lowered(key);
}

bool KeyEquivalent::matches(const InputEvent& event) const
{
    if (isEmpty() || event.type != InputEvent::Type::keyDown)
        return false;
    // Equality, not inclusion: an extra Option held down prevents the match.
    if ((event.modifierFlags & deviceIndependentCommandFlags) != effectiveModifiers())
        return false;
    return lowered(event.charactersIgnoringModifiers) == baseKey();
}

} // namespace platform
