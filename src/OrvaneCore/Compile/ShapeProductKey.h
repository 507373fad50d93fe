// Everything one shape's products are computed from, and nothing else: two shapes whose keys are
// equal have the same products, which is what lets the product cache share them. Floating-point
// members compare exactly (+0 equals -0, NaN equals nothing), maps compare as maps, and the hash
// agrees with that equality.
#pragma once

#include "KQFile/ModelID.h"
#include "OrvaneCore/Geometry/ShapeGeometry.h"
#include "OrvaneCore/Values/Knockout.h"
#include "OrvaneCore/Values/StrokeStyle.h"
#include "OrvaneCore/Values/Weight.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/Point.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace OrvaneCore {

// The comparable form of a path: its element kinds (0 move, 1 line, 2 quadratic, 3 cubic,
// 4 close) and their points in order. The path itself rides along for the computation but takes
// no part in equality or hashing.
struct PathKey {
    std::vector<std::uint8_t> types;
    std::vector<platform::Point> points;
    platform::GraphicsPath path;

    PathKey() = default;
    explicit PathKey(platform::GraphicsPath path);

    friend bool operator==(const PathKey& a, const PathKey& b)
    {
        return a.types == b.types && a.points == b.points;
    }
};

// The six coefficients of an affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct TransformKey {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    TransformKey() = default;
    explicit TransformKey(const platform::AffineTransform& transform);
    platform::AffineTransform transform() const { return {a, b, c, d, tx, ty}; }
    // The four coefficients that are not the translation are exactly equal.
    bool sharesLinearPart(const TransformKey& other) const
    {
        return a == other.a && b == other.b && c == other.c && d == other.d;
    }

    friend bool operator==(const TransformKey&, const TransformKey&) = default;
};

// The options of the product computation.
struct ShapeProductContext {
    bool fillPresent = false;
    bool strokePresent = false;
    bool mergesFillAndBand = false;
    bool moatWanted = false;
    Knockout knockout = Knockout::none();
    int samplesPerSegment = 12;
    int roundCapArcs = 3;
    int roundJoinArcs = 3;
    bool sharesSeats = false;

    // "ShapeProductContext(fillPresent: true, …)": every field with its value, in order.
    std::string description() const;

    friend bool operator==(const ShapeProductContext&, const ShapeProductContext&) = default;
};

struct ShapeProductKey {
    std::string name;
    std::map<Weight, ShapeGeometry> geometryByWeight;
    CornerStyle cornerStyle = CornerStyle::circular;
    // A weight without an entry is placed by the identity.
    std::map<Weight, TransformKey> transforms;
    // The shape's stroke with its paint replaced by none, so that paints never reach the key.
    StrokeStyle stroke;
    // Present only for a text shape whose outlines the caller supplied (possibly none of them).
    std::optional<std::map<Weight, PathKey>> textOutlines;
    ShapeProductContext context;
    // The revision of the model shape whose stored values gave the name, the geometries, the corner
    // style and the stroke; 0 when unknown. Two keys of one nonzero revision have those equal, so
    // they are compared by that number alone (a model shape stores finite numbers only). It takes no
    // part in hashing: keys of different revisions may still be equal.
    std::uint64_t revision = 0;

    bool isText() const { return textOutlines.has_value(); }
    // The transform of the weight, the identity when there is none.
    TransformKey transform(Weight weight) const;

    // The offset (dx, dy) by which the products of `cached` must be moved to serve this key: the
    // same shape moved by one amount at every weight. Nothing when anything else differs, when
    // either key is text, or when the weights would need different offsets (beyond `tolerance`).
    std::optional<platform::Point> translation(const ShapeProductKey& cached, double tolerance) const;
    // Why `cached` cannot serve this key, for the cache's miss log: "translation" when only a
    // move separates them; otherwise the differing parts joined by ",", for example
    // "name,linear black", or "offsets differ by weight" when none of them differs.
    std::string missReason(const ShapeProductKey& cached) const;

    friend bool operator==(const ShapeProductKey& a, const ShapeProductKey& b);
};

} // namespace OrvaneCore

template<> struct std::hash<OrvaneCore::PathKey> {
    std::size_t operator()(const OrvaneCore::PathKey& key) const noexcept;
};

template<> struct std::hash<OrvaneCore::TransformKey> {
    std::size_t operator()(const OrvaneCore::TransformKey& key) const noexcept;
};

template<> struct std::hash<OrvaneCore::ShapeProductContext> {
    std::size_t operator()(const OrvaneCore::ShapeProductContext& context) const noexcept;
};

template<> struct std::hash<OrvaneCore::ShapeProductKey> {
    std::size_t operator()(const OrvaneCore::ShapeProductKey& key) const noexcept;
};
