#include "OrvaneCore/Geometry/PointInPathIndex.h"

#include "platform/graphics/GraphicsPathBuilder.h"

#include <algorithm>
#include <cmath>

namespace OrvaneCore {

using KQCanvasCore::CubicSegment;
using platform::Point;

namespace {

bool isFinite(const CubicSegment& s)
{
    for (Point p : {s.start, s.control1, s.control2, s.end}) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
    }
    return true;
}

std::vector<CubicSegment> yMonotonePieces(const CubicSegment& segment)
{
    const double p0 = segment.start.y;
    const double c1 = segment.control1.y;
    const double c2 = segment.control2.y;
    const double p3 = segment.end.y;
    const double a = p3 - 3 * c2 + 3 * c1 - p0;
    const double b = 2 * ((c2 - c1) - (c1 - p0));
    const double c = c1 - p0;
    std::vector<double> roots;
    if (std::abs(a) > 1e-14) {
        const double d = b * b - 4 * a * c;
        if (d > 0) {
            roots.push_back((-b - std::sqrt(d)) / (2 * a));
            roots.push_back((-b + std::sqrt(d)) / (2 * a));
        } else if (d == 0) {
            roots.push_back(-b / (2 * a));
        }
    } else if (std::abs(b) > 1e-14) {
        roots.push_back(-c / b);
    }
    return segment.split(roots);
}

} // namespace

PointInPathIndex::PointInPathIndex(const std::vector<KQCanvasCore::Subpath>& subpaths)
{
    std::size_t total = 0;
    for (const auto& subpath : subpaths) {
        Loop loop;
        for (const CubicSegment& segment : subpath.segments) {
            if (isFinite(segment))
                loop.segments.push_back(segment);
        }
        if (loop.segments.empty())
            continue;
        if (loop.segments.back().end != loop.segments.front().start) {
            const Point from = loop.segments.back().end;
            const Point to = loop.segments.front().start;
            loop.segments.push_back({from, from, to, to});
        }
        for (const CubicSegment& s : loop.segments) {
            const double low = std::min({s.start.y, s.control1.y, s.control2.y, s.end.y});
            const double high = std::max({s.start.y, s.control1.y, s.control2.y, s.end.y});
            loop.hullLowY.push_back(low);
            loop.hullHighY.push_back(high);
            loop.lowY.push_back(low - 0.1);
            loop.highY.push_back(high + 0.1);
        }
        total += loop.segments.size();
        loops_.push_back(std::move(loop));
    }
    if (total == 0)
        return;
    double lowest = loops_.front().lowY.front();
    double highest = loops_.front().highY.front();
    for (const Loop& loop : loops_) {
        lowest = std::min(lowest, *std::min_element(loop.lowY.begin(), loop.lowY.end()));
        highest = std::max(highest, *std::max_element(loop.highY.begin(), loop.highY.end()));
    }
    if (!(highest > lowest) || !std::isfinite(highest - lowest))
        return;
    const std::size_t rowCount = std::min(total, maximumRows);
    minY_ = lowest;
    rowHeight_ = (highest - lowest) / static_cast<double>(rowCount);
    rows_.assign(rowCount, {});
    auto clampedRow = [&](double y) {
        const double index = std::floor((y - minY_) / rowHeight_);
        return static_cast<std::size_t>(std::clamp(index, 0.0, static_cast<double>(rowCount - 1)));
    };
    for (std::size_t j = 0; j < loops_.size(); ++j) {
        for (std::size_t k = 0; k < loops_[j].segments.size(); ++k) {
            const std::size_t first = clampedRow(loops_[j].lowY[k]);
            const std::size_t last = clampedRow(loops_[j].highY[k]);
            for (std::size_t r = first; r <= last; ++r)
                rows_[r].push_back({j, k});
        }
    }
}

std::optional<std::size_t> PointInPathIndex::row(double y) const
{
    if (rows_.empty() || !std::isfinite(y))
        return std::nullopt;
    const double index = std::floor((y - minY_) / rowHeight_);
    if (!(index >= 0) || index >= static_cast<double>(rows_.size()))
        return std::nullopt;
    return static_cast<std::size_t>(index);
}

bool PointInPathIndex::contains(Point point, platform::FillRule rule) const
{
    const auto r = row(point.y);
    if (!r || !std::isfinite(point.x))
        return false;
    platform::GraphicsPathBuilder builder;
    std::optional<std::size_t> previousLoop;
    std::size_t previousSegment = 0;
    bool open = false;
    for (const auto& [j, k] : rows_[*r]) {
        const Loop& loop = loops_[j];
        if (!(loop.lowY[k] <= point.y && point.y <= loop.highY[k]))
            continue;
        const CubicSegment& s = loop.segments[k];
        if (previousLoop != j) {
            if (open)
                builder.close();
            builder.moveTo(s.start);
            open = true;
        } else if (k != previousSegment + 1) {
            builder.lineTo(s.start);
        }
        builder.curveTo(s.control1, s.control2, s.end);
        previousLoop = j;
        previousSegment = k;
    }
    if (open)
        builder.close();
    return builder.build().contains(point, rule);
}

int PointInPathIndex::windingNumber(Point point) const
{
    const auto r = row(point.y);
    if (!r || !std::isfinite(point.x))
        return 0;
    int sum = 0;
    for (const auto& [j, k] : rows_[*r]) {
        const Loop& loop = loops_[j];
        if (loop.hullLowY[k] <= point.y && point.y <= loop.hullHighY[k])
            sum += windingContribution(loop.segments[k], point);
    }
    return sum;
}

int PointInPathIndex::windingContribution(const CubicSegment& segment, Point point)
{
    int count = 0;
    const double x = point.x;
    const double y = point.y;
    for (const CubicSegment& piece : yMonotonePieces(segment)) {
        const Point s = piece.start;
        const Point e = piece.end;
        int direction = 0;
        if (y >= s.y && y < e.y)
            direction = 1;
        else if (y < s.y && y >= e.y)
            direction = -1;
        if (direction == 0)
            continue;
        const double maxX = std::max({piece.start.x, piece.control1.x, piece.control2.x, piece.end.x});
        const double minX = std::min({piece.start.x, piece.control1.x, piece.control2.x, piece.end.x});
        if (x - 1e-9 > maxX)
            continue;
        if (x + 1e-9 < minX) {
            count += direction;
            continue;
        }
        double lo = 0;
        double hi = 1;
        for (int i = 0; i < 48; ++i) {
            const double mid = (lo + hi) / 2;
            const bool below = piece.point(mid).y < y;
            if (direction > 0 ? below : !below)
                lo = mid;
            else
                hi = mid;
        }
        if (x < piece.point((lo + hi) / 2).x)
            count += direction;
    }
    return count;
}

} // namespace OrvaneCore
