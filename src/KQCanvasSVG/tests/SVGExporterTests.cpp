/*
 * Checks how canvas items become SVG text: which items are written at the top level and in what
 * order, how paths turn into shapes, groups and clips, and how the view box follows from their
 * bounds. Graphics made by pathShape and group go into scene, which works out the view box, and
 * then to string or data, which write the markup. The tests share no state. FakeTree answers
 * rootOrder when it asks for the children of a container.
 */
#include "SceneBuilding.h"

#include "KQCanvasSVG/Canvas/SVGExporter.h"
#include "KQCanvasSVG/SVGPathData.h"

#include <gtest/gtest.h>
#include <map>

using namespace KQCanvasSVG;
using namespace KQCanvasSVGTest;
using platform::AffineTransform;
using platform::Rect;
using platform::UUID;

namespace {

UUID uuid(std::uint8_t n)
{
    UUID id;
    id.bytes[15] = n;
    return id;
}

// A canvas tree by parent: the children of each container in the engine's order.
struct FakeTree {
    std::map<UUID, std::vector<UUID>> children;

    // The callback keeps a pointer to this tree, so the tree must outlive it. An id without an
    // entry gives an empty list.
    SVGExporter::ChildIDs childIDs() const
    {
        return [this](const UUID& container) {
            const auto found = children.find(container);
            return found == children.end() ? std::vector<UUID> {} : found->second;
        };
    }
};

KQCanvasCore::Path squarePath(double x, double y, double side)
{
    return VectorPrimitive {VectorPrimitive::Rect {{x, y}, {side, side}, std::nullopt}}.path();
}

} // namespace

TEST(SVGExporter, RootsSkipEverythingBelowAnExportedContainer)
{
    // canvas 0 holds group 1, which holds group 2, which holds shape 3; shape 4 is elsewhere.
    FakeTree tree;
    tree.children[uuid(0)] = {uuid(1), uuid(4)};
    tree.children[uuid(1)] = {uuid(2)};
    tree.children[uuid(2)] = {uuid(3)};
    // Group 2 is in the tree but not among the items, so looking at 3's direct parent alone would
    // miss that it lies below 1. The result holds positions in this list by rising z: index 2 has
    // z 1 and index 1 has z 5.
    const std::vector<SVGExporter::ItemPlacement> items {
        {uuid(3), uuid(2), 0, false},
        {uuid(1), uuid(0), 5, true},
        {uuid(4), uuid(0), 1, false},
    };
    // The grandchild 3 is written inside group 1 only, not a second time at the top level.
    EXPECT_EQ(SVGExporter::rootOrder(items, tree.childIDs()), (std::vector<std::size_t> {2, 1}));

    // Without its container, an item is a root; equal z keeps the given order.
    const std::vector<SVGExporter::ItemPlacement> loose {
        {uuid(3), uuid(2), 1, false},
        {uuid(4), uuid(0), 1, false},
        {uuid(2), uuid(1), 0, false},
    };
    // Item 2 is listed and has 3 below it in the tree, but its last value is false, so 3 stays a
    // root.
    EXPECT_EQ(SVGExporter::rootOrder(loose, tree.childIDs()), (std::vector<std::size_t> {2, 0, 1}));

    // A tree that points back at itself does not loop.
    FakeTree cycle;
    cycle.children[uuid(1)] = {uuid(2)};
    cycle.children[uuid(2)] = {uuid(1)};
    const std::vector<SVGExporter::ItemPlacement> both {
        {uuid(1), uuid(2), 0, true}, {uuid(2), uuid(1), 0, true}};
    // Each of the two lies below the other, so both are left out.
    EXPECT_TRUE(SVGExporter::rootOrder(both, cycle.childIDs()).empty());
}

TEST(SVGExporter, SceneOfNoGraphicsHasTheZeroViewBox)
{
    const VectorScene scene = SVGExporter::scene({});
    EXPECT_EQ(scene.viewBox, Rect::zero());
    EXPECT_FALSE(scene.intrinsicSize);
    EXPECT_EQ(scene.root.source.name.raw(), "svg");
    EXPECT_EQ(SVGExporter().string(scene),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg viewBox=\"0 0 0 0\" "
        "xmlns=\"http://www.w3.org/2000/svg\" "
        "xmlns:xlink=\"http://www.w3.org/1999/xlink\"/>");
    // An empty group adds nothing to the view box.
    EXPECT_EQ(
        SVGExporter::scene({SVGExporter::group({}, AffineTransform::identity())}).viewBox, Rect::zero());
}

TEST(SVGExporter, ViewBoxIsTheUnionOfTheGraphicsBounds)
{
    // The scale acts before the translation: 40 by 40 becomes 30 by 40, then moves to (10, 20).
    // The other way round, the x offset would shrink to 7.5.
    const VectorGraphic shape = SVGExporter::pathShape(
        squarePath(0, 0, 40).applying(
            AffineTransform::scale(0.75, 1).concatenating(AffineTransform::translation(10, 20))),
        VectorStyle());
    const VectorScene scene = SVGExporter::scene({shape});
    EXPECT_EQ(scene.viewBox, Rect::make(10, 20, 30, 40));
    const std::string text = SVGExporter().string(scene);
    EXPECT_NE(text.find("viewBox=\"10 20 30 40\""), std::string::npos);
    EXPECT_EQ(text.find("width="), std::string::npos);

    // Groups map their children's box through their transform; an empty path adds the origin.
    const VectorGraphic moved = SVGExporter::group(
        {SVGExporter::pathShape(squarePath(0, 0, 1), {})}, AffineTransform::translation(5, 5));
    const VectorGraphic empty = SVGExporter::pathShape(KQCanvasCore::Path(), {});
    // The moved square covers 5 to 6 on both axes; the empty path's zero rectangle stretches the
    // box back to the origin.
    EXPECT_EQ(SVGExporter::scene({moved, empty}).viewBox, Rect::make(0, 0, 6, 6));
    EXPECT_EQ(SVGExporter::bounds(empty), Rect::zero());
    // Text has no box at all, unlike the empty path with its zero rectangle.
    EXPECT_FALSE(SVGExporter::bounds(VectorText {{"text", {}, {}}, {}, {}, {}}));
}

TEST(SVGExporter, ClipFlatteningKeepsOnlyShapesWithFoldedTransforms)
{
    VectorShape inner = rectShape(0, 0, 1, 1);
    inner.transform = AffineTransform::scale(2, 2);
    const VectorGraphic maskGroup = SVGExporter::group(
        {inner, VectorText {{"text", {}, {}}, {}, {}, {}}}, AffineTransform::translation(10, 0));
    const std::vector<VectorGraphic> flat
        = SVGExporter::flattenedClip({maskGroup, rectShape(0, 0, 3, 3)}, AffineTransform::translation(0, 7));
    ASSERT_EQ(flat.size(), 2u);
    ASSERT_TRUE(flat[0].shape());
    // The innermost transform acts first: scale by 2, then the group's shift by (10, 0), then the
    // given shift by (0, 7). Were the shifts applied first, the scale would double them to 20 and
    // 14.
    EXPECT_EQ(flat[0].transform(), (AffineTransform {2, 0, 0, 2, 10, 7}));
    EXPECT_EQ(flat[1].transform(), AffineTransform::translation(0, 7));

    // A clipping container with an empty mask still gets a (present, empty) clip.
    const VectorGraphic clipped
        = SVGExporter::group({}, AffineTransform::identity(), SVGExporter::flattenedClip({}, {}));
    // An empty clip path hides what it is applied to, whereas a missing one hides nothing, so the
    // element has to be written.
    EXPECT_NE(SVGExporter().string(SVGExporter::scene({clipped})).find("<clipPath id=\"clip1\"/>"),
        std::string::npos);
}

TEST(SVGExporter, ValuesMadeForItems)
{
    const KQCanvasCore::Path path = squarePath(1, 1, 2);
    const VectorGraphic shape = SVGExporter::pathShape(path, filled({0, 0, 1, 1}));
    ASSERT_TRUE(shape.shape());
    EXPECT_EQ(shape.shape()->primitive, (VectorPrimitive {VectorPrimitive::PathData {path}}));
    EXPECT_EQ(shape.shape()->path, path);
    EXPECT_EQ(shape.tag(), "path");
    EXPECT_EQ(SVGExporter::group({}, AffineTransform::identity()).tag(), "g");
    const VectorScene scene = SVGExporter::scene({shape});
    const platform::Data data = SVGExporter().data(scene);
    EXPECT_EQ(std::string(data.begin(), data.end()), SVGExporter().string(scene));
    // The outline returns to its starting corner before it closes, hence five points for a square.
    EXPECT_NE(SVGExporter().string(scene).find("<path d=\"M1 1L3 1L3 3L1 3L1 1Z\" style=\"fill:#0000ff\"/>"),
        std::string::npos);
}
