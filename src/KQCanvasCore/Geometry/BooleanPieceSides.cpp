#include "KQCanvasCore/Geometry/BooleanPieceSides.h"

#include "KQCanvasCore/Geometry/BooleanFillSide.h"
#include "KQCanvasCore/Geometry/BooleanNearestPointSearch.h"
#include "KQCanvasCore/Geometry/BooleanSegmentPairs.h"
#include "KQCanvasCore/Geometry/BooleanWorkBudget.h"
#include "KQCanvasCore/Geometry/GeometryTolerance.h"
#include "KQCanvasCore/Geometry/PointMath.h"
#include "KQCanvasCore/Geometry/SegmentBox.h"
#include "KQCanvasCore/Geometry/SegmentBoxIndex.h"
#include "platform/foundation/ConcurrentLoop.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace KQCanvasCore::PathBoolean {

using platform::Point;
using namespace PointMath;

namespace {

SegmentBox pointBox(Point p, double by)
{
    return {p.x - by, p.y - by, p.x + by, p.y + by};
}

// The pieces of discarded segments whose side tests can be left out: the operation drops every
// one of them whatever its side, so a test tells it nothing, unless the piece could take part in
// the removal of duplicates below, which compares each piece's end points with those of the ones
// kept before it. A piece whose ends no other piece comes near (within the widest tolerance of
// that comparison, and the farthest any weld moves an end, on both) neither is nor makes a
// duplicate. Under a work budget every test is made, as each spends its share of the budget.
std::vector<char> untestedDiscardedPieces(const std::vector<CubicSegment>& pieces,
    const std::vector<char>& pieceDiscarded, const std::vector<SegmentBox>& pieceBoxes,
    const SegmentBoxIndex& pieceIndex, const std::vector<WeldPoint>& welds)
{
    std::vector<char> leftOut(pieces.size(), 0);
    if (BooleanWorkBudget::hasCurrent()
        || std::find(pieceDiscarded.begin(), pieceDiscarded.end(), 1) == pieceDiscarded.end())
        return leftOut;
    std::vector<double> sides;
    sides.reserve(pieces.size());
    double largestSide = 0;
    // End points that are not finite compare in ways no reach captures.
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const CubicSegment& piece = pieces[k];
        const SegmentBox& box = pieceBoxes[k];
        sides.push_back(box.largestSide());
        if (!std::isfinite(piece.start.x) || !std::isfinite(piece.start.y) || !std::isfinite(piece.end.x)
            || !std::isfinite(piece.end.y) || !std::isfinite(sides.back()))
            return leftOut;
        largestSide = std::max(largestSide, sides.back());
    }
    double farthestWeld = 0;
    for (const WeldPoint& weld : welds)
        farthestWeld = std::max(farthestWeld, weld.radius);
    if (!std::isfinite(farthestWeld))
        return leftOut;
    // A weld moves an end by at most its radius, which widens the piece's bounds by twice that.
    const auto reachOf = [&](double side) {
        const double tolerance = std::max({0.002 * (side + 2 * farthestWeld),
            pairTolerance(platform::Rect {}, platform::Rect {}), GeometryTolerance::sameGeometry});
        return 2 * (tolerance + 2 * farthestWeld);
    };
    const double widestReach = reachOf(largestSide);
    std::vector<std::size_t> near;
    for (std::size_t r = 0; r < pieces.size(); ++r) {
        if (!pieceDiscarded[r])
            continue;
        const CubicSegment& piece = pieces[r];
        pieceIndex.candidates(pointBox(piece.start, widestReach), near);
        const bool alone = std::none_of(near.begin(), near.end(), [&](std::size_t k) {
            if (k == r)
                return false;
            const CubicSegment& other = pieces[k];
            const double reach = reachOf(std::max(sides[r], sides[k]));
            return (withinDistance(piece.start, other.start, reach)
                       && withinDistance(piece.end, other.end, reach))
                || (withinDistance(piece.start, other.end, reach)
                    && withinDistance(piece.end, other.start, reach));
        });
        leftOut[r] = alone ? 1 : 0;
    }
    return leftOut;
}

// Whether every point of the piece, as evaluated, lies at least `clearance` from the point, so
// that its nearest-point search cannot lower that clearance. The piece stays within its control
// points' hull, whose points are no farther from the chord than the farther control is; the
// point's distance from the chord less that bounds its distance from the piece. The rounding of
// these distances and of evaluated points is far below the margin left for it.
bool keepsClearOf(const CubicSegment& piece, Point point, double clearance)
{
    const double bulge = std::max(distanceToSegment(piece.control1, piece.start, piece.end),
        distanceToSegment(piece.control2, piece.start, piece.end));
    const double rounding = 1e-12 * (1 + std::abs(point.x) + std::abs(point.y));
    return distanceToSegment(point, piece.start, piece.end) - bulge - rounding >= clearance;
}

// A piece's side test: the nearby pieces its clearance was measured against, and the two points
// beside its middle (none on a piece without a direction there) with the rows of segments their
// questions walk and the answers.
struct SideTest {
    std::int64_t clearanceChecks = 0;
    std::optional<std::pair<Point, Point>> probes;
    std::int64_t leftRow = 0;
    std::int64_t rightRow = 0;
    bool left = false;
    bool right = false;
};

// Which side of each piece the fill lies on, asked just beside its middle, closer than any other
// piece comes.
class PieceSides {
public:
    PieceSides(const CutPieces& cut, const platform::PathContainmentIndex& containment, FillRule fillRule)
        : m_pieces(cut.pieces)
        , m_containment(containment)
        , m_fillRule(fillRule)
    {
        m_boxes.reserve(m_pieces.size());
        for (const CubicSegment& piece : m_pieces)
            m_boxes.push_back(SegmentBox::of(piece));
        m_index.emplace(m_boxes);
    }

    const std::vector<SegmentBox>& boxes() const { return m_boxes; }
    const SegmentBoxIndex& index() const { return *m_index; }

    // The clearance only shrinks, so no box beyond the widest one can take part; twice that covers
    // the rounding of the grown boxes. The box index is not to be asked from several threads at
    // once.
    void nearPiecesOf(std::size_t p, std::vector<std::size_t>& into) const
    {
        m_index->candidates(pointBox(bezierMidpoint(m_pieces[p]), 2 * widestClearance), into);
    }

    SideTest test(std::size_t p, const std::vector<std::size_t>& nearPieces) const
    {
        SideTest test;
        const Point middle = bezierMidpoint(m_pieces[p]);
        double clearance = widestClearance;
        for (std::size_t k : nearPieces) {
            if (k == p || !m_boxes[k].grown(clearance).contains(middle))
                continue;
            ++test.clearanceChecks;
            const CubicSegment& near = m_pieces[k];
            if (keepsClearOf(near, middle, clearance))
                continue;
            // A straight piece lies along its chord, whose distance is exact; the sampled search
            // lands up to a few thousandths along a long one, which beside a nearly collinear copy
            // a hundred thousandth away overstates the distance many times, and the probes would
            // reach across it.
            const double apart = near.isLinear()
                ? distanceToSegment(middle, near.start, near.end)
                : near.closestPoint(middle, closestSamples, closestRefinements).distance;
            clearance = std::min(clearance, apart);
        }
        double offset = std::max(1e-6, std::min(clearance / 2, 1e-4));
        test.probes = sideProbes(m_pieces[p], offset);
        if (test.probes) {
            const platform::PathContainmentIndex::TwoAnswers answers = m_containment.containsEach(
                test.probes->first, test.probes->second, graphicsPathFillRule(m_fillRule));
            test.leftRow = static_cast<std::int64_t>(answers.firstMet);
            test.left = answers.first;
            test.rightRow = static_cast<std::int64_t>(answers.secondMet);
            test.right = answers.second;
        }
        return test;
    }

private:
    static constexpr double widestClearance = 0.0002;

    const std::vector<CubicSegment>& m_pieces;
    const platform::PathContainmentIndex& m_containment;
    FillRule m_fillRule;
    std::vector<SegmentBox> m_boxes;
    std::optional<SegmentBoxIndex> m_index;
};

// The tests depend on nothing but their piece, so with many pieces on a thread that may share its
// loops they run side by side (the box index asked beforehand); their work is spent afterwards in
// the order of the pieces, as the questions would have spent it, so a spent budget stops at the
// same place. Nothing otherwise, each piece then tested in turn.
std::vector<SideTest> concurrentSideTests(const PieceSides& sides, const std::vector<char>& leftOut)
{
    const std::size_t count = leftOut.size();
    std::vector<SideTest> tests;
    if (count < concurrentSearchMinimum || !platform::ConcurrentLoop::currentPriority()
        || BooleanWorkBudget::currentExhausted())
        return tests;
    std::vector<std::vector<std::size_t>> nearOfPiece(count);
    for (std::size_t p = 0; p < count; ++p) {
        if (!leftOut[p])
            sides.nearPiecesOf(p, nearOfPiece[p]);
    }
    tests.resize(count);
    platform::ConcurrentLoop::forEach(count, [&](std::size_t p) {
        if (!leftOut[p])
            tests[p] = sides.test(p, nearOfPiece[p]);
    });
    return tests;
}

} // namespace

std::optional<std::vector<CubicSegment>> orientedPieces(const CutPieces& cut,
    const std::vector<WeldPoint>& welds, const platform::PathContainmentIndex& containment, FillRule fillRule)
{
    const std::vector<CubicSegment>& pieces = cut.pieces;
    const PieceSides sides(cut, containment, fillRule);
    const std::vector<char> leftOut
        = untestedDiscardedPieces(pieces, cut.discarded, sides.boxes(), sides.index(), welds);
    // Those answered by another piece of their contour are not tested ahead either.
    std::vector<char> untested = leftOut;
    for (std::size_t p = 0; p < pieces.size(); ++p)
        untested[p] = untested[p] || cut.sideOf[p] != p;
    const std::vector<SideTest> tests = concurrentSideTests(sides, untested);
    // The answer of the last piece that answers for others of its contour, asked when the first
    // of them comes; the pieces of a contour follow one another.
    struct ContourAnswer {
        std::size_t piece = std::numeric_limits<std::size_t>::max();
        bool probed = false;
        bool left = false;
        bool right = false;
    };
    ContourAnswer contourAnswer;
    std::vector<CubicSegment> oriented;
    std::vector<std::size_t> nearPieces;
    // The piece each oriented one was cut as, ascending.
    std::vector<std::size_t> orientedFrom;
    bool discardedKept = false;
    // A piece's own test, its work spent; nothing once the budget is spent.
    const auto answerOf = [&](std::size_t p) -> std::optional<ContourAnswer> {
        const bool testedAhead = !tests.empty() && !untested[p];
        if (!testedAhead)
            sides.nearPiecesOf(p, nearPieces);
        const SideTest test = testedAhead ? tests[p] : sides.test(p, nearPieces);
        for (std::int64_t check = 0; check < test.clearanceChecks; ++check) {
            if (!BooleanWorkBudget::spendCurrent(1))
                return std::nullopt;
        }
        if (!test.probes)
            return ContourAnswer {p};
        // Once the budget is spent a question gives no answer, as pathContains does.
        const bool left = BooleanWorkBudget::spendCurrent(1 + test.leftRow) && test.left;
        const bool right = BooleanWorkBudget::spendCurrent(1 + test.rightRow) && test.right;
        return ContourAnswer {p, true, left, right};
    };
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        if (BooleanWorkBudget::currentExhausted())
            return std::nullopt;
        if (leftOut[p])
            continue;
        const std::size_t answerer = cut.sideOf[p];
        // The answering piece may come later in its contour than the first one it answers for,
        // and is asked then.
        if (answerer != p && answerer != contourAnswer.piece) {
            const std::optional<ContourAnswer> answer = answerOf(answerer);
            if (!answer)
                return std::nullopt;
            contourAnswer = *answer;
        }
        // One that found no direction at its middle answers for nothing: each piece is then asked.
        if (answerer != p && contourAnswer.probed) {
            // A piece without a direction at its middle bounds nothing, as its own test would say.
            if (!sideProbes(pieces[p], GeometryTolerance::vertexTouch))
                continue;
            const bool answered = BooleanWorkBudget::spendCurrent(1);
            const bool left = answered && contourAnswer.left;
            const bool right = answered && contourAnswer.right;
            if (left != right) {
                oriented.push_back(right ? pieces[p].reversed() : pieces[p]);
                orientedFrom.push_back(p);
            }
            continue;
        }
        ContourAnswer own;
        if (p == contourAnswer.piece) {
            // Asked already, for the pieces of its contour before it.
            own = contourAnswer;
        } else {
            const std::optional<ContourAnswer> answer = answerOf(p);
            if (!answer)
                return std::nullopt;
            own = *answer;
            if (answerer == p)
                contourAnswer = own;
        }
        if (!own.probed)
            continue;
        const bool left = own.left;
        const bool right = own.right;
        if (left != right) {
            oriented.push_back(right ? pieces[p].reversed() : pieces[p]);
            orientedFrom.push_back(p);
            discardedKept = discardedKept || cut.discarded[p];
        }
    }
    // Whether the boundary holds a discarded piece at all still tells the operation something (a
    // boundary left empty, or one that matches the other operand's, is taken as a whole), so the
    // first of the pieces left out that bounds the fill is kept, in its place, when none of the
    // tested ones was.
    for (std::size_t p = 0; p < pieces.size() && !discardedKept; ++p) {
        if (!leftOut[p])
            continue;
        sides.nearPiecesOf(p, nearPieces);
        const SideTest test = sides.test(p, nearPieces);
        if (test.probes && test.left != test.right) {
            const auto at = std::ranges::lower_bound(orientedFrom, p) - orientedFrom.begin();
            oriented.insert(oriented.begin() + at, test.right ? pieces[p].reversed() : pieces[p]);
            discardedKept = true;
        }
    }
    return oriented;
}

} // namespace KQCanvasCore::PathBoolean
