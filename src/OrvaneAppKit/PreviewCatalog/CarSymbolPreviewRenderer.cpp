/*
 * Keeps preview bundles in folders below one root and remembers the current folder for each key. A
 * single symbol goes through prepareSymbol, the build's run and adopt, while a replace pair is
 * built and written here directly; both end in keep, which records the new folder and deletes the
 * one it replaces. The root itself is deleted with the renderer. By default its name carries the
 * process id, by which a later process recognises and removes folders left behind.
 */
#include "OrvaneAppKit/PreviewCatalog/CarSymbolPreviewRenderer.h"

#include "OrvaneAppKit/PreviewCatalog/PreviewBundleFolder.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/UTF8.h"
#include "platform/text/UnicodeProperties.h"

#include <cerrno>
#include <charconv>
#include <fstream>
#include <mutex>
#include <signal.h>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace OrvaneAppKit {

namespace {

// Deletion is best effort: the error_code overload doesn't throw for a folder that is missing or
// can't be removed.
void removeQuietly(const std::filesystem::path& path)
{
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

// Shared by the constructor, which appends the process id, and the sweep, which parses it back;
// the two have to agree on the form, as in "OrvaneSymbolPreview-4321".
constexpr std::string_view folderPrefix = "OrvaneSymbolPreview-";

} // namespace

CarSymbolPreviewRenderer::CarSymbolPreviewRenderer()
    : CarSymbolPreviewRenderer(
        std::filesystem::temp_directory_path() / (std::string(folderPrefix) + std::to_string(::getpid())))
{
    // The sweep runs once per process, however many renderers are made this way.
    static std::once_flag swept;
    std::call_once(swept, [this] { removeFoldersOfEndedProcesses(m_root.parent_path()); });
}

void CarSymbolPreviewRenderer::removeFoldersOfEndedProcesses(const std::filesystem::path& temporaryFolder)
{
    std::error_code error;
    std::filesystem::directory_iterator entries(temporaryFolder, error);
    if (error)
        return;
    // Paths are gathered first and deleted after the loop, as it is unspecified whether a
    // directory iterator notices entries removed while it runs.
    std::vector<std::filesystem::path> ended;
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(folderPrefix) || !entry.is_directory(error))
            continue;
        const std::string_view digits = std::string_view(name).substr(folderPrefix.size());
        pid_t pid = 0;
        const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
        // The whole rest of the name must be a number, so "12a" is skipped. Zero and negative
        // values are refused because kill would take them as process groups.
        if (failure != std::errc {} || end != digits.data() + digits.size() || pid <= 0 || pid == ::getpid())
            continue;
        // Only a process that is certainly gone: one of another user answers EPERM and keeps its
        // folder.
        if (::kill(pid, 0) == -1 && errno == ESRCH)
            ended.push_back(entry.path());
    }
    for (const auto& path : ended)
        removeQuietly(path);
}

// Uses the root as given and sweeps nothing. The destructor deletes the whole root, so it must
// hold nothing else of value.
CarSymbolPreviewRenderer::CarSymbolPreviewRenderer(std::filesystem::path root)
    : m_root(std::move(root))
{
}

CarSymbolPreviewRenderer::~CarSymbolPreviewRenderer()
{
    // First, so that a build still running learns the folder has no owner any more.
    m_alive.reset();
    removeQuietly(m_root);
}

std::optional<std::filesystem::path> CarSymbolPreviewRenderer::directory(const std::string& key) const
{
    const auto found = m_dirs.find(key);
    if (found == m_dirs.end())
        return std::nullopt;
    return found->second;
}

// Keeps only letters and characters with a numeric value, so no separator or dot reaches the
// folder name: "a/b.1" becomes "ab1". Different keys can end up equal here; the number added by
// folder() tells their folders apart.
std::string CarSymbolPreviewRenderer::sanitisedKey(std::string_view key)
{
    std::string result;
    for (std::size_t index = 0; index < key.size();) {
        const auto decoded = platform::UTF8::decodeNext(key, index);
        if (decoded.wellFormed
            && (platform::UnicodeProperties::isLetter(decoded.codePoint)
                || platform::UnicodeProperties::hasNumericValue(decoded.codePoint)))
            result.append(key.substr(index, decoded.length));
        index += decoded.length;
    }
    return result;
}

std::string CarSymbolPreviewRenderer::infoPropertyList(std::int64_t serial)
{
    return PreviewBundleFolder::infoPropertyList(serial);
}

// Key "star.fill" with seed 7 gives the folder "starfill-7" below the root.
std::filesystem::path CarSymbolPreviewRenderer::folder(const std::string& key, std::int64_t seed) const
{
    return m_root / (sanitisedKey(key) + "-" + std::to_string(seed));
}

std::optional<PreviewBundle> CarSymbolPreviewRenderer::writeBundleFolder(
    std::span<const std::uint8_t> catalog, const std::filesystem::path& directory, std::int64_t seed)
{
    return PreviewBundleFolder::write(catalog, directory, seed);
}

void CarSymbolPreviewRenderer::keep(const std::string& key, const std::filesystem::path& directory)
{
    auto previous = directory;
    // After the swap the map holds the new folder and previous the old one, which is empty for a
    // key seen for the first time. A folder written again under the same path must not be deleted.
    std::swap(previous, m_dirs[key]);
    if (!previous.empty() && previous != directory)
        removeQuietly(previous);
}

std::optional<PreviewBundle> CarSymbolPreviewRenderer::writeBundle(
    std::span<const std::uint8_t> catalog, const std::string& key, std::int64_t seed)
{
    const auto directory = folder(key, seed);
    auto bundle = writeBundleFolder(catalog, directory, seed);
    // Recorded only once written, so a failed write leaves the key's earlier bundle in place.
    if (bundle)
        keep(key, directory);
    return bundle;
}

// Changes nothing in the renderer; the key keeps its present folder until adopt is called with the
// finished build.
SymbolBuild CarSymbolPreviewRenderer::prepareSymbol(const std::string& key) const
{
    const std::int64_t serial = PreviewTemplates::nextBuildSerial();
    return SymbolBuild(m_root, key, serial, folder(key, serial), m_alive);
}

// Takes the build by value, so it ends with this call. Ownership has to be cleared before that, or
// its end would delete the folder just recorded. A build without a symbol is not recorded and
// keeps its ownership.
LoadedSymbolRef CarSymbolPreviewRenderer::adopt(SymbolBuild build)
{
    if (!build.symbol())
        return nullptr;
    // The bundle is the renderer's from here on: the build no longer deletes it.
    build.m_ownsDirectory = false;
    keep(build.key(), build.directory());
    return build.symbol();
}

// Empty when there is no template or the run fails, and the key's earlier bundle then stays.
std::optional<LoadedSymbolRef> CarSymbolPreviewRenderer::loadSymbol(
    const std::vector<CarBuilder::Master>& masters, const std::string& key,
    std::optional<SymbolRenderer> renderer, const std::optional<PreviewTemplates::Bytes>& templateData)
{
    if (!templateData)
        return std::nullopt;
    auto build = prepareSymbol(key);
    if (!build.run(masters, std::move(renderer), templateData))
        return std::nullopt;
    return adopt(std::move(build));
}

// Both symbols live in one catalog and so share one bundle and one folder under the key; they
// differ only in the name by which each is found.
std::optional<std::pair<LoadedSymbolRef, LoadedSymbolRef>> CarSymbolPreviewRenderer::loadReplacePair(
    const std::vector<CarBuilder::Master>& from, const std::vector<CarBuilder::Master>& to,
    const std::string& key, const std::optional<PreviewTemplates::Bytes>& templateData)
{
    if (!templateData)
        return std::nullopt;
    const std::int64_t serial = PreviewTemplates::nextBuildSerial();
    auto built = CarBuilder::buildPair(*templateData, from, to, serial);
    if (!built)
        return std::nullopt;
    auto bundle = writeBundle(built->car, key, serial);
    if (!bundle)
        return std::nullopt;
    return std::pair {std::make_shared<const LoadedSymbol>(
                          LoadedSymbol {*bundle, std::move(built->fromName), std::nullopt}),
        std::make_shared<const LoadedSymbol>(LoadedSymbol {*bundle, std::move(built->toName), std::nullopt})};
}

void CarSymbolPreviewRenderer::removeAllBundles()
{
    removeQuietly(m_root);
    // The recorded paths no longer exist, so directory() must stop returning them.
    m_dirs.clear();
}

} // namespace OrvaneAppKit
