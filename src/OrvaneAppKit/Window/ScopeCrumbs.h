// The crumbs of the scope bar: where the user is editing, from the active layer through each open
// editing scope to the selection, and what a click on a crumb goes back out to. Stands in for the
// view model's own crumbs until it has them.
#pragma once

#include "KQCanvasCore/Layout/EditingScope.h"

#include <memory>
#include <string>
#include <vector>

namespace KQCanvasCore {
class BaseLayoutEngine;
}

namespace OrvaneAppKit {

class OrvaneViewModel;

struct ScopeCrumb {
    enum class Target { layer, scope, selection };

    std::string title;
    std::string symbolName;
    Target target = Target::layer;
    // The scope of a scope crumb.
    KQCanvasCore::EditingScopeRef scope;

    friend bool operator==(const ScopeCrumb&, const ScopeCrumb&) = default;
};

namespace ScopeCrumbs {

// Empty without an active layer.
std::vector<ScopeCrumb> of(const OrvaneViewModel& viewModel);
// A layer crumb closes every scope, a scope crumb those opened inside it; the selection's crumb
// does nothing.
void follow(const ScopeCrumb& crumb, KQCanvasCore::BaseLayoutEngine& engine);

} // namespace ScopeCrumbs

} // namespace OrvaneAppKit

template<> struct std::hash<OrvaneAppKit::ScopeCrumb> {
    std::size_t operator()(const OrvaneAppKit::ScopeCrumb& crumb) const noexcept
    {
        return std::hash<std::string> {}(crumb.title) ^ (std::hash<const void*> {}(crumb.scope.get()) << 1);
    }
};
