/*
 * Drives the preview panel: creates it when first needed, passes it symbols and build progress,
 * and records whether it is open. The show methods gather a symbol, its name and the presentation
 * into one content value and hand it to updatePanel. A built symbol also leaves its left overhang
 * in a cache keyed by the document's identity, from which showCachedSymbol takes it when there are
 * no masters at hand.
 */
#include "OrvaneAppKit/PreviewControl/PreviewPanelController.h"

#include "platform/foundation/UserDefaults.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace OrvaneAppKit {

namespace {

// Returns a reference to one static pointer, so the getter and the setter work on the same
// variable. It does not own the controller; whoever sets it has to clear it before the controller
// is destroyed.
PreviewPanelController*& sharedController()
{
    static PreviewPanelController* controller = nullptr;
    return controller;
}

// The viewBox width of an SVG: the third of exactly four space-separated parts.
std::optional<double> viewBoxWidth(std::string_view svg)
{
    constexpr std::string_view marker = "viewBox=\"";
    const auto start = svg.find(marker);
    if (start == std::string_view::npos)
        return std::nullopt;
    const auto valueStart = start + marker.size();
    const auto end = svg.find('"', valueStart);
    if (end == std::string_view::npos)
        return std::nullopt;
    const std::string_view value = svg.substr(valueStart, end - valueStart);
    std::vector<std::string_view> parts;
    // Runs of spaces leave empty parts, which are dropped, so "0  0 10 10" still has four. Only
    // spaces separate: "0,0,10,10" is one part and gives no width.
    for (std::size_t at = 0; at < value.size();) {
        const auto space = value.find(' ', at);
        const auto part
            = value.substr(at, space == std::string_view::npos ? std::string_view::npos : space - at);
        if (!part.empty())
            parts.push_back(part);
        if (space == std::string_view::npos)
            break;
        at = space + 1;
    }
    if (parts.size() != 4)
        return std::nullopt;
    double width = 0;
    const auto [ptr, ec] = std::from_chars(parts[2].data(), parts[2].data() + parts[2].size(), width);
    // The number must fill the whole part, so "10px" gives no width.
    if (ec != std::errc() || ptr != parts[2].data() + parts[2].size())
        return std::nullopt;
    return width;
}

} // namespace

PreviewPanelController::PreviewPanelController(Services services, PanelServices panelServices)
    : SymbolPreviewPaletteController("", "preview", std::move(services))
    , m_panelServices(std::move(panelServices))
{
}

PreviewPanelController* PreviewPanelController::shared()
{
    return sharedController();
}

void PreviewPanelController::setShared(PreviewPanelController* controller)
{
    sharedController() = controller;
}

std::unique_ptr<SymbolPreviewPalette> PreviewPanelController::makePalette()
{
    return m_panelServices.makePanel();
}

PreviewPanelSurface& PreviewPanelController::paletteWindow()
{
    if (!palette())
        adoptPalette(makePalette());
    // The unchecked cast relies on the palette being the panel that makePalette supplied.
    auto& panel = static_cast<PreviewPanelSurface&>(*palette());
    panel.ensureFrameAutosave();
    return panel;
}

double PreviewPanelController::leftOverhangFraction(const std::vector<CarBuilder::Master>& masters)
{
    double largest = 0;
    bool any = false;
    for (const auto& master : masters) {
        // Only a negative inset reaches left of the box; other masters have no overhang.
        if (!(master.insetLeft < 0))
            continue;
        const auto width = viewBoxWidth(master.svg);
        if (!width || !(*width > 0))
            continue;
        // As a fraction of the width the overhang does not depend on the drawn size. An inset of
        // -2 in a box 10 wide gives 0.2, which wins over -1 in a box 20 wide with 0.05.
        const double fraction = -master.insetLeft / *width;
        largest = any ? std::max(largest, fraction) : fraction;
        any = true;
    }
    return any ? largest : 0;
}

void PreviewPanelController::visibilityDidChange()
{
    // During termination the stored flag stays as it was, so a panel that closes because the
    // application quits is not recorded as closed by choice. The signal below goes out in either
    // case.
    const bool terminating
        = m_panelServices.isApplicationTerminating && m_panelServices.isApplicationTerminating();
    if (!terminating) {
        auto& defaults
            = m_panelServices.defaults ? *m_panelServices.defaults : platform::UserDefaults::standard();
        defaults.set(shownKey, isOpen());
    }
    didChangeVisibility().send();
}

void PreviewPanelController::buildingDidChange(bool building)
{
    // The cast gives null while there is no palette yet, so progress reported before the panel
    // exists is dropped and does not create one.
    if (auto* panel = dynamic_cast<PreviewPanelSurface*>(palette()))
        panel->setBuilding(building);
}

void PreviewPanelController::updatePanel(PreviewPanelContent content)
{
    if (auto* panel = dynamic_cast<PreviewPanelSurface*>(palette()))
        panel->setContent(std::move(content));
}

void PreviewPanelController::showNoSymbol(const OrvaneCore::PresentationContext& presentation)
{
    updatePanel({nullptr, std::nullopt, presentation, 0});
}

void PreviewPanelController::showCachedSymbol(const LoadedSymbolRef& symbol, PreviewDocument& document)
{
    // A document without a cached overhang is shown with 0.
    const auto found = m_overhangCache.find(document.identity());
    updatePanel({symbol, document.previewedSymbolName(), document.resolvedPresentation(),
        found == m_overhangCache.end() ? 0 : found->second});
}

void PreviewPanelController::showBuiltSymbol(
    const LoadedSymbolRef& symbol, const std::vector<CarBuilder::Master>& masters, PreviewDocument& document)
{
    const double overhang = leftOverhangFraction(masters);
    // Cached only along with a symbol, so a build that yields none does not replace the overhang
    // belonging to an earlier symbol.
    if (symbol)
        m_overhangCache[document.identity()] = overhang;
    updatePanel({symbol, document.previewedSymbolName(), document.resolvedPresentation(), overhang});
}

} // namespace OrvaneAppKit
