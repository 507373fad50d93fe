/*
 * Lays out a bundle folder on disk: the directories first, then the catalog, then the property
 * list, then a check that both files are there. A failing step makes the inner lambda return
 * false, and a single cleanup at the end of write answers for all of them. The serial goes into
 * both the returned identifier and the property list, and the two must be spelled alike.
 */
#include "OrvaneAppKit/PreviewCatalog/PreviewBundleFolder.h"

#include "platform/foundation/AtomicFile.h"

#include <exception>
#include <fstream>
#include <string_view>
#include <system_error>

namespace OrvaneAppKit::PreviewBundleFolder {

std::string infoPropertyList(std::int64_t serial)
{
    // Key and value go in unescaped, so they must hold no XML markup characters; the literals and
    // the decimal serial used below do not.
    const auto entry = [](std::string_view key, const std::string& value) {
        return "\t<key>" + std::string(key) + "</key>\n\t<string>" + value + "</string>\n";
    };
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n"
        + entry("CFBundleIdentifier", "com.orvane.symbolpreview.b" + std::to_string(serial))
        + entry("CFBundleName", "SymbolPreview") + entry("CFBundlePackageType", "BNDL")
        + entry("CFBundleInfoDictionaryVersion", "6.0") + "</dict>\n</plist>\n";
}

std::optional<PreviewBundle> write(
    std::span<const std::uint8_t> catalog, const std::filesystem::path& directory, std::int64_t seed)
{
    const PreviewBundle bundle {
        directory / "Preview.bundle", "com.orvane.symbolpreview.b" + std::to_string(seed)};
    const auto written = [&] {
        std::error_code error;
        // Creates the missing parents too, including the given folder and those above it.
        std::filesystem::create_directories(bundle.catalogPath().parent_path(), error);
        if (error)
            return false;
        {
            std::ofstream file(bundle.catalogPath(), std::ios::binary | std::ios::trunc);
            file.write(
                reinterpret_cast<const char*>(catalog.data()), static_cast<std::streamsize>(catalog.size()));
            if (!file)
                return false;
        }
        // The atomic write reports failure by throwing; it is caught here so that it ends in the
        // same cleanup as the other failures.
        try {
            platform::AtomicFile::write(bundle.infoPath(), infoPropertyList(seed));
        } catch (const std::exception&) {
            return false;
        }
        // Loading the bundle: both of its files are in place.
        return std::filesystem::is_regular_file(bundle.catalogPath(), error)
            && std::filesystem::is_regular_file(bundle.infoPath(), error);
    };
    if (!written()) {
        std::error_code ignored;
        // Removes the whole given folder, not just the bundle inside it, so the caller must pass a
        // folder that holds nothing else. Parents created above it stay.
        std::filesystem::remove_all(directory, ignored);
        return std::nullopt;
    }
    return bundle;
}

} // namespace OrvaneAppKit::PreviewBundleFolder
