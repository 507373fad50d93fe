/*
 * Edits guides and dash segments through script references and checks the values stored in the
 * alternate and in the shape's stroke. Neither is a model object of its own, so a reference must
 * find its entry again on each use: a guide by identifier, a dash segment by row index. The cases
 * make elements, edit them through the returned references, then move or remove entries to show
 * that difference.
 */
#include "OrvaneAppKit/Scripting/tests/ScriptingTestSupport.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/GuideLine.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Values/DashPattern.h"

#include <cmath>

namespace OrvaneAppKitScriptingTests {

using OrvaneCore::Weighted;

namespace {

class ORVGuideDashTest : public ScriptingTest {
protected:
    // Guides are made on the variant but stored in its primary alternate, which is why the checks
    // read from alternate().
    ScriptValue variantRef = ScriptKernel::byIndex(ScriptValue {}, "scriptingVariants", 1);
    std::shared_ptr<OrvaneCore::AlternateModel> alternate()
    {
        return controller->variants()->all().front()->primaryAlternate();
    }
    ScriptResult setOn(const ScriptValue& target, const char* key, const ScriptValue& value)
    {
        return kernel->set(target, key, value);
    }
};

} // namespace

TEST_F(ORVGuideDashTest, GuidesAreMadeEditedByWeightAndRemoved)
{
    const auto made = kernel->make(variantRef, "scriptingGuides", ScriptRecord {{"scriptingPosition", 20.0}});
    ASSERT_TRUE(made.succeeded()) << made.errorMessage;
    ASSERT_EQ(alternate()->customGuides().size(), 1u);
    // A guide made from one position is linked: it has the same value at each weight.
    EXPECT_EQ(alternate()->customGuides()[0].positions, Weighted<double>(20.0));
    const auto guide = made.value;
    EXPECT_EQ(kernel->get(guide, "scriptingOrientation").value, code("OOr1"));

    ASSERT_TRUE(setOn(guide, "scriptingPositionBlack", 30.0).succeeded());
    auto line = alternate()->customGuides()[0];
    EXPECT_FALSE(line.weightsLinked) << "a different black position unlinks the weights";
    // The three numbers are ultralight, regular and black. Unlinking spreads the old 20 over the
    // first two, and black alone takes 30.
    EXPECT_EQ(line.positions, Weighted<double>(true, 20, 20, 30));
    // On an unlinked guide the plain key writes the regular weight, so 20, 20, 30 becomes 20, 25,
    // 30.
    ASSERT_TRUE(setOn(guide, "scriptingPosition", 25.0).succeeded());
    EXPECT_EQ(alternate()->customGuides()[0].positions, Weighted<double>(true, 20, 25, 30));
    // Linking again keeps the regular position, 25, and drops the 20 and 30 on either side of it.
    ASSERT_TRUE(setOn(guide, "scriptingWeightsLinked", true).succeeded());
    EXPECT_EQ(alternate()->customGuides()[0].positions, Weighted<double>(25.0));
    EXPECT_EQ(undo->undoActionName(), "Script Edit");

    // A missing value, NaN and infinity get the same refusal, and the check after the loop shows
    // that the position is still 25.
    for (const auto& bad : {ScriptValue {}, ScriptValue(std::nan("")), ScriptValue(INFINITY)}) {
        const auto refused = setOn(guide, "scriptingPosition", bad);
        EXPECT_EQ(refused.errorNumber, -1700);
        EXPECT_EQ(refused.errorMessage, "Position must be a number.");
    }
    EXPECT_EQ(setOn(guide, "scriptingOrientation", code("OOr3")).errorMessage,
        "Guide orientation must be horizontal or vertical.");
    EXPECT_EQ(alternate()->customGuides()[0].positions, Weighted<double>(25.0));

    // The guide is found by its identifier wherever it moves; removal checks both ends.
    kernel->make(variantRef, "scriptingGuides", {});
    auto lines = alternate()->customGuides();
    // The first guide now sits second. Its reference must still read 25, and the removal at index
    // 2 below is the one that takes it away.
    std::swap(lines[0], lines[1]);
    alternate()->setCustomGuides(lines);
    EXPECT_EQ(kernel->get(guide, "scriptingPosition").value, ScriptValue(25.0));
    // There are two guides, so 3 lies just past the end and 0 just before the start.
    EXPECT_EQ(kernel->remove(variantRef, "scriptingGuides", 3).errorMessage,
        "Can't get that guide \u2014 it no longer exists.");
    EXPECT_EQ(kernel->remove(variantRef, "scriptingGuides", 0).errorNumber, -1728);
    ASSERT_TRUE(kernel->remove(variantRef, "scriptingGuides", 2).succeeded());
    EXPECT_EQ(kernel->get(guide, "scriptingPosition").errorNumber, -1728) << "its line is gone";
}

TEST_F(ORVGuideDashTest, DashSegmentsFollowTheirRowsAndLimits)
{
    auto shape = addRectangle(platform::Rect::make(0, 0, 10, 10));
    const auto shapeRef = ref(shape);
    // The phase is part of the dash, so there is nowhere to store it until the stroke has one.
    EXPECT_EQ(kernel->set(shapeRef, "scriptingDashPhase", 3.0).errorMessage,
        "The item isn't dashed \u2014 set dashed to true first.");

    // Making a segment on a stroke without a dash creates the dash too, so setting dashed first is
    // not required here.
    const auto first
        = kernel->make(shapeRef, "scriptingDashSegments", ScriptRecord {{"scriptingDashLength", 20.0}});
    ASSERT_TRUE(first.succeeded()) << first.errorMessage;
    ASSERT_TRUE(shape->stroke().dash());
    EXPECT_EQ(shape->stroke().dash()->segments().size(), 1u);
    EXPECT_EQ(kernel->get(first.value, "scriptingDashLength").value, ScriptValue(20.0));
    // Two more rows, made with default values, bring the pattern to its limit of three.
    kernel->make(shapeRef, "scriptingDashSegments", {});
    kernel->make(shapeRef, "scriptingDashSegments", {});
    const auto fourth = kernel->make(shapeRef, "scriptingDashSegments", {});
    EXPECT_EQ(fourth.errorNumber, 1015);
    EXPECT_EQ(fourth.errorMessage, "A dash pattern holds at most three segments.");

    struct Case {
        const char* key;
        ScriptValue value;
        int number;
        const char* message;
    };
    // A value of the wrong type gives -1700 and a number outside the limits gives 1016. NaN counts
    // as a number, so it falls in the second group, while a missing value falls in the first.
    const Case refused[] = {
        {"scriptingDashLength", 0.0, 1016, "Dash length must be a positive number."},
        {"scriptingDashRatio", ScriptValue {}, -1700, "Dash ratio must be a number."},
        {"scriptingDashRatio", 1.5, 1016, "Dash ratio must be between 0.01 and 1."},
        {"scriptingDashRatioBlack", std::nan(""), 1016, "Dash ratio must be between 0.01 and 1."},
        {"scriptingDashRatioVaries", "yes", -1700, "Dash ratio varies must be true or false."},
    };
    for (const auto& each : refused) {
        const auto result = kernel->set(first.value, each.key, each.value);
        EXPECT_EQ(result.errorNumber, each.number) << each.key;
        EXPECT_EQ(result.errorMessage, each.message) << each.key;
    }
    // One weight with its own ratio makes that segment's ratio variable.
    ASSERT_TRUE(kernel->set(first.value, "scriptingDashRatioUltralight", 0.25).succeeded());
    EXPECT_TRUE(shape->stroke().dash()->segments()[0].ratio().isVariable());
    ASSERT_TRUE(kernel->set(shapeRef, "scriptingDashPhase", INFINITY).succeeded());
    EXPECT_EQ(shape->stroke().dash()->phase(), 0) << "a phase that is not finite is stored as 0";

    // Rows are found by index: removing the first moves the others up.
    ASSERT_TRUE(kernel->remove(shapeRef, "scriptingDashSegments", 1).succeeded());
    // The reference still means row 1, which is now the second segment made. It reads the default
    // length 12 instead of the 20 that was removed.
    EXPECT_EQ(kernel->get(first.value, "scriptingDashLength").value, ScriptValue(12.0));
    EXPECT_EQ(kernel->remove(shapeRef, "scriptingDashSegments", 0).errorMessage,
        "Can't get that dash segment \u2014 it no longer exists.");
    // Index 1 is used twice because the remaining row moves up after each removal.
    kernel->remove(shapeRef, "scriptingDashSegments", 1);
    kernel->remove(shapeRef, "scriptingDashSegments", 1);
    EXPECT_FALSE(shape->stroke().dash()) << "removing the last row undashes the stroke";
}

} // namespace OrvaneAppKitScriptingTests
