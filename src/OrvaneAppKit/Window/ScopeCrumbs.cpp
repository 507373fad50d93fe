/*
 * Reads the view model into a flat trail of crumbs and turns a chosen crumb back into calls on the
 * layout engine. Each scope crumb carries the engine's own scope reference, so following it needs
 * no search by title.
 */
#include "OrvaneAppKit/Window/ScopeCrumbs.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/LayerModel.h"

namespace OrvaneAppKit::ScopeCrumbs {

std::vector<ScopeCrumb> of(const OrvaneViewModel& viewModel)
{
    const auto layer = viewModel.activeLayer();
    if (!layer)
        return {};
    std::vector<ScopeCrumb> crumbs;
    crumbs.push_back({layer->name(), "square.3.layers.3d", ScopeCrumb::Target::layer, nullptr});
    for (const auto& scope : viewModel.engine()->scopeStack())
        crumbs.push_back({scope->displayName(), "folder", ScopeCrumb::Target::scope, scope});
    // An empty selection adds no crumb; one selected object reads "1 Object", three read "3
    // Objects".
    const auto selected = viewModel.engine()->selectedItems().size();
    if (selected > 0) {
        std::string title = std::to_string(selected);
        title += selected == 1 ? " Object" : " Objects";
        crumbs.push_back({std::move(title), "cursorarrow", ScopeCrumb::Target::selection, nullptr});
    }
    return crumbs;
}

void follow(const ScopeCrumb& crumb, KQCanvasCore::BaseLayoutEngine& engine)
{
    switch (crumb.target) {
    case ScopeCrumb::Target::layer:
        engine.exitAllEditingScopes();
        break;
    // A scope crumb without a scope is ignored, so the engine is not asked to exit to null.
    case ScopeCrumb::Target::scope:
        if (crumb.scope)
            engine.exitTo(crumb.scope);
        break;
    case ScopeCrumb::Target::selection:
        break;
    }
}

} // namespace OrvaneAppKit::ScopeCrumbs
