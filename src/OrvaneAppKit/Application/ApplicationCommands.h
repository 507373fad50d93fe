// The application-level menu commands' validation: which of them can act, and the "Show …" and
// "Hide …" titles that follow the palettes' state; and the support addresses of the Help menu.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace OrvaneAppKit {

struct ApplicationCommands {
    ApplicationCommands() = delete;

    static constexpr std::string_view websiteAddress = "https://orvane.org/";
    static constexpr std::string_view supportForumAddress = "https://orvane.org/forum/";
    static constexpr std::string_view supportMailAddress = "support@orvane.org";

    // What the validation looks at.
    struct State {
        bool documentIsFrontmost = false;
        bool hideAllActive = false;
        bool anyPaletteVisible = false;
        int openInspectors = 0;
        bool previewOpen = false;
        bool animationPreviewOpen = false;
        bool layersVisible = false;
        bool alignVisible = false;
        bool symbolLibraryVisible = false;
        // The kind word of what Rename would rename ("Layer", "Group"); none when nothing.
        std::optional<std::string> renameTargetKind;
    };

    struct Validation {
        bool enabled = true;
        // The item's new title; none leaves it.
        std::optional<std::string> title;
        friend bool operator==(const Validation&, const Validation&) = default;
    };

    static Validation validate(std::string_view action, const State& state);

    // "short (build)", the short version, "build " and the build, or none.
    static std::optional<std::string> versionDescription(
        const std::optional<std::string>& shortVersion, const std::optional<std::string>& build);
    // A mailto address with the subject "Orvane Support", followed by the version in parentheses
    // when there is one.
    static std::optional<std::string> supportMailURL(
        const std::optional<std::string>& shortVersion, const std::optional<std::string>& build);
};

} // namespace OrvaneAppKit
