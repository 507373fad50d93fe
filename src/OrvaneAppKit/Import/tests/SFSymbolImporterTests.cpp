// Hand-written templates in both layouts: which weight is primary, how weights line up, the metrics
// written into the alternate, the layers and shapes made, and the failures.

#include "KQCanvasSVG/SVGParseError.h"
#include "KQCanvasSVG/SVGParser.h"
#include "OrvaneAppKit/Import/SFSymbolImporter.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace OrvaneCore;
using OrvaneAppKit::SFSymbolImporter;
using OrvaneAppKit::SFSymbolImportError;

// One weight's group on the sheet. The content is written in sheet coordinates, so a test adds x
// itself: with x = 1000, a square meant to land 10 from the left margin starts at 1010.
struct Artboard {
    std::string weight;
    double x = 0;
    std::string content;
    // When false, neither margin line is written for this weight, so the importer has no guide to
    // align it by.
    bool margins = true;
};

// A template sheet with guides at 600 (capline) and 670 (baseline), one artboard per entry.
std::string sheet(const std::vector<Artboard>& artboards, const std::string& style = "",
    const std::string& extra = "", bool guides = true)
{
    // The baseline, capline and margin lines go in the Guides group, and the artwork follows in
    // Symbols. Guide ids and artwork ids share the weight's name, which ties a margin to its
    // artboard.
    std::string svg
        = "<svg xmlns=\"http://www.w3.org/2000/svg\"><style>" + style + "</style><g id=\"Guides\">";
    // This switch covers the two horizontal lines alone. Margin lines depend on the board's own
    // flag, so a sheet with no guides at all needs both turned off.
    if (guides)
        svg += "<line id=\"Baseline-S\" x1=\"0\" y1=\"670\"/><line id=\"Capline-S\" x1=\"0\" y1=\"600\"/>";
    for (const auto& board : artboards) {
        if (board.margins) {
            svg += "<line id=\"left-margin-" + board.weight + "-S\" x1=\"" + std::to_string(board.x)
                + "\" y1=\"0\"/>";
            // The right margin stands a fixed 50 from the left one, the source of the 50s that the
            // margin checks expect.
            svg += "<line id=\"right-margin-" + board.weight + "-S\" x1=\"" + std::to_string(board.x + 50)
                + "\" y1=\"0\"/>";
        }
    }
    svg += "</g><g id=\"Symbols\">";
    for (const auto& board : artboards)
        svg += "<g id=\"" + board.weight + "-S\">" + board.content + "</g>";
    // The extra markup lands beside the Symbols group rather than inside it, so anchors and layer
    // trees are not part of any artboard.
    return svg + "</g>" + extra + "</svg>";
}

// A closed path drawn right, down and back left from its top-left corner. The side must be
// positive, since the code puts its own minus sign before the third length. The attributes are
// pasted in unescaped, with their quotes.
std::string square(double x, double y, double side, const std::string& attributes = "")
{
    return "<path " + attributes + " d=\"M" + std::to_string(x) + " " + std::to_string(y) + "h"
        + std::to_string(side) + "v" + std::to_string(side) + "h-" + std::to_string(side) + "z\"/>";
}

// Sorts by the layer's z-order first and by the shape's own within a layer, so that tests can
// address shapes by index whatever order the store returns. Shapes in different layers must both
// have a parent layer, because the comparison dereferences it.
std::vector<std::shared_ptr<ShapeModel>> shapesByZ(OrvaneModelController& controller)
{
    auto shapes = controller.shapes()->all();
    std::sort(shapes.begin(), shapes.end(), [](const auto& a, const auto& b) {
        return a->parentLayerID() != b->parentLayerID()
            ? a->parentLayer()->zOrder() < b->parentLayer()->zOrder()
            : a->zOrder() < b->zOrder();
    });
    return shapes;
}

std::vector<std::shared_ptr<LayerModel>> layersByZ(OrvaneModelController& controller)
{
    auto layers = controller.layers()->all();
    std::sort(
        layers.begin(), layers.end(), [](const auto& a, const auto& b) { return a->zOrder() < b->zOrder(); });
    return layers;
}

// The result is in the alternate's coordinates: on a sheet with guides, x counts from the weight's
// left margin and y from the capline, so sheet point (1010, 610) reads as (10, 10) when the margin
// is at 1000.
platform::Rect boundsAt(const ShapeModel& shape, Weight weight)
{
    return shape.geometry(weight).bounds();
}

TEST(SFSymbolImporter, RecognisesTemplatesByTheirTextAlone)
{
    struct Case {
        std::string data;
        bool looks;
    };
    // The style prefix is enough by itself, and so is a Symbols group together with a weight
    // group, but neither group counts without the other. The last case has the prefix followed by
    // a byte that can't occur in UTF-8, and must be turned down.
    for (const auto& c : std::vector<Case> {{"<svg style=\"-sfsymbols-x\"/>", true},
             {"<g id=\"Symbols\"><g id=\"Black-S\"/></g>", true}, {"<g id=\"Symbols\"/>", false},
             {"<g id=\"Regular-S\"/>", false}, {std::string("-sfsymbols-\xff"), false}}) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(SFSymbolImporter::looksLikeSFSymbol(c.data), c.looks);
    }
}

TEST(SFSymbolImporter, FailuresLeaveNothingButTheDocumentDefaults)
{
    auto controller = OrvaneModelController::create();
    std::vector<std::string> warnings;
    // The g element is closed by the wrong tag, so parsing fails. The class carries the prefix so
    // that the text still passes for a template and the failure is reported as unreadable, not as
    // notSFSymbol.
    const std::string malformed = "<svg class=\"-sfsymbols-\"><g></svg>";
    // What the SVG reader says of the malformed template, which the import returns in its words.
    std::string readerMessage;
    try {
        (void)KQCanvasSVG::SVGParser::parse(std::string_view(malformed));
    } catch (const KQCanvasSVG::SVGParseError& error) {
        readerMessage = error.what();
    }
    // If the parser had accepted the text, the message would still be empty and the comparison
    // below would have nothing to check against.
    ASSERT_FALSE(readerMessage.empty());
    struct Case {
        std::string data;
        SFSymbolImportError::Code code;
        std::string description;
    };
    const Case cases[] = {
        {"<svg/>", SFSymbolImportError::Code::notSFSymbol, "This file isn't an SF Symbol."},
        {malformed, SFSymbolImportError::Code::unreadable, readerMessage},
        {"<svg><style>.defaults{-sfsymbols-rotates-clockwise:false}</style><text>-sfsymbols-</text></svg>",
            SFSymbolImportError::Code::noSymbols, "This SF Symbol has no artwork to import."},
    };
    // All three imports run on the same controller, so anything a failed one left behind would
    // show in the counts after the loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        const auto imported = SFSymbolImporter::import(
            c.data, *controller, "x", SFSymbolImporter::Destination::newPrimary(), warnings);
        ASSERT_FALSE(imported);
        EXPECT_EQ(imported.error().code(), c.code);
        EXPECT_EQ(imported.error().description(), c.description);
    }
    EXPECT_TRUE(controller->variants()->all().empty());
    EXPECT_TRUE(controller->shapes()->all().empty());
    // This value comes from the third case: its defaults rule turns clockwise rotation off, and
    // that setting stays on the document although the import then fails for lack of artwork.
    EXPECT_EQ(controller->document()->defaultRotateDirection(), SymbolDirection::anticlockwise);
}

TEST(SFSymbolImporter, WeightsAlignByTheirMarginsAndKeepTheirOwnOutlines)
{
    // Regular's left margin at 1000 becomes x = 0; Ultralight and Black sit 300 to either side.
    const auto svg = sheet({{"Ultralight", 700, square(710, 610, 30) + square(700, 600, 2)},
        {"Regular", 1000, square(1010, 610, 30) + square(1000, 600, 2) + square(1040, 640, 4)},
        {"Black", 1300, square(1305, 605, 40) + square(1300, 600, 2, "transform=\"translate(0.005 0)\"")}});
    auto controller = OrvaneModelController::create();
    std::vector<std::string> warnings;
    const auto variant = SFSymbolImporter::import(
        svg, *controller, "box", SFSymbolImporter::Destination::newPrimary(), warnings)
                             .value();
    EXPECT_TRUE(warnings.empty());
    const auto alternate = controller->alternates()->all().front();
    EXPECT_EQ(alternate->parentVariantID(), variant->id());
    // Baseline 670 less capline 600.
    EXPECT_NEAR(alternate->baseline(), 70, 1e-9);
    // Each weight is measured from its own left guide, so 700, 1000 and 1300 all become 0, and the
    // right guides at 750, 1050 and 1350 all become 50.
    EXPECT_EQ(alternate->leftMargin(), (Weighted<double>(true, 0, 0, 0)));
    EXPECT_EQ(alternate->rightMargin(), (Weighted<double>(true, 50, 50, 50)));

    const auto layers = layersByZ(*controller);
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0]->name(), "Imported") << "one bucket";
    const auto shapes = shapesByZ(*controller);
    // Regular's three squares set the number of shapes. The other two weights have two each and
    // are matched to Regular's by position.
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(shapes[0]->name(), "Imported 1");
    EXPECT_EQ(boundsAt(*shapes[0], Weight::regular), platform::Rect::make(10, 10, 30, 30));
    EXPECT_EQ(boundsAt(*shapes[0], Weight::ultralight), platform::Rect::make(10, 10, 30, 30));
    // 1305 - 1300 and 605 - 600 give the corner (5, 5), and the side is Black's own 40.
    EXPECT_EQ(boundsAt(*shapes[0], Weight::black), platform::Rect::make(5, 5, 40, 40));
    // The transform moves Black's square to 0.005, yet the expected edge is Regular's 0: a
    // difference that small must not make the outline vary by weight.
    EXPECT_EQ(boundsAt(*shapes[1], Weight::black), platform::Rect::make(0, 0, 2, 2))
        << "within 0.01 of Regular";
    EXPECT_EQ(boundsAt(*shapes[2], Weight::black), boundsAt(*shapes[2], Weight::regular))
        << "Black has no third drawable";
}

TEST(SFSymbolImporter, WithoutGuidesOrMarginsWeightsAlignByTheirInk)
{
    const auto svg
        = sheet({{"Regular", 0, square(210, 610, 30), false},
                    {"Black", 0, "<g transform=\"translate(500 0)\">" + square(0, 600, 50) + "</g>", false}},
            "", "", false);
    auto controller = OrvaneModelController::create();
    SFSymbolImporter::import(svg, *controller, "box");
    const auto alternate = controller->alternates()->all().front();
    // With no capline line on the sheet, 625.541 is the height that becomes y = 0, and the
    // baseline comes out at 70.459.
    EXPECT_NEAR(alternate->baseline(), 696 - 625.541, 1e-9);
    EXPECT_EQ(alternate->rightMargin(), (Weighted<double>(true, 80, 80, 80)));
    const auto shape = controller->shapes()->all().front();
    // Regular's own origin is 0; Black's ink centre (525) lines up with Regular's (225).
    EXPECT_NEAR(boundsAt(*shape, Weight::black).midX(), 225, 1e-9);
    // Black's top edge at 600 lies above that origin, hence a negative y of -25.541. In x, the
    // group's translation puts its ink at 500 to 550, and moving the centre from 525 to 225 shifts
    // it by -300.
    EXPECT_NEAR(boundsAt(*shape, Weight::black).minY(), 600 - 625.541, 1e-9);
}

TEST(SFSymbolImporter, WithoutRegularTheFirstArtboardServesAlone)
{
    // Black has a drawable square here, but the importer doesn't go looking for the first artboard
    // with content.
    const auto svg = sheet({{"Ultralight", 0, ""}, {"Black", 300, square(310, 610, 20)}});
    auto controller = OrvaneModelController::create();
    SFSymbolImporter::import(svg, *controller, "box");
    const auto shapes = controller->shapes()->all();
    EXPECT_TRUE(shapes.empty()) << "Ultralight comes first and is empty: no layers, no error";

    const auto blackOnly = sheet({{"Black", 300, square(310, 610, 20)}});
    auto other = OrvaneModelController::create();
    SFSymbolImporter::import(blackOnly, *other, "box");
    ASSERT_EQ(other->shapes()->all().size(), 1u);
    const auto shape = other->shapes()->all().front();
    // Black is now the primary weight, so its square, 310 - 300 = 10 from the margin, also stands
    // in for Regular and Ultralight.
    EXPECT_EQ(boundsAt(*shape, Weight::regular), platform::Rect::make(10, 10, 20, 20));
    EXPECT_EQ(boundsAt(*shape, Weight::ultralight), boundsAt(*shape, Weight::regular));
}

TEST(SFSymbolImporter, ClassesMakeBucketsPaintsAndAnchors)
{
    // Classes a and b put objects in different motion groups, which become separate layers. Class
    // t adds tags and a threshold to one object of group 2, and the defaults rule concerns the
    // document instead of a shape.
    const std::string style
        = ".a{-sfsymbols-motion-group:1} .b{-sfsymbols-motion-group:2}"
          ".hierarchical-0:secondary{} .t{-sfsymbols-layer-tags:_slash box;-sfsymbols-variable-threshold:0.5}"
          ".defaults{-sfsymbols-wiggle-style:linear;-sfsymbols-wiggle-angle:30}";
    // Less their margins, Regular's anchor is (1020 - 1000, 630 - 600) = (20, 30) and Black's is
    // (20.005, 30). Ultralight's cy is not a number.
    const std::string anchors = "<circle id=\"Regular-S-rotate-anchor\" cx=\"1020\" cy=\"630\" r=\"1\"/>"
                                "<circle id=\"Black-S-rotate-anchor\" cx=\"1320.005\" cy=\"630\" r=\"1\"/>"
                                "<circle id=\"Ultralight-S-rotate-anchor\" cx=\"720\" cy=\"nope\" r=\"1\"/>";
    const auto svg
        = sheet({{"Ultralight", 700, ""},
                    {"Regular", 1000,
                        square(1010, 610, 5, "class=\"a\"")
                            + square(1020, 610, 5, "class=\"b hierarchical-0:secondary\"")
                            + square(1030, 610, 5, "class=\"b t\"") + square(1040, 610, 5, "fill=\"none\"")},
                    {"Black", 1300, ""}},
            style, anchors);
    auto controller = OrvaneModelController::create();
    std::vector<std::string> warnings;
    SFSymbolImporter::import(svg, *controller, "box", SFSymbolImporter::Destination::newPrimary(), warnings);

    const auto layers = layersByZ(*controller);
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[0]->name(), "Layer 1");
    // The first layer holds a single shape and the second holds two, and it is the second that
    // animates its contents as one.
    EXPECT_FALSE(layers[0]->animateContentsTogether());
    EXPECT_TRUE(layers[1]->animateContentsTogether());
    // The _slash tag surfaces as the layer's role, while the plain tag box stays on the shape, as
    // checked below.
    EXPECT_EQ(layers[1]->role(), LayerRole::slash);
    const auto shapes = shapesByZ(*controller);
    ASSERT_EQ(shapes.size(), 4u);
    EXPECT_EQ(shapes[1]->fill().hierarchical, TierAssignment::secondary);
    EXPECT_EQ(shapes[2]->tags(), (std::vector<std::string> {"box"})) << "an underscore tag keeps the name";
    EXPECT_TRUE(shapes[2]->isValueDrivenShadingStep());
    EXPECT_EQ(boundsAt(*shapes[2], Weight::black), boundsAt(*shapes[2], Weight::regular))
        << "every index beyond Black's end: Black keeps Regular's outline rather than an empty one";
    EXPECT_EQ(shapes[3]->fill(), Paint::noneEverywhere());
    EXPECT_EQ(shapes[3]->parentLayerID(), layers[2]->id()) << "a single layer after a run opens a bucket";
    EXPECT_EQ(warnings,
        (std::vector<std::string> {
            "1 invisible template object (no fill or stroke) was imported with its fill set to None."}));

    const auto document = controller->document();
    // Switched on by the threshold in class t. The linear wiggle style with its angle of 30
    // likewise becomes a custom direction plus that angle.
    EXPECT_TRUE(document->valueDrivenShadingEnabled());
    EXPECT_EQ(document->defaultWiggleDirection(), SymbolDirection::custom);
    EXPECT_EQ(document->defaultWiggleAngle(), 30);
    const auto anchor = controller->alternates()->all().front()->rotationAnchor();
    EXPECT_FALSE(anchor.isVariable()) << "Black within 0.01; Ultralight's anchor does not read";
    EXPECT_EQ(anchor.value(Weight::black), (platform::Point {20, 30}));
}

TEST(SFSymbolImporter, ImportingIntoAnAlternateLeavesTheDocumentAlone)
{
    auto controller = OrvaneModelController::create();
    const auto variant = SampleSymbol::populate(*controller, "kept");
    const auto alternate = controller->alternates()->all().front();
    std::vector<std::string> warnings;
    // Both rules change document settings when a new primary is imported; here the target is an
    // existing alternate, and neither may reach the document.
    const auto svg = sheet({{"Regular", 0, square(10, 610, 5, "class=\"t\"")}},
        ".t{-sfsymbols-variable-threshold:1} .defaults{-sfsymbols-rotates-clockwise:false}");
    const auto result = SFSymbolImporter::import(
        svg, *controller, "new", SFSymbolImporter::Destination::into(alternate), warnings);
    // The import hands back the variant that already owns the alternate, not a new one.
    EXPECT_EQ(result.value(), variant);
    EXPECT_EQ(controller->document()->symbolName(), "kept");
    EXPECT_FALSE(controller->document()->valueDrivenShadingEnabled());
    EXPECT_NE(controller->document()->defaultRotateDirection(), SymbolDirection::anticlockwise);
    // The template has one square, which can't account for three shapes: the sample's own artwork
    // is still there.
    EXPECT_EQ(controller->shapes()->all().size(), 3u);
}

TEST(SFSymbolImporter, LayerTreesPickSubpathsByPosition)
{
    // Indices count subpaths across the whole artboard, not path elements. The x is not a number,
    // and 9 is past Regular's last position; neither may stop the valid indices beside them from
    // working.
    const std::string style = ".monochrome-0{} .hierarchical-1:secondary{} .l0{-sfsymbols-indices:0 1}"
                              ".l1{-sfsymbols-indices:2 x 3} .shapeGroupLayer-0{-sfsymbols-indices:2}"
                              ".shapeGroupLayer-1{-sfsymbols-indices:3 9;-sfsymbols-fill-action:erase}"
                              ".l2{-sfsymbols-indices:4}";
    // In the second layer the nested groups make the shapes. The group shapeGroupLayer-7 has no
    // style rule and the last one has no class, so neither yields a shape, leaving two there.
    const std::string tree = "<g id=\"LayerTree\"><g class=\"monochrome-0 l0\"/>"
                             "<g class=\"hierarchical-1:secondary l1\"><g class=\"shapeGroupLayer-0\"/>"
                             "<g class=\"shapeGroupLayer-1\"/><g class=\"shapeGroupLayer-7\"/><g/></g>"
                             "<g class=\"l2\"/></g>";
    // One path with two subpaths. Used twice in Regular it fills positions 0 to 3, the unfilled
    // square takes 4 and the last square 5.
    const std::string two = "<path d=\"M0 600h5v5h-5zM10 600h5v5h-5z\"/>";
    const auto svg
        = sheet({{"Regular", 0, two + two + square(30, 600, 5, "fill=\"none\"") + square(40, 600, 5)},
                    {"Black", 300, two + "<path d=\"M300 600h6v6h-6z\"/>"}},
            style, tree);
    auto controller = OrvaneModelController::create();
    std::vector<std::string> warnings;
    SFSymbolImporter::import(svg, *controller, "tree", SFSymbolImporter::Destination::newPrimary(), warnings);

    const auto layers = layersByZ(*controller);
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[0]->name(), "Layer 1");
    // The secondary tier belongs to the layer's composite paint; the shape inside it keeps the
    // default fill.
    EXPECT_EQ(layers[1]->compositePaint()->hierarchical, TierAssignment::secondary);
    const auto shapes = shapesByZ(*controller);
    ASSERT_EQ(shapes.size(), 4u);
    EXPECT_EQ(shapes[0]->name(), "Imported 1");
    // Positions 0 and 1 are gathered into one shape, since this layer has no nested groups to
    // divide them.
    EXPECT_EQ(std::get<PathGeometry>(shapes[0]->geometry(Weight::regular).payload).subpaths.size(), 2u);
    EXPECT_EQ(shapes[1]->name(), "Shape 1");
    EXPECT_EQ(shapes[1]->fill(), Paint::defaultPaint());
    // The number in the name runs on across plain and erasing shapes within the layer, so this is
    // 2 although it is the first erasing one.
    EXPECT_EQ(shapes[2]->name(), "Erase 2");
    EXPECT_EQ(shapes[2]->fill(), Paint::eraseEverywhere());
    EXPECT_EQ(shapes[2]->zOrder(), 1);
    // Black has three subpaths: position 2 is its own square, position 3 is beyond its end.
    EXPECT_EQ(boundsAt(*shapes[1], Weight::black), platform::Rect::make(0, 0, 6, 6));
    EXPECT_EQ(boundsAt(*shapes[2], Weight::black), boundsAt(*shapes[2], Weight::regular))
        << "every index beyond Black's end: Black keeps Regular's outline rather than an empty one";
    EXPECT_EQ(shapes[3]->fill(), Paint::noneEverywhere()) << "index 4 is the unfilled square";
    // The first warning fits position 5, the square at x = 40, which no layer's indices name. The
    // second is for the unfilled square at position 4.
    EXPECT_EQ(warnings,
        (std::vector<std::string> {
            "Template content outside the symbol's layer annotations was ignored (the SF Symbols "
            "format only reads annotated content).",
            "1 invisible template object (no fill or stroke) was imported with its fill set to None."}));
}

TEST(SFSymbolImporter, RepeatedIndicesCannotMultiplyTheOutlinesWithoutBound)
{
    // Two layers each ask for the single outline 40,000 times, so taking the list literally would
    // make 80,000 subpaths.
    std::string indices;
    for (int i = 0; i < 40000; ++i)
        indices += "0 ";
    const std::string tree = "<g id=\"LayerTree\"><g class=\"l\"/><g class=\"l\"/></g>";
    const auto svg
        = sheet({{"Regular", 0, square(0, 600, 5)}}, ".l{-sfsymbols-indices:" + indices + "}", tree);
    auto controller = OrvaneModelController::create();
    std::vector<std::string> warnings;
    SFSymbolImporter::import(svg, *controller, "many", SFSymbolImporter::Destination::newPrimary(), warnings);
    std::size_t subpaths = 0;
    for (const auto& shape : controller->shapes()->all())
        subpaths += std::get<PathGeometry>(shape->geometry(Weight::regular).payload).subpaths.size();
    // The lower bound shows that repeats are honoured up to a point and not collapsed into one
    // outline; the upper one shows that the total over both layers is capped.
    EXPECT_GT(subpaths, 100u);
    EXPECT_LT(subpaths, 2000u);
    // One warning covers the whole import, however many repeats were dropped.
    EXPECT_EQ(warnings,
        (std::vector<std::string> {"The template’s layers repeat its outlines more often than can be "
                                   "imported; the repeats beyond that were left out."}));
}

} // namespace
