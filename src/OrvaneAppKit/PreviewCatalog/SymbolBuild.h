// One build of a preview symbol that may run away from the main thread. The renderer makes it on
// the main thread with its key, its build serial and the folder its bundle goes to; run on any
// thread, it patches the template with the masters and writes the bundle into that folder, and it
// touches nothing of the renderer. The bundle becomes the key's only once the renderer adopts the
// build on the main thread; a build dropped before that deletes what it wrote, on whichever thread
// drops it.
#pragma once

#include "OrvaneAppKit/PreviewCatalog/CarBuilder.h"
#include "OrvaneAppKit/PreviewCatalog/LoadedSymbol.h"
#include "OrvaneAppKit/PreviewCatalog/PreviewTemplates.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OrvaneAppKit {

class SymbolBuild {
public:
    SymbolBuild(SymbolBuild&& other) noexcept;
    SymbolBuild& operator=(SymbolBuild&& other) noexcept;
    ~SymbolBuild();
    SymbolBuild(const SymbolBuild&) = delete;
    SymbolBuild& operator=(const SymbolBuild&) = delete;

    const std::string& key() const { return m_key; }
    std::int64_t serial() const { return m_serial; }
    // The folder the bundle is written into.
    const std::filesystem::path& directory() const { return m_directory; }

    // Builds the catalog and writes its bundle; false, with nothing left on disk, when the
    // template is missing, does not build, or the bundle cannot be written. Runs once.
    bool run(const std::vector<CarBuilder::Master>& masters, std::optional<SymbolRenderer> renderer,
        const std::optional<PreviewTemplates::Bytes>& templateData);
    // The symbol once run; none before, or after a run that failed.
    const LoadedSymbolRef& symbol() const { return m_symbol; }

private:
    friend class CarSymbolPreviewRenderer;
    SymbolBuild(std::filesystem::path root, std::string key, std::int64_t serial,
        std::filesystem::path directory, std::weak_ptr<const bool> rendererAlive);
    void removeWritten();

    std::filesystem::path m_root;
    std::string m_key;
    std::int64_t m_serial = 0;
    std::filesystem::path m_directory;
    // Expires with the renderer, whose folder is then left to whoever wrote into it last.
    std::weak_ptr<const bool> m_rendererAlive;
    LoadedSymbolRef m_symbol;
    // Whether the folder holds a bundle nobody has adopted.
    bool m_ownsDirectory = false;
};

} // namespace OrvaneAppKit
