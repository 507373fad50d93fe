#include "KQCanvasSVG/SVGParseError.h"

#include <fmt/format.h>

namespace KQCanvasSVG {

SVGParseError::SVGParseError(Kind kind, std::int64_t line, std::int64_t column, std::string message)
    : m_kind(kind)
    , m_line(line)
    , m_column(column)
    , m_message(std::move(message))
{
    switch (kind) {
    case Kind::noRootElement:
        m_description = "the document has no root element";
        break;
    case Kind::tooLarge:
        m_description = fmt::format("the file is larger than the reader accepts at line {}, column {}: {}",
            m_line, m_column, m_message);
        break;
    case Kind::malformedXML:
        m_description = fmt::format("malformed XML at line {}, column {}: {}", m_line, m_column, m_message);
        break;
    }
}

SVGParseError SVGParseError::malformedXML(std::int64_t line, std::int64_t column, std::string message)
{
    return {Kind::malformedXML, line, column, std::move(message)};
}

SVGParseError SVGParseError::tooLarge(std::int64_t line, std::int64_t column, std::string message)
{
    return {Kind::tooLarge, line, column, std::move(message)};
}

SVGParseError SVGParseError::noRootElement()
{
    return {Kind::noRootElement, 0, 0, {}};
}

} // namespace KQCanvasSVG
