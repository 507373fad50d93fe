// The seed documents new badges, enclosures and slashes start from: documents of the editor's own
// format in the "Adornments" folder of the editor library's resource bundle, found at run time
// beside the program or in the installed data folders. Lists the badge and enclosure presets
// among them and reads a seed once per process. Main thread only.
#pragma once

#include "OrvaneCore/Document/AdornmentKind.h"
#include "platform/foundation/ResourceBundles.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OrvaneCore {
class OrvaneModelController;
}

namespace OrvaneAppKit::AdornmentSeedLibrary {

// The bundle's folder name, and the environment variable naming a folder to look in first.
inline constexpr std::string_view bundleName = "Orvane_OrvaneAppKit.bundle";
inline constexpr const char* resourceFolderVariable = platform::resourceFolderVariable;
inline constexpr std::string_view seedExtension = ".orv";

struct Preset {
    // The file name without its extension ("badge.plus.circle").
    std::string name;
    std::filesystem::path url;
    OrvaneCore::AdornmentKind kind = OrvaneCore::AdornmentKind::badgePlate;

    // The words after the prefix word, each capitalised ("Plus Circle"); empty with fewer than two.
    std::string title() const;
    // The suffix base of a variant made from it: for an enclosure the name without its prefix
    // word ("circle.fill"), otherwise the whole name.
    std::string nameWithoutPrefix() const;

    friend bool operator==(const Preset&, const Preset&) = default;
};

// The "Adornments" folder of the first bundle found: in the folder the environment variable
// names, beside the running program, in the data folder of its installation prefix
// (../share/orvane), then in the system's data folders (XDG_DATA_DIRS, each with "orvane").
std::optional<std::filesystem::path> adornmentsFolder();
// A folder of the same first bundle found that holds it ("SampleScripts" and the like).
std::optional<std::filesystem::path> bundleResourceFolder(std::string_view name);

std::optional<std::filesystem::path> seedURL(OrvaneCore::AdornmentKind kind);
std::optional<std::filesystem::path> seedURL(
    OrvaneCore::AdornmentKind kind, const std::filesystem::path& folder);

// The documents whose names begin with the prefix (case-sensitive), sorted by name; a prefix with
// a trailing dot keeps the kind seeds out.
std::vector<Preset> presets(std::string_view prefix, OrvaneCore::AdornmentKind kind);
std::vector<Preset> presets(
    std::string_view prefix, OrvaneCore::AdornmentKind kind, const std::filesystem::path& folder);

// The seed read into a controller without undo, shared by every caller asking for the same path;
// nothing when it cannot be read, and then a later call tries again.
std::shared_ptr<OrvaneCore::OrvaneModelController> seedController(const std::filesystem::path& url);

} // namespace OrvaneAppKit::AdornmentSeedLibrary

template<> struct std::hash<OrvaneAppKit::AdornmentSeedLibrary::Preset> {
    std::size_t operator()(const OrvaneAppKit::AdornmentSeedLibrary::Preset& preset) const noexcept
    {
        return std::hash<std::string> {}(preset.name) ^ (std::hash<std::string> {}(preset.url.string()) << 1)
            ^ (static_cast<std::size_t>(preset.kind) << 2);
    }
};
