#include "KQText/DecorationUnion.h"

#include "KQCanvasCore/Geometry/Path.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <numeric>
#include <optional>
#include <tuple>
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

// The corners of a rectangle, in the order a path builder adds them.
Subpath rectangleContour(double x0, double y0, double x1, double y1)
{
    const Point corners[] {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    Subpath contour {.segments = {}, .isClosed = true};
    for (std::size_t i = 0; i < 4; ++i)
        contour.segments.push_back(CubicSegment::line(corners[i], corners[(i + 1) % 4]));
    return contour;
}

Path unionOf(const std::vector<const GraphicsPath*>& glyphs, Path decorations)
{
    GraphicsPathBuilder builder;
    for (const GraphicsPath* glyph : glyphs)
        builder.addPath(*glyph);
    decorations.fillRule = FillRule::nonZero;
    return decorations.unionWith(Path(builder.build(), FillRule::nonZero));
}

Path pathOf(const std::vector<const GraphicsPath*>& glyphs, const std::vector<Rect>& rects)
{
    Path decorations;
    for (const Rect& rect : rects)
        decorations.subpaths.push_back(rectangleContour(rect.minX(), rect.minY(), rect.maxX(), rect.maxY()));
    return unionOf(glyphs, std::move(decorations));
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
    std::vector<std::uint32_t> next;
    std::vector<std::uint32_t> previous;
    // What each segment came from: a slice's union (0) or a stretch between slices (1).
    std::vector<std::uint8_t> slice;
    std::vector<std::uint8_t> removed;

    void reserve(std::size_t count)
    {
        segments.reserve(count);
        next.reserve(count);
        previous.reserve(count);
        slice.reserve(count);
        removed.reserve(count);
    }

    // The contour moved by the offset.
    void add(const Subpath& contour, std::uint8_t fromSlice, Point by = {0, 0})
    {
        const auto first = static_cast<std::uint32_t>(segments.size());
        const auto count = static_cast<std::uint32_t>(contour.segments.size());
        for (std::uint32_t i = 0; i < count; ++i) {
            const CubicSegment& segment = contour.segments[i];
            segments.push_back({{segment.start.x + by.x, segment.start.y + by.y},
                {segment.control1.x + by.x, segment.control1.y + by.y},
                {segment.control2.x + by.x, segment.control2.y + by.y},
                {segment.end.x + by.x, segment.end.y + by.y}});
            next.push_back(first + (i + 1) % count);
            previous.push_back(first + (i + count - 1) % count);
            slice.push_back(fromSlice);
            removed.push_back(0);
        }
    }

    // Removes two coincident edges of opposite direction and reconnects their contours: two
    // contours become one, or one contour becomes two.
    void stitch(std::size_t a, std::size_t b)
    {
        const std::uint32_t beforeA = previous[a];
        const std::uint32_t afterA = next[a];
        const std::uint32_t beforeB = previous[b];
        const std::uint32_t afterB = next[b];
        next[beforeA] = afterB;
        previous[afterB] = beforeA;
        next[beforeB] = afterA;
        previous[afterA] = beforeB;
        removed[a] = removed[b] = 1;
    }

    // Every contour, closed, as the path of a Path's segments would draw it.
    void appendTo(GraphicsPathBuilder& builder) const
    {
        std::vector<std::uint8_t> visited(segments.size(), 0);
        for (std::size_t i = 0; i < segments.size(); ++i) {
            if (removed[i] || visited[i])
                continue;
            builder.moveTo(segments[i].start);
            for (std::size_t k = i; !visited[k]; k = next[k]) {
                visited[k] = 1;
                builder.curveTo(segments[k].control1, segments[k].control2, segments[k].end);
            }
            builder.close();
        }
    }
};

// Where the vertical segments on the cuts run, by their end points (the cut edges are vertical):
// the index of the one straight segment from one point to another, or none where two segments run
// so or the one is a curve. `cuts` holds the cuts' x in ascending order.
class EdgesByEnds {
public:
    EdgesByEnds(const std::vector<CubicSegment>& segments, const std::vector<double>& cuts)
    {
        for (std::size_t i = 0; i < segments.size(); ++i) {
            const CubicSegment& segment = segments[i];
            if (segment.start.x == segment.end.x && std::ranges::binary_search(cuts, segment.start.x))
                edges_.push_back({segment.start, segment.end, i, segment.isLinear()});
        }
        std::ranges::sort(edges_, {}, &Edge::ends);
    }

    std::optional<std::size_t> find(Point from, Point to) const
    {
        if (from.x != to.x)
            return std::nullopt;
        const auto [first, last] = std::ranges::equal_range(edges_, ends(from, to), {}, &Edge::ends);
        if (last - first != 1 || !first->linear)
            return std::nullopt;
        return first->index;
    }

private:
    using Ends = std::tuple<double, double, double, double>;
    static Ends ends(Point from, Point to) { return {from.x, from.y, to.x, to.y}; }

    struct Edge {
        Point from;
        Point to;
        std::size_t index = 0;
        bool linear = false;

        Ends ends() const { return EdgesByEnds::ends(from, to); }
    };
    std::vector<Edge> edges_;
};

// The vertical edge a slice's union left where a decoration crosses one of its cuts.
struct CutEdge {
    Point top;
    Point bottom;
};

// A slice united: where its cuts are, its contours, and per decoration the edges at its cuts.
// Only the contours that run along a cut are joined to anything; the others (a letter's holes,
// its parts clear of the decorations) are kept apart, ready to be copied out as they are.
struct UnitedSlice {
    double cutLeft = 0;
    double cutRight = 0;
    std::vector<Subpath> contours;
    std::vector<Subpath> apart;
    std::vector<std::optional<CutEdge>> left;
    std::vector<std::optional<CutEdge>> right;
};

// Whether a contour has a straight vertical edge on either cut: the cuts keep clear of the glyphs,
// so only the pieces of decoration have one.
bool runsAlongACut(const Subpath& contour, double cutLeft, double cutRight)
{
    return std::ranges::any_of(contour.segments, [&](const CubicSegment& segment) {
        return segment.start.x == segment.end.x
            && (segment.start.x == cutLeft || segment.start.x == cutRight);
    });
}

// A contour as the path of a Path's segments would draw it, moved by the offset.
void appendContour(GraphicsPathBuilder& builder, const Subpath& contour, Point by)
{
    if (contour.segments.empty())
        return;
    auto at = [&](Point p) { return Point {p.x + by.x, p.y + by.y}; };
    builder.moveTo(at(contour.segments.front().start));
    for (const CubicSegment& segment : contour.segments)
        builder.curveTo(at(segment.control1), at(segment.control2), at(segment.end));
    builder.close();
}

// Unites the glyphs with the decorations' pieces between the cuts, all in one frame: the
// decorations are moved by −offset into it.
UnitedSlice unitedSlice(const std::vector<const GraphicsPath*>& glyphs, double cutLeft, double cutRight,
    const std::vector<Rect>& decorations, Point offset)
{
    UnitedSlice slice {
        .cutLeft = cutLeft, .cutRight = cutRight, .contours = {}, .apart = {}, .left = {}, .right = {}};
    slice.left.resize(decorations.size());
    slice.right.resize(decorations.size());
    Path pieces;
    for (std::size_t j = 0; j < decorations.size(); ++j) {
        const Rect& rect = decorations[j];
        const double x0 = rect.minX() - offset.x;
        const double x1 = rect.maxX() - offset.x;
        const double y0 = rect.minY() - offset.y;
        const double y1 = rect.maxY() - offset.y;
        const double minX = std::max(x0, cutLeft);
        const double maxX = std::min(x1, cutRight);
        if (!(minX < maxX))
            continue;
        pieces.subpaths.push_back(rectangleContour(minX, y0, maxX, y1));
        if (x0 < cutLeft)
            slice.left[j] = CutEdge {{cutLeft, y0}, {cutLeft, y1}};
        if (cutRight < x1)
            slice.right[j] = CutEdge {{cutRight, y0}, {cutRight, y1}};
    }
    for (Subpath& contour : explicitlyClosed(unionOf(glyphs, std::move(pieces)).subpaths)) {
        if (contour.isClosed && !runsAlongACut(contour, cutLeft, cutRight))
            slice.apart.push_back(std::move(contour));
        else
            slice.contours.push_back(std::move(contour));
    }
    return slice;
}

Point moved(Point p, Point by)
{
    return {p.x + by.x, p.y + by.y};
}

// A united slice where it stands on the line: its contours are moved by the offset as they are
// joined, its cuts and cut edges here.
struct PlacedSlice {
    const UnitedSlice* united = nullptr;
    Point offset;
    double cutLeft = 0;
    double cutRight = 0;
    std::vector<std::optional<CutEdge>> left;
    std::vector<std::optional<CutEdge>> right;
};

PlacedSlice placedSlice(const UnitedSlice& slice, Point by)
{
    PlacedSlice result {&slice, by, slice.cutLeft + by.x, slice.cutRight + by.x, slice.left, slice.right};
    for (auto* edges : {&result.left, &result.right}) {
        for (std::optional<CutEdge>& edge : *edges) {
            if (edge)
                edge = CutEdge {moved(edge->top, by), moved(edge->bottom, by)};
        }
    }
    return result;
}

// The glyphs of a line by their distinct outlines, so that a letter repeated along the line is
// measured, compared and united once; and the glyphs placed on the line, made when needed.
class LineGlyphs {
public:
    explicit LineGlyphs(const std::vector<PlacedGlyph>& glyphs)
        : glyphs_(glyphs)
        , placed_(glyphs.size())
    {
        // Copies of one outline share their elements, so most repeats are found by where the
        // elements are, without hashing or comparing them.
        std::unordered_map<const platform::PathElement*, std::size_t> byStorage;
        std::unordered_map<std::size_t, std::vector<std::size_t>> byHash;
        shapeOf_.reserve(glyphs.size());
        boxes_.reserve(glyphs.size());
        for (const PlacedGlyph& glyph : glyphs) {
            auto [stored, added] = byStorage.try_emplace(glyph.outline.elements().data(), outlines_.size());
            if (added) {
                auto& candidates = byHash[std::hash<GraphicsPath> {}(glyph.outline)];
                auto same = std::ranges::find_if(
                    candidates, [&](std::size_t shape) { return *outlines_[shape] == glyph.outline; });
                if (same != candidates.end()) {
                    stored->second = *same;
                } else {
                    candidates.push_back(outlines_.size());
                    outlines_.push_back(&glyph.outline);
                    bounds_.push_back(glyph.outline.pathBoundingBox());
                }
            }
            const std::size_t shape = stored->second;
            shapeOf_.push_back(shape);
            const Rect& bounds = bounds_[shape];
            boxes_.push_back(Rect::make(bounds.minX() + glyph.offset.x, bounds.minY() + glyph.offset.y,
                bounds.width(), bounds.height()));
        }
    }

    std::size_t size() const { return glyphs_.size(); }
    const PlacedGlyph& glyph(std::size_t i) const { return glyphs_[i]; }
    std::size_t shapeCount() const { return outlines_.size(); }
    std::size_t shape(std::size_t i) const { return shapeOf_[i]; }
    // The bounds of the glyph's outline in its own frame, and on the line.
    const Rect& ownBounds(std::size_t i) const { return bounds_[shapeOf_[i]]; }
    const Rect& box(std::size_t i) const { return boxes_[i]; }

    // The glyph's outline where it stands on the line, added to the builder.
    void addPlaced(GraphicsPathBuilder& builder, std::size_t i) const
    {
        const PlacedGlyph& glyph = glyphs_[i];
        builder.addPath(
            glyph.outline, platform::AffineTransform::translation(glyph.offset.x, glyph.offset.y));
    }

    const GraphicsPath& placed(std::size_t i)
    {
        if (!placed_[i]) {
            const PlacedGlyph& glyph = glyphs_[i];
            placed_[i] = glyph.outline.transformed(
                platform::AffineTransform::translation(glyph.offset.x, glyph.offset.y));
        }
        return *placed_[i];
    }

private:
    const std::vector<PlacedGlyph>& glyphs_;
    std::vector<std::optional<GraphicsPath>> placed_;
    std::vector<std::size_t> shapeOf_;
    std::vector<const GraphicsPath*> outlines_;
    std::vector<Rect> bounds_;
    std::vector<Rect> boxes_;
};

// What a slice's union depends on: the outlines of its glyphs and, in the frame of the first, where
// the others stand, the cuts, and each decoration's piece between them and whether it runs on past
// either cut.
struct SliceKey {
    std::vector<GraphicsPath> outlines;
    std::vector<double> numbers;

    bool operator==(const SliceKey&) const = default;
};

std::size_t sliceKeyHash(const std::vector<std::size_t>& outlineHashes, const std::vector<double>& numbers)
{
    std::uint64_t seed = 0;
    for (std::size_t value : outlineHashes)
        seed = (seed ^ value) * 0x9e3779b97f4a7c15ULL;
    for (double value : numbers)
        seed = (seed ^ std::bit_cast<std::uint64_t>(value)) * 0x9e3779b97f4a7c15ULL;
    return static_cast<std::size_t>(seed ^ (seed >> 29));
}

// Slice unions kept for the whole process: a label laid out again (at every keystroke, or by each
// new engine for the same text) finds its letters united with their pieces already, so only new
// letters, sizes or decorations cost booleans. Shared between threads; emptied when it holds too
// many, so that it stays small whatever text passes through.
class SharedSliceUnions {
public:
    static SharedSliceUnions& instance()
    {
        // Never destroyed: engines on other threads may still use it while the process exits.
        static auto* unions = new SharedSliceUnions;
        return *unions;
    }

    std::shared_ptr<const UnitedSlice> find(const SliceKey& key, std::size_t hash)
    {
        const std::lock_guard lock(mutex_);
        auto found = byHash_.find(hash);
        if (found == byHash_.end())
            return nullptr;
        for (const Entry& entry : found->second) {
            if (entry.key == key)
                return entry.united;
        }
        return nullptr;
    }

    void insert(SliceKey key, std::size_t hash, std::shared_ptr<const UnitedSlice> united)
    {
        const std::lock_guard lock(mutex_);
        if (count_ >= largestCount) {
            byHash_.clear();
            count_ = 0;
        }
        byHash_[hash].push_back({std::move(key), std::move(united)});
        ++count_;
    }

private:
    // A few hundred kilobytes of contours: every letter of a few fonts at a few sizes.
    static constexpr std::size_t largestCount = 1024;

    struct Entry {
        SliceKey key;
        std::shared_ptr<const UnitedSlice> united;
    };
    std::mutex mutex_;
    std::unordered_map<std::size_t, std::vector<Entry>> byHash_;
    std::size_t count_ = 0;
};

// The union of a slice's glyphs with their pieces of decoration, made in the first glyph's own
// frame and kept for the other places the same letters meet the same pieces, on this line and in
// later layouts.
class SliceUnions {
public:
    explicit SliceUnions(std::size_t shapes)
        : byShape_(shapes)
        , outlineHashes_(shapes)
    {
    }

    // The cuts are in the frame of the first glyph.
    const UnitedSlice& united(const LineGlyphs& line, const std::vector<std::size_t>& glyphs, double cutLeft,
        double cutRight, const std::vector<Rect>& decorations)
    {
        const Point frame = line.glyph(glyphs.front()).offset;
        std::vector<double> numbers {cutLeft, cutRight};
        std::vector<std::size_t> shapes;
        for (std::size_t i : glyphs) {
            shapes.push_back(line.shape(i));
            if (i != glyphs.front()) {
                const Point offset = line.glyph(i).offset;
                numbers.insert(numbers.end(), {offset.x - frame.x, offset.y - frame.y});
            }
        }
        for (const Rect& rect : decorations) {
            const double x0 = rect.minX() - frame.x;
            const double x1 = rect.maxX() - frame.x;
            numbers.insert(numbers.end(),
                {std::max(x0, cutLeft), std::min(x1, cutRight), rect.minY() - frame.y, rect.maxY() - frame.y,
                    x0 < cutLeft ? 1.0 : 0.0, cutRight < x1 ? 1.0 : 0.0});
        }
        auto& candidates = byShape_[shapes.front()];
        for (const Entry& entry : candidates) {
            if (entry.shapes == shapes && entry.numbers == numbers)
                return *entry.united;
        }
        SliceKey key {{}, numbers};
        std::vector<std::size_t> hashes;
        for (std::size_t i : glyphs) {
            auto& hash = outlineHashes_[line.shape(i)];
            if (!hash)
                hash = std::hash<GraphicsPath> {}(line.glyph(i).outline);
            hashes.push_back(*hash);
            key.outlines.push_back(line.glyph(i).outline);
        }
        const std::size_t hash = sliceKeyHash(hashes, numbers);
        auto& shared = SharedSliceUnions::instance();
        std::shared_ptr<const UnitedSlice> united = shared.find(key, hash);
        if (!united) {
            std::vector<GraphicsPath> moved;
            for (std::size_t i : glyphs) {
                const Point offset = line.glyph(i).offset;
                moved.push_back(i == glyphs.front()
                        ? line.glyph(i).outline
                        : line.glyph(i).outline.transformed(
                            platform::AffineTransform::translation(offset.x - frame.x, offset.y - frame.y)));
            }
            std::vector<const GraphicsPath*> members;
            for (const GraphicsPath& outline : moved)
                members.push_back(&outline);
            united = std::make_shared<const UnitedSlice>(
                unitedSlice(members, cutLeft, cutRight, decorations, frame));
            shared.insert(std::move(key), hash, united);
        }
        candidates.push_back({std::move(shapes), std::move(numbers), united});
        return *candidates.back().united;
    }

private:
    struct Entry {
        std::vector<std::size_t> shapes;
        std::vector<double> numbers;
        // Held here too, so that the slices' pointers stay good when the shared unions are emptied.
        std::shared_ptr<const UnitedSlice> united;
    };
    std::vector<std::vector<Entry>> byShape_;
    std::vector<std::optional<std::size_t>> outlineHashes_;
};

// The decorations with those that continue one another (one run's underline where the next
// run's begins, at the same height) made one, since the union would make them one anyway.
std::vector<Rect> mergedDecorations(std::vector<Rect> decorations)
{
    std::ranges::sort(decorations, {}, [](const Rect& rect) {
        return std::tuple {rect.minY(), rect.maxY(), rect.minX()};
    });
    std::vector<Rect> merged;
    for (const Rect& rect : decorations) {
        if (!merged.empty()) {
            Rect& last = merged.back();
            if (last.minY() == rect.minY() && last.maxY() == rect.maxY() && rect.minX() <= last.maxX()) {
                const double maxX = std::max(last.maxX(), rect.maxX());
                last = Rect::make(last.minX(), last.minY(), maxX - last.minX(), last.height());
                continue;
            }
        }
        merged.push_back(rect);
    }
    return merged;
}

// The glyphs that meet a decoration, or meet a glyph that does (by their boxes): the boxes that
// meet form groups, found in one sweep along the line, and a group meets a decoration when one
// of its boxes does.
std::vector<bool> meetingDecorations(const LineGlyphs& line, const std::vector<Rect>& decorations)
{
    const std::size_t count = line.size();
    std::vector<std::size_t> parent(count);
    std::iota(parent.begin(), parent.end(), std::size_t {0});
    auto root = [&](std::size_t i) {
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    };
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t {0});
    std::ranges::sort(order, {}, [&](std::size_t i) { return line.box(i).minX(); });
    // The boxes begun so far that may still reach the next one, by where they end.
    std::vector<std::size_t> open;
    for (std::size_t i : order) {
        const Rect& box = line.box(i);
        std::erase_if(open, [&](std::size_t k) { return line.box(k).maxX() < box.minX(); });
        for (std::size_t k : open) {
            if (line.box(k).intersects(box))
                parent[root(k)] = root(i);
        }
        open.push_back(i);
    }
    std::vector<bool> meets(count, false);
    for (std::size_t i = 0; i < count; ++i) {
        if (std::ranges::any_of(decorations, [&](const Rect& rect) { return line.box(i).intersects(rect); }))
            meets[root(i)] = true;
    }
    std::vector<bool> crosses(count, false);
    for (std::size_t i = 0; i < count; ++i)
        crosses[i] = meets[root(i)];
    return crosses;
}

// Slices the line around the glyphs (each alone, or those too close to part together), unites
// each slice, covers the stretches of decoration between them with plain quadrilaterals and joins
// everything at the cuts; none when a cut edge is not where it must be, so that the caller unites
// everything at once.
bool slicedUnion(LineGlyphs& line, const std::vector<std::size_t>& glyphs,
    const std::vector<Rect>& decorations, GraphicsPathBuilder& into)
{
    // The cuts keep clear of the glyphs by far more than the booleans weld across, so that each
    // cut edge stays one straight segment.
    double thinnest = std::numeric_limits<double>::infinity();
    for (const Rect& rect : decorations)
        thinnest = std::min(thinnest, rect.height());
    const double clearance = thinnest / 4;
    if (!(clearance >= 0.01) || !std::isfinite(clearance))
        return false;
    // The stretches between slices are joined to slices only: decorations that meet one another
    // there would stay apart contours.
    for (std::size_t j = 0; j < decorations.size(); ++j) {
        for (std::size_t k = j + 1; k < decorations.size(); ++k) {
            const Rect& a = decorations[j];
            const Rect& b = decorations[k];
            if (a.minX() <= b.maxX() && b.minX() <= a.maxX() && a.minY() <= b.maxY() && b.minY() <= a.maxY())
                return false;
        }
    }

    std::vector<std::size_t> order = glyphs;
    std::ranges::sort(order, {}, [&](std::size_t i) { return line.box(i).minX(); });
    auto nearAnEdge = [&](double x) {
        return std::ranges::any_of(decorations, [&](const Rect& rect) {
            return std::abs(rect.minX() - x) < clearance || std::abs(rect.maxX() - x) < clearance;
        });
    };
    std::vector<std::vector<std::size_t>> groups;
    double reach = -std::numeric_limits<double>::infinity();
    for (std::size_t i : order) {
        const Rect& box = line.box(i);
        const bool apart = box.minX() - reach > 3 * clearance && !nearAnEdge(reach + clearance)
            && !nearAnEdge(box.minX() - clearance);
        if (groups.empty() || apart)
            groups.emplace_back();
        groups.back().push_back(i);
        reach = std::max(reach, box.maxX());
    }
    if (groups.size() < 2)
        return false;

    SliceUnions unions(line.shapeCount());
    std::vector<PlacedSlice> slices;
    for (const auto& group : groups) {
        const std::size_t first = group.front();
        const Point frame = line.glyph(first).offset;
        if (group.size() == 1) {
            const Rect& bounds = line.ownBounds(first);
            slices.push_back(placedSlice(
                unions.united(line, group, bounds.minX() - clearance, bounds.maxX() + clearance, decorations),
                frame));
            continue;
        }
        double minX = std::numeric_limits<double>::infinity();
        double maxX = -std::numeric_limits<double>::infinity();
        for (std::size_t i : group) {
            minX = std::min(minX, line.box(i).minX());
            maxX = std::max(maxX, line.box(i).maxX());
        }
        slices.push_back(placedSlice(
            unions.united(line, group, minX - clearance - frame.x, maxX + clearance - frame.x, decorations),
            frame));
    }

    LinkedContours linked;
    std::size_t total = 4 * slices.size() * decorations.size();
    for (const PlacedSlice& slice : slices) {
        for (const Subpath& contour : slice.united->contours)
            total += contour.segments.size();
    }
    linked.reserve(total);
    for (const PlacedSlice& slice : slices) {
        for (const Subpath& contour : slice.united->contours) {
            if (!contour.isClosed)
                return false;
            if (!contour.segments.empty())
                linked.add(contour, 0, slice.offset);
        }
    }
    // The stretches of each decoration outside the slices, each a quadrilateral whose sides at
    // the cuts are the slices' cut edges run the other way.
    std::vector<CutEdge> joins;
    auto cover = [&](const CutEdge& left, const CutEdge& right) {
        const Subpath quad {
            .segments = {CubicSegment::line(left.top, right.top), CubicSegment::line(right.top, right.bottom),
                CubicSegment::line(right.bottom, left.bottom), CubicSegment::line(left.bottom, left.top)},
            .isClosed = true};
        linked.add(quad, 1);
    };
    for (std::size_t j = 0; j < decorations.size(); ++j) {
        const Rect& rect = decorations[j];
        const CutEdge start {{rect.minX(), rect.minY()}, {rect.minX(), rect.maxY()}};
        const CutEdge end {{rect.maxX(), rect.minY()}, {rect.maxX(), rect.maxY()}};
        const bool outsideEverySlice = std::ranges::all_of(slices, [&](const PlacedSlice& slice) {
            return rect.maxX() <= slice.cutLeft || rect.minX() >= slice.cutRight;
        });
        if (outsideEverySlice) {
            cover(start, end);
            continue;
        }
        // The left side of the stretch under way: the decoration's start, or a slice's right edge.
        std::optional<CutEdge> from = start;
        bool fromSlice = false;
        std::size_t edges = 0;
        std::size_t used = 0;
        for (const PlacedSlice& slice : slices) {
            edges += slice.left[j].has_value() + slice.right[j].has_value();
            if (from && slice.left[j]) {
                cover(*from, *slice.left[j]);
                joins.push_back(*slice.left[j]);
                if (fromSlice)
                    joins.push_back(*from);
                used += fromSlice ? 2 : 1;
                from.reset();
            }
            if (slice.right[j]) {
                from = slice.right[j];
                fromSlice = true;
            }
        }
        if (from && fromSlice) {
            cover(*from, end);
            joins.push_back(*from);
            ++used;
        }
        // Every cut edge must meet a quadrilateral, or its slice would keep a seam there.
        if (used != edges)
            return false;
    }

    // Each cut edge now lies once in a slice and once, the other way, in a quadrilateral.
    std::vector<double> cuts;
    for (const PlacedSlice& slice : slices)
        cuts.insert(cuts.end(), {slice.cutLeft, slice.cutRight});
    std::ranges::sort(cuts);
    const EdgesByEnds byEnds(linked.segments, cuts);
    for (const CutEdge& edge : joins) {
        const auto down = byEnds.find(edge.top, edge.bottom);
        const auto up = byEnds.find(edge.bottom, edge.top);
        if (!down || !up || linked.removed[*down] || linked.removed[*up]
            || linked.slice[*down] == linked.slice[*up])
            return false;
        linked.stitch(*down, *up);
    }
    linked.appendTo(into);
    for (const PlacedSlice& slice : slices) {
        for (const Subpath& contour : slice.united->apart)
            appendContour(into, contour, slice.offset);
    }
    return true;
}

} // namespace

GraphicsPath uniteDecorations(const std::vector<PlacedGlyph>& glyphs, const std::vector<Rect>& runDecorations)
{
    const std::vector<Rect> decorations = mergedDecorations(runDecorations);
    LineGlyphs line(glyphs);
    const std::vector<bool> crosses = meetingDecorations(line, decorations);
    std::vector<std::size_t> crossing;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        if (crosses[i])
            crossing.push_back(i);
    }

    GraphicsPathBuilder result;
    if (crossing.size() < smallestSlicedCount || !slicedUnion(line, crossing, decorations, result)) {
        std::vector<const GraphicsPath*> all;
        for (std::size_t i : crossing)
            all.push_back(&line.placed(i));
        result.addPath(pathOf(all, decorations).graphicsPath());
    }
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        if (!crosses[i])
            line.addPlaced(result, i);
    }
    return result.build();
}

} // namespace KQText
