#include "OrvaneCore/Compile/CompositeLayerAssembly.h"
#include "OrvaneCore/Compile/tests/CompileTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace OrvaneCore;
using namespace OrvaneCore::CompileTestSupport;
using ChildOutput = SFSymbolCompiler::ChildOutput;
using FillAction = CompositeStep::FillAction;
using platform::GraphicsPath;

const Paint layerPaint {MonoAssignment::solid, TierAssignment::primary, MultiAssignment::tint()};
const Paint otherPaint {MonoAssignment::solid, TierAssignment::secondary, MultiAssignment::tint()};
// Erases in monochrome, draws a colour in multicolour.
const Paint mixedPaint {MonoAssignment::erase, TierAssignment::none, MultiAssignment::colour({1, 0, 0, 1})};

const std::string mixedWarning = "A shape in composite layer “Body” erases in some render modes but draws in "
                                 "others; the composite SF layer can only classify it one way, so it erases "
                                 "everywhere.";
const std::string flattenWarning
    = "Layer “Body” flattens a composite layer from proxied content — the SF format "
      "can't nest composite units, so the inner unit takes this layer's colours.";

GraphicsPath square(double x)
{
    return GraphicsPath::rect({{x, 0}, {10, 10}});
}

std::vector<FillAction> actions(const CompositeLayer& composite)
{
    std::vector<FillAction> result;
    for (const CompositeStep& step : composite.steps)
        result.push_back(step.action);
    return result;
}

CompositeLayer innerComposite(const Paint& paint, std::vector<KQFile::ModelID> members)
{
    CompositeLayer composite;
    composite.steps = {{layerWith(square(50)).pathsByWeight, FillAction::draw},
        {layerWith(square(55)).pathsByWeight, FillAction::erase}};
    composite.paint = paint;
    composite.canRotate = true;
    composite.motionGroup = 7;
    composite.variableThreshold = 0.5;
    composite.variableStepMemberIDs = std::move(members);
    return composite;
}

TEST(CompositeLayerAssembly, ContentWithoutStepsGivesNothingAndKeepsTheCounter)
{
    std::int64_t counter = 3;
    std::vector<std::string> warnings;
    EXPECT_TRUE(compositeLayer({}, layerPaint, "Body", counter, warnings).empty());
    CompositeLayer empty = innerComposite(otherPaint, {});
    empty.steps.clear();
    const std::vector<ChildOutput> hollow {
        std::vector<CompiledSFLayer> {}, std::vector<CompiledSFLayer> {empty}};
    EXPECT_TRUE(compositeLayer(hollow, layerPaint, "Body", counter, warnings).empty());
    EXPECT_EQ(counter, 3);
    // The flattening is still reported.
    EXPECT_EQ(warnings, std::vector<std::string> {flattenWarning});
}

TEST(CompositeLayerAssembly, LayersDrawOrEraseAndOnlyOwnMixedPaintsAreReported)
{
    const KQFile::ModelID step = groupID();
    const KQFile::ModelID laterStep = groupID();
    CompiledLayer drawing = layerWith(square(0), otherPaint);
    drawing.variableStepID = step;
    CompiledLayer second = layerWith(square(10));
    second.variableStepID = step;
    second.canPulse = true;
    CompiledLayer mixed = layerWith(square(20), mixedPaint);
    // Erasing layers contribute neither flags nor members.
    mixed.canRotate = true;
    mixed.variableStepID = groupID();
    CompiledLayer eraser = layerWith(square(30), Paint::noneEverywhere());
    eraser.hiddenForErase = true;
    CompiledLayer proxiedDrawing = layerWith(square(40));
    proxiedDrawing.variableStepID = laterStep;

    const std::vector<ChildOutput> outputs {
        drawing, mixed, eraser, second, std::vector<CompiledSFLayer> {mixed, proxiedDrawing}};
    std::int64_t counter = 4;
    std::vector<std::string> warnings;
    const auto result = compositeLayer(outputs, layerPaint, "Body", counter, warnings);

    ASSERT_EQ(result.size(), 1u);
    const CompositeLayer& composite = std::get<CompositeLayer>(result[0]);
    EXPECT_EQ(actions(composite),
        (std::vector<FillAction> {FillAction::draw, FillAction::erase, FillAction::erase, FillAction::draw,
            FillAction::erase, FillAction::draw}));
    EXPECT_EQ(composite.steps[1].pathsByWeight, mixed.pathsByWeight);
    EXPECT_EQ(composite.paint, layerPaint);
    EXPECT_EQ(composite.motionGroup, 4);
    EXPECT_EQ(counter, 5);
    EXPECT_TRUE(composite.canPulse);
    EXPECT_FALSE(composite.canRotate);
    EXPECT_EQ(composite.variableStepID, step);
    EXPECT_EQ(composite.variableStepMemberIDs, (std::vector<KQFile::ModelID> {step, laterStep}));
    EXPECT_FALSE(composite.variableThreshold);
    EXPECT_EQ(warnings, std::vector<std::string> {mixedWarning});
}

TEST(CompositeLayerAssembly, ProxiedCompositesAreFlattenedWithOneWarningForOtherPaints)
{
    const KQFile::ModelID member = groupID();
    const KQFile::ModelID otherMember = groupID();
    std::int64_t counter = 0;
    std::vector<std::string> warnings;

    const std::vector<ChildOutput> samePaint {
        std::vector<CompiledSFLayer> {innerComposite(layerPaint, {member})}};
    auto result = compositeLayer(samePaint, layerPaint, "Body", counter, warnings);
    ASSERT_EQ(result.size(), 1u);
    const CompositeLayer& flattened = std::get<CompositeLayer>(result[0]);
    EXPECT_EQ(actions(flattened), (std::vector<FillAction> {FillAction::draw, FillAction::erase}));
    EXPECT_TRUE(flattened.canRotate);
    EXPECT_EQ(flattened.motionGroup, 0);
    EXPECT_FALSE(flattened.variableThreshold);
    EXPECT_EQ(flattened.variableStepID, member);
    EXPECT_TRUE(warnings.empty());

    const std::vector<ChildOutput> otherPaints {std::vector<CompiledSFLayer> {
        innerComposite(otherPaint, {member}), innerComposite(mixedPaint, {otherMember, member})}};
    result = compositeLayer(otherPaints, layerPaint, "Body", counter, warnings);
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(std::get<CompositeLayer>(result[0]).steps.size(), 4u);
    EXPECT_EQ(std::get<CompositeLayer>(result[0]).variableStepMemberIDs,
        (std::vector<KQFile::ModelID> {member, otherMember}));
    EXPECT_EQ(counter, 2);
    EXPECT_EQ(warnings, std::vector<std::string> {flattenWarning});
}

} // namespace
