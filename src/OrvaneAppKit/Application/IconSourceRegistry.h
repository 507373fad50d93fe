// The icon sources the editor knows of: separate programs, each announced by a manifest file in
// "orvane/extensions/com.fernwick.orvane.icon-source" under the XDG data folders, listed by name.
// There is one registry for the process; discovery starts once, after launch, on the main queue,
// and the symbol library browser lists what it found. A source whose manifest says it is not
// enabled stays out of the list, and the first manifest of a source wins over later ones.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace OrvaneAppKit {

class IconSourceRegistry {
public:
    static constexpr const char* extensionPointIdentifier = "com.fernwick.orvane.icon-source";
    // The editor's own system-symbol source, which only the system's catalogue could serve.
    static constexpr const char* replacedSourceIdentifier = "com.fernwick.orvane.SFSymbolsSource";

    struct Source {
        std::string id;
        std::string displayName;
        std::filesystem::path executable;
        friend bool operator==(const Source&, const Source&) = default;
    };

    // The folders searched, in order; the standard XDG data folders when none are given.
    explicit IconSourceRegistry(std::vector<std::filesystem::path> folders = {});

    static IconSourceRegistry& shared();
    // $XDG_DATA_HOME then each of $XDG_DATA_DIRS, with their defaults, each followed by
    // "orvane/extensions/com.fernwick.orvane.icon-source".
    static std::vector<std::filesystem::path> standardFolders();

    // Starts the discovery on the main queue; at most once.
    void startDiscovery();
    // Reads the manifests again, now.
    void restartDiscovery();

    const std::vector<Source>& sources() const { return m_sources; }
    // Whether a list has been published, also an empty one.
    bool hasDiscovered() const { return m_hasDiscovered; }
    std::optional<Source> source(const std::string& id) const;

    // Runs after every rebuild of the list; answers the key to remove it with.
    int observeSources(std::function<void()> observer);
    void removeObserver(int key) { m_observers.erase(key); }

    // The sources the manifests in the folders announce, sorted by name without regard to case.
    static std::vector<Source> discover(const std::vector<std::filesystem::path>& folders);

private:
    void rebuild();

    std::vector<std::filesystem::path> m_folders;
    std::vector<Source> m_sources;
    bool m_hasDiscovered = false;
    bool m_discoveryStarted = false;
    std::map<int, std::function<void()>> m_observers;
    int m_nextObserver = 0;
};

// The developer self-test of the icon sources: lists them on standard output, each line beginning
// "[icon-source-smoke] ", and answers the exit status: 0 when every check passed, 1 otherwise.
int runIconSourceSmokeTest(IconSourceRegistry& registry, std::FILE* out = stdout);

} // namespace OrvaneAppKit
