/*
 * Refuses a bad command line or a start without the descriptor variable, and only then creates the
 * Qt application and hands the provider to the contract's serving call, whose result becomes the
 * exit status.
 */
#include "IconSourceProgram.h"

#include "icon-source-contract/IconSourceLaunch.h"
#include "icon-source-contract/IconSourceServer.h"

#include "platform/command-line-qt/CommandLine.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

int IconSourceProgram::run(int argc, char** argv) const
{
    platform::CommandLineGrammar grammar;
    grammar.program = name;
    grammar.usage = std::string("usage: ") + name + " [--help] [--version]";
    grammar.description = std::string("Serves the icons of ") + service
        + " to the editor's symbol library. The editor starts it,\n"
          "with the descriptor to serve on named by "
        + KQIconSourceContract::ipcDescriptorVariable + "; it does nothing on its own.";
    grammar.maximumArguments = 0;
    const auto commandLine = platform::CommandLine::parse(grammar, argc, argv);
    if (!commandLine)
        return commandLine.error().print();
    // Started by hand there is no editor to serve: say so rather than end without a word.
    if (!std::getenv(KQIconSourceContract::ipcDescriptorVariable)) {
        std::fprintf(stderr,
            "%s: serves the editor's symbol library and is started by the editor; it does "
            "nothing on its own.\n",
            name);
        return platform::CommandLine::usageStatus;
    }
    // Comes after both early returns, so neither a refused command line nor a start by hand
    // creates it, and before makeProvider(), whose provider needs a live application object for
    // its network access.
    QCoreApplication application(argc, argv);
    return KQIconSourceContract::runIconSourceExtension(makeProvider(), std::nullopt);
}
