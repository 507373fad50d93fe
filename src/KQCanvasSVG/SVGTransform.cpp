#include "KQCanvasSVG/SVGTransform.h"

#include "platform/foundation/UTF8.h"
#include "platform/text/UnicodeProperties.h"
#include "vector-scene/StrictNumber.h"

#include <cmath>
#include <fmt/format.h>
#include <optional>

namespace KQCanvasSVG {

SVGTransformError::SVGTransformError(
    Kind kind, std::string function, std::int64_t count, std::int64_t position)
    : m_kind(kind)
    , m_function(std::move(function))
    , m_count(count)
    , m_position(position)
{
    switch (kind) {
    case Kind::unknownFunction:
        m_message = fmt::format("unknown transform function \"{}\"", m_function);
        break;
    case Kind::wrongArgumentCount:
        m_message = fmt::format("transform function \"{}\" takes no {} arguments", m_function, m_count);
        break;
    case Kind::malformed:
        m_message = fmt::format("malformed transform list at {}", m_position);
        break;
    }
}

SVGTransformError SVGTransformError::unknownFunction(std::string function)
{
    return {Kind::unknownFunction, std::move(function), 0, 0};
}

SVGTransformError SVGTransformError::wrongArgumentCount(std::string function, std::int64_t count)
{
    return {Kind::wrongArgumentCount, std::move(function), count, 0};
}

SVGTransformError SVGTransformError::malformed(std::int64_t at)
{
    return {Kind::malformed, {}, 0, at};
}

namespace {

class Scanner {
public:
    explicit Scanner(std::string_view text)
        : m_text(platform::UTF8::decode(text))
    {
    }

    bool atEnd() const { return m_position >= m_text.size(); }
    char32_t current() const { return m_text[m_position]; }
    std::int64_t position() const { return static_cast<std::int64_t>(m_position); }
    void advance() { ++m_position; }

    void skipSeparators()
    {
        while (!atEnd() && isSeparator(current()))
            advance();
    }

    std::string readName()
    {
        std::u32string name;
        while (!atEnd() && platform::UnicodeProperties::isLetter(current())) {
            name.push_back(current());
            advance();
        }
        return platform::UTF8::encode(name);
    }

    // A sign, digits, an optional fraction and an optional exponent; consumes what it looked at
    // even when no number results.
    std::optional<double> scanNumber()
    {
        std::string collected;
        if (!atEnd() && (current() == U'+' || current() == U'-')) {
            collected.push_back(static_cast<char>(current()));
            advance();
        }
        bool sawDigit = collectDigits(collected);
        if (!atEnd() && current() == U'.') {
            collected.push_back('.');
            advance();
            sawDigit = collectDigits(collected) || sawDigit;
        }
        if (!sawDigit)
            return std::nullopt;
        if (!atEnd() && (current() == U'e' || current() == U'E')) {
            collected.push_back('e');
            advance();
            if (!atEnd() && (current() == U'+' || current() == U'-')) {
                collected.push_back(static_cast<char>(current()));
                advance();
            }
            collectDigits(collected);
        }
        return KQVectorScene::strictNumber(collected);
    }

private:
    static bool isSeparator(char32_t c)
    {
        return c == U' ' || c == U',' || c == U'\n' || c == U'\t' || c == U'\r';
    }

    bool collectDigits(std::string& collected)
    {
        bool any = false;
        while (!atEnd() && current() >= U'0' && current() <= U'9') {
            collected.push_back(static_cast<char>(current()));
            advance();
            any = true;
        }
        return any;
    }

    std::u32string m_text;
    std::size_t m_position = 0;
};

constexpr double degreesToRadians = 3.141592653589793 / 180;

platform::AffineTransform rotation(double degrees)
{
    double angle = degrees * degreesToRadians;
    double cosine = std::cos(angle);
    double sine = std::sin(angle);
    return {cosine, sine, -sine, cosine, 0, 0};
}

} // namespace

platform::AffineTransform SVGTransform::transform(std::string_view name, const std::vector<double>& arguments)
{
    auto count = arguments.size();
    auto wrongCount = [&] {
        return SVGTransformError::wrongArgumentCount(std::string(name), static_cast<std::int64_t>(count));
    };
    if (name == "matrix") {
        if (count != 6)
            throw wrongCount();
        return {arguments[0], arguments[1], arguments[2], arguments[3], arguments[4], arguments[5]};
    }
    if (name == "translate") {
        if (count != 1 && count != 2)
            throw wrongCount();
        return platform::AffineTransform::translation(arguments[0], count == 2 ? arguments[1] : 0);
    }
    if (name == "scale") {
        if (count != 1 && count != 2)
            throw wrongCount();
        return platform::AffineTransform::scale(arguments[0], count == 2 ? arguments[1] : arguments[0]);
    }
    if (name == "rotate") {
        if (count != 1 && count != 3)
            throw wrongCount();
        auto turn = rotation(arguments[0]);
        if (count == 1)
            return turn;
        double cx = arguments[1];
        double cy = arguments[2];
        return platform::AffineTransform::translation(-cx, -cy).concatenating(turn).concatenating(
            platform::AffineTransform::translation(cx, cy));
    }
    if (name == "skewX" || name == "skewY") {
        if (count != 1)
            throw wrongCount();
        double tangent = std::tan(arguments[0] * degreesToRadians);
        return name == "skewX" ? platform::AffineTransform {1, 0, tangent, 1, 0, 0}
                               : platform::AffineTransform {1, tangent, 0, 1, 0, 0};
    }
    throw SVGTransformError::unknownFunction(std::string(name));
}

platform::AffineTransform SVGTransform::parse(std::string_view text)
{
    Scanner scanner(text);
    platform::AffineTransform result;
    scanner.skipSeparators();
    while (!scanner.atEnd()) {
        auto name = scanner.readName();
        if (name.empty())
            throw SVGTransformError::malformed(scanner.position());
        scanner.skipSeparators();
        if (scanner.atEnd() || scanner.current() != U'(')
            throw SVGTransformError::malformed(scanner.position());
        scanner.advance();
        std::vector<double> arguments;
        while (true) {
            scanner.skipSeparators();
            if (scanner.atEnd() || scanner.current() == U')')
                break;
            auto number = scanner.scanNumber();
            if (!number)
                break;
            arguments.push_back(*number);
        }
        scanner.skipSeparators();
        if (scanner.atEnd() || scanner.current() != U')')
            throw SVGTransformError::malformed(scanner.position());
        scanner.advance();
        result = transform(name, arguments).concatenating(result);
        scanner.skipSeparators();
    }
    return result;
}

} // namespace KQCanvasSVG
