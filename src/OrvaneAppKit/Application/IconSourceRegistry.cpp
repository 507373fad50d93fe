/*
 * Turns manifest files into a sorted list of icon sources and hands out their providers. A rebuild
 * reads the manifests, applies handshake names and the user's choices, puts the in-process source
 * first and tells the observers. A provider request is answered at once from the in-process source
 * or a live connection; otherwise the program is launched in the background and its connection
 * stored. When a program ends, the main queue drops its connection and raises a count that delays
 * or refuses later starts. The maps and lists have no lock, so code touching them must stay on the
 * main thread.
 */
#include "OrvaneAppKit/Application/IconSourceRegistry.h"

#include "SFSymbolsSource/SFSymbolsProvider.h"
#include "icon-source-contract/IconSourceError.h"

#include "OrvaneAppKit/SymbolLibrary/ProviderCallRunner.h"
#include "platform/foundation/BaseDirectories.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/UserDefaults.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

namespace OrvaneAppKit {

namespace fs = std::filesystem;

namespace {

// Gives null alike for a file that cannot be opened, text that does not parse and JSON that is not
// an object, so one broken manifest does not stop the search.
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

// The type of a held exception can be told only by throwing it again. The pointer must not be
// null, which the caller checks first.
bool isCancellation(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const platform::CancellationError&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

// m_self points at this object through a shared pointer the registry owns; callbacks keep weak
// copies, so their lock fails once the registry is destroyed.
IconSourceRegistry::IconSourceRegistry(std::vector<fs::path> folders, InProcessFactory inProcess)
    : m_folders(std::move(folders))
    , m_inProcessFactory(std::move(inProcess))
    , m_self(std::make_shared<IconSourceRegistry*>(this))
{
}

// Closes the programs still connected. Work that this puts on the main queue later finds m_self
// expired and leaves the registry alone.
IconSourceRegistry::~IconSourceRegistry()
{
    for (auto& [id, connection] : m_connections)
        connection->invalidate();
}

const std::shared_ptr<KQIconSourceContract::IconSourceProvider>& IconSourceRegistry::inProcessProvider()
{
    if (!m_inProcess)
        m_inProcess
            = m_inProcessFactory ? m_inProcessFactory() : SFSymbolsSource::SFSymbolsProvider::makeDefault();
    return m_inProcess;
}

IconSourceRegistry& IconSourceRegistry::shared()
{
    static IconSourceRegistry registry;
    return registry;
}

// The user's own folder comes first because discoverAll keeps the first manifest of an identifier,
// which lets a user's manifest replace a system-wide one.
std::vector<fs::path> IconSourceRegistry::standardFolders()
{
    std::vector<fs::path> roots {platform::BaseDirectories::dataHome()};
    for (auto& root : platform::BaseDirectories::dataDirs())
        roots.push_back(std::move(root));
    std::vector<fs::path> folders;
    for (const auto& root : roots)
        folders.push_back(root / "orvane" / "extensions" / extensionPointIdentifier);
    return folders;
}

std::vector<IconSourceRegistry::Source> IconSourceRegistry::discover(const std::vector<fs::path>& folders)
{
    auto found = discoverAll(folders);
    std::erase_if(found, [](const Source& source) { return !source.enabledByManifest; });
    return found;
}

// The in-process source ignores stored choices. A stored value that is not a boolean counts as no
// choice, so the manifest decides.
bool IconSourceRegistry::isEnabled(const Source& source, const platform::UserDefaults& defaults)
{
    if (source.inProcess)
        return true;
    if (const auto choices = defaults.dictionaryValue(enabledSourcesDefaultsKey))
        if (const auto found = choices->find(source.id); found != choices->end())
            if (found->second.kind() == platform::DefaultsValue::Kind::Boolean)
                return found->second.asBool().value_or(true);
    return source.enabledByManifest;
}

void IconSourceRegistry::setEnabled(const std::string& id, bool enabled)
{
    auto& defaults = platform::UserDefaults::standard();
    auto choices = defaults.dictionaryValue(enabledSourcesDefaultsKey)
                       .value_or(platform::DefaultsValue::Dictionary {});
    choices.insert_or_assign(id, platform::DefaultsValue(enabled));
    defaults.set(enabledSourcesDefaultsKey, platform::DefaultsValue(std::move(choices)));
    if (!enabled)
        dropConnection(id);
    rebuild();
}

std::vector<IconSourceRegistry::Source> IconSourceRegistry::discoverAll(const std::vector<fs::path>& folders)
{
    std::vector<Source> found;
    std::set<std::string> seen;
    for (const auto& folder : folders) {
        std::error_code error;
        std::vector<fs::path> manifests;
        // With the error code a missing folder just ends the loop, where the throwing form would
        // stop the whole search. A failure midway keeps the manifests gathered so far.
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
            // Only a literal false turns a source off: a missing key or the text "false" leaves it
            // on.
            const bool enabledByManifest
                = !(enabled != manifest->end() && enabled->is_boolean() && !enabled->get<bool>());
            // Also remembered when the manifest says disabled, so a disabled entry in an earlier
            // folder hides an enabled one in a later folder.
            seen.insert(id);
            std::string name = textField(*manifest, "localizedName");
            fs::path executable = textField(*manifest, "executable");
            // A relative path is taken from bundleDir, or from the manifest's folder without one:
            // "bin/icons" with bundleDir "/opt/set" gives "/opt/set/bin/icons". An absent path
            // stays empty rather than turning into the folder itself.
            if (!executable.empty() && executable.is_relative()) {
                const std::string bundle = textField(*manifest, "bundleDir");
                executable = (bundle.empty() ? folder : fs::path(bundle)) / executable;
            }
            std::vector<std::string> arguments;
            if (const auto list = manifest->find("arguments"); list != manifest->end() && list->is_array())
                for (const auto& argument : *list)
                    if (argument.is_string())
                        arguments.push_back(argument.get<std::string>());
            found.push_back({id, name.empty() ? id : std::move(name), std::move(executable),
                std::move(arguments), false, enabledByManifest});
        }
    }
    // Stable, so sources whose names compare equal keep the order of their folders and files.
    std::stable_sort(found.begin(), found.end(), [](const Source& left, const Source& right) {
        return namesAscending(left.displayName, right.displayName);
    });
    return found;
}

// Walks both names together, taking a run of digits as one step when both have one at the same
// point. For "beta 2" and "Beta 10" the letters match without case, then "2" is shorter than "10",
// so the first comes before.
bool IconSourceRegistry::namesAscending(const std::string& left, const std::string& right)
{
    const auto isDigit
        = [](char character) { return std::isdigit(static_cast<unsigned char>(character)) != 0; };
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < left.size() && j < right.size()) {
        if (isDigit(left[i]) && isDigit(right[j])) {
            // Compare the runs of digits by value: without leading zeros, the longer is larger.
            std::size_t endI = i;
            std::size_t endJ = j;
            while (endI < left.size() && isDigit(left[endI]))
                ++endI;
            while (endJ < right.size() && isDigit(right[endJ]))
                ++endJ;
            std::size_t startI = i;
            std::size_t startJ = j;
            // Stops before the last digit, so "000" becomes "0" and not an empty run.
            while (startI + 1 < endI && left[startI] == '0')
                ++startI;
            while (startJ + 1 < endJ && right[startJ] == '0')
                ++startJ;
            const std::string_view runI(left.data() + startI, endI - startI);
            const std::string_view runJ(right.data() + startJ, endJ - startJ);
            if (runI.size() != runJ.size())
                return runI.size() < runJ.size();
            // At equal length the order of the characters is the order of the numbers, so runs too
            // long for an integer type still compare by value.
            if (runI != runJ)
                return runI < runJ;
            i = endI;
            j = endJ;
            continue;
        }
        const auto a = std::tolower(static_cast<unsigned char>(left[i]));
        const auto b = std::tolower(static_cast<unsigned char>(right[j]));
        if (a != b)
            return a < b;
        ++i;
        ++j;
    }
    // One name has run out: the one with less left comes first, so "Icons" precedes "Icons 2".
    // With nothing left on either side, as for "v07" and "v7", neither is smaller.
    return left.size() - i < right.size() - j;
}

void IconSourceRegistry::startDiscovery()
{
    if (m_discoveryStarted)
        return;
    m_discoveryStarted = true;
    platform::MainQueue::shared()->async([this] { rebuild(); });
}

// Rebuilds before returning, so the caller can read the new list at once. Live connections are
// kept, and setting the flag turns a later startDiscovery into nothing.
void IconSourceRegistry::restartDiscovery()
{
    m_discoveryStarted = true;
    m_interruptions.clear();
    rebuild();
}

void IconSourceRegistry::rebuild()
{
    auto found = discoverAll(m_folders.empty() ? standardFolders() : m_folders);
    // A name the program gave itself in its handshake wins over its manifest's.
    for (auto& source : found)
        if (const auto descriptor = m_descriptors.find(source.id); descriptor != m_descriptors.end())
            source.displayName = descriptor->second.displayName;
    std::stable_sort(found.begin(), found.end(), [](const Source& left, const Source& right) {
        return namesAscending(left.displayName, right.displayName);
    });
    // Kept before the filter below, so the settings can still list a source that is off.
    m_announced = found;
    const auto& defaults = platform::UserDefaults::standard();
    std::erase_if(found, [&](const Source& source) { return !isEnabled(source, defaults); });
    // Added after sorting and filtering, so neither can move or remove it from the front.
    Source builtIn;
    builtIn.id = builtInSourceIdentifier;
    builtIn.displayName = inProcessProvider()->descriptor().displayName;
    builtIn.inProcess = true;
    found.insert(found.begin(), std::move(builtIn));
    m_sources = std::move(found);
    m_hasDiscovered = true;
    // The loop runs over a copy, so an observer may add or remove observers without breaking it;
    // one removed during the round is still called in it.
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

// A stored identifier of a source since removed or disabled falls through to the front, which
// after a rebuild is the in-process source.
std::optional<IconSourceRegistry::Source> IconSourceRegistry::preferredSource() const
{
    if (const auto last = platform::UserDefaults::standard().stringValue(lastSourceDefaultsKey))
        if (auto found = source(*last))
            return found;
    if (m_sources.empty())
        return std::nullopt;
    return m_sources.front();
}

std::shared_ptr<KQIconSourceContract::IconSourceConnection> IconSourceRegistry::connection(
    const std::string& id) const
{
    const auto found = m_connections.find(id);
    return found == m_connections.end() ? nullptr : found->second;
}

void IconSourceRegistry::dropConnection(const std::string& id)
{
    const auto found = m_connections.find(id);
    if (found == m_connections.end())
        return;
    // The local copy keeps the connection alive after the erase, and erasing first means that code
    // run by invalidate finds no entry.
    auto connection = found->second;
    m_connections.erase(found);
    connection->invalidate();
}

int IconSourceRegistry::interruptions(const std::string& id) const
{
    const auto found = m_interruptions.find(id);
    return found == m_interruptions.end() ? 0 : found->second;
}

void IconSourceRegistry::provider(const Source& source, std::function<void()> onInterruption,
    std::function<void(ProviderResult)> completion, const platform::CancellationToken& token)
{
    if (source.inProcess) {
        auto provider = inProcessProvider();
        auto descriptor = provider->descriptor();
        m_descriptors[source.id] = descriptor;
        completion(Provider {std::move(provider), std::move(descriptor)});
        return;
    }
    // Looked up before the count is tested, so a program that ended often but is running now is
    // still served.
    if (auto existing = connection(source.id)) {
        completion(Provider {existing, existing->descriptor()});
        return;
    }
    const int ended = interruptions(source.id);
    if (ended >= interruptionsBeforeGivingUp) {
        completion(std::unexpected(std::make_exception_ptr(RepeatedlyInterrupted(
            "The icon source \u201C" + source.displayName + "\u201D keeps quitting unexpectedly."))));
        return;
    }
    // With no end yet the launch is immediate; after one end the wait is 0.5 seconds, after two 1
    // second, and three are refused above.
    if (ended == 0) {
        connect(source, std::move(onInterruption), std::move(completion), token);
        return;
    }
    // A program that ended is started again only after a wait that doubles with every end, so
    // one that dies at launch cannot be respawned in a tight loop.
    const double delay = firstRespawnDelay * std::pow(2.0, ended - 1);
    std::weak_ptr<IconSourceRegistry*> self = m_self;
    platform::MainQueue::shared()->after(delay,
        [self, source, onInterruption = std::move(onInterruption), completion = std::move(completion),
            token]() mutable {
            if (token.isCancelled())
                return;
            if (auto registry = self.lock())
                (*registry)->connect(source, std::move(onInterruption), std::move(completion), token);
        });
}

void IconSourceRegistry::connect(const Source& source, std::function<void()> onInterruption,
    std::function<void(ProviderResult)> completion, const platform::CancellationToken& token)
{
    using KQIconSourceContract::IconSourceConnection;
    std::weak_ptr<IconSourceRegistry*> self = m_self;
    // Names the connection the interruption belongs to, so that the end of an older program does
    // not drop a newer connection of the same source.
    auto tag = std::make_shared<int>(0);
    auto handler = [self, id = source.id, onInterruption = std::move(onInterruption),
                       weakTag = std::weak_ptr<int>(tag)]() {
        // The handler touches no member itself but queues the work, so it does not matter on which
        // thread it fires.
        platform::MainQueue::shared()->async([self, id, onInterruption, weakTag] {
            if (auto registry = self.lock())
                (*registry)->interrupted(id, weakTag.lock());
            // Called after the drop, so a provider request made from here does not get the dead
            // connection back. It also runs when the registry is gone.
            if (onInterruption)
                onInterruption();
        });
    };
    KQIconSourceContract::IconSourceLaunch launch {source.executable.string(), source.arguments};
    auto made = std::make_shared<std::shared_ptr<IconSourceConnection>>();
    ProviderCallRunner::background()->run(
        token,
        [launch, handler = std::move(handler), made](const platform::CancellationToken& token) {
            *made = IconSourceConnection::connectWithRetry(launch, handler, {}, token);
        },
        [self, id = source.id, completion = std::move(completion), made, tag, token](
            std::exception_ptr error) {
            auto registry = self.lock();
            // A request given up on while its program started leaves no program running for it.
            if (!error && token.isCancelled())
                error = std::make_exception_ptr(platform::CancellationError());
            if (error || !registry) {
                // Set when the launch succeeded but the request was cancelled or the registry is
                // gone; nothing else would close this program.
                if (*made)
                    (*made)->invalidate();
                // A program that cannot be started or shaken hands with counts as one that ended.
                if (registry && error && !isCancellation(error))
                    ++(*registry)->m_interruptions[id];
                // A null error here means the launch worked but the registry is gone, so one is
                // made up for the caller.
                completion(
                    std::unexpected(error ? error : std::make_exception_ptr(std::runtime_error("gone"))));
                return;
            }
            // The three entries are stored before the completion runs, so a call it makes back
            // into the registry finds the connection.
            auto connection = *made;
            (*registry)->m_connectionTags[id] = tag;
            (*registry)->m_connections[id] = connection;
            (*registry)->m_descriptors[id] = connection->descriptor();
            completion(Provider {connection, connection->descriptor()});
        });
}

void IconSourceRegistry::interrupted(const std::string& id, const std::shared_ptr<int>& connectionTag)
{
    // A program that ends before its connection was made is counted once, by the failed
    // connect; only the end of the live connection drops it.
    const auto tag = m_connectionTags.find(id);
    // The tag is null when a newer connection replaced it in the map and no closure holds it any
    // more. A differing tag likewise belongs to another connection.
    if (tag == m_connectionTags.end() || !connectionTag || tag->second != connectionTag)
        return;
    platform::Log("IconSources").error("Icon source {} was interrupted; discarding its connection.", id);
    // A later successful connect does not lower this count, so ends add up until restartDiscovery.
    ++m_interruptions[id];
    m_connections.erase(id);
    m_connectionTags.erase(tag);
}

// Keys only grow, so a removed observer's key is not handed out again. The observer is not called
// here; it first runs with the next rebuild.
int IconSourceRegistry::observeSources(std::function<void()> observer)
{
    const int key = m_nextObserver++;
    m_observers[key] = std::move(observer);
    return key;
}

namespace {

// The icons the smoke test asks for: the system catalogue's, or the desktop's symbolic icons'
// where they stand in for it.
struct SmokeProbe {
    std::string searchText;
    std::string expectedIcon;
    std::string thumbnailIcon;
    std::string detailsIcon;
    std::string importIcon;
};

// A provider of another type, as a custom factory may give, gets the catalogue's probe; the
// desktop names are used only when the cast works and the catalogue cannot browse
// "bell.badge.fill".
SmokeProbe probeFor(KQIconSourceContract::IconSourceProvider& provider)
{
    const auto* symbols = dynamic_cast<SFSymbolsSource::SFSymbolsProvider*>(&provider);
    if (symbols && !symbols->catalog().isBrowsable("bell.badge.fill"))
        return {"go", "go-next-symbolic", "go-next-symbolic", "go-next-symbolic", "go-next-symbolic"};
    return {"bell", "bell.badge.fill", "bell", "apple.logo", "bell"};
}

std::string describe(const KQIconSourceContract::IconRendition& rendition)
{
    using Kind = KQIconSourceContract::IconRendition::Kind;
    switch (rendition.kind) {
    case Kind::systemSymbol:
        return "systemSymbol(\"" + rendition.name + "\")";
    case Kind::svg:
        return "svg(" + std::to_string(rendition.data.size())
            + " bytes, template: " + (rendition.isTemplate ? "true" : "false") + ")";
    case Kind::imageData:
        return "imageData(" + std::to_string(rendition.data.size())
            + " bytes, template: " + (rendition.isTemplate ? "true" : "false") + ")";
    }
    return "unknown";
}

// A plain search for two pieces of text, not a parse: an SVG without the word "Symbols" is turned
// down.
bool looksLikeSymbolTemplate(const platform::Data& data)
{
    const auto text = platform::stringView(data);
    return text.find("<svg") != std::string_view::npos && text.find("Symbols") != std::string_view::npos;
}

} // namespace

int runIconSourceSmokeTest(IconSourceRegistry& registry, std::FILE* out)
{
    using namespace KQIconSourceContract;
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
    // The programs are only looked up on disk, not started. A missing one fails the run but lets
    // the later checks go on, unlike the failures below, which return at once.
    for (const auto& source : registry.sources()) {
        if (source.inProcess)
            continue;
        std::error_code error;
        if (source.executable.empty() || !fs::is_regular_file(source.executable, error)) {
            line("FAIL: the program of " + source.id + " is missing (" + source.executable.string() + ")");
            passed = false;
        }
    }
    const auto builtIn = registry.source(IconSourceRegistry::builtInSourceIdentifier);
    if (!builtIn) {
        line("FAIL: the in-process SF Symbols source was not registered");
        return 1;
    }
    try {
        std::shared_ptr<IconSourceProvider> provider;
        // Capturing locals by reference works only because the in-process source completes before
        // this call returns. The rethrow therefore passes through it to the catch below.
        registry.provider(*builtIn, {}, [&](IconSourceRegistry::ProviderResult result) {
            if (!result)
                std::rethrow_exception(result.error());
            provider = result->provider;
            line("connected: " + result->descriptor.displayName + ", latency "
                + std::string(rawValue(result->descriptor.latency)));
        });
        const platform::CancellationToken token;
        line("categories: " + std::to_string(provider->categories(std::nullopt, token).size()));
        const SmokeProbe probe = probeFor(*provider);
        IconQuery query;
        query.text = probe.searchText;
        query.pageSize = 120;
        const IconPage page = provider->icons(query, token);
        line("search '" + probe.searchText + "': " + std::to_string(page.icons.size()) + " results (total "
            + std::to_string(page.approximateTotal.value_or(-1)) + ")");
        if (std::none_of(page.icons.begin(), page.icons.end(),
                [&](const IconSummary& icon) { return icon.id.rawValue == probe.expectedIcon; })) {
            line("FAIL: expected " + probe.expectedIcon + " in results");
            return 1;
        }
        line("thumbnail: " + describe(provider->thumbnail({probe.thumbnailIcon}, {{40, 34}, 2}, token)));
        const auto details = provider->details({probe.detailsIcon}, token);
        line("details(" + probe.detailsIcon + "): restrictions "
            + (details.usageRestrictions ? "present" : "MISSING"));
        const auto imported = provider->importData({probe.importIcon}, token);
        if (imported.payload.kind != IconImportPayload::Kind::sfSymbolTemplateSVG) {
            line("FAIL: unexpected payload kind");
            return 1;
        }
        line("importData(" + probe.importIcon + "): " + std::to_string(imported.payload.data.size())
            + " bytes of SF template SVG");
        // The payload kind is only the provider's claim, so the text is checked as well.
        if (!looksLikeSymbolTemplate(imported.payload.data)) {
            line("FAIL: extracted SVG not recognized by the SF importer");
            return 1;
        }
    } catch (const std::exception& error) {
        line(std::string("FAIL: ") + error.what());
        return 1;
    }
    // Only a missing program can make this false here, as the other failures have returned.
    if (passed)
        line("PASS");
    return passed ? 0 : 1;
}

} // namespace OrvaneAppKit
