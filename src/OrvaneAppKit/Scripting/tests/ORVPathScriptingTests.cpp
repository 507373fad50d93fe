/*
 * Edits the subpaths and points of path shapes through scripting and reads each result back from
 * the shape's stored geometry. Elements are reached from the shape's reference to a subpath and
 * from there to a point. The last case keeps a point's scripting object after its document has
 * closed, to show that a late edit reports an error and leaves the shape alone.
 */
#include "KQCanvasPaths/PathGeometry.h"
#include "OrvaneAppKit/Scripting/tests/ScriptingTestSupport.h"

namespace OrvaneAppKitScriptingTests {

using KQCanvasPaths::PathGeometry;
using KQCanvasPaths::PathNode;
using KQCanvasPaths::PathSubpath;
using OrvaneCore::ShapeGeometry;

namespace {

class ORVPathScriptingTest : public ScriptingTest {
protected:
    // Each node gets an identifier of its own, so nodes at the same coordinates remain distinct.
    static PathNode node(double x, double y)
    {
        PathNode made;
        made.id = platform::UUID::random();
        made.point = {x, y};
        return made;
    }
    std::shared_ptr<OrvaneCore::ShapeModel> addPath(int subpathCount)
    {
        PathGeometry path;
        for (int index = 0; index < subpathCount; ++index) {
            PathSubpath subpath {platform::UUID::random(), {node(0, 0), node(10, 0), node(10, 10)}, false};
            // The handle sits 2 to the left of its point at x = 10, so a move that left it behind
            // would show.
            subpath.nodes[1].controlIn = platform::Point {8, 0};
            path.subpaths.push_back(subpath);
        }
        return addShape(ShapeGeometry::path(path));
    }
    // Copies the geometry into a member so that the returned reference outlives the call. The next
    // call overwrites that copy, so finish with one result before asking for another. The shape
    // must hold a path, as the pointer is dereferenced at once.
    const PathGeometry& pathOf(const std::shared_ptr<OrvaneCore::ShapeModel>& shape)
    {
        m_geometry = shape->geometry();
        return *m_geometry.as<PathGeometry>();
    }

private:
    // The rectangle is just a starting value, replaced by the first pathOf call.
    ShapeGeometry m_geometry = ShapeGeometry::rectangle({});
};

} // namespace

TEST_F(ORVPathScriptingTest, PointsMoveWithTheirHandlesAsOneEditPathStep)
{
    auto shape = addPath(1);
    const auto subpaths = kernel->elements(ref(shape), "scriptingSubpaths");
    ASSERT_TRUE(subpaths.succeeded()) << subpaths.errorMessage;
    ASSERT_EQ(subpaths.value.list()->size(), 1u);
    const auto subpath = subpaths.value.list()->front();
    const auto points = kernel->elements(subpath, "scriptingPathPoints").value;
    ASSERT_EQ(points.list()->size(), 3u);
    const auto second = (*points.list())[1];

    // Moving from 10 to 15 shifts the point by 5, and the handle has to go with it, from 8 to 13.
    ASSERT_TRUE(kernel->set(second, "scriptingXPosition", 15.0).succeeded());
    const auto moved = pathOf(shape).subpaths[0].nodes[1];
    EXPECT_EQ(moved.point.x, 15);
    EXPECT_EQ(moved.controlIn->x, 13) << "the handle keeps its offset";
    EXPECT_EQ(undo->undoActionName(), "Edit Path");
    // One undo is enough to put the point back at 10.
    undo->undo();
    EXPECT_EQ(pathOf(shape).subpaths[0].nodes[1].point.x, 10);

    for (const auto& bad : {ScriptValue {}, ScriptValue(std::nan(""))}) {
        const auto refused = kernel->set(second, "scriptingYPosition", bad);
        EXPECT_EQ(refused.errorMessage, "Position must be a number.");
    }
    EXPECT_EQ(kernel->set(second, "scriptingInHandle", ScriptList {1}).errorMessage,
        "A handle must be an {x, y} pair or missing value.");
    // A missing value is valid here and removes the handle, unlike the one-number list refused
    // above.
    ASSERT_TRUE(kernel->set(second, "scriptingInHandle", ScriptValue {}).succeeded());
    EXPECT_FALSE(pathOf(shape).subpaths[0].nodes[1].controlIn);
    EXPECT_EQ(kernel->set(second, "scriptingCornerRadius", -1.0).errorNumber, 1016);
    ASSERT_TRUE(kernel->set(second, "scriptingHandleKind", code("OHk2")).succeeded());
    EXPECT_EQ(kernel->get(second, "scriptingHandleKind").value, code("OHk2"));
    ASSERT_TRUE(kernel->set(subpath, "scriptingClosed", true).succeeded());
    EXPECT_TRUE(pathOf(shape).subpaths[0].isClosed);
}

TEST_F(ORVPathScriptingTest, PointsAndSubpathsAreMadeAndRemoved)
{
    auto shape = addPath(2);
    const auto subpath = ScriptKernel::byIndex(ref(shape), "scriptingSubpaths", 1);
    // The new point starts on the last node, at 10, 10. Only y was given, so x stays 10 and y
    // becomes 20.
    const auto made
        = kernel->make(subpath, "scriptingPathPoints", ScriptRecord {{"scriptingYPosition", 20.0}});
    ASSERT_TRUE(made.succeeded()) << made.errorMessage;
    const auto& nodes = pathOf(shape).subpaths[0].nodes;
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_EQ(nodes.back().point, (platform::Point {10, 20})) << "placed at the last point, then moved";

    // The subpath now has four points, so 5 is the first index past the end and 0 lies before the
    // start.
    EXPECT_EQ(kernel->remove(subpath, "scriptingPathPoints", 5).errorMessage,
        "Can't get that path point \u2014 it no longer exists.");
    EXPECT_EQ(kernel->remove(subpath, "scriptingPathPoints", 0).errorNumber, -1728);
    ASSERT_TRUE(kernel->remove(subpath, "scriptingPathPoints", 1).succeeded());
    EXPECT_EQ(pathOf(shape).subpaths[0].nodes.size(), 3u);

    const auto shapeRef = ref(shape);
    ASSERT_TRUE(kernel->remove(shapeRef, "scriptingSubpaths", 2).succeeded());
    // A path must keep at least one subpath, so removing the last is refused with 1013 and the
    // count stays at 1.
    const auto last = kernel->remove(shapeRef, "scriptingSubpaths", 1);
    EXPECT_EQ(last.errorNumber, 1013);
    EXPECT_EQ(pathOf(shape).subpaths.size(), 1u);
}

TEST_F(ORVPathScriptingTest, WithTheDocumentGoneAnEditReportsItInsteadOfSucceeding)
{
    auto shape = addPath(1);
    const auto point
        = kernel->elements(ScriptKernel::byIndex(ref(shape), "scriptingSubpaths", 1), "scriptingPathPoints")
              .value.list()
              ->front();
    auto object = kernel->run(point, [](KQFileScripting::ScriptObject& found) {
        return ScriptValue(KQFileScripting::ScriptObjectRef {found.objectSpecifier()});
    });
    ASSERT_TRUE(object.succeeded());
    std::shared_ptr<KQFileScripting::ScriptObject> held;
    kernel->run(point, [&](KQFileScripting::ScriptObject& found) {
        // Shares ownership of the object so that it lives on after the callback and after the
        // document closes.
        held = found.shared_from_this();
        return ScriptValue {};
    });
    ASSERT_TRUE(held);
    // The encoded form covers the whole shape, so the final comparison catches a change anywhere
    // in it, not just in the point's x.
    const auto stored = shape->encode();
    registry->documentDidClose();
    // The write runs inside the kernel so that its error comes back as a result. It runs on the
    // empty target because the point's own reference could no longer be resolved.
    const auto result = kernel->run(ScriptValue {}, [&](KQFileScripting::ScriptObject&) {
        KQFileScripting::setScriptProperty(*held, "scriptingXPosition", 3.0);
        return ScriptValue {};
    });
    EXPECT_EQ(result.errorNumber, -1728);
    EXPECT_EQ(shape->encode(), stored);
}

} // namespace OrvaneAppKitScriptingTests
