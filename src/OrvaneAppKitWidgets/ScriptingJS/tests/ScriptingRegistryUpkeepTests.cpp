// The registry as the document changes under a script: the objects of subpaths and dash rows
// whose value went away are dropped on this document's change notifications only, and a shape
// converted to a path answers as a path item.

#include "KQCanvasPaths/PathGeometry.h"
#include "OrvaneAppKit/Document/DocumentEditor.h"
#include "OrvaneAppKit/Scripting/ORVGuideDashScripting.h"
#include "OrvaneAppKit/Scripting/ORVShapeKinds.h"
#include "OrvaneAppKit/Scripting/ScriptingDictionary.h"
#include "OrvaneAppKit/Scripting/tests/ScriptingTestSupport.h"
#include "OrvaneAppKit/ScriptingCommands/ScriptingCommandVerbs.h"
#include "OrvaneAppKitWidgets/ScriptingJS/ScriptEngine.h"

namespace OrvaneAppKitScriptingTests {
namespace {

using KQCanvasPaths::PathGeometry;
using KQCanvasPaths::PathNode;
using KQCanvasPaths::PathSubpath;

// Three corner nodes and a false closed flag: x = 20 gives (20,0), (30,0), (30,10). Subpath and
// nodes get new random ids on each call, so two results can be told apart by id in the cache.
PathSubpath upkeepSubpath(double x)
{
    PathSubpath made {platform::UUID::random(), {}, false};
    for (const auto& point :
        {platform::Point {x, 0}, platform::Point {x + 10, 0}, platform::Point {x + 10, 10}}) {
        PathNode node;
        node.id = platform::UUID::random();
        node.point = point;
        made.nodes.push_back(node);
    }
    return made;
}

class ScriptingRegistryUpkeepTest : public ScriptingTest {
protected:
    // Made in SetUp, after the base fixture's, because its constructor takes the kernel by
    // reference.
    std::unique_ptr<OrvaneAppKitWidgets::ScriptEngine> engine;

    void SetUp() override
    {
        ScriptingTest::SetUp();
        engine = std::make_unique<OrvaneAppKitWidgets::ScriptEngine>(
            *kernel, OrvaneAppKit::ScriptingDictionary::shared(), OrvaneAppKit::ScriptingCommandVerbs::all());
        layer->setName("Base");
        forgetUndo();
        // The variable outlives this evaluation, and the scripts in the tests below start from
        // `layer` without looking it up again.
        run("var layer = document.variants.item(1).alternates.item(1).layers.named('Base');");
    }
    // A script error is recorded as a test failure, yet the test goes on with whatever result came
    // back. ASSERT_TRUE would not compile here, since it returns without a value.
    std::string run(const std::string& source)
    {
        const auto outcome = engine->evaluate(source);
        EXPECT_TRUE(outcome.succeeded) << source << "\n"
                                       << outcome.errorNumber << " " << outcome.errorMessage;
        return outcome.result;
    }
    // Sends the notification by hand, so the test sets the moment at which the cache is checked.
    void announceChange() { document->editor()->modelDidChange().send(); }
};

TEST_F(ScriptingRegistryUpkeepTest, PartObjectsGoWhenTheirValueGoesOnThisDocumentsNotification)
{
    PathGeometry path;
    path.subpaths = {upkeepSubpath(0), upkeepSubpath(20)};
    auto shape = addShape(OrvaneCore::ShapeGeometry::path(path));
    shape->setName("P");
    forgetUndo();
    // Reading a property through each object is what brings it into the cache. Script indexes
    // start at 1, so `gone` stands for subpaths[1] and its first path point for nodes[0] of that
    // subpath.
    run("var kept = layer.canvasItems.named('P').subpaths.item(1);"
        "var gone = layer.canvasItems.named('P').subpaths.item(2);"
        "kept.closed; gone.closed; gone.pathPoints.item(1).xPosition;");
    const auto keptID = path.subpaths[0].id;
    const auto goneID = path.subpaths[1].id;
    const auto goneNode = path.subpaths[1].nodes[0].id;
    auto& cache = registry->valueFacades();
    // Subpaths and nodes share one cache, keyed by their own ids. Without this check the later
    // EXPECT_FALSE lines would pass on entries that were never there.
    ASSERT_TRUE(cache.contains(goneID) && cache.contains(goneNode));

    // The second subpath is taken out of the shape.
    auto fewer = path;
    // The copy keeps its ids, so the first subpath is still the one `kept` stands for.
    fewer.subpaths.pop_back();
    shape->setGeometry(OrvaneCore::ShapeGeometry::path(fewer));
    auto otherDocument = makeDocument();
    otherDocument->ensureViewModel();
    // By now goneID no longer has a value in the shape, so a registry that listened to every
    // document would drop it at either of these two notifications.
    otherDocument->editor()->structureDidChange().send();
    otherDocument->editor()->modelDidChange().send();
    EXPECT_TRUE(cache.contains(goneID)) << "another document's changes are not ours";
    announceChange();
    EXPECT_FALSE(cache.contains(goneID));
    // The node was never removed by itself; it goes because the subpath holding it went.
    EXPECT_FALSE(cache.contains(goneNode));
    EXPECT_TRUE(cache.contains(keptID));
    EXPECT_EQ(run("kept.closed"), "false") << "the surviving subpath still answers";

    // A dash row stays while its shape lives, whatever its index, and goes with the shape.
    const auto dashKey = shape->id().uuid.uuidString() + "#7";
    // Put into the map directly, under the shape's id, a '#' and the index. Nothing in the test
    // gives the shape a dash pattern, so row 7 can only be kept on account of the shape.
    registry->dashFacades()[dashKey]
        = std::make_shared<OrvaneAppKit::ORVDashSegment>(shape->id(), 7, *registry);
    document->editor()->structureDidChange().send();
    EXPECT_TRUE(registry->dashFacades().contains(dashKey));
    controller->shapes()->deleteObject(shape);
    document->editor()->structureDidChange().send();
    EXPECT_FALSE(registry->dashFacades().contains(dashKey))
        << "a structure change prunes as a model change does";
    // The first subpath was still in the geometry when the shape was deleted, so its object goes
    // with the shape.
    EXPECT_FALSE(cache.contains(keptID));
}

TEST_F(ScriptingRegistryUpkeepTest, AShapeConvertedToAPathAnswersAsAPathItem)
{
    auto shape = addRectangle(platform::Rect::make(0, 0, 10, 10));
    shape->setName("R");
    forgetUndo();
    // Asking for the object before the conversion means the registry has already answered with a
    // rectangle for this shape, so the later checks cover a change of kind and not just a first
    // lookup.
    ASSERT_TRUE(std::dynamic_pointer_cast<OrvaneAppKit::ORVRectangle>(registry->facade(shape)));
    run("layer.canvasItems.named('R').convertToPath()");
    ASSERT_EQ(shape->geometry().kind(), OrvaneCore::ShapeGeometry::Kind::path);
    EXPECT_TRUE(std::dynamic_pointer_cast<OrvaneAppKit::ORVPathItem>(registry->facade(shape)));
    EXPECT_EQ(run("layer.canvasItems.named('R').subpaths.length"), "1");
    // Undone, it is a rectangle again, and its scripting object follows.
    undo->undo();
    EXPECT_TRUE(std::dynamic_pointer_cast<OrvaneAppKit::ORVRectangle>(registry->facade(shape)));
    // Evaluated directly because run() would count a script error as a failure. Here an error is
    // as good as any answer other than "1".
    const auto asPath = engine->evaluate("layer.canvasItems.named('R').subpaths.length");
    EXPECT_FALSE(asPath.succeeded && asPath.result == "1");
}

} // namespace
} // namespace OrvaneAppKitScriptingTests
