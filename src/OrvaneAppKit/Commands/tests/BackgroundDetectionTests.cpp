/*
 * Builds small vector scenes in memory and checks which shape, if any, is taken for the page
 * behind the artwork, which paints and outlines qualify for that, which graphics lie under hidden
 * groups, and where an imported scene is placed. The helpers below make white shapes by default,
 * so a case fails to be a page only for the one property it varies. Facts holds pointers into the
 * scene it was made from: tests that compare those pointers keep the scene in a local, while those
 * passing a temporary scene only test for null.
 */
#include "OrvaneAppKit/Commands/BackgroundDetection.h"
#include "OrvaneAppKit/Commands/ImportPlacement.h"
#include "vector-scene/VectorGroup.h"
#include "vector-scene/VectorPrimitive.h"
#include "vector-scene/VectorScene.h"

#include <gtest/gtest.h>
#include <numbers>

namespace OrvaneAppKit::BackgroundDetection {
namespace {

using KQCanvasCore::CubicSegment;
using KQCanvasCore::Path;
using KQCanvasCore::Subpath;
using KQVectorScene::VectorColor;
using KQVectorScene::VectorGraphic;
using KQVectorScene::VectorGroup;
using KQVectorScene::VectorPaint;
using KQVectorScene::VectorPrimitive;
using KQVectorScene::VectorScene;
using KQVectorScene::VectorShape;
using KQVectorScene::VectorStyle;
using KQVectorScene::VectorText;
using platform::Point;
using platform::Rect;

VectorStyle whiteFill()
{
    VectorStyle style;
    style.fill = VectorPaint::color({1, 1, 1, 1});
    return style;
}

// A closed outline through the corners, drawn as straight path data (not a rect element).
Path polygon(std::vector<Point> corners)
{
    Subpath subpath;
    // The modulo joins the last corner back to the first, so four corners give exactly four
    // segments and no zero-length one at the end.
    for (std::size_t index = 0; index < corners.size(); ++index)
        subpath.segments.push_back(CubicSegment::line(corners[index], corners[(index + 1) % corners.size()]));
    subpath.isClosed = true;
    return Path({subpath}, KQCanvasCore::FillRule::nonZero);
}

VectorShape pathShape(Path path, VectorStyle style = whiteFill())
{
    VectorShape shape;
    // The primitive takes its copy of the path first, because the next line moves the path away.
    shape.primitive = {VectorPrimitive::PathData {path}};
    shape.path = std::move(path);
    shape.style = std::move(style);
    return shape;
}

VectorShape rect(Rect box, VectorStyle style = whiteFill())
{
    VectorShape shape;
    shape.primitive = {VectorPrimitive::Rect {box.origin, box.size, std::nullopt}};
    // The outline is derived from the primitive, so the two descriptions of the shape cannot
    // disagree.
    shape.path = shape.primitive.path();
    shape.style = std::move(style);
    return shape;
}

VectorShape blackRect(Rect box)
{
    VectorStyle style;
    style.fill = VectorPaint::color({0, 0, 0, 1});
    return rect(box, style);
}

VectorGroup group(std::vector<VectorGraphic> children, bool hidden = false)
{
    VectorGroup made;
    made.children = std::move(children);
    made.style.isHidden = hidden;
    return made;
}

// The page here is 200 wide and no page rectangle is passed to detect, so only enclosure decides.
// The second shape ends at x = 200 + poke: 0.8 is 0.4 % of the width and is tolerated, 2 is 1 %
// and is not.
TEST(BackgroundDetectionTest, AWhiteRectangleBehindEverythingFramesThePageOnlyWhenItEnclosesTheShapes)
{
    struct Case {
        const char* name;
        double poke; // how far the second shape reaches beyond the right edge of a 200-wide page
        bool found;
    };
    for (const Case& c :
        {Case {"inside", 0, true}, Case {"0.4 % beyond", 0.8, true}, Case {"1 % beyond", 2, false}}) {
        // The black shape sits inside a group, so the case also shows that nested shapes are
        // measured.
        const std::vector<VectorGraphic> scene {rect(Rect::make(0, 0, 200, 100)),
            VectorGraphic(group({blackRect(Rect::make(150, 10, 50 + c.poke, 20))}))};
        const Facts facts = detect(scene);
        EXPECT_EQ(facts.background != nullptr, c.found) << c.name;
        if (c.found) {
            // Compares addresses: the result must be the scene's own node, not an equal copy.
            EXPECT_EQ(facts.background, scene[0].shape()) << c.name;
        }
    }

    EXPECT_EQ(detect({rect(Rect::make(0, 0, 200, 100))}).background, nullptr)
        << "a single shape is the artwork";

    // At (900, 900) the text lies far outside the 200 by 100 page and would break the enclosure if
    // it were measured. The black rectangle is there because a lone shape is not reported as a
    // background.
    VectorText farText;
    farText.transform = platform::AffineTransform::translation(900, 900);
    EXPECT_NE(
        detect({rect(Rect::make(0, 0, 200, 100)), farText, blackRect(Rect::make(10, 10, 5, 5))}).background,
        nullptr)
        << "texts are not measured";

    // A hidden white rectangle is not reported, although it encloses the black one just as a
    // visible one would.
    VectorShape hiddenPage = rect(Rect::make(0, 0, 200, 100));
    hiddenPage.style.isHidden = true;
    EXPECT_EQ(detect({hiddenPage, blackRect(Rect::make(10, 10, 5, 5))}).background, nullptr);

    // A shape whose own transform moves it out of the page is measured where it is drawn.
    VectorShape moved = blackRect(Rect::make(10, 10, 5, 5));
    // The outline alone, at x = 10, is inside the page; the translation draws it at x = 310,
    // beyond the right edge at 200.
    moved.transform = platform::AffineTransform::translation(300, 0);
    EXPECT_EQ(detect({rect(Rect::make(0, 0, 200, 100)), moved}).background, nullptr);
}

// The first shape must reach the page's edges within a small tolerance, and may go beyond them. On
// the 72 page, a gap of 0.2 on each side is about 0.3 % and passes. A gap of 0.72 is 1 % and
// fails, even though it is on the left side only: 0.72 + 71.28 ends exactly at 72. Without a
// declared page this condition falls away, so the same card that fails on the page is found.
TEST(BackgroundDetectionTest, AWhiteRectangleFramesThePageOnlyWhenItAlsoCoversThePage)
{
    struct Case {
        const char* name;
        Rect first;
        // The scene's page, or none when the scene declares no size.
        std::optional<Rect> page;
        bool found;
    };
    const Rect page = Rect::make(0, 0, 72, 72);
    const Case cases[] {
        {"the page itself", page, page, true},
        {"short of the page by 0.3 %", Rect::make(0.2, 0.2, 71.6, 71.6), page, true},
        {"beyond the page", Rect::make(-10, -10, 92, 92), page, true},
        {"short of the page by 1 %", Rect::make(0.72, 0, 71.28, 72), page, false},
        {"a card in the middle of the page", Rect::make(11, 11, 50, 50), page, false},
        {"a card where no page is declared", Rect::make(11, 11, 50, 50), std::nullopt, true},
        {"the page of a view box away from the origin", Rect::make(100, 50, 20, 10),
            Rect::make(100, 50, 20, 10), true},
    };
    for (const auto& c : cases) {
        // A quarter is taken off each side, leaving a centred shape of half the size. It is
        // enclosed in each case, so a failure can only come from how the first shape covers the
        // page.
        const Rect inside = c.first.insetBy(c.first.width() / 4, c.first.height() / 4);
        const std::vector<VectorGraphic> scene {rect(c.first), blackRect(inside)};
        EXPECT_EQ(detect(scene, c.page).background != nullptr, c.found) << c.name;
    }

    VectorScene declared;
    declared.intrinsicSize = platform::Size {30, 20};
    EXPECT_EQ(scenePage(declared), Rect::make(0, 0, 30, 20)) << "a declared size without a view box";
    // Once a view box is set it wins over the declared size, and its origin is kept.
    declared.viewBox = Rect::make(5, 5, 10, 10);
    EXPECT_EQ(scenePage(declared), Rect::make(5, 5, 10, 10));
    // With neither a view box nor a size there is no page, the value the undeclared case above
    // passes to detect.
    EXPECT_EQ(scenePage(VectorScene {}), std::nullopt);
}

// A mask shows only part of what it masks (a round flag's square field), so a masked white
// rectangle is no page, whether the mask is on it or on a group around it, by attribute or style.
TEST(BackgroundDetectionTest, AMaskedRectangleIsNoPage)
{
    const Rect page = Rect::make(0, 0, 72, 72);
    const VectorShape inside = blackRect(Rect::make(20, 20, 30, 30));
    VectorShape byAttribute = rect(page);
    // detect receives only the graphics and the page, and nothing here defines the mask, so the
    // reference by itself must rule the rectangle out.
    byAttribute.source.attributes.set("mask", "url(#a)");
    VectorShape byStyle = rect(page);
    byStyle.style.custom["mask"] = "url(#a)";
    VectorGroup maskedGroup = group({rect(page), inside});
    maskedGroup.source.attributes.set("mask", "url(#a)");
    EXPECT_EQ(detect({byAttribute, inside}, page).background, nullptr);
    EXPECT_EQ(detect({byStyle, inside}, page).background, nullptr);
    EXPECT_EQ(detect({maskedGroup}, page).background, nullptr);
    // The value none means no mask, so the mere presence of the property must not disqualify the
    // rectangle.
    VectorShape unmasked = rect(page);
    unmasked.style.custom["mask"] = "none";
    EXPECT_NE(detect({unmasked, inside}, page).background, nullptr);
}

TEST(BackgroundDetectionTest, OnlyNearWhiteOrInvisibleFillsWithoutAVisibleStrokeArePageLike)
{
    auto style = [](std::optional<VectorPaint> fill) {
        VectorStyle made;
        made.fill = std::move(fill);
        return made;
    };
    VectorStyle clearBlack = style(VectorPaint::color({0, 0, 0, 1}));
    clearBlack.fillOpacity = 0;
    // Not quite zero on purpose: a fill this faint must count as invisible, so an exact comparison
    // with 0 would fail this case.
    VectorStyle fadedBlack = style(VectorPaint::color({0, 0, 0, 1}));
    fadedBlack.opacity = 0.0005;
    VectorStyle stroked = whiteFill();
    stroked.stroke = VectorPaint::color({0, 0, 0, 1});
    // Copied from the stroked style, so the stroke opacity is the only difference between the
    // failing and the passing case.
    VectorStyle clearStroke = stroked;
    clearStroke.strokeOpacity = 0;
    VectorStyle strokeNone = whiteFill();
    strokeNone.stroke = VectorPaint::none();

    struct Case {
        const char* name;
        VectorStyle style;
        bool pageLike;
    };
    // One low channel is enough to fail: 0.95 throughout passes, but red at 0.85 does not, though
    // green and blue are still 0.95. An unset fill and a fill of none are opposites here, since
    // the first paints black and the second paints nothing. A gradient is refused because the
    // style carries just its reference, not its colours.
    const Case cases[] {
        {"light grey", style(VectorPaint::color({0.95, 0.95, 0.95, 1})), true},
        {"tinted", style(VectorPaint::color({0.85, 0.95, 0.95, 1})), false},
        {"black at fill opacity 0", clearBlack, true},
        {"black at a vanishing opacity", fadedBlack, true},
        {"unset fill draws black", style(std::nullopt), false},
        {"no fill", style(VectorPaint::none()), true},
        {"gradient", style(VectorPaint::reference("g")), false},
        {"current colour", style(VectorPaint::currentColor()), false},
        {"visible stroke", stroked, false},
        {"stroke at opacity 0", clearStroke, true},
        {"stroke none", strokeNone, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isPageLikePaint(c.style), c.pageLike) << c.name;
}

TEST(BackgroundDetectionTest, RectanglesAreReadFromTheUntransformedOutline)
{
    // About 70.7, half the diagonal of a square with side 100. The diamond built from it below is
    // therefore as large as the square turned by its transform, and both are drawn at 45 degrees.
    // Only the one whose path data is itself slanted is refused.
    const double r = 50 * std::numbers::sqrt2;
    VectorShape turnedByTransform = pathShape(polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}}));
    turnedByTransform.transform = platform::AffineTransform::rotation(std::numbers::pi / 4);
    Subpath bulging;
    // The corners are those of a plain square; only the control points at x = 110 bow the right
    // edge outwards. A check of the end points alone would take it for a rectangle.
    bulging.segments = {CubicSegment::line({0, 0}, {100, 0}), {{100, 0}, {110, 30}, {110, 70}, {100, 100}},
        CubicSegment::line({100, 100}, {0, 100}), CubicSegment::line({0, 100}, {0, 0})};
    bulging.isClosed = true;
    Subpath withClosingEdge;
    // The fourth edge already returns to the start, so the fifth segment has no length and must
    // not count as another side.
    withClosingEdge.segments = {CubicSegment::line({0, 0}, {100, 0}), CubicSegment::line({100, 0}, {100, 50}),
        CubicSegment::line({100, 50}, {0, 50}), CubicSegment::line({0, 50}, {0, 0}),
        CubicSegment::line({0, 0}, {0, 0})};

    struct Case {
        const char* name;
        VectorShape shape;
        bool rectangular;
    };
    // In the last case each subpath is a rectangle by itself, so it is their number that makes the
    // shape fail.
    const Case cases[] {
        {"rect element", rect(Rect::make(0, 0, 10, 10)), true},
        {"four straight edges", pathShape(polygon({{0, 0}, {100, 0}, {100, 50}, {0, 50}})), true},
        {"a closing segment back to the start",
            pathShape(Path({withClosingEdge}, KQCanvasCore::FillRule::nonZero)), true},
        {"turned by its transform", turnedByTransform, true},
        {"a diamond in the path data", pathShape(polygon({{r, 0}, {2 * r, r}, {r, 2 * r}, {0, r}})), false},
        {"a curved edge", pathShape(Path({bulging}, KQCanvasCore::FillRule::nonZero)), false},
        {"a triangle", pathShape(polygon({{0, 0}, {100, 0}, {0, 100}})), false},
        {"two subpaths",
            pathShape(Path({polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}}).subpaths[0],
                               polygon({{2, 2}, {3, 2}, {3, 3}, {2, 3}}).subpaths[0]},
                KQCanvasCore::FillRule::nonZero)),
            false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isRectangular(c.shape), c.rectangular) << c.name;
}

// Membership goes by the address of a node, because equal shapes may occur both in a hidden branch
// and in a visible one. The scene must stay alive and unchanged while Facts and HiddenMembership
// are in use.
TEST(BackgroundDetectionTest, GraphicsUnderAHiddenGroupAreKnownByTheirNodeNotTheirValue)
{
    const VectorShape art = blackRect(Rect::make(10, 10, 5, 5));
    VectorShape hiddenItself = art;
    hiddenItself.style.isHidden = true;
    VectorText text;
    // The same shape value twice: once deep under a hidden group, once visible.
    const std::vector<VectorGraphic> scene {VectorGraphic(group({VectorGraphic(group({art, text}))}, true)),
        VectorGraphic(group({hiddenItself, art}))};
    const Facts facts = detect(scene);

    // The outer group is hidden and this inner one is not, so its children are found only if the
    // hidden state is passed down through the levels.
    const auto& hiddenBranch = *scene[0].group()->children[0].group();
    ASSERT_EQ(facts.shapesUnderHiddenGroups.size(), 1u)
        << "a hidden shape in a visible group is its own business";
    EXPECT_EQ(facts.shapesUnderHiddenGroups[0], hiddenBranch.children[0].shape());
    ASSERT_EQ(facts.textsUnderHiddenGroups.size(), 1u);
    EXPECT_EQ(facts.textsUnderHiddenGroups[0], hiddenBranch.children[1].text());

    const HiddenMembership membership(facts);
    EXPECT_TRUE(membership.contains(*hiddenBranch.children[0].shape()));
    EXPECT_TRUE(membership.contains(*hiddenBranch.children[1].text()));
    const auto& visible = *scene[1].group()->children[1].shape();
    // First makes sure that the two shapes really are equal; otherwise the next check would pass
    // without showing that identity decides.
    ASSERT_EQ(visible, *hiddenBranch.children[0].shape());
    EXPECT_FALSE(membership.contains(visible)) << "an equal copy elsewhere is not hidden";
}

// The square has a side of 70. The view box is used first, then the declared size, and with no
// usable size the whole square is filled.
TEST(ImportPlacementTest, TheSceneIsFittedAndCentredInTheSquare)
{
    auto scene = [](Rect viewBox, std::optional<platform::Size> size) {
        VectorScene made;
        made.viewBox = viewBox;
        made.intrinsicSize = size;
        return made;
    };
    struct Case {
        const char* name;
        VectorScene scene;
        Rect placed;
    };
    // The 100 by 50 view box is scaled by 0.7 to 70 by 35, which leaves (70 - 35) / 2 = 17.5 above
    // it; its origin (-5, 3) and the declared 1 by 1 size play no part. The 20 by 40 size is
    // scaled by 1.75 to 35 by 70 and centred sideways instead. A zero or negative side makes a
    // size unusable, rather than giving an infinite or mirrored placement.
    const Case cases[] {
        {"wide view box", scene(Rect::make(-5, 3, 100, 50), platform::Size {1, 1}),
            Rect::make(0, 17.5, 70, 35)},
        {"empty view box, declared size", scene(Rect {}, platform::Size {20, 40}),
            Rect::make(17.5, 0, 35, 70)},
        {"no size", scene(Rect {}, std::nullopt), Rect::make(0, 0, 70, 70)},
        {"declared size with a zero side", scene(Rect {}, platform::Size {0, 5}), Rect::make(0, 0, 70, 70)},
        {"negative view box", scene(Rect::make(0, 0, -100, 50), std::nullopt), Rect::make(0, 0, 70, 70)},
        {"negative declared size", scene(Rect {}, platform::Size {-20, 40}), Rect::make(0, 0, 70, 70)},
    };
    for (const auto& c : cases) {
        const Rect placed = importPlacementOffset(c.scene);
        // The values come from scaling, so they are compared with a tolerance of a few rounding
        // steps, not bit for bit.
        EXPECT_DOUBLE_EQ(placed.origin.x, c.placed.origin.x) << c.name;
        EXPECT_DOUBLE_EQ(placed.origin.y, c.placed.origin.y) << c.name;
        EXPECT_DOUBLE_EQ(placed.size.width, c.placed.size.width) << c.name;
        EXPECT_DOUBLE_EQ(placed.size.height, c.placed.size.height) << c.name;
    }
}

} // namespace
} // namespace OrvaneAppKit::BackgroundDetection
