#include "OrvaneAppKit/Document/AssetCatalogWriter.h"

#include "OrvaneAppKit/Document/SymbolFileExport.h"
#include "OrvaneAppKit/Document/SymbolFileNames.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/UUID.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <system_error>

namespace OrvaneAppKit::AssetCatalogWriter {

namespace {

nlohmann::json info()
{
    return {{"author", "xcode"}, {"version", 1}};
}

std::string setContents(const Symbolset& set)
{
    auto symbols = nlohmann::json::array();
    for (const auto& entry : set.entries) {
        nlohmann::json symbol {{"filename", entry.fileName}, {"idiom", "universal"}};
        if (entry.languageDirection)
            symbol["language-direction"] = *entry.languageDirection;
        if (entry.locales.empty()) {
            symbols.push_back(symbol);
            continue;
        }
        for (const auto& locale : entry.locales) {
            auto localised = symbol;
            localised["locale"] = locale;
            symbols.push_back(std::move(localised));
        }
    }
    return nlohmann::json {{"info", info()}, {"symbols", symbols}}.dump(
        2, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Builds the set in a hidden sibling inside the catalog, then swaps it in for the old folder.
void writeSet(const Symbolset& set, const std::filesystem::path& catalog)
{
    const auto folder = catalog / (set.name + ".symbolset");
    const auto staging = catalog / ("." + set.name + ".symbolset-" + platform::UUID::random().uuidString());
    struct Cleanup {
        const std::filesystem::path& path;
        ~Cleanup()
        {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } cleanup {staging};
    std::filesystem::create_directory(staging);
    platform::AtomicFile::write(staging / "Contents.json", setContents(set));
    for (const auto& file : set.files)
        platform::AtomicFile::write(staging / file.fileName, file.svg);
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    if (error)
        throw std::filesystem::filesystem_error("Could not replace the symbol set", folder, error);
    std::filesystem::rename(staging, folder);
}

} // namespace

std::vector<OrvaneWarning> write(const std::vector<Symbolset>& sets, const std::filesystem::path& catalog)
{
    std::vector<OrvaneWarning> failures;
    const auto contents = catalog / "Contents.json";
    std::error_code error;
    if (!std::filesystem::exists(contents, error)) {
        try {
            std::filesystem::create_directories(catalog);
            platform::AtomicFile::write(contents, nlohmann::json {{"info", info()}}.dump(2));
        } catch (const std::exception& failure) {
            return {couldNotExport(catalog.filename().string(), failure.what())};
        }
    }
    for (const auto& set : sets) {
        const auto folderName = set.name + ".symbolset";
        if (!isSafeFileName(set.name) || !isSafeFileName(folderName) || set.name.front() == '.') {
            failures.push_back(couldNotExport(set.name, unsafeNameDetail(set.name)));
            continue;
        }
        bool namesAreSafe = true;
        for (const auto& file : set.files) {
            if (!isSafeFileName(file.fileName) || file.fileName == "Contents.json") {
                failures.push_back(couldNotExport(file.fileName, unsafeNameDetail(file.fileName)));
                namesAreSafe = false;
            }
        }
        if (!namesAreSafe)
            continue;
        try {
            writeSet(set, catalog);
        } catch (const std::exception& failure) {
            failures.push_back(couldNotExport(set.name, failure.what()));
        }
    }
    return failures;
}

} // namespace OrvaneAppKit::AssetCatalogWriter
