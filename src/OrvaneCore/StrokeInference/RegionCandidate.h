// What a fitter proposes for one stroke region: one or more strokes, each a centreline form and a
// width per master, with the width ramp every inferred stroke must obey across the masters.
#pragma once

#include "OrvaneCore/StrokeInference/MasterTriple.h"
#include "OrvaneCore/StrokeInference/RecoveredForm.h"

#include <string>
#include <vector>

namespace OrvaneCore {

struct RecoveredStroke {
    // All three forms have the same case; path forms the same node count, closedness and cap.
    MasterTriple<RecoveredForm> form;
    MasterTriple<double> width;
    // "Circle", "Rounded rect", "Line", "Arc" or "Stroked path"; the replacement shape's name.
    std::string label;

    // The label, then " w=" and the three widths with two decimals joined by "/".
    std::string summary() const;

    friend bool operator==(const RecoveredStroke&, const RecoveredStroke&) = default;
};

struct RegionCandidate {
    std::vector<RecoveredStroke> strokes;
    // Positions in the region's subpath list that stay filled beside the strokes.
    std::vector<int> keptFillSubpaths;
    std::string note;
    // Verification multiplies its mean limit by this and its blob limit by its square.
    double preferenceRelax = 1.0;

    friend bool operator==(const RegionCandidate&, const RegionCandidate&) = default;
};

// The ultralight stroke is more than 0.4 wide, each master at most 2 % narrower than the one
// before it, and black at least 35 % wider than ultralight.
bool passesWidthRamp(const MasterTriple<double>& width);

} // namespace OrvaneCore

template<> struct std::hash<OrvaneCore::RecoveredStroke> {
    std::size_t operator()(const OrvaneCore::RecoveredStroke& stroke) const noexcept
    {
        return OrvaneCore::hashMembers(stroke.form, stroke.width, stroke.label);
    }
};

template<> struct std::hash<OrvaneCore::RegionCandidate> {
    std::size_t operator()(const OrvaneCore::RegionCandidate& candidate) const noexcept
    {
        std::size_t seed = OrvaneCore::hashMembers(candidate.note, candidate.preferenceRelax);
        for (const auto& stroke : candidate.strokes)
            OrvaneCore::hashInto(seed, stroke);
        for (int index : candidate.keptFillSubpaths)
            OrvaneCore::hashInto(seed, index);
        return seed;
    }
};
