#include "KQText/DecorationUnion.h"

#include "KQCanvasCore/Geometry/Path.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>
#include <unordered_map>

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

// The contours of all slices as one list of segments, each linked to the segments before and
// after it on its contour, so that joining two contours at a cut is a relinking of four segments
// however long the contours grow.
struct LinkedContours {
    std::vector<CubicSegment> segments;
    std::vector<std::size_t> next;
    std::vector<std::size_t> previous;
    // The slice each segment came from.
    std::vector<std::size_t> slice;
    std::vector<bool> removed;

    void add(const Subpath& contour, std::size_t fromSlice)
    {
        const std::size_t first = segments.size();
        const std::size_t count = contour.segments.size();
        for (std::size_t i = 0; i < count; ++i) {
            segments.push_back(contour.segments[i]);
            next.push_back(first + (i + 1) % count);
            previous.push_back(first + (i + count - 1) % count);
            slice.push_back(fromSlice);
            removed.push_back(false);
        }
    }

    // Removes two coincident edges of opposite direction and reconnects their contours: two
    // contours become one, or one contour becomes two.
    void stitch(std::size_t a, std::size_t b)
    {
        const std::size_t beforeA = previous[a];
        const std::size_t afterA = next[a];
        const std::size_t beforeB = previous[b];
        const std::size_t afterB = next[b];
        next[beforeA] = afterB;
        previous[afterB] = beforeA;
        next[beforeB] = afterA;
        previous[afterA] = beforeB;
        removed[a] = removed[b] = true;
    }

    std::vector<Subpath> contours() const
    {
        std::vector<Subpath> result;
        std::vector<bool> visited(segments.size(), false);
        for (std::size_t i = 0; i < segments.size(); ++i) {
            if (removed[i] || visited[i])
                continue;
            Subpath contour {.segments = {}, .isClosed = true};
            for (std::size_t k = i; !visited[k]; k = next[k]) {
                visited[k] = true;
                contour.segments.push_back(segments[k]);
            }
            result.push_back(std::move(contour));
        }
        return result;
    }
};

struct DirectedEdge {
    Point from;
    Point to;

    bool operator==(const DirectedEdge&) const = default;
};

struct DirectedEdgeHash {
    std::size_t operator()(const DirectedEdge& edge) const noexcept
    {
        const std::hash<Point> hash;
        return hash(edge.from) * 31 + hash(edge.to);
    }
};

// Where each segment runs, by its end points: the index of the one straight segment from one point
// to another, or none where two segments run so or the one is a curve.
class EdgesByEnds {
public:
    explicit EdgesByEnds(const std::vector<CubicSegment>& segments)
    {
        byEnds_.reserve(segments.size());
        for (std::size_t i = 0; i < segments.size(); ++i) {
            const CubicSegment& segment = segments[i];
            auto [at, added] = byEnds_.try_emplace(DirectedEdge {segment.start, segment.end}, i);
            if (!added || !segment.isLinear())
                at->second = ambiguous;
        }
    }

    std::optional<std::size_t> find(Point from, Point to) const
    {
        auto found = byEnds_.find(DirectedEdge {from, to});
        if (found == byEnds_.end() || found->second == ambiguous)
            return std::nullopt;
        return found->second;
    }

private:
    static constexpr std::size_t ambiguous = std::numeric_limits<std::size_t>::max();
    std::unordered_map<DirectedEdge, std::size_t, DirectedEdgeHash> byEnds_;
};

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

    LinkedContours linked;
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
        for (const Subpath& subpath : explicitlyClosed(pathOf(slices[k], pieces).subpaths)) {
            if (!subpath.isClosed)
                return std::nullopt;
            if (!subpath.segments.empty())
                linked.add(subpath, k);
        }
    }

    // Every decoration crossing a cut left a straight edge on each side of it, running opposite
    // ways; each pair is found once by its end points and the two contours are joined there.
    const EdgesByEnds edges(linked.segments);
    for (std::size_t k = 0; k < cuts.size(); ++k) {
        for (const Rect& rect : decorations) {
            if (!(rect.minX() < cuts[k] && cuts[k] < rect.maxX()))
                continue;
            const Point top {cuts[k], rect.minY()};
            const Point bottom {cuts[k], rect.maxY()};
            auto pairAt = [&](Point from, Point to) -> std::optional<std::pair<std::size_t, std::size_t>> {
                const auto left = edges.find(from, to);
                const auto right = edges.find(to, from);
                if (!left || !right || linked.slice[*left] != k || linked.slice[*right] != k + 1)
                    return std::nullopt;
                return std::pair {*left, *right};
            };
            auto found = pairAt(top, bottom);
            if (!found)
                found = pairAt(bottom, top);
            if (!found || linked.removed[found->first] || linked.removed[found->second])
                return std::nullopt;
            linked.stitch(found->first, found->second);
        }
    }
    return linked.contours();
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
