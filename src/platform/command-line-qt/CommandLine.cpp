/*
 * Turns a program's arguments into a ParsedCommandLine, or into a CommandLineExit holding the text
 * and status to end with. A first pass over the raw arguments takes out the settings and catches
 * missing or unwanted values, QCommandLineParser then reads the rest, and its findings are sorted
 * into program options, toolkit options and plain arguments. Both passes rely on one table of
 * declared names. Nothing here prints or exits by itself except CommandLineExit::print, which the
 * caller decides to call.
 */
#include "platform/command-line-qt/CommandLine.h"

#include "platform/command-line-qt/QtStandardOptions.h"

#include <QCommandLineParser>
#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cstdio>

namespace platform {

std::optional<std::string> ParsedCommandLine::value(std::string_view name) const
{
    // A switch that was given yields an empty string, not nullopt. After "--size 1 --size 2" the
    // result is "2".
    const auto found = options.find(std::string(name));
    if (found == options.end() || found->second.empty())
        return std::nullopt;
    return found->second.back();
}

// Call this once toolkitArguments is final: adding to the vector can move its strings and leave
// these pointers dangling. The argument count to pass along is the result's size less one, for the
// closing null.
std::vector<char*> ParsedCommandLine::toolkitArgv()
{
    std::vector<char*> pointers;
    for (auto& argument : toolkitArguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    return pointers;
}

int CommandLineExit::print() const
{
    std::fputs(output.c_str(), stdout);
    std::fputs(errors.c_str(), stderr);
    return status;
}

namespace CommandLine {

namespace {

constexpr std::string_view settingPrefix = "-ORV";
constexpr std::string_view endOfOptions = "--";

// Qt holds arguments as text, which loses the bytes of a name that is not in the locale's encoding.
// Such an argument is handed to the parser as a stand-in that names its place, a private-use
// character and its index after the hyphens it starts with, and read back from its place.
constexpr char16_t standInMark = u'\uF8FF';

struct Arguments {
    std::span<const std::string_view> given;
    QStringList texts;

    QString text(std::size_t index) const
    {
        const std::string_view argument = given[index];
        QString text = QString::fromLocal8Bit(argument.data(), static_cast<qsizetype>(argument.size()));
        const QByteArray back = text.toLocal8Bit();
        if (std::string_view(back.constData(), static_cast<std::size_t>(back.size())) == argument
            && !text.contains(QChar(standInMark)))
            return text;
        const auto dashes = std::min(argument.find_first_not_of('-'), std::size_t {2});
        return QString(static_cast<qsizetype>(dashes), u'-') + QChar(standInMark) + QString::number(index);
    }

    // The reverse of text(). The mark is searched for anywhere, because the parser may hand back
    // an option name without its hyphens. The number is an index into the given arguments, not
    // into the parser's list, which starts with the program's name and lacks the settings. Without
    // a usable index the text is converted as it is.
    std::string bytes(const QString& text) const
    {
        if (const auto mark = text.indexOf(QChar(standInMark)); mark >= 0) {
            const QByteArray digits = text.mid(mark + 1).toLatin1();
            std::size_t index = 0;
            const auto [end, error]
                = std::from_chars(digits.constData(), digits.constData() + digits.size(), index);
            if (error == std::errc {} && index < given.size())
                return std::string(given[index]);
        }
        const QByteArray local = text.toLocal8Bit();
        return std::string(local.constData(), static_cast<std::size_t>(local.size()));
    }
};

// The option an argument names without its hyphens and attached value; empty for no option.
std::string_view optionName(std::string_view argument)
{
    // The size check lets argument[1] be read below, and makes a lone "-" a plain argument.
    // "--size=3" gives "size" and "-s" gives "s".
    if (argument.size() < 2 || argument[0] != '-' || argument == endOfOptions)
        return {};
    const std::string_view name = argument.substr(argument[1] == '-' ? 2 : 1);
    return name.substr(0, name.find('='));
}

// The bare prefix does not count as a setting, since it names nothing.
bool isSetting(const CommandLineGrammar& grammar, std::string_view argument)
{
    return grammar.takesSettings && argument.starts_with(settingPrefix)
        && argument.size() > settingPrefix.size();
}

// What the table knows of one spelling of an option. All spellings of an option share the same
// first name, under which its uses are collected.
struct Declared {
    std::string first;
    bool takesValue = false;
    bool toolkit = false;
    // The value must be passed on in the same word, as "-name=value", instead of as a word of its
    // own.
    bool onlyAttached = false;
};

// The order matters: findDeclared takes the first match, so a program's own names come before the
// built-in ones and Qt's.
std::vector<std::pair<std::string, Declared>> declaredNames(const CommandLineGrammar& grammar)
{
    std::vector<std::pair<std::string, Declared>> names;
    for (const auto& option : grammar.options)
        for (const auto& name : option.names)
            names.emplace_back(name, Declared {option.names.front(), !option.valueName.empty()});
    names.emplace_back("h", Declared {"help"});
    names.emplace_back("help", Declared {"help"});
    names.emplace_back("version", Declared {"version"});
    if (grammar.takesToolkitOptions)
        for (const auto& option : QtStandardOptions::all())
            names.emplace_back(std::string(option.name),
                Declared {std::string(option.name), option.takesValue, true, option.onlyAttached});
    return names;
}

// The pointer leads into the vector and holds only while that is not changed; parse keeps its
// table const for this reason.
const Declared* findDeclared(
    const std::vector<std::pair<std::string, Declared>>& names, std::string_view name)
{
    const auto found
        = std::find_if(names.begin(), names.end(), [&](const auto& entry) { return entry.first == name; });
    return found == names.end() ? nullptr : &found->second;
}

// The left text must not be longer than width, or the unsigned subtraction can wrap to a huge
// count. With width 14, a left text of 2 gets 14 spaces and one of 14 gets 2, so the right column
// starts at the same place.
std::string helpLine(const std::string& left, const std::string& right, std::size_t width)
{
    std::string line = "  " + left;
    line.append(width + 2 - left.size(), ' ');
    return line + right + "\n";
}

} // namespace

const char* version()
{
    return ORVANE_VERSION;
}

CommandLineExit mistake(const CommandLineGrammar& grammar, std::string_view message)
{
    std::string errors = grammar.program;
    errors += ": ";
    errors += message;
    errors += "\n";
    errors += grammar.usage;
    errors += "\n";
    return {usageStatus, {}, std::move(errors)};
}

std::string help(const CommandLineGrammar& grammar)
{
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& option : grammar.options) {
        std::string left;
        // Names "s" and "size" with the value name "N" become "-s, --size N".
        for (const auto& name : option.names)
            left += (left.empty() ? "" : ", ") + std::string(name.size() == 1 ? "-" : "--") + name;
        if (!option.valueName.empty())
            left += " " + option.valueName;
        rows.emplace_back(std::move(left), option.description);
    }
    const std::string versionName = grammar.versionName.empty() ? grammar.program : grammar.versionName;
    rows.emplace_back("-h, --help", "show this text and end");
    rows.emplace_back("--version", "print \"" + versionName + " " + version() + "\" and end");
    if (grammar.takesSettings)
        rows.emplace_back(
            "-ORVName VALUE", "a developer setting for this run only (YES and NO are switches)");
    rows.emplace_back("--", "end the options: every argument after it is taken as it is, whatever its name");
    // The column width is known only when all rows are collected, which is why they are not
    // written directly.
    std::size_t width = 0;
    for (const auto& row : rows)
        width = std::max(width, row.first.size());
    std::string text = grammar.usage + "\n\n" + grammar.description + "\n\nOptions:\n";
    for (const auto& [left, right] : rows)
        text += helpLine(left, right, width);
    if (grammar.takesToolkitOptions)
        text += "Qt's own options (-style, -platform, -display, -reverse…) are taken too.\n";
    return text;
}

std::expected<ParsedCommandLine, CommandLineExit> parse(
    const CommandLineGrammar& grammar, std::span<const std::string_view> given)
{
    const auto names = declaredNames(grammar);
    Arguments arguments {given, {}};
    ParsedCommandLine parsed;
    // The settings, whose names no parser can declare, come out first, with the values missing
    // after the last option, which the parser would only report in its own words.
    QStringList forParser {QString::fromStdString(grammar.program)};
    for (std::size_t index = 0; index < given.size(); ++index) {
        const std::string_view argument = given[index];
        // The marker is passed on with everything behind it, so the parser stops there too, and a
        // later "-ORVName" stays a plain argument instead of becoming a setting.
        if (argument == endOfOptions) {
            for (; index < given.size(); ++index)
                forParser.append(arguments.text(index));
            break;
        }
        if (isSetting(grammar, argument)) {
            if (index + 1 == given.size())
                return std::unexpected(
                    mistake(grammar, "the setting '" + std::string(argument) + "' needs a value"));
            // Only the hyphen is dropped from the name: "-ORVScale 2" gives "ORVScale" and "2".
            // The next argument is the value whatever it looks like, even "--".
            parsed.settings.emplace_back(std::string(argument.substr(1)), std::string(given[++index]));
            continue;
        }
        forParser.append(arguments.text(index));
        const auto name = optionName(argument);
        const Declared* declared = name.empty() ? nullptr : findDeclared(names, name);
        // Plain arguments and unknown options are left to the parser, which reports the latter.
        if (!declared)
            continue;
        const bool attached = argument.find('=') != std::string_view::npos;
        if (declared->takesValue && !attached) {
            if (index + 1 == given.size())
                return std::unexpected(
                    mistake(grammar, "the option '" + std::string(argument) + "' needs a value"));
            // The value is consumed together with its option; otherwise a value of "--" would end
            // this loop's options, and one that starts with "-ORV" would be taken for a setting.
            forParser.append(arguments.text(++index));
        } else if (!declared->takesValue && attached) {
            return std::unexpected(mistake(grammar,
                "the option '" + std::string(argument.substr(0, argument.find('='))) + "' takes no value"));
        }
    }

    QCommandLineParser parser;
    // Makes "-style" one option instead of the compacted letters s, t, y, l and e. Single-letter
    // switches therefore cannot be joined either.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    {
        // All spellings of an option go into one QCommandLineOption, so asking for the values of
        // its first name also covers its aliases. The separate order list is needed because the
        // map sorts its keys.
        std::map<std::string, QStringList> aliases;
        std::vector<std::string> order;
        for (const auto& [name, declared] : names) {
            if (!aliases.contains(declared.first))
                order.push_back(declared.first);
            aliases[declared.first].append(QString::fromStdString(name));
        }
        for (const auto& first : order) {
            const Declared* declared = findDeclared(names, first);
            QCommandLineOption option(aliases[first]);
            // A value name is what tells Qt that the option takes a value. Its wording does not
            // matter, as the help text is built by help().
            if (declared && declared->takesValue)
                option.setValueName(QStringLiteral("value"));
            parser.addOption(option);
        }
    }
    // parse() only reports failure, where process() would print a message and end the program
    // itself.
    if (!parser.parse(forParser)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            // Named as it was typed, with its hyphens.
            std::string typed = arguments.bytes(unknown.front());
            // The parser gives the unknown name without hyphens or value, so the typed form is
            // looked up, from index 1 to skip the program's name. For "--colour=red" the
            // comparison uses "colour", and the message shows the whole argument.
            for (std::size_t index = 1; index < static_cast<std::size_t>(forParser.size()); ++index) {
                const QString& text = forParser[static_cast<qsizetype>(index)];
                if (text == QLatin1String(endOfOptions))
                    break;
                if (text.startsWith(u'-')
                    && text.mid(text.startsWith(QLatin1String("--")) ? 2 : 1).section(u'=', 0, 0)
                        == unknown.front()) {
                    typed = arguments.bytes(text);
                    break;
                }
            }
            return std::unexpected(mistake(grammar, "unknown option '" + typed + "'"));
        }
        return std::unexpected(mistake(grammar, parser.errorText().toStdString()));
    }

    // --help and --version answer whatever else is given, the first of them given.
    const std::string versionName = grammar.versionName.empty() ? grammar.program : grammar.versionName;
    // The parser lists names as they were typed and in that order, so both spellings of help are
    // checked. This comes before the argument count, so that --help works without the files a
    // program requires.
    for (const QString& found : parser.optionNames()) {
        if (found == QLatin1String("h") || found == QLatin1String("help"))
            return std::unexpected(CommandLineExit {0, help(grammar), {}});
        if (found == QLatin1String("version"))
            return std::unexpected(CommandLineExit {0, versionName + " " + version() + "\n", {}});
    }

    parsed.toolkitArguments.push_back(grammar.program);
    // Counts the uses of each option to pair them with its values. For "-s 1 --size 2" both names
    // lead to "s"; use 0 takes "1", use 1 takes "2", and the option ends up with both in order.
    std::map<std::string, qsizetype> uses;
    for (const QString& found : parser.optionNames()) {
        const Declared* declared = findDeclared(names, found.toStdString());
        if (!declared)
            continue;
        const qsizetype use = uses[declared->first]++;
        std::string value;
        if (declared->takesValue) {
            const QStringList values = parser.values(QString::fromStdString(declared->first));
            if (use < values.size())
                value = arguments.bytes(values[use]);
        }
        if (declared->toolkit) {
            if (declared->onlyAttached) {
                parsed.toolkitArguments.push_back("-" + declared->first + "=" + value);
            } else {
                // Toolkit options are written with one hyphen however they were typed, and
                // "-style=fusion" becomes two words unless the option takes only attached values.
                parsed.toolkitArguments.push_back("-" + declared->first);
                if (declared->takesValue)
                    parsed.toolkitArguments.push_back(value);
            }
        } else {
            parsed.options[declared->first].push_back(value);
        }
    }
    for (const QString& argument : parser.positionalArguments())
        parsed.arguments.push_back(arguments.bytes(argument));

    const std::size_t count = parsed.arguments.size();
    if (count < grammar.minimumArguments || count > grammar.maximumArguments) {
        std::string expected;
        // The wording follows the grammar: exactly 1 allowed and none given reads "takes 1
        // argument, not 0", while 1 to 3 allowed and 5 given reads "takes at most 3, not 5".
        if (grammar.maximumArguments == 0)
            expected = "takes no arguments";
        else if (grammar.minimumArguments == grammar.maximumArguments)
            expected = "takes " + std::to_string(grammar.minimumArguments) + " argument"
                + (grammar.minimumArguments == 1 ? "" : "s");
        else if (count < grammar.minimumArguments)
            expected = "takes at least " + std::to_string(grammar.minimumArguments);
        else
            expected = "takes at most " + std::to_string(grammar.maximumArguments);
        return std::unexpected(mistake(grammar, expected + ", not " + std::to_string(count)));
    }
    return parsed;
}

std::expected<ParsedCommandLine, CommandLineExit> parse(
    const CommandLineGrammar& grammar, int argc, char** argv)
{
    // The min keeps the range empty when argc is 0, where skipping a program name would start past
    // the end. The views point into argv, but the parsed result holds its own copies.
    const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
    auto parsed = parse(grammar, arguments);
    // The application object is given the name the program was started by.
    if (parsed && argc > 0)
        parsed->toolkitArguments.front() = argv[0];
    return parsed;
}

} // namespace CommandLine

} // namespace platform
