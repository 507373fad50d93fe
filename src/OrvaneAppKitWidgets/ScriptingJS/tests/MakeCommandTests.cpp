// Objects made inside a document from JavaScript: the new object and every property given with
// it are one undo step named "Create", also when one of the properties is refused.

#include "OrvaneAppKit/Scripting/tests/ScriptingTestSupport.h"
#include "OrvaneAppKitWidgets/ScriptingJS/ScriptEngine.h"
#include "OrvaneCore/Document/AlternateModel.h"

namespace OrvaneAppKitScriptingTests {
namespace {

class MakeCommandTest : public ScriptingTest {
protected:
    std::unique_ptr<OrvaneAppKitWidgets::ScriptEngine> engine;

    void SetUp() override
    {
        ScriptingTest::SetUp();
        engine = std::make_unique<OrvaneAppKitWidgets::ScriptEngine>(*kernel);
        forgetUndo();
    }
    std::size_t guideCount() { return controller->alternates()->all().front()->customGuides().size(); }
};

TEST_F(MakeCommandTest, AMadeObjectAndItsPropertiesAreOneCreateStep)
{
    struct Case {
        const char* make;
        bool succeeds;
    };
    const Case cases[] = {
        {"document.variants.item(1).guides.make({position: 12, orientation: "
         "Orvane.enums.guideOrientation.vertical})",
            true},
        {"document.variants.item(1).guides.make({position: 12, positionBlack: NaN})", false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.make);
        const auto outcome = engine->evaluate(each.make);
        EXPECT_EQ(outcome.succeeded, each.succeeds) << outcome.errorMessage;
        ASSERT_EQ(guideCount(), 1u) << "a refused property leaves the object made";
        ASSERT_TRUE(undo->canUndo());
        EXPECT_EQ(undo->undoActionName(), "Create");
        undo->undo();
        EXPECT_EQ(guideCount(), 0u);
        EXPECT_FALSE(undo->canUndo()) << "one step";
    }
}

} // namespace
} // namespace OrvaneAppKitScriptingTests
