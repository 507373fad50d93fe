// Writes symbol sets into an asset catalog: the catalog's own "Contents.json" when it has none, and
// per set a folder "<name>.symbolset" holding its template files and a "Contents.json" listing
// them with their language direction and locales. A set replaces what an earlier sync wrote into
// the folder of the same name (its manifest and the files it lists), and only once the new one is
// complete; whatever else the folder holds is kept. Names that are not one plain folder entry are
// refused, so nothing outside the catalog is ever written or removed.
#pragma once

#include "OrvaneAppKit/CompileStore/OrvaneWarning.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OrvaneAppKit::AssetCatalogWriter {

struct SymbolFile {
    std::string fileName;
    std::string svg;
};

struct SymbolEntry {
    std::string fileName;
    std::optional<std::string> languageDirection;
    std::vector<std::string> locales;
};

struct Symbolset {
    std::string name;
    std::vector<SymbolFile> files;
    std::vector<SymbolEntry> entries;
};

// The set's manifest: one line of compact JSON, one symbol object per entry and locale.
std::string setContents(const Symbolset& set);
// What a catalog without a manifest gets.
std::string_view catalogContents();

// One row per set (or file) that could not be written; empty when everything was. A missing
// catalog manifest that cannot be written stops everything with one row.
std::vector<OrvaneWarning> write(const std::vector<Symbolset>& sets, const std::filesystem::path& catalog);

} // namespace OrvaneAppKit::AssetCatalogWriter
