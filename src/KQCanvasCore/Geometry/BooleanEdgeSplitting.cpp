#include "KQCanvasCore/Geometry/BooleanEdgeSplitting.h"

#include "KQCanvasCore/Geometry/BooleanCrossingAdjustments.h"
#include "KQCanvasCore/Geometry/BooleanEdgeCutRecords.h"
#include "KQCanvasCore/Geometry/BooleanFillSide.h"
#include "KQCanvasCore/Geometry/BooleanPairExamination.h"
#include "KQCanvasCore/Geometry/BooleanWorkBudget.h"
#include "KQCanvasCore/Geometry/SegmentBoxIndex.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace KQCanvasCore::PathBoolean {

namespace {

// The lists a split fills besides the edges it returns, kept from one operation to the next so that
// each is allocated only while it grows: a split never starts another on the same thread.
struct SplittingLists {
    std::vector<Accumulator> onA;
    std::vector<Accumulator> onB;
    std::vector<WeldPoint> welds;
    std::vector<RecordedCrossing> crossings;
    std::vector<WiderRunSearch> widerSearches;
    std::vector<Operand> operandsA;
    std::vector<Operand> operandsB;
    std::vector<std::size_t> everyB;
    std::vector<std::size_t> near;
    std::vector<std::size_t> nearRun;
    std::vector<SegmentBox> boxesB;
    SegmentBoxIndex indexB;
};

// The records, one per segment and each empty, keeping the lists they had.
void emptyRecords(std::vector<Accumulator>& records, std::size_t count)
{
    static_assert(
        sizeof(Accumulator) == 5 * sizeof(std::vector<double>), "every list of a record is emptied");
    records.resize(count);
    for (Accumulator& record : records) {
        record.splitPoints.clear();
        record.besideEndPoints.clear();
        record.splitParameters.clear();
        record.sharedRuns.clear();
        record.runPartners.clear();
    }
}

} // namespace

SplitEdges splitEdges(const std::vector<CubicSegment>& preparedA, const std::vector<CubicSegment>& preparedB,
    Path::BooleanNotes& notes, Path::BoundsPretest pretest)
{
    SplitEdges result;
    splitEdges(preparedA, preparedB, notes, pretest, result);
    return result;
}

void splitEdges(const std::vector<CubicSegment>& preparedA, const std::vector<CubicSegment>& preparedB,
    Path::BooleanNotes& notes, Path::BoundsPretest pretest, SplitEdges& result)
{
    thread_local SplittingLists lists;
    std::vector<Accumulator>& onA = lists.onA;
    emptyRecords(onA, preparedA.size());
    std::vector<Accumulator>& onB = lists.onB;
    emptyRecords(onB, preparedB.size());
    std::vector<WeldPoint>& welds = lists.welds;
    welds.clear();
    std::vector<RecordedCrossing>& crossings = lists.crossings;
    crossings.clear();
    std::vector<WiderRunSearch>& widerSearches = lists.widerSearches;
    widerSearches.clear();
    std::vector<Operand>& operandsA = lists.operandsA;
    std::vector<Operand>& operandsB = lists.operandsB;
    for (auto [operands, prepared] :
        {std::pair {&operandsA, &preparedA}, std::pair {&operandsB, &preparedB}}) {
        operands->clear();
        operands->reserve(prepared->size());
        for (const CubicSegment& segment : *prepared)
            operands->emplace_back(segment);
    }
    // No pair tolerance exceeds the one of the largest side, so the index, asked with that margin
    // (doubled against rounding), offers every pair the bounds pretest would let through, in scan
    // order.
    double largestSide = 0;
    std::vector<SegmentBox>& boxesB = lists.boxesB;
    boxesB.clear();
    boxesB.reserve(operandsB.size());
    for (const Operand& operand : operandsB) {
        largestSide = std::max({largestSide, operand.bounds.size.width, operand.bounds.size.height});
        boxesB.push_back(operand.extent);
    }
    for (const Operand& operand : operandsA)
        largestSide = std::max({largestSide, operand.bounds.size.width, operand.bounds.size.height});
    double margin = 2 * std::max(largestSide * 0.002, 0.001);
    SegmentBoxIndex& indexB = lists.indexB;
    indexB.reset(boxesB);
    bool pruned = pretest == Path::BoundsPretest::use && std::isfinite(margin);
    std::vector<std::size_t>& everyB = lists.everyB;
    everyB.clear();
    if (!pruned) {
        for (std::size_t j = 0; j < preparedB.size(); ++j)
            everyB.push_back(j);
    }
    std::vector<std::size_t>& near = lists.near;
    std::vector<std::size_t>& nearRun = lists.nearRun;
    const auto queryOf = [&](std::size_t i) {
        const SegmentBox& e = operandsA[i].extent;
        return SegmentBox {e.minX - margin, e.minY - margin, e.maxX + margin, e.maxY + margin};
    };
    // A's segments are asked about in runs of neighbours, each within the answer for the box
    // around the run's queries.
    constexpr std::size_t runLength = 8;
    bool spent = false;
    for (std::size_t first = 0; first < preparedA.size() && !spent; first += runLength) {
        const std::size_t last = std::min(first + runLength, preparedA.size());
        if (pruned) {
            SegmentBox run = queryOf(first);
            for (std::size_t i = first + 1; i < last; ++i) {
                const SegmentBox query = queryOf(i);
                run = {std::min(run.minX, query.minX), std::min(run.minY, query.minY),
                    std::max(run.maxX, query.maxX), std::max(run.maxY, query.maxY)};
            }
            indexB.candidates(run, nearRun);
        }
        for (std::size_t i = first; i < last; ++i) {
            if (pruned)
                indexB.candidatesAmong(nearRun, queryOf(i), near);
            const std::vector<std::size_t>& candidates = pruned ? near : everyB;
            if (!BooleanWorkBudget::spendCurrent(static_cast<std::int64_t>(candidates.size()))) {
                spent = true;
                break;
            }
            for (std::size_t j : candidates)
                examinePair(operandsA[i], operandsB[j], onA[i], onB[j], welds, notes, pretest,
                    {i, j, crossings, widerSearches});
        }
    }
    searchWiderRuns(widerSearches, operandsA, operandsB, onA, onB, welds, crossings);
    weldCrossingsMergedIntoMovedOnes(crossings, preparedA, preparedB, onA, onB, welds);
    takeBackCrossingsInsideRuns(crossings, preparedA, preparedB, onA, onB);
    for (auto* edges : {&result.a, &result.b})
        edges->clear();
    for (auto* middles : {&result.middlesA, &result.middlesB})
        middles->clear();
    // Every segment gives one edge at least, and most exactly one.
    result.a.reserve(preparedA.size() + crossings.size());
    result.b.reserve(preparedB.size() + crossings.size());
    for (std::size_t i = 0; i < preparedA.size(); ++i)
        appendEdges(preparedA[i], onA[i], result.a, welds);
    for (std::size_t j = 0; j < preparedB.size(); ++j)
        appendEdges(preparedB[j], onB[j], result.b, welds);
    // Each edge's side is told at the midpoint it has before the weld, which lies on its operand's
    // boundary. A weld's move of its ends carries the Bézier midpoint by an eighth of the move where
    // the old controls are kept, and by half where a line is redrawn through the moved ends: enough
    // to cross the other operand's side that runs nearly along it from the point an end was welded to.
    for (auto [edges, middles] :
        {std::pair {&result.a, &result.middlesA}, std::pair {&result.b, &result.middlesB}}) {
        middles->reserve(edges->size());
        for (const Path::Edge& edge : *edges)
            middles->push_back(bezierMidpoint(edge.segment));
        *edges = weldEdges(std::move(*edges), welds);
    }
}

} // namespace KQCanvasCore::PathBoolean
