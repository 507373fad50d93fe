#include "KQText/DecorationUnion.h"

#include "KQCanvasCore/Geometry/Path.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>

namespace KQText {

using KQCanvasCore::CubicSegment;
using KQCanvasCore::FillRule;
using KQCanvasCore::Path;
using KQCanvasCore::Subpath;
using platform::GraphicsPath;
using platform::GraphicsPathBuilder;
using platform::Point;
using platform::Rect;

namespace {

// Below this many glyphs one union is quick enough.
constexpr std::size_t smallestSlicedCount = 8;

Path pathOf(const std::vector<const GraphicsPath*>& glyphs, const std::vector<Rect>& rects)
{
    GraphicsPathBuilder builder;
    for (const GraphicsPath* glyph : glyphs)
        builder.addPath(*glyph);
    const Path glyphPath(builder.build(), FillRule::nonZero);
    GraphicsPathBuilder rectangles;
    for (const Rect& rect : rects)
        rectangles.addRect(rect);
    return Path(rectangles.build(), FillRule::nonZero).unionWith(glyphPath);
}

// Every closed contour with its closing edge stored.
std::vector<Subpath> explicitlyClosed(std::vector<Subpath> subpaths)
{
    for (Subpath& subpath : subpaths) {
        if (!subpath.isClosed || subpath.segments.empty())
            continue;
        const Point start = subpath.segments.front().start;
        const Point end = subpath.segments.back().end;
        if (start != end)
            subpath.segments.push_back(CubicSegment::line(end, start));
    }
    return subpaths;
}

struct EdgeAt {
    std::size_t contour = 0;
    std::size_t segment = 0;
};

// The straight segment from `from` to `to` among the contours, when there is exactly one.
std::optional<EdgeAt> findEdge(const std::vector<Subpath>& contours, std::size_t firstContour,
    std::size_t endContour, Point from, Point to)
{
    std::optional<EdgeAt> found;
    for (std::size_t c = firstContour; c < endContour; ++c) {
        const auto& segments = contours[c].segments;
        for (std::size_t s = 0; s < segments.size(); ++s) {
            if (segments[s].start != from || segments[s].end != to)
                continue;
            if (found || !segments[s].isLinear())
                return std::nullopt;
            found = EdgeAt {c, s};
        }
    }
    return found;
}

// The segments of a closed contour after `segment`, round to the one before it.
std::vector<CubicSegment> around(const Subpath& contour, std::size_t segment, std::size_t until)
{
    std::vector<CubicSegment> result;
    const std::size_t count = contour.segments.size();
    for (std::size_t i = (segment + 1) % count; i != until; i = (i + 1) % count)
        result.push_back(contour.segments[i]);
    return result;
}

// Removes two coincident edges of opposite direction and reconnects their contours: two
// contours become one, or one contour becomes two.
void stitch(std::vector<Subpath>& contours, EdgeAt a, EdgeAt b)
{
    if (a.contour != b.contour) {
        Subpath joined {.segments = around(contours[a.contour], a.segment, a.segment), .isClosed = true};
        const auto rest = around(contours[b.contour], b.segment, b.segment);
        joined.segments.insert(joined.segments.end(), rest.begin(), rest.end());
        contours[a.contour] = std::move(joined);
        contours.erase(contours.begin() + static_cast<std::ptrdiff_t>(b.contour));
        return;
    }
    const Subpath contour = contours[a.contour];
    Subpath first {.segments = around(contour, a.segment, b.segment), .isClosed = true};
    Subpath second {.segments = around(contour, b.segment, a.segment), .isClosed = true};
    contours[a.contour] = std::move(first);
    contours.push_back(std::move(second));
}

// Slices the line at gaps between the glyphs' boxes, unites each slice and joins the slices;
// none when a cut edge is not where it must be, so that the caller unites everything at once.
std::optional<std::vector<Subpath>> slicedUnion(const std::vector<const GraphicsPath*>& glyphs,
    const std::vector<Rect>& boxes, const std::vector<Rect>& decorations)
{
    std::vector<std::size_t> order(glyphs.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::sort(order, {}, [&](std::size_t i) { return boxes[i].minX(); });

    auto nearAnEdge = [&](double x) {
        return std::ranges::any_of(decorations, [&](const Rect& rect) {
            return std::abs(rect.minX() - x) < 1e-6 || std::abs(rect.maxX() - x) < 1e-6;
        });
    };
    std::vector<double> cuts;
    std::vector<std::vector<const GraphicsPath*>> slices(1);
    double reach = -std::numeric_limits<double>::infinity();
    for (std::size_t i : order) {
        if (boxes[i].minX() > reach + 1e-6 && !slices.back().empty()) {
            const double cut = (reach + boxes[i].minX()) / 2;
            if (!nearAnEdge(cut)) {
                cuts.push_back(cut);
                slices.emplace_back();
            }
        }
        slices.back().push_back(glyphs[i]);
        reach = std::max(reach, boxes[i].maxX());
    }
    if (cuts.empty())
        return std::nullopt;

    std::vector<Subpath> contours;
    std::vector<std::size_t> sliceStarts;
    for (std::size_t k = 0; k < slices.size(); ++k) {
        const double left = k == 0 ? -std::numeric_limits<double>::infinity() : cuts[k - 1];
        const double right = k == cuts.size() ? std::numeric_limits<double>::infinity() : cuts[k];
        std::vector<Rect> pieces;
        for (const Rect& rect : decorations) {
            const double minX = std::max(rect.minX(), left);
            const double maxX = std::min(rect.maxX(), right);
            if (minX < maxX)
                pieces.push_back(Rect::make(minX, rect.minY(), maxX - minX, rect.height()));
        }
        sliceStarts.push_back(contours.size());
        for (Subpath& subpath : explicitlyClosed(pathOf(slices[k], pieces).subpaths))
            contours.push_back(std::move(subpath));
    }
    sliceStarts.push_back(contours.size());

    // Every decoration crossing a cut left a straight edge on each side of it, running opposite
    // ways. Find them all while the slices' contours are still apart.
    std::vector<std::pair<CubicSegment, CubicSegment>> joins;
    for (std::size_t k = 0; k < cuts.size(); ++k) {
        for (const Rect& rect : decorations) {
            if (!(rect.minX() < cuts[k] && cuts[k] < rect.maxX()))
                continue;
            const Point top {cuts[k], rect.minY()};
            const Point bottom {cuts[k], rect.maxY()};
            auto edges = [&](Point from, Point to) -> std::optional<std::pair<CubicSegment, CubicSegment>> {
                const auto left = findEdge(contours, sliceStarts[k], sliceStarts[k + 1], from, to);
                const auto right = findEdge(contours, sliceStarts[k + 1], sliceStarts[k + 2], to, from);
                if (!left || !right)
                    return std::nullopt;
                return std::pair {contours[left->contour].segments[left->segment],
                    contours[right->contour].segments[right->segment]};
            };
            auto found = edges(top, bottom);
            if (!found)
                found = edges(bottom, top);
            if (!found)
                return std::nullopt;
            joins.push_back(*found);
        }
    }
    // Joining renumbers contours and segments, so each join finds its edges again by their points.
    for (const auto& [left, right] : joins) {
        const auto a = findEdge(contours, 0, contours.size(), left.start, left.end);
        const auto b = findEdge(contours, 0, contours.size(), right.start, right.end);
        if (!a || !b)
            return std::nullopt;
        stitch(contours, *a, *b);
    }
    return contours;
}

} // namespace

GraphicsPath uniteDecorations(const std::vector<GraphicsPath>& glyphs, const std::vector<Rect>& decorations)
{
    std::vector<Rect> boxes;
    boxes.reserve(glyphs.size());
    for (const GraphicsPath& glyph : glyphs)
        boxes.push_back(glyph.pathBoundingBox());
    // The glyphs that meet a decoration, or meet a glyph that does (by their boxes).
    std::vector<Rect> touching = decorations;
    std::vector<bool> crosses(glyphs.size(), false);
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            if (crosses[i])
                continue;
            if (std::ranges::any_of(touching, [&](const Rect& box) { return boxes[i].intersects(box); })) {
                crosses[i] = grew = true;
                touching.push_back(boxes[i]);
            }
        }
    }
    std::vector<const GraphicsPath*> crossing;
    std::vector<Rect> crossingBoxes;
    GraphicsPathBuilder apart;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        if (crosses[i]) {
            crossing.push_back(&glyphs[i]);
            crossingBoxes.push_back(boxes[i]);
        } else {
            apart.addPath(glyphs[i]);
        }
    }

    std::optional<std::vector<Subpath>> united;
    if (crossing.size() >= smallestSlicedCount)
        united = slicedUnion(crossing, crossingBoxes, decorations);
    GraphicsPathBuilder result(united ? Path(std::move(*united), FillRule::nonZero).graphicsPath()
                                      : pathOf(crossing, decorations).graphicsPath());
    result.addPath(apart.build());
    return result.build();
}

} // namespace KQText
