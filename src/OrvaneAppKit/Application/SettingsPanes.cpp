#include "OrvaneAppKit/Application/SettingsPanes.h"

#include "OrvaneAppKit/Application/ApplicationCommands.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/Settings/GeneralPreferences.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKit/ViewModel/PresentingEngine.h"
#include "OrvaneAppKit/ViewModel/ToolContextFactory.h"

#include <algorithm>

namespace OrvaneAppKit {

std::string_view SettingsPanes::rawValue(SettingsPane pane)
{
    switch (pane) {
    case SettingsPane::general:
        return "general";
    case SettingsPane::documentDefaults:
        return "documentDefaults";
    case SettingsPane::output:
        return "output";
    case SettingsPane::iconSources:
        return "iconSources";
    case SettingsPane::updates:
        return "updates";
    }
    return "general";
}

std::string_view SettingsPanes::label(SettingsPane pane)
{
    switch (pane) {
    case SettingsPane::general:
        return "General";
    case SettingsPane::documentDefaults:
        return "Document Defaults";
    case SettingsPane::output:
        return "Output";
    case SettingsPane::iconSources:
        return "Icon Sources";
    case SettingsPane::updates:
        return "Updates";
    }
    return "General";
}

std::optional<SettingsPane> SettingsPanes::fromRawValue(std::string_view identifier)
{
    for (auto pane : allCases)
        if (rawValue(pane) == identifier)
            return pane;
    return std::nullopt;
}

void SettingsPanes::applyGeneralPreferences(
    OrvaneViewModel& viewModel, const platform::UserDefaults& defaults)
{
    const double spacing = std::max(0.001,
        GeneralPreferences::gridSpacing(defaults)
            / static_cast<double>(GeneralPreferences::gridSubdivisions(defaults)));
    auto& engine = *viewModel.engine();
    if (auto* editorEngine = dynamic_cast<OrvaneLayoutEngine*>(&engine)) {
        editorEngine->setOutlinesInvisibleShapes(GeneralPreferences::outlineInvisibleShapes(defaults));
        editorEngine->setEraseErasesGrid(GeneralPreferences::eraseErasesGrid(defaults));
    }
    engine.setGrid(KQCanvasCore::GridSnap(platform::Size {spacing, spacing}, platform::Point {},
        KQCanvasCore::GridSnap::OverridePolicy::hardQuantize));
    viewModel.contextFactory()->nudgeStep = GeneralPreferences::arrowKeyIncrement(defaults);
    viewModel.contextFactory()->nudgeShiftStep = GeneralPreferences::arrowKeyShiftIncrement(defaults);
    engine.setSnapGeometryGeneration(engine.snapGeometryGeneration() + 1);
    engine.notifyChange(KQCanvasCore::LayoutContext::empty);
}

bool SettingsPaneSelection::select(SettingsPane pane)
{
    if (m_current == pane)
        return false;
    const bool firstTime = m_made.insert(pane).second;
    m_current = pane;
    if (m_show)
        m_show(pane, firstTime);
    return true;
}

std::string UpdaterStatus::versionLabel(
    const std::optional<std::string>& shortVersion, const std::optional<std::string>& build)
{
    std::string label = "Version ";
    label += ApplicationCommands::versionDescription(shortVersion, build).value_or("\u2014");
    return label;
}

} // namespace OrvaneAppKit
