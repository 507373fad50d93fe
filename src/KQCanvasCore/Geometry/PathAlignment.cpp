#include "KQCanvasCore/Geometry/PathAlignment.h"

#include <algorithm>
#include <cmath>

namespace KQCanvasCore::PathAlignment {

using platform::Point;

namespace {

// Twice the signed area of the closed polygon through the points.
double doubledSignedArea(const std::vector<Point>& points)
{
    double sum = 0;
    std::size_t count = points.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Point& a = points[i];
        const Point& b = points[i + 1 < count ? i + 1 : 0];
        sum += a.x * b.y - a.y * b.x;
    }
    return sum;
}

Point meanPoint(const std::vector<Point>& points)
{
    Point sum;
    for (const Point& point : points)
        sum = sum + point;
    return sum / static_cast<double>(points.size());
}

// What sorting and matching ask of one subpath's polyline, measured once.
struct PolylineShape {
    double doubledArea = 0;
    Point mean;
    // +1 or -1 by the sense the polygon turns in, 0 when it encloses no measurable area.
    int orientation = 0;
};

PolylineShape shapeOf(const std::vector<Point>& points)
{
    if (points.empty())
        return {};
    PolylineShape shape {doubledSignedArea(points), meanPoint(points), 0};
    if (points.size() < 3)
        return shape;
    double largest = 0;
    for (const Point& point : points)
        largest = std::max({largest, std::abs(point.x), std::abs(point.y)});
    if (std::abs(shape.doubledArea) <= std::max(largest * largest, 1e-12) * 1e-9)
        return shape;
    shape.orientation = shape.doubledArea > 0 ? 1 : -1;
    return shape;
}

std::vector<PolylineShape> shapesOf(const std::vector<std::vector<Point>>& polylines)
{
    std::vector<PolylineShape> shapes;
    shapes.reserve(polylines.size());
    for (const auto& points : polylines)
        shapes.push_back(shapeOf(points));
    return shapes;
}

struct Descriptor {
    double x = 0;
    double y = 0;
    double size = 0;
};

// Where each subpath sits within the path and how large it is, normalised by the box of all the
// path's polyline points so that weights of different extent compare.
std::vector<Descriptor> descriptors(
    const std::vector<std::vector<Point>>& polylines, const std::vector<PolylineShape>& shapes)
{
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const auto& points : polylines) {
        for (const Point& point : points) {
            minX = std::min(minX, point.x);
            minY = std::min(minY, point.y);
            maxX = std::max(maxX, point.x);
            maxY = std::max(maxY, point.y);
        }
    }
    double width = maxX - minX;
    double height = maxY - minY;
    bool normalise = width > 1e-6 && height > 1e-6;
    std::vector<Descriptor> result;
    result.reserve(polylines.size());
    for (std::size_t i = 0; i < polylines.size(); ++i) {
        Descriptor raw;
        if (!polylines[i].empty()) {
            const PolylineShape& shape = shapes[i];
            raw = {shape.mean.x, shape.mean.y, std::sqrt(std::abs(shape.doubledArea) / 2)};
        }
        if (normalise)
            raw = {
                (raw.x - minX) / width, (raw.y - minY) / height, raw.size / platform::hypot(width, height)};
        result.push_back(raw);
    }
    return result;
}

std::vector<std::vector<Point>> polylines(const std::vector<Subpath>& subpaths)
{
    std::vector<std::vector<Point>> result;
    result.reserve(subpaths.size());
    for (const Subpath& subpath : subpaths)
        result.push_back(polyline(subpath));
    return result;
}

std::vector<double> sortKeyOf(const std::vector<Point>& points, const PolylineShape& shape)
{
    if (points.empty())
        return {};
    return {-std::abs(shape.doubledArea), shape.mean.y, shape.mean.x};
}

// A path's subpaths with the polyline of each, measured once for every step that looks at them.
struct MeasuredSubpaths {
    std::vector<Subpath> subpaths;
    std::vector<std::vector<Point>> polylines;
    std::vector<PolylineShape> shapes;
};

MeasuredSubpaths measured(const std::vector<Subpath>& subpaths)
{
    MeasuredSubpaths result {subpaths, polylines(subpaths), {}};
    result.shapes = shapesOf(result.polylines);
    return result;
}

// What the matching compares a reference subpath by, the same for every other path.
struct MatchingReference {
    std::vector<Descriptor> descriptors;
    std::vector<PolylineShape> shapes;
};

std::optional<std::vector<std::size_t>> partnerIndices(
    const MatchingReference& reference, const MeasuredSubpaths& other)
{
    std::size_t referenceCount = reference.descriptors.size();
    std::size_t otherCount = other.polylines.size();
    if (referenceCount != otherCount)
        return std::nullopt;
    std::vector<Descriptor> otherDescriptors = descriptors(other.polylines, other.shapes);

    struct Candidate {
        std::size_t reference;
        std::size_t other;
        double cost;
    };
    std::vector<Candidate> candidates;
    candidates.reserve(referenceCount * otherCount);
    for (std::size_t r = 0; r < referenceCount; ++r) {
        int referenceOrientation = reference.shapes[r].orientation;
        for (std::size_t o = 0; o < otherCount; ++o) {
            int otherOrientation = other.shapes[o].orientation;
            if (referenceOrientation != 0 && otherOrientation != 0
                && referenceOrientation != otherOrientation)
                continue;
            const Descriptor& a = reference.descriptors[r];
            const Descriptor& b = otherDescriptors[o];
            candidates.push_back({r, o, platform::hypot(a.x - b.x, a.y - b.y) + std::abs(a.size - b.size)});
        }
    }
    std::stable_sort(candidates.begin(), candidates.end(),
        [](const Candidate& a, const Candidate& b) { return a.cost < b.cost; });

    std::vector<std::size_t> partner(referenceCount);
    std::vector<bool> assignedReference(referenceCount, false);
    std::vector<bool> used(otherCount, false);
    std::size_t assigned = 0;
    for (const Candidate& candidate : candidates) {
        if (assigned == referenceCount)
            break;
        if (assignedReference[candidate.reference] || used[candidate.other])
            continue;
        partner[candidate.reference] = candidate.other;
        assignedReference[candidate.reference] = true;
        used[candidate.other] = true;
        ++assigned;
    }
    if (assigned < referenceCount)
        return std::nullopt;
    return partner;
}

std::vector<std::size_t> segmentCounts(const Path& path)
{
    std::vector<std::size_t> counts;
    counts.reserve(path.subpaths.size());
    for (const Subpath& subpath : path.subpaths)
        counts.push_back(subpath.segments.size());
    return counts;
}

bool haveOneStructure(const std::vector<Path>& paths)
{
    const Path& first = paths.front();
    return std::all_of(paths.begin(), paths.end(), [&](const Path& path) {
        if (path.subpaths.size() != first.subpaths.size())
            return false;
        for (std::size_t i = 0; i < path.subpaths.size(); ++i) {
            if (path.subpaths[i].segments.size() != first.subpaths[i].segments.size()
                || path.subpaths[i].isClosed != first.subpaths[i].isClosed)
                return false;
        }
        return true;
    });
}

} // namespace

std::vector<double> sortKey(const Subpath& subpath)
{
    std::vector<Point> points = polyline(subpath);
    return sortKeyOf(points, shapeOf(points));
}

std::optional<std::vector<Subpath>> matchedSubpaths(
    const std::vector<Subpath>& reference, const std::vector<Subpath>& other)
{
    if (reference.size() != other.size())
        return std::nullopt;
    MeasuredSubpaths measuredReference = measured(reference);
    std::optional<std::vector<std::size_t>> partner = partnerIndices(
        {descriptors(measuredReference.polylines, measuredReference.shapes), measuredReference.shapes},
        measured(other));
    if (!partner)
        return std::nullopt;
    std::vector<Subpath> result;
    result.reserve(reference.size());
    for (std::size_t o : *partner)
        result.push_back(other[o]);
    return result;
}

std::vector<Subpath> alignGroup(const std::vector<Subpath>& group)
{
    SegmentLengthMemo lengths;
    if (std::optional<std::vector<Subpath>> byCorners = CornerCorrespondence::correspond(group))
        return *byCorners;
    std::vector<ArcTable> tables;
    tables.reserve(group.size());
    for (const Subpath& subpath : group)
        tables.emplace_back(rotatedToLowestStart(subpath.segments, subpath.isClosed), subpath.isClosed);
    return alignByArcLength(tables);
}

std::optional<std::vector<Path>> aligned(const std::vector<Path>& paths)
{
    if (paths.size() < 2)
        return paths;

    std::vector<MeasuredSubpaths> cleaned;
    cleaned.reserve(paths.size());
    for (const Path& path : paths) {
        MeasuredSubpaths kept;
        for (const Subpath& subpath : path.subpaths) {
            std::vector<Point> points = polyline(subpath);
            if (points.size() > 1) {
                kept.subpaths.push_back(subpath);
                kept.polylines.push_back(std::move(points));
            }
        }
        kept.shapes = shapesOf(kept.polylines);
        cleaned.push_back(std::move(kept));
    }
    std::size_t subpathCount = cleaned.front().subpaths.size();
    bool equalCounts = std::all_of(cleaned.begin(), cleaned.end(),
        [&](const MeasuredSubpaths& path) { return path.subpaths.size() == subpathCount; });
    if (!equalCounts || subpathCount == 0) {
        if (std::all_of(cleaned.begin(), cleaned.end(),
                [](const MeasuredSubpaths& path) { return path.subpaths.empty(); }))
            return paths;
        return std::nullopt;
    }

    const MeasuredSubpaths& reference = cleaned.front();
    std::vector<std::vector<double>> keys;
    keys.reserve(subpathCount);
    for (std::size_t i = 0; i < subpathCount; ++i)
        keys.push_back(sortKeyOf(reference.polylines[i], reference.shapes[i]));
    std::vector<std::size_t> order(subpathCount);
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(
        order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<Subpath> sortedReference;
    std::vector<std::vector<Point>> sortedPolylines;
    std::vector<PolylineShape> sortedShapes;
    sortedReference.reserve(subpathCount);
    sortedPolylines.reserve(subpathCount);
    sortedShapes.reserve(subpathCount);
    for (std::size_t i : order) {
        sortedReference.push_back(reference.subpaths[i]);
        sortedPolylines.push_back(reference.polylines[i]);
        sortedShapes.push_back(reference.shapes[i]);
    }

    std::vector<Path> matched;
    matched.reserve(cleaned.size());
    matched.emplace_back(std::move(sortedReference), paths.front().fillRule);
    MatchingReference matching {descriptors(sortedPolylines, sortedShapes), std::move(sortedShapes)};
    for (std::size_t k = 1; k < cleaned.size(); ++k) {
        std::optional<std::vector<std::size_t>> partner = partnerIndices(matching, cleaned[k]);
        if (!partner)
            return std::nullopt;
        Path& path = matched.emplace_back(std::vector<Subpath> {}, paths[k].fillRule);
        path.subpaths.reserve(subpathCount);
        for (std::size_t o : *partner)
            path.subpaths.push_back(cleaned[k].subpaths[o]);
    }

    for (std::size_t i = 0; i < subpathCount; ++i) {
        bool isClosed = matched.front().subpaths[i].isClosed;
        if (std::any_of(matched.begin(), matched.end(),
                [&](const Path& path) { return path.subpaths[i].isClosed != isClosed; }))
            return std::nullopt;
    }

    std::vector<std::size_t> firstCounts = segmentCounts(matched.front());
    if (std::all_of(matched.begin(), matched.end(),
            [&](const Path& path) { return segmentCounts(path) == firstCounts; }))
        return matched;

    std::vector<Path> result;
    result.reserve(matched.size());
    for (const Path& path : matched)
        result.emplace_back(std::vector<Subpath> {}, path.fillRule);
    for (std::size_t i = 0; i < subpathCount; ++i) {
        std::vector<Subpath> group;
        group.reserve(matched.size());
        for (const Path& path : matched)
            group.push_back(path.subpaths[i]);
        std::vector<Subpath> alignedGroup = alignGroup(group);
        for (std::size_t k = 0; k < result.size(); ++k)
            result[k].subpaths.push_back(std::move(alignedGroup[k]));
    }
    // Degenerate stretches can leave a group with differing segment counts; such paths cannot be
    // interpolated, and handing them out as aligned would only move the failure into every export.
    if (!haveOneStructure(result))
        return std::nullopt;
    return result;
}

} // namespace KQCanvasCore::PathAlignment
