#include "platform/command-line-qt/CommandLine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::CommandLineExit;
using platform::CommandLineGrammar;
using platform::ParsedCommandLine;
namespace CommandLine = platform::CommandLine;

namespace {

// A program with an option that takes a value, a switch, Qt's options and developer settings.
CommandLineGrammar editorLike()
{
    CommandLineGrammar grammar;
    grammar.program = "tool";
    grammar.usage = "usage: tool [--] [FILE…]";
    grammar.description = "Does things to files.";
    grammar.options = {{{"s", "size"}, "SIZE", "the size"}, {{"quiet"}, "", "say less"}};
    grammar.takesToolkitOptions = true;
    grammar.takesSettings = true;
    return grammar;
}

std::expected<ParsedCommandLine, CommandLineExit> parse(
    const CommandLineGrammar& grammar, std::vector<std::string_view> arguments)
{
    return CommandLine::parse(grammar, arguments);
}

} // namespace

TEST(CommandLineTest, DoubleHyphenEndsTheOptionsEvenBeforeNamesOfOptions)
{
    const auto parsed
        = parse(editorLike(), {"-s", "3", "--", "-x.orv", "--help", "-style", "-ORVA", "--", "-"});
    ASSERT_TRUE(parsed) << parsed.error().errors;
    EXPECT_EQ(
        parsed->arguments, (std::vector<std::string> {"-x.orv", "--help", "-style", "-ORVA", "--", "-"}));
    EXPECT_EQ(parsed->value("s"), "3");
    EXPECT_TRUE(parsed->settings.empty());
    EXPECT_EQ(parsed->toolkitArguments, std::vector<std::string> {"tool"});
}

TEST(CommandLineTest, OptionsTakeTheirValuesInEveryFormAndQtsAreKeptInOrderForTheApplication)
{
    const auto parsed = parse(editorLike(),
        {"a.orv", "--size=4", "-style", "Fusion", "-reverse", "--platform", "xcb", "-ORVSlow", "YES", "-size",
            "--", "--quiet", "-stylesheet=x.qss", "-", "-ORVEmpty", "", "b.orv", "-qmljsdebugger=port:1"});
    ASSERT_TRUE(parsed) << parsed.error().errors;
    EXPECT_EQ(parsed->arguments, (std::vector<std::string> {"a.orv", "-", "b.orv"}));
    // The last value given counts; a value may itself look like "--".
    EXPECT_EQ(parsed->options.at("s"), (std::vector<std::string> {"4", "--"}));
    EXPECT_TRUE(parsed->isSet("quiet"));
    EXPECT_EQ(parsed->toolkitArguments,
        (std::vector<std::string> {"tool", "-style", "Fusion", "-reverse", "-platform", "xcb", "-stylesheet",
            "x.qss", "-qmljsdebugger=port:1"}));
    EXPECT_EQ(parsed->settings,
        (std::vector<std::pair<std::string, std::string>> {{"ORVSlow", "YES"}, {"ORVEmpty", ""}}));
}

TEST(CommandLineTest, HelpAndVersionAnswerOnTheOutputWithStatusZeroWhateverElseIsGiven)
{
    auto grammar = editorLike();
    grammar.minimumArguments = 1;
    grammar.maximumArguments = 1;
    const std::string version = std::string("tool ") + CommandLine::version() + "\n";
    for (const auto& [arguments, output] :
        std::vector<std::pair<std::vector<std::string_view>, std::string>> {
            {{"--version"}, version},
            {{"-style", "Fusion", "--version", "--help"}, version},
            {{"a", "b", "--help", "--version"}, CommandLine::help(grammar)},
            {{"-h"}, CommandLine::help(grammar)},
        }) {
        const auto parsed = parse(grammar, arguments);
        ASSERT_FALSE(parsed) << testing::PrintToString(arguments);
        EXPECT_EQ(parsed.error(), (CommandLineExit {0, output, {}})) << testing::PrintToString(arguments);
    }
    const std::string help = CommandLine::help(grammar);
    EXPECT_TRUE(help.starts_with("usage: tool [--] [FILE…]\n\nDoes things to files.\n")) << help;
    for (const auto* line :
        {"  -s, --size SIZE  ", "  --quiet  ", "  --version  ", "  --  ", "  -ORVName VALUE  "})
        EXPECT_NE(help.find(line), std::string::npos) << line << "\n" << help;

    grammar.versionName = "Tool";
    EXPECT_EQ(
        parse(grammar, {"--version"}).error().output, std::string("Tool ") + CommandLine::version() + "\n");
}

TEST(CommandLineTest, MistakesEndTheRunWithStatusTwoNamingTheArgumentAsTyped)
{
    auto grammar = editorLike();
    grammar.maximumArguments = 1;
    for (const auto& [arguments, message] :
        std::vector<std::pair<std::vector<std::string_view>, std::string>> {
            {{"--bogus"}, "unknown option '--bogus'"},
            {{"a.orv", "-x.orv"}, "unknown option '-x.orv'"},
            {{"--bogus=1"}, "unknown option '--bogus=1'"},
            {{"-style"}, "the option '-style' needs a value"},
            {{"a", "--size"}, "the option '--size' needs a value"},
            {{"-ORVSlow"}, "the setting '-ORVSlow' needs a value"},
            {{"--quiet=yes"}, "the option '--quiet' takes no value"},
            {{"--help=1"}, "the option '--help' takes no value"},
            {{"a", "b"}, "takes at most 1, not 2"},
            // An unknown option is a mistake even where --help follows it.
            {{"-q", "--help"}, "unknown option '-q'"},
        }) {
        const auto parsed = parse(grammar, arguments);
        ASSERT_FALSE(parsed) << testing::PrintToString(arguments);
        EXPECT_EQ(
            parsed.error(), (CommandLineExit {2, {}, "tool: " + message + "\nusage: tool [--] [FILE…]\n"}))
            << testing::PrintToString(arguments);
    }
    // Without Qt's options or settings, theirs are unknown.
    grammar.takesToolkitOptions = false;
    grammar.takesSettings = false;
    EXPECT_EQ(parse(grammar, {"-platform", "xcb"}).error().errors,
        "tool: unknown option '-platform'\nusage: tool [--] [FILE…]\n");
    EXPECT_EQ(parse(grammar, {"-ORVSlow", "YES"}).error().errors,
        "tool: unknown option '-ORVSlow'\nusage: tool [--] [FILE…]\n");

    grammar.minimumArguments = grammar.maximumArguments = 0;
    EXPECT_EQ(parse(grammar, {"--", "a"}).error().errors,
        "tool: takes no arguments, not 1\nusage: tool [--] [FILE…]\n");
    EXPECT_TRUE(parse(grammar, {"--"}));
}

// A file's name is bytes: one that is not text in the locale's encoding comes back unchanged, as a
// file, an option's value or an unknown option's name.
TEST(CommandLineTest, ArgumentsThatAreNotTextComeBackByteForByte)
{
    const std::string latin1 = "caf\xe9.orv";
    const std::string dashed = "-caf\xe9.orv";
    const std::string lookalike = "\xef\xa3\xbf"
                                  "0"; // the stand-in's own mark, as UTF-8
    const auto parsed = parse(editorLike(), {latin1, "-s", latin1, lookalike, "--", dashed});
    ASSERT_TRUE(parsed) << parsed.error().errors;
    EXPECT_EQ(parsed->arguments, (std::vector<std::string> {latin1, lookalike, dashed}));
    EXPECT_EQ(parsed->value("s"), latin1);
    EXPECT_EQ(parse(editorLike(), {dashed}).error().errors,
        "tool: unknown option '" + dashed + "'\nusage: tool [--] [FILE…]\n");
}
