/*
 * Drives a script engine with JavaScript and checks the outcome twice, as text the script reads
 * back and as state in the document's model objects. A test builds models through the controller,
 * clears the undo stack, then sends source through `run`, which expects success, or straight
 * through `evaluate` when the error number and message matter. Globals declared in one run stay
 * available to later runs of the same engine, so the order of the calls counts. The undo stack is
 * the other shared state: a single undo that empties it again proves that an edit was one step.
 * The later tests turn to the worker process behind the engine, with stops, crashes, time limits
 * and memory limits.
 */
#include "support/TemporaryDirectory.h"

#include "KQCanvasPaths/PathGeometry.h"
#include "OrvaneAppKit/Document/ViewModelEditor.h"
#include "OrvaneAppKit/Scripting/tests/ScriptingTestSupport.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/ScriptingJS/ScriptEngine.h"
#include "OrvaneAppKitWidgets/ScriptingJS/ScriptWorkerProcess.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/LayerRole.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Geometry/TextGeometry.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <sys/resource.h>

namespace OrvaneAppKitScriptingTests {

using OrvaneAppKitWidgets::ScriptEngine;
using OrvaneCore::Weight;

namespace {

// Each test gets an engine of its own, so script globals left by one test can't reach the next.
// Within a test they persist, which is why a reference such as `var shape` is declared once and
// used in later runs.
class ScriptEngineTest : public ScriptingTest {
protected:
    // Tests may replace it with a new engine on the same kernel when they need one whose worker
    // has not started yet.
    std::unique_ptr<ScriptEngine> engine;

    void SetUp() override
    {
        // The base comes first: the kernel and the layer used on the following lines belong to it.
        ScriptingTest::SetUp();
        engine = std::make_unique<ScriptEngine>(*kernel);
        // Later tests compare against this name to show that a failed or stopped script left the
        // layer alone.
        layer->setName("Main");
        // From here on, `canUndo` answers only for what the test itself does.
        forgetUndo();
    }

    // The script's last value as text; fails the test when the script threw.
    std::string run(const std::string& source)
    {
        const auto outcome = engine->evaluate(source);
        // An EXPECT and not an ASSERT, because a fatal assertion can't be used in a function that
        // returns a value. The test therefore goes on after a failure, with whatever result the
        // outcome carries.
        EXPECT_TRUE(outcome.succeeded) << source << "\n"
                                       << outcome.errorNumber << " " << outcome.errorMessage;
        return outcome.result;
    }

    // Script indexes count from 1 and the topmost layer comes first, so this names "Main" as long
    // as no layer lies above it. It is a plain character pointer: wrap it in std::string before
    // joining it to a literal with +.
    static constexpr const char* firstLayer = "document.variants.item(1).alternates.item(1).layers.item(1)";
};

} // namespace

// Each row is a round trip: read the property, assign it, read it again, undo, then compare both
// the text and the encoded shape with what was there before. A new settable property needs only a
// new row.
TEST_F(ScriptEngineTest, EveryShapePropertyReadsAndSetsAsOneUndoStep)
{
    auto shape = addRectangle(platform::Rect::make(10, 20, 30, 40));
    // A global of the engine, so the runs inside the loop can use it without finding the item
    // again.
    run(std::string("var shape = ") + firstLayer + ".canvasItems.item(1);");
    struct Case {
        const char* term;
        const char* value;
        const char* readBack;
    };
    // The last column is what String() makes of the value: lists join with commas and enumeration
    // values appear as their numeric codes. Colour components come back as whole numbers with the
    // fraction cut off, so 32767.5 reads as 32767 and not 32768. The rows don't build on each
    // other, since each is undone before the next.
    const Case cases[] = {
        {"name", "'Body'", "Body"},
        {"locked", "true", "true"},
        {"visible", "false", "false"},
        {"xPosition", "15", "15"},
        {"yPosition", "-5", "-5"},
        {"width", "60", "60"},
        {"height", "10", "10"},
        {"bounds", "[1, 2, 3, 4]", "1,2,3,4"},
        {"rotation", "90", "90"},
        {"xShear", "0.25", "0.25"},
        {"yShear", "-0.5", "-0.5"},
        {"monochromeFill", "Orvane.enums.monochromeAssignment.erase", "1330670899"},
        {"hierarchicalFill", "Orvane.enums.hierarchicalAssignment.secondary", "1330670642"},
        {"multicolorFillKind", "Orvane.enums.multicolorKind.noPaint", "1330670388"},
        {"multicolorFillColor", "[65535, 0, 32767.5]", "65535,0,32767"},
        {"multicolorFillSystemColor", "Orvane.enums.systemColor.quaternary", "1330864970"},
        {"monochromeStroke", "Orvane.enums.monochromeAssignment.noPaint", "1330670898"},
        {"hierarchicalStroke", "Orvane.enums.hierarchicalAssignment.tertiary", "1330670643"},
        {"multicolorStrokeKind", "Orvane.enums.multicolorKind.systemColor", "1330670386"},
        {"multicolorStrokeColor", "[0, 65535, 0]", "0,65535,0"},
        {"multicolorStrokeSystemColor", "Orvane.enums.systemColor.blue", "1330864952"},
        {"strokeWidth", "2.5", "2.5"},
        {"strokeWidthUltralight", "1", "1"},
        {"strokeWidthBlack", "9", "9"},
        {"strokeWidthVaries", "true", "true"},
        {"lineCap", "Orvane.enums.lineCap.round", "1329819698"},
        {"lineJoin", "Orvane.enums.lineJoin.bevel", "1330277939"},
        {"strokeAlignment", "Orvane.enums.strokeAlignment.insideStroke", "1330864434"},
        {"miterLimit", "6", "6"},
        {"dashed", "true", "true"},
        {"knockoutEnabled", "true", "true"},
        {"knockoutWidth", "3", "3"},
        {"knockoutWidthUltralight", "1.5", "1.5"},
        {"knockoutWidthBlack", "4.5", "4.5"},
        {"knockoutWidthVaries", "true", "true"},
        {"pulseAnimation", "true", "true"},
        {"rotateAnimation", "true", "true"},
        {"variableShadingStep", "true", "true"},
        {"tags", "['a', 'b']", "a,b"},
        {"geometryLinked", "false", "false"},
        {"roundingStyle", "Orvane.enums.roundingStyle.continuous", "1330803506"},
    };
    for (const auto& each : cases) {
        const std::string before = run(std::string("String(shape.") + each.term + ")");
        // The encoded form covers more than the one property, so a side effect on another property
        // has to be undone as well for the later comparison to hold.
        const auto stored = shape->encode();
        run(std::string("shape.") + each.term + " = " + each.value + ";");
        EXPECT_EQ(run(std::string("String(shape.") + each.term + ")"), each.readBack) << each.term;
        // Fatal, because the undo below would otherwise have nothing to take back and the
        // remaining checks would say nothing.
        ASSERT_TRUE(undo->canUndo()) << each.term;
        undo->undo();
        // The stack is empty again after one undo, so the assignment recorded exactly one step.
        // This works only because each pass starts with an empty stack, which the undo of the pass
        // before leaves behind.
        EXPECT_FALSE(undo->canUndo()) << each.term << ": one step";
        EXPECT_EQ(shape->encode(), stored) << each.term;
        EXPECT_EQ(run(std::string("String(shape.") + each.term + ")"), before) << each.term;
    }
}

// The same round trip as for shapes, on a text item, followed by assignments that must be refused.
// Those come after the loop so that the stored form taken there can be compared once for all of
// them.
TEST_F(ScriptEngineTest, TextTypographyReadsAndSetsAsOneUndoStep)
{
    OrvaneCore::TextGeometry text;
    text.string = "Type";
    text.fontSize = 18;
    auto shape = addShape(OrvaneCore::ShapeGeometry::text(text));
    // `textItems` lists only the text items, so index 1 is right whatever other kinds of item the
    // layer holds.
    run(std::string("var text = ") + firstLayer + ".textItems.item(1);");
    struct Case {
        const char* term;
        const char* value;
        const char* readBack;
    };
    // The regular, ultralight and black values and the matching "varies" flag are separate terms,
    // and each is tried alone from the same starting state.
    const Case cases[] = {
        {"content", "'Longer'", "Longer"},
        {"fontFamily", "'DejaVu Serif'", "DejaVu Serif"},
        {"fontSize", "30", "30"},
        {"kerning", "1.5", "1.5"},
        {"ultralightKerning", "-1", "-1"},
        {"blackKerning", "2", "2"},
        {"kerningVaries", "true", "true"},
        {"tracking", "12", "12"},
        {"ultralightTracking", "4", "4"},
        {"blackTracking", "20", "20"},
        {"trackingVaries", "true", "true"},
        {"ligatures", "false", "false"},
        {"alignment", "Orvane.enums.textAlignment.right", "1330929971"},
        {"underline", "true", "true"},
        {"strikethrough", "true", "true"},
    };
    for (const auto& each : cases) {
        const std::string before = run(std::string("String(text.") + each.term + ")");
        const auto stored = shape->encode();
        run(std::string("text.") + each.term + " = " + each.value + ";");
        EXPECT_EQ(run(std::string("String(text.") + each.term + ")"), each.readBack) << each.term;
        ASSERT_TRUE(undo->canUndo()) << each.term;
        // A single assignment records a step without a name. The steps made by `setProperties`
        // differ here: they are called "Script Edit".
        EXPECT_EQ(undo->undoActionName(), "") << each.term;
        undo->undo();
        EXPECT_FALSE(undo->canUndo()) << each.term << ": one step";
        EXPECT_EQ(shape->encode(), stored) << each.term;
        EXPECT_EQ(run(std::string("String(text.") + each.term + ")"), before) << each.term;
    }

    struct Refusal {
        const char* assignment;
        int number;
    };
    // The two numbers are distinct answers. A number that isn't finite, or undefined for a size or
    // a switch, gives -10006, while an unknown alignment code or undefined text content gives
    // -1700.
    const Refusal refusals[] = {
        {"text.kerning = NaN", -10006},
        {"text.blackTracking = Infinity", -10006},
        {"text.fontSize = undefined", -10006},
        {"text.underline = undefined", -10006},
        {"text.alignment = 7", -1700},
        {"text.content = undefined", -1700},
    };
    const auto stored = shape->encode();
    for (const auto& each : refusals) {
        const auto outcome = engine->evaluate(each.assignment);
        EXPECT_FALSE(outcome.succeeded) << each.assignment;
        EXPECT_EQ(outcome.errorNumber, each.number) << each.assignment;
    }
    // One comparison after the loop is enough: a change left by any of the refusals would still
    // show in the encoded form.
    EXPECT_EQ(shape->encode(), stored);
    EXPECT_FALSE(undo->canUndo());
}

TEST_F(ScriptEngineTest, LayerAndCanvasPropertiesThroughJavaScript)
{
    run(std::string("var layer = ") + firstLayer
        + "; var alternate = document.variants.item(1).alternates.item(1);");
    // Colour components run from 0 to 65535 in scripts and from 0 to 1 in the model.
    run("layer.accentColor = [65535, 32767.5, -3]; layer.role = Orvane.enums.layerRole.badge; layer.locked = "
        "true;");
    // Exact equality is sound here: 32767.5 / 65535 is precisely one half, which a double holds
    // without rounding.
    EXPECT_EQ(layer->colourGreen(), 0.5);
    EXPECT_EQ(layer->role(), OrvaneCore::LayerRole::badge);
    EXPECT_TRUE(layer->isLocked());
    // The half comes back as 32767 because the fraction is dropped, and the negative blue
    // component as 0, so a value below the range is clamped and not refused.
    EXPECT_EQ(run("String(layer.accentColor)"), "65535,32767,0");
    // Nothing here sets `compositesAsUnit`; assigning the composite paint is enough for it to read
    // true.
    run("layer.compositeMonochromePaint = Orvane.enums.monochromeAssignment.erase;");
    EXPECT_EQ(run("String(layer.compositesAsUnit)"), "true");
    // Setting the plain left margin leaves its "varies" flag off, while setting only the black
    // value of the right margin turns that flag on.
    run("alternate.leftMargin = 12; alternate.rightMarginBlack = 4;");
    EXPECT_EQ(run("[alternate.leftMarginVaries, alternate.rightMarginVaries].join()"), "false,true");
    EXPECT_EQ(run("document.variants.item(1).alternates.item(1).layers.named('Main').name"), "Main");
    EXPECT_EQ(run("document.variants.length"), "1");
}

// Refused statements must reach the script as an exception it can catch, with `number` and
// `message` on it, and must reach the caller in the outcome when nobody catches it.
TEST_F(ScriptEngineTest, ErrorsAreThrownWithTheirNumberAndMessage)
{
    // A horizontal line from (0, 0) to (10, 0) has no height, which is what the first case needs
    // in order to be refused a new width.
    auto line = addShape(OrvaneCore::ShapeGeometry::line({0, 0}, {10, 0}));
    const auto stored = line->encode();
    // Put in front of every statement. Declaring the same name again is harmless with `var`,
    // whereas `let` or `const` would throw on the second run.
    const std::string prefix = std::string("var line = ") + firstLayer + ".canvasItems.item(1);";
    struct Case {
        const char* statement;
        const char* caught;
    };
    // A width of -1 is refused for its value and not for the line's zero height, so the value is
    // checked first. The record with the unknown `colour` must not apply its valid name either,
    // since the line is compared with its stored form at the end.
    const Case cases[] = {
        {"line.width = 10", "1016 Can't resize an item with zero width or height."},
        {"line.width = -1", "1016 Width must be a positive number."},
        {"line.width = Infinity", "1016 Width must be a positive number."},
        {"line.bounds = [1, 2]", "-1700 Bounds must be a {left, top, right, bottom} list of four numbers."},
        {"line.lineCap = 5", "-1700 Line cap must be butt, round, or square."},
        {"line.strokeAlignment = Orvane.enums.strokeAlignment.outsideStroke",
            "-1700 Only a closed outline can carry an inside or outside stroke."},
        {"line.locked = undefined", "-10006 This kind of canvas item doesn't have that property."},
        {"line.ultralightBounds = [0, 0, 1, 1]", "-10006 That property can't be set."},
        {"line.setProperties({name: 'x', colour: 3})",
            "-10006 That object doesn't have the property \u201c"
            "colour\u201d."},
        {"document.variants.item(2)", "-1728 That object no longer exists."},
        {"line.canvasItems", "undefined"},
    };
    for (const auto& each : cases) {
        // The word 'undefined' is assigned only if the statement finishes. The last case therefore
        // passes because reading a property that a line doesn't have throws nothing.
        const auto caught = run(prefix + "var caught; try { " + each.statement
            + "; caught = 'undefined'; } catch (e) { caught = e.number + ' ' + e.message; } caught;");
        EXPECT_EQ(caught, each.caught) << each.statement;
    }
    EXPECT_EQ(line->encode(), stored);
    EXPECT_FALSE(undo->canUndo());

    // The same kind of refusal without a catch: number and message arrive in the outcome instead.
    const auto uncaught = engine->evaluate(prefix + "line.lineJoin = 99;");
    EXPECT_FALSE(uncaught.succeeded);
    EXPECT_EQ(uncaught.errorNumber, -1700);
    EXPECT_EQ(uncaught.errorMessage, "Line join must be miter, round, or bevel.");
    // An undeclared name is an ordinary JavaScript ReferenceError, not a refusal by the document,
    // and is reported under the general number -2700.
    const auto typo = engine->evaluate("nothingHere.name");
    EXPECT_EQ(typo.errorNumber, -2700);
}

// A reference keeps to the object it was made for, while an index is looked up again at each use.
// The test deletes, undoes and removes items to show the difference.
TEST_F(ScriptEngineTest, ReferencesAreFoundAnewAndAStaleOneAnswersNoSuchObject)
{
    // The second argument is the stacking order: "front" at 2 lies above "back" at 1, so lists
    // give "front" first.
    auto back = addRectangle(platform::Rect::make(0, 0, 1, 1), 1);
    back->setName("back");
    auto front = addRectangle(platform::Rect::make(0, 0, 1, 1), 2);
    front->setName("front");
    // Naming the rectangles above changed the models, so the stack is cleared again before the
    // script starts.
    forgetUndo();
    // `first` is taken while "front" is item 1. `items` stays a live list, whereas `all` is an
    // ordinary array that can be mapped.
    run(std::string("var items = ") + firstLayer
        + ".canvasItems; var first = items.item(1); var all = items.all();");
    EXPECT_EQ(run("all.map(i => i.name).join()"), "front,back") << "frontmost first";
    EXPECT_EQ(run("var names = []; for (const i of items) names.push(i.name); names.join()"), "front,back");
    EXPECT_EQ(run("items.byId('" + back->id().uuid.uuidString() + "').name"), "back");

    // Deleted through the controller, not by the script, so the script's reference learns of it
    // only when it is next used.
    controller->shapes()->deleteObject(front);
    EXPECT_EQ(run("items.length"), "1");
    // False even though the list still has an item 1: `first` doesn't slide over to "back".
    EXPECT_EQ(run("first.exists()"), "false");
    const auto stale = engine->evaluate("first.name = 'again'");
    EXPECT_EQ(stale.errorNumber, -1728);
    EXPECT_EQ(stale.errorMessage, "That object no longer exists.");
    EXPECT_EQ(run("items.item(1).name"), "back") << "an index names what is there now";
    // The undo restores the object under the identity it had, so the old reference resolves again
    // without being fetched anew.
    undo->undo();
    EXPECT_EQ(run("first.name"), "front") << "the undone deletion brings the reference back";

    // With "front" as item 1, index 2 means "back".
    run("items.remove(2)");
    EXPECT_FALSE(controller->shapes()->objectWithID(back->id()));
    EXPECT_EQ(undo->undoActionName(), "Script Edit");
    // A negative index doesn't count from the end; it is out of range like any other index without
    // an item.
    EXPECT_EQ(engine->evaluate("items.remove(-1)").errorNumber, -1728);
}

// Three properties in one record must be taken back by one undo, where three separate assignments
// would leave three steps.
TEST_F(ScriptEngineTest, ARecordOfPropertiesIsOneStepNamedScriptEdit)
{
    auto shape = addRectangle(platform::Rect::make(0, 0, 10, 10));
    const auto stored = shape->encode();
    run(std::string(firstLayer)
        + ".canvasItems.item(1).setProperties({name: 'Both', strokeWidth: 4, locked: true})");
    EXPECT_EQ(shape->name(), "Both");
    // The term `strokeWidth` writes the regular weight's width.
    EXPECT_EQ(shape->stroke().width().regular, 4);
    EXPECT_EQ(undo->undoActionName(), "Script Edit");
    undo->undo();
    EXPECT_EQ(shape->encode(), stored);
    EXPECT_FALSE(undo->canUndo());
}

// `make` takes the properties of the new element as a record keyed by the script's own terms, and
// refuses a term that the element doesn't have.
TEST_F(ScriptEngineTest, ElementsAreMadeWithTheirPropertiesAsTerms)
{
    // Adjacent literals are joined without any separator, so each statement needs its own
    // semicolon.
    run("var variant = document.variants.item(1);"
        "var guide = variant.guides.make({position: 12, orientation: "
        "Orvane.enums.guideOrientation.vertical});");
    EXPECT_EQ(run("[variant.guides.length, guide.position, guide.orientation == "
                  "Orvane.enums.guideOrientation.vertical].join()"),
        "1,12,true");
    auto shape = addRectangle(platform::Rect::make(0, 0, 10, 10));
    run(std::string("var shape = ") + firstLayer
        + ".canvasItems.item(1); shape.dashSegments.make({dashLength: 8});");
    // Fatal because the next line reads the dash segment. The script never sets `dashed`: adding
    // the first segment is enough to give the stroke a dash.
    ASSERT_TRUE(shape->stroke().dash());
    EXPECT_EQ(run("shape.dashed + ' ' + shape.dashSegments.item(1).dashLength"), "true 8");
    const auto bad = engine->evaluate("variant.guides.make({colour: 1})");
    EXPECT_EQ(bad.errorNumber, -10006);
}

// Reaches the kinds of item that have their own lists on a layer, and goes down through a path's
// subpaths to single points.
TEST_F(ScriptEngineTest, GroupsPlacedInstancesAndPathsThroughJavaScript)
{
    auto group = addGroup(3);
    // The parent link is set while the object is being made; the script below finds the slash
    // through the layer's own list.
    auto slash = controller->slashes()->newObject(
        std::nullopt, [&](OrvaneCore::SlashModel& made) { made.setParentLayerID(layer->id()); });
    auto proxy = controller->proxies()->newObject(
        std::nullopt, [&](OrvaneCore::ProxyModel& made) { made.setParentLayerID(layer->id()); });
    KQCanvasPaths::PathNode a;
    a.id = platform::UUID::random();
    // Copied from `a` and then given its own id, so that the path's two nodes can be told apart.
    KQCanvasPaths::PathNode b = a;
    b.id = platform::UUID::random();
    b.point = {10, 10};
    KQCanvasPaths::PathGeometry path;
    path.subpaths.push_back({platform::UUID::random(), {a, b}, false});
    auto pathShape = addShape(OrvaneCore::ShapeGeometry::path(path), 1);
    forgetUndo();

    run(std::string("var layer = ") + firstLayer + ";");
    // Only the horizontal scale is set, and choosing the tint kind is what gives the group a
    // colour override.
    run("var group = layer.groups.item(1); group.name = 'Badge'; group.xScale = 2;"
        "group.multicolorFillKind = Orvane.enums.multicolorKind.tint;");
    EXPECT_EQ(group->name(), "Badge");
    EXPECT_EQ(group->scale().width, 2);
    ASSERT_TRUE(group->colourOverride());
    // As with margins, giving the black weight its own width makes `strokeWidthVaries` true
    // without the script setting it.
    run("var slash = layer.slashes.item(1); slash.blackStrokeWidth = 6; slash.name = 'Cut';");
    EXPECT_EQ(slash->stroke().width().black, 6);
    EXPECT_EQ(run("String(slash.strokeWidthVaries)"), "true");
    run("var proxy = layer.proxies.item(1); proxy.rotation = 45; proxy.linkedAcrossWeights = false;");
    EXPECT_FALSE(proxy->linkedAcrossWeights());
    // Rounded so that the comparison doesn't depend on the last bits of a floating-point angle.
    EXPECT_EQ(run("Math.round(proxy.rotation)"), "45");
    // The proxy sits on a layer of variant 1, so pointing it at variant 1 would make the variant
    // show itself.
    const auto cycle = engine->evaluate("proxy.target = document.variants.item(1)");
    EXPECT_EQ(cycle.errorNumber, -10006);
    run("var point = layer.pathItems.item(1).subpaths.item(1).pathPoints.item(2); point.xPosition = 20;"
        "point.outHandle = [25, 10];");
    // The geometry is copied out in this one expression, so `edited` stays valid even if
    // `geometry()` returned a temporary. Script point 2 is `nodes[1]` here.
    const auto edited = *pathShape->geometry().as<KQCanvasPaths::PathGeometry>();
    EXPECT_EQ(edited.subpaths[0].nodes[1].point.x, 20);
    EXPECT_EQ(edited.subpaths[0].nodes[1].controlOut, (platform::Point {25, 10}));
    // Editing a path point records a named step, unlike plain assignments on a text item.
    EXPECT_EQ(undo->undoActionName(), "Edit Path");
}

// Covers the commands called as methods of a placed item, first on live objects, then on stale
// ones, and finally on a facade that is still held after its model was deleted.
TEST_F(ScriptEngineTest, PlacedInstancesAreDetachedAndResetByCommands)
{
    auto viewModel
        = std::dynamic_pointer_cast<OrvaneAppKit::ViewModelEditor>(document->editor())->viewModel();
    addRectangle(platform::Rect::make(10, 10, 40, 40));
    auto slash = controller->slashes()->newObject(std::nullopt, [&](OrvaneCore::SlashModel& made) {
        made.setParentLayerID(layer->id());
        made.setGeometry(OrvaneCore::Weighted(OrvaneCore::SlashGeometry::between({0, 0}, {10, 10})));
    });
    // A custom variant shows the first one through a proxy on its layer.
    auto host = viewModel->addVariant(OrvaneAppKit::OrvaneViewModel::NewVariantKind::custom, false);
    auto hostLayer = host->primaryAlternate()->orderedLayers().at(0);
    // Fatal: the script and the code below both rely on this one proxy being there.
    ASSERT_EQ(hostLayer->childProxies().size(), 1u);
    forgetUndo();
    run("var hostLayer = document.variants.item(2).alternates.item(1).layers.item(1);"
        "var proxy = hostLayer.proxies.item(1);");

    // Resetting a proxy of a variant that is not shown brings that variant forward.
    ASSERT_NE(viewModel->activeAlternate()->parentVariant(), host);
    // The command returns the proxy it worked on. The comparison uses names, so it doesn't require
    // the result to be the same JavaScript object.
    EXPECT_EQ(run("proxy.resetNaturalSize().name == proxy.name"), "true");
    EXPECT_EQ(viewModel->activeAlternate()->parentVariant(), host);
    EXPECT_EQ(run("proxy.resetNaturalPosition().exists()"), "true");
    // Drops whatever the two resets recorded, so that the check after `detach` sees only the
    // detach.
    forgetUndo();

    // The answer is true and not a reference, because the proxy itself is replaced by groups.
    EXPECT_EQ(run("proxy.detach()"), "true");
    EXPECT_TRUE(hostLayer->childProxies().empty());
    EXPECT_FALSE(hostLayer->childGroups().empty()) << "the proxy's content as groups";
    EXPECT_EQ(undo->undoActionName(), "Detach");
    // Also needed further down, where the layer must have a proxy again to borrow its `detach`
    // from.
    undo->undo();
    EXPECT_EQ(hostLayer->childProxies().size(), 1u);
    EXPECT_FALSE(undo->canUndo()) << "one step";

    run(std::string("var slash = ") + firstLayer + ".slashes.item(1);");
    EXPECT_EQ(run("slash.detach()"), "true");
    EXPECT_FALSE(controller->slashes()->objectWithID(slash->id()));
    EXPECT_EQ(undo->undoActionName(), "Detach");

    // The detach of the slash was not undone, so the script's reference now leads nowhere.
    const auto stale = engine->evaluate("slash.detach()");
    EXPECT_EQ(stale.errorNumber, -1728);
    // `call` borrows the proxy's method and runs it with the layer as `this`, so the command
    // arrives at an object that doesn't handle it. That gives -1708, a different answer from the
    // -1728 for an object that is gone.
    const auto unknown = engine->evaluate("hostLayer.proxies.item(1).detach.call(hostLayer)");
    EXPECT_EQ(unknown.errorNumber, -1708) << "a layer handles no detach";

    // An object that outlives its model names itself in the error.
    auto proxy = hostLayer->childProxies().at(0);
    // Fetched before the deletion and kept, so that there is a facade left to ask once its model
    // is gone.
    auto facade = registry->facade(proxy);
    // Deleted through the controller. The loop then calls the command handlers directly on the
    // facade, inside `kernel->run`, which turns the failure into a result with a number and a
    // message.
    controller->proxies()->deleteObject(proxy);
    for (const char* key : {"handleDetachScriptCommand", "handleResetNaturalSizeScriptCommand"}) {
        const auto gone = kernel->run(ScriptValue {}, [&](KQFileScripting::ScriptObject&) {
            return facade->scriptClass().command(key)->handle(*facade, {});
        });
        EXPECT_EQ(gone.errorNumber, -1728) << key;
        // The key is wrapped in a string_view because == on two character pointers would compare
        // addresses and not text.
        EXPECT_EQ(gone.errorMessage,
            std::string_view(key) == "handleDetachScriptCommand"
                ? "Can't get that proxy \u2014 it no longer exists."
                : "That object no longer exists.");
    }
}

// Checks default name, parent, paint, stroke and stacking for each kind that `make` can create,
// then the kinds it refuses, and last a property refused during creation.
TEST_F(ScriptEngineTest, MadeCanvasItemsStartWithTheirDefaultsInOneCreateStep)
{
    addRectangle(platform::Rect::make(0, 0, 5, 5), 7);
    auto group = addGroup(2);
    run(std::string("var layer = ") + firstLayer + "; var group = layer.groups.item(1);");
    struct Case {
        const char* make;
        const char* name;
        bool inGroup;
        bool filled;
    };
    // The kind comes from the typed list, or from the second argument of `make` on the mixed list,
    // either as a term such as 'text item' or as a class name. The empty record stands for no
    // properties. Only the text starts filled; the others are drawn by their stroke.
    const Case cases[] = {
        {"layer.rectangles.make()", "Rectangle", false, false},
        {"layer.canvasItems.make({}, 'oval')", "Oval", false, false},
        {"layer.lines.make()", "Line", false, false},
        {"layer.polygons.make()", "Polygon", false, false},
        {"layer.waves.make()", "Wave", false, false},
        {"layer.stars.make()", "Star", false, false},
        {"group.canvasItems.make({}, 'text item')", "Text", true, true},
        {"group.canvasItems.make({}, 'ORVPathItem')", "Path", true, false},
    };
    for (const auto& each : cases) {
        const auto before = controller->shapes()->all().size();
        // Read before the item is made, since afterwards the answer would already lie above it.
        const auto topZOrder = controller->nextTopZOrder();
        EXPECT_EQ(run(std::string("var made = ") + each.make + "; made.name"), each.name) << each.make;
        ASSERT_EQ(controller->shapes()->all().size(), before + 1) << each.make;
        // Finds the new item by its default name in the container it was made in, then goes from
        // the reference to the facade and on to the model. Both branches of the conditional are
        // cast to the base class because pointers to a group and to a layer have no common type of
        // their own.
        auto shape = std::dynamic_pointer_cast<OrvaneCore::ShapeModel>(
            std::dynamic_pointer_cast<OrvaneAppKit::ORVFacade>(
                kernel->resolve(
                    kernel->byName(ref(each.inGroup ? std::shared_ptr<KQFile::CollectableModelObject>(group)
                                                    : std::shared_ptr<KQFile::CollectableModelObject>(layer)),
                        "scriptingCanvasItems", each.name)))
                ->resolvedModel());
        ASSERT_TRUE(shape) << each.make;
        EXPECT_EQ(shape->zOrder(), topZOrder) << "in front of everything else";
        // Exactly one of the two parents is set: an item in a group has no layer of its own, and
        // one on a layer has no group.
        EXPECT_EQ(shape->parentGroupID().has_value(), each.inGroup) << each.make;
        EXPECT_EQ(shape->parentLayerID().has_value(), !each.inGroup) << each.make;
        // Fill and stroke paint are opposites here. For the text, `filled` is true, so its fill is
        // set and its stroke paint is empty; for a rectangle it is the reverse.
        EXPECT_EQ(shape->fill() == OrvaneCore::Paint::noneEverywhere(), !each.filled) << each.make;
        EXPECT_EQ(shape->stroke().paint == OrvaneCore::Paint::noneEverywhere(), each.filled) << each.make;
        EXPECT_EQ(shape->stroke().cap, OrvaneCore::StrokeCap::round);
        EXPECT_EQ(shape->stroke().join, OrvaneCore::StrokeJoin::round);
        EXPECT_EQ(shape->stroke().width(), OrvaneCore::StrokeStyle::defaultWidths());
        EXPECT_EQ(undo->undoActionName(), "Create") << each.make;
        // Removes the item, so the next pass starts with the same item count and an empty stack.
        undo->undo();
        EXPECT_EQ(controller->shapes()->all().size(), before) << each.make << ": one step";
        EXPECT_FALSE(undo->canUndo()) << each.make;
    }

    // The given name and size replace the defaults, while the content, which the record doesn't
    // mention, stays "Text".
    const std::string text = run("var t = layer.textItems.make({name: 'Title', fontSize: 30});"
                                 "[t.content, t.fontSize, t.name, String(t.bounds.length)].join()");
    EXPECT_EQ(text, "Text,30,Title,4") << "the properties are set on the new item";
    EXPECT_EQ(undo->undoActionName(), "Create");
    undo->undo();
    EXPECT_FALSE(undo->canUndo()) << "creation and properties are one step";
    // This path is not undone. The count below is therefore taken after it.
    EXPECT_EQ(run("var p = layer.pathItems.make(); String(p.subpaths.item(1).pathPoints.item(2).xPosition) + "
                  "' ' + p.subpaths.item(1).closed"),
        "35 true");

    const auto shapes = controller->shapes()->all().size();
    // Besides ink, groups and clip masks, leaving out the kind is refused too, because the mixed
    // list can't tell what to make. All four share one number and a message that mentions the
    // pencil tool.
    for (const char* refused :
        {"layer.canvasItems.make({}, 'ink item')", "layer.canvasItems.make({}, 'group')",
            "layer.canvasItems.make()", "group.canvasItems.make({}, 'clip mask')"}) {
        const auto outcome = engine->evaluate(refused);
        EXPECT_EQ(outcome.errorNumber, 1010) << refused;
        EXPECT_NE(outcome.errorMessage.find("pencil tool"), std::string::npos) << refused;
    }
    EXPECT_EQ(controller->shapes()->all().size(), shapes);

    // A refused property leaves the item with the others applied; undoing removes it whole.
    const auto refusedRadius = engine->evaluate("layer.rectangles.make({name: 'Kept', cornerRadius: -1})");
    // The name was applied although the radius was refused, so looking the item up by that name
    // finds it.
    EXPECT_EQ(refusedRadius.errorNumber, 1016);
    EXPECT_EQ(run("layer.canvasItems.named('Kept').name"), "Kept");
}

// A proxy made without a target shows the primary variant, unless it lies in the primary variant
// itself. The order matters: the proxy made first on the other variant is what turns a later
// request into a cycle.
TEST_F(ScriptEngineTest, MadeProxiesAndLayersFindTheirTargetAndPlace)
{
    auto viewModel
        = std::dynamic_pointer_cast<OrvaneAppKit::ViewModelEditor>(document->editor())->viewModel();
    auto primary = layer->alternate()->parentVariant();
    auto other = viewModel->addVariant(OrvaneAppKit::OrvaneViewModel::NewVariantKind::blank, false);
    auto otherLayer = other->primaryAlternate()->orderedLayers().at(0);
    // Gives the layer a rectangle at 2 and a group at 7, so the next item in front must take 8.
    addRectangle(platform::Rect::make(0, 0, 5, 5), 2);
    addGroup(7);
    forgetUndo();
    run(std::string("var layer = ") + firstLayer
        + "; var other = document.variants.item(2); var otherLayer = "
          "other.alternates.item(1).layers.item(1);");

    run("var here = layer.proxies.make();");
    auto made = layer->childProxies();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_FALSE(made[0]->targetID()) << "the primary variant shows no proxy of itself";
    // One above the group at 7, so the new proxy looks at groups as well as shapes when it finds
    // its place.
    EXPECT_EQ(made[0]->zOrder(), 8);
    EXPECT_EQ(made[0]->name(), "Proxy");
    EXPECT_EQ(undo->undoActionName(), "Create");

    run("var there = otherLayer.proxies.make({name: 'Mirror'});");
    ASSERT_EQ(otherLayer->childProxies().size(), 1u);
    // No target was given in the record, and the primary variant was filled in.
    EXPECT_EQ(otherLayer->childProxies()[0]->targetID(), primary->id());
    EXPECT_EQ(otherLayer->childProxies()[0]->zOrder(), 0) << "an empty layer";
    EXPECT_EQ(otherLayer->childProxies()[0]->name(), "Mirror");

    const auto proxies = controller->proxies()->all().size();
    // Refused because the target is the very variant that holds the proxy.
    const auto own = engine->evaluate("otherLayer.proxies.make({target: other})");
    EXPECT_EQ(own.errorNumber, -10006);
    EXPECT_EQ(own.errorMessage,
        "A proxy can't mirror its own variant, or a variant whose proxies lead back into it (a cycle).");
    // The other variant already shows the primary one: a proxy of it in the primary closes a cycle.
    EXPECT_EQ(engine->evaluate("layer.proxies.make({target: other})").errorNumber, -10006);
    // A layer is a valid object but not a variant, so it gets its own message in place of the one
    // about cycles.
    EXPECT_EQ(engine->evaluate("layer.proxies.make({target: layer})").errorMessage,
        "The target must be a variant of this document.");
    // A refused target must not leave a half-made proxy behind.
    EXPECT_EQ(controller->proxies()->all().size(), proxies);

    // The two proxies made above left their steps on the stack.
    forgetUndo();
    const auto alternate = layer->alternate();
    // `orderedLayers` runs from the lowest to the highest, so the last one gives the top position.
    const auto highest = alternate->orderedLayers().back()->zOrder();
    // Asked of the variant, the new layer lands in its primary alternate. "Main" is already there,
    // so the second layer is called "Layer 2".
    EXPECT_EQ(run("document.variants.item(1).layers.make({locked: true}).name"), "Layer 2");
    const auto layers = alternate->orderedLayers();
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers.back()->zOrder(), highest + 1);
    EXPECT_TRUE(layers.back()->isLocked());
    EXPECT_EQ(undo->undoActionName(), "Create");
    undo->undo();
    EXPECT_EQ(alternate->orderedLayers().size(), 1u);
    EXPECT_FALSE(undo->canUndo());
}

// Builds a layer whose front-to-back order is clip mask (4), group (3), back rectangle (1), with
// further items inside the group and the clip mask. Each removal then runs against the same full
// document, because the one before it was undone.
TEST_F(ScriptEngineTest, CanvasItemsAreRemovedByIndexInTheirOwnListWithWhatTheyHold)
{
    auto back = addRectangle(platform::Rect::make(0, 0, 5, 5), 1);
    back->setName("back");
    auto group = addGroup(3);
    auto inner = addRectangle(platform::Rect::make(1, 1, 2, 2), 1);
    // The layer link is cleared before the group link is set, so the rectangle ends up in one
    // container only.
    inner->setParentLayerID(std::nullopt);
    inner->setParentGroupID(group->id());
    // At order 2 this group lies above `inner` at 1, which makes `inner` the second item of
    // `group.canvasItems`.
    auto nested = controller->groups()->newObject(std::nullopt, [&](OrvaneCore::GroupModel& made) {
        made.setParentGroupID(group->id());
        made.setZOrder(2);
    });
    // Proxies are counted in their own list: the group's `canvasItems` ends at 2 although this
    // proxy is in the group as well.
    auto groupProxy = controller->proxies()->newObject(
        std::nullopt, [&](OrvaneCore::ProxyModel& made) { made.setParentGroupID(group->id()); });
    auto clip = controller->clipMasks()->newObject(std::nullopt, [&](OrvaneCore::ClipMaskModel& made) {
        made.setParentLayerID(layer->id());
        made.setZOrder(4);
    });
    // Moved from the layer into the clip mask, so it is not among the layer's three items.
    auto clipped = addRectangle(platform::Rect::make(0, 0, 3, 3), 1);
    clipped->setParentLayerID(std::nullopt);
    clipped->setClipMaskID(clip->id());
    forgetUndo();
    run(std::string("var layer = ") + firstLayer
        + "; var group = layer.groups.item(1); var clip = layer.clipMasks.item(1);");
    // One total for each kind of object, so a comparison notices a leftover or a lost item of any
    // of the four.
    const auto counts = [&] {
        return std::vector<std::size_t> {controller->shapes()->all().size(),
            controller->groups()->all().size(), controller->clipMasks()->all().size(),
            controller->proxies()->all().size()};
    };
    const auto before = counts();

    // Out of range in the key's own list, at either end: nothing changes, no step is recorded.
    for (const char* refused :
        {"layer.rectangles.remove(2)", "layer.rectangles.remove(0)", "layer.ovals.remove(1)",
            "layer.canvasItems.remove(4)", "group.canvasItems.remove(3)", "clip.canvasItems.remove(-1)"}) {
        const auto outcome = engine->evaluate(refused);
        EXPECT_EQ(outcome.errorNumber, -1728) << refused;
        EXPECT_EQ(outcome.errorMessage, "Can't get that canvas item \u2014 it no longer exists.") << refused;
    }
    const auto proxyPastTheEnd = engine->evaluate("group.proxies.remove(2)");
    EXPECT_EQ(proxyPastTheEnd.errorNumber, -1728);
    EXPECT_EQ(proxyPastTheEnd.errorMessage, "Can't get that proxy \u2014 it no longer exists.");
    // Compared once after all the refusals, together with the undo stack.
    EXPECT_EQ(counts(), before);
    EXPECT_FALSE(undo->canUndo());

    struct Case {
        const char* statement;
        std::shared_ptr<KQFile::CollectableModelObject> removed;
        // What goes with it: nothing may stay behind without a container.
        std::vector<std::shared_ptr<KQFile::CollectableModelObject>> withIt;
    };
    // The clip mask is removed twice, once through its typed list and once as the frontmost of all
    // the layer's items. Removing the group must also take the rectangle, the nested group and the
    // proxy inside it.
    const Case cases[] = {
        // The typed list counts alone: the back rectangle is item 1 of the rectangles, 3 of all.
        {"layer.rectangles.remove(1)", back, {}},
        {"group.canvasItems.remove(2)", inner, {}},
        {"clip.canvasItems.remove(1)", clipped, {}},
        {"group.proxies.remove(1)", groupProxy, {}},
        {"layer.clipMasks.remove(1)", clip, {clipped}},
        {"layer.canvasItems.remove(1)", clip, {clipped}},
        {"layer.groups.remove(1)", group, {inner, nested, groupProxy}},
    };
    // Asks the collection by id. The test's own shared pointers keep removed objects alive, so a
    // pointer that isn't null would prove nothing.
    const auto stillThere = [&](const std::shared_ptr<KQFile::CollectableModelObject>& object) {
        return static_cast<bool>(
            controller->allCollections().at(object->id().type)->objectWithID(object->id()));
    };
    for (const auto& each : cases) {
        run(each.statement);
        EXPECT_FALSE(stillThere(each.removed)) << each.statement;
        for (const auto& held : each.withIt)
            EXPECT_FALSE(stillThere(held)) << each.statement << ": " << held->id().stringValue();
        EXPECT_EQ(undo->undoActionName(), "Script Edit") << each.statement;
        undo->undo();
        EXPECT_EQ(counts(), before) << each.statement << ": one step takes back the whole removal";
        EXPECT_FALSE(undo->canUndo()) << each.statement;
        EXPECT_TRUE(stillThere(each.removed)) << each.statement;
    }
    // Looked up again by id after the last undo and not taken from `inner`, so the link is read
    // from the object the document holds now.
    const auto restored = controller->shapes()->objectWithID(inner->id());
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->parentGroupID(), group->id()) << "undoing restores the links too";
}

// The layer on top is item 1, although it was made after "Main". Removing it must take its shapes
// and slashes along, in one step.
TEST_F(ScriptEngineTest, LayersAreRemovedByIndexLastStoredFirstWithTheirContents)
{
    const auto alternate = layer->alternate();
    // One above "Main" in the stacking order, which makes it the first item of the script's list.
    auto top = controller->layers()->newObject(std::nullopt, [&](OrvaneCore::LayerModel& made) {
        made.setName("Top");
        made.setAlternateID(alternate->id());
        made.setZOrder(layer->zOrder() + 1);
    });
    auto onTop = addRectangle(platform::Rect::make(0, 0, 4, 4));
    // Moves the rectangle onto the new layer so that it counts among the contents to be removed.
    onTop->setParentLayerID(top->id());
    auto slash = controller->slashes()->newObject(
        std::nullopt, [&](OrvaneCore::SlashModel& made) { made.setParentLayerID(top->id()); });
    forgetUndo();
    run("var variant = document.variants.item(1); var alternate = variant.alternates.item(1);");
    EXPECT_EQ(run("alternate.layers.item(1).name"), "Top");

    // With two layers, index 3 lies past the end, 0 lies before the first, and -2 is not read as
    // "second from the end".
    for (const char* refused :
        {"variant.layers.remove(3)", "alternate.layers.remove(0)", "alternate.layers.remove(-2)"}) {
        const auto outcome = engine->evaluate(refused);
        EXPECT_EQ(outcome.errorNumber, -1728) << refused;
        EXPECT_EQ(outcome.errorMessage, "Can't get that layer \u2014 it no longer exists.") << refused;
    }
    EXPECT_EQ(alternate->orderedLayers().size(), 2u);
    EXPECT_FALSE(undo->canUndo());

    // Through the variant (its primary alternate) and through the alternate alike.
    for (const char* statement : {"variant.layers.remove(1)", "alternate.layers.remove(1)"}) {
        run(statement);
        EXPECT_FALSE(controller->layers()->objectWithID(top->id())) << statement;
        EXPECT_FALSE(controller->shapes()->objectWithID(onTop->id())) << statement << ": contents go too";
        EXPECT_FALSE(controller->slashes()->objectWithID(slash->id())) << statement;
        EXPECT_EQ(run("alternate.layers.item(1).name"), "Main") << statement;
        EXPECT_EQ(undo->undoActionName(), "Script Edit") << statement;
        undo->undo();
        EXPECT_FALSE(undo->canUndo()) << statement << ": one step";
        EXPECT_TRUE(controller->layers()->objectWithID(top->id())) << statement;
        // Fetched again by id; the check for null comes first because the parent is read through
        // the pointer.
        const auto restored = controller->shapes()->objectWithID(onTop->id());
        EXPECT_TRUE(restored && restored->parentLayerID() == top->id()) << statement;
        EXPECT_TRUE(controller->slashes()->objectWithID(slash->id())) << statement;
    }
}

// Calls the removal directly on a facade that outlives the registry's document, something a script
// can't be timed to do reliably.
TEST_F(ScriptEngineTest, RemovingALayerOfAClosedDocumentReportsTheObjectGone)
{
    auto alternate = registry->facade(layer->alternate());
    ASSERT_TRUE(alternate);
    const auto* layers = alternate->scriptClass().element("scriptingLayers");
    // Fatal, because `remove` is called through this entry below.
    ASSERT_TRUE(layers && layers->remove);
    // The facade and the element entry were taken beforehand and are still held after the close.
    registry->documentDidClose();
    const auto result = kernel->run(ScriptValue {}, [&](KQFileScripting::ScriptObject&) {
        layers->remove(*alternate, 0);
        return ScriptValue {};
    });
    // The message is the general one for an object that is gone, not "Can't get that layer", so
    // the refusal is about the closed document and not about the index.
    EXPECT_EQ(result.errorNumber, -1728);
    EXPECT_EQ(result.errorMessage, "That object no longer exists.");
    EXPECT_TRUE(controller->layers()->objectWithID(layer->id()));
}

// Commands called on an item must work on that item whatever the user has selected, and must leave
// the user's selection as it was.
TEST_F(ScriptEngineTest, ItemCommandsRunTheEditorsCommandsAndKeepTheSelection)
{
    auto viewModel
        = std::dynamic_pointer_cast<OrvaneAppKit::ViewModelEditor>(document->editor())->viewModel();
    // The orders 9, 5, 3 and 1 fix the script's indexes: the bystander is item 1, the box 2, the
    // polygon 3 and the last rectangle 4.
    auto bystander = addRectangle(platform::Rect::make(60, 60, 5, 5), 9);
    auto box = addRectangle(platform::Rect::make(10, 10, 20, 20), 5);
    // Radii of 10 and 20 make the sides unequal, so the command has something to even out.
    auto stretched = addShape(OrvaneCore::ShapeGeometry::regularPolygon({35, 35}, {10, 20}, 6, 0), 3);
    auto perWeight = addRectangle(platform::Rect::make(0, 0, 10, 10), 1);
    // The black weight gets a rectangle of 30 by 30 against 10 by 10 for the regular one. Without
    // that difference `resetWeights` would have nothing to reset.
    perWeight->setLinkGeometryAcrossWeights(false);
    perWeight->setGeometry(
        OrvaneCore::ShapeGeometry::rectangle(platform::Rect::make(0, 0, 30, 30)), Weight::black);
    forgetUndo();
    auto& engineItems = *viewModel->engine();
    // Selects an item that none of the commands is aimed at. A command that left its own target
    // selected would be noticed.
    engineItems.selection().select({viewModel->items().item(bystander->id())}, false);
    run(std::string("var items = ") + firstLayer + ".canvasItems;");

    struct Case {
        const char* call;
        std::shared_ptr<OrvaneCore::ShapeModel> shape;
        const char* undoName;
        std::function<bool()> changed;
    };
    // The first call checks that the returned item has no `pathPoints` of its own, as these belong
    // to its subpaths. A null undo name means that the name isn't checked for that command.
    const Case cases[] = {
        {"items.item(2).convertToPath().pathPoints === undefined", box, "Convert to Path",
            [&] { return box->geometry().as<KQCanvasPaths::PathGeometry>() != nullptr; }},
        {"items.item(3).makeSidesEqual() !== undefined", stretched, "Make Sides Equal",
            [&] {
                // Kept in a local because `as` returns a pointer into the geometry, which must
                // outlive the two reads below.
                const auto geometry = stretched->geometry();
                const auto* polygon = geometry.as<OrvaneCore::ShapeGeometry::RegularPolygon>();
                return polygon && polygon->radii.width == polygon->radii.height;
            }},
        {"items.item(4).resetWeights() !== undefined", perWeight, nullptr,
            [&] { return perWeight->geometry(Weight::black) == perWeight->geometry(); }},
    };
    for (const auto& each : cases) {
        const auto stored = each.shape->encode();
        EXPECT_EQ(run(each.call), "true") << each.call;
        EXPECT_TRUE(each.changed()) << each.call;
        if (each.undoName) {
            EXPECT_EQ(undo->undoActionName(), each.undoName) << each.call;
        }
        const auto selected = engineItems.selection().selectedItems();
        ASSERT_EQ(selected.size(), 1u) << each.call << ": the user's selection is back";
        EXPECT_EQ(selected[0], viewModel->items().item(bystander->id()));
        // Restores the shape for the encoded comparison and also keeps the item indexes valid for
        // the next case.
        undo->undo();
        EXPECT_EQ(each.shape->encode(), stored) << each.call << ": one step";
        EXPECT_FALSE(undo->canUndo()) << each.call;
    }

    // Items made by a script have the default stroke, which outlining turns into a fill.
    EXPECT_EQ(run("var made = " + std::string(firstLayer) + ".rectangles.make(); made.outlineStrokes().name"),
        "Rectangle");
    EXPECT_EQ(undo->undoActionName(), "Outline Strokes");
    run("var line = " + std::string(firstLayer) + ".lines.make();");
    // The axis goes in as a numeric code under the name OverAxis, and this command returns
    // nothing.
    EXPECT_EQ(run("String(line.flip({OverAxis: 0x4d467831}))"), "undefined");
    EXPECT_EQ(undo->undoActionName(), "Flip");
    EXPECT_EQ(run("String(line.startPoint)"), "45,45") << "mirrored about its centre";

    // Leaving the axis out gives -1715, while a number that is no axis gives -10023 with a message
    // that shows a valid form.
    EXPECT_EQ(engine->evaluate("items.item(1).flip()").errorNumber, -1715);
    const auto badAxis = engine->evaluate("items.item(1).flip({OverAxis: 7})");
    EXPECT_EQ(badAxis.errorNumber, -10023);
    EXPECT_EQ(badAxis.errorMessage, "That isn't a flip axis: e.g. 'over horizontal axis'.");
}

// The `text` object of a text item is edited piece by piece, and each change is written back to
// the shape's geometry as its own undo step.
TEST_F(ScriptEngineTest, RichTextEditsAreWrittenBackAsOneEditTextStep)
{
    OrvaneCore::TextGeometry text;
    text.string = "Hello";
    text.fontSize = 17;
    OrvaneCore::TextStyling styling;
    OrvaneCore::TextRun textRun;
    // The single run covers all five letters of "Hello", so there is one style to read and one to
    // change.
    textRun.length = 5;
    textRun.fontName = OrvaneCore::Weighted<std::string>("DejaVuSans");
    textRun.fontSize = OrvaneCore::Weighted<double>(17.0);
    styling.runs = {textRun};
    text.styling = styling;
    auto shape = addShape(OrvaneCore::ShapeGeometry::text(text));
    // Reads the runs from the shape each time, since an edit changes its geometry. A text without
    // styling gives an empty list.
    const auto runs = [&] {
        const auto geometry = shape->geometry();
        return geometry.as<OrvaneCore::TextGeometry>()->styling.value_or(OrvaneCore::TextStyling {}).runs;
    };
    run(std::string("var rich = ") + firstLayer + ".textItems.item(1).text;");
    // The size is the same for all weights, so the black size answers 17 and nothing varies.
    EXPECT_EQ(run("[rich.text, rich.blackFontSize, rich.fontSizeVaries].join()"), "Hello,17,false");

    run("rich.blackFontSize = 17;");
    EXPECT_FALSE(undo->canUndo()) << "a value it already has changes nothing";
    run("rich.blackFontSize = 24;");
    ASSERT_EQ(runs().size(), 1u);
    // The arguments are the "varies" flag followed by the ultralight, regular and black values:
    // setting black alone leaves 17 and 17 and turns the flag on.
    EXPECT_EQ(runs()[0].fontSize, OrvaneCore::Weighted<double>(true, 17, 17, 24));
    EXPECT_EQ(undo->undoActionName(), "Edit Text");
    run("rich.ultralightFontName = 'DejaVuSans-Bold';");
    EXPECT_EQ(runs()[0].fontName,
        OrvaneCore::Weighted<std::string>(true, "DejaVuSans-Bold", "DejaVuSans", "DejaVuSans"));
    // Turning the flag off drops the black 24 and leaves one size of 17 for all weights.
    run("rich.fontSizeVaries = false;");
    EXPECT_EQ(runs()[0].fontSize, OrvaneCore::Weighted<double>(17.0));
    undo->undo();
    EXPECT_EQ(runs()[0].fontSize, OrvaneCore::Weighted<double>(true, 17, 17, 24)) << "each edit is a step";

    // Replaces the characters through the rich text object; the check below reads the plain string
    // of the same geometry.
    run("rich.text = 'Hi there';");
    {
        const auto geometry = shape->geometry();
        EXPECT_EQ(geometry.as<OrvaneCore::TextGeometry>()->string, "Hi there");
    }
    EXPECT_EQ(undo->undoActionName(), "Edit Text");

    struct Refusal {
        const char* assignment;
        const char* message;
    };
    // All of these answer -1700, unlike NaN for the plain `kerning` property, which answers
    // -10006. A size must be finite and above zero.
    const Refusal refusals[] = {
        {"rich.ultralightFontName = ''", "The font must be a font name."},
        {"rich.blackFontName = undefined", "The font must be a font name."},
        {"rich.ultralightFontSize = 0", "The size must be a positive number of points."},
        {"rich.blackFontSize = NaN", "The size must be a positive number of points."},
        {"rich.blackFontSize = Infinity", "The size must be a positive number of points."},
    };
    const auto stored = shape->encode();
    for (const auto& each : refusals) {
        const auto outcome = engine->evaluate(each.assignment);
        EXPECT_EQ(outcome.errorNumber, -1700) << each.assignment;
        EXPECT_EQ(outcome.errorMessage, each.message) << each.assignment;
    }
    EXPECT_EQ(shape->encode(), stored);

    // The stack is cleared right after this, so the last check concerns only the size assigned to
    // the empty text.
    run("rich.text = '';");
    forgetUndo();
    // String() is needed around the font name because `join` turns an undefined element into an
    // empty string.
    EXPECT_EQ(run("[String(rich.blackFontName), rich.fontNameVaries, rich.fontSizeVaries].join()"),
        "undefined,false,false");
    run("rich.blackFontSize = 30;");
    EXPECT_FALSE(undo->canUndo()) << "an empty text has nothing to style";
}

// Follows one link through its life: none, refused, set, synced, led through a symbolic link, lost
// and cleared. The steps depend on each other and on the folders changed on disk in between.
TEST_F(ScriptEngineTest, TheDocumentLinksAndSyncsAnAssetCatalog)
{
    OrvaneTestSupport::TemporaryDirectory folder;
    const auto catalog = folder / "Assets.xcassets";
    const auto other = folder / "Other.xcassets";
    // The folder with the capital suffix exists, so only its name can be the reason for refusing
    // it.
    for (const auto& each : {catalog, other, folder / "Shouting.XCASSETS"})
        std::filesystem::create_directories(each);
    // Puts the path between single quotes without escaping, so it suits only paths that contain no
    // quote or backslash.
    const auto quoted = [](const std::filesystem::path& path) { return "'" + path.string() + "'"; };

    EXPECT_EQ(run("[String(document.assetCatalog), String(document.synced)].join()"), "undefined,undefined");
    // Marks the document as unedited, so the check below answers for the next assignment alone.
    document->updateChangeCount(platform::Document::Change::cleared);
    run("document.assetCatalog = undefined;");
    EXPECT_FALSE(document->isDocumentEdited()) << "unlinking nothing changes nothing";
    // Without a link and without a folder to sync into there is nothing to do, which has its own
    // number.
    EXPECT_EQ(engine->evaluate("document.sync()").errorNumber, 1017);

    struct Refusal {
        std::string value;
        std::string message;
    };
    // One value of the wrong type, one existing folder whose suffix differs in case, and one name
    // that doesn't exist. The last two share a message, which carries the folder's name.
    const Refusal refusals[] = {
        {"3", "The asset catalog must be a file (a POSIX file value) or missing value."},
        {quoted(folder / "Shouting.XCASSETS"),
            "Shouting.XCASSETS isn't an asset catalog \u2014 choose an existing folder whose name ends in "
            "\u201c.xcassets\u201d."},
        {quoted(folder / "Missing.xcassets"),
            "Missing.xcassets isn't an asset catalog \u2014 choose an existing folder whose name ends in "
            "\u201c.xcassets\u201d."},
    };
    for (const auto& each : refusals) {
        const auto outcome = engine->evaluate("document.assetCatalog = " + each.value);
        EXPECT_EQ(outcome.errorNumber, -10006) << each.value;
        EXPECT_EQ(outcome.errorMessage, each.message) << each.value;
    }
    EXPECT_FALSE(document->hasAssetCatalog());

    run("document.assetCatalog = " + quoted(catalog) + ";");
    EXPECT_EQ(run("document.assetCatalog"), catalog.string());
    EXPECT_EQ(run("String(document.synced)"), "false") << "a new link needs a sync";
    EXPECT_FALSE(undo->canUndo()) << "linking is not undoable";

    // Syncing into a named folder writes there and returns a list, but says nothing about the
    // linked catalog, which stays unsynced.
    EXPECT_EQ(run("Array.isArray(document.sync({ToFile: " + quoted(other) + "}))"), "true");
    EXPECT_FALSE(std::filesystem::is_empty(other));
    EXPECT_EQ(run("String(document.synced)"), "false") << "a sync elsewhere leaves the link's state";
    EXPECT_EQ(run("Array.isArray(document.sync())"), "true");
    EXPECT_FALSE(std::filesystem::is_empty(catalog));
    EXPECT_EQ(run("String(document.synced)"), "true");

    const auto elsewhere
        = engine->evaluate("document.sync({ToFile: " + quoted(folder / "Shouting.XCASSETS") + "})");
    // The same folder that an assignment refuses with -10006 is refused here with 1006, while a
    // value that isn't a file gives -1715.
    EXPECT_EQ(elsewhere.errorNumber, 1006);
    EXPECT_EQ(engine->evaluate("document.sync({ToFile: 3})").errorNumber, -1715);

    // A link counts by the folder it leads to, not by its own name.
    const auto plain = folder / "Plain";
    // An ordinary folder behind a link whose name has the right suffix, so only the place it leads
    // to can give it away.
    std::filesystem::create_directories(plain);
    const auto link = folder / "link.xcassets";
    std::filesystem::create_symlink(plain, link);
    EXPECT_EQ(engine->evaluate("document.sync({ToFile: " + quoted(link) + "})").errorNumber, 1006);
    EXPECT_EQ(engine->evaluate("document.assetCatalog = " + quoted(link)).errorNumber, -10006);
    std::filesystem::remove(link);
    std::filesystem::create_symlink(catalog, link);
    run("document.assetCatalog = " + quoted(link) + ";");
    // The document keeps the path of the link itself and not the one it leads to. That is why the
    // link can be turned elsewhere afterwards.
    EXPECT_EQ(run("document.assetCatalog"), link.string()) << "a link to a catalog is one";
    // Turned to an ordinary folder after it was linked, it is no longer synced into.
    std::filesystem::remove(link);
    std::filesystem::create_symlink(plain, link);
    // The folder is checked again at each sync, not just when it is assigned. The empty folder
    // below confirms that nothing was written before the refusal.
    EXPECT_EQ(engine->evaluate("document.sync()").errorNumber, 1006);
    EXPECT_TRUE(std::filesystem::is_empty(plain));
    run("document.assetCatalog = " + quoted(catalog) + ";");

    // The document is linked to this folder again by now, so its removal is a lost link and not a
    // bad choice, and the message says so.
    std::filesystem::remove_all(catalog);
    const auto lost = engine->evaluate("document.sync()");
    EXPECT_EQ(lost.errorNumber, 1006);
    EXPECT_EQ(lost.errorMessage,
        "The linked asset catalog can't be found. Set the document's asset catalog again.");

    // Null unlinks just as undefined does, and both properties read as undefined again.
    run("document.assetCatalog = null;");
    EXPECT_EQ(run("[String(document.assetCatalog), String(document.synced)].join()"), "undefined,undefined");
}

TEST_F(ScriptEngineTest, TheWatchdogStopsAScriptThatRunsTooLong)
{
    // An empty loop makes no request to the document, so the time limit has to end the script
    // without its cooperation.
    const auto outcome = engine->evaluate("for (;;) {}", "loop.js", std::chrono::milliseconds(200));
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(outcome.errorNumber, ScriptEngine::stoppedErrorNumber);
    EXPECT_EQ(run("1 + 1"), "2") << "the engine runs again afterwards";
}

// A stop requested from outside ends the script within half a second, keeps the document changes
// already made and discards the script's own globals.
TEST_F(ScriptEngineTest, AStopEndsTheScriptSoonAndKeepsWhatItsFinishedRequestsDid)
{
    using Clock = std::chrono::steady_clock;
    // Holds the moment of the request. It also keeps the callback from interrupting more than
    // once.
    std::optional<Clock::time_point> asked;
    // The callback receives the time the script has been running, and it captures locals of this
    // test by reference.
    engine->setWhileRunning([&](std::chrono::milliseconds elapsed) {
        if (!asked && elapsed >= std::chrono::milliseconds(300)) {
            asked = Clock::now();
            engine->interrupt();
        }
    });
    // A marker in the worker's globals; its absence later shows that another worker took over.
    run("var kept = 1;");
    // Busy with requests to the document: the stop lands between two of them.
    const auto outcome = engine->evaluate(std::string(firstLayer)
        + ".name = 'Started'; var layer = " + firstLayer + "; for (;;) { layer.canvasItems.length; }");
    const auto ended = Clock::now();
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(outcome.errorNumber, ScriptEngine::stoppedErrorNumber);
    EXPECT_EQ(outcome.errorMessage, "The script was stopped.");
    // Fatal, because the next line reads the optional.
    ASSERT_TRUE(asked);
    EXPECT_LT(ended - *asked, std::chrono::milliseconds(500));
    // The name was set before the loop began. Stopping the script doesn't take back what it had
    // already done to the document.
    EXPECT_EQ(layer->name(), "Started");
    // Removed because the callback refers to locals of this test and has no part in the runs that
    // follow.
    engine->setWhileRunning({});
    EXPECT_EQ(run("typeof kept"), "undefined") << "the stopped script's worker is gone with its globals";
    EXPECT_EQ(run(std::string(firstLayer) + ".name"), "Started");
}

// Points the engine at programs that fail in different ways by means of an environment variable,
// and expects an error each time, an untouched document and a working engine afterwards.
TEST_F(ScriptEngineTest, AWorkerThatCannotStartOrDiesIsAClearErrorAndTheNextRunStartsAFreshOne)
{
    OrvaneTestSupport::TemporaryDirectory folder;
    const auto crashing = folder / "crashing-worker";
    // The shell script sends the segmentation fault signal to its own process, so it ends by
    // signal 11 and not by an exit code.
    std::ofstream(crashing) << "#!/bin/sh\nkill -SEGV $$\n";
    // The file is written without execute permission; lacking it, this case would test a program
    // that can't start.
    std::filesystem::permissions(crashing, std::filesystem::perms::owner_all);
    struct Case {
        std::string program;
        const char* message;
    };
    // The first program doesn't exist. The second starts and exits at once without serving
    // anything. The third dies by a signal, and only its message names one.
    const Case cases[] = {
        {(folder / "missing").string(), "The script engine could not be started."},
        {"/bin/true", "The script engine stopped unexpectedly."},
        {crashing.string(), "The script engine stopped unexpectedly (signal 11)."},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.program);
        // A fresh engine: a worker once started serves the engine's runs until it is stopped.
        engine = std::make_unique<ScriptEngine>(*kernel);
        ::setenv("ORVANE_SCRIPT_WORKER", each.program.c_str(), 1);
        // The variable is set for this one run and removed straight after it, so the next run
        // finds the real worker.
        const auto outcome = engine->evaluate(std::string(firstLayer) + ".name = 'Changed'");
        ::unsetenv("ORVANE_SCRIPT_WORKER");
        EXPECT_FALSE(outcome.succeeded);
        EXPECT_EQ(outcome.errorNumber, ScriptEngine::engineFailedErrorNumber);
        EXPECT_EQ(outcome.errorMessage, each.message);
        // The assignment in the script must not have reached the document.
        EXPECT_EQ(layer->name(), "Main");
        EXPECT_EQ(run("1 + 1"), "2") << "the next run starts the real worker";
    }
}

// Looks for the worker starting from the path of a program. The cases build up in order: nothing
// there, a worker beside the program, then one in the installed place as well.
TEST(ScriptWorkerProcess, AnInstalledProgramFindsTheWorkerOfItsPrefixOrBesideIt)
{
    OrvaneTestSupport::TemporaryDirectory prefix;
    const auto program = prefix / "bin" / "orvane";
    std::filesystem::create_directories(program.parent_path());
    // Only the folder exists so far. Finding nothing is answered with an empty path and not with
    // an error.
    EXPECT_EQ(OrvaneAppKitWidgets::ScriptWorkerProcess::installedBeside(program), std::filesystem::path());

    const auto beside = program.parent_path() / "orvane-script-worker";
    // An empty file is enough here: the lookup goes by where the worker lies, not by what it
    // contains.
    std::ofstream(beside) << "";
    EXPECT_EQ(OrvaneAppKitWidgets::ScriptWorkerProcess::installedBeside(program), beside);

    // Where the install rules put it wins over a stray one beside the program.
    const auto installed = (program.parent_path() / ORVANE_SCRIPT_WORKER_FROM_BINDIR / "orvane-script-worker")
                               .lexically_normal();
    // The expected path was normalised beforehand because paths compare part by part: one that
    // still held ".." would differ from the same place written without it.
    std::filesystem::create_directories(installed.parent_path());
    std::ofstream(installed) << "";
    EXPECT_EQ(OrvaneAppKitWidgets::ScriptWorkerProcess::installedBeside(program), installed);
}

namespace {

// One script that would not end by itself or would take too much, with its limits and the failure
// expected from it.
struct HostileScript {
    const char* name;
    const char* source;
    std::chrono::milliseconds timeLimit;
    std::size_t memoryLimit;
    int errorNumber;
    // A fragment to look for in the error message, so figures and wording around it may vary.
    const char* message;
};

// GoogleTest finds this function through the type's namespace. Without it, a failure would print
// the parameter as raw bytes.
void PrintTo(const HostileScript& script, std::ostream* out)
{
    *out << script.name;
}

// The parameter comes in through a separate interface, so the fixture for the other tests stays
// free of it and can still be shared.
class HostileScriptTest : public ScriptEngineTest, public ::testing::WithParamInterface<HostileScript> { };

// 384 shifted by 20 bits is 402,653,184 bytes, or 384 MiB.
constexpr std::size_t hostileMemoryLimit = std::size_t(384) << 20;

// Each entry leaves one limit in reach. The endless loops get a second or so and the default
// memory; the greedy scripts get a full minute and 384 MiB, so memory must be what ends them. In
// the loop with `finally`, the `continue` discards an exception on its way out, so throwing one
// would not stop it. The cyclic value should meet neither limit and be refused for its depth.
const HostileScript hostileScripts[] = {
    // A catch at every depth runs the overflow again from each level: exponential, and every
    // stop the engine throws would be caught.
    {"RecursionCaughtAtEveryDepth", "function g() { try { return g(); } catch (e) { return g(); } } g()",
        std::chrono::milliseconds(1500), ScriptEngine::defaultMemoryLimit, ScriptEngine::stoppedErrorNumber,
        "ran too long"},
    {"LoopInTryFinally", "for (;;) { try { for (;;) {} } finally { continue; } }",
        std::chrono::milliseconds(1000), ScriptEngine::defaultMemoryLimit, ScriptEngine::stoppedErrorNumber,
        "ran too long"},
    {"RequestsInALoop", "for (;;) document.variants.length;", std::chrono::milliseconds(1000),
        ScriptEngine::defaultMemoryLimit, ScriptEngine::stoppedErrorNumber, "ran too long"},
    // One native call that allocates gigabytes: nothing in the engine looks up until it returns.
    {"OneNativeCallPastTheMemory", "new Array(1e9).fill(0)", std::chrono::seconds(60), hostileMemoryLimit,
        ScriptEngine::outOfMemoryErrorNumber, "of memory and was stopped"},
    {"ADoublingString", "var s = 'x'; var kept = []; for (;;) { s = s + s; kept.push(s + '.'); }",
        std::chrono::seconds(60), hostileMemoryLimit, ScriptEngine::outOfMemoryErrorNumber,
        "of memory and was stopped"},
    {"ManySmallObjects", "var kept = []; for (;;) kept.push({n: kept.length, s: 'item' + kept.length});",
        std::chrono::seconds(60), hostileMemoryLimit, ScriptEngine::outOfMemoryErrorNumber,
        "of memory and was stopped"},
    // A value that holds itself, handed to the document, would nest for ever.
    {"ACyclicValueHandedToTheDocument",
        "var o = {}; o.self = o; "
        "document.variants.item(1).alternates.item(1).layers.item(1).setProperties(o)",
        std::chrono::seconds(60), ScriptEngine::defaultMemoryLimit, -2700, "nests too deeply"},
};

} // namespace

// Runs once per entry of the table and checks four things: the right error, an end soon after the
// deadline, bounded memory in the worker, and an engine and document that are still usable.
TEST_P(HostileScriptTest, EndsAtItsLimitWithAClearErrorAndTheEngineRunsAgain)
{
    const auto& script = GetParam();
    // Set before the run so that it applies to the worker which executes the script.
    engine->setMemoryLimit(script.memoryLimit);
    const auto started = std::chrono::steady_clock::now();
    const auto outcome = engine->evaluate(script.source, "hostile.js", script.timeLimit);
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(outcome.errorNumber, script.errorNumber) << outcome.errorMessage;
    EXPECT_NE(outcome.errorMessage.find(script.message), std::string::npos) << outcome.errorMessage;
    // The limit is the deadline; the margin is the kill and the reaping, not a second chance.
    EXPECT_LT(took, script.timeLimit + std::chrono::seconds(2));
    // The largest worker this process has reaped, the hostile one included: the watch on its
    // memory looks every few hundredths of a second, so it overshoots by what a script can touch
    // in that time, not by gigabytes.
    rusage children {};
    ::getrusage(RUSAGE_CHILDREN, &children);
    // Linux reports this figure in kilobytes, hence the factor of 1024 to get bytes.
    const auto peak = static_cast<std::size_t>(children.ru_maxrss) * 1024;
    // The allowance is 256 MiB above the limit: with a limit of 384 MiB the peak must stay under
    // 640 MiB.
    EXPECT_LT(peak, script.memoryLimit + (std::size_t(256) << 20)) << peak / (1024 * 1024) << " MB";
    // Goes into the test report, so the time taken can be followed even when the test passes.
    RecordProperty("milliseconds",
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
    RecordProperty("workerPeakMegabytes", static_cast<int>(peak >> 20));
    // Back to the default before the engine is used again, so the follow-up runs don't work under
    // the tight limit.
    engine->setMemoryLimit(ScriptEngine::defaultMemoryLimit);
    EXPECT_EQ(run("1 + 1"), "2") << "the engine runs again afterwards";
    EXPECT_EQ(run(std::string(firstLayer) + ".name"), "Main") << "the document is as it was";
}

// Names each instance after its script. GoogleTest requires these names to be unique and made of
// letters, digits and underscores, which holds for new entries in the table too.
INSTANTIATE_TEST_SUITE_P(Scripts, HostileScriptTest, ::testing::ValuesIn(hostileScripts),
    [](const ::testing::TestParamInfo<HostileScript>& info) { return std::string(info.param.name); });

} // namespace OrvaneAppKitScriptingTests
