/*
 * Holds one process-wide set of services, created on first use, and plays its beep when set.
 */
#include "OrvaneAppKit/Inspection/InspectorServices.h"

namespace OrvaneAppKit {

InspectorServices& InspectorServices::shared()
{
    static InspectorServices services;
    return services;
}

void InspectorServices::alertSound()
{
    if (const auto& beep = shared().beep)
        beep();
}

} // namespace OrvaneAppKit
