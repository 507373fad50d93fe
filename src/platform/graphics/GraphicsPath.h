// An immutable path of move, line, quadratic, cubic and close elements kept verbatim.
// Copies share their storage. Build one with GraphicsPathBuilder.
#pragma once

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/FillRule.h"
#include "platform/graphics/PathElement.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Rect.h"
#include "platform/graphics/StrokeStyle.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

class GraphicsPath {
public:
    GraphicsPath();

    // Move to (minX, minY), lines to (maxX, minY), (maxX, maxY), (minX, maxY), close: counter-
    // clockwise in a y-up space. The rectangle is standardised first.
    static GraphicsPath rect(const Rect& rect, const AffineTransform& transform = {});
    // Starts at (maxX, midY) and runs counter-clockwise (y up) through (midX, maxY) with four
    // cubic quarter arcs of kappa 0.5522847498307936, then closes.
    static GraphicsPath ellipse(const Rect& rect, const AffineTransform& transform = {});
    // See GraphicsPathBuilder::addRoundedRect.
    static GraphicsPath roundedRect(
        const Rect& rect, double cornerWidth, double cornerHeight, const AffineTransform& transform = {});

    std::span<const PathElement> elements() const;
    template<class Function> void forEach(Function&& function) const
    {
        for (const PathElement& element : elements())
            function(element);
    }
    std::size_t elementCount() const { return elements().size(); }
    // No elements at all (a lone move is not empty).
    bool isEmpty() const { return elements().empty(); }
    // Where the next element would start: the last end point, or the subpath start after a
    // close; none for an empty path.
    std::optional<Point> currentPoint() const;

    GraphicsPath transformed(const AffineTransform& transform) const;

    // Box of every point of every element, control points included; null for an empty path.
    Rect boundingBox() const;
    // Tight box of the drawn geometry (curve extrema, not control points) and of move points;
    // null for an empty path.
    Rect pathBoundingBox() const;

    // Whether the point lies inside the filled area, every subpath implicitly closed. Exact on
    // curves (crossings from the roots of the curve equations, no flattening); points on the
    // boundary may go either way.
    bool contains(Point point, FillRule rule = FillRule::nonZero) const;

    // Dashed copy with absolute lengths: dash, gap, dash, ... An odd pattern is repeated to make
    // pairs; the pattern restarts at each subpath, shifted by phase. An empty or all-zero pattern,
    // or one with a negative or non-finite length, gives an undashed copy. Curves stay curves.
    GraphicsPath dashed(double phase, std::span<const double> lengths) const;
    // Outline of the stroke as a path to fill with the non-zero rule; none when the width is not
    // a positive finite number.
    std::optional<GraphicsPath> stroked(const StrokeStyle& style) const;

    // Locale-free text form: "M 10 10 L 20 20 Q 30 30 40 40 C 1 2 3 4 5 6 Z", numbers in
    // shortest round-trip form.
    std::string description() const;

    friend bool operator==(const GraphicsPath& a, const GraphicsPath& b);
    std::size_t hash() const;

private:
    friend class GraphicsPathBuilder;
    explicit GraphicsPath(std::shared_ptr<const std::vector<PathElement>> elements);

    std::shared_ptr<const std::vector<PathElement>> m_elements;
};

} // namespace platform

template<> struct std::hash<platform::GraphicsPath> {
    std::size_t operator()(const platform::GraphicsPath& path) const noexcept { return path.hash(); }
};
