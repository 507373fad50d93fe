#include "OrvaneAppKitWidgets/Shell/ProgramStart.h"

#include "OrvaneAppKit/Application/ToolIconSeed.h"
#include "OrvaneAppKit/Import/IncomingFileKind.h"
#include "OrvaneAppKitWidgets/Shell/SingleInstance.h"
#include "platform/command-line-qt/CommandLine.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui-qt/QtDisplay.h"

#include <QApplication>
#include <QIcon>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace OrvaneAppKitWidgets {

namespace {

// The editor's command line: files, developer settings and Qt's own options besides its own.
platform::CommandLineGrammar commandLineGrammar()
{
    platform::CommandLineGrammar grammar;
    grammar.program = "orvane";
    grammar.versionName = "Orvane";
    grammar.usage = "usage: orvane [--version] [--help] [-ORVSetting VALUE…] [--] [FILE.orv…] [FILE.svg…]\n"
                    "       orvane --new-symbol-from-svg FILE.svg…";
    grammar.description
        = "Opens each document named (a new untitled document when none is), in a window of its own.\n"
          "SVG files named are imported together into one new document, and each symbol template\n"
          "into one of its own.";
    grammar.options
        = {{{"new-symbol-from-svg"}, "", "make one new symbol of the SVG files named, and only of them"}};
    grammar.takesToolkitOptions = true;
    grammar.takesSettings = true;
    return grammar;
}

// The value of a developer setting given on the command line: YES and NO (or true and false) are
// switches, anything else is text.
platform::DefaultsValue developerSettingValue(std::string_view text)
{
    if (text == "YES" || text == "true")
        return true;
    if (text == "NO" || text == "false")
        return false;
    return std::string(text);
}

} // namespace

int ProgramStart::run(
    int argc, char** argv, const char* version, const std::function<int(const Launch&)>& editor)
{
    auto commandLine = platform::CommandLine::parse(commandLineGrammar(), argc, argv);
    if (!commandLine)
        return commandLine.error().print();
    std::vector<std::filesystem::path> files(commandLine->arguments.begin(), commandLine->arguments.end());
    platform::DefaultsValue::Dictionary developerSettings;
    for (const auto& [name, value] : commandLine->settings)
        developerSettings.insert_or_assign(name, developerSettingValue(value));
    // The desktop's "New Symbol from SVG" action: other files handed over with it are not opened.
    const bool onlySVGFiles = commandLine->isSet("new-symbol-from-svg");
    // What the application object is given: the program's name and Qt's options, so that a file
    // after "--" whose name is one of Qt's options stays a file.
    std::vector<char*> qtArguments = commandLine->toolkitArgv();
    qtArguments.pop_back();
    if (onlySVGFiles) {
        // Artwork by what the files hold, as every other way in reads them.
        std::erase_if(files, [](const std::filesystem::path& file) {
            const auto kind = IncomingFile::kindOf(file);
            return kind != IncomingFileKind::svg && kind != IncomingFileKind::symbolTemplate
                && kind != IncomingFileKind::pdf;
        });
        if (files.empty()) {
            std::fputs("orvane: No SVG files were provided.\n", stderr);
            return 2;
        }
    }
    // Registered, not stored: the settings hold for this run and are gone with it.
    auto& defaults = platform::UserDefaults::standard();
    if (!developerSettings.empty())
        defaults.registerDefaults(developerSettings);
    // Seeding the tool icons needs no display and ends the run.
    if (auto folder = defaults.stringValue(ToolIconSeed::settingKey))
        return ToolIconSeed::generate(*folder);
    // Qt ends the process when it cannot reach a display; say so plainly instead.
    if (!platform::QtDisplay::available(qtArguments)) {
        std::fprintf(stderr, "orvane: %s", platform::QtDisplay::unavailableMessage);
        return 1;
    }
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication::setApplicationName("Orvane");
    QApplication::setApplicationVersion(version);
    QApplication::setDesktopFileName("com.fernwick.orvane");
    QApplication::setOrganizationName("Orvane");
    int qtArgumentCount = static_cast<int>(qtArguments.size());
    qtArguments.push_back(nullptr);
    platform::QtDisplay::StartupGuard displayGuard("orvane");
    QApplication application(qtArgumentCount, qtArguments.data());
    displayGuard.release();
    QApplication::setWindowIcon(QIcon::fromTheme("orvane", QIcon(":/orvane/orvane.png")));
    // A second editor of the same user hands its files to the first and ends. Self-tests run on
    // their own, whatever else runs.
    const bool selfTest = defaults.boolValue("ORVScriptSmokeTest").value_or(false)
        || defaults.boolValue("ORVIconSourceSmokeTest").value_or(false);
    const auto socket = selfTest ? std::nullopt : SingleInstance::socketPath();
    std::vector<std::filesystem::path> absolute;
    for (const auto& file : files)
        absolute.push_back(std::filesystem::absolute(file));
    if (socket) {
        // An editor that listens but does not take the files is turning away a flood of other
        // hand-overs; a second editor beside it could write over its saves, so this one waits a
        // little and otherwise says why it ends.
        switch (SingleInstance::handOverPatiently(*socket, absolute, std::chrono::seconds(10))) {
        case SingleInstance::HandOverResult::taken:
            return 0;
        case SingleInstance::HandOverResult::notTaken:
            std::fprintf(stderr,
                "orvane: the editor already running (listening on %s) did not take the files; try "
                "again\n",
                socket->c_str());
            return 1;
        case SingleInstance::HandOverResult::noEditor:
            break;
        }
    }
    return editor({files, selfTest, socket});
}

} // namespace OrvaneAppKitWidgets
