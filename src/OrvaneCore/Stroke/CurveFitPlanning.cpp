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

struct Member {
    const std::vector<CubicSegment>* segments = nullptr;
    bool isClosed = false;
    double half = 0;
};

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
        CubicSegment piece = vertices[k].handlesIn
            ? CubicSegment {a, vertices[k].handlesIn->c1, vertices[k].handlesIn->c2, b}
            : CubicSegment {a, a + (b - a) / 3.0, a + (b - a) * (2.0 / 3.0), b};
        std::vector<Point> flat = piece.flattened(8);
        points.insert(points.end(), flat.begin(), flat.end());
    }
    return points;
}

CubicSegment pieceOf(const std::vector<FixedSampleStroker::Vertex>& vertices, std::size_t k)
{
    const Point a = vertices[k - 1].point;
    const Point b = vertices[k].point;
    if (vertices[k].handlesIn)
        return {a, vertices[k].handlesIn->c1, vertices[k].handlesIn->c2, b};
    return {a, a + (b - a) / 3.0, a + (b - a) * (2.0 / 3.0), b};
}

std::optional<Point> jointTangent(const CubicSegment& s, bool atEnd)
{
    const Point first = atEnd ? 3.0 * (s.end - s.control2) : 3.0 * (s.control1 - s.start);
    if (const double l = length(first); l > 1e-9)
        return first / l;
    const Point second = FixedSampleStroker::cubicSecondDerivative(s, atEnd ? 1.0 : 0.0);
    if (const double l = length(second); l > 1e-9)
        return atEnd ? -second / l : second / l;
    const Point chord = atEnd ? s.point(1) - s.point(0.999) : s.point(0.001) - s.point(0);
    if (const double l = length(chord); l > 1e-12)
        return chord / l;
    return std::nullopt;
}

bool isPointSegment(const CubicSegment& s)
{
    auto near
        = [&](Point p) { return std::abs(p.x - s.start.x) <= 1e-9 && std::abs(p.y - s.start.y) <= 1e-9; };
    return near(s.control1) && near(s.control2) && near(s.end);
}

struct PlannedPieces {
    int pieces = 0;
    // The fits of the members given, in their order.
    std::vector<CurveFitPlan::MemberFits> fits;
};

std::optional<PlannedPieces> piecesForSegment(std::vector<std::pair<CubicSegment, double>> members,
    const std::set<Side>& requiredSides, double tolerance)
{
    const std::size_t given = members.size();
    if (!members.empty() && std::all_of(members.begin(), members.end(), [&](const auto& m) {
            return m.first == members.front().first;
        })) {
        const std::size_t count = members.size();
        for (std::size_t i = 0; i + 1 < count; ++i)
            members.push_back({members[i].first, (members[i].second + members[i + 1].second) / 2});
    }
    // A count fits only when it fits every member, so the members most likely to miss are tried
    // first: the widest offsets, and whichever missed the count before. The answer does not depend
    // on the order, only how soon a miss ends the try.
    std::vector<std::size_t> order(members.size());
    std::iota(order.begin(), order.end(), std::size_t {0});
    std::ranges::stable_sort(
        order, [&](std::size_t a, std::size_t b) { return members[a].second > members[b].second; });
    // Members of one geometry (the weights of a stroke drawn with one centreline, the blends between
    // them) differ only in width, so they share what the fits read of the centreline.
    std::vector<std::size_t> geometryOf(members.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
        geometryOf[i] = i;
        for (std::size_t j = 0; j < i; ++j) {
            if (sameBits(members[j].first, members[i].first)) {
                geometryOf[i] = j;
                break;
            }
        }
    }
    std::vector<std::optional<FixedSampleStroker::SegmentSamples>> samples(members.size());
    std::vector<FixedSampleStroker::FittedStations> fitted(given);
    for (int k : {1, 2, 3, 4, 6, 12}) {
        for (auto& entry : samples)
            entry.reset();
        const auto missed = std::ranges::find_if(order, [&](std::size_t index) {
            const double half = members[index].second;
            if (!(half > 0))
                return true;
            std::optional<FixedSampleStroker::SegmentSamples>& shared = samples[geometryOf[index]];
            if (!shared)
                shared.emplace(members[index].first, k);
            return !FixedSampleStroker::piecesFitWithin(
                *shared, half, requiredSides, tolerance, index < given ? &fitted[index] : nullptr);
        });
        if (missed == order.end()) {
            PlannedPieces planned {k, {}};
            using KnownPieces = std::vector<std::optional<FixedSampleStroker::PieceSamples>>;
            std::vector<std::shared_ptr<const KnownPieces>> known(members.size());
            for (std::size_t i = 0; i < given; ++i) {
                CurveFitPlan::MemberFits& fits = planned.fits.emplace_back();
                const std::size_t geometry = geometryOf[i];
                if (!known[geometry] && samples[geometry])
                    known[geometry] = std::make_shared<const KnownPieces>(samples[geometry]->knownPieces());
                fits.pieceSamples = known[geometry];
                fits.segment = members[i].first;
                fits.half = members[i].second;
                fits.stations = std::move(fitted[i].stations);
                if (requiredSides.contains(Side::left))
                    fits.left = std::move(fitted[i].left);
                if (requiredSides.contains(Side::right))
                    fits.right = std::move(fitted[i].right);
            }
            return planned;
        }
        std::rotate(order.begin(), missed, missed + 1);
    }
    return std::nullopt;
}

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
    if (isClosed && kept.size() >= 2)
        joints.push_back({kept.back(), kept.front()});
    return joints;
}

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
                    if (!tIn || !tOut)
                        continue;
                    ++considered;
                    const double c = cross(*tIn, *tOut);
                    if (std::abs(c) <= 1e-4) {
                        if (!(dot(*tIn, *tOut) > 0))
                            allSmooth = false;
                    } else {
                        allSmooth = false;
                        turned.insert(c >= 0 ? Side::right : Side::left);
                    }
                }
                if (considered == 0)
                    continue;
                if (allSmooth)
                    smooth.insert(b);
                else if (turned.size() == 1)
                    sides[b] = *turned.begin();
                else if (turned.size() > 1)
                    undecided.insert(b);
            }
        }
        plan.smoothJoints.push_back(std::move(smooth));
        plan.cornerSides.push_back(std::move(sides));
        plan.undecidedJoints.push_back(std::move(undecided));
    }
}

// The trims and refits of every subpath's given members by the segment they belong to.
using TrimWork = std::vector<std::map<int, CurveFitPlan::PlannedTrims>>;

// concaveTrimPlan, keeping in `work` (if given) what it worked out for the given members at the
// joints it trims.
std::vector<std::set<int>> planConcaveTrims(const std::vector<Path>& paths, const std::vector<double>& halves,
    const std::vector<std::vector<CurveFitPlan::Segment>>& segments, bool elideStraightRuns, double tolerance,
    double blendTolerance, TrimWork* work)
{
    using Stroker = FixedSampleStroker;
    using Vertex = Stroker::Vertex;
    using CornerTrim = Stroker::CornerTrim;
    std::vector<std::set<int>> result;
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
        if (work)
            work->emplace_back();
        if (!structured) {
            result.emplace_back();
            continue;
        }
        std::vector<Member> members;
        for (std::size_t i = 0; i < paths.size(); ++i)
            members.push_back({&paths[i].subpaths[k].segments, paths[i].subpaths[k].isClosed, halves[i]});
        std::vector<std::array<std::size_t, 3>> triples;
        const std::size_t m = members.size();
        const bool sameGeometry = std::all_of(
            paths.begin(), paths.end(), [&](const Path& p) { return p.subpaths[k] == firstSubpath; });
        if (sameGeometry && m >= 2) {
            for (std::size_t i = 0; i + 1 < m; ++i) {
                members.push_back(
                    {members[i].segments, members[i].isClosed, (halves[i] + halves[i + 1]) / 2});
                triples.push_back({m + i, i, i + 1});
            }
        }
        auto sourceOf = [&](const Member& member, int index) {
            const auto j = static_cast<std::size_t>(index);
            return Stroker::offsetSource((*member.segments)[j], &entries[j], elideStraightRuns);
        };

        std::map<int, std::vector<CornerTrim>> trimsAt;
        std::map<int, int> incomingOf;
        for (auto [a, b] : jointsOf(entries, firstSubpath.isClosed)) {
            std::vector<CornerTrim> trims;
            std::optional<Side> firstSide;
            bool failed = false;
            // Members that meet at the joint with the very same segments differ only in width, so
            // their searches share what they read of the centrelines.
            auto sharesSegments = [&](const Member& member) {
                return sameBits((*member.segments)[static_cast<std::size_t>(a)],
                           (*members.front().segments)[static_cast<std::size_t>(a)])
                    && sameBits((*member.segments)[static_cast<std::size_t>(b)],
                        (*members.front().segments)[static_cast<std::size_t>(b)]);
            };
            if (std::all_of(members.begin(), members.end(), sharesSegments)) {
                auto incoming = sourceOf(members.front(), a);
                auto outgoing = sourceOf(members.front(), b);
                std::optional<Side> side
                    = incoming && outgoing ? Stroker::innerSide(*incoming, *outgoing) : std::nullopt;
                std::vector<double> widths;
                for (const Member& member : members)
                    widths.push_back(member.half);
                if (side) {
                    for (const auto& trim : Stroker::cornerTrims(*incoming, *outgoing, *side, widths)) {
                        if (trim)
                            trims.push_back(*trim);
                    }
                }
                if (trims.size() == members.size()) {
                    trimsAt[b] = std::move(trims);
                    incomingOf[b] = a;
                }
                continue;
            }
            for (const Member& member : members) {
                auto incoming = sourceOf(member, a);
                auto outgoing = sourceOf(member, b);
                std::optional<Side> side
                    = incoming && outgoing ? Stroker::innerSide(*incoming, *outgoing) : std::nullopt;
                if (!side || (firstSide && *side != *firstSide)) {
                    failed = true;
                    break;
                }
                firstSide = side;
                auto trim = Stroker::cornerTrim(*incoming, *outgoing, *side, member.half);
                if (!trim) {
                    failed = true;
                    break;
                }
                trims.push_back(*trim);
            }
            if (!failed) {
                trimsAt[b] = std::move(trims);
                incomingOf[b] = a;
            }
        }

        std::map<RefitKey, Refit> cache;
        std::vector<int> kept;
        for (std::size_t j = 0; j < entries.size(); ++j) {
            if (entries[j].kind != CurveFitPlan::Segment::Kind::dropped)
                kept.push_back(static_cast<int>(j));
        }
        bool changed = true;
        while (changed && !trimsAt.empty()) {
            changed = false;
            for (int u : kept) {
                for (Side side : {Side::left, Side::right}) {
                    const std::vector<CornerTrim>* startTrims = nullptr;
                    if (auto found = trimsAt.find(u); found != trimsAt.end() && !found->second.empty()
                        && found->second.front().side == side)
                        startTrims = &found->second;
                    const std::vector<CornerTrim>* endTrims = nullptr;
                    int endJoint = -1;
                    for (const auto& [joint, incoming] : incomingOf) {
                        if (incoming != u)
                            continue;
                        if (auto found = trimsAt.find(joint); found != trimsAt.end() && !found->second.empty()
                            && found->second.front().side == side) {
                            endTrims = &found->second;
                            endJoint = joint;
                        }
                    }
                    if (!startTrims && !endTrims)
                        continue;
                    std::vector<const std::vector<Vertex>*> sidesOfMembers;
                    bool failed = false;
                    for (std::size_t j = 0; j < members.size() && !failed; ++j) {
                        const double lo = startTrims ? (*startTrims)[j].outgoingT : 0.0;
                        const double hi = endTrims ? (*endTrims)[j].incomingT : 1.0;
                        const RefitKey key {static_cast<int>(j), u, side, lo, hi};
                        auto found = cache.find(key);
                        if (found == cache.end()) {
                            Refit refit;
                            if (auto source = sourceOf(members[j], u)) {
                                if (auto vertices
                                    = Stroker::offsetVertices(*source, side, members[j].half, lo, hi)) {
                                    refit.vertices = std::move(vertices->vertices);
                                    refit.error = vertices->error;
                                }
                            }
                            found = cache.emplace(key, std::move(refit)).first;
                        }
                        if (!found->second.vertices || !(found->second.error <= tolerance))
                            failed = true;
                        else
                            sidesOfMembers.push_back(&*found->second.vertices);
                    }
                    for (std::size_t t = 0; t < triples.size() && !failed; ++t) {
                        const auto [mid, i, next] = triples[t];
                        const std::vector<Point> polyline = sidePolyline(*sidesOfMembers[mid]);
                        const auto& a = *sidesOfMembers[i];
                        const auto& b = *sidesOfMembers[next];
                        if (a.size() != b.size()) {
                            failed = true;
                            break;
                        }
                        for (std::size_t piece = 1; piece < a.size() && !failed; ++piece) {
                            const CubicSegment pa = pieceOf(a, piece);
                            const CubicSegment pb = pieceOf(b, piece);
                            for (int l = 0; l <= 8; ++l) {
                                const Point halfway = (pa.point(l / 8.0) + pb.point(l / 8.0)) * 0.5;
                                if (!(Stroker::distance(halfway, polyline) <= blendTolerance)) {
                                    failed = true;
                                    break;
                                }
                            }
                        }
                    }
                    if (failed) {
                        if (startTrims)
                            trimsAt.erase(u);
                        if (endTrims)
                            trimsAt.erase(endJoint);
                        changed = true;
                    }
                }
            }
        }
        std::set<int> joints;
        for (const auto& entry : trimsAt)
            joints.insert(entry.first);
        result.push_back(std::move(joints));
        if (!work || trimsAt.empty())
            continue;
        // Only the given members are outlined; the blends between them only had to agree.
        const std::size_t given = paths.size();
        auto& bySegment = work->back();
        for (const auto& [joint, trims] : trimsAt) {
            const int incoming = incomingOf.at(joint);
            for (std::size_t j = 0; j < given; ++j) {
                bySegment[joint].trims.push_back({*sourceOf(members[j], incoming),
                    *sourceOf(members[j], joint), members[j].half, trims[j]});
            }
        }
        for (auto& [key, refit] : cache) {
            if (static_cast<std::size_t>(key.member) >= given || !refit.vertices)
                continue;
            const Member& member = members[static_cast<std::size_t>(key.member)];
            bySegment[key.segment].refits.push_back({*sourceOf(member, key.segment), key.side, member.half,
                key.lo, key.hi, std::move(*refit.vertices)});
        }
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
    std::vector<CurveFitPlan::Segment> planned(places.size(), CurveFitPlan::Segment::dense());
    platform::ConcurrentLoop::forEach(places.size(), [&](std::size_t index) {
        const auto [s, j] = places[index];
        std::vector<std::pair<CubicSegment, double>> members;
        for (std::size_t i = 0; i < paths.size(); ++i)
            members.push_back({paths[i].subpaths[s].segments[j], halves[i]});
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
    CurveFitPlan plan;
    plan.segments = {segments[index]};
    plan.concaveTrims = {index < concaveTrims.size() ? concaveTrims[index] : std::set<int> {}};
    plan.smoothJoints = {index < smoothJoints.size() ? smoothJoints[index] : std::set<int> {}};
    plan.cornerSides
        = {index < cornerSides.size() ? cornerSides[index] : std::map<int, StrokerRecords::OffsetSide> {}};
    plan.undecidedJoints = {index < undecidedJoints.size() ? undecidedJoints[index] : std::set<int> {}};
    return plan;
}

CurveFitPlan::SubpathEntries CurveFitPlan::entries(
    const CurveFitPlan* plan, std::size_t index, std::size_t segmentCount)
{
    static const std::set<int> noTrims;
    static const std::map<int, StrokerRecords::OffsetSide> noSides;
    SubpathEntries result {nullptr, &noTrims, nullptr, &noSides};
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
