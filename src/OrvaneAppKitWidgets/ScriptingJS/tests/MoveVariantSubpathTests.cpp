// The move command from JavaScript for variants and subpaths: a variant among the variants
// (never before the primary one), a subpath within its path item at every weight or into another
// path item of the same variant; each one "Move" step, the refused cases with their numbers.

#include "KQCanvasPaths/PathGeometry.h"
#include "OrvaneAppKit/Scripting/ScriptingDictionary.h"
#include "OrvaneAppKit/Scripting/tests/ScriptingTestSupport.h"
#include "OrvaneAppKit/ScriptingCommands/ScriptingCommandVerbs.h"
#include "OrvaneAppKitWidgets/ScriptingJS/ScriptEngine.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/VariantEnumerations.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Shape/SampleSymbol.h"

namespace OrvaneAppKitScriptingTests {
namespace {

using KQCanvasPaths::PathGeometry;

// Drives the move command by evaluating JavaScript on a live document, then checks the model, the
// undo stack and the reported errors. The fixture builds a script engine on the inherited kernel
// and names the first variant .p and the layer Base. Its helpers add variants and path items and
// clear the undo history afterwards, so a later undo check sees just the move. Script variables
// declared in one evaluation are used by later ones, so the order of the calls matters.
PathGeometry moveTestPath(int subpaths, double offset)
{
    PathGeometry path;
    for (int index = 0; index < subpaths; ++index) {
        // Ids are random on each call, so the three masters that addPathIn passes on have no
        // subpath ids in common, only the same order.
        KQCanvasPaths::PathSubpath subpath {platform::UUID::random(), {}, false};
        for (const double x : {0.0, 10.0, 10.0}) {
            KQCanvasPaths::PathNode node;
            node.id = platform::UUID::random();
            // The first x identifies a subpath after a move: with offset 0, three subpaths start
            // at 0, 100 and 200.
            node.point = {x + 100 * index + offset, x};
            subpath.nodes.push_back(node);
        }
        path.subpaths.push_back(subpath);
    }
    return path;
}

class MoveVariantSubpathTest : public ScriptingTest {
protected:
    std::unique_ptr<OrvaneAppKitWidgets::ScriptEngine> engine;

    void SetUp() override
    {
        // Comes first because the lines below dereference the inherited kernel, controller and
        // layer.
        ScriptingTest::SetUp();
        engine = std::make_unique<OrvaneAppKitWidgets::ScriptEngine>(
            *kernel, OrvaneAppKit::ScriptingDictionary::shared(), OrvaneAppKit::ScriptingCommandVerbs::all());
        controller->variants()->all().front()->setNameSuffix(".p");
        layer->setName("Base");
        forgetUndo();
    }
    // A failed script is recorded without ending the test. Scripts meant to fail go straight to
    // the engine instead.
    std::string run(const std::string& source)
    {
        const auto outcome = engine->evaluate(source);
        EXPECT_TRUE(outcome.succeeded) << source << "\n"
                                       << outcome.errorNumber << " " << outcome.errorMessage;
        return outcome.result;
    }
    // Undoes the move as part of the check, so callers look at the restored state afterwards. It
    // needs an empty undo history before the move, or the last expectation fails.
    void expectOneMoveStep()
    {
        ASSERT_TRUE(undo->canUndo());
        EXPECT_EQ(undo->undoActionName(), "Move");
        undo->undo();
        EXPECT_FALSE(undo->canUndo()) << "one step";
    }
    std::shared_ptr<OrvaneCore::VariantModel> addVariant(const char* suffix)
    {
        auto made = controller->variants()->newObject(std::nullopt, [&](OrvaneCore::VariantModel& variant) {
            variant.setRole(OrvaneCore::VariantRole::separate);
            // The count as z order puts each new variant last: adding .b and then .c gives
            // .p,.b,.c.
            variant.setZOrder(static_cast<std::int64_t>(controller->variants()->count()));
            variant.setNameSuffix(suffix);
        });
        // Gives the variant an alternate, which the subpath test needs as the parent of its Far
        // layer.
        OrvaneCore::SampleSymbol::makePrimaryAlternate(*controller, *made);
        forgetUndo();
        return made;
    }
    std::string variantOrder()
    {
        return run("document.variants.all().map(function (v) { return v.suffix; }).join()");
    }
    // Each subpath's first x at one weight.
    static std::vector<double> firstXs(const OrvaneCore::ShapeGeometry& geometry)
    {
        std::vector<double> xs;
        // A geometry that is no path gives an empty list. Each subpath must have at least one
        // node, since front() is taken unchecked.
        if (const auto* path = geometry.as<PathGeometry>())
            for (const auto& subpath : path->subpaths)
                xs.push_back(subpath.nodes.front().point.x);
        return xs;
    }
    std::shared_ptr<OrvaneCore::ShapeModel> addPathIn(
        const std::shared_ptr<OrvaneCore::LayerModel>& into, const char* name, int subpaths, double offset)
    {
        auto shape = controller->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& made) {
            made.setParentLayerID(into->id());
            made.setName(name);
        });
        // The order is regular, ultralight, black, each one unit apart. With offset 0 the first
        // subpath starts at 0, -1 and 1, so a weight that was skipped or mixed up shows in the
        // numbers.
        shape->setMasterGeometries(OrvaneCore::ShapeGeometry::path(moveTestPath(subpaths, offset)),
            OrvaneCore::ShapeGeometry::path(moveTestPath(subpaths, offset - 1)),
            OrvaneCore::ShapeGeometry::path(moveTestPath(subpaths, offset + 1)));
        forgetUndo();
        return shape;
    }
};

TEST_F(MoveVariantSubpathTest, VariantsMoveAmongTheOthersButNeverBeforeThePrimary)
{
    addVariant(".b");
    addVariant(".c");
    ASSERT_EQ(variantOrder(), ".p,.b,.c");
    // These variables stay bound for the later scripts, including the refused ones.
    run("var p = document.variants.item(1), b = document.variants.item(2), c = document.variants.item(3);");
    run("c.move({position: 'beginning'})");
    EXPECT_EQ(variantOrder(), ".p,.c,.b") << "directly after the primary variant";
    expectOneMoveStep();
    EXPECT_EQ(variantOrder(), ".p,.b,.c");
    run("b.move({to: c, position: 'after'})");
    EXPECT_EQ(variantOrder(), ".p,.c,.b");
    expectOneMoveStep();
    run("b.move({position: 'end'})");
    EXPECT_EQ(variantOrder(), ".p,.c,.b");
    // Restores .p,.b,.c and empties the stack, so the canUndo check below concerns the move next
    // to itself alone.
    undo->undo();

    run("b.move({to: b, position: 'before'})");
    EXPECT_EQ(variantOrder(), ".p,.b,.c") << "next to itself it stays";
    // A move that changes nothing succeeds without registering a step.
    EXPECT_FALSE(undo->canUndo());
    struct Case {
        const char* send;
        int number;
        const char* message;
    };
    // -10024 answers a request whose variant or destination is not allowed, and -1715 one that
    // lacks its target: 'before' needs a 'to', while 'beginning' and 'end' work without it. The
    // third case passes a layer where a variant is expected.
    const Case cases[] = {
        {"p.move({position: 'end'})", -10024, "The primary variant stays first."},
        {"c.move({to: p, position: 'before'})", -10024, "Nothing goes before the primary variant."},
        {"c.move({to: layer = p.alternates.item(1).layers.item(1), position: 'after'})", -10024,
            "No such variant to move next to."},
        {"c.move({position: 'before'})", -1715, "Say where to move it: e.g. 'to end of layer 2'."},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.send);
        const auto refused = engine->evaluate(each.send);
        EXPECT_EQ(refused.errorNumber, each.number);
        EXPECT_EQ(refused.errorMessage, each.message);
    }
    EXPECT_EQ(variantOrder(), ".p,.b,.c");
}

TEST_F(MoveVariantSubpathTest, ASubpathMovesInItsPathAtEveryWeightOrIntoAPathOfItsVariant)
{
    auto shape = addPathIn(layer, "P", 3, 0);
    // With a single subpath, S is left empty once that subpath moves away.
    auto single = addPathIn(layer, "S", 1, 1000);
    run("var base = document.variants.item(1).alternates.item(1).layers.named('Base');"
        "var first = base.canvasItems.named('P').subpaths.item(1);");
    run("first.move({to: base.canvasItems.named('P'), position: 'end'})");
    for (const auto weight :
        {OrvaneCore::Weight::ultralight, OrvaneCore::Weight::regular, OrvaneCore::Weight::black}) {
        // Mirrors the offsets used by addPathIn. At black the starts 1, 101, 201 must become 101,
        // 201, 1.
        const double shift
            = weight == OrvaneCore::Weight::ultralight ? -1 : (weight == OrvaneCore::Weight::black ? 1 : 0);
        EXPECT_EQ(firstXs(shape->geometry(weight)), (std::vector<double> {100 + shift, 200 + shift, shift}));
    }
    // A reference that went by position would now read 100, the start of the new first subpath.
    EXPECT_EQ(run("first.pathPoints.item(1).xPosition"), "0") << "the reference still names it";
    expectOneMoveStep();
    EXPECT_EQ(firstXs(shape->geometry()), (std::vector<double> {0, 100, 200}));

    run("var second = base.canvasItems.named('P').subpaths.item(2);"
        "second.move({to: base.canvasItems.named('P').subpaths.item(1), position: 'before'})");
    EXPECT_EQ(firstXs(shape->geometry()), (std::vector<double> {100, 0, 200}));
    // P is back to three subpaths and the stack is empty, as the single-step check after the next
    // move requires.
    undo->undo();

    // The only subpath of S goes into P, and the emptied S goes with it.
    const auto moved = run(
        "base.canvasItems.named('S').subpaths.item(1)"
        "    .move({to: base.canvasItems.named('P'), position: 'beginning'}).pathPoints.item(1).xPosition");
    // The value is read through what move returns, so the result must name the subpath in its new
    // path item.
    EXPECT_EQ(moved, "1000");
    // The test's own shared pointer keeps the removed model alive, so its id can still be asked
    // for.
    EXPECT_FALSE(controller->shapes()->objectWithID(single->id())) << "the emptied source is deleted";
    EXPECT_EQ(firstXs(shape->geometry()).size(), 4u);
    // The transfer and the deletion of S form one step, so a single undo must bring S back.
    expectOneMoveStep();
    EXPECT_TRUE(controller->shapes()->objectWithID(single->id()));

    // A path item of another variant.
    auto elsewhere = addVariant(".far");
    // The layer hangs under the new variant's alternate, which puts F outside the variant that
    // holds P.
    auto farLayer = controller->layers()->newObject(std::nullopt, [&](OrvaneCore::LayerModel& made) {
        made.setAlternateID(elsewhere->primaryAlternate()->id());
        made.setName("Far");
    });
    addPathIn(farLayer, "F", 1, 500);
    addRectangle(platform::Rect::make(0, 0, 4, 4))->setName("R");
    // Adding the rectangle must not count as a step, since the last line expects nothing to undo.
    forgetUndo();
    run("var far = document.variants.item(2).alternates.item(1).layers.named('Far').canvasItems.named('F');");
    struct Case {
        const char* send;
        int number;
        const char* message;
    };
    // F is a path item in the wrong variant, R is in the right variant but no path item, and the
    // last request names no destination at all. Unlike a variant, a subpath needs 'to' even with
    // 'end'.
    const Case cases[] = {
        {"first.move({to: far, position: 'end'})", -10024,
            "Subpaths move between path items of the same variant."},
        {"first.move({to: base.canvasItems.named('R'), position: 'end'})", -10024,
            "Subpaths move into a path item \u2014 e.g. 'to end of subpaths of path item 2 of layer 1'."},
        {"first.move({position: 'end'})", -1715,
            "Say where to move it: e.g. 'to end of subpaths of path item 2 of layer 1'."},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.send);
        const auto refused = engine->evaluate(each.send);
        EXPECT_EQ(refused.errorNumber, each.number);
        EXPECT_EQ(refused.errorMessage, each.message);
    }
    // Refusals must leave the order in P as it was and register no step.
    EXPECT_EQ(firstXs(shape->geometry()), (std::vector<double> {0, 100, 200}));
    EXPECT_FALSE(undo->canUndo());
}

} // namespace
} // namespace OrvaneAppKitScriptingTests
