// When cached products can serve a key they were not made for: the same shape moved by one offset
// at every weight (its products are then moved by path copies), and, for the miss log, why an
// entry could not.

#include "OrvaneCore/Compile/ShapeProductKey.h"
#include "OrvaneCore/Geometry/ShapeGeometryJSONForm.h"
#include "platform/foundation/EncodingError.h"
#include "platform/foundation/JSONEncoder.h"

#include <cmath>
#include <string_view>
#include <vector>

namespace OrvaneCore {

namespace {

// Used by missReason alone. translation() takes its tolerance from the caller, so the logged
// reason matches the caller's decision only while both use the same value.
constexpr double reuseTolerance = 1e-9;

// The box a geometry is positioned by: the tight box of its outline, a wave's stored box, the
// font-size square on a text's baseline.
platform::Rect referenceBox(const ShapeGeometry& geometry, CornerStyle cornerStyle)
{
    return geometry.bounds(cornerStyle);
}

// Only the origin is tested, because normalised() and the origin delta use nothing else of the
// box. An infinite or NaN origin would spoil every number derived from it.
bool isUsable(const platform::Rect& box)
{
    return !box.isNull() && std::isfinite(box.origin.x) && std::isfinite(box.origin.y);
}

// Same structure, numbers within the tolerance, everything else equal. The geometries are compared
// through their coded form, which holds every stored member of every kind.
bool treesApproximatelyEqual(const platform::JSONValue& a, const platform::JSONValue& b, double tolerance)
{
    // The limit is absolute and inclusive. With 1e-9, 10.0 matches 10.0000000005 but not
    // 10.00000001; a NaN difference fails the test.
    if (a.is_number_float() && b.is_number_float())
        return tolerance >= std::abs(a.get<double>() - b.get<double>());
    // Reached when at least one side is an integer, which gets no tolerance. It stands before the
    // type test so that an integer and a float can still be compared by value.
    if (a.is_number() && b.is_number())
        return a == b;
    if (a.type() != b.type())
        return false;
    if (a.is_array()) {
        if (a.size() != b.size())
            return false;
        for (std::size_t index = 0; index < a.size(); ++index) {
            if (!treesApproximatelyEqual(a[index], b[index], tolerance))
                return false;
        }
        return true;
    }
    if (a.is_object()) {
        if (a.size() != b.size())
            return false;
        // Both objects are walked in step, and the size test above keeps the right iterator within
        // range. The keys must come in the same order on both sides, or the objects count as
        // different.
        for (auto left = a.begin(), right = b.begin(); left != a.end(); ++left, ++right) {
            if (left.key() != right.key() || !treesApproximatelyEqual(left.value(), right.value(), tolerance))
                return false;
        }
        return true;
    }
    return a == b;
}

// The comparison of the coded forms below, made on the paths themselves: a moved icon is compared
// with its earlier place on every step of a drag, and coding both took most of the compile.
bool pathsApproximatelyEqual(const PathGeometry& a, const PathGeometry& b, double tolerance)
{
    // Written so that a NaN difference gives false, as in the comparison of the coded forms.
    const auto near = [tolerance](double x, double y) { return tolerance >= std::abs(x - y); };
    const auto nearPoint
        = [&](platform::Point p, platform::Point q) { return near(p.x, q.x) && near(p.y, q.y); };
    const auto nearControl
        = [&](const std::optional<platform::Point>& p, const std::optional<platform::Point>& q) {
              // Presence is compared first, so the points are read only when both exist; two
              // absent controls match.
              return p.has_value() == q.has_value() && (!p || nearPoint(*p, *q));
          };
    if (a.subpaths.size() != b.subpaths.size())
        return false;
    for (std::size_t sub = 0; sub < a.subpaths.size(); ++sub) {
        const KQCanvasPaths::PathSubpath& left = a.subpaths[sub];
        const KQCanvasPaths::PathSubpath& right = b.subpaths[sub];
        // Identifiers count as well as numbers: a path that looks the same but has other subpath
        // or node identifiers is no match. The node counts must agree before the loop below
        // indexes both lists.
        if (left.id != right.id || left.isClosed != right.isClosed || left.nodes.size() != right.nodes.size())
            return false;
        for (std::size_t index = 0; index < left.nodes.size(); ++index) {
            const KQCanvasPaths::PathNode& p = left.nodes[index];
            const KQCanvasPaths::PathNode& q = right.nodes[index];
            // These tests must cover what the coded form of a node holds. A member added to
            // PathNode and not compared here would let two different paths pass as the same shape.
            if (p.id != q.id || !nearPoint(p.point, q.point) || !nearControl(p.controlIn, q.controlIn)
                || !nearControl(p.controlOut, q.controlOut) || p.handleMode != q.handleMode
                || !near(p.cornerRadius, q.cornerRadius)
                || p.minimumInnerRadius.has_value() != q.minimumInnerRadius.has_value()
                || (p.minimumInnerRadius && !near(*p.minimumInnerRadius, *q.minimumInnerRadius)))
                return false;
        }
    }
    return true;
}

bool geometriesApproximatelyEqual(const ShapeGeometry& a, const ShapeGeometry& b, double tolerance)
{
    const PathGeometry* left = a.as<PathGeometry>();
    const PathGeometry* right = b.as<PathGeometry>();
    // The direct comparison is taken only when both geometries are paths with a plain coded form.
    // Everything else, including a path paired with another kind, goes through the encoder.
    if (left && right && hasPlainCodedForm(*left) && hasPlainCodedForm(*right))
        return pathsApproximatelyEqual(*left, *right, tolerance);
    try {
        const platform::JSONEncoder encoder {};
        return treesApproximatelyEqual(encoder.encodeToJSONValue(a), encoder.encodeToJSONValue(b), tolerance);
    } catch (const platform::EncodingError&) {
        // A non-finite number has no coded form; such geometries match only when exactly equal,
        // which a NaN never is.
        return a == b;
    }
}

ShapeGeometry normalised(const ShapeGeometry& geometry, const platform::Rect& box)
{
    // Moving the box origin to (0, 0) takes the position out, leaving the shape alone to be
    // compared: a box at (10, 20) is moved by (-10, -20).
    return geometry.applying(platform::AffineTransform::translation(-box.origin.x, -box.origin.y));
}

// What comparing one weight's geometries found.
struct WeightComparison {
    // While this is false the other members carry no finding, so it has to be read before
    // sameShape.
    bool usable = false;
    bool sameShape = false;
    platform::Point originDelta;
};

WeightComparison compareAtWeight(const ShapeGeometry& requested, const ShapeGeometry& cached,
    CornerStyle requestedStyle, CornerStyle cachedStyle, double tolerance)
{
    const platform::Rect requestedBox = referenceBox(requested, requestedStyle);
    const platform::Rect cachedBox = referenceBox(cached, cachedStyle);
    if (!isUsable(requestedBox) || !isUsable(cachedBox))
        return {};
    // The position removed from the two geometries is kept as the delta, requested minus cached:
    // origins (15, 8) and (10, 8) give (5, 0).
    return {
        .usable = true,
        .sameShape = geometriesApproximatelyEqual(
            normalised(requested, requestedBox), normalised(cached, cachedBox), tolerance),
        .originDelta = requestedBox.origin - cachedBox.origin,
    };
}

template<class Map> bool sameWeights(const Map& a, const Map& b)
{
    // With equal sizes, finding each key of one map in the other proves that the key sets are the
    // same, so one direction is enough.
    if (a.size() != b.size())
        return false;
    for (const auto& entry : a) {
        if (!b.contains(entry.first))
            return false;
    }
    return true;
}

bool withinTolerance(double a, double b, double tolerance)
{
    return std::abs(a - b) <= tolerance;
}

} // namespace

std::optional<platform::Point> ShapeProductKey::translation(
    const ShapeProductKey& cached, double tolerance) const
{
    // Everything but the positions must agree exactly before any geometry is compared. The check
    // of the weights also guarantees that the at() call in the loop finds its entry.
    if (name != cached.name || cornerStyle != cached.cornerStyle || !(stroke == cached.stroke)
        || !(context == cached.context) || isText() || cached.isText()
        || !sameWeights(geometryByWeight, cached.geometryByWeight)) {
        return std::nullopt;
    }
    // Stays empty until the first weight with a geometry, so two keys without geometries yield no
    // offset.
    std::optional<platform::Point> fixed;
    for (Weight weight : allWeights) {
        const TransformKey requestedTransform = transform(weight);
        const TransformKey cachedTransform = cached.transform(weight);
        // Tested ahead of the geometry lookup, so a weight without a geometry can still rule the
        // reuse out.
        if (!requestedTransform.sharesLinearPart(cachedTransform))
            return std::nullopt;
        const auto requested = geometryByWeight.find(weight);
        if (requested == geometryByWeight.end())
            continue;
        const WeightComparison comparison = compareAtWeight(requested->second,
            cached.geometryByWeight.at(weight), cornerStyle, cached.cornerStyle, tolerance);
        if (!comparison.usable || !comparison.sameShape)
            return std::nullopt;
        const platform::Point delta = comparison.originDelta;
        const TransformKey& t = requestedTransform;
        // A cached point p lies at p + delta in the requested geometry. Both go through the same
        // linear part, so the placed points differ by that part applied to delta plus the
        // difference of the translations. With a = d = 2, b = c = 0, delta (5, 0), tx 3 against 1
        // and equal ty, the offset is (2·5 + 3 - 1, 0) = (12, 0).
        const platform::Point offset {t.a * delta.x + t.c * delta.y + t.tx - cachedTransform.tx,
            t.b * delta.x + t.d * delta.y + t.ty - cachedTransform.ty};
        if (!fixed) {
            // An offset that is not a number could never be told apart from another one.
            if (!std::isfinite(offset.x) || !std::isfinite(offset.y))
                return std::nullopt;
            fixed = offset;
        } else if (!withinTolerance(offset.x, fixed->x, tolerance)
            || !withinTolerance(offset.y, fixed->y, tolerance)) {
            return std::nullopt;
        }
    }
    return fixed;
}

std::string ShapeProductKey::missReason(const ShapeProductKey& cached) const
{
    // Asked first, because a pure move leaves no differing part to list below.
    if (translation(cached, reuseTolerance))
        return "translation";
    std::vector<std::string> parts;
    if (name != cached.name)
        parts.emplace_back("name");
    if (cornerStyle != cached.cornerStyle)
        parts.emplace_back("cornerStyle");
    if (!(stroke == cached.stroke))
        parts.emplace_back("stroke");
    // Both descriptions contain commas themselves, so the finished reason cannot be split back
    // into its parts at the commas.
    if (!(context == cached.context))
        parts.push_back("context " + context.description() + " vs " + cached.context.description());
    if (isText() || cached.isText())
        parts.emplace_back("text");
    for (Weight weight : allWeights) {
        const std::string weightName(rawValue(weight));
        // Goes through transform(), so a stored identity and a missing entry do not count as a
        // difference.
        if (!transform(weight).sharesLinearPart(cached.transform(weight)))
            parts.push_back("linear " + weightName);
        const auto requested = geometryByWeight.find(weight);
        const auto other = cached.geometryByWeight.find(weight);
        if (requested == geometryByWeight.end() || other == cached.geometryByWeight.end())
            continue;
        // Runs the comparison translation() makes, but carries on after a mismatch so that every
        // differing weight is named.
        const WeightComparison comparison = compareAtWeight(
            requested->second, other->second, cornerStyle, cached.cornerStyle, reuseTolerance);
        if (comparison.usable && !comparison.sameShape)
            parts.push_back("geometry " + weightName);
    }
    if (parts.empty())
        return "offsets differ by weight";
    std::string reason;
    for (const std::string& part : parts) {
        if (!reason.empty())
            reason += ",";
        reason += part;
    }
    return reason;
}

} // namespace OrvaneCore
