#include "KQCanvasSVG/SVGPathData.h"

#include "KQCanvasSVG/SVGNumberText.h"
#include "platform/foundation/UTF8.h"
#include "platform/graphics/Finite.h"
#include "platform/graphics/GraphicsPathBuilder.h"
#include "vector-scene/StrictNumber.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace KQCanvasSVG {

using KQCanvasCore::CubicSegment;
using KQCanvasCore::FillRule;
using KQCanvasCore::Path;
using platform::Point;

namespace {

constexpr double pi = 3.141592653589793;

bool isSeparator(char32_t c)
{
    return c == ' ' || c == ',' || c == '\n' || c == '\t' || c == '\r';
}

bool isCommandLetter(char32_t c)
{
    static constexpr std::u32string_view letters = U"MmLlHhVvCcSsQqTtAaZz";
    return letters.find(c) != std::u32string_view::npos;
}

bool isDigit(char32_t c)
{
    return c >= '0' && c <= '9';
}

char32_t upper(char32_t c)
{
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

// The signed angle from a to b.
double vectorAngle(Point a, Point b)
{
    const double dot = a.x * b.x + a.y * b.y;
    const double lengths = std::hypot(a.x, a.y) * std::hypot(b.x, b.y);
    double cosine = dot / lengths;
    cosine = std::max(-1.0, std::min(1.0, cosine));
    const double angle = std::acos(cosine);
    return a.x * b.y - a.y * b.x < 0 ? -angle : angle;
}

struct Scanner {
    // The text as given: every character path data is made of is ASCII, so the scanner steps
    // through bytes and counts code points only to report where an error is.
    std::string_view chars;
    std::size_t i = 0;
    platform::GraphicsPathBuilder cg;
    Point current {0, 0};
    Point subpathStart {0, 0};
    std::optional<char32_t> lastCommand;
    std::optional<Point> lastControl;
    bool open = false;
    // The current subpath has a segment since its move or the last close.
    bool hasSegment = false;
    bool keepsZeroLengthSubpaths = false;

    // A byte as a code point when it is ASCII; lead and continuation bytes never match any
    // character the scanner looks for.
    char32_t at(std::size_t index) const { return static_cast<unsigned char>(chars[index]); }
    std::int64_t positionOf(std::size_t offset) const
    {
        return static_cast<std::int64_t>(platform::UTF8::codePointCount(chars.substr(0, offset)));
    }
    std::int64_t position() const { return positionOf(i); }
    char32_t character() const { return platform::UTF8::decodeNext(chars, i).codePoint; }
    bool atEnd() const { return i >= chars.size(); }

    void skipSeparators()
    {
        while (!atEnd() && isSeparator(at(i)))
            ++i;
    }

    char32_t readCommand()
    {
        if (isCommandLetter(at(i)))
            return at(i++);
        if (!lastCommand)
            throw SVGPathDataError::expectedCommand(position());
        switch (*lastCommand) {
        case 'M':
            return 'L';
        case 'm':
            return 'l';
        case 'Z':
        case 'z':
            throw SVGPathDataError::unexpectedCharacter(character(), position());
        default:
            return *lastCommand;
        }
    }

    double readNumber()
    {
        skipSeparators();
        const std::size_t start = i;
        std::string text;
        if (!atEnd() && (at(i) == '+' || at(i) == '-'))
            text.push_back(static_cast<char>(at(i++)));
        bool hasDigits = false;
        while (!atEnd() && isDigit(at(i))) {
            text.push_back(static_cast<char>(at(i++)));
            hasDigits = true;
        }
        if (!atEnd() && at(i) == '.') {
            text.push_back(static_cast<char>(at(i++)));
            while (!atEnd() && isDigit(at(i))) {
                text.push_back(static_cast<char>(at(i++)));
                hasDigits = true;
            }
        }
        if (!hasDigits)
            throw SVGPathDataError::expectedNumber(positionOf(start));
        if (!atEnd() && (at(i) == 'e' || at(i) == 'E')) {
            text.push_back(static_cast<char>(at(i++)));
            if (!atEnd() && (at(i) == '+' || at(i) == '-'))
                text.push_back(static_cast<char>(at(i++)));
            bool hasExponentDigits = false;
            while (!atEnd() && isDigit(at(i))) {
                text.push_back(static_cast<char>(at(i++)));
                hasExponentDigits = true;
            }
            if (!hasExponentDigits)
                throw SVGPathDataError::expectedNumber(positionOf(start));
        }
        // A value beyond the double range counts as no number.
        const std::optional<double> value = KQVectorScene::strictNumber(text);
        if (!value)
            throw SVGPathDataError::expectedNumber(positionOf(start));
        return *value;
    }

    bool readFlag()
    {
        skipSeparators();
        if (atEnd())
            throw SVGPathDataError::expectedNumber(position());
        const char32_t c = at(i);
        if (c != '0' && c != '1')
            throw SVGPathDataError::unexpectedCharacter(character(), position());
        ++i;
        return c == '1';
    }

    // Two numbers plus the offset; a point that overflows the double range counts as no number.
    Point readPoint(Point offset)
    {
        skipSeparators();
        const std::size_t start = i;
        const double x = readNumber();
        const double y = readNumber();
        const Point point {x + offset.x, y + offset.y};
        if (!isFinite(point))
            throw SVGPathDataError::expectedNumber(positionOf(start));
        return point;
    }

    double readCoordinate(double offset)
    {
        skipSeparators();
        const std::size_t start = i;
        const double value = readNumber() + offset;
        if (!std::isfinite(value))
            throw SVGPathDataError::expectedNumber(positionOf(start));
        return value;
    }

    void lineTo(Point p)
    {
        cg.lineTo(p);
        current = p;
        lastControl.reset();
        open = true;
        hasSegment = true;
    }

    void perform(char32_t command)
    {
        const bool relative = command >= 'a' && command <= 'z';
        const Point o = relative ? current : Point {0, 0};
        switch (upper(command)) {
        case 'M': {
            const Point p = readPoint(o);
            cg.moveTo(p);
            current = p;
            subpathStart = p;
            lastControl.reset();
            open = true;
            hasSegment = false;
            break;
        }
        case 'L':
            lineTo(readPoint(o));
            break;
        case 'H':
            lineTo({readCoordinate(o.x), current.y});
            break;
        case 'V':
            lineTo({current.x, readCoordinate(o.y)});
            break;
        case 'C': {
            const Point c1 = readPoint(o);
            const Point c2 = readPoint(o);
            const Point p = readPoint(o);
            curveTo(c1, c2, p);
            break;
        }
        case 'S': {
            const Point c2 = readPoint(o);
            const Point p = readPoint(o);
            const bool follows
                = lastCommand && std::u32string_view(U"CcSs").find(*lastCommand) != std::u32string_view::npos;
            const Point c1 = follows && lastControl ? current * 2 - *lastControl : current;
            curveTo(c1, c2, p);
            break;
        }
        case 'Q': {
            const Point c = readPoint(o);
            const Point p = readPoint(o);
            quadTo(c, p);
            break;
        }
        case 'T': {
            const Point p = readPoint(o);
            const bool follows
                = lastCommand && std::u32string_view(U"QqTt").find(*lastCommand) != std::u32string_view::npos;
            const Point c = follows && lastControl ? current * 2 - *lastControl : current;
            quadTo(c, p);
            break;
        }
        case 'A':
            appendArc(o);
            lastControl.reset();
            break;
        case 'Z':
            if (open) {
                if (!hasSegment && keepsZeroLengthSubpaths)
                    cg.lineTo(subpathStart);
                cg.close();
            }
            current = subpathStart;
            lastControl.reset();
            open = false;
            hasSegment = false;
            break;
        default:
            throw SVGPathDataError::expectedCommand(position());
        }
    }

    void curveTo(Point c1, Point c2, Point p)
    {
        cg.curveTo(c1, c2, p);
        current = p;
        lastControl = c2;
        open = true;
        hasSegment = true;
    }

    void quadTo(Point c, Point p)
    {
        cg.quadTo(c, p);
        current = p;
        lastControl = c;
        open = true;
        hasSegment = true;
    }

    void appendArc(Point o)
    {
        double rx = readNumber();
        double ry = readNumber();
        const double rotation = readNumber();
        const bool largeArc = readFlag();
        const bool sweep = readFlag();
        const Point p = readPoint(o);
        const Point s = current;
        open = true;
        current = p;
        // An arc to its own start point is left out, as if it were not there.
        hasSegment = hasSegment || p != s;
        if (rx == 0 || ry == 0 || p == s) {
            if (p != s)
                cg.curveTo(s, p, p);
            return;
        }
        rx = std::abs(rx);
        ry = std::abs(ry);
        const double phi = rotation * pi / 180;
        const double cosPhi = std::cos(phi);
        const double sinPhi = std::sin(phi);
        const double hx = (s.x - p.x) * 0.5;
        const double hy = (s.y - p.y) * 0.5;
        const double x1 = cosPhi * hx + sinPhi * hy;
        const double y1 = -sinPhi * hx + cosPhi * hy;
        const double lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
        if (lambda > 1) {
            rx *= std::sqrt(lambda);
            ry *= std::sqrt(lambda);
        }
        const double rx2 = rx * rx;
        const double ry2 = ry * ry;
        // Scaled radii just reach the end points, so the centre is their midpoint; computing the
        // difference would only leave rounding noise that the square root magnifies.
        double numerator = lambda >= 1 ? 0 : rx2 * ry2 - rx2 * y1 * y1 - ry2 * x1 * x1;
        if (!(numerator > 0))
            numerator = 0;
        const double denominator = rx2 * y1 * y1 + ry2 * x1 * x1;
        double k = std::sqrt(numerator / denominator);
        if (largeArc == sweep)
            k = -k;
        const double cxPrime = k * rx * y1 / ry;
        const double cyPrime = -k * ry * x1 / rx;
        const Point center {cosPhi * cxPrime - sinPhi * cyPrime + (s.x + p.x) * 0.5,
            sinPhi * cxPrime + cosPhi * cyPrime + (s.y + p.y) * 0.5};
        const Point u {(x1 - cxPrime) / rx, (y1 - cyPrime) / ry};
        const Point v {(-x1 - cxPrime) / rx, (-y1 - cyPrime) / ry};
        const double theta1 = vectorAngle({1, 0}, u);
        double delta = vectorAngle(u, v);
        if (sweep && delta < 0)
            delta += 6.283185307179586;
        else if (!sweep && delta > 0)
            delta -= 6.283185307179586;
        const int count = std::max(1, static_cast<int>(std::ceil(std::abs(delta) / 1.5707963267948966)));
        const double step = delta / count;
        const double t = 1.3333333333333333 * std::tan(0.25 * step);
        const auto ellipsePoint = [&](double theta) {
            const double x = rx * std::cos(theta);
            const double y = ry * std::sin(theta);
            return Point {center.x + cosPhi * x - sinPhi * y, center.y + sinPhi * x + cosPhi * y};
        };
        const auto derivative = [&](double theta) {
            const double x = -rx * std::sin(theta);
            const double y = ry * std::cos(theta);
            return Point {cosPhi * x - sinPhi * y, sinPhi * x + cosPhi * y};
        };
        std::vector<CubicSegment> segments;
        double theta = theta1;
        Point from = ellipsePoint(theta);
        bool finite = std::isfinite(step) && std::isfinite(t) && isFinite(from);
        for (int segment = 0; segment < count && finite; ++segment) {
            const double next = theta + step;
            const Point to = ellipsePoint(next);
            const CubicSegment cubic {from, from + derivative(theta) * t, to - derivative(next) * t, to};
            finite = isFinite(cubic.control1) && isFinite(cubic.control2) && isFinite(to);
            segments.push_back(cubic);
            theta = next;
            from = to;
        }
        if (!finite) {
            // Radii or coordinates too large to compute with: keep the end point reachable with a
            // straight segment rather than writing non-finite points.
            cg.curveTo(s, p, p);
            return;
        }
        // The last computed point differs from the end point read by rounding only; ending exactly
        // there keeps following segments and closing edges free of slivers.
        segments.back().end = p;
        for (const CubicSegment& cubic : segments)
            cg.curveTo(cubic.control1, cubic.control2, cubic.end);
    }
};

} // namespace

namespace {

// Throws at the first error; what was read before it stays in the scanner's path.
void scan(Scanner& scanner, std::string_view text)
{
    scanner.chars = text;
    scanner.skipSeparators();
    if (!scanner.atEnd() && scanner.at(scanner.i) != 'M' && scanner.at(scanner.i) != 'm')
        throw SVGPathDataError::dataMustBeginWithMoveTo();
    while (true) {
        scanner.skipSeparators();
        if (scanner.atEnd())
            break;
        const char32_t command = scanner.readCommand();
        scanner.perform(command);
        scanner.lastCommand = command;
    }
}

} // namespace

Path SVGPathData::parse(std::string_view text, FillRule fillRule, ZeroLengthSubpaths zeroLength)
{
    Scanner scanner;
    scanner.keepsZeroLengthSubpaths = zeroLength == ZeroLengthSubpaths::keep;
    scan(scanner, text);
    return Path(scanner.cg.build(), fillRule);
}

SVGPathData::Prefix SVGPathData::parsePrefix(
    std::string_view text, FillRule fillRule, ZeroLengthSubpaths zeroLength)
{
    Scanner scanner;
    scanner.keepsZeroLengthSubpaths = zeroLength == ZeroLengthSubpaths::keep;
    std::optional<SVGPathDataError> error;
    try {
        scan(scanner, text);
    } catch (const SVGPathDataError& caught) {
        error = caught;
    }
    return {Path(scanner.cg.build(), fillRule), std::move(error)};
}

std::string SVGPathData::string(const Path& path)
{
    std::string text;
    const auto point = [&](Point p) {
        text += exactNumberText(p.x);
        text += ' ';
        text += exactNumberText(p.y);
    };
    for (const KQCanvasCore::Subpath& subpath : path.subpaths) {
        if (subpath.segments.empty())
            continue;
        const bool finite
            = std::all_of(subpath.segments.begin(), subpath.segments.end(), [](const CubicSegment& s) {
                  return isFinite(s.start) && isFinite(s.control1) && isFinite(s.control2) && isFinite(s.end);
              });
        if (!finite)
            continue;
        text += 'M';
        point(subpath.segments.front().start);
        for (const CubicSegment& segment : subpath.segments) {
            // Only a segment in a line's own form is written as one: a curve whose controls lie
            // close to its chord, or on it beyond an end, still has a shape of its own.
            if ((segment.control1 == segment.start || segment.control1 == segment.end)
                && (segment.control2 == segment.start || segment.control2 == segment.end)) {
                text += 'L';
                point(segment.end);
            } else {
                text += 'C';
                point(segment.control1);
                text += ' ';
                point(segment.control2);
                text += ' ';
                point(segment.end);
            }
        }
        if (subpath.isClosed)
            text += 'Z';
    }
    return text;
}

} // namespace KQCanvasSVG
