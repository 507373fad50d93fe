// The one grammar of every Orvane program's command line, on QCommandLineParser: "--" ends the
// options, --help prints the usage and --version "<program> <version>", both with status 0, and an
// unknown option, a missing value or the wrong number of arguments ends the run with status 2 and a
// line that names the mistake, followed by the usage.
#pragma once

#include <cstddef>
#include <expected>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// One of a program's own options.
struct CommandLineOption {
    // One letter after "-" ("s"), or words after "-" or "--" ("size"); the first names the option in
    // the parsed command line.
    std::vector<std::string> names;
    // What the help calls its value; empty for a switch.
    std::string valueName;
    std::string description;

    friend bool operator==(const CommandLineOption&, const CommandLineOption&) = default;
};

// What a program takes: its options and how many arguments (files) besides them.
struct CommandLineGrammar {
    // The name messages start with: "orvane-preview".
    std::string program;
    // What --version prints before the version; the program when empty.
    std::string versionName;
    // The usage line or lines, "usage: orvane-preview [--help] [--version] [--] FILE".
    std::string usage;
    // The paragraph --help prints after the usage.
    std::string description;
    std::vector<CommandLineOption> options;
    std::size_t minimumArguments = 0;
    std::size_t maximumArguments = std::numeric_limits<std::size_t>::max();
    // Qt's own options (-style, -platform, -display, -reverse…), kept for the application object.
    bool takesToolkitOptions = false;
    // Developer settings for this run, "-ORVName VALUE".
    bool takesSettings = false;

    friend bool operator==(const CommandLineGrammar&, const CommandLineGrammar&) = default;
};

// A command line read without a mistake.
struct ParsedCommandLine {
    // Each option given, by its first name, with its values in order (a switch: one empty value for
    // each time it is given).
    std::map<std::string, std::vector<std::string>> options;
    // The files and other arguments, byte for byte as given.
    std::vector<std::string> arguments;
    // The program's name, then Qt's options with their values, for the application object.
    std::vector<std::string> toolkitArguments;
    // The developer settings, "ORVName" and its value, in order.
    std::vector<std::pair<std::string, std::string>> settings;

    bool isSet(std::string_view name) const { return options.contains(std::string(name)); }
    // The last value given to the option.
    std::optional<std::string> value(std::string_view name) const;
    // Pointers into toolkitArguments for the application object, ending with a null pointer; valid
    // while this command line lives.
    std::vector<char*> toolkitArgv();

    friend bool operator==(const ParsedCommandLine&, const ParsedCommandLine&) = default;
};

// The run ends with the command line: what to print on each stream and the status to exit with.
struct CommandLineExit {
    int status = 0;
    std::string output;
    std::string errors;

    // Writes the output and the errors to the standard streams; returns the status.
    int print() const;

    friend bool operator==(const CommandLineExit&, const CommandLineExit&) = default;
};

namespace CommandLine {

inline constexpr int usageStatus = 2;

// The version every program's --version prints.
const char* version();

// The arguments after the program's name.
std::expected<ParsedCommandLine, CommandLineExit> parse(
    const CommandLineGrammar& grammar, std::span<const std::string_view> arguments);
std::expected<ParsedCommandLine, CommandLineExit> parse(
    const CommandLineGrammar& grammar, int argc, char** argv);

// The run ends with a mistake the program found in what it was given: the message, then the usage.
CommandLineExit mistake(const CommandLineGrammar& grammar, std::string_view message);

// What --help prints.
std::string help(const CommandLineGrammar& grammar);

} // namespace CommandLine

} // namespace platform

template<> struct std::hash<platform::CommandLineExit> {
    std::size_t operator()(const platform::CommandLineExit& exit) const noexcept
    {
        const std::hash<std::string> text;
        return std::hash<int> {}(exit.status) ^ (text(exit.output) << 1) ^ (text(exit.errors) << 2);
    }
};

template<> struct std::hash<platform::ParsedCommandLine> {
    std::size_t operator()(const platform::ParsedCommandLine& parsed) const noexcept
    {
        const std::hash<std::string> text;
        std::size_t hash = parsed.options.size();
        for (const auto& argument : parsed.arguments)
            hash = hash * 31 + text(argument);
        for (const auto& argument : parsed.toolkitArguments)
            hash = hash * 37 + text(argument);
        for (const auto& [name, value] : parsed.settings)
            hash = hash * 41 + (text(name) ^ (text(value) << 1));
        return hash;
    }
};
