// What the import mapper makes of small SVG files, read back from the document: groups that keep
// their transforms, clip paths as clip masks, text as text shapes, and the file's own paints and
// stroke attributes.
#include "KQCanvasSVG/SVGParser.h"
#include "KQCanvasSVG/SVGSceneBuilder.h"
#include "OrvaneAppKit/Commands/OrvaneVectorImportMapper.h"
#include "OrvaneAppKit/Commands/tests/EditCommandTestSupport.h"
#include "OrvaneAppKit/EditorEngine/ModelCanvasTransforms.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::MultiAssignment;
using OrvaneCore::Paint;
using OrvaneCore::RGBAColor;
using OrvaneCore::ShapeModel;
using OrvaneCore::TierAssignment;
using OrvaneCore::Weight;
using platform::AffineTransform;
using platform::Rect;
using Testing::EditCommandTest;

// Each test passes an SVG body to import(), which builds a scene, maps it into the layer and
// returns the warnings; the test then reads the models back through shapes(), shapeNamed() and
// canvasBounds(). The mapper stays a member so that the created root and shape IDs can still be
// asked for once the import is over.
class VectorImportMapperTest : public EditCommandTest {
protected:
    void SetUp() override { open(); }

    // Imports the SVG body into the layer, with the view box 0 0 70 70 mapped one to one.
    std::vector<std::string> import(
        std::string_view body, bool inferHierarchy = false, bool varyWidths = false)
    {
        // The ~ delimiter of the raw strings matters: attributes such as fill="url(#g)" contain a
        // closing bracket followed by a quote, which would end a raw string without a delimiter.
        std::string svg = R"~(<svg xmlns="http://www.w3.org/2000/svg" )~"
                          R"~(xmlns:xlink="http://www.w3.org/1999/xlink" viewBox="0 0 70 70">)~";
        svg += body;
        svg += "</svg>";
        scene
            = KQCanvasSVG::SVGSceneBuilder::build(KQCanvasSVG::SVGParser::parse(std::string_view(svg))).first;
        // The layer is named by its ID string. Artwork that ends up in no group or clip mask gets
        // this layer as its parent, which the tests check through parentLayer().
        KQFile::ObjectDictionary destination;
        destination["parentLayerID"] = layer->id().stringValue();
        // A new mapper replaces the last one on each call, so warnings and created IDs belong to
        // the latest import only, even in tests that import several times. The top z order is also
        // read anew here.
        mapper = std::make_unique<OrvaneVectorImportMapper>(
            controller(), destination, inferHierarchy, varyWidths, controller().nextTopZOrder());
        // The warnings are read right after this call, so the whole import has to have run by the
        // time asOneEvent returns.
        asOneEvent([&] { (void)KQVectorScene::importVectorScene(scene, engine(), {}, {}, *mapper); });
        return mapper->warnings();
    }

    // Returns every shape of the document from bottom to top, masks included. Tests index into the
    // result and compare name lists with it, so they depend on this sort and not on the order in
    // which the controller keeps its shapes.
    std::vector<std::shared_ptr<ShapeModel>> shapes()
    {
        auto all = controller().shapes()->all();
        std::ranges::sort(all, {}, [](const auto& shape) { return shape->zOrder(); });
        return all;
    }

    // Finds a shape by the id it had in the SVG, which the mapper uses as its name. Shapes without
    // an id share names such as "Imported Path" or "Mask", and for those this returns just the
    // first one met. The result is null when nothing matches, so a caller should assert it before
    // dereferencing.
    std::shared_ptr<ShapeModel> shapeNamed(const std::string& name)
    {
        for (const auto& shape : controller().shapes()->all()) {
            if (shape->name() == name)
                return shape;
        }
        return nullptr;
    }

    // The shape's outline where it shows on the canvas, through every container above it.
    Rect canvasBounds(const ShapeModel& shape)
    {
        // The transforms are worked out again on each call, so the result follows the current
        // containers. ASSERT_NE can't be used below because it returns void from a function that
        // must return a Rect; the check is therefore an EXPECT, and the identity stands in so that
        // end() is never dereferenced.
        const auto transforms = ModelCanvasTransforms::weightTransforms(*layer->alternate());
        const auto found = transforms.find(shape.id());
        EXPECT_NE(found, transforms.end()) << shape.name() << " is not on the canvas";
        const AffineTransform matrix
            = found == transforms.end() ? AffineTransform::identity() : found->second.at(Weight::regular);
        // The path is transformed first and measured afterwards. Transforming a finished box
        // instead would give too large a result for outlines that are rotated or skewed.
        const OrvaneCore::ShapeGeometry geometry = shape.geometry();
        return geometry.graphicsPath().transformed(matrix).boundingBox();
    }

    KQVectorScene::VectorScene scene;
    std::unique_ptr<OrvaneVectorImportMapper> mapper;
};

// Compares the four edges one by one, so a failure tells which side is off. The tolerance takes up
// the rounding that rotations and tangents bring in.
void expectNear(const Rect& actual, const Rect& expected)
{
    EXPECT_NEAR(actual.minX(), expected.minX(), 1e-6);
    EXPECT_NEAR(actual.minY(), expected.minY(), 1e-6);
    EXPECT_NEAR(actual.maxX(), expected.maxX(), 1e-6);
    EXPECT_NEAR(actual.maxY(), expected.maxY(), 1e-6);
}

TEST_F(VectorImportMapperTest, GroupsKeepTheirTransformsAndTheArtworkStaysWhereItWas)
{
    // Translated, rotated, scaled unevenly and nested: the group placements must put each outline
    // exactly where the file draws it.
    const auto warnings
        = import(R"~(<g id="arm" transform="translate(30 20) rotate(90) scale(2 1)">)~"
                 R"~(<rect id="inner" x="0" y="0" width="10" height="4"/>)~"
                 R"~(<g transform="skewX(20)"><rect id="skewed" width="4" height="4"/></g></g>)~"
                 R"~(<rect id="outer" x="50" y="50" width="5" height="5"/>)~");
    EXPECT_TRUE(warnings.empty());
    // The inner group has no id but is a model of its own, hence two. The assertion must stop the
    // test on any other count, since the next statement indexes both entries.
    ASSERT_EQ(controller().groups()->all().size(), 2u);
    // Picks the group by name, so the test doesn't depend on the order in which the controller
    // lists them.
    const auto arm = controller().groups()->all()[0]->name() == "arm" ? controller().groups()->all()[0]
                                                                      : controller().groups()->all()[1];
    EXPECT_EQ(arm->name(), "arm");
    // The file's matrix is split back into separate parts: 90 degrees reads as pi/2 radians, and
    // the uneven scale stays 2 by 1 instead of being baked into the outlines.
    EXPECT_NEAR(arm->rotation(), std::numbers::pi / 2, 1e-9);
    EXPECT_NEAR(arm->scale().width, 2, 1e-9);
    EXPECT_NEAR(arm->scale().height, 1, 1e-9);
    EXPECT_EQ(arm->parentLayer(), layer);

    const auto inner = shapeNamed("inner");
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->parentGroup(), arm);
    // (x, y) -> rotate 90°: (-y·1, x·2) + (30, 20): the 10 × 4 rectangle covers x 26…30, y 20…40.
    expectNear(canvasBounds(*inner), Rect::make(26, 20, 4, 20));
    const auto skewed = shapeNamed("skewed");
    ASSERT_TRUE(skewed);
    ASSERT_TRUE(skewed->parentGroup());
    // The unnamed group can be reached only through its shape, so this is what shows that the
    // nesting survived.
    EXPECT_EQ(skewed->parentGroup()->parentGroup(), arm);
    // The extra width that the skew adds at y = 4: tan(20°) · 4 ≈ 1.456. The outline is then about
    // 5.456 wide, and the arm doubles that and turns it onto the y axis, giving a height of about
    // 10.912.
    const double skew = std::tan(20 * std::numbers::pi / 180) * 4;
    // Skewed by x += tan(20°)·y, then the arm's transform: x 26…30, y 20…(4 + skew)·2 + 20.
    expectNear(canvasBounds(*skewed), Rect::make(26, 20, 4, (4 + skew) * 2));
    expectNear(canvasBounds(*shapeNamed("outer")), Rect::make(50, 50, 5, 5));
    // The roots are the arm and the outer rectangle; the nested group and the shapes inside the
    // arm don't count.
    EXPECT_EQ(mapper->createdRootIDs().size(), 2u);
}

TEST_F(VectorImportMapperTest, DegenerateGroupsAreFlattenedAndAClippedOneLosesItsClip)
{
    const auto warnings = import(
        R"~(<defs><clipPath id="c"><rect width="10" height="10"/></clipPath></defs>)~"
        R"~(<g transform="scale(0 1)"><rect id="flat" width="10" height="10"/></g>)~"
        R"~(<g transform="scale(1 0)" clip-path="url(#c)"><rect id="clipped" width="10" height="10"/></g>)~");
    // A scale of 0 on either axis makes the matrix singular, so no group can carry it. Both groups
    // vanish, and their rectangles are kept and move up to the layer.
    EXPECT_TRUE(controller().groups()->all().empty());
    EXPECT_TRUE(controller().clipMasks()->all().empty());
    ASSERT_TRUE(shapeNamed("flat"));
    EXPECT_EQ(shapeNamed("flat")->parentLayer(), layer);
    // The whole list is compared, which also pins that the first group, having no clip to lose, is
    // flattened without a warning.
    EXPECT_EQ(warnings,
        std::vector<std::string> {
            "A clipped group has a degenerate transform; it was flattened and its clip dropped."});
}

TEST_F(VectorImportMapperTest, ClipPathsBecomeClipMasksWithTheirOutlinesAsMasks)
{
    const auto warnings
        = import(R"~(<defs><clipPath id="round"><circle cx="20" cy="20" r="10"/></clipPath>)~"
                 R"~(<clipPath id="two"><rect width="5" height="5"/>)~"
                 R"~(<rect x="10" width="5" height="5"/></clipPath></defs>)~"
                 R"~(<g transform="translate(5 5)" clip-path="url(#round)">)~"
                 R"~(<rect id="content" width="40" height="40"/></g>)~"
                 R"~(<rect id="own" x="30" y="30" width="20" height="20" clip-path="url(#two)"/>)~");
    EXPECT_TRUE(warnings.empty());
    const auto clips = controller().clipMasks()->all();
    ASSERT_EQ(clips.size(), 2u);
    for (const auto& clip : clips)
        EXPECT_EQ(clip->parentLayer(), layer);

    const auto content = shapeNamed("content");
    ASSERT_TRUE(content);
    ASSERT_TRUE(content->clipMask());
    // Role 1 marks a shape that is clipped, role 0 an outline that does the clipping. Both kinds
    // point to the same clip mask through clipMask().
    EXPECT_EQ(content->clipRole(), 1);
    const auto groupClip = content->clipMask();
    // The clip mask itself carries the group's translate(5 5). The circle spans 10 to 30 on both
    // axes in the file, so with this offset it lands at 15 to 35, the box expected further down.
    EXPECT_NEAR(groupClip->offset().x, 5, 1e-9);
    std::vector<std::shared_ptr<ShapeModel>> masks;
    // Both conditions are needed: shapes() also returns the clipped content, and the rectangles
    // that clip "own" have role 0 too but belong to the other clip mask.
    for (const auto& shape : shapes()) {
        if (shape->clipMask() == groupClip && shape->clipRole() == 0)
            masks.push_back(shape);
    }
    ASSERT_EQ(masks.size(), 1u);
    EXPECT_EQ(masks[0]->name(), "Mask");
    // A mask is given a fill and no stroke, so that its area is what clips.
    EXPECT_TRUE(masks[0]->hasFill());
    EXPECT_FALSE(masks[0]->hasStroke());
    // The mask in the clip's coordinates, so that it lands on the circle of the file.
    expectNear(canvasBounds(*masks[0]), Rect::make(15, 15, 20, 20));

    // A shape's own clip: a clip mask made just before it, both rectangles as masks, the shape as
    // content; the clip mask is the root, not the shape.
    const auto own = shapeNamed("own");
    ASSERT_TRUE(own);
    ASSERT_TRUE(own->clipMask());
    EXPECT_NE(own->clipMask(), groupClip);
    EXPECT_EQ(own->clipRole(), 1);
    EXPECT_LT(own->clipMask()->zOrder(), own->zOrder());
    // Each comparison adds 1 when true and 0 when false, so the sum counts the masks of this clip.
    int ownMasks = 0;
    for (const auto& shape : shapes())
        ownMasks += shape->clipMask() == own->clipMask() && shape->clipRole() == 0;
    EXPECT_EQ(ownMasks, 2);
    // Roots are listed in file order, the clipped group's first. The five created shapes counted
    // below are "content", "own", the circle and the two rectangles of the second clip path.
    EXPECT_EQ(
        mapper->createdRootIDs(), (std::vector<KQFile::ModelID> {groupClip->id(), own->clipMask()->id()}));
    // Masks count among the created shapes, so that a failed import takes them back too.
    EXPECT_EQ(mapper->createdShapeIDs().size(), 5u);
}

TEST_F(VectorImportMapperTest, FillsTakeTheFilesColoursOpacitiesAndTiers)
{
    // One table row: the attributes put on a rectangle, whether tiers are inferred, and the paint
    // that should result.
    struct Case {
        const char* what;
        std::string attributes;
        bool inferHierarchy;
        MultiAssignment multicolour;
        TierAssignment tier;
    };
    // Without inference, opacity goes into the colour's alpha, so 0.5 gives an alpha of 0.5 in the
    // primary tier. With inference the colour stays opaque and the opacity picks the tier instead:
    // 0.5 gives secondary, 0.9 primary. The current colour becomes the tint only if no alpha has
    // to be kept; otherwise it turns into black with that alpha.
    const std::vector<Case> cases {
        {"a colour", R"~(fill="#ff0000")~", false, MultiAssignment::colour({1, 0, 0, 1}),
            TierAssignment::primary},
        {"no fill draws black", "", false, MultiAssignment::colour({0, 0, 0, 1}), TierAssignment::primary},
        {"fill opacity", R"~(fill="#0000ff" fill-opacity="0.5")~", false,
            MultiAssignment::colour({0, 0, 1, 0.5}), TierAssignment::primary},
        {"opacity fades the colour", R"~(fill="#00ff00" opacity="0.5")~", false,
            MultiAssignment::colour({0, 1, 0, 0.5}), TierAssignment::primary},
        {"inferred: low opacity is the secondary tier", R"~(fill="#00ff00" opacity="0.5")~", true,
            MultiAssignment::colour({0, 1, 0, 1}), TierAssignment::secondary},
        {"inferred: high opacity stays primary", R"~(fill="#00ff00" opacity="0.9")~", true,
            MultiAssignment::colour({0, 1, 0, 1}), TierAssignment::primary},
        {"the current colour is the tint", R"~(fill="currentColor")~", false, MultiAssignment::tint(),
            TierAssignment::primary},
        {"a translucent current colour keeps its alpha in black",
            R"~(fill="currentColor" fill-opacity=".4")~", false, MultiAssignment::colour({0, 0, 0, 0.4}),
            TierAssignment::primary},
        {"a faded current colour keeps its alpha in black", R"~(fill="currentColor" opacity="0.5")~", false,
            MultiAssignment::colour({0, 0, 0, 0.5}), TierAssignment::primary},
        {"inferred: a faded current colour is the secondary tint", R"~(fill="currentColor" opacity="0.5")~",
            true, MultiAssignment::tint(), TierAssignment::secondary},
    };
    for (const auto& c : cases) {
        // All cases share the same assertion lines, so the label is what tells in a failure
        // message which case broke.
        SCOPED_TRACE(c.what);
        // Removes the shape of the case before, as the count of one and the index 0 below must
        // refer to this case's import alone.
        for (const auto& shape : controller().shapes()->all())
            controller().shapes()->deleteObject(shape);
        (void)import(R"~(<rect width="10" height="10" )~" + c.attributes + "/>", c.inferHierarchy);
        ASSERT_EQ(shapes().size(), 1u);
        const auto shape = shapes()[0];
        EXPECT_EQ(shape->name(), "Imported Path");
        EXPECT_TRUE(shape->hasFill());
        EXPECT_EQ(shape->fill().monochrome, OrvaneCore::MonoAssignment::solid);
        EXPECT_EQ(shape->fill().hierarchical, c.tier);
        EXPECT_EQ(shape->fill().multicolour, c.multicolour);
        EXPECT_FALSE(shape->hasStroke());
    }
}

TEST_F(VectorImportMapperTest, ReferencedPaintsTakeAGradientsFirstStopOrTheFallback)
{
    const auto warnings
        = import(R"~(<defs><linearGradient id="g"><stop offset="0" stop-color="#ff0000"/>)~"
                 R"~(<stop offset="1" stop-color="#0000ff"/></linearGradient></defs>)~"
                 R"~(<rect id="graded" width="10" height="10" fill="url(#g)"/>)~"
                 R"~(<rect id="fallback" x="20" width="10" height="10" fill="url(#nothing) #00ff00"/>)~"
                 R"~(<rect id="tinted" x="40" width="10" height="10" fill="url(#nothing)"/>)~");
    // The stop at offset 0 is red and the one at offset 1 blue; the first is taken, with no
    // blending between them.
    EXPECT_EQ(shapeNamed("graded")->fill().multicolour, MultiAssignment::colour({1, 0, 0, 1}));
    // SVG lets a colour follow the reference, to be used when the reference can't be resolved.
    // With no such colour, as for "tinted" below, the paint becomes the tint.
    EXPECT_EQ(shapeNamed("fallback")->fill().multicolour, MultiAssignment::colour({0, 1, 0, 1}));
    EXPECT_EQ(shapeNamed("tinted")->fill().multicolour, MultiAssignment::tint());
    // Two of the rectangles refer to a missing definition, yet that message appears once. Messages
    // are compared as exact text, including the typographic apostrophe.
    EXPECT_EQ(warnings,
        (std::vector<std::string> {
            "Gradients can\u2019t be imported (Orvane paints are solid); a gradient was "
            "flattened to its first colour stop.",
            "A paint referenced a pattern or missing definition; a solid colour was used instead."}));
}

TEST_F(VectorImportMapperTest, StrokesKeepWidthCapsJoinsMiterAndDashesAtCanvasScale)
{
    (void)import(R"~(<g transform="scale(3)"><path id="line" d="M0 0 L10 0" fill="none" stroke="#ff0000" )~"
                 R"~(stroke-width="2" stroke-linecap="round" stroke-linejoin="bevel" stroke-dasharray="4"/>)~"
                 R"~(<path id="plain" d="M0 5 L10 5" fill="none" stroke="#000" stroke-width="0.001"/></g>)~");
    const auto line = shapeNamed("line");
    ASSERT_TRUE(line);
    EXPECT_FALSE(line->hasFill());
    ASSERT_TRUE(line->hasStroke());
    const auto stroke = line->stroke();
    EXPECT_EQ(stroke.paint.multicolour, MultiAssignment::colour({1, 0, 0, 1}));
    // The group's scale goes into the stroke: a width of 2 under scale(3) becomes 6. Since
    // varyWidths is off, all weights share that width.
    EXPECT_DOUBLE_EQ(stroke.width().regular, 6);
    EXPECT_FALSE(stroke.width().isVariable());
    EXPECT_EQ(stroke.cap, OrvaneCore::StrokeCap::round);
    EXPECT_EQ(stroke.join, OrvaneCore::StrokeJoin::bevel);
    // A file that sets none has SVG's initial miter limit.
    EXPECT_DOUBLE_EQ(stroke.miterLimit(), 4);
    // Stops the test when there is no dash, because the checks below dereference it.
    ASSERT_TRUE(stroke.dash());
    // One dash and one gap of 4, scaled by 3.
    ASSERT_EQ(stroke.dash()->segments().size(), 1u);
    // A segment's length covers the dash and its gap, and the ratio is the dash's share. SVG
    // repeats a list of odd length, so "4" means a dash of 4 and a gap of 4: (4 + 4) · 3 = 24,
    // with a ratio of 0.5.
    EXPECT_DOUBLE_EQ(stroke.dash()->segments()[0].length(), 24);
    EXPECT_DOUBLE_EQ(stroke.dash()->segments()[0].ratio().regular, 0.5);
    // 0.001 under scale(3) would be 0.003, but the width comes back as 0.01: very thin strokes are
    // raised to that minimum.
    EXPECT_DOUBLE_EQ(shapeNamed("plain")->stroke().width().regular, 0.01);

    for (const auto& shape : controller().shapes()->all())
        controller().shapes()->deleteObject(shape);
    (void)import(R"~(<path id="varied" d="M0 0 L10 0" stroke="#000" stroke-width="6" )~"
                 R"~(stroke-dasharray="0 0"/>)~",
        false, true);
    const auto varied = shapeNamed("varied")->stroke();
    // With varyWidths on, the file's width is kept for regular and the others are derived from it:
    // 6 · 0.5 = 3 for ultralight and 6 · 1.75 = 10.5 for black.
    EXPECT_TRUE(varied.width().isVariable());
    EXPECT_DOUBLE_EQ(varied.width().ultralight, 3);
    EXPECT_DOUBLE_EQ(varied.width().regular, 6);
    EXPECT_DOUBLE_EQ(varied.width().black, 10.5);
    EXPECT_FALSE(varied.dash()) << "a dash array of zeros draws no dashes";
}

TEST_F(VectorImportMapperTest, TextRunsBecomeTextShapesAtTheirBaselines)
{
    const auto warnings
        = import(R"~(<text x="10" y="20" font-size="12" fill="#0000ff">Hi</text>)~"
                 R"~(<text x="60" y="40" font-size="10" text-anchor="end">End</text>)~"
                 R"~(<text x="5" y="60" font-size="8" transform="rotate(30 5 60)">Tilt</text>)~"
                 R"~(<text x="5" y="65">A<tspan fill="#ff0000">B</tspan></text>)~");
    std::vector<std::shared_ptr<ShapeModel>> texts;
    // Text shapes are picked by the name they get without an id. They come in z order, which
    // follows the file, so texts[0] is "Hi" and texts[3] the one with two colours.
    for (const auto& shape : shapes()) {
        if (shape->name() == "Text")
            texts.push_back(shape);
    }
    // The text with a tspan stays one shape, hence four and not five.
    ASSERT_EQ(texts.size(), 4u);
    // The geometry is held in a local because as() returns a pointer, which is used over several
    // statements.
    const OrvaneCore::ShapeGeometry first = texts[0]->geometry();
    const auto* hi = first.as<OrvaneCore::TextGeometry>();
    ASSERT_TRUE(hi);
    EXPECT_EQ(hi->string, "Hi");
    EXPECT_DOUBLE_EQ(hi->fontSize, 12);
    EXPECT_EQ(hi->baseline, (platform::Point {10, 20}));
    EXPECT_EQ(texts[0]->fill().multicolour, MultiAssignment::colour({0, 0, 1, 1}));
    EXPECT_EQ(texts[0]->parentLayer(), layer);

    const OrvaneCore::ShapeGeometry second = texts[1]->geometry();
    const auto* end = second.as<OrvaneCore::TextGeometry>();
    ASSERT_TRUE(end);
    // The width of "End" depends on font metrics, so only a range is checked: left of the anchor
    // at 60, but by less than 30.
    EXPECT_LT(end->baseline.x, 60) << "an end-anchored text moves left by its width";
    EXPECT_GT(end->baseline.x, 30);
    EXPECT_DOUBLE_EQ(end->baseline.y, 40);

    const OrvaneCore::ShapeGeometry third = texts[2]->geometry();
    // The rotation turns about the text's own start point (5, 60), so the baseline must stay there
    // even though the angle is dropped.
    EXPECT_NEAR(third.as<OrvaneCore::TextGeometry>()->baseline.x, 5, 1e-9);
    EXPECT_NEAR(third.as<OrvaneCore::TextGeometry>()->baseline.y, 60, 1e-9);
    EXPECT_EQ(warnings,
        (std::vector<std::string> {
            "Rotated or skewed text was imported upright (only its position and scale carry over).",
            "Text with more than one colour was imported in its first colour."}));
    // Text is not among the created path shapes that weight imports post-process.
    EXPECT_TRUE(mapper->createdShapeIDs().empty());
    // Text still counts as a root, even though the list of created shapes is empty.
    EXPECT_EQ(mapper->createdRootIDs().size(), 4u);
}

TEST_F(VectorImportMapperTest, WhatCannotBeImportedIsNamedOnce)
{
    const auto warnings
        = import(R"~(<g opacity="0.5"><rect width="5" height="5"/></g>)~"
                 R"~(<image width="5" height="5" href="data:image/png;base64,AAAA"/>)~"
                 R"~(<image width="5" height="5" href="data:image/png;base64,AAAA"/>)~"
                 R"~(<foreignObject width="5" height="5"/><foreignObject width="5" height="5"/>)~"
                 R"~(<rect width="5" height="5" visibility="hidden"/>)~"
                 R"~(<rect width="5" height="5" fill-opacity="0"/>)~");
    // Two images and two foreignObject elements give one message each. Invisible objects are
    // counted instead: the hidden rectangle and the one with a fill opacity of 0 make 2.
    EXPECT_EQ(warnings,
        (std::vector<std::string> {
            "A group\u2019s opacity has no Orvane equivalent; its contents imported fully opaque.",
            "Embedded images can\u2019t be imported; they were skipped.",
            "The SVG element \u201cforeignObject\u201d isn\u2019t supported; it was skipped.",
            "2 invisible objects were imported with their fills set to None (nothing is dropped)."}));
    std::size_t unpainted = 0;
    // The rectangle in the half-transparent group keeps its paint, so it adds 0 here.
    for (const auto& shape : shapes())
        unpainted += shape->fill().isNoneEverywhere();
    EXPECT_EQ(unpainted, 2u) << "invisible shapes are kept, with no paint";
}

TEST_F(VectorImportMapperTest, ShapesThatPaintNothingAreKeptUnpaintedAndStillClip)
{
    // The frame an icon family puts in every file, the same with an unset stroke, and a clip path
    // whose shape is unpainted: the frames are kept without paint, and the clip's outline still
    // clips the artwork.
    const auto warnings = import(
        R"~(<path stroke="none" fill="none" d="M0 0h70v70H0z"/>)~"
        R"~(<rect width="70" height="70" fill="none"/>)~"
        R"~(<defs><clipPath id="c"><rect width="30" height="30" fill="none" stroke="none"/></clipPath></defs>)~"
        R"~(<rect id="clipped" width="50" height="50" clip-path="url(#c)"/>)~"
        R"~(<rect id="outlined" x="40" y="40" width="20" height="20" fill="none" stroke="#000"/>)~");
    // The first frame holds all the rest: it is taken for the page.
    EXPECT_EQ(warnings,
        (std::vector<std::string> {"A page-background rectangle behind the artwork was imported as "
                                   "\u201cCanvas Background\u201d with its fill set to None.",
            "1 invisible object was imported with its fill set to None (nothing is dropped)."}));
    // The two lists are filled side by side in z order, so entry i of each describes the same
    // shape.
    std::vector<std::string> names;
    std::vector<bool> unpainted;
    for (const auto& shape : shapes()) {
        names.push_back(shape->name());
        unpainted.push_back(shape->fill().isNoneEverywhere());
    }
    EXPECT_EQ(names,
        (std::vector<std::string> {"Canvas Background", "Imported Path", "Mask", "clipped", "outlined"}));
    // The mask reads false although its source rectangle has fill="none": it is given a fill so
    // that it can clip. "outlined" reads true because just the fill is looked at; its stroke still
    // draws, which is why the warning counts one invisible object and not two.
    EXPECT_EQ(unpainted, (std::vector<bool> {true, true, false, false, true}));
    // Losing the paint must not change the outline, so both frames still cover the full view box.
    for (const auto& shape : shapes()) {
        if (shape->name() == "Imported Path" || shape->name() == "Canvas Background")
            expectNear(canvasBounds(*shape), Rect::make(0, 0, 70, 70));
    }
    const auto clipped = shapeNamed("clipped");
    ASSERT_TRUE(clipped && clipped->clipMask());
    // The mask has the clip path's size of 30, not the 50 of the rectangle it clips.
    for (const auto& shape : shapes()) {
        if (shape->name() == "Mask")
            expectNear(canvasBounds(*shape), Rect::make(0, 0, 30, 30));
    }
}

} // namespace
} // namespace OrvaneAppKit
