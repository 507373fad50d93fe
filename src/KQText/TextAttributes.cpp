/*
 * Stores, looks up and hashes typed text attributes. The typed readings go through find and then
 * ask the variant for the kind they expect, so a missing key and a value of another kind give the
 * same answer: none, or false for a line style. A changed copy is made by running set on it, which
 * leaves the original alone.
 */
#include "KQText/TextAttributes.h"

#include "platform/graphics/HashCombine.h"

namespace KQText {

// The result points into the map. Adding other keys leaves it valid; erasing its key or destroying
// the attributes does not.
const TextAttributeValue* TextAttributes::find(TextAttributeKey key) const
{
    const auto found = values.find(key);
    return found == values.end() ? nullptr : &found->second;
}

void TextAttributes::set(TextAttributeKey key, std::optional<TextAttributeValue> value)
{
    if (value)
        values.insert_or_assign(key, std::move(*value));
    else
        values.erase(key);
}

TextAttributes TextAttributes::with(TextAttributeKey key, std::optional<TextAttributeValue> value) const
{
    TextAttributes copy = *this;
    copy.set(key, std::move(value));
    return copy;
}

std::optional<platform::Font> TextAttributes::font() const
{
    const TextAttributeValue* value = find(TextAttributeKey::font);
    if (const auto* font = value ? std::get_if<platform::Font>(value) : nullptr)
        return *font;
    return std::nullopt;
}

std::optional<platform::Color> TextAttributes::foregroundColor() const
{
    const TextAttributeValue* value = find(TextAttributeKey::foregroundColor);
    if (const auto* color = value ? std::get_if<platform::Color>(value) : nullptr)
        return *color;
    return std::nullopt;
}

// A kern stored as the integer 2 reads as 2.0, so callers need not care which of the two kinds was
// set.
std::optional<double> TextAttributes::number(TextAttributeKey key) const
{
    const TextAttributeValue* value = find(key);
    if (!value)
        return std::nullopt;
    if (const auto* real = std::get_if<double>(value))
        return *real;
    if (const auto* integer = std::get_if<std::int64_t>(value))
        return static_cast<double>(*integer);
    return std::nullopt;
}

// Only integers count here: a double 1.0 gives false.
bool TextAttributes::hasLineStyle(TextAttributeKey key) const
{
    const TextAttributeValue* value = find(key);
    const auto* integer = value ? std::get_if<std::int64_t>(value) : nullptr;
    return integer && *integer != 0;
}

} // namespace KQText

std::size_t std::hash<KQText::TextAttributes>::operator()(
    const KQText::TextAttributes& attributes) const noexcept
{
    // The map is walked in key order, so equal attributes hash alike whatever order they were set
    // in.
    std::size_t seed = 0;
    for (const auto& [key, value] : attributes.values) {
        platform::hashCombine(seed, static_cast<int>(key));
        platform::hashCombine(seed, std::hash<KQText::TextAttributeValue> {}(value));
    }
    return seed;
}
