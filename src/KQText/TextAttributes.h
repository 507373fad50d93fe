// The attributes that style a stretch of text (our attribute dictionary): a key and a value of
// one of a few kinds. The readings that expect one kind of value answer none for another kind.
#pragma once

#include "platform/graphics/Color.h"
#include "platform/text/Font.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace KQText {

enum class TextAttributeKey {
    font,
    foregroundColor,
    // Points added after each character; 0 turns the font's own kerning off.
    kern,
    // An integer style; 0 is none, any other value draws a single line.
    underlineStyle,
    strikethroughStyle,
    // Points added after every character of the text, beside any kern.
    tracking,
    // An integer; 0 turns ligatures off.
    ligature,
    // An application's own description of a run, as text; carried through edits, never read here.
    runStyle,
};

using TextAttributeValue = std::variant<platform::Font, platform::Color, double, std::int64_t, std::string>;

struct TextAttributes {
    std::map<TextAttributeKey, TextAttributeValue> values;

    const TextAttributeValue* find(TextAttributeKey key) const;
    // The value, or none to remove the key.
    void set(TextAttributeKey key, std::optional<TextAttributeValue> value);
    TextAttributes with(TextAttributeKey key, std::optional<TextAttributeValue> value) const;

    // None when the key is absent or holds another kind of value.
    std::optional<platform::Font> font() const;
    std::optional<platform::Color> foregroundColor() const;
    // A double or an integer value.
    std::optional<double> number(TextAttributeKey key) const;
    // Underline or strikethrough: an integer other than 0.
    bool hasLineStyle(TextAttributeKey key) const;

    friend bool operator==(const TextAttributes&, const TextAttributes&) = default;
};

} // namespace KQText

template<> struct std::hash<KQText::TextAttributes> {
    std::size_t operator()(const KQText::TextAttributes& attributes) const noexcept;
};
