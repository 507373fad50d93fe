// The cell editor's state apart from its widgets: the configuration being edited, when a change is
// committed (at once while editing a cell, only by "Add" for a new one), the rule that keeps
// palette mode and anything alongside apart, and which rows and colour pickers show.
#pragma once

#include "OrvaneAppKit/PreviewPalette/PreviewConfig.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace OrvaneAppKit {

class PreviewConfigForm {
public:
    enum class ColourRole { primary, secondary, tertiary };
    struct ColourPicker {
        ColourRole role = ColourRole::primary;
        std::string label;
        friend bool operator==(const ColourPicker&, const ColourPicker&) = default;
    };

    PreviewConfigForm(PreviewConfig config, bool isAdding, std::function<void(const PreviewConfig&)> onCommit,
        std::function<void()> onClose);

    const PreviewConfig& config() const { return m_config; }
    bool isAdding() const { return m_isAdding; }

    void setTitle(std::string title);
    void setWeight(PreviewWeight weight);
    void setScale(PreviewScale scale);
    // Palette mode is refused while anything stands alongside.
    void setMode(PreviewMode mode);
    void setTextAlongside(bool on);
    void setAlongsideText(std::string text);
    void setSymbolAlongside(bool on);
    void setAlongsideSymbol(std::optional<std::string> name);
    void setColourSource(PreviewColourSource source);
    void setColour(ColourRole role, const OrvaneCore::RGBAColor& colour);
    // Commits the configuration, then closes.
    void add();

    bool isPaletteSelectable() const;
    // "Note: Palette mode is incompatible with … alongside."; none when nothing stands alongside.
    std::optional<std::string> note() const;
    // What the "Text" field shows.
    std::string shownAlongsideText() const;
    std::vector<ColourPicker> colourPickers() const;
    // The stored colour, else the colour the cell draws without one.
    OrvaneCore::RGBAColor shownColour(ColourRole role) const;

private:
    void change(const std::function<void(PreviewConfig&)>& edit);

    PreviewConfig m_config;
    bool m_isAdding;
    std::function<void(const PreviewConfig&)> m_onCommit;
    std::function<void()> m_onClose;
};

} // namespace OrvaneAppKit
