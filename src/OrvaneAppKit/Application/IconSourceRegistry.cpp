#include "OrvaneAppKit/Application/IconSourceRegistry.h"

#include "platform/foundation/JSONSerialization.h"
#include "platform/foundation/MainQueue.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

namespace OrvaneAppKit {

namespace fs = std::filesystem;

namespace {

std::string lowercased(std::string text)
{
    for (char& character : text)
        character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    return text;
}

fs::path homeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    return ".";
}

// An absolute path from the environment, else none (the XDG rules ignore relative ones).
std::optional<fs::path> absoluteFrom(const std::string& text)
{
    fs::path path(text);
    if (text.empty() || !path.is_absolute())
        return std::nullopt;
    return path;
}

std::optional<platform::JSONValue> readManifest(const fs::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        return std::nullopt;
    std::ostringstream text;
    text << stream.rdbuf();
    try {
        auto value = platform::JSONSerialization::parse(text.str());
        if (value.is_object())
            return value;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

std::string textField(const platform::JSONValue& manifest, const char* key)
{
    const auto found = manifest.find(key);
    return found != manifest.end() && found->is_string() ? found->get<std::string>() : std::string {};
}

} // namespace

IconSourceRegistry::IconSourceRegistry(std::vector<fs::path> folders)
    : m_folders(std::move(folders))
{
}

IconSourceRegistry& IconSourceRegistry::shared()
{
    static IconSourceRegistry registry;
    return registry;
}

std::vector<fs::path> IconSourceRegistry::standardFolders()
{
    std::vector<fs::path> roots;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    roots.push_back(absoluteFrom(dataHome ? dataHome : "").value_or(homeFolder() / ".local" / "share"));
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    std::string list = dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share";
    std::stringstream entries(list);
    for (std::string entry; std::getline(entries, entry, ':');)
        if (auto root = absoluteFrom(entry))
            roots.push_back(*root);
    std::vector<fs::path> folders;
    for (const auto& root : roots)
        folders.push_back(root / "orvane" / "extensions" / extensionPointIdentifier);
    return folders;
}

std::vector<IconSourceRegistry::Source> IconSourceRegistry::discover(const std::vector<fs::path>& folders)
{
    std::vector<Source> found;
    std::set<std::string> seen;
    for (const auto& folder : folders) {
        std::error_code error;
        std::vector<fs::path> manifests;
        for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
            if (entry->path().extension() == ".json")
                manifests.push_back(entry->path());
        // Within one folder the file names decide which manifest of a source comes first.
        std::sort(manifests.begin(), manifests.end());
        for (const auto& file : manifests) {
            const auto manifest = readManifest(file);
            if (!manifest)
                continue;
            const std::string id = textField(*manifest, "bundleIdentifier");
            if (id.empty() || id == replacedSourceIdentifier || seen.contains(id))
                continue;
            const auto enabled = manifest->find("enabled");
            if (enabled != manifest->end() && enabled->is_boolean() && !enabled->get<bool>())
                continue;
            seen.insert(id);
            std::string name = textField(*manifest, "localizedName");
            fs::path executable = textField(*manifest, "executable");
            if (!executable.empty() && executable.is_relative()) {
                const std::string bundle = textField(*manifest, "bundleDir");
                executable = (bundle.empty() ? folder : fs::path(bundle)) / executable;
            }
            found.push_back({id, name.empty() ? id : std::move(name), std::move(executable)});
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const Source& left, const Source& right) {
        return lowercased(left.displayName) < lowercased(right.displayName);
    });
    return found;
}

void IconSourceRegistry::startDiscovery()
{
    if (m_discoveryStarted)
        return;
    m_discoveryStarted = true;
    platform::MainQueue::shared()->async([this] { rebuild(); });
}

void IconSourceRegistry::restartDiscovery()
{
    m_discoveryStarted = true;
    rebuild();
}

void IconSourceRegistry::rebuild()
{
    m_sources = discover(m_folders.empty() ? standardFolders() : m_folders);
    m_hasDiscovered = true;
    const auto observers = m_observers;
    for (const auto& [key, observer] : observers)
        observer();
}

std::optional<IconSourceRegistry::Source> IconSourceRegistry::source(const std::string& id) const
{
    for (const auto& candidate : m_sources)
        if (candidate.id == id)
            return candidate;
    return std::nullopt;
}

int IconSourceRegistry::observeSources(std::function<void()> observer)
{
    const int key = m_nextObserver++;
    m_observers[key] = std::move(observer);
    return key;
}

int runIconSourceSmokeTest(IconSourceRegistry& registry, std::FILE* out)
{
    const auto line = [out](const std::string& text) {
        std::fprintf(out, "[icon-source-smoke] %s\n", text.c_str());
        std::fflush(out);
    };
    registry.restartDiscovery();
    std::string listed = "sources: ";
    for (std::size_t index = 0; index < registry.sources().size(); ++index) {
        if (index > 0)
            listed += ", ";
        listed += registry.sources()[index].id;
    }
    line(listed);
    bool passed = true;
    for (const auto& source : registry.sources()) {
        std::error_code error;
        if (source.executable.empty() || !fs::is_regular_file(source.executable, error)) {
            line("FAIL: the program of " + source.id + " is missing (" + source.executable.string() + ")");
            passed = false;
        }
    }
    if (passed)
        line("PASS");
    return passed ? 0 : 1;
}

} // namespace OrvaneAppKit
