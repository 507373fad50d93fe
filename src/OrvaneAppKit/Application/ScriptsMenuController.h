// The Scripts menu of the menu bar: the script files of the user's scripts folder as a tree of
// submenus that follows the folder tree, rebuilt from disk each time the menu opens, then
// "Open Scripts Folder". Choosing a script runs it through the script runner the program supplies;
// a failure is shown in an alert, a run the user cancelled is not.
#pragma once

#include "OrvaneAppKit/Application/ScriptFiles.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Responder.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace OrvaneAppKit {

// Why a script did not run to its end, as the script engine reports it.
struct ScriptFailure {
    static constexpr const char* cocoaErrorDomain = "NSCocoaErrorDomain";
    // The code of an operation the user cancelled.
    static constexpr int userCancelledCode = 3072;

    std::string domain;
    int code = 0;
    // The script's own error message, when it raised one.
    std::optional<std::string> scriptErrorMessage;
    std::string localizedDescription;

    friend bool operator==(const ScriptFailure&, const ScriptFailure&) = default;
};

// Runs script files; the program's script engine stands behind it.
class ScriptRunner {
public:
    using Completion = std::function<void(std::optional<ScriptFailure>)>;
    virtual ~ScriptRunner() = default;
    // Prepares a run of the file; a failure here means the file cannot run at all.
    virtual std::optional<ScriptFailure> prepare(const std::filesystem::path& script) = 0;
    // Runs the prepared file; the completion may be called on any thread.
    virtual void execute(const std::filesystem::path& script, Completion completion) = 0;
};

class ScriptsMenuController final : public platform::Responder {
public:
    struct ScriptNode {
        struct Script {
            std::string name;
            std::filesystem::path url;
            friend bool operator==(const Script&, const Script&) = default;
        };
        struct Folder {
            std::string name;
            std::vector<ScriptNode> children;
            friend bool operator==(const Folder&, const Folder&) = default;
        };
        std::variant<Script, Folder> value;

        const std::string& name() const;
        friend bool operator==(const ScriptNode&, const ScriptNode&) = default;
    };

    struct Services {
        // The folder the menu lists; the standard scripts folder when none.
        std::function<std::filesystem::path()> scriptsFolder;
        // None runs nothing and reports that no script engine is available.
        std::shared_ptr<ScriptRunner> runner;
        // Shows a folder in the file manager.
        std::function<void(const std::filesystem::path&)> openFolder;
        platform::AlertPresenter* alerts = nullptr;
        // The window an alert is shown on (an opaque identity), none for a modal alert.
        std::function<const void*()> alertWindow;
        // The sample scripts the program ships; none are shipped when empty.
        std::function<std::vector<std::filesystem::path>()> shippedSamples;
        // Whether a shipped sample's installed copy in the samples folder is current; the
        // digest comparison when none.
        std::function<bool(const std::filesystem::path& sample, const std::filesystem::path& samplesFolder)>
            isSampleCurrent;
        // Asks for the folder to install the samples into, starting in the given one; none when
        // the user cancels.
        std::function<std::optional<std::filesystem::path>(const std::filesystem::path& start)>
            chooseSampleDestination;
    };

    static constexpr const char* runScriptAction = "runScript:";
    static constexpr const char* openScriptsFolderAction = "openScriptsFolder:";
    static constexpr const char* installSampleScriptsAction = "installSampleScripts:";
    static constexpr const char* samplesFolderName = ScriptFiles::samplesFolderName;

    explicit ScriptsMenuController(Services services);

    // How deep the tree follows nested folders, and how many entries of one folder it reads: a
    // folder tree made by accident (or by a runaway tool) must not stall the menu.
    static constexpr int maximumFolderDepth = 16;
    static constexpr int maximumEntriesPerFolder = 1000;

    // The lower-case extensions of script files (JavaScript).
    static const std::set<std::string, std::less<>>& scriptExtensions();
    // A name with a script extension; the tree lists only such names that are files.
    static bool isScriptFile(const std::filesystem::path& path);
    // $XDG_DATA_HOME/orvane/scripts, else ~/.local/share/orvane/scripts; worked out at every use.
    static std::filesystem::path standardScriptsFolder();
    std::filesystem::path scriptsFolder() const;

    // A "Scripts" menu-bar item whose menu is filled at once and again each time it opens.
    std::shared_ptr<platform::MenuItem> makeMenuBarItem();
    void rebuildMenu(platform::Menu& menu);
    // The sorted tree of the folder: scripts and the subfolders that hold one at some depth, by
    // name without regard to case; hidden entries and other files are left out, links to folders
    // are not followed, and the walk stops at the bounds above. An unreadable folder gives an
    // empty list.
    static std::vector<ScriptNode> scriptNodes(const std::filesystem::path& folder);
    std::shared_ptr<platform::MenuItem> menuItem(const ScriptNode& node);

    // Runs one script file and shows its failure; the completion runs on the main queue.
    void run(const std::filesystem::path& script, ScriptRunner::Completion completion = {});
    void showScriptError(const ScriptFailure& failure, const std::string& scriptName);
    static bool isUserCancellation(const ScriptFailure& failure);
    void openScriptsFolder();
    // Asks where, asks whether to replace edited copies when there are any, then installs.
    void installSampleScripts();

private:
    static std::vector<ScriptNode> scriptNodes(const std::filesystem::path& folder, int depth);
    void present(platform::Alert alert);

    Services m_services;
};

} // namespace OrvaneAppKit
