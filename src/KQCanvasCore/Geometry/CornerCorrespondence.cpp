#include "KQCanvasCore/Geometry/CornerCorrespondence.h"

#include "KQCanvasCore/Geometry/GeometryTolerance.h"
#include "KQCanvasCore/Geometry/PathAlignmentArcLength.h"
#include "platform/graphics/HashCombine.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

namespace KQCanvasCore::PathAlignment::CornerCorrespondence {

namespace {

constexpr int lengthFractionSamples = 32;
constexpr double snapDistance = 0.001;

bool hasLength(const ArcTable& table)
{
    return !table.cumulative.empty() && table.totalLength() > 0;
}

std::vector<ArcTable> tablesOf(const std::vector<Subpath>& group, bool isClosed)
{
    std::vector<ArcTable> tables;
    tables.reserve(group.size());
    for (const Subpath& subpath : group)
        tables.emplace_back(subpath.segments, isClosed);
    return tables;
}

// The tables of the subpaths a step measures, the others left empty.
template<class Wanted>
std::vector<ArcTable> tablesOf(const std::vector<Subpath>& group, bool isClosed, Wanted wanted)
{
    std::vector<ArcTable> tables(group.size());
    for (std::size_t s = 0; s < group.size(); ++s) {
        if (wanted(s))
            tables[s] = ArcTable(group[s].segments, isClosed);
    }
    return tables;
}

// equaliseSegmentCounts(group) with the tables of the open group already built.
std::vector<Subpath> equalisedWithOpenTables(
    const std::vector<Subpath>& group, const std::vector<ArcTable>& openTables)
{
    bool allOpen
        = std::none_of(group.begin(), group.end(), [](const Subpath& subpath) { return subpath.isClosed; });
    bool sameCounts = std::all_of(group.begin(), group.end(),
        [&](const Subpath& subpath) { return subpath.segments.size() == group.front().segments.size(); });
    if (sameCounts || !allOpen)
        return equaliseSegmentCounts(group);
    return alignByArcLength(openTables);
}

std::vector<Subpath> openSubpaths(const std::vector<std::vector<CubicSegment>>& segmentLists)
{
    std::vector<Subpath> result;
    result.reserve(segmentLists.size());
    for (const auto& segments : segmentLists)
        result.push_back({segments, false});
    return result;
}

std::vector<Subpath> markedClosed(std::vector<Subpath> subpaths)
{
    for (Subpath& subpath : subpaths)
        subpath.isClosed = true;
    return subpaths;
}

double wrappedFraction(double fraction)
{
    return fraction < 0 ? fraction + 1 : fraction;
}

// The corners a reference choice shares across a group: which subpaths are anchored and which of
// their corners stands for each anchor.
class Anchoring {
public:
    Anchoring(const ReferenceChoice& choice, const std::vector<std::vector<Corner>>& cornerLists)
        : m_choice(choice)
        , m_cornerLists(cornerLists)
    {
        for (std::size_t s = 0; s < cornerLists.size(); ++s) {
            if (isAnchored(s))
                m_anchored.push_back(s);
        }
    }

    bool isAnchored(std::size_t subpath) const
    {
        return subpath == m_choice.reference || m_choice.matches.contains(subpath);
    }
    const std::vector<std::size_t>& anchored() const { return m_anchored; }
    const std::vector<std::size_t>& anchors() const { return m_choice.anchors; }

    // The corner of an anchored subpath that stands for the given anchor.
    const Corner& corner(std::size_t subpath, std::size_t anchor) const
    {
        const std::vector<Corner>& list = m_cornerLists[subpath];
        if (subpath == m_choice.reference)
            return list[(m_choice.offset + anchor) % list.size()];
        return list[m_choice.matches.at(subpath).at(anchor)];
    }

    // The mean over the anchored subpaths of a value taken from each.
    template<class Value> double meanOverAnchored(Value value) const
    {
        double sum = 0;
        for (std::size_t s : m_anchored)
            sum += value(s);
        return sum / static_cast<double>(m_anchored.size());
    }

private:
    const ReferenceChoice& m_choice;
    const std::vector<std::vector<Corner>>& m_cornerLists;
    std::vector<std::size_t> m_anchored;
};

std::vector<std::vector<Corner>> cornerListsOf(
    const std::vector<ArcTable>& tables, bool isClosed, const std::vector<platform::Rect>& bounds)
{
    std::vector<std::vector<Corner>> lists;
    lists.reserve(tables.size());
    for (std::size_t s = 0; s < tables.size(); ++s)
        lists.push_back(corners(tables[s], isClosed, bounds[s]));
    return lists;
}

std::vector<std::size_t> subpathsWithCorners(const std::vector<std::vector<Corner>>& lists)
{
    std::vector<std::size_t> candidates;
    for (std::size_t s = 0; s < lists.size(); ++s) {
        if (!lists[s].empty())
            candidates.push_back(s);
    }
    return candidates;
}

// The place on an unanchored closed subpath that corresponds to the first anchor: the circular
// mean of where that anchor lies, after each anchored subpath's lowest segment start.
double firstAnchorFraction(
    const Anchoring& anchoring, const std::vector<Subpath>& group, const std::vector<ArcTable>& tables)
{
    std::size_t first = anchoring.anchors().front();
    double cosines = 0;
    double sines = 0;
    std::optional<double> firstValue;
    for (std::size_t s : anchoring.anchored()) {
        double lowest = tables[s].fraction(lowestStartIndex(group[s].segments));
        double v = wrappedFraction(anchoring.corner(s, first).fraction - lowest);
        if (!firstValue)
            firstValue = v;
        cosines += std::cos(2 * std::numbers::pi * v);
        sines += std::sin(2 * std::numbers::pi * v);
    }
    if (platform::hypot(cosines, sines) <= GeometryTolerance::samePoint)
        return firstValue.value_or(0);
    return wrappedFraction(std::atan2(sines, cosines) / (2 * std::numbers::pi));
}

// An unanchored closed subpath turned to its lowest start and then on to the given fraction.
std::vector<CubicSegment> turnedToFraction(const Subpath& subpath, double fraction)
{
    std::vector<CubicSegment> segments = rotatedToLowestStart(subpath.segments, true);
    ArcTable table(segments, false);
    Cut cut = cutAtFraction(fraction, table);
    if (cut > Cut {0, 0} && cut < Cut {segments.size(), 0}) {
        std::vector<Subpath> halves = pieces(segments, {cut});
        segments = halves[1].segments;
        segments.insert(segments.end(), halves[0].segments.begin(), halves[0].segments.end());
    }
    return segments;
}

} // namespace

std::optional<std::vector<Subpath>> correspond(const std::vector<Subpath>& group)
{
    if (group.size() < 2)
        return std::nullopt;
    if (std::any_of(
            group.begin(), group.end(), [](const Subpath& subpath) { return subpath.segments.empty(); }))
        return std::nullopt;
    std::vector<platform::Rect> bounds;
    bounds.reserve(group.size());
    for (const Subpath& subpath : group)
        bounds.push_back(subpath.bounds());
    if (group.front().isClosed)
        return alignClosedGroup(group, bounds);
    return alignOpenGroup(group, bounds);
}

Cut cutAtFraction(double fraction, const ArcTable& table)
{
    double total = table.totalLength();
    if (table.subpath.segments.empty() || table.cumulative.size() != table.subpath.segments.size() + 1
        || total <= 0)
        return {0, 0};
    std::size_t k = table.locate(fraction).segment;
    double before = table.cumulative[k] / total;
    if (std::abs(fraction - before) <= snapDistance)
        return {k, 0};
    double after = table.cumulative[k + 1] / total;
    if (std::abs(after - fraction) <= snapDistance)
        return {k + 1, 0};
    double within = after == before ? 0 : (fraction - before) / (after - before);
    return {k, parameterAtLengthFraction(table.subpath.segments[k], within, lengthFractionSamples)};
}

std::vector<CubicSegment> rotated(const std::vector<CubicSegment>& segments, std::size_t k)
{
    if (k == 0 || k >= segments.size())
        return segments;
    std::vector<CubicSegment> result = segments;
    std::rotate(result.begin(), result.begin() + static_cast<std::ptrdiff_t>(k), result.end());
    return result;
}

std::optional<MajorityCount> majoritySegmentCount(const std::vector<Subpath>& group)
{
    std::set<std::size_t> distinct;
    std::map<std::size_t, std::vector<std::size_t>> membersByCount;
    for (std::size_t s = 0; s < group.size(); ++s) {
        std::size_t count = group[s].segments.size();
        distinct.insert(count);
        if (count > 1)
            membersByCount[count].push_back(s);
    }
    if (distinct.size() < 2)
        return std::nullopt;
    std::optional<MajorityCount> best;
    // Ascending counts, so that a later count of as many members (a larger count) wins the tie.
    for (auto& [count, members] : membersByCount) {
        if (!best || members.size() >= best->members.size())
            best = MajorityCount {count, members};
    }
    if (!best || best->members.size() < 2)
        return std::nullopt;
    return best;
}

std::vector<Subpath> equaliseSegmentCounts(const std::vector<Subpath>& group)
{
    bool sameCounts = std::all_of(group.begin(), group.end(),
        [&](const Subpath& subpath) { return subpath.segments.size() == group.front().segments.size(); });
    if (sameCounts)
        return group;
    std::vector<ArcTable> tables;
    tables.reserve(group.size());
    for (const Subpath& subpath : group)
        tables.emplace_back(subpath.segments, subpath.isClosed);
    return alignByArcLength(tables);
}

std::vector<Subpath> pieces(const std::vector<CubicSegment>& segments, const std::vector<Cut>& cuts)
{
    std::size_t count = segments.size();
    std::vector<Cut> bounds;
    bounds.reserve(cuts.size() + 2);
    bounds.push_back({0, 0});
    bounds.insert(bounds.end(), cuts.begin(), cuts.end());
    bounds.push_back({count, 0});
    std::vector<Subpath> result;
    result.reserve(bounds.size() - 1);
    for (std::size_t p = 0; p + 1 < bounds.size(); ++p) {
        auto [i, d] = bounds[p];
        auto [j, e] = bounds[p + 1];
        Subpath piece {{}, false};
        // A cut at the very start of a segment ends the piece after the previous segment in full.
        if (e <= GeometryTolerance::samePoint && j > i) {
            --j;
            e = 1;
        }
        if (i >= count || j >= count) {
            result.push_back(piece);
            continue;
        }
        if (i == j) {
            piece.segments.push_back(subsegment(segments[i], d, e));
        } else {
            piece.segments.push_back(
                d <= GeometryTolerance::samePoint ? segments[i] : segments[i].split(d).second);
            for (std::size_t k = i + 1; k < j; ++k)
                piece.segments.push_back(segments[k]);
            piece.segments.push_back(e >= 0.999999999 ? segments[j] : segments[j].split(e).first);
        }
        result.push_back(std::move(piece));
    }
    return result;
}

std::vector<Subpath> applyCuts(const std::vector<Subpath>& group, const std::vector<std::vector<Cut>>& cuts,
    const std::vector<platform::Rect>& bounds)
{
    std::size_t positions = cuts.empty() ? 0 : cuts.front().size();
    for (const auto& list : cuts)
        positions = std::min(positions, list.size());
    std::vector<std::vector<Cut>> surviving(group.size());
    std::vector<Cut> last(group.size(), Cut {0, 0});
    for (std::size_t p = 0; p < positions; ++p) {
        bool advances = true;
        for (std::size_t s = 0; s < group.size() && advances; ++s)
            advances = cuts[s][p] > last[s] && cuts[s][p].segment < group[s].segments.size();
        if (!advances)
            continue;
        for (std::size_t s = 0; s < group.size(); ++s) {
            surviving[s].push_back(cuts[s][p]);
            last[s] = cuts[s][p];
        }
    }
    if (group.empty() || surviving.front().empty())
        return equaliseSegmentCounts(group);

    std::vector<std::vector<Subpath>> piecesOf;
    piecesOf.reserve(group.size());
    for (std::size_t s = 0; s < group.size(); ++s)
        piecesOf.push_back(pieces(group[s].segments, surviving[s]));
    std::vector<std::vector<CubicSegment>> joined(group.size());
    for (std::size_t q = 0; q < piecesOf.front().size(); ++q) {
        std::vector<Subpath> pieceGroup;
        pieceGroup.reserve(group.size());
        for (std::size_t s = 0; s < group.size(); ++s)
            pieceGroup.push_back(std::move(piecesOf[s][q]));
        std::vector<Subpath> aligned = alignOpenGroup(pieceGroup, bounds);
        for (std::size_t s = 0; s < group.size(); ++s)
            joined[s].insert(joined[s].end(), aligned[s].segments.begin(), aligned[s].segments.end());
    }
    return openSubpaths(joined);
}

std::optional<std::vector<Subpath>> alignClosedGroup(
    const std::vector<Subpath>& group, const std::vector<platform::Rect>& bounds)
{
    std::vector<ArcTable> tables = tablesOf(group, true);
    if (!std::all_of(tables.begin(), tables.end(), hasLength))
        return std::nullopt;
    std::vector<std::vector<Corner>> cornerLists = cornerListsOf(tables, true, bounds);
    std::vector<std::size_t> candidates = subpathsWithCorners(cornerLists);
    std::optional<ReferenceChoice> choice;
    if (candidates.size() >= 2)
        choice = chooseReference(cornerLists, candidates, true);
    if (!choice)
        return alignClosedByMajority(group, tables, bounds);

    Anchoring anchoring(*choice, cornerLists);
    std::size_t first = choice->anchors.front();
    double unanchoredStart = firstAnchorFraction(anchoring, group, tables);
    std::vector<std::vector<CubicSegment>> turned;
    turned.reserve(group.size());
    for (std::size_t s = 0; s < group.size(); ++s) {
        if (anchoring.isAnchored(s))
            turned.push_back(rotated(group[s].segments, anchoring.corner(s, first).segment));
        else
            turned.push_back(turnedToFraction(group[s], unanchoredStart));
    }
    std::vector<Subpath> turnedGroup = openSubpaths(turned);
    // Anchored subpaths are cut at their own corners; only the others are cut by length.
    std::vector<ArcTable> turnedTables
        = tablesOf(turnedGroup, false, [&](std::size_t s) { return !anchoring.isAnchored(s); });

    std::vector<std::vector<Cut>> cuts(group.size());
    for (std::size_t a = 1; a < choice->anchors.size(); ++a) {
        std::size_t anchor = choice->anchors[a];
        for (std::size_t s = 0; s < group.size(); ++s) {
            if (anchoring.isAnchored(s)) {
                std::size_t count = group[s].segments.size();
                std::size_t offset
                    = (anchoring.corner(s, anchor).segment + count - anchoring.corner(s, first).segment)
                    % count;
                cuts[s].push_back({offset, 0});
            } else {
                double mean = anchoring.meanOverAnchored([&](std::size_t m) {
                    return wrappedFraction(
                        anchoring.corner(m, anchor).fraction - anchoring.corner(m, first).fraction);
                });
                cuts[s].push_back(cutAtFraction(mean, turnedTables[s]));
            }
        }
    }
    return markedClosed(applyCuts(turnedGroup, cuts, bounds));
}

std::optional<std::vector<Subpath>> alignClosedByMajority(const std::vector<Subpath>& group,
    const std::vector<ArcTable>& tables, const std::vector<platform::Rect>& bounds)
{
    std::optional<MajorityCount> majority = majoritySegmentCount(group);
    if (!majority)
        return std::nullopt;
    const std::vector<std::size_t>& members = majority->members;
    std::size_t lowest = lowestStartIndex(group[members.front()].segments);
    for (std::size_t m : members) {
        if (lowestStartIndex(group[m].segments) != lowest)
            return std::nullopt;
    }
    std::vector<std::vector<CubicSegment>> turned;
    turned.reserve(group.size());
    for (const Subpath& subpath : group)
        turned.push_back(rotatedToLowestStart(subpath.segments, true));
    std::vector<Subpath> turnedGroup = openSubpaths(turned);
    auto isMember
        = [&](std::size_t s) { return std::find(members.begin(), members.end(), s) != members.end(); };
    // Members are cut at their own segment starts; only the others are cut by length.
    std::vector<ArcTable> turnedTables
        = tablesOf(turnedGroup, false, [&](std::size_t s) { return !isMember(s); });

    std::size_t count = majority->segmentCount;
    std::vector<std::vector<Cut>> cuts(group.size());
    for (std::size_t g = 1; g < count; ++g) {
        double sum = 0;
        for (std::size_t m : members) {
            const ArcTable& table = tables[m];
            sum += wrappedFraction(
                (table.cumulative[(g + lowest) % count] - table.cumulative[lowest]) / table.totalLength());
        }
        double mean = sum / static_cast<double>(members.size());
        for (std::size_t s = 0; s < group.size(); ++s)
            cuts[s].push_back(isMember(s) ? Cut {g, 0} : cutAtFraction(mean, turnedTables[s]));
    }
    return markedClosed(applyCuts(turnedGroup, cuts, bounds));
}

std::vector<Subpath> alignOpenGroup(
    const std::vector<Subpath>& group, const std::vector<platform::Rect>& bounds)
{
    // Corners lie between two segments, and both a shared corner and a majority segment count
    // take two subpaths that have them. The pieces between cuts mostly have one segment each, and
    // for them only the arc-length equalising is left, which needs none of the tables below.
    if (std::count_if(
            group.begin(), group.end(), [](const Subpath& subpath) { return subpath.segments.size() >= 2; })
        < 2)
        return equaliseSegmentCounts(group);

    std::vector<ArcTable> tables = tablesOf(group, false);
    if (group.empty() || !std::all_of(tables.begin(), tables.end(), hasLength))
        return equalisedWithOpenTables(group, tables);

    std::vector<std::vector<Corner>> cornerLists = cornerListsOf(tables, false, bounds);
    std::vector<std::size_t> candidates = subpathsWithCorners(cornerLists);
    std::optional<ReferenceChoice> choice;
    if (candidates.size() >= 2)
        choice = chooseReference(cornerLists, candidates, false);
    if (choice) {
        Anchoring anchoring(*choice, cornerLists);
        std::vector<std::vector<Cut>> cuts(group.size());
        for (std::size_t anchor : choice->anchors) {
            for (std::size_t s = 0; s < group.size(); ++s) {
                if (anchoring.isAnchored(s)) {
                    cuts[s].push_back({anchoring.corner(s, anchor).segment, 0});
                } else {
                    double mean = anchoring.meanOverAnchored(
                        [&](std::size_t m) { return anchoring.corner(m, anchor).fraction; });
                    cuts[s].push_back(cutAtFraction(mean, tables[s]));
                }
            }
        }
        return applyCuts(group, cuts, bounds);
    }

    if (std::optional<MajorityCount> majority = majoritySegmentCount(group)) {
        const std::vector<std::size_t>& members = majority->members;
        std::vector<std::vector<Cut>> cuts(group.size());
        for (std::size_t start = 1; start < majority->segmentCount; ++start) {
            double sum = 0;
            for (std::size_t m : members)
                sum += tables[m].fraction(start);
            double mean = sum / static_cast<double>(members.size());
            for (std::size_t s = 0; s < group.size(); ++s) {
                bool isMember = std::find(members.begin(), members.end(), s) != members.end();
                cuts[s].push_back(isMember ? Cut {start, 0} : cutAtFraction(mean, tables[s]));
            }
        }
        return applyCuts(group, cuts, bounds);
    }
    return equalisedWithOpenTables(group, tables);
}

} // namespace KQCanvasCore::PathAlignment::CornerCorrespondence

std::size_t std::hash<KQCanvasCore::PathAlignment::CornerCorrespondence::Cut>::operator()(
    const KQCanvasCore::PathAlignment::CornerCorrespondence::Cut& cut) const noexcept
{
    std::size_t seed = 0;
    platform::hashCombine(seed, cut.segment);
    platform::hashCombineDouble(seed, cut.t);
    return seed;
}
