// A window that can show the value-driven build order beside itself (the inspector window): what
// a pane's "Show Build Order" button asks of the window it finds itself in.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

namespace OrvaneAppKitWidgets {

class BuildOrderHost {
public:
    virtual ~BuildOrderHost() = default;

    // Reloads the build-order table and opens or closes its drawer.
    virtual void showValueDrivenBuildOrder() = 0;

protected:
    BuildOrderHost() = default;
    BuildOrderHost(const BuildOrderHost&) = default;
    BuildOrderHost& operator=(const BuildOrderHost&) = default;
};

} // namespace OrvaneAppKitWidgets
