#include "KQCanvasCore/Layout/BaseLayoutEngine.h"

namespace KQCanvasCore {

void BaseLayoutEngine::recordDelivery(std::optional<platform::Point> translation)
{
    // A step that moved nothing keeps whatever the record says.
    if (translation && translation->x == 0 && translation->y == 0)
        return;
    const std::uint64_t serial = translation && m_translatedEntries ? m_translatedEntries->serial : 0;
    if (serial == 0 || !m_translationRecord.translates || serial != m_recordedEntriesSerial) {
        ++m_translationRecord.epoch;
        m_translationRecord.offset = {0, 0};
        m_translationRecord.translates = serial != 0;
        m_recordedEntriesSerial = serial;
    }
    if (serial != 0) {
        m_translationRecord.offset.x += translation->x;
        m_translationRecord.offset.y += translation->y;
    }
}

std::span<const platform::UUID> BaseLayoutEngine::translatedEntryIDs() const
{
    if (!m_translationRecord.translates || !m_translatedEntries
        || m_translatedEntries->serial != m_recordedEntriesSerial)
        return {};
    return m_translatedEntries->ids;
}

} // namespace KQCanvasCore
