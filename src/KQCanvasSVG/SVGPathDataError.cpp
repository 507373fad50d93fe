#include "KQCanvasSVG/SVGPathDataError.h"

#include "platform/foundation/UTF8.h"

#include <fmt/format.h>

namespace KQCanvasSVG {

SVGPathDataError::SVGPathDataError(Kind kind, char32_t character, std::int64_t position)
    : m_kind(kind)
    , m_character(character)
    , m_position(position)
{
    switch (kind) {
    case Kind::unexpectedCharacter: {
        std::string text;
        platform::UTF8::append(text, character);
        m_message = fmt::format("unexpected character \"{}\" at {}", text, position);
        break;
    }
    case Kind::expectedNumber:
        m_message = fmt::format("expected a number at {}", position);
        break;
    case Kind::expectedCommand:
        m_message = fmt::format("expected a command at {}", position);
        break;
    case Kind::dataMustBeginWithMoveTo:
        m_message = "path data must begin with a moveto";
        break;
    }
}

SVGPathDataError SVGPathDataError::unexpectedCharacter(char32_t character, std::int64_t at)
{
    return SVGPathDataError(Kind::unexpectedCharacter, character, at);
}

SVGPathDataError SVGPathDataError::expectedNumber(std::int64_t at)
{
    return SVGPathDataError(Kind::expectedNumber, 0, at);
}

SVGPathDataError SVGPathDataError::expectedCommand(std::int64_t at)
{
    return SVGPathDataError(Kind::expectedCommand, 0, at);
}

SVGPathDataError SVGPathDataError::dataMustBeginWithMoveTo()
{
    return SVGPathDataError(Kind::dataMustBeginWithMoveTo, 0, 0);
}

} // namespace KQCanvasSVG
