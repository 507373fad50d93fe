// The preview palette's controller: makes the preview window, feeds it the built or cached symbol
// with the document's presentation and the symbol's left overhang, runs its updating indicator,
// remembers whether the palette is shown and announces each change of that. One per process.
#pragma once

#include "OrvaneAppKit/PreviewControl/PreviewPanelSurface.h"
#include "OrvaneAppKit/PreviewControl/SymbolPreviewPaletteController.h"

#include <functional>
#include <map>
#include <memory>

namespace platform {
class UserDefaults;
}

namespace OrvaneAppKit {

class PreviewPanelController final : public SymbolPreviewPaletteController {
public:
    static constexpr std::string_view shownKey = "Orvane.preview.shown";

    struct PanelServices {
        // Makes the preview window.
        std::function<std::unique_ptr<PreviewPanelSurface>()> makePanel;
        // Where the shown flag is kept; the standard settings when none.
        platform::UserDefaults* defaults = nullptr;
        std::function<bool()> isApplicationTerminating;
    };

    PreviewPanelController(Services services, PanelServices panelServices);

    // The process's controller, once installed by the application.
    static PreviewPanelController* shared();
    static void setShared(PreviewPanelController* controller);

    // The preview window, made when there is none yet, without opening it.
    PreviewPanelSurface& paletteWindow();

    // The largest share of a master's viewBox width its outline reaches left of its left edge.
    static double leftOverhangFraction(const std::vector<CarBuilder::Master>& masters);

protected:
    std::unique_ptr<SymbolPreviewPalette> makePalette() override;
    void visibilityDidChange() override;
    void didTearDown() override { m_overhangCache.clear(); }
    void invalidateSymbol(PreviewDocument& document) override { m_overhangCache.erase(document.identity()); }
    void invalidateAllSymbols() override { m_overhangCache.clear(); }
    void buildingDidChange(bool building) override;
    void showNoSymbol(const OrvaneCore::PresentationContext& presentation) override;
    void showCachedSymbol(const LoadedSymbolRef& symbol, PreviewDocument& document) override;
    void showBuiltSymbol(const LoadedSymbolRef& symbol, const std::vector<CarBuilder::Master>& masters,
        PreviewDocument& document) override;

private:
    void updatePanel(PreviewPanelContent content);

    PanelServices m_panelServices;
    std::map<const void*, double> m_overhangCache;
};

} // namespace OrvaneAppKit
