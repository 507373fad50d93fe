// A preview palette's window as its controller drives it: shown, hidden, and the action run when
// the user closes it.
#pragma once

#include <functional>

namespace OrvaneAppKit {

class SymbolPreviewPalette {
public:
    virtual ~SymbolPreviewPalette() = default;

    // The window's identity.
    virtual const void* windowIdentity() const = 0;
    virtual void show() = 0;
    virtual void hide() = 0;

    // Run by the palette when the user closes its window.
    std::function<void()> onClose;
};

} // namespace OrvaneAppKit
