/*
 * Measures how far a stroke candidate strays from the filled region and picks the first candidate
 * in list order that stays within the limits. selectCandidate drives the work: for each master it
 * asks verificationMetrics to build the candidate's outlines, draw them and the region into masks
 * of equal size, and count the pixels that differ. Pixels under the cover paths, which are
 * gathered beforehand by coverPaths, are forgiven. The rest yield two figures, an average error
 * along the boundary and the area of the largest solid patch.
 */
#include "OrvaneCore/StrokeInference/CandidateVerification.h"

#include "KQCanvasCore/Geometry/Path.h"
#include "OrvaneCore/Stroke/FixedSampleStroker.h"
#include "OrvaneCore/StrokeInference/StrokeDebug.h"
#include "OrvaneCore/StrokeInference/StrokeGeometry.h"
#include "OrvaneCore/Values/Weight.h"
#include "platform/graphics/CairoGraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fmt/format.h>

namespace OrvaneCore::CandidateVerification {

using KQCanvasCore::Subpath;
using platform::GraphicsPath;

namespace {

GraphicsPath outlineOf(const std::vector<Subpath>& subpaths)
{
    return KQCanvasCore::Path(subpaths, KQCanvasCore::FillRule::nonZero).graphicsPath();
}

// Master indices run 0, 1, 2 from lightest to heaviest; a value other than 0 or 1 falls through to
// black.
Weight weightOf(int master)
{
    return master == 0 ? Weight::ultralight : (master == 1 ? Weight::regular : Weight::black);
}

} // namespace

// Collects per master what can hide a mismatch: entries after entryIndex with the same alternate,
// and the regions other than regionIndex. Earlier entries are left out because what follows paints
// over them, not the other way round.
CoverPaths coverPaths(int regionIndex, const std::vector<ShapeEntry>& entries, std::size_t entryIndex,
    const std::vector<StrokeRegion>& regions)
{
    CoverPaths covers;
    const auto& alternate = entries[entryIndex].alternate;
    for (std::size_t e = entryIndex + 1; e < entries.size(); ++e) {
        const auto& entry = entries[e];
        if (!entry.masters || entry.alternate != alternate)
            continue;
        for (int master : {0, 1, 2})
            covers[master].push_back(outlineOf((*entry.masters)[master]));
    }
    for (std::size_t r = 0; r < regions.size(); ++r) {
        if (static_cast<int>(r) == regionIndex)
            continue;
        for (int master : {0, 1, 2})
            covers[master].push_back(outlineOf(regions[r].masters[master]));
    }
    return covers;
}

// Strokes are expanded to filled outlines at their own width for this master, and kept subpaths
// are taken unchanged from the region.
std::optional<std::vector<GraphicsPath>> candidateOutlines(
    const RegionCandidate& candidate, const StrokeRegion& region, int master)
{
    static const FixedSampleStroker stroker(12, 3, 3);
    std::vector<GraphicsPath> outlines;
    for (const auto& stroke : candidate.strokes) {
        const RecoveredForm& form = stroke.form[master];
        const double width = stroke.width[master];
        const auto* pathForm = form.asPathForm();
        const StrokeCap cap = pathForm ? pathForm->cap : StrokeCap::round;
        if (width / 2 > 0)
            outlines.push_back(stroker.outline(form.centreline(), width, cap, StrokeJoin::round, 10));
        else
            outlines.emplace_back();
    }
    const auto& subpaths = region.masters[master];
    for (int index : candidate.keptFillSubpaths) {
        if (index < 0 || static_cast<std::size_t>(index) >= subpaths.size())
            return std::nullopt;
        outlines.push_back(outlineOf({subpaths[std::size_t(index)]}));
    }
    return outlines;
}

std::optional<std::vector<std::uint8_t>> rasteriseMask(
    const std::vector<GraphicsPath>& paths, int width, int height, const platform::Rect& rect)
{
    // The product is formed in 64 bits, since two large int sizes could overflow 32.
    if (width <= 0 || height <= 0 || std::int64_t(width) * std::int64_t(height) > maximumMaskPixels)
        return std::nullopt;
    auto context = platform::CairoGraphicsContext::createImage(width, height);
    if (!context)
        return std::nullopt;
    context->setFillColor(platform::Color::deviceGray(0, 1));
    context->fillRect(platform::Rect::make(0, 0, width, height));
    // Points are moved by the translation first and scaled second, although the calls come in the
    // opposite order. With minX 10, width 20 and a 200-pixel bitmap, x = 15 lands at (15 - 10) *
    // 10 = 50.
    context->scale(width / rect.width(), height / rect.height());
    context->translate(-rect.minX(), -rect.minY());
    context->setFillColor(platform::Color::deviceGray(1, 1));
    // Each path is filled on its own in white, so overlapping paths add up to a union and cannot
    // cancel each other.
    for (const auto& path : paths) {
        if (!path.isEmpty())
            context->fill(path, platform::FillRule::nonZero);
    }
    const auto pixels = context->pixelData();
    const std::size_t stride = context->stride();
    std::vector<std::uint8_t> mask(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t word;
            // Rows are addressed by stride, which may exceed width * 4. The word is read in native
            // byte order, and as the drawing is grey, the one channel taken from bits 8 to 15
            // stands for the others.
            std::memcpy(&word, &pixels[std::size_t(y) * stride + std::size_t(x) * 4], 4);
            mask[std::size_t(y) * std::size_t(width) + std::size_t(x)] = std::uint8_t((word >> 8) & 0xff);
        }
    }
    return mask;
}

// A pixel survives only if it and its four direct neighbours are set, and the bitmap's border is
// always cleared. A 3 × 3 block shrinks to its centre, while a strip one or two pixels wide
// vanishes, so thin edge differences do not count as a patch.
std::vector<bool> erodeMask(const std::vector<bool>& mask, int width, int height)
{
    std::vector<bool> result(mask.size(), false);
    auto at = [&](int x, int y) { return bool(mask[std::size_t(y) * std::size_t(width) + std::size_t(x)]); };
    for (int y = 1; y + 1 < height; ++y) {
        for (int x = 1; x + 1 < width; ++x) {
            if (at(x, y) && at(x - 1, y) && at(x + 1, y) && at(x, y - 1) && at(x, y + 1))
                result[std::size_t(y) * std::size_t(width) + std::size_t(x)] = true;
        }
    }
    return result;
}

// Flood fill with an explicit stack, so a large patch cannot exhaust the call stack. Pixels are
// marked when pushed rather than when popped, which keeps each from being counted twice.
std::int64_t largestBlobSize(const std::vector<bool>& mask, int width, int height)
{
    if (width <= 0 || height <= 0)
        return 0;
    std::vector<bool> seen(mask.size(), false);
    std::vector<std::size_t> stack;
    std::int64_t largest = 0;
    const std::size_t w = std::size_t(width);
    for (std::size_t start = 0; start < mask.size(); ++start) {
        if (!mask[start] || seen[start])
            continue;
        std::int64_t size = 0;
        seen[start] = true;
        stack.push_back(start);
        while (!stack.empty()) {
            const std::size_t index = stack.back();
            stack.pop_back();
            ++size;
            const std::size_t x = index % w;
            const std::size_t y = index / w;
            auto visit = [&](std::size_t next) {
                if (mask[next] && !seen[next]) {
                    seen[next] = true;
                    stack.push_back(next);
                }
            };
            // The column checks stop index - 1 and index + 1 from wrapping round into the
            // neighbouring row.
            if (x > 0)
                visit(index - 1);
            if (x + 1 < w)
                visit(index + 1);
            if (y > 0)
                visit(index - w);
            if (y + 1 < std::size_t(height))
                visit(index + w);
        }
        largest = std::max(largest, size);
    }
    return largest;
}

// The samples repeat their first point at the end, so the closing stretch is part of the length.
double boundaryLength(const std::vector<AnalysedSubpath>& analysed)
{
    double total = 0;
    for (const auto& subpath : analysed)
        total += StrokeGeometry::polylineLength(subpath.samples);
    return total;
}

std::optional<Metrics> verificationMetrics(const RegionCandidate& candidate, const StrokeRegion& region,
    int master, const std::vector<GraphicsPath>& cover)
{
    const auto outlines = candidateOutlines(candidate, region, master);
    if (!outlines)
        return std::nullopt;
    const GraphicsPath regionOutline = outlineOf(region.masters[master]);
    // The candidate's outlines widen the bounds, so that parts sticking out of the region are
    // measured instead of cropped.
    platform::Rect bounds = regionOutline.pathBoundingBox();
    for (const auto& outline : *outlines) {
        if (!outline.isEmpty())
            bounds = bounds.unionWith(outline.pathBoundingBox());
    }
    // Written as negated comparisons so that NaN sizes are rejected as well.
    if (bounds.isNull() || !(bounds.width() > 0) || !(bounds.height() > 0))
        return std::nullopt;
    // The margin keeps the shapes off the bitmap's border, where erosion clears pixels regardless
    // of the mismatch.
    bounds = bounds.insetBy(-2, -2);
    // Aims at 512 pixels along the longer side, within 3 to 10 pixels per unit. A side of 100
    // gives 5.12, a side of 20 would give 25.6 and is held at 10, and a side of 400 would give
    // 1.28 and is raised to 3.
    const double scale = std::clamp(512 / std::max(bounds.width(), bounds.height()), 3.0, 10.0);
    // Sizes are checked as floating point first: huge bounds must not overflow the integers.
    const double widthPixels = std::floor(bounds.width() * scale);
    const double heightPixels = std::floor(bounds.height() * scale);
    if (!std::isfinite(widthPixels) || !std::isfinite(heightPixels)
        || widthPixels * heightPixels > double(maximumMaskPixels))
        return std::nullopt;
    const int width = std::max(8, int(widthPixels));
    const int height = std::max(8, int(heightPixels));
    if (std::int64_t(width) * std::int64_t(height) > maximumMaskPixels)
        return std::nullopt;

    const auto regionMask = rasteriseMask({regionOutline}, width, height, bounds);
    if (!regionMask)
        return std::nullopt;
    const auto candidateMask = rasteriseMask(*outlines, width, height, bounds);
    if (!candidateMask)
        return std::nullopt;
    // If the cover cannot be rasterised, nothing is forgiven and the comparison goes on more
    // strictly.
    std::optional<std::vector<std::uint8_t>> coverMask;
    if (!cover.empty())
        coverMask = rasteriseMask(cover, width, height, bounds);

    std::int64_t differing = 0;
    std::int64_t forgiven = 0;
    std::vector<bool> mismatches(regionMask->size(), false);
    for (std::size_t i = 0; i < regionMask->size(); ++i) {
        const bool inRegion = (*regionMask)[i] >= 128;
        const bool inCandidate = (*candidateMask)[i] >= 128;
        if (inRegion == inCandidate)
            continue;
        ++differing;
        if (coverMask && (*coverMask)[i] >= 128)
            ++forgiven;
        else
            mismatches[i] = true;
    }
    const double length = boundaryLength(region.analysed);
    const std::int64_t blob = largestBlobSize(erodeMask(mismatches, width, height), width, height);
    // Converts pixel counts back to outline units, so the limits do not depend on the chosen
    // scale.
    const double pixelArea = 1 / (scale * scale);
    Metrics metrics;
    // At scale 5 a pixel covers 0.04, so 250 unforgiven pixels make an area of 10; with a boundary
    // of 100 the error is 2 * 10 / 100 = 0.2. The floor of 1 avoids dividing by a length near
    // zero.
    metrics.meanBoundaryError = 2 * double(differing - forgiven) * pixelArea / std::max(1.0, length);
    metrics.blobArea = double(blob) * pixelArea;
    metrics.forgivenArea = double(forgiven) * pixelArea;
    if (std::getenv("STROKE_DEBUG_DIR"))
        StrokeDebug::writeDifferenceImage(
            *regionMask, *candidateMask, mismatches, width, height, weightOf(master));
    return metrics;
}

// List order is preference: a later candidate is not tried once one passes, even if it would fit
// more closely.
std::optional<Selection> selectCandidate(const std::vector<RegionCandidate>& candidates,
    const StrokeRegion& region, const CoverPaths& covers, double maxMeanBoundaryError,
    double maxUncoveredBlobArea)
{
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const RegionCandidate& candidate = candidates[i];
        const double p = candidate.preferenceRelax;
        const double meanLimit = maxMeanBoundaryError * p;
        // The relaxation is squared here because this limit is an area while the mean error is a
        // length. With p = 1.6 the mean limit grows 1.6 times and the patch limit 2.56 times.
        const double blobLimit = maxUncoveredBlobArea * p * p;
        std::optional<Metrics> worst;
        bool passed = true;
        for (int master : {0, 1, 2}) {
            const auto metrics = verificationMetrics(candidate, region, master, covers[master]);
            const std::string_view weight = rawValue(weightOf(master));
            if (!metrics) {
                StrokeDebug::line(fmt::format("candidate {} '{}' {}: no metrics", i, candidate.note, weight));
                passed = false;
                break;
            }
            const bool passes = metrics->meanBoundaryError <= meanLimit && metrics->blobArea <= blobLimit;
            StrokeDebug::line(
                fmt::format("candidate {} '{}' {}: meanErr={:.3f} blob={:.2f} forgiven={:.2f} \u2192 {}", i,
                    candidate.note, weight, metrics->meanBoundaryError, metrics->blobArea,
                    metrics->forgivenArea, passes ? "PASS" : "fail"));
            // The metrics are replaced as a whole, so the reported patch belongs to the master
            // with the largest mean error and need not be the largest patch.
            if (!worst || metrics->meanBoundaryError > worst->meanBoundaryError)
                worst = metrics;
            // One failing master settles the matter, which saves rasterising the remaining ones.
            if (!passes) {
                passed = false;
                break;
            }
        }
        if (passed && worst)
            return Selection {static_cast<int>(i), *worst};
    }
    return std::nullopt;
}

} // namespace OrvaneCore::CandidateVerification
