// The settings window's panes, in tab order, with their identifiers and labels; which pane is
// shown and which have been made (each once, kept for the life of the window); and what a change
// of the general preferences does to the open documents' canvases.
#pragma once

#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Color.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string_view>

namespace OrvaneAppKit {

class OrvaneViewModel;

enum class SettingsPane { general, documentDefaults, output, iconSources, updates };

struct SettingsPanes {
    SettingsPanes() = delete;

    static constexpr std::array<SettingsPane, 5> allCases {SettingsPane::general,
        SettingsPane::documentDefaults, SettingsPane::output, SettingsPane::iconSources,
        SettingsPane::updates};
    static constexpr double contentWidth = 560;
    static constexpr double iconSourcesHeight = 460;

    static std::string_view rawValue(SettingsPane pane);
    static std::string_view label(SettingsPane pane);
    // None for an identifier that is not a pane's.
    static std::optional<SettingsPane> fromRawValue(std::string_view identifier);

    // Sets the editor engine's outline and erase flags, and the grid, nudge steps and snap
    // generation of the view model's canvas from the general preferences, as a newly made view
    // model reads them.
    static void applyGeneralPreferences(OrvaneViewModel& viewModel, const platform::UserDefaults& defaults);
};

// One control of the Document Defaults pane: the new-document key it edits and how.
struct DocumentDefaultsRow {
    enum class Kind { popup, colour, toggle, text };
    std::string_view key;
    std::string_view label;
    Kind kind;
    // The popup's items, in the order of the indices stored.
    std::span<const std::string_view> items;
    // A span has no equality of its own: rows compare their items' texts.
    friend bool operator==(const DocumentDefaultsRow& a, const DocumentDefaultsRow& b)
    {
        return a.key == b.key && a.label == b.label && a.kind == b.kind
            && std::ranges::equal(a.items, b.items);
    }
};

struct DocumentDefaultsPane {
    DocumentDefaultsPane() = delete;

    // The thirteen new-document keys in the pane's order: the canvas scheme, the custom
    // background, the rendering colours, size, weight, rendering mode and the sample text.
    static std::span<const DocumentDefaultsRow> rows();
    // The stored colour of a colour key, else its factory colour; black for a key that is none.
    static platform::Color colour(const platform::UserDefaults& defaults, std::string_view key);
    static void setColour(
        platform::UserDefaults& defaults, std::string_view key, const platform::Color& colour);
    // The custom background row shows only while the canvas scheme is the custom one.
    static bool customBackgroundHidden(const platform::UserDefaults& defaults);
};

// Which pane is shown. Selecting the shown pane again does nothing; a pane is made on its first
// selection only.
class SettingsPaneSelection {
public:
    using Show = std::function<void(SettingsPane pane, bool firstTime)>;
    explicit SettingsPaneSelection(Show show)
        : m_show(std::move(show))
    {
    }

    // False when the pane was already shown.
    bool select(SettingsPane pane);
    std::optional<SettingsPane> current() const { return m_current; }

private:
    Show m_show;
    std::optional<SettingsPane> m_current;
    std::set<SettingsPane> m_made;
};

// The Updates pane on this platform: the system's package manager updates the editor, so there is
// nothing to check or download here and nothing reaches the network.
struct UpdaterStatus {
    UpdaterStatus() = delete;
    static constexpr std::string_view message = "Updates are unavailable in this build.";
    static constexpr std::string_view betaUpdatesKey = "ORVReceiveBetaUpdates";
    // "Version " and the version description, or the em dash when there is none.
    static std::string versionLabel(
        const std::optional<std::string>& shortVersion, const std::optional<std::string>& build);
};

} // namespace OrvaneAppKit
