#include "OrvaneAppKit/Document/AssetCatalogWriter.h"

#include "OrvaneAppKit/Document/SymbolFileExport.h"
#include "OrvaneAppKit/Document/SymbolFileNames.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/UUID.h"

#include <exception>
#include <string_view>
#include <system_error>
#include <utility>

namespace OrvaneAppKit::AssetCatalogWriter {

namespace {

constexpr std::string_view assetCatalogManifest = R"({"info":{"author":"xcode","version":1}})";

// A JSON string: quotes, backslashes and control characters escaped, everything else unchanged.
void appendAssetCatalogString(std::string& out, std::string_view text)
{
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                static constexpr char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[(static_cast<unsigned char>(c) >> 4) & 0xf];
                out += hex[static_cast<unsigned char>(c) & 0xf];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void appendAssetCatalogSymbol(std::string& out, const SymbolEntry& entry, const std::string* locale)
{
    out += R"({"filename":)";
    appendAssetCatalogString(out, entry.fileName);
    out += R"(,"idiom":"universal")";
    if (entry.languageDirection) {
        out += R"(,"language-direction":)";
        appendAssetCatalogString(out, *entry.languageDirection);
    }
    if (locale) {
        out += R"(,"locale":)";
        appendAssetCatalogString(out, *locale);
    }
    out += '}';
}

// A staging or backup folder beside the set, hidden and unique.
std::filesystem::path assetCatalogSibling(
    const std::filesystem::path& catalog, const std::string& name, const char* kind)
{
    return catalog / ("." + name + ".symbolset-" + kind + "-" + platform::UUID::random().uuidString());
}

// Builds the set in a hidden sibling inside the catalog, then swaps it in for the old folder, so
// that a failure at any step leaves the previous set as it was.
void writeSet(const Symbolset& set, const std::filesystem::path& catalog)
{
    const auto folder = catalog / (set.name + ".symbolset");
    const auto staging = assetCatalogSibling(catalog, set.name, "new");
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
    if (!std::filesystem::exists(std::filesystem::symlink_status(folder, error))) {
        std::filesystem::rename(staging, folder);
        return;
    }
    const auto backup = assetCatalogSibling(catalog, set.name, "old");
    std::filesystem::rename(folder, backup);
    std::filesystem::rename(staging, folder, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::rename(backup, folder, ignored);
        throw std::filesystem::filesystem_error("Could not replace the symbol set", folder, error);
    }
    std::error_code ignored;
    std::filesystem::remove_all(backup, ignored);
}

} // namespace

std::string setContents(const Symbolset& set)
{
    std::string out = R"({"info":{"author":"xcode","version":1},"symbols":[)";
    bool first = true;
    for (const auto& entry : set.entries) {
        if (entry.locales.empty()) {
            if (!std::exchange(first, false))
                out += ',';
            appendAssetCatalogSymbol(out, entry, nullptr);
            continue;
        }
        for (const auto& locale : entry.locales) {
            if (!std::exchange(first, false))
                out += ',';
            appendAssetCatalogSymbol(out, entry, &locale);
        }
    }
    out += "]}";
    return out;
}

std::string_view catalogContents()
{
    return assetCatalogManifest;
}

std::vector<OrvaneWarning> write(const std::vector<Symbolset>& sets, const std::filesystem::path& catalog)
{
    std::vector<OrvaneWarning> failures;
    const auto contents = catalog / "Contents.json";
    std::error_code error;
    if (!std::filesystem::exists(contents, error)) {
        try {
            platform::AtomicFile::write(contents, assetCatalogManifest);
        } catch (const std::exception& failure) {
            return {couldNotExport("Contents.json", failure.what())};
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
            failures.push_back(couldNotExport(folderName, failure.what()));
        }
    }
    return failures;
}

} // namespace OrvaneAppKit::AssetCatalogWriter
