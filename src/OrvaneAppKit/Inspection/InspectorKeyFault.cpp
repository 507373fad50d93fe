/*
 * Either stops the program on a fault or logs it and keeps its text in a process-wide list, as one
 * build macro decides.
 */
#include "OrvaneAppKit/Inspection/InspectorKeyFault.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/ProgrammerError.h"

namespace OrvaneAppKit::InspectorKeyFault {

namespace {

std::vector<std::string>& reports()
{
    // Built on first use, so even a report made during static initialisation finds a constructed
    // list.
    static std::vector<std::string> list;
    return list;
}

} // namespace

bool stops()
{
#ifdef ORVANE_INSPECTOR_KEY_FAULTS_STOP
    return true;
#else
    return false;
#endif
}

void report(std::string_view reason)
{
    if (stops())
        platform::programmerError("inspection", reason);
    platform::Log("inspection").fault("Programming error: {}", reason);
    reports().emplace_back(reason);
}

const std::vector<std::string>& reported()
{
    return reports();
}

} // namespace OrvaneAppKit::InspectorKeyFault
