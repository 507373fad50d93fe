/*
 * Fits circles to point lists and measures angles, lengths and areas along them, with no shared
 * state. The circle fit sums powers of the coordinates into a 3 × 3 linear system, has the
 * elimination routine solve it, and reads centre and radius off the solution. The fit, the solver
 * and the on-circle test negate their comparisons, so a NaN that reaches them ends in a refusal
 * rather than a result.
 */
#include "OrvaneCore/StrokeInference/StrokeGeometry.h"

#include <numbers>

namespace OrvaneCore::StrokeGeometry {

std::optional<Circle> fitCircle(const std::vector<Point>& points)
{
    if (points.size() < 3)
        return std::nullopt;
    double sxx = 0, sxy = 0, sx = 0, syy = 0, sy = 0, sxxx = 0, syyy = 0, szz = 0;
    for (const Point p : points) {
        sxx += p.x * p.x;
        sxy += p.x * p.y;
        sx += p.x;
        syy += p.y * p.y;
        sy += p.y;
        sxxx += p.x * p.x * p.x + p.x * p.y * p.y;
        syyy += p.x * p.x * p.y + p.y * p.y * p.y;
        szz += p.x * p.x + p.y * p.y;
    }
    const double n = static_cast<double>(points.size());
    // The unknowns D, E and F belong to x² + y² + Dx + Ey + F = 0, which is linear in them. For
    // (1, 0), (0, 1) and (-1, 0) the solution is D = 0, E = 0, F = -1: centre at the origin,
    // radius 1. Collinear points make the system singular.
    const auto solved = solveLinear3({{{sxx, sxy, sx}, {sxy, syy, sy}, {sx, sy, n}}}, {-sxxx, -syyy, -szz});
    if (!solved)
        return std::nullopt;
    const Point centre {-(*solved)[0] / 2, -(*solved)[1] / 2};
    const double r2 = centre.x * centre.x + centre.y * centre.y - (*solved)[2];
    if (!(r2 > 1e-9))
        return std::nullopt;
    return Circle {centre, std::sqrt(r2)};
}

std::optional<std::array<double, 3>> solveLinear3(
    std::array<std::array<double, 3>, 3> matrix, std::array<double, 3> rhs)
{
    for (int i = 0; i < 3; ++i) {
        int pivot = i;
        for (int row = i + 1; row < 3; ++row) {
            if (std::abs(matrix[row][i]) > std::abs(matrix[pivot][i]))
                pivot = row;
        }
        if (pivot != i) {
            std::swap(matrix[pivot], matrix[i]);
            std::swap(rhs[pivot], rhs[i]);
        }
        if (!(std::abs(matrix[i][i]) > 1e-12))
            return std::nullopt;
        // Clearing the column above the pivot as well as below leaves a diagonal matrix, so no
        // back substitution is needed.
        for (int row = 0; row < 3; ++row) {
            if (row == i)
                continue;
            const double factor = matrix[row][i] / matrix[i][i];
            for (int column = 0; column < 3; ++column)
                matrix[row][column] -= factor * matrix[i][column];
            rhs[row] -= factor * rhs[i];
        }
    }
    return std::array<double, 3> {rhs[0] / matrix[0][0], rhs[1] / matrix[1][1], rhs[2] / matrix[2][2]};
}

double sweptAngle(const std::vector<Point>& points, Point centre)
{
    if (points.size() < 2)
        return 0;
    double previous = std::atan2(points[0].y - centre.y, points[0].x - centre.x);
    double total = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double angle = std::atan2(points[i].y - centre.y, points[i].x - centre.x);
        // Crossing the negative x axis makes atan2 jump: 170° to -170° reads as -340° and is
        // brought back to +20°. The total is not wrapped and can exceed a full turn.
        double step = angle - previous;
        while (step > std::numbers::pi)
            step -= 2 * std::numbers::pi;
        while (step < -std::numbers::pi)
            step += 2 * std::numbers::pi;
        total += step;
        previous = angle;
    }
    return total;
}

bool liesOnCircle(const std::vector<Point>& points, Point centre, double radius)
{
    // The 0.14 floor takes over for radii below 14.
    const double tolerance = std::max(0.01 * radius, 0.14);
    for (const Point p : points) {
        if (!(std::abs(length(p - centre) - radius) <= tolerance))
            return false;
    }
    return true;
}

double signedArea(const std::vector<Point>& points)
{
    if (points.size() < 3)
        return 0;
    // The sign carries the direction: (0, 0), (1, 0), (1, 1), (0, 1) gives +1, the reverse order
    // -1.
    double sum = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point a = points[i];
        const Point b = points[(i + 1) % points.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return 0.5 * sum;
}

double polylineLength(const std::vector<Point>& points)
{
    double total = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        total += length(points[i] - points[i - 1]);
    return total;
}

} // namespace OrvaneCore::StrokeGeometry
