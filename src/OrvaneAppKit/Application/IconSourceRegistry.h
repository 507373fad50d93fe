// The icon sources the editor knows of: the system symbols served in-process, always first, and
// separate programs, each announced by a manifest file in
// "orvane/extensions/com.fernwick.orvane.icon-source" under the XDG data folders, listed by name.
// There is one registry for the process; discovery starts once, after launch, on the main queue,
// and the symbol library browser lists what it found. A source whose manifest says it is not
// enabled (one another program provides) stays out of the list until the user enables it in the
// settings, and one the user disabled stays out too; the first manifest of a source wins over later
// ones. The
// registry keeps at most one connection per program and forgets it when the program ends; a
// program that keeps ending is started again only after a growing wait, and after a few times not
// at all until discovery is restarted. Main thread.
#pragma once

#include "icon-source-contract/IconSourceConnection.h"
#include "icon-source-contract/IconSourceProvider.h"

#include "platform/foundation/CancellationToken.h"

#include <cstdio>
#include <exception>
#include <expected>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {
class UserDefaults;
}

namespace OrvaneAppKit {

class IconSourceRegistry {
public:
    static constexpr const char* extensionPointIdentifier = "com.fernwick.orvane.icon-source";
    // The editor's own system-symbol source, which only the system's catalogue could serve.
    static constexpr const char* replacedSourceIdentifier = "com.fernwick.orvane.SFSymbolsSource";

    // The in-process source of the system symbols.
    static constexpr const char* builtInSourceIdentifier = "builtin.sfsymbols";
    // The user default naming the source last activated in the browser.
    static constexpr const char* lastSourceDefaultsKey = "Orvane.symbolLibrary.lastSource";
    // The user default holding the user's choices: a dictionary from source identifier to whether
    // the source is enabled. A source without a choice follows its manifest.
    static constexpr const char* enabledSourcesDefaultsKey = "Orvane.iconSources.enabled";

    struct Source {
        std::string id;
        std::string displayName;
        // Empty for the in-process source.
        std::filesystem::path executable;
        std::vector<std::string> arguments;
        bool inProcess = false;
        // What the manifest says; false for a source another program provides.
        bool enabledByManifest = true;
        friend bool operator==(const Source&, const Source&) = default;
    };

    // A working provider of one source and how it described itself.
    struct Provider {
        std::shared_ptr<KQIconSourceContract::IconSourceProvider> provider;
        KQIconSourceContract::IconSourceDescriptor descriptor;
    };
    using ProviderResult = std::expected<Provider, std::exception_ptr>;
    using InProcessFactory = std::function<std::shared_ptr<KQIconSourceContract::IconSourceProvider>()>;

    // What a request for a program that keeps ending fails with, once it is given up on.
    class RepeatedlyInterrupted : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // How many times a program may end before it is given up on, and the first wait before
    // starting it again (doubled after every further end).
    static constexpr int interruptionsBeforeGivingUp = 3;
    static constexpr double firstRespawnDelay = 0.5;

    // The folders searched, in order; the standard XDG data folders when none are given. The
    // in-process source comes from the factory, the system symbols' provider when none is given.
    explicit IconSourceRegistry(
        std::vector<std::filesystem::path> folders = {}, InProcessFactory inProcess = {});
    ~IconSourceRegistry();

    static IconSourceRegistry& shared();
    // $XDG_DATA_HOME then each of $XDG_DATA_DIRS, with their defaults, each followed by
    // "orvane/extensions/com.fernwick.orvane.icon-source".
    static std::vector<std::filesystem::path> standardFolders();

    // Starts the discovery on the main queue; at most once.
    void startDiscovery();
    // Reads the manifests again, now, and gives programs that kept ending another chance.
    void restartDiscovery();

    const std::vector<Source>& sources() const { return m_sources; }
    // Every program source the manifests announce, enabled or not, by name: what the settings list.
    const std::vector<Source>& announcedSources() const { return m_announced; }
    // The user's choice for the source, else its manifest's.
    static bool isEnabled(const Source& source, const platform::UserDefaults& defaults);
    // Stores the user's choice in the standard user defaults and rebuilds the list; disabling a
    // source closes its program's connection.
    void setEnabled(const std::string& id, bool enabled);
    // Whether a list has been published, also an empty one.
    bool hasDiscovered() const { return m_hasDiscovered; }
    std::optional<Source> source(const std::string& id) const;
    // The source last activated when it is still listed, else the first; none for an empty list.
    std::optional<Source> preferredSource() const;

    // A provider for the source, handed to `completion` on the main queue (at once when it is
    // in-process or already connected). A program is started and shaken hands with off the main
    // thread; its failures reach the completion unchanged and nothing is kept, so the next request
    // tries again. `onInterruption` runs on the main queue after the registry has dropped the
    // connection of a program that ended.
    void provider(const Source& source, std::function<void()> onInterruption,
        std::function<void(ProviderResult)> completion, const platform::CancellationToken& token = {});
    // The live connection of the source, if any.
    std::shared_ptr<KQIconSourceContract::IconSourceConnection> connection(const std::string& id) const;
    // Drops the source's connection and closes it (the browser switching away from it).
    void dropConnection(const std::string& id);
    // How many times the source's program ended since discovery was last restarted.
    int interruptions(const std::string& id) const;

    // Runs after every rebuild of the list; answers the key to remove it with.
    int observeSources(std::function<void()> observer);
    void removeObserver(int key) { m_observers.erase(key); }

    // The sources the manifests in the folders announce and enable, sorted by name.
    static std::vector<Source> discover(const std::vector<std::filesystem::path>& folders);
    // Those and the sources whose manifests leave them off.
    static std::vector<Source> discoverAll(const std::vector<std::filesystem::path>& folders);
    // The ordering of names people expect: without regard to case, and numbers by their value, so
    // that "beta 2" comes before "Beta 10".
    static bool namesAscending(const std::string& left, const std::string& right);

    // The in-process provider, made on first use and kept.
    const std::shared_ptr<KQIconSourceContract::IconSourceProvider>& inProcessProvider();

private:
    void rebuild();
    void connect(const Source& source, std::function<void()> onInterruption,
        std::function<void(ProviderResult)> completion, const platform::CancellationToken& token);
    void interrupted(const std::string& id, const std::shared_ptr<int>& connectionTag);

    std::vector<std::filesystem::path> m_folders;
    std::vector<Source> m_sources;
    std::vector<Source> m_announced;
    bool m_hasDiscovered = false;
    bool m_discoveryStarted = false;
    std::map<int, std::function<void()>> m_observers;
    int m_nextObserver = 0;
    InProcessFactory m_inProcessFactory;
    std::shared_ptr<KQIconSourceContract::IconSourceProvider> m_inProcess;
    std::map<std::string, std::shared_ptr<KQIconSourceContract::IconSourceConnection>> m_connections;
    std::map<std::string, KQIconSourceContract::IconSourceDescriptor> m_descriptors;
    std::map<std::string, std::shared_ptr<int>> m_connectionTags;
    std::map<std::string, int> m_interruptions;
    // Lets interruptions and connections that outlive the registry see that it is gone.
    std::shared_ptr<IconSourceRegistry*> m_self;
};

// The developer self-test of the icon sources: lists them on standard output, each line beginning
// "[icon-source-smoke] ", checks that every program is there and exercises the in-process source
// end to end (descriptor, categories, a search, a thumbnail, details and import data), and answers
// the exit status: 0 when every check passed, 1 otherwise.
int runIconSourceSmokeTest(IconSourceRegistry& registry, std::FILE* out = stdout);

} // namespace OrvaneAppKit
