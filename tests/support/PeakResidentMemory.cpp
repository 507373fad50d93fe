/*
 * Reads this process's resident-memory figures from Linux's /proc, clearing the kernel's recorded
 * peak before the baseline is taken.
 */
#include "support/PeakResidentMemory.h"

#include <fstream>
#include <string>

namespace OrvaneTestSupport {

namespace {

long peakResidentField(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string name;
    while (status >> name) {
        if (name == field) {
            long value = 0;
            status >> value;
            return value;
        }
        // Drops the rest of the line so that the next word read is a field name again.
        std::getline(status, name);
    }
    return 0;
}

} // namespace

PeakResidentMemory::PeakResidentMemory()
{
    // "5" resets the high-water mark to the current resident size.
    std::ofstream("/proc/self/clear_refs") << "5";
    m_startKiB = peakResidentField("VmRSS:");
}

long PeakResidentMemory::peakKiB() const
{
    return peakResidentField("VmHWM:");
}

} // namespace OrvaneTestSupport
