#include "OrvaneAppKit/Inspection/ShapeReadings.h"

#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Shape/ShapeModelAspectWeights.h"

#include <utility>

namespace OrvaneAppKit {

namespace {

std::size_t lookupCount = 0;
std::size_t testCount = 0;

std::uint8_t bitOf(ShapeReadings::Aspect aspect)
{
    return static_cast<std::uint8_t>(1U << static_cast<unsigned>(aspect));
}

} // namespace

bool ShapeReadings::test(const OrvaneCore::ShapeModel& shape, Aspect aspect)
{
    ++testCount;
    switch (aspect) {
    case Aspect::position:
        return OrvaneCore::positionIdenticalAcrossWeights(shape);
    case Aspect::size:
        return OrvaneCore::sizeIdenticalAcrossWeights(shape);
    case Aspect::rotation:
        return OrvaneCore::rotationIdenticalAcrossWeights(shape);
    case Aspect::skew:
        return OrvaneCore::skewIdenticalAcrossWeights(shape);
    case Aspect::cornerRadius:
        return OrvaneCore::cornerRadiusIdenticalAcrossWeights(shape);
    }
    return false;
}

std::size_t ShapeReadings::lookups()
{
    return lookupCount;
}

std::size_t ShapeReadings::testsRun()
{
    return testCount;
}

ShapeReadings::Entry& ShapeReadings::entryFor(const OrvaneCore::ShapeModel& shape)
{
    // A key may read one shape's readings one after another: the entry read last is found again
    // without a look-up (an entry stays where it is while others are added).
    if (m_lastShape != &shape) {
        ++lookupCount;
        if (m_livingGroups == 0 && m_entries.size() >= capacity && !m_entries.contains(&shape))
            m_entries.clear();
        m_lastEntry = &m_entries[&shape];
        m_lastShape = &shape;
    }
    Entry& entry = *m_lastEntry;
    if (entry.revision != shape.revision()) {
        entry = Entry {};
        entry.revision = shape.revision();
    }
    return entry;
}

namespace {

OrvaneCore::ShapeGeometry::Kind kindIn(auto& entry, const OrvaneCore::ShapeModel& shape)
{
    if (!entry.kind)
        entry.kind = shape.geometryKind();
    return *entry.kind;
}

// A weight's position and size are those of its frame rectangle, so one reading of the three
// frames tells both, as the two tests would each on its own.
std::pair<bool, bool> framesIdentical(const OrvaneCore::ShapeModel& shape)
{
    ++testCount;
    return OrvaneCore::positionAndSizeIdenticalAcrossWeights(shape);
}

bool identicalIn(auto& entry, const OrvaneCore::ShapeModel& shape, ShapeReadings::Aspect aspect)
{
    using Aspect = ShapeReadings::Aspect;
    const std::uint8_t bit = bitOf(aspect);
    if (!(entry.tested & bit)) {
        if (aspect == Aspect::position || aspect == Aspect::size) {
            const auto [position, size] = framesIdentical(shape);
            entry.tested |= bitOf(Aspect::position) | bitOf(Aspect::size);
            entry.held |= (position ? bitOf(Aspect::position) : 0) | (size ? bitOf(Aspect::size) : 0);
        } else {
            entry.tested |= bit;
            if (ShapeReadings::test(shape, aspect))
                entry.held |= bit;
        }
    }
    return (entry.held & bit) != 0;
}

} // namespace

OrvaneCore::ShapeGeometry::Kind ShapeReadings::kind(const OrvaneCore::ShapeModel& shape)
{
    return kindIn(entryFor(shape), shape);
}

bool ShapeReadings::identical(const OrvaneCore::ShapeModel& shape, Aspect aspect)
{
    return identicalIn(entryFor(shape), shape, aspect);
}

ShapeReadings::Group ShapeReadings::group(const std::vector<std::shared_ptr<OrvaneCore::ShapeModel>>& shapes)
{
    if (m_livingGroups == 0 && m_entries.size() >= capacity) {
        m_entries.clear();
        m_lastShape = nullptr;
        m_lastEntry = nullptr;
    }
    // Nothing is dropped while the group lives, so its members' entries stay where they are.
    Group made(this);
    made.m_members.reserve(shapes.size());
    for (const auto& shape : shapes)
        made.m_members.push_back({shape.get(), &entryFor(*shape)});
    return made;
}

ShapeReadings::Group ShapeReadings::unkeptGroup(
    const std::vector<std::shared_ptr<OrvaneCore::ShapeModel>>& shapes)
{
    Group made(nullptr);
    // Made in full before any member points into it.
    made.m_own.resize(shapes.size());
    made.m_members.reserve(shapes.size());
    for (std::size_t index = 0; index < shapes.size(); ++index)
        made.m_members.push_back({shapes[index].get(), &made.m_own[index]});
    return made;
}

ShapeReadings::Group::Group(ShapeReadings* owner)
    : m_owner(owner)
{
    if (m_owner)
        ++m_owner->m_livingGroups;
}

ShapeReadings::Group::Group(Group&& other) noexcept
    : m_owner(std::exchange(other.m_owner, nullptr))
    , m_own(std::move(other.m_own))
    , m_members(std::move(other.m_members))
    , m_known(other.m_known)
    , m_identical(other.m_identical)
    , m_allLinked(other.m_allLinked)
{
    // A moved vector keeps its storage, so the members still point into this group's own entries.
}

ShapeReadings::Group& ShapeReadings::Group::operator=(Group&& other) noexcept
{
    if (this == &other)
        return *this;
    if (m_owner)
        --m_owner->m_livingGroups;
    m_owner = std::exchange(other.m_owner, nullptr);
    m_own = std::move(other.m_own);
    m_members = std::move(other.m_members);
    m_known = other.m_known;
    m_identical = other.m_identical;
    m_allLinked = other.m_allLinked;
    return *this;
}

ShapeReadings::Group::~Group()
{
    if (m_owner)
        --m_owner->m_livingGroups;
}

OrvaneCore::ShapeGeometry::Kind ShapeReadings::Group::kind(std::size_t index)
{
    const Member& member = m_members[index];
    return kindIn(*member.entry, *member.shape);
}

bool ShapeReadings::Group::allIdentical(Aspect aspect)
{
    const std::uint8_t bit = bitOf(aspect);
    if (!(m_known & bit)) {
        // Every aspect at once, model after model: each model's fields are read while they are at
        // hand, where a pass per aspect over thousands of models reads each of them again from
        // memory. An aspect is tested up to the first model that does not hold it, as on its own.
        constexpr Aspect aspects[] {
            Aspect::position, Aspect::size, Aspect::rotation, Aspect::skew, Aspect::cornerRadius};
        std::uint8_t open = 0;
        for (const Aspect each : aspects)
            open |= bitOf(each);
        open &= static_cast<std::uint8_t>(~m_known);
        const std::uint8_t asked = open;
        for (const Member& member : m_members) {
            if (!open)
                break;
            for (const Aspect each : aspects) {
                if ((open & bitOf(each)) && !identicalIn(*member.entry, *member.shape, each))
                    open &= static_cast<std::uint8_t>(~bitOf(each));
            }
        }
        m_known |= asked;
        m_identical |= open;
    }
    return (m_identical & bit) != 0;
}

bool ShapeReadings::Group::allLinked()
{
    if (!m_allLinked) {
        m_allLinked = true;
        for (const Member& member : m_members) {
            if (!member.shape->linkGeometryAcrossWeights()) {
                m_allLinked = false;
                break;
            }
        }
    }
    return *m_allLinked;
}

} // namespace OrvaneAppKit
