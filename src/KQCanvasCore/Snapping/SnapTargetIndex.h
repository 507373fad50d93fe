// The targets of a snap session sorted by position, so that one snap step looks only at targets
// that can match: points and axis-parallel segments whose x or y lies within reach of a moving
// point (direct matches and axis alignments both need that), axis-parallel lines (guides) the
// same way, plus every other segment and line. The answer keeps the targets' own order, on which equal scores
// depend.
#pragma once

#include "KQCanvasCore/Snapping/SnapFeature.h"

#include <cstddef>
#include <span>
#include <vector>

namespace KQCanvasCore {

class SnapTargetIndex {
public:
    SnapTargetIndex() = default;
    explicit SnapTargetIndex(std::span<const SnapFeature> targets);

    // Indices into the indexed targets, ascending.
    std::vector<std::size_t> candidates(std::span<const SnapFeature> movingFeatures, double threshold) const;
    // The same for one moving point, into `into` (emptied first): a selection spread over the
    // canvas reaches every target with its box, while each of its points reaches only a few.
    void candidates(platform::Point point, double threshold, std::vector<std::size_t>& into) const;

private:
    struct Entry {
        double value;
        std::size_t index;
    };

    std::vector<Entry> m_byX;
    std::vector<Entry> m_byY;
    std::vector<std::size_t> m_always;
};

} // namespace KQCanvasCore
