#include "KQCanvasCore/Geometry/PathAlignmentArcTable.h"

#include "KQCanvasCore/Geometry/PathAlignmentSegmentSampling.h"
#include "platform/graphics/HashCombine.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace KQCanvasCore::PathAlignment {

namespace {

using SegmentBits = std::array<std::uint64_t, 8>;

std::size_t hashOf(const SegmentBits& bits)
{
    std::size_t seed = 0;
    for (std::uint64_t word : bits)
        platform::hashCombine(seed, static_cast<std::size_t>(word));
    return seed;
}

// The remembered lengths of one thread, by open addressing over the segments' bits. The table
// stays with the thread: a memo that ends moves the generation on, which empties it for the next
// without clearing or freeing anything, so that the thousands of alignments a compile makes do not
// each build and tear down their own.
class LengthMemory {
public:
    void forget()
    {
        ++m_generation;
        m_count = 0;
    }

    template<class Measure> double length(const SegmentBits& bits, Measure measure)
    {
        if (2 * (m_count + 1) > m_entries.size())
            grow();
        std::size_t mask = m_entries.size() - 1;
        for (std::size_t slot = hashOf(bits) & mask;; slot = (slot + 1) & mask) {
            Entry& entry = m_entries[slot];
            if (entry.generation != m_generation) {
                entry = {bits, measure(), m_generation};
                ++m_count;
                return entry.length;
            }
            if (entry.bits == bits)
                return entry.length;
        }
    }

private:
    struct Entry {
        SegmentBits bits {};
        double length = 0;
        std::uint64_t generation = 0;
    };

    void grow()
    {
        std::vector<Entry> old(std::max<std::size_t>(2 * m_entries.size(), 256));
        old.swap(m_entries);
        std::size_t mask = m_entries.size() - 1;
        for (const Entry& entry : old) {
            if (entry.generation != m_generation)
                continue;
            std::size_t slot = hashOf(entry.bits) & mask;
            while (m_entries[slot].generation == m_generation)
                slot = (slot + 1) & mask;
            m_entries[slot] = entry;
        }
    }

    std::vector<Entry> m_entries;
    std::size_t m_count = 0;
    // Entries of earlier generations count as empty; generation 0 is never current.
    std::uint64_t m_generation = 1;
};

thread_local LengthMemory memory;
thread_local bool memoActive = false;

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
    if (!memoActive)
        return measuredLength(segment);
    return memory.length(bitsOf(segment), [&] { return measuredLength(segment); });
}

} // namespace

SegmentLengthMemo::SegmentLengthMemo()
{
    if (!memoActive) {
        memory.forget();
        memoActive = true;
        owns_ = true;
    }
}

SegmentLengthMemo::~SegmentLengthMemo()
{
    if (owns_) {
        memory.forget();
        memoActive = false;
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
