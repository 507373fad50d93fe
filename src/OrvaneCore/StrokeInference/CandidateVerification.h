// Checks a stroke candidate against the filled outline it would replace: both are rasterised at
// each master and compared pixel by pixel, forgiving what later shapes of the same alternate or
// the shape's other regions paint over anyway. The first candidate within both limits at all
// three masters is chosen.
#pragma once

#include "OrvaneCore/StrokeInference/RegionCandidate.h"
#include "OrvaneCore/StrokeInference/ShapeEntry.h"
#include "OrvaneCore/StrokeInference/StrokeRegion.h"
#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/Rect.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace OrvaneCore::CandidateVerification {

struct Metrics {
    // Twice the unforgiven mismatch area over the region's boundary length.
    double meanBoundaryError = 0;
    // The largest 4-connected patch of unforgiven mismatch surviving a one-pixel erosion.
    double blobArea = 0;
    double forgivenArea = 0;
    friend bool operator==(const Metrics&, const Metrics&) = default;
};

struct Selection {
    int index = 0;
    // The measures of the master where the mean boundary error was largest.
    Metrics worst;
    friend bool operator==(const Selection&, const Selection&) = default;
};

// The largest bitmap a measurement makes; bigger bounds cannot be measured.
inline constexpr std::int64_t maximumMaskPixels = std::int64_t(1) << 26;

using CoverPaths = MasterTriple<std::vector<platform::GraphicsPath>>;

CoverPaths coverPaths(int regionIndex, const std::vector<ShapeEntry>& entries, std::size_t entryIndex,
    const std::vector<StrokeRegion>& regions);
std::optional<Selection> selectCandidate(const std::vector<RegionCandidate>& candidates,
    const StrokeRegion& region, const CoverPaths& covers, double maxMeanBoundaryError,
    double maxUncoveredBlobArea);
std::optional<Metrics> verificationMetrics(const RegionCandidate& candidate, const StrokeRegion& region,
    int master, const std::vector<platform::GraphicsPath>& cover);
// One path per stroke, then one per kept fill subpath; nothing when a kept index is out of range.
std::optional<std::vector<platform::GraphicsPath>> candidateOutlines(
    const RegionCandidate& candidate, const StrokeRegion& region, int master);
// W × H grey bytes, 255 inside the paths; the rectangle is mapped onto the bitmap without a flip.
std::optional<std::vector<std::uint8_t>> rasteriseMask(
    const std::vector<platform::GraphicsPath>& paths, int width, int height, const platform::Rect& rect);
std::vector<bool> erodeMask(const std::vector<bool>& mask, int width, int height);
std::int64_t largestBlobSize(const std::vector<bool>& mask, int width, int height);
double boundaryLength(const std::vector<AnalysedSubpath>& analysed);

} // namespace OrvaneCore::CandidateVerification
