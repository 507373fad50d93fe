// Plans, once for every member of a stroke, how each centreline segment is outlined: refitted with
// few pieces, sampled densely or dropped, which joints are smooth, which side each corner turns to
// and which inner corners are trimmed.
#include "OrvaneCore/Stroke/FixedSampleStroker.h"
#include "OrvaneCore/Stroke/StrokeMath.h"
#include "platform/foundation/ConcurrentLoop.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <tuple>

namespace OrvaneCore {

using namespace StrokeMath;
using KQCanvasCore::CubicSegment;
using KQCanvasCore::Path;
using Side = FixedSampleStroker::OffsetSide;

namespace {

// One weight of the stroke along the subpath being trimmed. The segments pointer refers into the
// paths handed to the planner and owns nothing, so those paths must stay alive and unchanged while
// members are in use.
struct Member {
    const std::vector<CubicSegment>* segments = nullptr;
    bool isClosed = false;
    double half = 0;
};

// Identifies one refit by its exact parameter range. When a trim at either end of the segment is
// dropped, lo falls back to 0 or hi to 1, which gives a different key, so a refit made for the old
// range is not taken for the new one.
struct RefitKey {
    int member;
    int segment;
    Side side;
    double lo;
    double hi;

    // Adding 0.0 turns negative zero into zero, so that both compare and order alike.
    auto tied() const { return std::tuple {member, segment, side, lo + 0.0, hi + 0.0}; }
    bool operator<(const RefitKey& other) const { return tied() < other.tied(); }
};

// Empty vertices mean that the side could not be refitted. The error is then still 0, so the
// vertices have to be checked before the error is trusted.
struct Refit {
    std::optional<std::vector<FixedSampleStroker::Vertex>> vertices;
    double error = 0;
};

// The polyline of a refitted side: each piece flattened at 8 samples.
std::vector<Point> sidePolyline(const std::vector<FixedSampleStroker::Vertex>& vertices)
{
    std::vector<Point> points;
    for (std::size_t k = 1; k < vertices.size(); ++k) {
        const Point a = vertices[k - 1].point;
        const Point b = vertices[k].point;
        // A piece without handles is straight and is written as a cubic with its controls at one
        // third and two thirds, which keeps the parameter proportional to distance: from 0 to 9
        // the controls are 3 and 6, and the point at t is 9t.
        CubicSegment piece = vertices[k].handlesIn
            ? CubicSegment {a, vertices[k].handlesIn->c1, vertices[k].handlesIn->c2, b}
            : CubicSegment {a, a + (b - a) / 3.0, a + (b - a) * (2.0 / 3.0), b};
        std::vector<Point> flat = piece.flattened(8);
        points.insert(points.end(), flat.begin(), flat.end());
    }
    return points;
}

// The cubic that ends at vertex k. k runs from 1 to the last index, since a vertex carries the
// handles of the piece arriving at it and the first vertex has none arriving.
CubicSegment pieceOf(const std::vector<FixedSampleStroker::Vertex>& vertices, std::size_t k)
{
    const Point a = vertices[k - 1].point;
    const Point b = vertices[k].point;
    if (vertices[k].handlesIn)
        return {a, vertices[k].handlesIn->c1, vertices[k].handlesIn->c2, b};
    return {a, a + (b - a) / 3.0, a + (b - a) * (2.0 / 3.0), b};
}

// Unit direction of travel at one end of a segment, taken from the first derivative, then from the
// second where the handle sits on the end point, then from a short chord. None when all three
// vanish.
std::optional<Point> jointTangent(const CubicSegment& s, bool atEnd)
{
    const Point first = atEnd ? 3.0 * (s.end - s.control2) : 3.0 * (s.control1 - s.start);
    if (const double l = length(first); l > 1e-9)
        return first / l;
    const Point second = FixedSampleStroker::cubicSecondDerivative(s, atEnd ? 1.0 : 0.0);
    // Just before t = 1 the first derivative is about minus the step times the second derivative,
    // so the sign flips at the end. With control2 on the end point, the second derivative there is
    // 6 (control1 - end), which points backwards.
    if (const double l = length(second); l > 1e-9)
        return atEnd ? -second / l : second / l;
    // With both handles on the near end point the curve moves only 1e-9 of its length in a
    // thousandth of the parameter, so the limit below is 1e-12 rather than 1e-9: a segment of
    // length 1 passes, one shorter than 0.001 does not.
    const Point chord = atEnd ? s.point(1) - s.point(0.999) : s.point(0.001) - s.point(0);
    if (const double l = length(chord); l > 1e-12)
        return chord / l;
    return std::nullopt;
}

// All four points must agree per axis within 1e-9. Comparing the ends alone would also match a
// loop that leaves its start and returns to it.
bool isPointSegment(const CubicSegment& s)
{
    auto near
        = [&](Point p) { return std::abs(p.x - s.start.x) <= 1e-9 && std::abs(p.y - s.start.y) <= 1e-9; };
    return near(s.control1) && near(s.control2) && near(s.end);
}

// A piece count that held for every member, with the fits made at that count.
struct PlannedPieces {
    int pieces = 0;
    // The fits of the members given, in their order.
    std::vector<CurveFitPlan::MemberFits> fits;
};

// Tries rising piece counts and gives the first at which every member, blends included, has
// regular offsets on the required sides and fits within the tolerance. None when even the highest
// count misses. The members are taken by value because blends are appended to them.
std::optional<PlannedPieces> piecesForSegment(std::vector<std::pair<CubicSegment, double>> members,
    const std::set<Side>& requiredSides, double tolerance)
{
    // Taken before the blends are appended: an index below this is a member of the caller's, and
    // fits are kept for those alone.
    const std::size_t given = members.size();
    if (!members.empty() && std::all_of(members.begin(), members.end(), [&](const auto& m) {
            return m.first == members.front().first;
        })) {
        // The count is fixed first because the loop grows the list it reads. Half widths 2, 4 and
        // 10 gain the blends 3 and 7, so the chosen count also has to hold for weights between
        // neighbours.
        const std::size_t count = members.size();
        for (std::size_t i = 0; i + 1 < count; ++i)
            members.push_back({members[i].first, (members[i].second + members[i + 1].second) / 2});
    }
    // A count fits only when it fits every member, so the members most likely to miss are tried
    // first: the widest offsets, and whichever missed the count before. The answer does not depend
    // on the order, only how soon a miss ends the try.
    std::vector<std::size_t> order(members.size());
    std::iota(order.begin(), order.end(), std::size_t {0});
    // For half widths 2, 4, 10, 3, 7 the order of indices becomes 2, 4, 1, 3, 0.
    std::ranges::stable_sort(
        order, [&](std::size_t a, std::size_t b) { return members[a].second > members[b].second; });
    // Members of one geometry (the weights of a stroke drawn with one centreline, the blends between
    // them) differ only in width, so they share what the fits read of the centreline.
    std::vector<std::size_t> geometryOf(members.size());
    // Each member points to the lowest index with the same bits, which points to itself. That
    // index names the one slot in samples that the whole group uses.
    for (std::size_t i = 0; i < members.size(); ++i) {
        geometryOf[i] = i;
        for (std::size_t j = 0; j < i; ++j) {
            if (sameBits(members[j].first, members[i].first)) {
                geometryOf[i] = j;
                break;
            }
        }
    }
    // Filled on demand, and only in the slots that geometryOf names.
    std::vector<std::optional<FixedSampleStroker::SegmentSamples>> samples(members.size());
    std::vector<FixedSampleStroker::FittedStations> fitted(given);
    // Where each member's offset last turned back.
    std::vector<double> turning(members.size(), 0.0);
    // The counts rise, so the first that fits is also the smallest of those tried.
    for (int k : {1, 2, 3, 4, 6, 12}) {
        // Samples are built for one piece count, so those of the previous count must go before
        // this one reads any.
        for (auto& entry : samples)
            entry.reset();
        const auto samplesOf = [&](std::size_t index) -> FixedSampleStroker::SegmentSamples& {
            std::optional<FixedSampleStroker::SegmentSamples>& shared = samples[geometryOf[index]];
            if (!shared)
                shared.emplace(members[index].first, k);
            return *shared;
        };
        // Where an offset turns back the count cannot fit, however close the other pieces come;
        // the centreline samples tell that before any member is fitted, and the fits read them next.
        auto missed = std::ranges::find_if(order, [&](std::size_t index) {
            // A half width of zero, below zero or NaN misses at every count, so no count is found
            // and the caller plans the segment dense.
            const double half = members[index].second;
            return !(half > 0)
                || !FixedSampleStroker::offsetsRegular(
                    samplesOf(index), half, requiredSides, &turning[index]);
        });
        // The fits are tried only when every member's offset is regular. Blends are tested like
        // the rest but pass null, since nobody outlines them.
        if (missed == order.end()) {
            missed = std::ranges::find_if(order, [&](std::size_t index) {
                return !FixedSampleStroker::piecesFitWithin(samplesOf(index), members[index].second,
                    requiredSides, tolerance, index < given ? &fitted[index] : nullptr);
            });
        }
        // Nothing missed, so every given member has just been fitted at this k and its entry in
        // fitted can be moved into the plan.
        if (missed == order.end()) {
            PlannedPieces planned {k, {}};
            using KnownPieces = std::vector<std::optional<FixedSampleStroker::PieceSamples>>;
            std::vector<std::shared_ptr<const KnownPieces>> known(members.size());
            for (std::size_t i = 0; i < given; ++i) {
                CurveFitPlan::MemberFits& fits = planned.fits.emplace_back();
                const std::size_t geometry = geometryOf[i];
                // The pieces are moved out of the shared samples once per geometry, and the later
                // members of the group take the same pointer. The emptied samples are not read
                // again, because the function returns after this loop.
                if (!known[geometry] && samples[geometry])
                    known[geometry] = std::make_shared<const KnownPieces>(
                        std::move(*samples[geometry]).takeKnownPieces());
                fits.pieceSamples = known[geometry];
                fits.segment = members[i].first;
                fits.half = members[i].second;
                fits.stations = std::move(fitted[i].stations);
                // A side that was not required stays none, which tells the reader of the plan that
                // it was not fitted, as opposed to fitted with no pieces.
                if (requiredSides.contains(Side::left))
                    fits.left = std::move(fitted[i].left);
                if (requiredSides.contains(Side::right))
                    fits.right = std::move(fitted[i].right);
            }
            return planned;
        }
        // Moves the member that missed to the front and keeps the others in order: with order 2,
        // 4, 1, 3, 0 and a miss by member 1, the next count tries 1, 2, 4, 3, 0.
        std::rotate(order.begin(), missed, missed + 1);
    }
    return std::nullopt;
}

// The pairs of segments that meet once dropped ones are skipped. For a closed subpath of fitted,
// dropped, fitted the pairs are (0, 2) and (2, 0). No segment is second in more than one pair, so
// the second index serves as the joint's key throughout the plan.
std::vector<std::pair<int, int>> jointsOf(const std::vector<CurveFitPlan::Segment>& entries, bool isClosed)
{
    std::vector<int> kept;
    for (std::size_t j = 0; j < entries.size(); ++j) {
        if (entries[j].kind != CurveFitPlan::Segment::Kind::dropped)
            kept.push_back(static_cast<int>(j));
    }
    std::vector<std::pair<int, int>> joints;
    for (std::size_t i = 0; i + 1 < kept.size(); ++i)
        joints.push_back({kept[i], kept[i + 1]});
    // A lone kept segment closing on itself gives no joint, as it would be paired with itself.
    if (isClosed && kept.size() >= 2)
        joints.push_back({kept.back(), kept.front()});
    return joints;
}

// Sorts each joint into smooth, turning to one side, or undecided by comparing the tangents of all
// members. The segment kinds in the plan must be settled first, because dropped segments decide
// which segments meet.
void planJoints(const std::vector<Path>& paths, CurveFitPlan& plan)
{
    const Path& first = paths.front();
    for (std::size_t s = 0; s < first.subpaths.size(); ++s) {
        std::set<int> smooth;
        std::map<int, Side> sides;
        std::set<int> undecided;
        const auto& entries = plan.segments[s];
        if (entries.size() == first.subpaths[s].segments.size()) {
            for (auto [a, b] : jointsOf(entries, first.subpaths[s].isClosed)) {
                int considered = 0;
                bool allSmooth = true;
                std::set<Side> turned;
                for (const Path& path : paths) {
                    const auto& segments = path.subpaths[s].segments;
                    auto tIn = jointTangent(segments[static_cast<std::size_t>(a)], true);
                    auto tOut = jointTangent(segments[static_cast<std::size_t>(b)], false);
                    // A member without a tangent on either side of the joint has no say, and the
                    // others decide.
                    if (!tIn || !tOut)
                        continue;
                    ++considered;
                    const double c = cross(*tIn, *tOut);
                    // Both tangents have unit length, so the cross product is the sine of the
                    // turn: anything up to 1e-4, about 0.006 degrees, counts as no turn.
                    if (std::abs(c) <= 1e-4) {
                        // A full reversal has a zero cross product too, and only the dot product
                        // tells it apart. It is not smooth but names no side, so a joint where
                        // every member reverses enters none of the three lists.
                        if (!(dot(*tIn, *tOut) > 0))
                            allSmooth = false;
                    } else {
                        allSmooth = false;
                        turned.insert(c >= 0 ? Side::right : Side::left);
                    }
                }
                // Needed because allSmooth is still true when no member had a say, and the joint
                // would be recorded as smooth.
                if (considered == 0)
                    continue;
                // One turning member is enough to make the joint a corner: if one runs straight on
                // and another turns left, the side is left. If one turns left and another right,
                // the joint is undecided.
                if (allSmooth)
                    smooth.insert(b);
                else if (turned.size() == 1)
                    sides[b] = *turned.begin();
                else if (turned.size() > 1)
                    undecided.insert(b);
            }
        }
        // Pushed even when empty, so that the index of a list entry stays the index of its
        // subpath.
        plan.smoothJoints.push_back(std::move(smooth));
        plan.cornerSides.push_back(std::move(sides));
        plan.undecidedJoints.push_back(std::move(undecided));
    }
}

// The trims and refits of every subpath's given members by the segment they belong to.
using TrimWork = std::vector<std::map<int, CurveFitPlan::PlannedTrims>>;

// One subpath's concave trims across the members of a stroke: first the trims every member can
// make at each joint on one inner side, then, joint by joint, those dropped whose refitted sides
// miss the tolerance or whose blends between neighbouring members stray from the blended width.
class ConcaveTrimSubpathPlanner {
public:
    using Stroker = FixedSampleStroker;
    using Vertex = Stroker::Vertex;
    using CornerTrim = Stroker::CornerTrim;

    // Keeps a reference to the entries and pointers into the paths, so both must outlive the
    // planner. Every path must have subpath k with as many segments as there are entries, and
    // halves must match paths; planConcaveTrims checks this beforehand.
    ConcaveTrimSubpathPlanner(const std::vector<Path>& paths, const std::vector<double>& halves,
        std::size_t k, const std::vector<CurveFitPlan::Segment>& entries, bool elideStraightRuns)
        : m_entries(entries)
        , m_elideStraightRuns(elideStraightRuns)
        , m_given(paths.size())
    {
        const auto& firstSubpath = paths.front().subpaths[k];
        for (std::size_t i = 0; i < paths.size(); ++i)
            m_members.push_back({&paths[i].subpaths[k].segments, paths[i].subpaths[k].isClosed, halves[i]});
        const std::size_t m = m_members.size();
        const bool sameGeometry = std::all_of(
            paths.begin(), paths.end(), [&](const Path& p) { return p.subpaths[k] == firstSubpath; });
        // Halfway between two weights has a plain meaning only when they share a centreline.
        // Otherwise there are no triples, and trims are held to the refit tolerance alone.
        if (sameGeometry && m >= 2) {
            for (std::size_t i = 0; i + 1 < m; ++i) {
                // Half widths 2, 4 and 10 give m = 3: member 3 has half width 3 with triple (3, 0,
                // 1), and member 4 has 7 with triple (4, 1, 2).
                m_members.push_back(
                    {m_members[i].segments, m_members[i].isClosed, (halves[i] + halves[i + 1]) / 2});
                m_triples.push_back({m + i, i, i + 1});
            }
        }
    }

    // Has to run before the trims are tested. The incoming segment is remembered because it need
    // not be b - 1: dropped segments may lie between, and a closed subpath wraps round.
    void findJointTrims(bool isClosed)
    {
        for (auto [a, b] : jointsOf(m_entries, isClosed)) {
            if (auto trims = trimsAtJoint(a, b)) {
                m_trimsAt[b] = std::move(*trims);
                m_incomingOf[b] = a;
            }
        }
    }

    // Drops the trims of any segment side whose refit does not hold, until every kept trim holds.
    void dropUnfittingTrims(double tolerance, double blendTolerance)
    {
        std::vector<int> kept;
        for (std::size_t j = 0; j < m_entries.size(); ++j) {
            if (m_entries[j].kind != CurveFitPlan::Segment::Kind::dropped)
                kept.push_back(static_cast<int>(j));
        }
        // Dropping a trim lengthens the refitted range of the segments on both sides of the joint,
        // so a side that held earlier may now miss. The passes repeat until one drops nothing, and
        // they end because each change removes at least one trim.
        bool changed = true;
        while (changed && !m_trimsAt.empty()) {
            changed = false;
            for (int u : kept) {
                // The call stands before the "or" so that it runs even when changed is already
                // true.
                for (Side side : {Side::left, Side::right})
                    changed = dropTrimsThatDoNotFit(u, side, tolerance, blendTolerance) || changed;
            }
        }
    }

    // The joints by the index of the segment they start. They are final only after
    // dropUnfittingTrims.
    std::set<int> trimmedJoints() const
    {
        std::set<int> joints;
        for (const auto& entry : m_trimsAt)
            joints.insert(entry.first);
        return joints;
    }

    // What was worked out for the given members at the joints kept, by segment.
    void record(std::map<int, CurveFitPlan::PlannedTrims>& bySegment)
    {
        if (m_trimsAt.empty())
            return;
        // Only the given members are outlined; the blends between them only had to agree.
        for (const auto& [joint, trims] : m_trimsAt) {
            // A trim is recorded only where sourceOf gave both sources when the trim was found, so
            // they can be dereferenced here.
            const int incoming = m_incomingOf.at(joint);
            for (std::size_t j = 0; j < m_given; ++j) {
                bySegment[joint].trims.push_back({*sourceOf(m_members[j], incoming),
                    *sourceOf(m_members[j], joint), m_members[j].half, trims[j]});
            }
        }
        // The cache also holds ranges tried before a neighbouring trim was dropped. Each refit is
        // stored with its own from and to, so a reader has to match the range and not just the
        // segment and side.
        for (auto& [key, refit] : m_cache) {
            if (static_cast<std::size_t>(key.member) >= m_given || !refit.vertices)
                continue;
            const Member& member = m_members[static_cast<std::size_t>(key.member)];
            bySegment[key.segment].refits.push_back({*sourceOf(member, key.segment), key.side, member.half,
                key.lo, key.hi, std::move(*refit.vertices)});
        }
    }

private:
    std::optional<Stroker::OffsetSource> sourceOf(const Member& member, int index) const
    {
        const auto j = static_cast<std::size_t>(index);
        return Stroker::offsetSource((*member.segments)[j], &m_entries[j], m_elideStraightRuns);
    }

    // One trim per member at the joint from segment a to segment b, all on one inner side; none
    // when a member cannot trim there.
    std::optional<std::vector<CornerTrim>> trimsAtJoint(int a, int b) const
    {
        std::vector<CornerTrim> trims;
        // Members that meet at the joint with the very same segments differ only in width, so
        // their searches share what they read of the centrelines.
        auto sharesSegments = [&](const Member& member) {
            return sameBits((*member.segments)[static_cast<std::size_t>(a)],
                       (*m_members.front().segments)[static_cast<std::size_t>(a)])
                && sameBits((*member.segments)[static_cast<std::size_t>(b)],
                    (*m_members.front().segments)[static_cast<std::size_t>(b)]);
        };
        // With shared segments one search covers all the widths, and the side is worked out once,
        // since it is taken from the sources alone.
        if (std::all_of(m_members.begin(), m_members.end(), sharesSegments)) {
            auto incoming = sourceOf(m_members.front(), a);
            auto outgoing = sourceOf(m_members.front(), b);
            std::optional<Side> side
                = incoming && outgoing ? Stroker::innerSide(*incoming, *outgoing) : std::nullopt;
            std::vector<double> widths;
            for (const Member& member : m_members)
                widths.push_back(member.half);
            if (side) {
                for (const auto& trim : Stroker::cornerTrims(*incoming, *outgoing, *side, widths)) {
                    if (trim)
                        trims.push_back(*trim);
                }
            }
            // Members without a trim were skipped above, so a short list means that at least one
            // failed; having no inner side leaves the list empty. A joint is trimmed for every
            // member or for none, which keeps the outlines alike in structure.
            if (trims.size() != m_members.size())
                return std::nullopt;
            return trims;
        }
        std::optional<Side> firstSide;
        for (const Member& member : m_members) {
            auto incoming = sourceOf(member, a);
            auto outgoing = sourceOf(member, b);
            std::optional<Side> side
                = incoming && outgoing ? Stroker::innerSide(*incoming, *outgoing) : std::nullopt;
            // Members with different centrelines may turn different ways at the same joint, and
            // then no common inner side exists to trim.
            if (!side || (firstSide && *side != *firstSide))
                return std::nullopt;
            firstSide = side;
            auto trim = Stroker::cornerTrim(*incoming, *outgoing, *side, member.half);
            if (!trim)
                return std::nullopt;
            trims.push_back(*trim);
        }
        return trims;
    }

    // Refits segment u's side between the trims at its ends for every member; when one misses the
    // tolerance or a blend misses the blended side, the trims at both ends go. Gives whether
    // anything was dropped.
    bool dropTrimsThatDoNotFit(int u, Side side, double tolerance, double blendTolerance)
    {
        // The trim at the start of u is the one keyed by u. All trims of a joint lie on one side,
        // so the first tells whether they concern this side.
        const std::vector<CornerTrim>* startTrims = nullptr;
        if (auto found = m_trimsAt.find(u);
            found != m_trimsAt.end() && !found->second.empty() && found->second.front().side == side)
            startTrims = &found->second;
        const std::vector<CornerTrim>* endTrims = nullptr;
        int endJoint = -1;
        // The trim at the end of u belongs to the joint whose incoming segment is u. Entries here
        // outlive dropped trims, so the joint must still be found in m_trimsAt as well.
        for (const auto& [joint, incoming] : m_incomingOf) {
            if (incoming != u)
                continue;
            if (auto found = m_trimsAt.find(joint);
                found != m_trimsAt.end() && !found->second.empty() && found->second.front().side == side) {
                endTrims = &found->second;
                endJoint = joint;
            }
        }
        if (!startTrims && !endTrims)
            return false;
        const auto sides = refittedSides(u, side, startTrims, endTrims, tolerance);
        if (sides && blendsHold(*sides, blendTolerance))
            return false;
        // The refit spans the range between both trims, so a miss is not laid to either one.
        // Erasing one map entry leaves the pointer to the other intact.
        if (startTrims)
            m_trimsAt.erase(u);
        if (endTrims)
            m_trimsAt.erase(endJoint);
        return true;
    }

    // Every member's side of segment u refitted between the trims (cached); none when one misses.
    std::optional<std::vector<const std::vector<Vertex>*>> refittedSides(int u, Side side,
        const std::vector<CornerTrim>* startTrims, const std::vector<CornerTrim>* endTrims, double tolerance)
    {
        std::vector<const std::vector<Vertex>*> sidesOfMembers;
        for (std::size_t j = 0; j < m_members.size(); ++j) {
            // A trim at the start cuts the side at its outgoing parameter, one at the end at its
            // incoming parameter. With a start trim at 0.1 and no end trim the range is 0.1 to 1.
            const double lo = startTrims ? (*startTrims)[j].outgoingT : 0.0;
            const double hi = endTrims ? (*endTrims)[j].incomingT : 1.0;
            const RefitKey key {static_cast<int>(j), u, side, lo, hi};
            auto found = m_cache.find(key);
            if (found == m_cache.end()) {
                // A refit that fails is cached too, with no vertices, so later passes do not try
                // the same range again.
                Refit refit;
                if (auto source = sourceOf(m_members[j], u)) {
                    if (auto vertices = Stroker::offsetVertices(*source, side, m_members[j].half, lo, hi)) {
                        refit.vertices = std::move(vertices->vertices);
                        refit.error = vertices->error;
                    }
                }
                found = m_cache.emplace(key, std::move(refit)).first;
            }
            // Written as a negated comparison so that a NaN error counts as a miss.
            if (!found->second.vertices || !(found->second.error <= tolerance))
                return std::nullopt;
            // Points into the cache. Entries of a std::map do not move when others are added, so
            // the pointers gathered earlier in this loop stay valid. Their order is that of
            // m_members, which the triples rely on.
            sidesOfMembers.push_back(&*found->second.vertices);
        }
        return sidesOfMembers;
    }

    // Whether each blend member's refitted side runs within the tolerance of halfway between its
    // two neighbours' sides, piece by piece.
    bool blendsHold(
        const std::vector<const std::vector<Vertex>*>& sidesOfMembers, double blendTolerance) const
    {
        for (const auto& [mid, i, next] : m_triples) {
            const std::vector<Point> polyline = sidePolyline(*sidesOfMembers[mid]);
            const auto& a = *sidesOfMembers[i];
            const auto& b = *sidesOfMembers[next];
            // Pieces are paired by index, so the two neighbours need equally many. The blend's own
            // count does not matter, because it is compared as a polyline.
            if (a.size() != b.size())
                return false;
            for (std::size_t piece = 1; piece < a.size(); ++piece) {
                const CubicSegment pa = pieceOf(a, piece);
                const CubicSegment pb = pieceOf(b, piece);
                // Nine points per piece, both ends included.
                for (int l = 0; l <= 8; ++l) {
                    // The point is measured to the nearest part of the blend's side, so the blend
                    // may run at another pace along it. With neighbours at heights 2 and 4 halfway
                    // is 3, and at a tolerance of 0.25 a blend at 3.2 holds while one at 3.3 does
                    // not.
                    const Point halfway = (pa.point(l / 8.0) + pb.point(l / 8.0)) * 0.5;
                    if (!(Stroker::distance(halfway, polyline) <= blendTolerance))
                        return false;
                }
            }
        }
        return true;
    }

    const std::vector<CurveFitPlan::Segment>& m_entries;
    bool m_elideStraightRuns;
    // The members given come first; the blends between neighbours follow.
    std::size_t m_given;
    // The position in this list is the member index used by the trims, the refitted sides and the
    // cache keys.
    std::vector<Member> m_members;
    // The index of a blend, then of the two neighbours it lies between.
    std::vector<std::array<std::size_t, 3>> m_triples;
    // By the segment the joint starts, one trim per member in the order of m_members.
    std::map<int, std::vector<CornerTrim>> m_trimsAt;
    std::map<int, int> m_incomingOf;
    std::map<RefitKey, Refit> m_cache;
};

// concaveTrimPlan, keeping in `work` (if given) what it worked out for the given members at the
// joints it trims.
std::vector<std::set<int>> planConcaveTrims(const std::vector<Path>& paths, const std::vector<double>& halves,
    const std::vector<std::vector<CurveFitPlan::Segment>>& segments, bool elideStraightRuns, double tolerance,
    double blendTolerance, TrimWork* work)
{
    std::vector<std::set<int>> result;
    // Mismatched inputs give an empty list, unlike a subpath without trims, which gives an empty
    // set in its place.
    if (paths.empty() || halves.size() != paths.size() || segments.empty()
        || segments.size() != paths.front().subpaths.size())
        return result;
    for (std::size_t k = 0; k < paths.front().subpaths.size(); ++k) {
        const auto& entries = segments[k];
        const auto& firstSubpath = paths.front().subpaths[k];
        const bool structured = entries.size() == firstSubpath.segments.size()
            && std::all_of(paths.begin(), paths.end(), [&](const Path& p) {
                   return k < p.subpaths.size() && p.subpaths[k].segments.size() == entries.size();
               });
        // Added before the check below, so that work keeps one entry per subpath even for those
        // skipped.
        if (work)
            work->emplace_back();
        if (!structured) {
            result.emplace_back();
            continue;
        }
        ConcaveTrimSubpathPlanner planner(paths, halves, k, entries, elideStraightRuns);
        // The order matters: joints are found, then thinned out, then read, and record comes last
        // because it empties the cache.
        planner.findJointTrims(firstSubpath.isClosed);
        planner.dropUnfittingTrims(tolerance, blendTolerance);
        result.push_back(planner.trimmedJoints());
        if (work)
            planner.record(work->back());
    }
    return result;
}

} // namespace

std::vector<std::set<int>> FixedSampleStroker::concaveTrimPlan(const std::vector<Path>& paths,
    const std::vector<double>& halves, const std::vector<std::vector<CurveFitPlan::Segment>>& segments,
    bool elideStraightRuns, double tolerance, double blendTolerance)
{
    return planConcaveTrims(paths, halves, segments, elideStraightRuns, tolerance, blendTolerance, nullptr);
}

// Settles the segment kinds first, because joints and trims both depend on which segments are
// dropped. None when there are no paths, when halves does not match them, or when the paths differ
// in subpath or segment counts.
std::optional<CurveFitPlan> FixedSampleStroker::curveFitPlan(const std::vector<Path>& paths,
    const std::vector<double>& halves, double tolerance,
    const std::optional<std::vector<std::set<OffsetSide>>>& requiredSides, bool elideStraightRuns)
{
    if (paths.empty() || halves.size() != paths.size())
        return std::nullopt;
    auto structure = [](const Path& path) {
        std::vector<std::size_t> counts;
        for (const auto& subpath : path.subpaths)
            counts.push_back(subpath.segments.size());
        return counts;
    };
    const auto firstStructure = structure(paths.front());
    if (std::any_of(
            paths.begin(), paths.end(), [&](const Path& p) { return structure(p) != firstStructure; }))
        return std::nullopt;
    // A list of required sides whose length differs from the number of subpaths is ignored, and
    // both sides are then planned everywhere.
    const bool useRequired = requiredSides && requiredSides->size() == firstStructure.size();

    // Every segment is planned on its own, side by side under a concurrent loop scope.
    std::vector<std::pair<std::size_t, std::size_t>> places;
    std::vector<std::set<OffsetSide>> requiredBySubpath;
    for (std::size_t s = 0; s < firstStructure.size(); ++s) {
        requiredBySubpath.push_back(
            useRequired ? (*requiredSides)[s] : std::set<OffsetSide> {OffsetSide::left, OffsetSide::right});
        for (std::size_t j = 0; j < firstStructure[s]; ++j)
            places.emplace_back(s, j);
    }
    // Sized before the loop so that each index writes to its own slot only and the concurrent
    // bodies need no lock.
    std::vector<CurveFitPlan::Segment> planned(places.size(), CurveFitPlan::Segment::dense());
    platform::ConcurrentLoop::forEach(places.size(), [&](std::size_t index) {
        const auto [s, j] = places[index];
        std::vector<std::pair<CubicSegment, double>> members;
        for (std::size_t i = 0; i < paths.size(); ++i)
            members.push_back({paths[i].subpaths[s].segments[j], halves[i]});
        // Dropped only when it is a point in every member. If one member still has length there,
        // the segment stays for all of them, so that their structure remains the same.
        if (std::all_of(
                members.begin(), members.end(), [](const auto& m) { return isPointSegment(m.first); })) {
            planned[index] = CurveFitPlan::Segment::dropped();
            return;
        }
        auto pieces = piecesForSegment(std::move(members), requiredBySubpath[s], tolerance);
        if (!pieces) {
            planned[index] = CurveFitPlan::Segment::dense();
            return;
        }
        planned[index] = CurveFitPlan::Segment::fitted(pieces->pieces);
        planned[index].fits
            = std::make_shared<const std::vector<CurveFitPlan::MemberFits>>(std::move(pieces->fits));
    });
    CurveFitPlan plan;
    // places was filled subpath by subpath, so walking planned in order puts the entries back:
    // counts 2 and 1 give places (0,0), (0,1), (1,0).
    std::size_t next = 0;
    for (std::size_t s = 0; s < firstStructure.size(); ++s) {
        std::vector<CurveFitPlan::Segment>& entries = plan.segments.emplace_back();
        for (std::size_t j = 0; j < firstStructure[s]; ++j)
            entries.push_back(std::move(planned[next++]));
    }
    if (!firstStructure.empty())
        planJoints(paths, plan);
    TrimWork trimWork;
    plan.concaveTrims = planConcaveTrims(paths, halves, plan.segments, elideStraightRuns,
        CurveFitPlan::defaultTolerance, CurveFitPlan::concaveTrimBlendTolerance, &trimWork);
    // Attached last, as the planning above reads the segments. Trims land on the segment that
    // starts the joint, refits on the segment they follow.
    for (std::size_t s = 0; s < trimWork.size() && s < plan.segments.size(); ++s) {
        for (auto& [index, work] : trimWork[s]) {
            plan.segments[s][static_cast<std::size_t>(index)].trims
                = std::make_shared<const CurveFitPlan::PlannedTrims>(std::move(work));
        }
    }
    return plan;
}

std::optional<CurveFitPlan> CurveFitPlan::subpathPlan(std::size_t index) const
{
    if (index >= segments.size())
        return std::nullopt;
    // The subpath becomes index 0 of the new plan. Its segments keep pointing to the same fits and
    // trims, so cutting a plan down does not copy them.
    CurveFitPlan plan;
    plan.segments = {segments[index]};
    plan.concaveTrims = {index < concaveTrims.size() ? concaveTrims[index] : std::set<int> {}};
    plan.smoothJoints = {index < smoothJoints.size() ? smoothJoints[index] : std::set<int> {}};
    plan.cornerSides
        = {index < cornerSides.size() ? cornerSides[index] : std::map<int, StrokerRecords::OffsetSide> {}};
    plan.undecidedJoints = {index < undecidedJoints.size() ? undecidedJoints[index] : std::set<int> {}};
    return plan;
}

// The result points into the plan, which must therefore outlive it and stay unchanged.
CurveFitPlan::SubpathEntries CurveFitPlan::entries(
    const CurveFitPlan* plan, std::size_t index, std::size_t segmentCount)
{
    // Static so that their addresses remain valid after the call.
    static const std::set<int> noTrims;
    static const std::map<int, StrokerRecords::OffsetSide> noSides;
    // Trims and corner sides can be read without a null check. The smooth and undecided joints
    // stay null unless the plan has a list for them, which differs from an empty list, where the
    // plan found none.
    SubpathEntries result {nullptr, &noTrims, nullptr, &noSides};
    // A segment count that differs means the joint indices would not match this subpath either, so
    // none of the plan's lists are used.
    if (!plan || index >= plan->segments.size() || plan->segments[index].size() != segmentCount)
        return result;
    result.segments = &plan->segments[index];
    if (index < plan->concaveTrims.size())
        result.concaveTrims = &plan->concaveTrims[index];
    if (index < plan->smoothJoints.size())
        result.smoothJoints = &plan->smoothJoints[index];
    if (index < plan->cornerSides.size())
        result.cornerSides = &plan->cornerSides[index];
    if (index < plan->undecidedJoints.size())
        result.undecidedJoints = &plan->undecidedJoints[index];
    return result;
}

} // namespace OrvaneCore
