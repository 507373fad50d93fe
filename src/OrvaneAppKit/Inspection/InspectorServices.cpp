#include "OrvaneAppKit/Inspection/InspectorServices.h"

namespace OrvaneAppKit {

InspectorServices& InspectorServices::shared()
{
    static InspectorServices services;
    return services;
}

} // namespace OrvaneAppKit
