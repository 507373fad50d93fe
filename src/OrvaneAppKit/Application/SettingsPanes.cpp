/*
 * Supplies the tables and rules behind the settings window. A pane's identifier, label and first
 * showing are settled here, the document defaults are read and written through the value
 * transformers, and the general preferences are pushed into a view model's engine and tool
 * context. Stored values stay in the user defaults passed in; the one state kept here is the
 * selection's current pane and its set of panes already made.
 */
#include "OrvaneAppKit/Application/SettingsPanes.h"

#include "OrvaneAppKit/Application/ApplicationCommands.h"
#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/Settings/DocumentDefaults.h"
#include "OrvaneAppKit/Settings/GeneralPreferences.h"
#include "OrvaneAppKit/Settings/SettingsValueTransformers.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKit/ViewModel/ToolContextFactory.h"

#include <algorithm>

namespace OrvaneAppKit {

namespace {

constexpr std::string_view documentDefaultsSchemes[] {"System", "Light", "Dark", "Custom"};
constexpr std::string_view documentDefaultsSizes[] {"Small", "Medium", "Large"};
constexpr std::string_view documentDefaultsWeights[] {"Ultralight", "Regular", "Black"};
constexpr std::string_view documentDefaultsModes[] {"Monochrome", "Hierarchical", "Palette", "Multicolor"};

using DefaultsRowKind = DocumentDefaultsRow::Kind;

// The order of the rows is the order in which the pane shows them. The item spans point at the
// static arrays above, so they stay valid for the whole run. A popup stores an index into its
// array, so reordering an array would change the meaning of values already stored: index 1 of the
// sizes is "Medium".
constexpr DocumentDefaultsRow documentDefaultsRowTable[] {
    {DocumentDefaults::canvasSchemeKey, "Canvas:", DefaultsRowKind::popup, documentDefaultsSchemes},
    {DocumentDefaults::backgroundKey, "Custom background:", DefaultsRowKind::colour, {}},
    {DocumentDefaults::monochromeKey, "Monochrome:", DefaultsRowKind::colour, {}},
    {DocumentDefaults::hierarchicalKey, "Hierarchical:", DefaultsRowKind::colour, {}},
    {DocumentDefaults::palettePrimaryKey, "Palette primary:", DefaultsRowKind::colour, {}},
    {DocumentDefaults::paletteSecondaryKey, "Palette secondary:", DefaultsRowKind::colour, {}},
    {DocumentDefaults::paletteTertiaryKey, "Palette tertiary:", DefaultsRowKind::colour, {}},
    {DocumentDefaults::tintKey, "Tint:", DefaultsRowKind::colour, {}},
    {DocumentDefaults::sizeKey, "Size:", DefaultsRowKind::popup, documentDefaultsSizes},
    {DocumentDefaults::weightKey, "Weight:", DefaultsRowKind::popup, documentDefaultsWeights},
    {DocumentDefaults::renderModeKey, "Rendering:", DefaultsRowKind::popup, documentDefaultsModes},
    {DocumentDefaults::sampleTextEnabledKey, "Show sample text", DefaultsRowKind::toggle, {}},
    {DocumentDefaults::sampleTextKey, "Sample text:", DefaultsRowKind::text, {}},
};

} // namespace

std::span<const DocumentDefaultsRow> DocumentDefaultsPane::rows()
{
    return documentDefaultsRowTable;
}

platform::Color DocumentDefaultsPane::colour(const platform::UserDefaults& defaults, std::string_view key)
{
    if (auto stored = SettingsValueTransformers::colourFromStoredValue(defaults.object(key)))
        return *stored;
    // An unreadable stored colour shows, as a new document takes it, the factory one.
    const auto factory = DocumentDefaults::factoryDefaults();
    // The factory value is in stored form too and goes through the same transformer. Black is
    // reached only when the key has no factory entry or its entry does not convert to a colour.
    if (const auto found = factory.find(key); found != factory.end())
        if (auto built = SettingsValueTransformers::colourFromStoredValue(found->second))
            return *built;
    return platform::Color::black();
}

void DocumentDefaultsPane::setColour(
    platform::UserDefaults& defaults, std::string_view key, const platform::Color& colour)
{
    // A colour that has no stored form is dropped, and the value already under the key stays as it
    // was.
    if (auto stored = SettingsValueTransformers::storedValueFromColour(colour))
        defaults.set(key, std::move(*stored));
}

bool DocumentDefaultsPane::customBackgroundHidden(const platform::UserDefaults& defaults)
{
    return SettingsValueTransformers::schemeIsNotCustom(defaults.object(DocumentDefaults::canvasSchemeKey));
}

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
    // Reached only by a value outside the enumeration, which is treated as the general pane. With
    // no default case in the switch, a compiler can warn about a pane added without an identifier.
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
    // Searches by way of rawValue, so the two directions cannot disagree. A new pane must also be
    // added to allCases, or its identifier is not found here.
    for (auto pane : allCases)
        if (rawValue(pane) == identifier)
            return pane;
    return std::nullopt;
}

void SettingsPanes::applyGeneralPreferences(
    OrvaneViewModel& viewModel, const platform::UserDefaults& defaults)
{
    // The grid step is one subdivision: a spacing of 10 with 4 subdivisions gives 2.5. The lower
    // bound keeps a spacing of zero from giving a grid without a step.
    const double spacing = std::max(0.001,
        GeneralPreferences::gridSpacing(defaults)
            / static_cast<double>(GeneralPreferences::gridSubdivisions(defaults)));
    auto& engine = *viewModel.engine();
    // The two flags belong to the editor's own engine class. With another engine the cast gives
    // null and the flags are skipped, while the grid, nudge steps and generation below still
    // apply.
    if (auto* editorEngine = dynamic_cast<OrvaneLayoutEngine*>(&engine)) {
        editorEngine->setOutlinesInvisibleShapes(GeneralPreferences::outlineInvisibleShapes(defaults));
        editorEngine->setEraseErasesGrid(GeneralPreferences::eraseErasesGrid(defaults));
    }
    engine.snapping().setGrid(KQCanvasCore::GridSnap(platform::Size {spacing, spacing}, platform::Point {},
        KQCanvasCore::GridSnap::OverridePolicy::hardQuantize));
    viewModel.contextFactory()->nudgeStep = GeneralPreferences::arrowKeyIncrement(defaults);
    viewModel.contextFactory()->nudgeShiftStep = GeneralPreferences::arrowKeyShiftIncrement(defaults);
    // Raising the number by one makes it differ from the generation before, which marks snap
    // geometry gathered under the old settings as out of date.
    engine.snapping().setSnapGeometryGeneration(engine.snapping().snapGeometryGeneration() + 1);
    // Comes last, so that whatever answers the change finds the new settings already in place.
    engine.notifyChange(KQCanvasCore::LayoutContext::empty);
}

bool SettingsPaneSelection::select(SettingsPane pane)
{
    if (m_current == pane)
        return false;
    // The insertion reports true only when the pane was not yet in the set, and nothing is ever
    // removed from the set. Selecting general, output, general therefore passes true, true, false.
    const bool firstTime = m_made.insert(pane).second;
    // Set before the callback runs, so that current() already answers the new pane inside it, and
    // selecting the same pane again from there returns false instead of recursing.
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
