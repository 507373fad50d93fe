/*
 * Carries one symbol build from its reserved folder to a loaded symbol, and cleans up after it.
 * The folder belongs to the build once run has succeeded; from then on the destructor, or an
 * assignment over the build, deletes it unless the ownership flag has been given up. Moving hands
 * that flag on with the rest, so two builds never delete the same folder.
 */
#include "OrvaneAppKit/PreviewCatalog/SymbolBuild.h"

#include "OrvaneAppKit/PreviewCatalog/PreviewBundleFolder.h"

#include <system_error>
#include <utility>

namespace OrvaneAppKit {

SymbolBuild::SymbolBuild(std::filesystem::path root, std::string key, std::int64_t serial,
    std::filesystem::path directory, std::weak_ptr<const bool> rendererAlive)
    : m_root(std::move(root))
    , m_key(std::move(key))
    , m_serial(serial)
    , m_directory(std::move(directory))
    , m_rendererAlive(std::move(rendererAlive))
{
}

SymbolBuild::SymbolBuild(SymbolBuild&& other) noexcept
    : m_root(std::move(other.m_root))
    , m_key(std::move(other.m_key))
    , m_serial(other.m_serial)
    , m_directory(std::move(other.m_directory))
    , m_rendererAlive(std::move(other.m_rendererAlive))
    , m_symbol(std::move(other.m_symbol))
    , m_ownsDirectory(std::exchange(other.m_ownsDirectory, false))
{
}

SymbolBuild& SymbolBuild::operator=(SymbolBuild&& other) noexcept
{
    // Without this, a self-assignment would delete the build's own folder in the next step.
    if (this == &other)
        return *this;
    // Must come before the members are overwritten, since it needs the old folder, root and
    // renderer link.
    removeWritten();
    m_root = std::move(other.m_root);
    m_key = std::move(other.m_key);
    m_serial = other.m_serial;
    m_directory = std::move(other.m_directory);
    m_rendererAlive = std::move(other.m_rendererAlive);
    m_symbol = std::move(other.m_symbol);
    m_ownsDirectory = std::exchange(other.m_ownsDirectory, false);
    return *this;
}

SymbolBuild::~SymbolBuild()
{
    removeWritten();
}

void SymbolBuild::removeWritten()
{
    // Taking the flag while testing it makes a second call do nothing, and a moved-from build
    // stops here before its emptied paths are used.
    if (!std::exchange(m_ownsDirectory, false))
        return;
    std::error_code ignored;
    std::filesystem::remove_all(m_directory, ignored);
    // A renderer that went away while this bundle was being written left its folder behind; it
    // goes once empty.
    if (m_rendererAlive.expired())
        std::filesystem::remove(m_root, ignored);
}

bool SymbolBuild::run(const std::vector<CarBuilder::Master>& masters, std::optional<SymbolRenderer> renderer,
    const std::optional<PreviewTemplates::Bytes>& templateData)
{
    // A build that already holds a symbol refuses another run and keeps its first result.
    if (!templateData || m_symbol)
        return false;
    auto built = CarBuilder::build(*templateData, masters, m_serial);
    if (!built)
        return false;
    // The same serial names the catalog's build and the bundle. A failed write has already removed
    // the folder, so ownership is claimed only after it succeeds.
    auto bundle = PreviewBundleFolder::write(built->car, m_directory, m_serial);
    if (!bundle)
        return false;
    m_ownsDirectory = true;
    m_symbol = std::make_shared<const LoadedSymbol>(
        LoadedSymbol {std::move(*bundle), std::move(built->facetName), std::move(renderer)});
    return true;
}

} // namespace OrvaneAppKit
