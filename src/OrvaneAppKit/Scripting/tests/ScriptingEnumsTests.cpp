// The four-character code tables: every case of every enumeration has one code, read back to the
// same case, and no code stands for two things anywhere.

#include "KQCanvasCore/Operations/AlignEdge.h"
#include "KQFileScripting/FourCharCode.h"
#include "OrvaneAppKit/PreviewPalette/AnimationChoice.h"
#include "OrvaneAppKit/PreviewPalette/PreviewCellEnumerations.h"
#include "OrvaneAppKit/Scripting/ScriptingEnums.h"
#include "OrvaneCore/Document/DocumentEnumerations.h"
#include "OrvaneCore/Values/Scale.h"
#include "OrvaneCore/Values/Weight.h"

#include <gtest/gtest.h>
#include <set>

namespace OrvaneAppKitScriptingTests {
namespace {

namespace Enums = OrvaneAppKit::ScriptingEnums;

// Every case from 0 up to `count`, each with one code that reads back to it.
template<class Value> void expectComplete(const KQFileScripting::ScriptCodeTable<Value>& table, int count)
{
    // Eighteen tables run through this same loop, so the trace is what tells which one an index in
    // a failure belongs to.
    SCOPED_TRACE(table.name());
    // The loop below looks only at cases under `count`, so an entry beyond them would show up here
    // and nowhere else.
    EXPECT_EQ(table.entries().size(), static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        // The cast relies on the cases being numbered without gaps from 0: a count of 3 tries 0, 1
        // and 2.
        const auto value = static_cast<Value>(index);
        const auto code = table.code(value);
        EXPECT_NE(code, 0u) << index;
        // Two cases sharing a code cannot both read back to themselves, so this also finds a
        // repeat inside one table.
        EXPECT_EQ(table.value(code), value) << index;
    }
}

TEST(ScriptingEnumsTest, EveryTableCoversItsEnumerationBothWays)
{
    // The counts are written out by hand: a case added to a table needs its number raised here as
    // well.
    expectComplete(Enums::alignEdge(), 6);
    expectComplete(Enums::distributeAxis(), 2);
    expectComplete(Enums::distributeSpacing(), 2);
    expectComplete(Enums::flipAxis(), 2);
    expectComplete(Enums::previewWeight(), 9);
    expectComplete(Enums::renderingMode(), 4);
    expectComplete(Enums::canvasWeight(), 3);
    expectComplete(Enums::canvasSize(), 3);
    expectComplete(Enums::animationOrder(), 2);
    expectComplete(Enums::variableStyle(), 2);
    expectComplete(Enums::variableLayout(), 2);
    expectComplete(Enums::symbolDirection(), 10);
    expectComplete(Enums::inspectorPane(), 8);
    expectComplete(Enums::animationEffect(), 12);
    expectComplete(Enums::monoAssignment(), 3);
    expectComplete(Enums::tierAssignment(), 5);
    expectComplete(Enums::multicolorKind(), 5);
    expectComplete(Enums::variantKind(), 5);
}

TEST(ScriptingEnumsTest, TheCodesAreDistinctAndPackedFirstCharacterHighest)
{
    // One set serves all tables, so a code fails whether it is repeated in its own table or in
    // another.
    std::set<std::string> codes;
    std::size_t total = 0;
    const auto tables = Enums::allTables();
    for (const auto& table : tables) {
        for (const auto& code : table.codes) {
            ++total;
            EXPECT_TRUE(codes.insert(code).second) << code << " in " << table.name;
        }
    }
    // Both totals change whenever a table or a code is added, and must be updated with it.
    EXPECT_EQ(tables.size(), 32u);
    EXPECT_EQ(total, 142u);

    struct Case {
        std::uint32_t code;
        std::uint32_t number;
    };
    // The first character lands in the highest byte: "MPm1" is M 4D, P 50, m 6D and 1 31, which
    // gives 0x4D506D31.
    const Case cases[] = {
        {Enums::monoAssignment().code(OrvaneCore::MonoAssignment::solid), 0x4F506D31},
        {KQFileScripting::fourCharCode("MPm1"), 0x4D506D31},
        // The preview weights end in a space.
        {Enums::previewWeight().code(OrvaneAppKit::PreviewWeight::ultraLight), 0x4D573120},
        {Enums::inspectorPane().code(Enums::InspectorPane::stroke), KQFileScripting::fourCharCode("MIp9")},
        {Enums::variableStyle().code(OrvaneCore::VariableDefaultStyle::draw),
            KQFileScripting::fourCharCode("MVs1")},
        {Enums::symbolDirection().code(OrvaneCore::SymbolDirection::none),
            KQFileScripting::fourCharCode("MDi0")},
    };
    for (const auto& each : cases)
        EXPECT_EQ(each.code, each.number) << std::hex << each.number;
    // A code of another table, or in other letters, is no case here.
    EXPECT_FALSE(Enums::monoAssignment().value(KQFileScripting::fourCharCode("OPk1")));
    EXPECT_FALSE(Enums::monoAssignment().value(KQFileScripting::fourCharCode("mpm1")));
    // Zero is the number expectComplete refuses as a code, so it must not read back as a case.
    EXPECT_FALSE(Enums::canvasWeight().value(0));
}

} // namespace
} // namespace OrvaneAppKitScriptingTests
