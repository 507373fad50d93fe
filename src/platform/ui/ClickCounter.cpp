/*
 * Compares each press with the one just before it, which it then replaces.
 */
#include "platform/ui/ClickCounter.h"

#include <cmath>

namespace platform {

int ClickCounter::press(int button, double timestamp, Point location)
{
    // The limits are inclusive and apply per axis: with a slop of 4, moving 4 across and 4 down
    // still continues.
    const bool continues = m_count > 0 && button == m_button && timestamp - m_lastTime <= m_interval
        && std::abs(location.x - m_lastLocation.x) <= m_slop
        && std::abs(location.y - m_lastLocation.y) <= m_slop;
    m_count = continues ? m_count + 1 : 1;
    m_button = button;
    m_lastTime = timestamp;
    m_lastLocation = location;
    return m_count;
}

} // namespace platform
