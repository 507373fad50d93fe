// The symbol library's icon-source objects: one per identifier for the life of the library, so
// that a script gets the same object back, each named by its identifier among the sources of the
// application's symbol browser.

#include "KQFileScripting/ScriptObjectSpecifier.h"
#include "OrvaneAppKit/Scripting/ORVInterfaceFacade.h"
#include "OrvaneAppKit/Scripting/ORVInterfaceRegistry.h"

#include <gtest/gtest.h>

namespace OrvaneAppKitScriptingTests {
namespace {

TEST(ORVSymbolLibraryTest, ASourceIsOneObjectPerIdentifierNamedUnderTheSymbolBrowser)
{
    auto& library = *OrvaneAppKit::ORVInterfaceRegistry::shared().symbolBrowser();
    const auto first = library.sourceFacade("org.example.first");
    ASSERT_TRUE(first);
    EXPECT_EQ(library.sourceFacade("org.example.first"), first) << "asked again, the same object";
    const auto second = library.sourceFacade("org.example.second");
    EXPECT_NE(second, first);
    EXPECT_EQ(second->uniqueID(), "org.example.second");

    const auto specifier
        = std::dynamic_pointer_cast<const KQFileScripting::UniqueIDSpecifier>(first->objectSpecifier());
    ASSERT_TRUE(specifier);
    EXPECT_EQ(specifier->uniqueID(), "org.example.first");
    EXPECT_EQ(specifier->key(), "scriptingSymbolSources");
    ASSERT_TRUE(specifier->containerSpecifier() && library.objectSpecifier());
    EXPECT_EQ(*specifier->containerSpecifier(), *library.objectSpecifier());
}

} // namespace
} // namespace OrvaneAppKitScriptingTests
