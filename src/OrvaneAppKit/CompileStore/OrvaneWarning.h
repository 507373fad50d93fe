// One row of the warnings panel: what went wrong, and the detail that says why or what to do.
#pragma once

#include "OrvaneCore/Values/ValueHashing.h"

#include <string>

namespace OrvaneAppKit {

struct OrvaneWarning {
    std::string title;
    std::string detail;

    friend bool operator==(const OrvaneWarning&, const OrvaneWarning&) = default;
};

} // namespace OrvaneAppKit

template<> struct std::hash<OrvaneAppKit::OrvaneWarning> {
    std::size_t operator()(const OrvaneAppKit::OrvaneWarning& warning) const noexcept
    {
        return OrvaneCore::hashMembers(warning.title, warning.detail);
    }
};
