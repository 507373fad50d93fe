/*
 * Finds the translation that brings moving points onto target features. Each `resolve` overload
 * pairs moving points with targets in its own way, but all of them pass the pairs to `addMatches`,
 * which appends scored candidates, and end in `best`, which picks one or two and solves for the
 * translation. A candidate constrains the translation, not a point, so constraints from different
 * moving points can be combined. Equal scores go to the earlier candidate, so the overloads agree
 * only as long as they produce candidates in the same order: by moving feature, then by target.
 */
#include "KQCanvasCore/Snapping/SnapResolver.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace KQCanvasCore::SnapResolver {

using platform::Point;

namespace {

// Two lines closer to parallel than about 5 degrees are never intersected.
constexpr double parallelLimit = 0.0868902910275923;
// The largest share added to a centre alignment's score, reached when the two centres agree on the
// other axis too.
constexpr double centreBonus = 0.1499999999999999;

// A condition on the translation. A point constraint fixes it entirely; a line constraint fixes
// only its part along the normal, dot(vector, translation) = rhs, and leaves sliding along the
// line free for a second constraint.
struct Constraint {
    bool isPoint = true;
    // The translation of a point constraint, or the unit normal of a line constraint.
    Point vector;
    double rhs = 0;
};

// How far the two aligned things reach along the line joining their centres. The target's ends are
// canvas coordinates, while the moving ends are offsets from the moving point, so they can be
// placed once the final translation is known.
struct Span {
    bool vertical = true;
    double targetLow = 0;
    double targetHigh = 0;
    double movingLowOffset = 0;
    double movingHighOffset = 0;
};

// One possible match with what is needed to show it later. `movingPoint` is the position before
// snapping; `indicatorFor` adds the translation.
struct Candidate {
    Constraint constraint;
    double score = 0;
    Point movingPoint;
    SnapFeatureKind kind;
    std::optional<Point> extensionFrom;
    std::optional<Span> span;
    bool isAlignment = false;
};

Constraint pointConstraint(Point translation)
{
    return {true, translation, 0};
}

Constraint lineConstraint(Point normal, double rhs)
{
    return {false, normal, rhs};
}

// Matches a point against the target's own shape. The score falls evenly from the kind's weight at
// distance 0 to 0 at distance t, so t must be positive: at distance 2 with t = 8 it is 0.75 of the
// weight. The limit is inclusive, so a match at exactly t scores 0 but still counts if nothing
// beats it. Geometry that is neither point, segment nor line adds nothing.
void addGeometricMatch(std::vector<Candidate>& candidates, Point p, const SnapFeature& target, double t)
{
    const double w = target.kind.weight();
    if (const Point* q = target.geometry.point()) {
        const double d = platform::distance(*q, p);
        if (d <= t)
            candidates.push_back({pointConstraint(*q - p), (1 - d / t) * w, p, target.kind, std::nullopt,
                std::nullopt, false});
    } else if (const SnapSegment* segment = target.geometry.segment()) {
        const Point ab = segment->end - segment->start;
        const double length = std::hypot(ab.x, ab.y);
        // Too short to have a direction; dividing by the length would give a meaningless normal.
        if (length <= 1e-9)
            return;
        const Point u = ab / length;
        const Point n {-u.y, u.x};
        const Point s = p - segment->start;
        // Signed distance from the segment's line, so moving by -ns along n lands on it. For a
        // segment from (0, 0) to (10, 0) and p = (4, 3), u is (1, 0), n is (0, 1) and ns is 3,
        // giving a translation of -3 in y.
        const double ns = n.x * s.x + n.y * s.y;
        const double e = std::abs(ns);
        if (e > t)
            return;
        const double along = s.x * u.x + s.y * u.y;
        std::optional<Point> extension;
        // Past either end the point still matches the line carrying the segment, and nothing here
        // limits how far past. The nearer end is kept so that the indicator can draw the extension
        // from it.
        if (along < 0)
            extension = segment->start;
        else if (along > length)
            extension = segment->end;
        double score = (1 - e / t) * w;
        // An extension ranks below a hit on the segment itself at the same distance.
        if (extension)
            score *= 0.6;
        candidates.push_back({lineConstraint(n, -ns), score, p, target.kind, extension, std::nullopt, false});
    } else if (const SnapLine* line = target.geometry.line()) {
        const double length = std::hypot(line->direction.x, line->direction.y);
        if (length <= 1e-9)
            return;
        // The direction need not have unit length, but the constraint's normal must, since `best`
        // multiplies it by rhs to get a translation.
        const Point n = Point {-line->direction.y, line->direction.x} / length;
        const Point s = p - line->through;
        const double ns = n.x * s.x + n.y * s.y;
        const double e = std::abs(ns);
        if (e <= t)
            candidates.push_back(
                {lineConstraint(n, -ns), (1 - e / t) * w, p, target.kind, std::nullopt, std::nullopt, false});
    }
}

// Aligns two centres in x, in y or in both; each axis gives its own candidate, and `best` can join
// the two.
void addCentreAlignment(std::vector<Candidate>& candidates, const SnapFeature& moving, Point p,
    const SnapFeature& target, double t)
{
    const Point* q = target.geometry.point();
    if (moving.kind.kind != SnapFeatureKind::Case::center || !q
        || target.kind.kind != SnapFeatureKind::Case::center)
        return;
    const double dx = q->x - p.x;
    const double dy = q->y - p.y;
    const double wide = 12 * t;
    const bool spans = moving.extent && target.extent;
    if (std::abs(dx) <= t) {
        std::optional<Span> span;
        if (spans)
            span = Span {true, target.extent->minY(), target.extent->maxY(), moving.extent->minY() - p.y,
                moving.extent->maxY() - p.y};
        // Closeness on the aligned axis sets the score, and closeness on the other axis raises it,
        // so that of several equally aligned targets the near one wins. With t = 10, dx = 2 and dy
        // = 60 it is 0.8 * (1 + 0.15 * 0.5), about 0.86.
        const double score
            = (1 - std::abs(dx) / t) * (1 + centreBonus * std::max(0.0, 1 - std::abs(dy) / wide));
        candidates.push_back(
            {lineConstraint({1, 0}, dx), score, p, SnapFeatureKind::Case::center, *q, span, true});
    }
    if (std::abs(dy) <= t) {
        std::optional<Span> span;
        if (spans)
            span = Span {false, target.extent->minX(), target.extent->maxX(), moving.extent->minX() - p.x,
                moving.extent->maxX() - p.x};
        const double score
            = (1 - std::abs(dy) / t) * (1 + centreBonus * std::max(0.0, 1 - std::abs(dx) / wide));
        candidates.push_back(
            {lineConstraint({0, 1}, dy), score, p, SnapFeatureKind::Case::center, *q, span, true});
    }
}

// Aligns a moving anchor with a target point of whatever kind, one candidate per axis. The score
// tops out at 0.75 and ignores the target's weight and its distance along the other axis.
void addPointAxisAlignment(std::vector<Candidate>& candidates, const SnapFeature& moving, Point p,
    const SnapFeature& target, double t)
{
    const Point* q = target.geometry.point();
    if (moving.kind.kind != SnapFeatureKind::Case::anchor || !q)
        return;
    const double dx = q->x - p.x;
    const double dy = q->y - p.y;
    if (std::abs(dx) <= t)
        candidates.push_back({lineConstraint({1, 0}, dx), (1 - std::abs(dx) / t) * 0.75, p, target.kind, *q,
            std::nullopt, true});
    if (std::abs(dy) <= t)
        candidates.push_back({lineConstraint({0, 1}, dy), (1 - std::abs(dy) / t) * 0.75, p, target.kind, *q,
            std::nullopt, true});
}

// Needs the final translation, as the lines must end where the point lands and not where it was
// matched.
SnapIndicator indicatorFor(const Candidate& candidate, Point translation)
{
    SnapIndicator indicator {candidate.movingPoint + translation, candidate.kind, {}, candidate.isAlignment};
    const Point point = indicator.point;
    // A span takes precedence over `extensionFrom`, which centre alignments also set and which
    // serves when an extent is absent. The line covers both things: a centre landing at y = 50
    // with offsets -10 and 10, against a target from 100 to 120, gives a line from 40 to 120.
    if (const auto& span = candidate.span) {
        if (span->vertical)
            indicator.constructionLines.push_back(
                {{point.x, std::min(point.y + span->movingLowOffset, span->targetLow)},
                    {point.x, std::max(point.y + span->movingHighOffset, span->targetHigh)}});
        else
            indicator.constructionLines.push_back(
                {{std::min(point.x + span->movingLowOffset, span->targetLow), point.y},
                    {std::max(point.x + span->movingHighOffset, span->targetHigh), point.y}});
    } else if (candidate.extensionFrom) {
        indicator.constructionLines.push_back({*candidate.extensionFrom, point});
    }
    return indicator;
}

void addMatches(std::vector<Candidate>& candidates, const SnapFeature& moving, Point p,
    const SnapFeature& target, double threshold, bool pointAxisAlignment)
{
    addGeometricMatch(candidates, p, target, threshold);
    addCentreAlignment(candidates, moving, p, target, threshold);
    if (pointAxisAlignment)
        addPointAxisAlignment(candidates, moving, p, target, threshold);
}

// The best candidate, with the best line crossing it when it is a line: the first of each in
// order of score, earlier candidates first among equal scores. Two passes find them; a large
// selection has too many candidates to sort them all.
SnapResult best(const std::vector<Candidate>& candidates)
{
    if (candidates.empty())
        return SnapResult::none();
    std::size_t first = 0;
    for (std::size_t index = 1; index < candidates.size(); ++index) {
        // Strictly greater, so that the earliest of equal scores stays.
        if (candidates[index].score > candidates[first].score)
            first = index;
    }
    std::vector<const Candidate*> accepted {&candidates[first]};
    const Constraint& leading = candidates[first].constraint;
    // For a line this is the shortest move that reaches it, straight along the unit normal; it
    // stands if no crossing line is found.
    Point translation = leading.isPoint ? leading.vector : leading.vector * leading.rhs;
    if (!leading.isPoint) {
        const Point firstNormal = leading.vector;
        const double firstRhs = leading.rhs;
        const Candidate* crossing = nullptr;
        for (std::size_t index = 0; index < candidates.size(); ++index) {
            const Candidate& candidate = candidates[index];
            // A point constraint would fix both coordinates by itself and leave nothing of the
            // leading line to combine.
            if (index == first || candidate.constraint.isPoint)
                continue;
            const Point n = candidate.constraint.vector;
            // For unit normals this is the sine of the angle between them. It is also the size of
            // `det` below, so the limit keeps the division away from zero and keeps nearly
            // parallel lines from meeting far off.
            if (std::abs(firstNormal.x * n.y - firstNormal.y * n.x) < parallelLimit)
                continue;
            if (!crossing || candidate.score > crossing->score)
                crossing = &candidate;
        }
        if (crossing) {
            accepted.push_back(crossing);
            const Point n = crossing->constraint.vector;
            const double det = firstNormal.x * n.y - firstNormal.y * n.x;
            // Solves the two line equations together by Cramer's rule. Normals (1, 0) and (0, 1)
            // with rhs 3 and -2 give det = 1 and the translation (3, -2).
            translation = {(firstRhs * n.y - crossing->constraint.rhs * firstNormal.y) / det,
                (crossing->constraint.rhs * firstNormal.x - firstRhs * n.x) / det};
        }
    }

    SnapResult result;
    result.translation = translation;
    // Both indicators use the combined translation, the leading match first.
    for (const Candidate* candidate : accepted)
        result.indicators.push_back(indicatorFor(*candidate, translation));
    return result;
}

// Working lists of the overload for captured features; their contents mean nothing between calls,
// only their capacity is worth keeping.
struct SnapResolveScratch {
    std::vector<Candidate> candidates;
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    std::vector<std::size_t> near;
    std::vector<std::size_t> reached;
};

} // namespace

SnapResult resolve(std::span<const SnapFeature> movingFeatures, std::span<const SnapFeature> targets,
    double threshold, bool pointAxisAlignment)
{
    // Written so that NaN is turned away too; the scores divide by the threshold.
    if (!(threshold > 0))
        return SnapResult::none();
    std::vector<Candidate> candidates;
    for (const SnapFeature& moving : movingFeatures) {
        const Point* p = moving.geometry.point();
        if (!p)
            continue;
        for (const SnapFeature& target : targets)
            addMatches(candidates, moving, *p, target, threshold, pointAxisAlignment);
    }
    return best(candidates);
}

SnapResult resolve(std::span<const SnapFeature> movingFeatures, std::span<const SnapFeature> targets,
    const SnapTargetIndex& index, double threshold, bool pointAxisAlignment)
{
    if (!(threshold > 0))
        return SnapResult::none();
    // Candidates come in the same order as matching every target, on which equal scores depend:
    // moving features in turn, and each one's targets in their own order.
    std::vector<Candidate> candidates;
    std::vector<std::size_t> reached;
    for (const SnapFeature& moving : movingFeatures) {
        const Point* p = moving.geometry.point();
        if (!p)
            continue;
        // The results are used as positions in `targets`, so the index must have been built from
        // this same list in this order. The loop also relies on the call replacing what `reached`
        // held, as nothing here clears it.
        index.candidates(*p, threshold, reached);
        for (const std::size_t target : reached)
            addMatches(candidates, moving, *p, targets[target], threshold, pointAxisAlignment);
    }
    return best(candidates);
}

SnapResult resolve(const MovingSnapFeatures& moving, Point offset, std::span<const SnapFeature> targets,
    const SnapTargetIndex& index, double threshold, bool pointAxisAlignment)
{
    if (!(threshold > 0))
        return SnapResult::none();
    const std::vector<SnapFeature>& captured = moving.captured();
    // The lists every step of a drag fills again, kept on the thread from step to step: a large
    // selection meets tens of thousands of candidates, and lists made afresh at each step had
    // their memory handed back by the allocator and faulted in again at the next.
    thread_local SnapResolveScratch scratch;
    std::vector<Candidate>& candidates = scratch.candidates;
    candidates.clear();
    // Loops over the shorter side, so the number of lookups follows the smaller of the two counts.
    if (moving.pointCount() <= targets.size()) {
        std::vector<std::size_t>& reached = scratch.reached;
        for (const SnapFeature& feature : captured) {
            // Tested before translating, so that features that cannot match cost no copy.
            if (!feature.geometry.point())
                continue;
            const SnapFeature moved = feature.translated(offset);
            const Point p = *moved.geometry.point();
            index.candidates(p, threshold, reached);
            for (const std::size_t target : reached)
                addMatches(candidates, moved, p, targets[target], threshold, pointAxisAlignment);
        }
        return best(candidates);
    }
    // Pairs of moving point and target that can match, put in the order in which matching every
    // target against every moving point meets them, on which equal scores depend.
    std::vector<std::pair<std::size_t, std::size_t>>& pairs = scratch.pairs;
    pairs.clear();
    std::vector<std::size_t>& near = scratch.near;
    for (std::size_t target = 0; target < targets.size(); ++target) {
        near.clear();
        const SnapGeometry& geometry = targets[target].geometry;
        // A point target can match by sharing only x or only y, so both lookups are needed. A
        // moving point near in both is then listed twice, which the removal of duplicates below
        // takes care of.
        if (const Point* point = geometry.point()) {
            moving.appendNearX(point->x, offset.x, threshold, near);
            moving.appendNearY(point->y, offset.y, threshold, near);
        } else if (const SnapSegment* segment = geometry.segment();
                   segment && segment->start.x == segment->end.x) {
            // Distance to a vertical segment's line depends on x alone, and extensions match past
            // the ends, so y must not narrow the search.
            moving.appendNearX(segment->start.x, offset.x, threshold, near);
        } else if (segment && segment->start.y == segment->end.y) {
            moving.appendNearY(segment->start.y, offset.y, threshold, near);
        } else if (const SnapLine* line = geometry.line();
                   line && line->direction.x == 0 && line->direction.y != 0) {
            moving.appendNearX(line->through.x, offset.x, threshold, near);
        } else if (line && line->direction.y == 0 && line->direction.x != 0) {
            moving.appendNearY(line->through.y, offset.y, threshold, near);
        } else if (line || segment) {
            // A slanted line has no single coordinate to look up, so every moving point is paired
            // with it and `addMatches` does the real distance test.
            moving.appendAllPoints(near);
        }
        for (const std::size_t feature : near)
            pairs.emplace_back(feature, target);
    }
    // Pairs compare by feature first and target second: (1, 0), (0, 2), (1, 0) becomes (0, 2), (1,
    // 0), (1, 0), after which the next step drops the repeat. That step removes only neighbouring
    // equals, so the sort has to come first.
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    std::optional<SnapFeature> moved;
    std::size_t movedIndex = 0;
    for (const auto& [feature, target] : pairs) {
        // Sorting put all pairs of one feature side by side, so each feature is translated once
        // and reused for its run of targets.
        if (!moved || movedIndex != feature) {
            moved = captured[feature].translated(offset);
            movedIndex = feature;
        }
        addMatches(
            candidates, *moved, *moved->geometry.point(), targets[target], threshold, pointAxisAlignment);
    }
    return best(candidates);
}

} // namespace KQCanvasCore::SnapResolver
