/*
 * Builds proposed names by adding a fixed suffix per kind to the name as given, unchecked, so an
 * empty base name yields just ".svg".
 */
#include "OrvaneAppKit/Document/ExportNames.h"

namespace OrvaneAppKit {

std::string ExportNames::fileName(std::string_view baseName, ExportKind kind)
{
    std::string name(baseName);
    switch (kind) {
    case ExportKind::symbolTemplate:
        return name + ".svg";
    case ExportKind::plainSVG:
        return name + "-plain.svg";
    case ExportKind::pdf:
        return name + ".pdf";
    case ExportKind::png:
        return name + ".png";
    }
    // Reached only by a value outside the four enumerators; the name then goes back with no
    // extension.
    return name;
}

std::string ExportNames::folderName(std::string_view name, ExportKind kind)
{
    std::string folder(name);
    switch (kind) {
    case ExportKind::symbolTemplate:
        return folder;
    case ExportKind::plainSVG:
        return folder + "-svg";
    case ExportKind::pdf:
        return folder + "-pdf";
    case ExportKind::png:
        return folder + "-png";
    }
    return folder;
}

} // namespace OrvaneAppKit
