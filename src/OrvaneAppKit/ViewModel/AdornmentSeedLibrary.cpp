/*
 * Finds seed files on disk, lists the presets among them and loads seeds into controllers. The
 * overloads without a folder look up the "Adornments" folder and pass it to those that take one.
 * The resulting path leads to seedController, which reads the package on the first request and
 * answers later ones from a cache keyed by that path. A missing folder or unreadable file shows as
 * an empty result, not as an exception.
 */
#include "OrvaneAppKit/ViewModel/AdornmentSeedLibrary.h"

#include "OrvaneCore/Package/OrvaneModelController.h"
#include "platform/foundation/FileWrapper.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/ProgrammerError.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <system_error>

namespace OrvaneAppKit::AdornmentSeedLibrary {

namespace {

// Empty words are dropped, so "badge..plus." gives "badge" and "plus". Callers rely on this when
// they take a word's first character.
std::vector<std::string> nameWords(std::string_view name)
{
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start <= name.size()) {
        const auto dot = name.find('.', start);
        const auto end = dot == std::string_view::npos ? name.size() : dot;
        if (end > start)
            words.emplace_back(name.substr(start, end - start));
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    return words;
}

bool isFolder(const std::filesystem::path& path)
{
    // With an error code passed in, a missing or inaccessible path counts as no folder and doesn't
    // throw.
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// These have to match the names makeAdornmentSeedDocuments gives the three kind seeds.
std::string_view seedName(OrvaneCore::AdornmentKind kind)
{
    switch (kind) {
    case OrvaneCore::AdornmentKind::slash:
        return "slash";
    case OrvaneCore::AdornmentKind::badgePlate:
        return "badgePlate";
    case OrvaneCore::AdornmentKind::enclosure:
        break;
    }
    return "enclosure";
}

// Seeds are read once and kept for the process, whoever asks.
std::map<std::filesystem::path, std::shared_ptr<OrvaneCore::OrvaneModelController>>& seedCache()
{
    // Created on first use and not guarded by a lock, so access has to stay on one thread.
    static std::map<std::filesystem::path, std::shared_ptr<OrvaneCore::OrvaneModelController>> cache;
    return cache;
}

} // namespace

std::string Preset::title() const
{
    const auto words = nameWords(name);
    if (words.size() < 2)
        return {};
    std::string title;
    for (std::size_t index = 1; index < words.size(); ++index) {
        if (!title.empty())
            title += ' ';
        std::string word = words[index];
        // The cast is needed because toupper is undefined for negative values, which a plain char
        // can hold.
        word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
        title += word;
    }
    return title;
}

// "enclosure.circle" becomes "circle", and a bare "enclosure" becomes empty.
std::string Preset::nameWithoutPrefix() const
{
    if (kind != OrvaneCore::AdornmentKind::enclosure)
        return name;
    const auto words = nameWords(name);
    std::string rest;
    for (std::size_t index = 1; index < words.size(); ++index) {
        if (!rest.empty())
            rest += '.';
        rest += words[index];
    }
    return rest;
}

std::optional<std::filesystem::path> bundleResourceFolder(std::string_view name)
{
    for (const auto& bundle : platform::resourceBundleCandidates(bundleName)) {
        // A bundle that lacks this folder is passed over and the next candidate is tried.
        // Normalising the path keeps its spelling uniform, which matters because seeds are cached
        // by path.
        auto folder = bundle / name;
        if (isFolder(folder))
            return folder.lexically_normal();
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> adornmentsFolder()
{
    return bundleResourceFolder("Adornments");
}

std::optional<std::filesystem::path> seedURL(OrvaneCore::AdornmentKind kind)
{
    const auto folder = adornmentsFolder();
    return folder ? seedURL(kind, *folder) : std::nullopt;
}

std::optional<std::filesystem::path> seedURL(
    OrvaneCore::AdornmentKind kind, const std::filesystem::path& folder)
{
    std::string file(seedName(kind));
    file += seedExtension;
    auto url = folder / file;
    std::error_code error;
    if (!std::filesystem::exists(url, error))
        return std::nullopt;
    return url;
}

std::vector<Preset> presets(std::string_view prefix, OrvaneCore::AdornmentKind kind)
{
    const auto folder = adornmentsFolder();
    return folder ? presets(prefix, kind, *folder) : std::vector<Preset> {};
}

std::vector<Preset> presets(
    std::string_view prefix, OrvaneCore::AdornmentKind kind, const std::filesystem::path& folder)
{
    if (!platform::MainQueue::isOnMainThread())
        platform::programmerError("OrvaneAppKit", "adornment presets were read off the main thread");
    std::vector<Preset> found;
    std::error_code error;
    // A folder that can't be opened gives an empty list, and an error part way ends the loop with
    // the presets found so far.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const auto& url = entry->path();
        if (url.extension() != seedExtension)
            continue;
        // Only the last extension is removed, so the inner dots of "badge.plus.orv" survive as
        // "badge.plus".
        std::string name = url.stem().string();
        if (name.starts_with(prefix))
            found.push_back({std::move(name), url, kind});
    }
    // Directory iteration has no defined order.
    std::ranges::sort(found, {}, &Preset::name);
    return found;
}

std::shared_ptr<OrvaneCore::OrvaneModelController> seedController(const std::filesystem::path& url)
{
    // The key is the path as given, so two spellings of one file are read and kept separately.
    auto& cache = seedCache();
    if (const auto cached = cache.find(url); cached != cache.end())
        return cached->second;
    auto controller = OrvaneCore::OrvaneModelController::create(nullptr);
    try {
        const auto package = platform::FileWrapper::read(url);
        if (!controller->read(package))
            return nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
    // Reached only after a complete read, so a half-filled controller never enters the cache.
    // Callers get the same object each time, and a change made through one would show for all.
    cache.emplace(url, controller);
    return controller;
}

} // namespace OrvaneAppKit::AdornmentSeedLibrary
