#pragma once

// Four-character codes as scripts exchange them: an unsigned 32-bit number whose most significant
// byte is the first character.

#include <cstdint>
#include <string>
#include <string_view>

namespace KQFileScripting {

constexpr std::uint32_t fourCharCode(std::string_view text)
{
    std::uint32_t code = 0;
    for (std::size_t index = 0; index < 4; ++index)
        code = (code << 8) | (index < text.size() ? static_cast<unsigned char>(text[index]) : 0u);
    return code;
}

inline std::string fourCharText(std::uint32_t code)
{
    std::string text(4, '\0');
    for (int index = 0; index < 4; ++index)
        text[static_cast<std::size_t>(index)] = static_cast<char>((code >> (24 - 8 * index)) & 0xffu);
    return text;
}

} // namespace KQFileScripting
