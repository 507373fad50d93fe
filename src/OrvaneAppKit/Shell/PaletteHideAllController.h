// "Hide All Palettes" and its Tab key: every palette window on screen is put away at once and
// comes back as it was, so a document can be looked at alone. Showing one palette meanwhile ends
// the mode instead: the others stay hidden and are recorded closed, and the tools palette comes
// back. The palettes' shown state is kept apart from this, so the toolbars know that hide-all is on.
#pragma once

#include "OrvaneAppKit/Panels/PaletteHideAllMachine.h"

namespace OrvaneAppKit {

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

private:
    PaletteHideAllController();

    PaletteHideAllMachine m_machine;
};

} // namespace OrvaneAppKit
