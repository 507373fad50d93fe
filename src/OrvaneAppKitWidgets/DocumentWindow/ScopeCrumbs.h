// What a click on a crumb of the scope bar goes back out to: a layer crumb closes every editing
// scope, a scope crumb those opened inside it, a clipping-group crumb the slot's scope with
// everything inside it and selects the clipping mask; the selection's crumb does nothing.
#pragma once

#include "OrvaneAppKit/StructureCommands/ScopeBarCrumbs.h"
#include "OrvaneAppKitWidgets/Namespace.h"

namespace KQCanvasCore {
class BaseLayoutEngine;
}

namespace OrvaneAppKitWidgets::ScopeCrumbs {

void follow(const ScopeBarCrumb& crumb, KQCanvasCore::BaseLayoutEngine& engine);

} // namespace OrvaneAppKitWidgets::ScopeCrumbs
