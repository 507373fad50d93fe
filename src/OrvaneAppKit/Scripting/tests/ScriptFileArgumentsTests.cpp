/*
 * Checks how a script's file arguments become filesystem paths, first for single values and then
 * for a whole export command. A value that names no file gives no path, and a command without a
 * usable destination ends with a script error for the script to read.
 */
#include "KQFileScripting/ScriptCommand.h"
#include "OrvaneAppKit/Scripting/ScriptFileArguments.h"

#include <gtest/gtest.h>

namespace OrvaneAppKitScriptingTests {

using KQFileScripting::ScriptFileURL;
using KQFileScripting::ScriptList;
using KQFileScripting::ScriptValue;

namespace {

// A command given the arguments that asks for its export destination while it runs.
class ExportDestinationCommand final : public KQFileScripting::ScriptCommand {
public:
    std::optional<std::filesystem::path> destination;

    // exportDestination is passed nothing, so it has to find the arguments through the command
    // being executed. It is therefore called in here, and the result is kept for the test to read
    // after execute.
    std::any performDefaultImplementation() override
    {
        destination = OrvaneAppKit::exportDestination();
        return {};
    }
};

} // namespace

TEST(ScriptFileArguments, FileValuesAndPathsBecomePaths)
{
    struct Case {
        ScriptValue value;
        std::optional<std::filesystem::path> path;
    };
    // A file value and a text both work, and spaces and accented letters stay as they are. Empty
    // values, numbers and lists give no path, even a list whose one item would be a path.
    const Case cases[] = {
        {ScriptFileURL {"/tmp/out/Symbol.svg"}, std::filesystem::path("/tmp/out/Symbol.svg")},
        {ScriptValue("/tmp/out folder/é.svg"), std::filesystem::path("/tmp/out folder/é.svg")},
        {ScriptValue {}, std::nullopt},
        {ScriptValue(""), std::nullopt},
        {ScriptFileURL {""}, std::nullopt},
        {ScriptValue(3.0), std::nullopt},
        {ScriptList {ScriptValue("/tmp/a")}, std::nullopt},
    };
    for (const auto& each : cases)
        EXPECT_EQ(OrvaneAppKit::scriptFilePath(each.value), each.path);
}

TEST(ScriptFileArguments, AnExportWithoutADestinationIsRefused)
{
    ExportDestinationCommand given;
    given.setEvaluatedArguments({{"ToFile", ScriptValue("/tmp/out")}, {"Other", ScriptValue(1.0)}});
    given.execute();
    EXPECT_EQ(given.destination, std::filesystem::path("/tmp/out"));
    EXPECT_EQ(given.scriptErrorNumber(), 0);

    // The argument is missing, present but empty, or spelt with a small t: the name is matched by
    // case, so "toFile" counts as missing too.
    for (const auto& arguments :
        {KQFileScripting::ScriptRecord {}, KQFileScripting::ScriptRecord {{"ToFile", ScriptValue {}}},
            KQFileScripting::ScriptRecord {{"toFile", ScriptValue("/tmp/out")}}}) {
        ExportDestinationCommand missing;
        missing.setEvaluatedArguments(arguments);
        missing.execute();
        EXPECT_FALSE(missing.destination);
        EXPECT_EQ(missing.scriptErrorNumber(), -1715);
        EXPECT_EQ(missing.scriptErrorString(), "Say where to export: e.g. 'to POSIX file \"\u2026\"'.");
    }
}

} // namespace OrvaneAppKitScriptingTests
