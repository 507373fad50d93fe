// Turns imported filled outlines that are really outlined strokes back into stroked shapes: every
// path shape is cut into regions, the fitters propose strokes for each, each proposal is checked
// against the outline at all three masters, and the shape is replaced where one passes. Runs
// synchronously on the main thread over the whole controller; every change goes through the
// model's change-tracked setters, so the caller's change group and undo manager record it.
#pragma once

#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/StrokeInference/RegionCandidate.h"
#include "OrvaneCore/StrokeInference/StrokeRegion.h"

#include <cstdint>
#include <string>
#include <vector>

namespace OrvaneCore {

class SFStrokeInferenceUpgrade {
public:
    SFStrokeInferenceUpgrade() = delete;

    struct Options {
        // Points; the largest accepted mean distance between the candidate's and the shape's outline.
        double maxMeanBoundaryError = 0.26;
        // Square points; the largest accepted patch of mismatch that nothing else covers.
        double maxUncoveredBlobArea = 1.8;
        friend bool operator==(const Options&, const Options&) = default;
    };

    struct RegionOutcome {
        bool converted = false;
        std::string note;
        std::vector<std::string> strokeSummaries;
        double meanBoundaryError = 0;
        double forgivenArea = 0;
        friend bool operator==(const RegionOutcome&, const RegionOutcome&) = default;
    };

    struct ShapeOutcome {
        std::string shapeName;
        std::vector<RegionOutcome> regions;
        friend bool operator==(const ShapeOutcome&, const ShapeOutcome&) = default;
    };

    struct Report {
        std::vector<ShapeOutcome> shapes;
        // The names of the replaced shapes whose replacements composite as a unit.
        std::vector<std::string> unitWraps;

        std::int64_t regionCount() const;
        std::int64_t convertedRegionCount() const;
        // The stroked shapes made: the stroke summaries of converted regions.
        std::int64_t strokeCount() const;
        friend bool operator==(const Report&, const Report&) = default;
    };

    static Report upgrade(OrvaneModelController& controller, const Options& options);
    static Report upgrade(OrvaneModelController& controller);
    // The region's candidates in order of preference.
    static std::vector<RegionCandidate> candidates(const StrokeRegion& region);
    // "region [0, 1]: sub0[A(r10.0,359°)]  sub1[A(r8.5,-359°)]".
    static std::string regionDescription(const StrokeRegion& region);
};

} // namespace OrvaneCore
