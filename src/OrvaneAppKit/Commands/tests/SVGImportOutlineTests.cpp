// What SVG import makes of outlines: even-odd fills that must look the same under the document's
// non-zero rule, the change groups an import opens and closes whatever happens, and real icons of
// three weights that must become masters with one node structure.
#include "KQCanvasSVG/SVGParser.h"
#include "KQCanvasSVG/SVGSceneBuilder.h"
#include "OrvaneAppKit/Commands/EvenOddOutline.h"
#include "OrvaneAppKit/Commands/ForeignImport.h"
#include "OrvaneAppKit/Commands/MultiWeightInference.h"
#include "OrvaneAppKit/Commands/MultiWeightSVGImporter.h"
#include "OrvaneAppKit/Commands/OrvaneVectorImportMapper.h"
#include "OrvaneAppKit/Commands/tests/EditCommandTestSupport.h"
#include "OrvaneAppKit/Import/tests/VendoredWeightedIcons.h"
#include "OrvaneCore/Geometry/PointInPathIndex.h"
#include "platform/foundation/NotificationCenter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::Weight;
using platform::Point;
using Testing::EditCommandTest;
using Testing::fileData;
using Testing::vendoredWeightedIcons;

// Turns SVG text into a scene and reads back the shapes the mapper made from it in the fixture's
// document.
class SVGImportOutlineTest : public EditCommandTest {
protected:
    std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> importedShapes()
    {
        auto all = controller().shapes()->all();
        // Sorted by stacking order, so that an index into the result does not depend on the order
        // in which the collection lists its shapes.
        std::ranges::sort(all, [](const auto& a, const auto& b) { return a->zOrder() < b->zOrder(); });
        return all;
    }

    KQVectorScene::VectorScene sceneOf(std::string_view svg)
    {
        // The builder returns a pair; these tests need only the scene.
        return KQCanvasSVG::SVGSceneBuilder::build(KQCanvasSVG::SVGParser::parse(svg)).first;
    }

    KQFile::ObjectDictionary layerDestination()
    {
        // Names the fixture's layer as the parent of whatever is imported.
        KQFile::ObjectDictionary destination;
        destination["parentLayerID"] = layer->id().stringValue();
        return destination;
    }
};

// Reads the geometry as the document paints it: a point is filled exactly when its winding number
// is not zero. Comparing this with the even-odd result expected from the file shows whether the
// contours were turned correctly.
int windingOf(const OrvaneCore::ShapeGeometry& geometry, Point point)
{
    const KQCanvasCore::Path path(geometry.graphicsPath(), KQCanvasCore::FillRule::nonZero);
    return OrvaneCore::PointInPathIndex(path.subpaths).windingNumber(point);
}

// Squares centred on (35, 35), every one drawn clockwise, so that only the fill rule makes holes.
std::string nestedSquares(std::initializer_list<double> halfSizes, const char* rule)
{
    // A half size of 30 spans 5 to 65 and one of 15 spans 20 to 50. Since both run the same way,
    // the winding number is 1 in the ring and 2 in the inner square, so without turning the inner
    // contour the non-zero rule would paint the middle too.
    std::string d;
    for (const double h : halfSizes) {
        const auto n = [](double v) { return std::to_string(v); };
        d += "M" + n(35 - h) + " " + n(35 - h) + " H" + n(35 + h) + " V" + n(35 + h) + " H" + n(35 - h)
            + " Z ";
    }
    return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 70 70"><path fill-rule=")")
        + rule + R"(" d=")" + d + R"("/></svg>)";
}

TEST_F(SVGImportOutlineTest, EvenOddOutlinesFillUnderTheNonZeroRuleAsTheyDidInTheFile)
{
    struct Case {
        const char* what;
        std::string svg;
        // Probes along the diagonal from the centre outwards, and whether each is painted.
        std::vector<std::pair<double, bool>> painted;
    };
    // Each probe is one number used for both x and y. With half sizes 30, 20 and 10 the squares
    // span 5 to 65, 15 to 55 and 25 to 45, so 10 lies in the outer band, 22 in the hole, 35 on the
    // island and 2 outside. In the crossing squares the overlap spans 25 to 45, and 35 falls into
    // it.
    const std::vector<Case> cases {
        {"a ring: the inner square is a hole", nestedSquares({30, 15}, "evenodd"),
            {{35, false}, {25, false}, {10, true}, {60, true}, {2, false}}},
        {"three levels: a hole with an island in it", nestedSquares({30, 20, 10}, "evenodd"),
            {{35, true}, {22, false}, {10, true}, {2, false}}},
        {"non-zero keeps the squares painting over each other", nestedSquares({30, 15}, "nonzero"),
            {{35, true}, {25, true}, {2, false}}},
        {"side by side: two islands, no holes",
            R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 70 70"><path fill-rule="evenodd" )"
            R"(d="M5 5 H30 V30 H5 Z M40 40 H65 V65 H40 Z"/></svg>)",
            {{10, true}, {35, false}, {50, true}}},
        {"the rule inherited from a group",
            std::string(
                R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 70 70"><g fill-rule="evenodd">)")
                + R"(<path d="M5 5 H65 V65 H5 Z M20 20 H50 V50 H20 Z"/></g></svg>)",
            {{35, false}, {10, true}}},
        // Contours that cross cannot be turned whole into the even-odd fill; they are cut and
        // chained again, wherever the second one starts.
        {"two squares crossing: their overlap is a hole",
            R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 70 70"><path fill-rule="evenodd" )"
            R"(d="M5 5 H45 V45 H5 Z M25 25 H65 V65 H25 Z"/></svg>)",
            {{15, true}, {35, false}, {55, true}, {2, false}}},
        {"the same squares, the second started inside the first",
            R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 70 70"><path fill-rule="evenodd" )"
            R"(d="M5 5 H45 V45 H5 Z M25 65 V25 H65 V65 Z"/></svg>)",
            {{15, true}, {35, false}, {55, true}, {2, false}}},
        {"a star drawn as one contour that crosses itself: an empty centre",
            R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 70 70"><path fill-rule="evenodd" )"
            R"(d="M35 3 L55 64 L3 24 H67 L15 64 Z"/></svg>)",
            {{35, false}, {30, false}, {2, false}}},
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one document, so the shapes of the previous case must go before the
        // count of one below can hold.
        for (const auto& shape : controller().shapes()->all())
            controller().shapes()->deleteObject(shape);
        const auto scene = sceneOf(c.svg);
        OrvaneVectorImportMapper mapper(controller(), layerDestination(), false, false, 0);
        asOneEvent([&] { (void)KQVectorScene::importVectorScene(scene, engine(), {}, {}, mapper); });
        const auto shapes = importedShapes();
        // However many contours the path has, and even when they are cut, it stays a single shape.
        ASSERT_EQ(shapes.size(), 1u);
        for (const auto& [along, expected] : c.painted)
            EXPECT_EQ(windingOf(shapes[0]->geometry(), {along, along}) != 0, expected) << "at " << along;
        // Without a stroke every one of these outlines can be expressed exactly, the self-crossing
        // star included, so there is nothing to report.
        EXPECT_TRUE(mapper.warnings().empty());
    }
}

TEST_F(SVGImportOutlineTest, AStrokedEvenOddOutlineThatCrossesItselfKeepsItsContoursAndSaysSo)
{
    // The stroke runs along the contours as drawn, so they are not cut at their crossings; turned
    // whole, the star's centre fills, which the import reports.
    open();
    const auto scene
        = sceneOf(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 70 70">)"
                  R"(<path fill-rule="evenodd" stroke="#000" d="M35 3 L55 64 L3 24 H67 L15 64 Z"/>)"
                  R"(</svg>)");
    OrvaneVectorImportMapper mapper(controller(), layerDestination(), false, false, 0);
    asOneEvent([&] { (void)KQVectorScene::importVectorScene(scene, engine(), {}, {}, mapper); });
    const auto shapes = importedShapes();
    ASSERT_EQ(shapes.size(), 1u);
    // Kept in a local because path points into it for the rest of the test.
    const auto geometry = shapes[0]->geometry();
    const auto* path = geometry.as<OrvaneCore::PathGeometry>();
    ASSERT_NE(path, nullptr);
    ASSERT_EQ(path->subpaths.size(), 1u);
    // The five corners of the star as drawn. Cutting at the crossings would have added nodes there
    // and changed the line the stroke follows.
    EXPECT_EQ(path->subpaths[0].nodes.size(), 5u);
    // Exactly one warning, checked before it is indexed; its text must name the even-odd rule so
    // that the user can tell what changed.
    ASSERT_EQ(mapper.warnings().size(), 1u);
    EXPECT_NE(mapper.warnings()[0].find("even-odd"), std::string::npos) << mapper.warnings()[0];
}

TEST(EvenOddOutlineTest, TurningAContourKeepsItsPointsAndNodeCount)
{
    // The last segment ends at (3, 3) and not at the start, so the closing edge exists only
    // through the flag, which turning has to keep.
    const KQCanvasCore::Subpath contour {{KQCanvasCore::CubicSegment {{0, 0}, {1, 0}, {2, 0}, {3, 0}},
                                             KQCanvasCore::CubicSegment {{3, 0}, {3, 1}, {3, 2}, {3, 3}}},
        true};
    // Turning reverses the order of the segments and swaps the ends and the controls within each.
    // The last segment, (3, 0) (3, 1) (3, 2) (3, 3), becomes the first and now starts at (3, 3)
    // with (3, 2) as its first control. Doing it twice gives the contour back.
    const auto turned = EvenOddOutline::reversed(contour);
    ASSERT_EQ(turned.segments.size(), 2u);
    EXPECT_EQ(turned.segments[0].start, (Point {3, 3}));
    EXPECT_EQ(turned.segments[0].control1, (Point {3, 2}));
    EXPECT_EQ(turned.segments[1].end, (Point {0, 0}));
    EXPECT_TRUE(turned.isClosed);
    EXPECT_EQ(EvenOddOutline::reversed(turned), contour);
}

TEST_F(SVGImportOutlineTest, AnImportIsOneChangeGroupPerCollectionEvenWhenItEndsByAnError)
{
    open();
    const auto scene = sceneOf(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 70 70">)"
                               R"(<rect width="5" height="5"/><rect x="9" width="5" height="5"/>)"
                               R"(<circle cx="40" cy="40" r="5"/></svg>)");
    // Counts the groups of changes published by the shape collection, not the single changes.
    int batches = 0;
    auto token = controller().shapes()->changePublisher().subscribe([&](const auto&) { ++batches; });
    {
        // The mapper lives in a block of its own, so that its destructor has run before the groups
        // are counted.
        OrvaneVectorImportMapper mapper(controller(), layerDestination(), false, false, 0);
        (void)KQVectorScene::importVectorScene(scene, engine(), {}, {}, mapper);
        EXPECT_EQ(mapper.createdShapeIDs().size(), 3u);
    }
    EXPECT_EQ(batches, 1) << "three shapes, one group of changes";

    // A walk that stops by an error never reaches the end of the import: the mapper closes its
    // groups as it goes, and later changes are no longer swallowed by them.
    batches = 0;
    {
        OrvaneVectorImportMapper mapper(controller(), layerDestination(), false, false, 10);
        // The walk is driven by hand here: begin, map one child, and then leave without telling
        // the mapper that the import ended, as an error part way through would.
        KQVectorScene::VectorImportContext context(engine(), scene, {}, {});
        mapper.willBeginImport(context);
        (void)mapper.map(scene.root.children.front(), context);
        // The shape already exists, but its change is held back while the group is open.
        EXPECT_EQ(batches, 0);
    }
    // Destroying the mapper closed the group and released the one change.
    EXPECT_EQ(batches, 1);
    // A group left open would swallow this change and the count would stay at 1.
    addShape(platform::Rect::make(0, 0, 1, 1));
    EXPECT_EQ(batches, 2);
}

TEST_F(SVGImportOutlineTest, VendoredIconsOfThreeWeightsBecomePointCompatibleMasters)
{
    const auto icons = vendoredWeightedIcons();
    // A floor on the number of icons, because the loop below would pass without checking anything
    // if the list were empty.
    ASSERT_GE(icons.size(), 40u) << "both icon sets are vendored";
    open();
    // Labels are collected instead of failing at the first icon, so that one run names every icon
    // that does not fit.
    std::vector<std::string> incompatible;
    for (const auto& icon : icons) {
        SCOPED_TRACE(icon.label);
        for (const auto& shape : controller().shapes()->all())
            controller().shapes()->deleteObject(shape);
        std::vector<MultiWeightSVGImporter::File> files;
        for (const auto& [name, path] : icon.files) {
            // A missing file stops the test here with its path, before its contents are read.
            ASSERT_TRUE(std::filesystem::exists(path)) << path;
            files.emplace_back(name, fileData(path));
        }
        std::vector<std::string> warnings;
        std::vector<KQFile::ModelID> roots;
        // A master written in a structure of its own would be forced into the regular one, and said so.
        ::testing::internal::CaptureStderr();
        asOneEvent([&] {
            roots = MultiWeightSVGImporter::import(
                files, controller(), layerDestination(), engine(), false, true, warnings)
                        .value();
        });
        // Must be fetched in each round: GoogleTest allows only one capture of stderr at a time,
        // and the next icon starts another.
        const std::string logged = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(logged.find("was conformed"), std::string::npos) << logged;
        ASSERT_FALSE(roots.empty());
        // Every shape keeps one node structure at all three weights, and the drawing changes with
        // the weight (a transparent backdrop rectangle is the same at every weight).
        bool compatible = std::ranges::none_of(warnings,
            [](const std::string& text) { return text.find("regular outline") != std::string::npos; });
        // One shape that differs from regular at one weight is enough; demanding it of every shape
        // would fail on the backdrop.
        bool varies = false;
        for (const auto& shape : importedShapes()) {
            // This local and the one for the other weight keep the geometries alive while the path
            // pointers are in use.
            const auto regular = shape->geometry(Weight::regular);
            const auto* regularPath = regular.as<OrvaneCore::PathGeometry>();
            ASSERT_NE(regularPath, nullptr);
            for (const Weight weight : {Weight::ultralight, Weight::black}) {
                const auto other = shape->geometry(weight);
                const auto* otherPath = other.as<OrvaneCore::PathGeometry>();
                ASSERT_NE(otherPath, nullptr);
                // Once false this stays false, so a later shape that matches cannot hide an
                // earlier one that did not.
                compatible = compatible && MultiWeightInference::haveSameStructure(*otherPath, *regularPath);
                varies = varies || !(other == regular);
            }
        }
        // An icon that looks the same at all weights counts as a failure too, since three copies
        // of one outline would have matching structures without showing that the weights were
        // read.
        compatible = compatible && varies;
        if (!compatible)
            incompatible.push_back(icon.label);
    }
    // The function is called on the spot to join the labels into the failure message.
    EXPECT_TRUE(incompatible.empty()) << "not point-compatible: " << [&] {
        std::string list;
        for (const auto& label : incompatible)
            list += label + "; ";
        return list;
    }();
}

} // namespace
} // namespace OrvaneAppKit
