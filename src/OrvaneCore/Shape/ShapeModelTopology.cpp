// Keeping a shape's per-weight overrides point-compatible with its Regular geometry: pairing each
// override subpath with Regular's (direction, start node, identifiers), falling back to Regular's
// structure where they cannot be paired, and reporting what was changed.

#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Values/RawValueEnum.h"
#include "platform/foundation/Log.h"

#include <cstddef>
#include <limits>
#include <utility>

namespace OrvaneCore {

namespace {

using KQCanvasPaths::PathNode;
using KQCanvasPaths::PathSubpath;

// Compared with the doubled area signedArea gives. An outline within this distance of zero, such
// as one whose nodes lie on a line, has no direction to judge and is not reversed by area.
constexpr double areaTolerance = 1e-9;

// A rounded rectangle answers with the plain rectangle's name, so that rounding the corners at one
// weight is no change of kind. The two match only while caseName gives a plain rectangle this same
// text.
std::string_view kindFamily(const ShapeGeometry& geometry)
{
    if (geometry.kind() == ShapeGeometry::Kind::roundedRectangle)
        return "rectangle";
    return ShapeModel::caseName(geometry);
}

// Twice the signed area of the polygon through the node points; handles are ignored.
double signedArea(const std::vector<PathNode>& nodes)
{
    double sum = 0;
    const std::size_t count = nodes.size();
    for (std::size_t i = 0; i < count; ++i) {
        const platform::Point& a = nodes[i].point;
        // The modulo joins the last node to the first, closing the polygon. The unit square (0,0),
        // (1,0), (1,1), (0,1) sums to 0 + 1 + 1 + 0 = 2, and the same nodes in the opposite order
        // give -2.
        const platform::Point& b = nodes[(i + 1) % count].point;
        sum += a.x * b.y - a.y * b.x;
    }
    return sum;
}

// Whether the override runs against the base by area; only closed subpaths of three or more
// nodes with a conclusive base area can tell.
bool reversedByArea(const PathSubpath& override, const PathSubpath& base)
{
    // Only the base is tested here: orient is called with equal node counts, and the base's
    // closedness is the one the result keeps.
    if (!base.isClosed || base.nodes.size() < 3)
        return false;
    const double baseArea = signedArea(base.nodes);
    const double overrideArea = signedArea(override.nodes);
    // Both areas must be conclusive and of opposite sign. With a base of 2, an override of -2 is
    // reversed while one of 0 is left alone.
    if (baseArea > areaTolerance)
        return overrideArea < -areaTolerance;
    if (baseArea < -areaTolerance)
        return overrideArea > areaTolerance;
    return false;
}

// The start offset of the override that brings its points closest to the base's; the earliest
// on ties.
std::size_t closestRotation(const PathSubpath& override, const PathSubpath& base)
{
    const std::size_t count = base.nodes.size();
    // With fewer than two nodes there is no other start to choose, and unequal counts have no
    // node-by-node distance. Offset 0 leaves the order alone.
    if (count < 2 || override.nodes.size() != count)
        return 0;
    std::size_t best = 0;
    double bestCost = std::numeric_limits<double>::infinity();
    for (std::size_t candidate = 0; candidate < count; ++candidate) {
        double cost = 0;
        bool abandoned = false;
        for (std::size_t s = 0; s < count; ++s) {
            const platform::Point& a = override.nodes[(candidate + s) % count].point;
            const platform::Point& b = base.nodes[s].point;
            const double dx = a.x - b.x;
            const double dy = a.y - b.y;
            cost += dx * dx + dy * dy;
            // Giving up at an equal cost is what keeps the earliest start on ties. A NaN cost
            // fails this test and the one after the loop, so such a candidate is not chosen and
            // the offset can stay 0.
            if (cost >= bestCost) {
                abandoned = true;
                break;
            }
        }
        if (!abandoned && cost < bestCost) {
            bestCost = cost;
            best = candidate;
        }
    }
    return best;
}

// The node at `by` becomes the first: A B C D rotated by 1 is B C D A. The empty case is tested
// before the modulo, which would otherwise divide by zero.
void rotate(PathSubpath& subpath, std::size_t by)
{
    const std::size_t count = subpath.nodes.size();
    if (count == 0 || by % count == 0)
        return;
    std::vector<PathNode> rotated;
    rotated.reserve(count);
    for (std::size_t s = 0; s < count; ++s)
        rotated.push_back(subpath.nodes[(s + by) % count]);
    subpath.nodes = std::move(rotated);
}

// How the override's node identifiers run against the base's. The rotation counts for `forward`
// only; for `reverse` it stays 0, because orient then finds the start by distance.
struct IdentityPairing {
    enum class Kind { none, forward, reverse };
    Kind kind = Kind::none;
    std::size_t rotation = 0;
};

// Both subpaths must have the same number of nodes, since the override is indexed by the base's
// count; conformTopology skips unequal ones beforehand. A match has to cover every node: one
// foreign identifier gives `none`.
IdentityPairing pairByIdentity(const PathSubpath& override, const PathSubpath& base)
{
    const std::size_t count = base.nodes.size();
    if (count == 0)
        return {};
    std::size_t start = count;
    for (std::size_t k = 0; k < count; ++k) {
        if (override.nodes[k].id == base.nodes[0].id) {
            start = k;
            break;
        }
    }
    if (start == count)
        return {};
    bool forward = true;
    // With base A B C D and override C D A B, `start` is 2 and each step forward matches, so
    // rotating by 2 restores the base's order. Two nodes in swapped order also match here, as a
    // rotation by 1, and never reach the reverse test.
    for (std::size_t s = 0; s < count && forward; ++s)
        forward = override.nodes[(s + start) % count].id == base.nodes[s].id;
    if (forward)
        return {IdentityPairing::Kind::forward, start};
    bool reverse = true;
    // Walks backwards from `start`. With base A B C D and override A D C B, `start` is 0 and m = 1
    // reads index (0 + 4 - 1) % 4 = 3, which is B. Adding `count` before subtracting keeps the
    // unsigned index from wrapping below zero.
    for (std::size_t m = 0; m < count && reverse; ++m)
        reverse = override.nodes[(start + count - m) % count].id == base.nodes[m].id;
    if (reverse)
        return {IdentityPairing::Kind::reverse, 0};
    return {};
}

// Decides the override subpath's direction and start node against the base's, recording what
// it changed.
void orient(PathSubpath& override, const PathSubpath& base, std::int64_t index, bool pairingByIdentity,
    std::vector<TopologyConform>& differences)
{
    // Measured before any change, as reversing the override would flip the sign of its area.
    const bool areaReversed = reversedByArea(override, base);
    // The reversal is recorded even when `reverse` is false, which is the closed case where the
    // identifiers run backwards but the outline already runs the base's way; then only the start
    // may move. Reversing comes before closestRotation, which compares nodes in order. An open
    // subpath keeps its ends, so it gets no new start.
    const auto reverseAndRepair = [&](bool reverse) {
        differences.push_back(TopologyConform::reversedSubpath(index));
        if (reverse)
            override = override.reversed();
        if (base.isClosed) {
            const std::size_t rotation = closestRotation(override, base);
            if (rotation != 0) {
                differences.push_back(
                    TopologyConform::rotatedPairing(index, static_cast<std::int64_t>(rotation)));
                rotate(override, rotation);
            }
        }
    };
    // Without identifiers the area alone decides. An override that already runs the base's way
    // keeps its start node, however far that lies from the base's.
    if (!pairingByIdentity) {
        if (areaReversed)
            reverseAndRepair(true);
        return;
    }
    const IdentityPairing pairing = pairByIdentity(override, base);
    switch (pairing.kind) {
    case IdentityPairing::Kind::none:
        if (areaReversed)
            reverseAndRepair(true);
        break;
    // Matching identifiers outrank the area here: an outline that a weight has turned inside out
    // still keeps its node order.
    case IdentityPairing::Kind::forward:
        if (pairing.rotation != 0) {
            differences.push_back(
                TopologyConform::rotatedPairing(index, static_cast<std::int64_t>(pairing.rotation)));
            rotate(override, pairing.rotation);
        }
        break;
    case IdentityPairing::Kind::reverse:
        // An open subpath has no area to consult, so its identifiers are enough to reverse it. A
        // closed one is reversed only when the area agrees.
        reverseAndRepair(areaReversed || !base.isClosed);
        break;
    }
}

const platform::Log& topologyLog()
{
    static const platform::Log log("topology");
    return log;
}

// One handler for all shapes, created empty on first use. While it is empty, reportTopologyConform
// writes to the log instead.
ShapeModel::TopologyConformHandler& handlerStorage()
{
    static ShapeModel::TopologyConformHandler handler;
    return handler;
}

// Compares identifiers, closedness, node counts and handle modes, but no positions, which are free
// to differ between weights. The counts are compared before the nodes are indexed.
bool sharesStructure(const PathGeometry& geometry, const PathGeometry& base)
{
    if (geometry.subpaths.size() != base.subpaths.size())
        return false;
    for (std::size_t j = 0; j < base.subpaths.size(); ++j) {
        const PathSubpath& a = geometry.subpaths[j];
        const PathSubpath& b = base.subpaths[j];
        if (a.id != b.id || a.isClosed != b.isClosed || a.nodes.size() != b.nodes.size())
            return false;
        for (std::size_t i = 0; i < b.nodes.size(); ++i) {
            if (a.nodes[i].id != b.nodes[i].id || a.nodes[i].handleMode != b.nodes[i].handleMode)
                return false;
        }
    }
    return true;
}

} // namespace

// Returns geometry that fits the base, with the differences met on the way. Another kind or
// subpath count gives the base itself, a non-path override of the same kind comes back untouched,
// and paths are merged subpath by subpath.
ShapeModel::ConformedGeometry ShapeModel::conformTopology(
    const ShapeGeometry& override, const ShapeGeometry& base, bool pairingByIdentity)
{
    if (kindFamily(override) != kindFamily(base))
        return {base,
            {TopologyConform::kindMismatch(std::string(caseName(base)), std::string(caseName(override)))}};
    const PathGeometry* overridePath = override.as<PathGeometry>();
    const PathGeometry* basePath = base.as<PathGeometry>();
    if (!overridePath || !basePath)
        return {override, {}};
    // With 2 subpaths against 3 nothing tells which belong together, so the whole override gives
    // way to the base rather than being paired in part.
    if (overridePath->subpaths.size() != basePath->subpaths.size()) {
        return {base,
            {TopologyConform::subpathCountMismatch(static_cast<std::int64_t>(basePath->subpaths.size()),
                static_cast<std::int64_t>(overridePath->subpaths.size()))}};
    }
    std::vector<TopologyConform> differences;
    // Starting from a copy of the base is what guarantees the shared structure: whatever the loop
    // does not overwrite, including closedness and skipped subpaths, stays the base's.
    PathGeometry result = *basePath;
    for (std::size_t j = 0; j < basePath->subpaths.size(); ++j) {
        const PathSubpath& b = basePath->subpaths[j];
        PathSubpath o = overridePath->subpaths[j];
        const auto index = static_cast<std::int64_t>(j);
        // Only recorded. The nodes are still paired, and the result keeps the base's closedness.
        if (b.isClosed != o.isClosed)
            differences.push_back(TopologyConform::closednessMismatch(index));
        // Only this subpath falls back to the base's nodes, for example with 4 nodes against 5;
        // the subpaths after it are still paired.
        if (b.nodes.size() != o.nodes.size()) {
            differences.push_back(TopologyConform::nodeCountMismatch(
                index, static_cast<std::int64_t>(b.nodes.size()), static_cast<std::int64_t>(o.nodes.size())));
            continue;
        }
        orient(o, b, index, pairingByIdentity, differences);
        std::vector<PathNode>& nodes = result.subpaths[j].nodes;
        // Pairs by position, which is why orient has to settle direction and start first.
        for (std::size_t i = 0; i < nodes.size(); ++i)
            nodes[i] = PathNodeValues::of(o.nodes[i]).applied(nodes[i]);
    }
    return {ShapeGeometry::path(std::move(result)), std::move(differences)};
}

// Returns a copy, so that the setters can change it without touching the memo.
PerWeightShapeValues ShapeModel::weightValues() const
{
    return conformedWeightValues();
}

// The memo depends on both the base text and the overrides' text, since a new base changes how the
// overrides conform. Storage is compared rather than content, which keeps the test cheap on every
// read.
bool ShapeModel::conformedMemoIsCurrent() const
{
    return m_conformedMemo && m_conformedMemo->geometryText.sharesStorageWith(m_fields.geometryJSON)
        && m_conformedMemo->valuesText.sharesStorageWith(m_fields.weightValuesJSON);
}

// The reference points into the memo, so it holds only until the memo is next replaced; a caller
// that stores new values should work on the copy from weightValues.
const PerWeightShapeValues& ShapeModel::conformedWeightValues() const
{
    if (conformedMemoIsCurrent()) {
        if (!m_unreportedConforms.empty()) {
            // The list is emptied before reporting, so that a handler which reads this shape again
            // does not meet the same differences here. The clear is needed because a moved-from
            // vector has no promised content.
            const std::vector<UnreportedConform> unreported = std::move(m_unreportedConforms);
            m_unreportedConforms.clear();
            reportOnce(unreported);
        }
        return m_conformedMemo->values;
    }
    const PerWeightShapeValues stored
        = readJSON<PerWeightShapeValues>(&ShapeFields::weightValuesJSON).value_or(PerWeightShapeValues {});
    // Differences still waiting belong to texts that are no longer current. The conforming below
    // reports its own at once.
    m_unreportedConforms.clear();
    m_conformedMemo
        = ConformedMemo {m_fields.geometryJSON, m_fields.weightValuesJSON, conformingToBaseTopology(stored)};
    return m_conformedMemo->values;
}

// Fills the memo without calling the handler or the log. The differences wait in
// m_unreportedConforms until conformedWeightValues next finds the memo current.
void ShapeModel::decodeWeightValuesAhead() const
{
    if (conformedMemoIsCurrent())
        return;
    const PerWeightShapeValues stored
        = readJSON<PerWeightShapeValues>(&ShapeFields::weightValuesJSON).value_or(PerWeightShapeValues {});
    std::vector<UnreportedConform> unreported;
    PerWeightShapeValues conformed = conformingToBaseTopology(stored, unreported);
    m_conformedMemo = ConformedMemo {m_fields.geometryJSON, m_fields.weightValuesJSON, std::move(conformed)};
    m_unreportedConforms = std::move(unreported);
}

void ShapeModel::reportOnce(const std::vector<UnreportedConform>& differences) const
{
    for (const UnreportedConform& difference : differences) {
        // Reads repeat many times a second; one report per shape, weight and difference.
        std::string key = std::string(rawValue(difference.weight)) + " " + difference.conform.text();
        if (m_reportedConforms.insert(std::move(key)).second)
            reportTopologyConform(difference.conform, difference.weight);
    }
}

// Every override passes through conformingForStore, so what is stored has Regular's structure.
// When setJSON returns false the stroke is left alone too.
void ShapeModel::setWeightValues(const PerWeightShapeValues& values)
{
    const PerWeightShapeValues conformed = conformingForStore(values);
    if (!setJSON(&ShapeFields::weightValuesJSON, conformed))
        return;
    if (stroke().alignment == StrokeAlignment::center)
        return;
    // The overrides as given: one of another kind has just been replaced by the base geometry,
    // but it still tells that the weights cannot all align the stroke.
    for (Weight weight : values.overriddenWeights()) {
        if (!values.value(weight)->geometry.supportsStrokeAlignment()) {
            centreStrokeAlignment();
            return;
        }
    }
}

PerWeightShapeValues ShapeModel::conformingToBaseTopology(const PerWeightShapeValues& values) const
{
    std::vector<UnreportedConform> differences;
    PerWeightShapeValues result = conformingToBaseTopology(values, differences);
    reportOnce(differences);
    return result;
}

// Collects the differences without reporting them, which lets decodeWeightValuesAhead hold them
// back; the overload above reports them straight away.
PerWeightShapeValues ShapeModel::conformingToBaseTopology(
    const PerWeightShapeValues& values, std::vector<UnreportedConform>& unreported) const
{
    PerWeightShapeValues result = values;
    const std::vector<Weight> overridden = values.overriddenWeights();
    // Nothing to conform without overrides; the base is not decoded then, which after a store
    // of the geometry (every move of the shape) is the dearest part of a read.
    if (overridden.empty())
        return result;
    // Read directly rather than through geometry(), so that an unreadable base can be told apart.
    // Overrides without pending nodes then stay as stored.
    const auto storedBase = readJSON<ShapeGeometry>(&ShapeFields::geometryJSON);
    const PathGeometry* basePath = storedBase ? storedBase->as<PathGeometry>() : nullptr;
    for (Weight weight : overridden) {
        ShapeWeightValue value = *values.value(weight);
        if (value.pendingNodes) {
            if (basePath) {
                // Pending nodes are values keyed by node identifier, laid over a copy of the base.
                // If the base has nodes a, b, c and only a and c are pending, b keeps Regular's
                // values; an entry for an unknown identifier has no effect.
                PathGeometry rebuilt = *basePath;
                for (PathSubpath& subpath : rebuilt.subpaths) {
                    for (PathNode& node : subpath.nodes) {
                        const auto found = value.pendingNodes->find(node.id);
                        if (found != value.pendingNodes->end())
                            node = found->second.applied(node);
                    }
                }
                value.geometry = ShapeGeometry::path(std::move(rebuilt));
            } else {
                value.geometry = geometry();
            }
            // The values are now part of the geometry and must not be applied a second time.
            value.pendingNodes.reset();
        } else if (basePath && value.geometry.kind() == ShapeGeometry::Kind::path) {
            // Identifiers are not used for pairing on a read, only the area; conformingForStore
            // has already paired by them when the override was written.
            ConformedGeometry conformed = conformTopology(value.geometry, *storedBase, false);
            for (TopologyConform& difference : conformed.differences)
                unreported.push_back(UnreportedConform {weight, std::move(difference)});
            value.geometry = std::move(conformed.geometry);
        }
        result.set(std::move(value), weight);
    }
    return result;
}

PerWeightShapeValues ShapeModel::conformingForStore(const PerWeightShapeValues& values) const
{
    PerWeightShapeValues result = values;
    const ShapeGeometry base = geometry();
    for (Weight weight : values.overriddenWeights()) {
        ShapeWeightValue value = *values.value(weight);
        // The geometry given is what gets stored. Pending nodes left beside it would replace it on
        // the next read.
        value.pendingNodes.reset();
        ConformedGeometry conformed = conformTopology(value.geometry, base, true);
        // Reported on every store, not through reportOnce, so a repeated write is reported again.
        for (const TopologyConform& difference : conformed.differences)
            reportTopologyConform(difference, weight);
        value.geometry = std::move(conformed.geometry);
        result.set(std::move(value), weight);
    }
    return result;
}

void ShapeModel::reportTopologyConform(const TopologyConform& conform, Weight weight) const
{
    // A handler takes over completely: it receives every difference, including those that are not
    // writer bugs, and nothing is logged.
    if (const auto& handler = handlerStorage()) {
        handler(*this, weight, conform);
        return;
    }
    if (!conform.isWriterBug())
        return;
    const platform::Log& log = topologyLog();
    // Tested first to spare building the message when faults are not logged.
    if (!log.isEnabled(platform::LogLevel::fault))
        return;
    log.fault("{}",
        "\u201C" + name() + "\u201D: a " + std::string(rawValue(weight))
            + " geometry with a different topology was conformed to Regular's \u2014 " + conform.text()
            + ". A writer set a per-weight override before the base, or built one with its own structure.");
}

bool ShapeModel::topologyIsShared() const
{
    const PerWeightShapeValues& values = conformedWeightValues();
    const ShapeGeometry base = geometry();
    const PathGeometry* basePath = base.as<PathGeometry>();
    for (Weight weight : allWeights) {
        const auto& value = values.value(weight);
        // A weight without an override is compared as the base itself and so passes. Only
        // overrides can make the answer false.
        const ShapeGeometry& shown = value ? value->geometry : base;
        if (kindFamily(shown) != kindFamily(base))
            return false;
        const PathGeometry* shownPath = shown.as<PathGeometry>();
        if (basePath && shownPath && !sharesStructure(*shownPath, *basePath))
            return false;
    }
    return true;
}

const ShapeModel::TopologyConformHandler& ShapeModel::topologyConformHandler()
{
    return handlerStorage();
}

// Replaces the handler for all shapes; an empty one brings the log back.
void ShapeModel::setTopologyConformHandler(TopologyConformHandler handler)
{
    handlerStorage() = std::move(handler);
}

} // namespace OrvaneCore
