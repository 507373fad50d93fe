/*
 * Turns a shape's path, transforms and options into plain values that can be compared, hashed and
 * printed. The constructors copy the numbers out of the platform types, and the hash of a whole
 * key is built up from the hashes of its members. Equality can skip the stored shape values when
 * two revisions match, while the hash reads those values every time, so that keys equal by either
 * route land on one hash.
 */
#include "OrvaneCore/Compile/ShapeProductKey.h"

#include "OrvaneCore/Values/ValueHashing.h"
#include "platform/foundation/NumberText.h"

#include <utility>

namespace OrvaneCore {

PathKey::PathKey(platform::GraphicsPath path)
    : path(std::move(path))
{
    // The parameter has the member's name and has been moved from by now, so the member must be
    // reached through this->.
    types.reserve(this->path.elementCount());
    this->path.forEach([this](const platform::PathElement& element) {
        types.push_back(static_cast<std::uint8_t>(element.type));
        for (const platform::Point& point : element.usedPoints())
            points.push_back(point);
    });
}

TransformKey::TransformKey(const platform::AffineTransform& transform)
    : a(transform.a)
    , b(transform.b)
    , c(transform.c)
    , d(transform.d)
    , tx(transform.tx)
    , ty(transform.ty)
{
}

namespace {

std::string text(bool value)
{
    return value ? "true" : "false";
}
std::string text(int value)
{
    return platform::NumberText::formatInteger(value);
}
std::string text(double value)
{
    return platform::NumberText::formatDouble(value);
}

std::string describe(const Weighted<double>& value)
{
    return "Weighted<CGFloat>(isVariable: " + text(value.isVariable())
        + ", ultralight: " + text(value.ultralight) + ", regular: " + text(value.regular)
        + ", black: " + text(value.black) + ")";
}

std::string describe(const Knockout& knockout)
{
    return "Knockout(enabled: " + text(knockout.enabled) + ", width: " + describe(knockout.width()) + ")";
}

} // namespace

std::string ShapeProductContext::description() const
{
    return "ShapeProductContext(fillPresent: " + text(fillPresent) + ", strokePresent: " + text(strokePresent)
        + ", mergesFillAndBand: " + text(mergesFillAndBand) + ", moatWanted: " + text(moatWanted)
        + ", knockout: " + describe(knockout) + ", samplesPerSegment: " + text(samplesPerSegment)
        + ", roundCapArcs: " + text(roundCapArcs) + ", roundJoinArcs: " + text(roundJoinArcs)
        + ", sharesSeats: " + text(sharesSeats) + ")";
}

bool operator==(const ShapeProductKey& a, const ShapeProductKey& b)
{
    // Two zeros prove nothing: revisions 0 and 0 go on to the member comparison, 7 and 7 skip it,
    // and 7 and 8 are still equal if their members are.
    const bool sameShapeValues = a.revision != 0 && a.revision == b.revision;
    if (!sameShapeValues
        && !(a.name == b.name && a.cornerStyle == b.cornerStyle && a.stroke == b.stroke
            && a.geometryByWeight == b.geometryByWeight))
        return false;
    // The revision does not vouch for these three, so they are compared on both routes.
    return a.transforms == b.transforms && a.context == b.context && a.textOutlines == b.textOutlines;
}

TransformKey ShapeProductKey::transform(Weight weight) const
{
    // A missing entry reads as the identity here, but operator== compares the maps themselves, so
    // a key that stores the identity for a weight differs from one that leaves it out.
    const auto found = transforms.find(weight);
    return found == transforms.end() ? TransformKey() : found->second;
}

} // namespace OrvaneCore

namespace {

// Entries are hashed one by one and summed, so the result does not depend on the order in which
// a map lists them.
template<class Map> std::size_t unorderedMapHash(const Map& map)
{
    std::size_t sum = 0;
    for (const auto& [key, value] : map)
        sum += OrvaneCore::hashMembers(key, value);
    return OrvaneCore::hashMembers(map.size(), sum);
}

} // namespace

std::size_t std::hash<OrvaneCore::PathKey>::operator()(const OrvaneCore::PathKey& key) const noexcept
{
    std::size_t seed = 0;
    // Each list's length goes in ahead of its elements, which marks where the kinds end and the
    // points begin.
    OrvaneCore::hashInto(seed, key.types.size());
    for (std::uint8_t type : key.types)
        OrvaneCore::hashInto(seed, type);
    OrvaneCore::hashInto(seed, key.points.size());
    for (const platform::Point& point : key.points) {
        // Points holding +0 and -0 compare equal, so hashInto has to give both zeros the same
        // hash.
        OrvaneCore::hashInto(seed, point.x);
        OrvaneCore::hashInto(seed, point.y);
    }
    return seed;
}

std::size_t std::hash<OrvaneCore::TransformKey>::operator()(
    const OrvaneCore::TransformKey& key) const noexcept
{
    return OrvaneCore::hashMembers(key.a, key.b, key.c, key.d, key.tx, key.ty);
}

std::size_t std::hash<OrvaneCore::ShapeProductContext>::operator()(
    const OrvaneCore::ShapeProductContext& context) const noexcept
{
    // A field left out here would only cause more collisions; a hashed field that equality ignored
    // would break lookups.
    return OrvaneCore::hashMembers(context.fillPresent, context.strokePresent, context.mergesFillAndBand,
        context.moatWanted, context.knockout, context.samplesPerSegment, context.roundCapArcs,
        context.roundJoinArcs, context.sharesSeats);
}

std::size_t std::hash<OrvaneCore::ShapeProductKey>::operator()(
    const OrvaneCore::ShapeProductKey& key) const noexcept
{
    // Whether outlines exist is hashed by itself, as an absent map and an empty one are unequal
    // keys.
    std::size_t seed = OrvaneCore::hashMembers(key.name, unorderedMapHash(key.geometryByWeight),
        key.cornerStyle, unorderedMapHash(key.transforms), key.stroke, key.textOutlines.has_value());
    if (key.textOutlines)
        OrvaneCore::hashInto(seed, unorderedMapHash(*key.textOutlines));
    OrvaneCore::hashInto(seed, key.context);
    return seed;
}
