// "Hide All Palettes" and its Tab key: every palette window on screen is put away at once and
// comes back as it was, so a document can be looked at alone. Showing one palette meanwhile ends
// the mode instead: the others stay hidden and are recorded closed, and the tools palette comes
// back. The palettes' shown state is kept apart from this, so the toolbars know that hide-all is on.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"
#include "OrvaneAppKitWidgets/Palettes/PaletteHideAllMachine.h"

#include <QPointer>
#include <QWidget>
#include <vector>

namespace OrvaneAppKitWidgets {

class PaletteHideAllController {
public:
    static PaletteHideAllController& shared();

    bool isActive() const;
    // Whether some palette window is on screen.
    static bool anyPaletteVisible();
    // Remembers the visible palette windows, hides them and turns hide-all on; with none visible
    // nothing happens.
    void hideAll();
    // Turns hide-all off and shows again those it hid that are still there.
    void restoreAll();
    void toggle() { isActive() ? restoreAll() : hideAll(); }
    void abandonHideAll();

    // While the application is inactive its palettes are out of the way of the other programs'
    // windows: the visible ones are put away and come back, as they were, on its return. What
    // hide-all put away stays away; a palette gone meanwhile is skipped.
    void applicationDidResignActive();
    void applicationDidBecomeActive();
    bool isPutAwayWhileInactive() const { return m_inactive; }

private:
    PaletteHideAllController();

    PaletteHideAllMachine m_machine;
    bool m_inactive = false;
    std::vector<QPointer<QWidget>> m_putAway;
};

} // namespace OrvaneAppKitWidgets
