/*
 * Builds the Scripts menu from the folder tree on disk and carries out what its items ask for.
 * scriptNodes reads the folder into a sorted tree, menuItem turns nodes into items, and
 * rebuildMenu joins the two, so no list of scripts is kept between openings. A chosen script item
 * brings its path back as its represented object to the handler set in the constructor, which
 * calls run. The controller's own state is the supplied services. The action handlers, the menu's
 * update handler and the script callbacks hold a raw this, so the controller must outlive them.
 */
#include "OrvaneAppKit/Application/ScriptsMenuController.h"

#include "OrvaneAppKit/Application/SampleScriptsInstaller.h"
#include "OrvaneAppKit/Application/ScriptFiles.h"
#include "platform/foundation/BaseDirectories.h"
#include "platform/foundation/MainQueue.h"
#include "platform/ui/MenuItem.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>

namespace OrvaneAppKit {

namespace fs = std::filesystem;

namespace {

const platform::KeyEquivalent noKey {"", platform::ModifierFlags::none};

std::string lowercased(std::string text)
{
    for (char& character : text)
        character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    return text;
}

bool precedes(const std::string& left, const std::string& right)
{
    // Names that differ only in case count as equal, so the stable sort leaves them in the order
    // they were read.
    return lowercased(left) < lowercased(right);
}

// The folder as the user would type it, with the home folder written "~".
std::string tildePath(const fs::path& folder)
{
    const std::string home = platform::BaseDirectories::home().string();
    const std::string path = folder.string();
    // The character after the home path must be a slash or the end: with the home /home/ann,
    // /home/ann/x becomes ~/x but /home/anna/x stays as it is. A home of "/" is not shortened.
    if (home.size() > 1 && path.starts_with(home) && (path.size() == home.size() || path[home.size()] == '/'))
        return "~" + path.substr(home.size());
    return path;
}

} // namespace

const std::string& ScriptsMenuController::ScriptNode::name() const
{
    // Both alternatives carry a name, so one generic visitor serves them; the reference points
    // into this node and lasts no longer than it.
    return std::visit([](const auto& node) -> const std::string& { return node.name; }, value);
}

ScriptsMenuController::ScriptsMenuController(Services services)
    : m_services(std::move(services))
{
    addAction(runScriptAction, [this](platform::UserInterfaceItem* sender) {
        if (!sender)
            return;
        // The pointer form of any_cast gives null, rather than throwing, when the item carries
        // something other than a path.
        if (const auto* script = std::any_cast<fs::path>(&sender->representedObject()))
            run(*script);
    });
    addAction(openScriptsFolderAction, [this](platform::UserInterfaceItem*) { openScriptsFolder(); });
    addAction(installSampleScriptsAction, [this](platform::UserInterfaceItem*) { installSampleScripts(); });
}

const std::set<std::string, std::less<>>& ScriptsMenuController::scriptExtensions()
{
    return ScriptFiles::scriptExtensions();
}

bool ScriptsMenuController::isScriptFile(const fs::path& path)
{
    return ScriptFiles::isScriptFile(path);
}

fs::path ScriptsMenuController::standardScriptsFolder()
{
    return platform::BaseDirectories::dataHome() / "orvane" / "scripts";
}

fs::path ScriptsMenuController::scriptsFolder() const
{
    // The service is asked at each use, so a folder changed while the program runs is picked up
    // the next time.
    return m_services.scriptsFolder ? m_services.scriptsFolder() : standardScriptsFolder();
}

std::vector<ScriptsMenuController::ScriptNode> ScriptsMenuController::scriptNodes(const fs::path& folder)
{
    return scriptNodes(folder, 0);
}

std::vector<ScriptsMenuController::ScriptNode> ScriptsMenuController::scriptNodes(
    const fs::path& folder, int depth)
{
    std::vector<ScriptNode> nodes;
    std::error_code error;
    int read = 0;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        // The count includes hidden and unrelated entries; reaching entry 1001 ends the loop, and
        // the sort covers just what was read before it.
        if (++read > maximumEntriesPerFolder)
            break;
        const fs::path& path = entry->path();
        const std::string fileName = path.filename().string();
        if (fileName.starts_with("."))
            continue;
        // A link to a folder is not followed: a link to a parent would make the tree endless.
        std::error_code statusError;
        const auto status = entry->symlink_status(statusError);
        if (statusError)
            continue;
        // entry->status follows links, so a link to a script file is listed. A folder named
        // "tools.js" fails the file test and goes on to the folder branch.
        if (isScriptFile(path) && fs::is_regular_file(entry->status(statusError))) {
            nodes.push_back({ScriptNode::Script {path.stem().string(), path}});
            continue;
        }
        // The top folder is depth 0, so with a limit of 16 a folder at depth 14 still has its
        // subfolders read and one at depth 15 does not.
        if (!fs::is_directory(status) || depth + 1 >= maximumFolderDepth)
            continue;
        auto children = scriptNodes(path, depth + 1);
        if (!children.empty())
            nodes.push_back({ScriptNode::Folder {fileName, std::move(children)}});
    }
    std::stable_sort(nodes.begin(), nodes.end(),
        [](const ScriptNode& left, const ScriptNode& right) { return precedes(left.name(), right.name()); });
    return nodes;
}

std::shared_ptr<platform::MenuItem> ScriptsMenuController::menuItem(const ScriptNode& node)
{
    if (const auto* folder = std::get_if<ScriptNode::Folder>(&node.value)) {
        auto submenu = std::make_shared<platform::Menu>(folder->name);
        for (const auto& child : folder->children)
            submenu->addItem(menuItem(child));
        auto item = platform::MenuItem::withSubmenu(std::move(submenu));
        item->setTitle(folder->name);
        return item;
    }
    const auto& script = std::get<ScriptNode::Script>(node.value);
    auto item = std::make_shared<platform::MenuItem>(script.name, runScriptAction, noKey);
    item->setTarget(this);
    // The path is stored as fs::path, the exact type the constructor's any_cast looks for; with
    // another type, choosing the item would do nothing.
    item->setRepresentedObject(script.url);
    return item;
}

std::shared_ptr<platform::MenuItem> ScriptsMenuController::makeMenuBarItem()
{
    auto menu = std::make_shared<platform::Menu>("Scripts");
    menu->setUpdateHandler([this](platform::Menu& opened) { rebuildMenu(opened); });
    rebuildMenu(*menu);
    auto item = platform::MenuItem::withSubmenu(std::move(menu));
    item->setTitle("Scripts");
    return item;
}

void ScriptsMenuController::rebuildMenu(platform::Menu& menu)
{
    menu.removeAllItems();
    const fs::path folder = scriptsFolder();
    const auto nodes = scriptNodes(folder);
    for (const auto& node : nodes)
        menu.addItem(menuItem(node));
    if (nodes.empty()) {
        auto& none = menu.addItem("No Scripts Installed", "", noKey);
        none.setEnabled(false);
    }
    menu.addSeparator();
    const auto samples = m_services.shippedSamples ? m_services.shippedSamples() : std::vector<fs::path> {};
    const fs::path samplesFolder = folder / samplesFolderName;
    for (const auto& sample : samples) {
        const bool current = m_services.isSampleCurrent
            ? m_services.isSampleCurrent(sample, samplesFolder)
            : SampleScriptsInstaller::isSampleCurrent(sample, samplesFolder);
        // One missing or outdated sample is enough, because the item installs the whole set; the
        // break keeps it from being added twice.
        if (!current) {
            menu.addItem("Install Sample Scripts\u2026", installSampleScriptsAction, noKey).setTarget(this);
            break;
        }
    }
    menu.addItem("Open Scripts Folder", openScriptsFolderAction, noKey).setTarget(this);
}

void ScriptsMenuController::run(const fs::path& script, ScriptRunner::Completion completion)
{
    std::optional<ScriptFailure> failure;
    if (m_services.runner)
        failure = m_services.runner->prepare(script);
    else
        failure = ScriptFailure {
            "Orvane.Scripting", 1, std::nullopt, "No script engine is available to run scripts."};
    // A missing runner sets a failure as well, so the code past this block can rely on a runner
    // being there. The completion is called directly here, before run returns.
    if (failure) {
        showScriptError(*failure, script.filename().string());
        if (completion)
            completion(failure);
        return;
    }
    const std::string displayName = script.stem().string();
    m_services.runner->execute(
        script, [this, displayName, completion = std::move(completion)](std::optional<ScriptFailure> ended) {
            // The runner may end on another thread; this hop puts both the alert and the
            // completion on the main queue, in that order. A cancelled run shows no alert, but its
            // failure still reaches the completion.
            platform::MainQueue::shared()->async([this, displayName, completion, ended] {
                if (ended && !isUserCancellation(*ended))
                    showScriptError(*ended, displayName);
                if (completion)
                    completion(ended);
            });
        });
}

void ScriptsMenuController::showScriptError(const ScriptFailure& failure, const std::string& scriptName)
{
    platform::Alert alert;
    alert.messageText = "The script \u201C" + scriptName + "\u201D failed.";
    // The message the script raised is preferred; the general description stands in when there is
    // none.
    alert.informativeText = failure.scriptErrorMessage.value_or(failure.localizedDescription);
    alert.buttons = {"OK"};
    present(std::move(alert));
}

bool ScriptsMenuController::isUserCancellation(const ScriptFailure& failure)
{
    // Both must match: code 3072 under another domain is an ordinary failure and is shown.
    return failure.domain == ScriptFailure::cocoaErrorDomain
        && failure.code == ScriptFailure::userCancelledCode;
}

void ScriptsMenuController::openScriptsFolder()
{
    const fs::path folder = scriptsFolder();
    std::error_code error;
    if (!fs::exists(folder, error))
        fs::create_directories(folder, error);
    // Existence is tested again instead of relying on the creation error, so a folder that
    // appeared in the meantime is opened too; the alert below is for one that still cannot be
    // found.
    if (fs::exists(folder, error)) {
        if (m_services.openFolder)
            m_services.openFolder(folder);
        return;
    }
    platform::Alert alert;
    alert.messageText = "The Scripts folder doesn\u2019t exist yet.";
    std::string informative = "Scripts placed in this folder appear in the menu:\n\n";
    informative += tildePath(folder);
    informative
        += "\n\nCreate that folder yourself in your file manager, then choose Open Scripts Folder again.";
    alert.informativeText = std::move(informative);
    alert.buttons = {"OK"};
    present(std::move(alert));
}

void ScriptsMenuController::installSampleScripts()
{
    const fs::path folder = scriptsFolder();
    std::error_code error;
    // Only the starting place of the question: a failure here changes nothing else.
    fs::create_directories(folder, error);
    if (!m_services.chooseSampleDestination)
        return;
    const auto destination = m_services.chooseSampleDestination(folder);
    if (!destination)
        return;
    const auto samples = m_services.shippedSamples ? m_services.shippedSamples() : std::vector<fs::path> {};
    // Holds copies of the samples and the destination, because the alert's answer may come after
    // this function has returned.
    auto install = [this, samples, destination = *destination](bool replacingModified) {
        const auto installed
            = SampleScriptsInstaller::installSamples(samples, destination, replacingModified);
        if (!installed)
            present(SampleScriptsInstaller::installFailedAlert(installed.error()));
    };
    const auto modified = SampleScriptsInstaller::modifiedSampleNames(samples, *destination);
    if (modified.empty()) {
        install(true);
        return;
    }
    // With no presenter nobody can be asked, so edited copies are kept.
    if (!m_services.alerts) {
        install(false);
        return;
    }
    // Asked as a modal alert, not on a window.
    m_services.alerts->present(SampleScriptsInstaller::modifiedCopiesAlert(modified), nullptr,
        [install](platform::AlertResponse response) {
            // An answer other than Replace still installs, with the edited copies kept.
            install(response.button == SampleScriptsInstaller::replaceButtonIndex);
        });
}

void ScriptsMenuController::present(platform::Alert alert)
{
    // Without a presenter the alert is dropped and the caller is not told.
    if (!m_services.alerts)
        return;
    const void* window = m_services.alertWindow ? m_services.alertWindow() : nullptr;
    m_services.alerts->present(alert, window, [](platform::AlertResponse) {});
}

} // namespace OrvaneAppKit
