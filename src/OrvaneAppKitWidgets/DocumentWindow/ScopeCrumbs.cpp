/*
 * Turns a clicked crumb into calls on the engine's scope stack and, for a clipping group, on its
 * selection.
 */
#include "OrvaneAppKitWidgets/DocumentWindow/ScopeCrumbs.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "OrvaneAppKit/CanvasItems/OrvaneClipMaskItem.h"

#include <algorithm>

namespace OrvaneAppKitWidgets::ScopeCrumbs {

namespace {

// Looks the slot up in the entered stack and exits to the entry before it: with a, b and c entered
// and b given, it exits to a. A null slot, or one no longer entered, changes nothing.
void leaveSlot(const KQCanvasCore::EditingScopeRef& slot, KQCanvasCore::BaseLayoutEngine& engine)
{
    if (!slot)
        return;
    const auto stack = engine.scopes().entered();
    const auto found = std::ranges::find(stack, slot);
    if (found == stack.end())
        return;
    // The outermost slot has no entry before it, so found - 1 would point outside the stack.
    if (found == stack.begin())
        engine.scopes().exitAllEditingScopes();
    else
        engine.scopes().exitTo(*(found - 1));
}

} // namespace

void follow(const ScopeBarCrumb& crumb, KQCanvasCore::BaseLayoutEngine& engine)
{
    switch (crumb.target) {
    case ScopeBarCrumb::Target::layer:
        engine.scopes().exitAllEditingScopes();
        break;
    case ScopeBarCrumb::Target::scope:
        if (crumb.scope)
            engine.scopes().exitTo(crumb.scope);
        break;
    case ScopeBarCrumb::Target::clipGroup:
        leaveSlot(crumb.scope, engine);
        if (crumb.clip)
            engine.selection().select(KQCanvasCore::LayoutItems {crumb.clip}, false);
        break;
    case ScopeBarCrumb::Target::selection:
        break;
    }
}

} // namespace OrvaneAppKitWidgets::ScopeCrumbs
