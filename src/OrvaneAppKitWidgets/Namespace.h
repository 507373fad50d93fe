// The widget module's namespace. Its classes sit over the Qt-free editor logic of OrvaneAppKit and
// name that module's types throughout, so its names are visible here unqualified; every header of
// the module includes this one.
#pragma once

namespace OrvaneAppKit {
}

namespace OrvaneAppKitWidgets {
using namespace OrvaneAppKit;
}
