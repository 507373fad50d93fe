// Why SVG bytes could not be read into an XML tree: malformed XML (with the position at which the
// XML reader stopped), markup larger than the reader accepts (a tag or an attribute past its
// limits, with the same position), or a document without any element.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace KQCanvasSVG {

class SVGParseError : public std::exception {
public:
    enum class Kind { malformedXML, tooLarge, noRootElement };

    static SVGParseError malformedXML(std::int64_t line, std::int64_t column, std::string message);
    static SVGParseError tooLarge(std::int64_t line, std::int64_t column, std::string message);
    static SVGParseError noRootElement();

    Kind kind() const { return m_kind; }
    // malformedXML and tooLarge; lines and columns count from 1.
    std::int64_t line() const { return m_line; }
    std::int64_t column() const { return m_column; }
    const std::string& message() const { return m_message; }

    const char* what() const noexcept override { return m_description.c_str(); }

    friend bool operator==(const SVGParseError& a, const SVGParseError& b)
    {
        return a.m_kind == b.m_kind && a.m_line == b.m_line && a.m_column == b.m_column
            && a.m_message == b.m_message;
    }

private:
    SVGParseError(Kind kind, std::int64_t line, std::int64_t column, std::string message);

    Kind m_kind;
    std::int64_t m_line = 0;
    std::int64_t m_column = 0;
    std::string m_message;
    std::string m_description;
};

} // namespace KQCanvasSVG
