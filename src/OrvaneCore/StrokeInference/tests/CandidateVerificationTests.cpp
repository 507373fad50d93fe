// Candidates are measured against the outline they would replace by rasterising both at each
// master; what other shapes paint over is forgiven.
#include "OrvaneCore/StrokeInference/CandidateVerification.h"
#include "OrvaneCore/StrokeInference/OpenStrokeFitters.h"
#include "OrvaneCore/StrokeInference/tests/StrokeInferenceTestSupport.h"

#include <gtest/gtest.h>

namespace OrvaneCore {
namespace {

using namespace StrokeInferenceTesting;
namespace Verification = CandidateVerification;

// An open horizontal centreline 60 units long; stroking it at the three masters gives the outline
// that the tests try to explain.
const Path bar = polyline({{20, 50}, {80, 50}}, false);

// Uses the true centreline at every master but takes the given amount off the full width, so half
// of it is missing on each side. The last argument multiplies the error limits in candidate
// selection.
RegionCandidate capsuleOf(double narrower, double relax = 1.0)
{
    const auto line = RecoveredForm::line({20, 50}, {80, 50});
    return RegionCandidate {
        {RecoveredStroke {{line, line, line},
            {standardWidths.ul - narrower, standardWidths.rg - narrower, standardWidths.bk - narrower},
            "Line"}},
        {}, "capsule", relax};
}

// The capsule fitter should recover a stroked line so closely that no master shows a blob and,
// with no covers passed, nothing is forgiven.
TEST(CandidateVerification, ExactCandidateHasNoError)
{
    const StrokeRegion region = onlyRegion(strokedMasters(bar));
    const auto candidate = OpenStrokeFitters::capsule(region);
    ASSERT_TRUE(candidate);
    for (int master : {0, 1, 2}) {
        const auto metrics = Verification::verificationMetrics(*candidate, region, master, {});
        ASSERT_TRUE(metrics);
        EXPECT_LT(metrics->meanBoundaryError, 0.01);
        EXPECT_EQ(metrics->blobArea, 0);
        EXPECT_EQ(metrics->forgivenArea, 0);
    }
}

TEST(CandidateVerification, SlightlyNarrowCandidateHasMeanErrorButNoBlob)
{
    const StrokeRegion region = onlyRegion(strokedMasters(bar));
    // 0.2 missing on each side.
    const auto metrics = Verification::verificationMetrics(capsuleOf(0.4), region, 1, {});
    ASSERT_TRUE(metrics);
    // The mean error relates twice the mismatched area to the boundary length, so a gap of 0.2
    // along the outline reads as about 0.4, in the middle of the accepted range.
    EXPECT_GT(metrics->meanBoundaryError, 0.3);
    EXPECT_LT(metrics->meanBoundaryError, 0.6);
    // A strip this thin runs along the whole outline but must not count as a solid blob.
    EXPECT_LT(metrics->blobArea, 0.5);

    // The same mismatch under a cover is forgiven.
    const auto covered = Verification::verificationMetrics(capsuleOf(0.4), region, 1,
        {KQCanvasCore::Path(region.masters.rg, KQCanvasCore::FillRule::nonZero).graphicsPath()});
    ASSERT_TRUE(covered);
    EXPECT_LT(covered->meanBoundaryError, 0.01);
    // The area that no longer counts as error has to turn up in full as forgiven area; solving the
    // mean error for the area gives the mean times the length, halved.
    const double length = Verification::boundaryLength(region.analysed);
    EXPECT_NEAR(covered->forgivenArea, metrics->meanBoundaryError * length / 2, 1e-6);
}

TEST(CandidateVerification, FirstCandidateWithinItsRelaxedLimitsIsChosen)
{
    const StrokeRegion region = onlyRegion(strokedMasters(bar));
    // About 0.3 off: beyond 0.26, within 0.26 × 1.6.
    const std::vector<RegionCandidate> candidates {capsuleOf(0.3), capsuleOf(0.3, 1.6), capsuleOf(0)};
    // The first candidate fails at 0.3 against 0.26. The second has the same error but a limit of
    // 0.26 × 1.6 = 0.416 and passes. The third fits exactly and is still not chosen, because order
    // comes before accuracy.
    const auto selection = Verification::selectCandidate(candidates, region, {}, 0.26, 1.8);
    ASSERT_TRUE(selection);
    EXPECT_EQ(selection->index, 1);
    // An error above the plain limit shows that the relaxed one was applied.
    EXPECT_GT(selection->worst.meanBoundaryError, 0.26);
    // With errors of about 1 and 0.3 and no relaxation, neither candidate passes and nothing is
    // selected.
    EXPECT_FALSE(Verification::selectCandidate({capsuleOf(1), capsuleOf(0.3)}, region, {}, 0.26, 1.8));
}

TEST(CandidateVerification, UnmeasurableCandidatesFail)
{
    const StrokeRegion region = onlyRegion(strokedMasters(bar));
    RegionCandidate keepsMissing = capsuleOf(0);
    // Position 3 does not exist in this region, so neither the outlines nor the metrics can be
    // produced.
    keepsMissing.keptFillSubpaths = {3};
    EXPECT_FALSE(Verification::candidateOutlines(keepsMissing, region, 1));
    EXPECT_FALSE(Verification::verificationMetrics(keepsMissing, region, 1, {}));

    // Outlines too large for any mask are not measured, whatever their size.
    for (double scale : {1e4, 1e200}) {
        // At 1e200 even the square of a coordinate overflows a double, so the size check must cope
        // with infinite values as well as with merely large ones such as 1e4.
        MasterTriple<Path> huge = strokedMasters(bar);
        for (int master : {0, 1, 2})
            huge[master] = huge[master].applying(platform::AffineTransform::scale(scale, scale));
        const StrokeRegion hugeRegion = onlyRegion(huge);
        // Makes sure that the region itself was found and analysed, so that the refusal below
        // comes from the measurement.
        ASSERT_FALSE(hugeRegion.analysed.empty());
        EXPECT_FALSE(Verification::verificationMetrics(capsuleOf(0), hugeRegion, 1, {})) << scale;
    }
}

TEST(CandidateVerification, ErosionAndLargestBlob)
{
    // 5 × 4: a 3 × 3 block and a lone pixel.
    const std::vector<bool> mask {true, true, true, false, true, //
        true, true, true, false, false, //
        true, true, true, false, false, //
        false, false, false, false, false};
    // The lone pixel is separated from the block by an empty column and does not add to its 9
    // pixels.
    EXPECT_EQ(Verification::largestBlobSize(mask, 5, 4), 9);
    const auto eroded = Verification::erodeMask(mask, 5, 4);
    // Only the centre of the 3 × 3 block, at row 1 and column 1, has all its neighbours set and
    // survives.
    EXPECT_EQ(std::count(eroded.begin(), eroded.end(), true), 1);
    EXPECT_TRUE(eroded[1 * 5 + 1]);
    EXPECT_EQ(Verification::largestBlobSize(std::vector<bool>(20, false), 5, 4), 0);
}

TEST(CandidateVerification, CoverPathsAreLaterShapesOfTheSameAlternateAndOtherRegions)
{
    TestDocument document = makeDocument();
    auto other = document.controller->alternates()->newObject();
    const auto masters = subpathsOf(strokedMasters(bar));
    // Seen from entry 0, entry 1 belongs to another alternate and entry 2 has no outlines, which
    // leaves entry 3 as the only cover. The shape has a single region, so no other region adds
    // one.
    const std::vector<ShapeEntry> entries {{nullptr, masters, document.alternate}, {nullptr, masters, other},
        {nullptr, std::nullopt, document.alternate}, {nullptr, masters, document.alternate}};
    const auto regions = StrokeRegion::regions(masters.ul, masters.rg, masters.bk);
    ASSERT_TRUE(regions);
    const auto covers = Verification::coverPaths(0, entries, 0, *regions);
    EXPECT_EQ(covers.ul.size(), 1u);
    EXPECT_EQ(covers.bk.size(), 1u);
    // Nothing follows entry 3, and the earlier entries lie beneath it, so they cover nothing.
    const auto none = Verification::coverPaths(0, entries, 3, *regions);
    EXPECT_TRUE(none.rg.empty());
}

} // namespace
} // namespace OrvaneCore
