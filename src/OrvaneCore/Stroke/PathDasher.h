// Cuts a centreline into dash pieces, each a small open path to be outlined on its own. Each
// subpath starts the pattern at its own start, as SVG and PDF renderers dash. The dash periods can
// be laid out on a reference centreline and carried over as fractions of each subpath's length, so
// that every master weight gets the same dashes at the same places.
#pragma once

#include "KQCanvasCore/Geometry/Path.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace OrvaneCore {

using KQCanvasCore::CubicSegment;
using KQCanvasCore::Path;
using KQCanvasCore::Subpath;

// Where the dash periods are laid out: subpath k of the centreline lays out the periods of
// subpath k of the dashed path.
struct DashReference {
    Path centreline;
    std::vector<double> lengths;
    bool dropsLeadingPartialDash = false;
    // The lengths whose dashes are the shortest at any weight (empty: the lengths above). A dash
    // across the close of a closed subpath is joined into one only when it is one at every
    // weight, so that every weight keeps the same number of dashes.
    std::vector<double> shortestDashLengths = {};

    bool operator==(const DashReference&) const = default;
};

class PathDasher {
public:
    // A period count beyond which a subpath's layout is cut short (with a warning), so that a tiny
    // dash on a long path cannot exhaust memory.
    static constexpr std::size_t maximumDashesPerSubpath = 10000;

    struct DashPair {
        // The period's start and the end of its gap, as fractions of the reference subpath.
        double start = 0;
        double end = 0;
        // The index of the period's dash length in the normalised pattern (always even).
        int index = 0;

        bool operator==(const DashPair&) const = default;
    };

    struct SubpathLayout {
        std::vector<DashPair> pairs;
        // For a closed subpath drawn both where it starts and where it closes: the last dash runs
        // on into the first, joined at the closing point.
        bool joinsAtClose = false;

        bool operator==(const SubpathLayout&) const = default;
    };

    struct NormalizedDash {
        std::vector<double> pattern;
        double total = 0;
    };

    // Arc length along one cubic segment, by a polyline of equal parameter steps.
    struct ArcTable {
        std::vector<double> ts;
        std::vector<double> cum;
        double length = 0;

        ArcTable(const CubicSegment& segment, int samples);
        double parameter(double atLength) const;
    };

    // The share of its subpath's length that a dash of no length is drawn along, so that the
    // stroker caps it in the path's direction and joins it across a close.
    static constexpr double capOnlyDashShare = 1e-6;

    int arcSamples = 24;
    // Whether a dash of no length is kept, as a sliver for the stroker to cap: round and square
    // caps draw it, butt caps draw nothing of it.
    bool keepsDashesOfNoLength = true;

    // One path per dash (one open subpath each), plus every undashed subpath unchanged. With a
    // reference whose lengths normalise to a different count, the path is dashed on its own.
    std::vector<Path> applyDash(const Path& path, std::span<const double> lengths, double phase,
        const std::optional<DashReference>& reference, std::vector<std::string>* warnings = nullptr) const;

    // One optional layout per subpath; none at all when the pattern's total is at most 1e-9. The
    // join across a closed subpath's close is decided with the shortest dash lengths when they
    // normalise to as many entries as the lengths, else with the lengths.
    std::optional<std::vector<std::optional<SubpathLayout>>> dashLayouts(const std::vector<Subpath>& subpaths,
        std::span<const double> lengths, bool dropsLeadingPartialDash, double phase,
        std::vector<std::string>* warnings = nullptr, std::span<const double> shortestDashLengths = {}) const;

    std::vector<Path> dashSubpath(const std::vector<CubicSegment>& segments, bool isClosed,
        const SubpathLayout& layout, std::span<const double> pattern) const;

    // Negative and not-a-number lengths become 0; an odd list is repeated once.
    static NormalizedDash normalizedDashLengths(std::span<const double> lengths);
};

// The warning appended when a subpath's dashes are cut short.
std::string tooManyDashesWarning();

} // namespace OrvaneCore
