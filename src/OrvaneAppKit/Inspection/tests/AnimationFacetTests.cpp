#include "OrvaneAppKit/Inspection/tests/SelectionProxyTestSupport.h"
#include "OrvaneCore/Document/DocumentModel.h"

#include <limits>

namespace OrvaneAppKit::Testing {
namespace {

class AnimationFacetTest : public SelectionProxyTest { };

TEST_F(AnimationFacetTest, DocumentSettingsAreOneNamedUndoStepEach)
{
    struct Case {
        const char* key;
        InspectorValue value;
        InspectorValue served;
        const char* undoName;
    };
    const Case cases[] {
        {"animVariableRendering", true, true, "Variable Rendering"},
        {"animDefaultStyle", 1, 1, "Variable Rendering Style"},
        {"animLayout", 1, 1, "Variable Rendering Layout"},
        {"animOrder", 1, 1, "Animation Order"},
        {"animWiggleDirection", 7, 7, "Wiggle Direction"},
        {"animWiggleAngle", 15.0, 15.0, "Wiggle Angle"},
        {"animRotateDirection", 1, 1, "Rotate Direction"},
    };
    openFrontmost();
    for (const auto& each : cases) {
        SCOPED_TRACE(each.key);
        const auto before = storedDataJSON();
        write(each.key, each.value);
        EXPECT_EQ(proxy->value(each.key), each.served);
        EXPECT_EQ(document.undo->undoActionName(), each.undoName);
        document.undo->undo();
        EXPECT_EQ(storedDataJSON(), before);
    }
}

TEST_F(AnimationFacetTest, UnreadableAnglesAndIndexesOutsideThePopupChangeNothing)
{
    openFrontmost();
    write("animWiggleDirection", 7);
    EXPECT_EQ(proxy->value("animWiggleCustomEnabled"), InspectorValue(true));
    write("animWiggleAngle", 10.0);
    const auto before = storedDataJSON();
    for (const auto& [key, value] : std::vector<std::pair<const char*, InspectorValue>> {
             {"animWiggleAngle", std::numeric_limits<double>::quiet_NaN()}, {"animWiggleAngle", "inf"},
             {"animWiggleAngle", " 3"}, {"animOrder", 99}, {"animLayout", -1}, {"animDefaultStyle", "x"}}) {
        SCOPED_TRACE(std::string(key) + " " + value.description());
        write(key, value);
        EXPECT_EQ(storedDataJSON(), before);
    }
    EXPECT_EQ(proxy->value("animWiggleAngle"), InspectorValue(10.0));
}

} // namespace
} // namespace OrvaneAppKit::Testing
