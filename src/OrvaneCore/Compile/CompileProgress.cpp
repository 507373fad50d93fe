#include "OrvaneCore/Compile/CompileProgress.h"

#include "platform/foundation/ProgrammerError.h"

#include <algorithm>
#include <limits>

namespace OrvaneCore {

void CompileProgress::advance()
{
    std::int64_t current = m_done.load(std::memory_order_relaxed);
    do {
        // A count past the largest value cannot be represented; it cannot happen in practice.
        if (current == std::numeric_limits<std::int64_t>::max())
            platform::programmerError("OrvaneCore", "a compile progress count overflowed");
    } while (!m_done.compare_exchange_weak(
        current, current + 1, std::memory_order_acq_rel, std::memory_order_relaxed));
}

double CompileProgress::fraction() const
{
    if (m_total <= 0)
        return 0;
    return std::min(1.0, static_cast<double>(completed()) / static_cast<double>(m_total));
}

} // namespace OrvaneCore
