#include "KQCanvasCore/Geometry/PathAlignment.h"

#include <algorithm>
#include <cmath>

namespace KQCanvasCore::PathAlignment {

using platform::Point;

namespace {

// What sorting and matching ask of one subpath's polyline, measured once.
struct PolylineShape {
    double doubledArea = 0;
    Point mean;
    // +1 or -1 by the sense the polygon turns in, 0 when it encloses no measurable area.
    int orientation = 0;
};

// A subpath's polyline as sorting and matching see it: how many points it keeps, its shape and
// the box of its points (empty, inverted to infinity, without points).
struct PolylineMeasure {
    std::size_t pointCount = 0;
    PolylineShape shape;
    double minX = INFINITY;
    double minY = INFINITY;
    double maxX = -INFINITY;
    double maxY = -INFINITY;
};

// Everything in one pass over the points, each sum in point order: twice the signed area of the
// closed polygon through them, their mean, the largest coordinate magnitude and their box.
PolylineMeasure measureOf(const std::vector<Point>& points)
{
    PolylineMeasure measure;
    std::size_t count = points.size();
    measure.pointCount = count;
    if (count == 0)
        return measure;
    double doubledArea = 0;
    Point sum;
    double largest = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Point& a = points[i];
        const Point& b = points[i + 1 < count ? i + 1 : 0];
        doubledArea += a.x * b.y - a.y * b.x;
        sum = sum + a;
        largest = std::max({largest, std::abs(a.x), std::abs(a.y)});
        measure.minX = std::min(measure.minX, a.x);
        measure.minY = std::min(measure.minY, a.y);
        measure.maxX = std::max(measure.maxX, a.x);
        measure.maxY = std::max(measure.maxY, a.y);
    }
    measure.shape = {doubledArea, sum / static_cast<double>(count), 0};
    if (count < 3 || std::abs(doubledArea) <= std::max(largest * largest, 1e-12) * 1e-9)
        return measure;
    measure.shape.orientation = doubledArea > 0 ? 1 : -1;
    return measure;
}

// The polyline of each subpath is built in one buffer of the thread's and measured there, since
// nothing after the measuring looks at its points.
PolylineMeasure measureOf(const Subpath& subpath)
{
    thread_local std::vector<Point> points;
    polyline(subpath, points);
    return measureOf(points);
}

struct Descriptor {
    double x = 0;
    double y = 0;
    double size = 0;
};

// Where each subpath sits within the path and how large it is, normalised by the box of all the
// path's polyline points so that weights of different extent compare.
std::vector<Descriptor> descriptors(const std::vector<PolylineMeasure>& measures)
{
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const PolylineMeasure& measure : measures) {
        minX = std::min(minX, measure.minX);
        minY = std::min(minY, measure.minY);
        maxX = std::max(maxX, measure.maxX);
        maxY = std::max(maxY, measure.maxY);
    }
    double width = maxX - minX;
    double height = maxY - minY;
    bool normalise = width > 1e-6 && height > 1e-6;
    std::vector<Descriptor> result;
    result.reserve(measures.size());
    for (const PolylineMeasure& measure : measures) {
        Descriptor raw;
        if (measure.pointCount > 0) {
            const PolylineShape& shape = measure.shape;
            raw = {shape.mean.x, shape.mean.y, std::sqrt(std::abs(shape.doubledArea) / 2)};
        }
        if (normalise)
            raw = {
                (raw.x - minX) / width, (raw.y - minY) / height, raw.size / platform::hypot(width, height)};
        result.push_back(raw);
    }
    return result;
}

std::vector<double> sortKeyOf(const PolylineMeasure& measure)
{
    if (measure.pointCount == 0)
        return {};
    return {-std::abs(measure.shape.doubledArea), measure.shape.mean.y, measure.shape.mean.x};
}

// Some of a path's subpaths (they stay the caller's) with the polyline of each measured once for
// every step that looks at them.
struct MeasuredSubpaths {
    std::vector<const Subpath*> subpaths;
    std::vector<PolylineMeasure> measures;
};

MeasuredSubpaths measured(const std::vector<Subpath>& subpaths)
{
    MeasuredSubpaths result;
    result.subpaths.reserve(subpaths.size());
    result.measures.reserve(subpaths.size());
    for (const Subpath& subpath : subpaths) {
        result.subpaths.push_back(&subpath);
        result.measures.push_back(measureOf(subpath));
    }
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
    std::size_t otherCount = other.measures.size();
    if (referenceCount != otherCount)
        return std::nullopt;
    std::vector<Descriptor> otherDescriptors = descriptors(other.measures);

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
            int otherOrientation = other.measures[o].shape.orientation;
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
    return sortKeyOf(measureOf(subpath));
}

std::optional<std::vector<Subpath>> matchedSubpaths(
    const std::vector<Subpath>& reference, const std::vector<Subpath>& other)
{
    if (reference.size() != other.size())
        return std::nullopt;
    MeasuredSubpaths measuredReference = measured(reference);
    MatchingReference matching {descriptors(measuredReference.measures), {}};
    matching.shapes.reserve(reference.size());
    for (const PolylineMeasure& measure : measuredReference.measures)
        matching.shapes.push_back(measure.shape);
    std::optional<std::vector<std::size_t>> partner = partnerIndices(matching, measured(other));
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
        MeasuredSubpaths& kept = cleaned.emplace_back();
        for (const Subpath& subpath : path.subpaths) {
            PolylineMeasure measure = measureOf(subpath);
            if (measure.pointCount > 1) {
                kept.subpaths.push_back(&subpath);
                kept.measures.push_back(measure);
            }
        }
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
        keys.push_back(sortKeyOf(reference.measures[i]));
    std::vector<std::size_t> order(subpathCount);
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(
        order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<Subpath> sortedReference;
    std::vector<PolylineMeasure> sortedMeasures;
    std::vector<PolylineShape> sortedShapes;
    sortedReference.reserve(subpathCount);
    sortedMeasures.reserve(subpathCount);
    sortedShapes.reserve(subpathCount);
    for (std::size_t i : order) {
        sortedReference.push_back(*reference.subpaths[i]);
        sortedMeasures.push_back(reference.measures[i]);
        sortedShapes.push_back(reference.measures[i].shape);
    }

    std::vector<Path> matched;
    matched.reserve(cleaned.size());
    matched.emplace_back(std::move(sortedReference), paths.front().fillRule);
    MatchingReference matching {descriptors(sortedMeasures), std::move(sortedShapes)};
    for (std::size_t k = 1; k < cleaned.size(); ++k) {
        std::optional<std::vector<std::size_t>> partner = partnerIndices(matching, cleaned[k]);
        if (!partner)
            return std::nullopt;
        Path& path = matched.emplace_back(std::vector<Subpath> {}, paths[k].fillRule);
        path.subpaths.reserve(subpathCount);
        for (std::size_t o : *partner)
            path.subpaths.push_back(*cleaned[k].subpaths[o]);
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
        // The matched paths are not looked at again, so their subpaths move into the groups.
        for (Path& path : matched)
            group.push_back(std::move(path.subpaths[i]));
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
