// The path of crumbs the scope bar shows for where the user is editing: the active layer, each
// editing scope entered on the canvas (a clip slot as its clipping group and the slot), and the one
// selected object or path element, each with its title, its symbol and what it stands for.
#pragma once

#include "KQCanvasCore/Layout/EditingScope.h"

#include <memory>
#include <string>
#include <vector>

namespace OrvaneAppKit {

class OrvaneClipMaskItem;
class OrvaneViewModel;

struct ScopeBarCrumb {
    enum class Target { scope, clipGroup, layer, selection };

    std::string title;
    std::string symbolName;
    Target target = Target::layer;
    // The scope of a scope crumb, or the slot scope of a clipping-group crumb.
    KQCanvasCore::EditingScopeRef scope;
    // The clip mask around the slot of a clipping-group crumb.
    std::shared_ptr<OrvaneClipMaskItem> clip;

    friend bool operator==(const ScopeBarCrumb&, const ScopeBarCrumb&) = default;
};

class ScopeBarCrumbs {
public:
    explicit ScopeBarCrumbs(const OrvaneViewModel& viewModel)
        : m_viewModel(viewModel)
    {
    }

    // Outermost first; none at all without an active layer.
    std::vector<ScopeBarCrumb> crumbs() const;
    // One crumb, or two for a clip slot.
    std::vector<ScopeBarCrumb> crumbs(const KQCanvasCore::EditingScopeRef& scope) const;
    // The single selected object, or the single selected node or segment of the path being edited.
    std::vector<ScopeBarCrumb> selectionCrumbs() const;

private:
    const OrvaneViewModel& m_viewModel;
};

} // namespace OrvaneAppKit

template<> struct std::hash<OrvaneAppKit::ScopeBarCrumb> {
    std::size_t operator()(const OrvaneAppKit::ScopeBarCrumb& crumb) const noexcept
    {
        std::size_t seed = std::hash<std::string> {}(crumb.title);
        seed = seed * 31 + std::hash<std::string> {}(crumb.symbolName);
        seed = seed * 31 + static_cast<std::size_t>(crumb.target);
        return seed * 31 + std::hash<const void*> {}(crumb.scope.get());
    }
};
