#include "OrvaneAppKit/Inspection/ShapeReadings.h"

#include "OrvaneCore/Shape/ShapeModel.h"

#include <algorithm>

namespace OrvaneAppKit {

ShapeReadings::Entry& ShapeReadings::entryFor(const OrvaneCore::ShapeModel& shape)
{
    // The keys read a shape's readings one after another: the entry read last is found again
    // without a look-up (an entry stays where it is while others are added).
    if (m_lastShape != &shape) {
        if (m_entries.size() >= capacity && !m_entries.contains(&shape))
            m_entries.clear();
        m_lastEntry = &m_entries[&shape];
        m_lastShape = &shape;
    }
    Entry& entry = *m_lastEntry;
    // Emptied in place: the list keeps its room for the same tests read again, so that a refresh
    // after a drop that revised every selected shape asks for no memory per shape.
    if (entry.revision != shape.revision()) {
        entry.revision = shape.revision();
        entry.kind.reset();
        entry.tests.clear();
    }
    return entry;
}

OrvaneCore::ShapeGeometry::Kind ShapeReadings::kind(const OrvaneCore::ShapeModel& shape)
{
    Entry& entry = entryFor(shape);
    if (!entry.kind)
        entry.kind = shape.geometryKind();
    return *entry.kind;
}

bool ShapeReadings::holds(const OrvaneCore::ShapeModel& shape, Test test)
{
    Entry& entry = entryFor(shape);
    auto found = std::ranges::find(entry.tests, test, &std::pair<Test, bool>::first);
    if (found != entry.tests.end())
        return found->second;
    const bool result = test(shape);
    entry.tests.emplace_back(test, result);
    return result;
}

} // namespace OrvaneAppKit
