// The names the export panels propose, one per kind of export, so that exporting every kind into
// one folder asks to replace nothing: the symbol template keeps the symbol's own name (its files
// are what scripts and asset catalogs name), each artwork kind says what it is, and the Android
// drawables have their resource name ("ic_star") already.
#pragma once

#include <string>
#include <string_view>

namespace OrvaneAppKit {

enum class ExportKind { symbolTemplate, plainSVG, pdf, png };

struct ExportNames {
    // The single file of the current variant and weight: "star.svg" for the template,
    // "star-plain.svg", "star.pdf" and "star.png" for the artwork.
    static std::string fileName(std::string_view baseName, ExportKind kind);
    // The folder an export of every variant or weight makes: "star" for the templates, "star-svg",
    // "star-pdf" and "star-png" for the artwork.
    static std::string folderName(std::string_view name, ExportKind kind);
};

} // namespace OrvaneAppKit
