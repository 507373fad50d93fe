#include "OrvaneAppKit/Document/AssetCatalogWriter.h"

#include "OrvaneAppKit/Document/SymbolFileExport.h"
#include "OrvaneAppKit/Document/SymbolFileNames.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/UUID.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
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

// The entries of an existing set that a sync wrote: its manifest and the regular files the manifest
// lists. Anything else in the folder was put there by someone else and is carried over untouched.
std::set<std::string, std::less<>> ownedSetEntries(const std::filesystem::path& folder)
{
    std::set<std::string, std::less<>> owned;
    std::error_code error;
    const auto manifest = folder / "Contents.json";
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(manifest, error)))
        return owned;
    owned.insert("Contents.json");
    // A manifest is a few lines per symbol; one far larger is none this writer made.
    constexpr std::uintmax_t largestManifest = 4 << 20;
    if (std::filesystem::file_size(manifest, error) > largestManifest || error)
        return owned;
    std::ifstream stream(manifest, std::ios::binary);
    const auto json = nlohmann::json::parse(stream, nullptr, false);
    const auto symbols = json.is_object() ? json.find("symbols") : json.end();
    if (symbols == json.end() || !symbols->is_array())
        return owned;
    for (const auto& symbol : *symbols) {
        const auto name = symbol.is_object() ? symbol.find("filename") : symbol.end();
        if (name != symbol.end() && name->is_string() && isSafeFileName(name->get_ref<const std::string&>()))
            owned.insert(name->get<std::string>());
    }
    return owned;
}

// What of the existing folder stays: every entry but the owned regular files. A name the new set
// writes itself cannot stay, so the set is refused rather than overwrite it.
std::vector<std::string> keptSetEntries(const Symbolset& set, const std::filesystem::path& folder)
{
    const auto owned = ownedSetEntries(folder);
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const auto name = entry.path().filename().string();
        if (owned.contains(name) && entry.symlink_status().type() == std::filesystem::file_type::regular)
            continue;
        const bool written = name == "Contents.json"
            || std::any_of(
                set.files.begin(), set.files.end(), [&](const auto& file) { return file.fileName == name; });
        if (written) {
            throw std::runtime_error("\u201c" + set.name + ".symbolset\u201d holds \u201c" + name
                + "\u201d, which no sync wrote, so the set was left as it is. Move that item out of the "
                  "folder and sync again.");
        }
        kept.push_back(name);
    }
    return kept;
}

// Moves the named entries from one folder to another; on a failure, those already moved go back and
// the error is thrown. `restored` stays true only while `to` holds none of them.
void moveSetEntries(const std::vector<std::string>& names, const std::filesystem::path& from,
    const std::filesystem::path& to, bool& restored)
{
    restored = names.empty();
    for (std::size_t index = 0; index < names.size(); ++index) {
        std::error_code error;
        std::filesystem::rename(from / names[index], to / names[index], error);
        if (!error)
            continue;
        restored = true;
        for (std::size_t back = 0; back < index; ++back) {
            std::error_code failed;
            std::filesystem::rename(to / names[back], from / names[back], failed);
            restored = restored && !failed;
        }
        throw std::filesystem::filesystem_error(
            "Could not keep an item of the symbol set", from / names[index], error);
    }
}

// Builds the set in a hidden sibling inside the catalog, then swaps it in for the old folder, so
// that a failure at any step leaves the previous set as it was. Of the old folder, only what a sync
// wrote is replaced: everything else moves into the new folder unchanged.
void writeSet(const Symbolset& set, const std::filesystem::path& catalog)
{
    const auto folder = catalog / (set.name + ".symbolset");
    const auto staging = assetCatalogSibling(catalog, set.name, "new");
    struct Cleanup {
        const std::filesystem::path& path;
        // Cleared while the staging folder holds items of the old set, which must never be deleted.
        bool active = true;
        ~Cleanup()
        {
            std::error_code ignored;
            if (active)
                std::filesystem::remove_all(path, ignored);
        }
    } cleanup {staging};
    std::filesystem::create_directory(staging);
    platform::AtomicFile::write(staging / "Contents.json", setContents(set));
    for (const auto& file : set.files)
        platform::AtomicFile::write(staging / file.fileName, file.svg);

    std::error_code error;
    const auto existing = std::filesystem::symlink_status(folder, error);
    if (!std::filesystem::exists(existing)) {
        std::filesystem::rename(staging, folder);
        return;
    }
    if (!std::filesystem::is_directory(existing)) {
        throw std::runtime_error("\u201c" + set.name
            + ".symbolset\u201d in the catalog is not a folder, so it was left as it is.");
    }
    const auto kept = keptSetEntries(set, folder);
    const auto backup = assetCatalogSibling(catalog, set.name, "old");
    std::filesystem::rename(folder, backup);
    // From here the staging folder may hold items of the user's; it is removed only without them.
    cleanup.active = kept.empty();
    try {
        moveSetEntries(kept, backup, staging, cleanup.active);
    } catch (...) {
        std::error_code ignored;
        std::filesystem::rename(backup, folder, ignored);
        throw;
    }
    std::filesystem::rename(staging, folder, error);
    if (error) {
        // Whatever cannot go back stays where it is rather than being removed with the staging.
        std::error_code ignored;
        try {
            bool unused = false;
            moveSetEntries(kept, staging, backup, unused);
            cleanup.active = true;
        } catch (const std::exception&) {
            cleanup.active = false;
        }
        std::filesystem::rename(backup, folder, ignored);
        throw std::filesystem::filesystem_error("Could not replace the symbol set", folder, error);
    }
    // The backup now holds only what an earlier sync wrote.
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
