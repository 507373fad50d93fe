// Writes each built preview catalog into a small bundle of its own below a per-process temporary
// folder and loads it: one live bundle per preview slot (key), the older one deleted once the
// next build of that key has loaded, and everything deleted when the renderer closes or goes
// away. Main thread, but for the builds it prepares (SymbolBuild), which run anywhere and become
// the key's when adopted; file-system failures end in no bundle, never in an error.
#pragma once

#include "OrvaneAppKit/PreviewCatalog/CarBuilder.h"
#include "OrvaneAppKit/PreviewCatalog/LoadedSymbol.h"
#include "OrvaneAppKit/PreviewCatalog/PreviewTemplates.h"
#include "OrvaneAppKit/PreviewCatalog/SymbolBuild.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace OrvaneAppKit {

class CarSymbolPreviewRenderer {
public:
    // Below the system temporary folder: "OrvaneSymbolPreview-" and the process identifier. The
    // first one a process makes also clears the folders of editors that ended without closing
    // their renderers (killed, crashed): a large document's catalog is hundreds of megabytes.
    CarSymbolPreviewRenderer();
    explicit CarSymbolPreviewRenderer(std::filesystem::path root);
    ~CarSymbolPreviewRenderer();
    CarSymbolPreviewRenderer(const CarSymbolPreviewRenderer&) = delete;
    CarSymbolPreviewRenderer& operator=(const CarSymbolPreviewRenderer&) = delete;

    const std::filesystem::path& root() const { return m_root; }
    // The folder of the key's newest bundle.
    std::optional<std::filesystem::path> directory(const std::string& key) const;

    // The catalog in a bundle of the key, named after the build serial; none when any file could
    // not be written, and then nothing of the build is left.
    std::optional<PreviewBundle> writeBundle(
        std::span<const std::uint8_t> catalog, const std::string& key, std::int64_t seed);
    // The bundle's files in the folder, none and nothing left when one could not be written. Any
    // thread: it keeps no record of the folder.
    static std::optional<PreviewBundle> writeBundleFolder(
        std::span<const std::uint8_t> catalog, const std::filesystem::path& directory, std::int64_t seed);

    // The single-symbol road in three steps, so that the build can run away from the main thread:
    // the build of the key under the next serial, its run on any thread, then its adoption, which
    // makes its bundle the key's newest and deletes the older one. None from a build whose run
    // failed or never happened; such a build leaves the key's bundle as it was.
    SymbolBuild prepareSymbol(const std::string& key) const;
    LoadedSymbolRef adopt(SymbolBuild build);

    // The single-symbol road at once: the template patched with the masters under the next serial,
    // its bundle written, the symbol named by the build. None when the template is missing, does
    // not build, or the bundle cannot be written.
    std::optional<LoadedSymbolRef> loadSymbol(const std::vector<CarBuilder::Master>& masters,
        const std::string& key, std::optional<SymbolRenderer> renderer,
        const std::optional<PreviewTemplates::Bytes>& templateData = PreviewTemplates::previewTemplateData());

    // Both symbols of a replace pair in one bundle.
    std::optional<std::pair<LoadedSymbolRef, LoadedSymbolRef>> loadReplacePair(
        const std::vector<CarBuilder::Master>& from, const std::vector<CarBuilder::Master>& to,
        const std::string& key,
        const std::optional<PreviewTemplates::Bytes>& templateData
        = PreviewTemplates::replacePairTemplateData());

    void removeAllBundles();

    // Removes the "OrvaneSymbolPreview-<pid>" folders directly below `temporaryFolder` whose
    // process no longer runs; a folder of a live process, or one not named so, stays.
    static void removeFoldersOfEndedProcesses(const std::filesystem::path& temporaryFolder);

    // The key's letters and digits, of any script, in order.
    static std::string sanitisedKey(std::string_view key);
    // The bundle's property list for a build serial.
    static std::string infoPropertyList(std::int64_t serial);

private:
    std::filesystem::path folder(const std::string& key, std::int64_t seed) const;
    // Makes the folder the key's newest bundle and deletes the one it replaces.
    void keep(const std::string& key, const std::filesystem::path& directory);

    std::filesystem::path m_root;
    std::map<std::string, std::filesystem::path> m_dirs;
    // Tells the builds it prepared whether the renderer is still there.
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

} // namespace OrvaneAppKit
