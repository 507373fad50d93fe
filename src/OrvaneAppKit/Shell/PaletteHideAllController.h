// "Hide All Palettes" and its Tab key: every palette window on screen is put away at once and
// comes back as it was, so a document can be looked at alone. The palettes' shown state is kept
// apart from this, so the toolbars know that hide-all is on.
#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

namespace OrvaneAppKit {

class PaletteHideAllController {
public:
    static PaletteHideAllController& shared();

    bool isActive() const;
    // Whether some palette window is on screen.
    static bool anyPaletteVisible();
    // Remembers the visible palette windows, hides them and turns hide-all on.
    void hideAll();
    // Turns hide-all off and shows again those it hid that are still there.
    void restoreAll();
    void toggle() { isActive() ? restoreAll() : hideAll(); }
    // Turns hide-all off without showing anything again: a palette opened on its own ends it.
    void abandonHideAll();

private:
    std::vector<QPointer<QWidget>> m_hidden;
};

} // namespace OrvaneAppKit
