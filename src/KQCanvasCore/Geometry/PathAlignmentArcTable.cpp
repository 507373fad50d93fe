#include "KQCanvasCore/Geometry/PathAlignmentArcTable.h"

#include "KQCanvasCore/Geometry/PathAlignmentSegmentSampling.h"
#include "platform/graphics/HashCombine.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <unordered_map>

namespace KQCanvasCore::PathAlignment {

namespace {

using SegmentBits = std::array<std::uint64_t, 8>;

struct SegmentBitsHash {
    std::size_t operator()(const SegmentBits& bits) const noexcept
    {
        std::size_t seed = 0;
        for (std::uint64_t word : bits)
            platform::hashCombine(seed, static_cast<std::size_t>(word));
        return seed;
    }
};

using LengthMemory = std::unordered_map<SegmentBits, double, SegmentBitsHash>;

thread_local LengthMemory* activeMemory = nullptr;

SegmentBits bitsOf(const CubicSegment& segment)
{
    return {std::bit_cast<std::uint64_t>(segment.start.x), std::bit_cast<std::uint64_t>(segment.start.y),
        std::bit_cast<std::uint64_t>(segment.control1.x), std::bit_cast<std::uint64_t>(segment.control1.y),
        std::bit_cast<std::uint64_t>(segment.control2.x), std::bit_cast<std::uint64_t>(segment.control2.y),
        std::bit_cast<std::uint64_t>(segment.end.x), std::bit_cast<std::uint64_t>(segment.end.y)};
}

// segment.approximateLength(arcTableSamples), chord by chord in the same order, without the list
// of flattened points.
double measuredLength(const CubicSegment& segment)
{
    static const SegmentSampling& sampling = SegmentSampling::of(arcTableSamples);
    return sampling.length(segment);
}

double segmentLength(const CubicSegment& segment)
{
    if (!activeMemory)
        return measuredLength(segment);
    auto [entry, isNew] = activeMemory->try_emplace(bitsOf(segment), 0.0);
    if (isNew)
        entry->second = measuredLength(segment);
    return entry->second;
}

} // namespace

SegmentLengthMemo::SegmentLengthMemo()
{
    if (!activeMemory) {
        activeMemory = new LengthMemory();
        owns_ = true;
    }
}

SegmentLengthMemo::~SegmentLengthMemo()
{
    if (owns_) {
        delete activeMemory;
        activeMemory = nullptr;
    }
}

ArcTable::ArcTable(std::vector<CubicSegment> segments, bool isClosed)
    : subpath {std::move(segments), isClosed}
{
    cumulative.reserve(subpath.segments.size() + 1);
    cumulative.push_back(0);
    for (const CubicSegment& segment : subpath.segments)
        cumulative.push_back(cumulative.back() + segmentLength(segment));
}

double ArcTable::totalLength() const
{
    return cumulative.empty() ? 0 : cumulative.back();
}

ArcTable::Location ArcTable::locate(double fraction) const
{
    double target = fraction * totalLength();
    if (subpath.segments.empty() || cumulative.size() < 2)
        return {0, target};
    // The running lengths never decrease, so the first end beyond the target is found by bisection.
    auto end = std::upper_bound(cumulative.begin() + 1, cumulative.end(), target);
    auto k = static_cast<std::size_t>(end - (cumulative.begin() + 1));
    return {std::min(k, subpath.segments.size() - 1), target};
}

} // namespace KQCanvasCore::PathAlignment

std::size_t std::hash<KQCanvasCore::PathAlignment::ArcTable>::operator()(
    const KQCanvasCore::PathAlignment::ArcTable& table) const noexcept
{
    std::size_t seed = std::hash<KQCanvasCore::Subpath> {}(table.subpath);
    platform::hashCombine(seed, table.cumulative.size());
    for (double length : table.cumulative)
        platform::hashCombineDouble(seed, length);
    return seed;
}
