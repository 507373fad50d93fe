/*
 * Holds one preview configuration while it is edited and decides when the owner hears of it. The
 * setters pass their edit to change, which drops edits without effect and commits the others at
 * once unless a new cell is being added; add commits that one at the end. Setters that touch the
 * mode or what stands alongside also keep palette mode out of a mixed cell. The remaining methods
 * derive what the editor shows and store nothing.
 */
#include "OrvaneAppKit/PreviewControl/PreviewConfigForm.h"

#include "OrvaneCore/Values/PaletteColors.h"

namespace OrvaneAppKit {

PreviewConfigForm::PreviewConfigForm(PreviewConfig config, bool isAdding,
    std::function<void(const PreviewConfig&)> onCommit, std::function<void()> onClose)
    : m_config(std::move(config))
    , m_isAdding(isAdding)
    , m_onCommit(std::move(onCommit))
    , m_onClose(std::move(onClose))
{
}

void PreviewConfigForm::change(const std::function<void(PreviewConfig&)>& edit)
{
    // The edit runs on a copy, so the comparison can tell whether anything changed; setting a
    // value it already has causes no commit.
    PreviewConfig changed = m_config;
    edit(changed);
    if (changed == m_config)
        return;
    // Stored before the callback runs, so a callback that asks for config() sees the new values.
    m_config = std::move(changed);
    if (!m_isAdding && m_onCommit)
        m_onCommit(m_config);
}

void PreviewConfigForm::setTitle(std::string title)
{
    // Capturing by reference and moving out of the parameter work because change runs the edit
    // before it returns, and runs it once.
    change([&](PreviewConfig& config) { config.title = std::move(title); });
}

void PreviewConfigForm::setWeight(PreviewWeight weight)
{
    change([&](PreviewConfig& config) { config.weight = weight; });
}

void PreviewConfigForm::setScale(PreviewScale scale)
{
    change([&](PreviewConfig& config) { config.scale = scale; });
}

void PreviewConfigForm::setMode(PreviewMode mode)
{
    // A refused mode leaves the configuration as it was and commits nothing.
    if (mode == PreviewMode::palette && !isPaletteSelectable())
        return;
    change([&](PreviewConfig& config) { config.mode = mode; });
}

bool PreviewConfigForm::isPaletteSelectable() const
{
    // An unset symbolAlongside counts as off.
    return !m_config.textAlongside && !m_config.symbolAlongside.value_or(false);
}

void PreviewConfigForm::setTextAlongside(bool on)
{
    // The flag and the fallback mode change in one edit, so the owner gets a single commit and
    // does not see palette mode together with the new text. Turning the text off again does not
    // bring palette mode back.
    change([&](PreviewConfig& config) {
        config.textAlongside = on;
        if (config.mode == PreviewMode::palette
            && (config.textAlongside || config.symbolAlongside.value_or(false)))
            config.mode = PreviewMode::hierarchical;
    });
}

void PreviewConfigForm::setAlongsideText(std::string text)
{
    change([&](PreviewConfig& config) { config.alongsideText = std::move(text); });
}

void PreviewConfigForm::setSymbolAlongside(bool on)
{
    change([&](PreviewConfig& config) {
        config.symbolAlongside = on;
        // The same rule from the symbol's side: a palette cell that gains a symbol becomes
        // hierarchical.
        if (config.mode == PreviewMode::palette && (config.textAlongside || on))
            config.mode = PreviewMode::hierarchical;
    });
}

void PreviewConfigForm::setAlongsideSymbol(std::optional<std::string> name)
{
    change([&](PreviewConfig& config) { config.alongsideSymbol = std::move(name); });
}

void PreviewConfigForm::setColourSource(PreviewColourSource source)
{
    change([&](PreviewConfig& config) { config.colourSource = source; });
}

void PreviewConfigForm::setColour(ColourRole role, const OrvaneCore::RGBAColor& colour)
{
    // The colour is stored whatever the colour source is, so it is still there when the source
    // later becomes custom.
    change([&](PreviewConfig& config) {
        switch (role) {
        case ColourRole::primary:
            config.customPrimary = colour;
            break;
        case ColourRole::secondary:
            config.customSecondary = colour;
            break;
        case ColourRole::tertiary:
            config.customTertiary = colour;
            break;
        }
    });
}

void PreviewConfigForm::add()
{
    // Commits even if nothing was edited, since a new cell with its initial values is a valid one.
    // The commit comes before the close, so the owner has the configuration when the editor goes
    // away.
    if (m_onCommit)
        m_onCommit(m_config);
    if (m_onClose)
        m_onClose();
}

std::optional<std::string> PreviewConfigForm::note() const
{
    const bool text = m_config.textAlongside;
    const bool symbol = m_config.symbolAlongside.value_or(false);
    if (!text && !symbol)
        return std::nullopt;
    std::string note = "Note: Palette mode is incompatible with ";
    note += text && symbol ? "text and symbol" : text ? "text" : "symbol";
    note += " alongside.";
    return note;
}

std::string PreviewConfigForm::shownAlongsideText() const
{
    // The default is only shown and not stored. A text set to the empty string stays empty,
    // because the default stands in for an unset one alone.
    return m_config.alongsideText.value_or(std::string(PreviewConfig::defaultAlongsideText));
}

std::vector<PreviewConfigForm::ColourPicker> PreviewConfigForm::colourPickers() const
{
    // Pickers make sense only for custom colours. Monochrome and hierarchical offer just the
    // primary colour, under the plain label Colour, and multicolor offers none.
    if (m_config.colourSource != PreviewColourSource::custom)
        return {};
    switch (m_config.mode) {
    case PreviewMode::monochrome:
    case PreviewMode::hierarchical:
        return {{ColourRole::primary, "Colour"}};
    case PreviewMode::palette:
        return {{ColourRole::primary, "Primary"}, {ColourRole::secondary, "Secondary"},
            {ColourRole::tertiary, "Tertiary"}};
    case PreviewMode::multicolor:
        return {};
    }
    return {};
}

OrvaneCore::RGBAColor PreviewConfigForm::shownColour(ColourRole role) const
{
    // Only the secondary and tertiary colours fall back to the palette's defaults; an unset
    // primary is black.
    const auto palette = OrvaneCore::PaletteColors::defaultColours();
    switch (role) {
    case ColourRole::primary:
        return m_config.customPrimary.value_or(OrvaneCore::RGBAColor::black);
    case ColourRole::secondary:
        return m_config.customSecondary.value_or(palette.secondary);
    case ColourRole::tertiary:
        return m_config.customTertiary.value_or(palette.tertiary);
    }
    return OrvaneCore::RGBAColor::black;
}

} // namespace OrvaneAppKit
