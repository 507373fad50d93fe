// Pure functions for importing one to three files as the weight masters of one symbol: an ink
// score that orders files by how much they paint, the correspondence of shapes between files by
// outline topology and position, and point-compatible per-weight path geometries with their
// interpolation and deviation. They work on plain values and touch no document.
#pragma once

#include "KQCanvasPaths/PathGeometry.h"
#include "OrvaneCore/Values/Weight.h"
#include "platform/graphics/Point.h"

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace OrvaneAppKit::MultiWeightInference {

using KQCanvasPaths::PathGeometry;
using OrvaneCore::Weight;

struct ShapeSnapshot {
    PathGeometry geometry;
    bool hasFill = false;
    bool hasStroke = false;
    // The regular weight's stroke width, when the shape has a stroke.
    std::optional<double> strokeWidth;

    friend bool operator==(const ShapeSnapshot&, const ShapeSnapshot&) = default;
};

struct TopologySignature {
    struct SubpathSignature {
        bool isClosed = false;
        // Per node: 2 when it has an incoming control point, plus 1 when it has an outgoing one.
        std::vector<std::uint8_t> handles;
        friend bool operator==(const SubpathSignature&, const SubpathSignature&) = default;
    };
    bool hasFill = false;
    bool hasStroke = false;
    std::vector<SubpathSignature> subpaths;

    friend bool operator==(const TopologySignature&, const TopologySignature&) = default;
};

// Entry i is the index, in the other list, of the shape that corresponds to reference shape i.
using Correspondence = std::vector<std::size_t>;

// Filled area (holes drawn the other way subtract) plus stroke width times outline length, summed.
double inkScore(const std::vector<ShapeSnapshot>& shapes);
// The subpath flattened: straight edges by their end points, curves by 16 samples each.
std::vector<platform::Point> polyline(const KQCanvasPaths::PathSubpath& subpath);
TopologySignature signature(const PathGeometry& geometry, bool hasFill, bool hasStroke);
// The mean of all node points; the origin without nodes.
platform::Point centroid(const PathGeometry& geometry);

// The identity when the signatures agree in order, else a match by signature, else by fill,
// stroke and subpath count; ties within a bucket go to the nearest centroid, then the lowest index.
std::optional<Correspondence> correspondence(
    const std::vector<ShapeSnapshot>& reference, const std::vector<ShapeSnapshot>& other);
std::optional<Correspondence> exactCorrespondence(
    const std::vector<ShapeSnapshot>& reference, const std::vector<ShapeSnapshot>& other);
std::optional<Correspondence> coarseCorrespondence(
    const std::vector<ShapeSnapshot>& reference, const std::vector<ShapeSnapshot>& other);

// Same subpath count, and per subpath the same node count and closedness.
bool haveSameStructure(const PathGeometry& a, const PathGeometry& b);

// One node structure for every weight, sharing the reference weight's identifiers: as given when
// the structures already agree, else by aligning the outlines. None when the reference weight is
// missing or the outlines cannot be aligned.
std::optional<std::map<Weight, PathGeometry>> compatibleGeometries(
    const std::vector<std::pair<Weight, PathGeometry>>& geometries, Weight referenceWeight);
// The reference with every node moved to the other geometry's corresponding node (same structure).
PathGeometry transplantPositions(const PathGeometry& reference, const PathGeometry& other);
std::map<Weight, PathGeometry> geometriesByWeight(
    const std::vector<std::pair<Weight, PathGeometry>>& geometries, const PathGeometry& reference,
    Weight referenceWeight);
// a's structure and identifiers at a + (b − a)·t; a control only a has stays a's.
PathGeometry interpolate(const PathGeometry& a, const PathGeometry& b, double t);
// The largest distance between corresponding points and controls; infinite when the structures
// or the presence of controls differ.
double maximumDeviation(const PathGeometry& a, const PathGeometry& b);

} // namespace OrvaneAppKit::MultiWeightInference

template<> struct std::hash<OrvaneAppKit::MultiWeightInference::TopologySignature::SubpathSignature> {
    std::size_t operator()(
        const OrvaneAppKit::MultiWeightInference::TopologySignature::SubpathSignature& signature)
        const noexcept;
};

template<> struct std::hash<OrvaneAppKit::MultiWeightInference::TopologySignature> {
    std::size_t operator()(
        const OrvaneAppKit::MultiWeightInference::TopologySignature& signature) const noexcept;
};

template<> struct std::hash<OrvaneAppKit::MultiWeightInference::ShapeSnapshot> {
    std::size_t operator()(const OrvaneAppKit::MultiWeightInference::ShapeSnapshot& snapshot) const noexcept;
};
