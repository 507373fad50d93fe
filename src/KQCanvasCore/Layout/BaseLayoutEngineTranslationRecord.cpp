#include "KQCanvasCore/Layout/BaseLayoutEngine.h"

namespace KQCanvasCore {

void BaseLayoutEngine::recordDelivery(
    const LayoutContext& context, std::optional<platform::Point> translation)
{
    // A step that moved nothing, and the notice that a drag begins or ends, keep whatever the
    // record says.
    if (translation && translation->x == 0 && translation->y == 0)
        return;
    if (!translation && context.dragStateChanged) {
        LayoutContext rest = context;
        rest.dragStateChanged = false;
        rest.origin.reset();
        if (rest == LayoutContext::empty)
            return;
    }
    const std::uint64_t serial = translation && m_translatedEntries ? m_translatedEntries->serial : 0;
    if (serial == 0) {
        ++m_translationRecord.epoch;
        m_translationRecord.offset = {0, 0};
        m_translationRecord.translates = false;
        m_recordedEntriesSerial = 0;
        return;
    }
    // The first step since the epoch began is all that has changed since then: what was worked
    // out before it, once the epoch began, moves by its offset.
    if (!m_translationRecord.translates) {
        m_translationRecord.translates = true;
        m_recordedEntriesSerial = serial;
    } else if (serial != m_recordedEntriesSerial) {
        ++m_translationRecord.epoch;
        m_translationRecord.offset = {0, 0};
        m_recordedEntriesSerial = serial;
    }
    m_translationRecord.offset.x += translation->x;
    m_translationRecord.offset.y += translation->y;
}

std::span<const platform::UUID> BaseLayoutEngine::translatedEntryIDs() const
{
    if (!m_translationRecord.translates || !m_translatedEntries
        || m_translatedEntries->serial != m_recordedEntriesSerial)
        return {};
    return m_translatedEntries->ids;
}

} // namespace KQCanvasCore
