// What the symbol-template export panel offers for one document: a scope menu when more than one
// file would be written, the format menu opening on the version the output settings name, and
// the name and kind of destination each scope proposes. The panel itself belongs to the window.
#pragma once

#include "OrvaneCore/Template/SFTemplateVersion.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace OrvaneAppKit {

struct SymbolExportChoices {
    enum class Destination { svgFile, folder };

    struct Naming {
        std::string proposedName;
        Destination destination = Destination::svgFile;
        friend bool operator==(const Naming&, const Naming&) = default;
    };

    // The user's answer.
    struct Answer {
        std::filesystem::path url;
        int formatIndex = 0;
        bool allVariants = false;
    };

    std::string symbolName;
    std::string currentBaseName;
    // Present when an export of all variants would write two files or more.
    std::optional<std::array<std::string, 2>> scopeItems;
    std::array<std::string, 2> formatItems {"SF Symbols 7", "SF Symbols 6 (compatible with macOS 15)"};
    int initialFormatIndex = 0;

    // For the scope chosen (all variants only when the scope menu exists).
    Naming naming(bool allVariants) const;
    static OrvaneCore::SFTemplateVersion templateVersion(int formatIndex);

    // From the document's names and file count and the stored template-version setting.
    static SymbolExportChoices make(std::string symbolName, std::string currentBaseName,
        std::int64_t fileCount, const std::optional<std::string>& storedTemplateVersion);
};

} // namespace OrvaneAppKit
