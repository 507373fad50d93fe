/*
 * Turns SVG path text into paths and loads icon fixtures as outlines in a common 100-unit box. A
 * scanner hands out letters, numbers and flags; the parser loop keeps the current point, the
 * subpath start and the last control point between commands, and feeds a path builder. Arcs are
 * converted to cubic curves on the way. Malformed input anywhere gives no path at all rather than
 * a partial one, and an icon fails if one of its path attributes does.
 */
#include "support/SvgPathData.h"

#include "platform/graphics/GraphicsPathBuilder.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <fstream>
#include <numbers>
#include <sstream>
#include <vector>

namespace KQCanvasCore::TestSupport {

using platform::Point;

namespace {

// A cursor over the text, which must outlive it because only a view is kept. Each read skips white
// space and commas first and moves past what it took; a read that finds something else returns
// nothing and leaves that text in place.
class Scanner {
public:
    explicit Scanner(std::string_view text)
        : m_text(text)
    {
    }

    void skipSeparators()
    {
        while (m_at < m_text.size()
            && (std::isspace(static_cast<unsigned char>(m_text[m_at])) || m_text[m_at] == ','))
            ++m_at;
    }
    bool atEnd()
    {
        skipSeparators();
        return m_at >= m_text.size();
    }
    bool nextIsNumber()
    {
        skipSeparators();
        if (m_at >= m_text.size())
            return false;
        char c = m_text[m_at];
        return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.';
    }
    std::optional<char> command()
    {
        skipSeparators();
        if (m_at < m_text.size() && std::isalpha(static_cast<unsigned char>(m_text[m_at])))
            return m_text[m_at++];
        return std::nullopt;
    }
    std::optional<double> number()
    {
        skipSeparators();
        std::size_t begin = m_at;
        // from_chars does not accept a leading plus sign, so it is stepped over here.
        if (begin < m_text.size() && m_text[begin] == '+')
            ++begin;
        double value = 0;
        auto result = std::from_chars(m_text.data() + begin, m_text.data() + m_text.size(), value);
        if (result.ec != std::errc())
            return std::nullopt;
        // Stops where the number ends, so packed text needs no separators: "1-2" gives 1 then -2,
        // and "0.5.5" gives 0.5 then .5.
        m_at = static_cast<std::size_t>(result.ptr - m_text.data());
        return value;
    }
    // Arc flags may be written without separators ("a1 1 0 00 1 1").
    std::optional<bool> flag()
    {
        skipSeparators();
        if (m_at < m_text.size() && (m_text[m_at] == '0' || m_text[m_at] == '1'))
            return m_text[m_at++] == '1';
        return std::nullopt;
    }

private:
    std::string_view m_text;
    std::size_t m_at = 0;
};

// Endpoint arc parameterisation to centre form (SVG implementation notes, F.6.5), then cubics.
void appendArc(platform::GraphicsPathBuilder& builder, Point from, double rx, double ry,
    double rotationDegrees, bool largeArc, bool sweep, Point to)
{
    if (from == to)
        return;
    rx = std::abs(rx);
    ry = std::abs(ry);
    if (rx == 0 || ry == 0) {
        builder.lineTo(to);
        return;
    }
    double phi = rotationDegrees * std::numbers::pi / 180;
    double cosPhi = std::cos(phi);
    double sinPhi = std::sin(phi);
    double dx = (from.x - to.x) / 2;
    double dy = (from.y - to.y) / 2;
    // Half the chord between the end points, turned into the ellipse's own axes, where the
    // equations below need no rotation.
    double x1 = cosPhi * dx + sinPhi * dy;
    double y1 = -sinPhi * dx + cosPhi * dy;
    double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    // Radii too small to span the chord grow together until they just do. For radii 5 from (0, 0)
    // to (20, 0), lambda is 100 / 25 = 4, so both become 10 and the centre falls midway.
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    double numerator = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    double denominator = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // Clamped at zero because rounding can make the numerator slightly negative when the radii
    // only just reach, and the square root would be NaN.
    double factor = std::sqrt(std::max(0.0, numerator / denominator));
    // Two ellipses pass through both points, and the sign picks one. With radii 10 from (10, 0) to
    // (0, 10) and a small arc, the factor is 1 when sweep is set, centring on (0, 0), and -1
    // otherwise, centring on (10, 10).
    if (largeArc == sweep)
        factor = -factor;
    double cx1 = factor * rx * y1 / ry;
    double cy1 = -factor * ry * x1 / rx;
    Point centre {
        cosPhi * cx1 - sinPhi * cy1 + (from.x + to.x) / 2, sinPhi * cx1 + cosPhi * cy1 + (from.y + to.y) / 2};
    auto angle = [](double ux, double uy, double vx, double vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    double theta1 = angle(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
    double delta = angle((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
    // atan2 gives the shorter way round, between -180 and 180 degrees. A full turn is added or
    // taken off when its direction disagrees with sweep, so -90 with sweep set becomes 270.
    if (!sweep && delta > 0)
        delta -= 2 * std::numbers::pi;
    else if (sweep && delta < 0)
        delta += 2 * std::numbers::pi;

    // At most a quarter turn per cubic keeps the approximation close. The small subtraction stops
    // rounding from adding a piece, so a half turn gives 2 and not 3.
    int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(delta) / (std::numbers::pi / 2) - 1e-9)));
    double step = delta / pieces;
    // Handle length relative to the derivative, about 0.5523 for a quarter turn. It is negative
    // for a negative step, which points the handles along the direction of travel.
    double kappa = 4.0 / 3.0 * std::tan(step / 4);
    auto onEllipse = [&](double t) {
        double x = rx * std::cos(t);
        double y = ry * std::sin(t);
        return Point {cosPhi * x - sinPhi * y + centre.x, sinPhi * x + cosPhi * y + centre.y};
    };
    auto derivative = [&](double t) {
        double x = -rx * std::sin(t);
        double y = ry * std::cos(t);
        return Point {cosPhi * x - sinPhi * y, sinPhi * x + cosPhi * y};
    };
    for (int i = 0; i < pieces; ++i) {
        double a = theta1 + i * step;
        double b = a + step;
        Point start = onEllipse(a);
        // The last piece ends on the exact target, so the next segment joins without rounding
        // error.
        Point end = i == pieces - 1 ? to : onEllipse(b);
        builder.curveTo(start + derivative(a) * kappa, end - derivative(b) * kappa, end);
    }
}

} // namespace

// Each pass reads one command with its arguments. `previous` holds the upper-case letter just
// handled, which the smooth curves look at.
std::optional<platform::GraphicsPath> graphicsPathFromSvgData(std::string_view data)
{
    Scanner scanner(data);
    platform::GraphicsPathBuilder builder;
    Point current;
    Point subpathStart;
    Point lastControl;
    char previous = 0;
    char command = 0;
    while (!scanner.atEnd()) {
        // Numbers without a letter repeat the last command: "L1 1 2 2" draws two lines. That is
        // refused before the first command and after a close, which takes no arguments.
        if (auto next = scanner.command())
            command = *next;
        else if (command == 0 || command == 'Z' || command == 'z')
            return std::nullopt;
        bool relative = std::islower(static_cast<unsigned char>(command));
        char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
        // Relative coordinates all count from the point where the command began, so a curve's
        // control points and its end share one origin.
        Point origin = relative ? current : Point {0, 0};
        auto point = [&]() -> std::optional<Point> {
            auto x = scanner.number();
            // y is read only if x was found; the longer argument chains below stop at the first
            // gap in the same way.
            auto y = x ? scanner.number() : std::nullopt;
            if (!y)
                return std::nullopt;
            return Point {origin.x + *x, origin.y + *y};
        };
        switch (upper) {
        case 'M': {
            auto p = point();
            if (!p)
                return std::nullopt;
            builder.moveTo(*p);
            current = subpathStart = *p;
            // Further pairs after a move are implicit lines.
            command = relative ? 'l' : 'L';
            break;
        }
        case 'L': {
            auto p = point();
            if (!p)
                return std::nullopt;
            builder.lineTo(*p);
            current = *p;
            break;
        }
        case 'H': {
            auto x = scanner.number();
            if (!x)
                return std::nullopt;
            current = {origin.x + *x, current.y};
            builder.lineTo(current);
            break;
        }
        case 'V': {
            auto y = scanner.number();
            if (!y)
                return std::nullopt;
            current = {current.x, (relative ? current.y : 0) + *y};
            builder.lineTo(current);
            break;
        }
        case 'C': {
            auto c1 = point();
            auto c2 = c1 ? point() : std::nullopt;
            auto end = c2 ? point() : std::nullopt;
            if (!end)
                return std::nullopt;
            builder.curveTo(*c1, *c2, *end);
            lastControl = *c2;
            current = *end;
            break;
        }
        case 'S': {
            bool smooth = previous == 'C' || previous == 'S';
            // The mirror image of the last control point through the current one: with current
            // (10, 10) and control (8, 5), it is (12, 15). After anything but a cubic, the current
            // point itself serves.
            Point c1 = smooth ? current * 2 - lastControl : current;
            auto c2 = point();
            auto end = c2 ? point() : std::nullopt;
            if (!end)
                return std::nullopt;
            builder.curveTo(c1, *c2, *end);
            lastControl = *c2;
            current = *end;
            break;
        }
        case 'Q': {
            auto control = point();
            auto end = control ? point() : std::nullopt;
            if (!end)
                return std::nullopt;
            builder.quadTo(*control, *end);
            lastControl = *control;
            current = *end;
            break;
        }
        case 'T': {
            bool smooth = previous == 'Q' || previous == 'T';
            Point control = smooth ? current * 2 - lastControl : current;
            auto end = point();
            if (!end)
                return std::nullopt;
            builder.quadTo(control, *end);
            // The derived control point is stored, so a run of T commands keeps reflecting from
            // one to the next.
            lastControl = control;
            current = *end;
            break;
        }
        case 'A': {
            auto rx = scanner.number();
            auto ry = rx ? scanner.number() : std::nullopt;
            auto rotation = ry ? scanner.number() : std::nullopt;
            auto largeArc = rotation ? scanner.flag() : std::nullopt;
            auto sweep = largeArc ? scanner.flag() : std::nullopt;
            auto end = sweep ? point() : std::nullopt;
            if (!end)
                return std::nullopt;
            appendArc(builder, current, *rx, *ry, *rotation, *largeArc, *sweep, *end);
            current = *end;
            break;
        }
        case 'Z':
            builder.close();
            // A relative command after a close counts from the subpath's start, not from the last
            // point drawn.
            current = subpathStart;
            break;
        default:
            return std::nullopt;
        }
        previous = upper;
    }
    return builder.build();
}

std::optional<Path> pathFromSvgData(std::string_view data, FillRule fillRule)
{
    auto graphicsPath = graphicsPathFromSvgData(data);
    if (!graphicsPath)
        return std::nullopt;
    return Path(*graphicsPath, fillRule);
}

std::optional<IconOutline> loadIcon(const std::string& relativePath)
{
    std::ifstream file(std::string(ORVANE_FIXTURES_DIR) + "/icons/" + relativePath);
    if (!file)
        return std::nullopt;
    std::stringstream contents;
    contents << file.rdbuf();
    std::string svg = contents.str();

    // The icon files are machine-written: one viewBox, and path data in d="…" attributes.
    auto attribute
        = [&](std::string_view name, std::size_t from) -> std::optional<std::pair<std::string, std::size_t>> {
        // The leading space in the search key keeps "d" from matching the end of an attribute such
        // as id.
        std::size_t at = svg.find(fmt::format(" {}=\"", name), from);
        if (at == std::string::npos)
            return std::nullopt;
        // The 3 covers the space, the equals sign and the opening quote around the name.
        std::size_t begin = at + name.size() + 3;
        std::size_t close = svg.find('"', begin);
        if (close == std::string::npos)
            return std::nullopt;
        return std::pair {svg.substr(begin, close - begin), close};
    };
    auto viewBox = attribute("viewBox", 0);
    if (!viewBox)
        return std::nullopt;
    std::istringstream numbers(viewBox->first);
    double minX = 0, minY = 0, width = 0, height = 0;
    // Reads numbers parted by white space only; a viewBox written with commas makes the load fail.
    if (!(numbers >> minX >> minY >> width >> height))
        return std::nullopt;
    // One factor from the longer side keeps the proportions: a 24 by 12 viewBox scales by 100 / 24
    // to 100 by 50.
    double size = std::max(width, height);
    auto toUnitBox = platform::AffineTransform::translation(-minX, -minY)
                         .concatenating(platform::AffineTransform::scale(100 / size, 100 / size));

    Path path;
    std::size_t from = 0;
    while (auto data = attribute("d", from)) {
        auto part = pathFromSvgData(data->first);
        if (!part)
            return std::nullopt;
        part = part->applying(toUnitBox);
        // Only the subpaths are merged, so the parts' fill rule is not carried over; the result
        // keeps the one a new Path starts with.
        path.subpaths.insert(path.subpaths.end(), part->subpaths.begin(), part->subpaths.end());
        // The search resumes at the closing quote, so each pass finds a later attribute and the
        // loop ends.
        from = data->second;
    }
    if (path.subpaths.empty())
        return std::nullopt;
    return IconOutline {relativePath, std::move(path)};
}

} // namespace KQCanvasCore::TestSupport
