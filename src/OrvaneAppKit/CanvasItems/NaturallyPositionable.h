// Items that can go back to the position their content had when it was placed: proxies, their
// source layers, slashes and adornment instances, each with its own idea of "natural".
#pragma once

namespace OrvaneAppKit {

class NaturallyPositionable {
public:
    virtual ~NaturallyPositionable() = default;
    virtual bool isAtNaturalPosition() const = 0;
    virtual void resetToNaturalPosition() = 0;
};

} // namespace OrvaneAppKit
