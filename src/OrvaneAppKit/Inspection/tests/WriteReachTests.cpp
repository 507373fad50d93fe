// A write reads again only the families it declares it may reach: what the proxy serves after it
// must equal what a fresh evaluation of every key gives, and no key outside the reach is read.
#include "OrvaneAppKit/Inspection/ColourKeys.h"
#include "OrvaneAppKit/Inspection/DashKeys.h"
#include "OrvaneAppKit/Inspection/InspectorFamilySet.h"
#include "OrvaneAppKit/Inspection/tests/SelectionProxyTestSupport.h"
#include "OrvaneCore/Geometry/TextGeometry.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Values/Paint.h"
#include "OrvaneCore/Values/StrokeStyle.h"
#include "OrvaneCore/Values/TextStyling.h"
#include "platform/text/FontDatabase.h"
#include "platform/text/tests/TestFonts.h"

#include <functional>
#include <string>

namespace OrvaneAppKit::Testing {
namespace {

using KQCanvasPaths::PathGeometry;
using KQCanvasPaths::PathNode;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;

// The number of keys of the families in the set.
std::size_t keysIn(InspectorFamilySet families)
{
    // Every family is every key, with the proxy's own.
    if (families.isEvery())
        return SelectionProxy::allKeys().size();
    std::size_t count = 0;
    // Counts over the facet table, so a key without a facet adds nothing here. Each facet's key
    // must have a family, as the lookup is dereferenced unchecked.
    for (const auto& [key, facet] : SelectionProxy::facets()) {
        if (families.contains(*SelectionProxy::family(key.name())))
            ++count;
    }
    return count;
}

// Gives each test a document with a rectangle, a polygon, a text and a path, so that every kind of
// key has an object whose value a write can change. The models are kept as members because the
// tests select by their identifiers.
class WriteReachTest : public SelectionProxyTest {
protected:
    // GoogleTest runs this once, ahead of the suite's first SetUp, so the font configuration is in
    // place before any text shape is built.
    static void SetUpTestSuite()
    {
        (void)platform::FontDatabase::useConfigurationFileForShared(platform::testFontConfiguration());
    }

    void SetUp() override
    {
        SelectionProxyTest::SetUp();
        rectangle = addShape(platform::Rect::make(0, 0, 40, 20), 0, [](ShapeModel& shape) {
            shape.modifyStroke(
                [](OrvaneCore::StrokeStyle& stroke) { stroke.paint = OrvaneCore::Paint::defaultPaint(); });
        });
        polygon = addShape(platform::Rect::make(60, 0, 40, 40), 1, [](ShapeModel& shape) {
            // The point {80, 20} is the middle of the frame: 60 + 40 / 2 across and 0 + 40 / 2
            // down. It starts with 5 sides, so the case that writes 7 is a real change.
            shape.setGeometry(ShapeGeometry::regularPolygon({80, 20}, {20, 20}, 5, 0));
        });
        text = addShape(platform::Rect::make(0, 60, 10, 10), 2, [](ShapeModel& shape) {
            OrvaneCore::TextGeometry geometry;
            geometry.string = "Ab";
            geometry.fontSize = 12;
            geometry.baseline = {10, 80};
            OrvaneCore::TextStyling styling;
            OrvaneCore::TextRun run;
            // One run covers both characters of "Ab". Its size agrees with the geometry's 12, so
            // writing 18 later changes the text as a whole.
            run.length = 2;
            run.fontName = OrvaneCore::Weighted<std::string>("DejaVuSans");
            run.fontSize = OrvaneCore::Weighted<double>(12.0);
            run.kerning = OrvaneCore::Weighted<double>(0.0);
            styling.runs = {run};
            geometry.styling = styling;
            shape.setGeometry(ShapeGeometry::text(geometry));
        });
        KQCanvasPaths::PathSubpath subpath {platform::UUID::random(), {}, false};
        for (const platform::Point point : {platform::Point {10, 120}, {40, 150}, {80, 110}}) {
            PathNode node;
            node.id = platform::UUID::random();
            node.point = point;
            // Gives the node an outgoing handle 5 to the right of its point, {15, 120} for the
            // first one, so that switching the handle off has something to take away.
            node.controlOut = platform::Point {point.x + 5, point.y};
            subpath.nodes.push_back(node);
        }
        // Taken before the shape is made, as node cases address the node by this identifier. It
        // sits at {10, 120}, so writing 12 to nodeX and 125 to nodeY moves it both times.
        firstNode = subpath.nodes.front().id;
        path = addShape(platform::Rect::make(0, 0, 1, 1), 3,
            [&](ShapeModel& shape) { shape.setGeometry(ShapeGeometry::path(PathGeometry {{subpath}})); });
        openFrontmost();
    }

    // Selects in three steps: the path's item, then the item as host of its elements, then the
    // node within it. The node's selection identifier pairs the item's with the node's own, so the
    // item must be found first.
    void editFirstNode()
    {
        auto item = viewModel->items().item(*path);
        ASSERT_TRUE(item);
        engine().selection().select(KQCanvasCore::LayoutItems {item}, false);
        engine().selection().enterElementHost(item);
        engine().selection().select(
            std::vector {KQCanvasCore::SelectionID::makeElement(item->id(), firstNode)}, false);
    }

    std::shared_ptr<ShapeModel> rectangle, polygon, text, path;
    platform::UUID firstNode;
};

// Runs the cases in turn on the same four shapes, with nothing reset between them. A new case must
// therefore write a value that differs from what the earlier ones left: geomWidth 80 works on the
// rectangle because it is still 40 wide by then.
TEST_F(WriteReachTest, EveryFamilysWriteLeavesTheServedValuesAsAFullEvaluationGivesThem)
{
    enum class Target { nothing, rectangle, polygon, text, node };
    struct Case {
        std::string label;
        Target target;
        std::function<void(SelectionProxy&)> write;
        // What the write may change, as its family declares.
        InspectorFamilySet reach;
    };
    // Builds a case from a key alone: the key is also its label, and the reach is the one the
    // proxy declares for it. Key and value are captured by copy, since the write runs long after
    // this call has returned.
    auto set = [](std::string key, InspectorValue value, Target target) {
        const auto reach = SelectionProxy::writeReach(key);
        return Case {key, target, [key, value](SelectionProxy& proxy) { proxy.setValue(key, value); }, reach};
    };
    const auto red = platform::Color::sRGB(1, 0, 0);
    const Case cases[] {
        set("symbolName", "star.fill", Target::nothing),
        set("leftMarginValue", "12.5", Target::nothing),
        set("previewMulticolourColour", red, Target::rectangle),
        set("strokeWidth", 3.0, Target::rectangle),
        set("strokeCornerStyle", 2, Target::rectangle),
        set("strokeEndcapStyle", 2, Target::rectangle),
        set("strokeMinInnerRadiusOn", true, Target::rectangle),
        set("knockoutOn", true, Target::rectangle),
        set("fillSelectedIndex", 1, Target::rectangle),
        set("dashEnabled", true, Target::rectangle),
        set("dashPhase", 2.0, Target::rectangle),
        set("shapeHasFill", false, Target::rectangle),
        set("geomX", 25.0, Target::rectangle),
        set("geomY", 5.0, Target::rectangle),
        set("geomWidth", 80.0, Target::rectangle),
        set("geomHeight", 30.0, Target::rectangle),
        set("geomRotation", 30.0, Target::rectangle),
        set("geomShearX", 10.0, Target::rectangle),
        set("cornerRadius", 4.0, Target::rectangle),
        set("sizeLinked", true, Target::rectangle),
        set("cornerRadius", 3.0, Target::polygon),
        set("polygonSides", 7, Target::polygon),
        set("cornerStyle", 1, Target::polygon),
        set("geomWidth", 60.0, Target::text),
        set("textScaleX", 110.0, Target::text),
        set("textFontSize", 18, Target::text),
        set("textAlignment", 1, Target::text),
        set("nodeX", 12.0, Target::node),
        set("nodeY", 125.0, Target::node),
        set("nodeHandleOutOn", false, Target::node),
        set("layerName", "Renamed", Target::rectangle),
        set("animPulse", true, Target::rectangle),
        set("animRotate", true, Target::rectangle),
        set("animOrder", 1, Target::nothing),
        set("animWiggleAngle", 15.0, Target::nothing),
        set("animVariableRendering", true, Target::rectangle),
        set("variantDirectionIndex", 3, Target::nothing),
        {"the dash ratio", Target::rectangle, [](SelectionProxy& proxy) { proxy.setDashRatio(0.3, 0); },
            DashKeys::writeReach},
        {"a dash segment", Target::rectangle, [](SelectionProxy& proxy) { proxy.addDashSegment(0); },
            DashKeys::writeReach},
        {"the fill paint", Target::rectangle,
            [](SelectionProxy& proxy) {
                // The function ignores the paint it is handed, so the outcome does not depend on
                // what earlier cases did to the fill.
                proxy.changePaint(
                    "fill", [](OrvaneCore::Paint) { return OrvaneCore::Paint::noneEverywhere(); },
                    "Fill Colour");
            },
            ColourKeys::writeReach},
    };

    ProxyRecorder recorder(*proxy);
    for (const auto& each : cases) {
        SCOPED_TRACE(each.label);
        switch (each.target) {
        case Target::nothing:
            engine().selection().select(KQCanvasCore::LayoutItems {}, false);
            break;
        case Target::rectangle:
            select({rectangle->id()});
            break;
        case Target::polygon:
            select({polygon->id()});
            break;
        case Target::text:
            select({text->id()});
            break;
        case Target::node:
            editFirstNode();
            break;
        }
        // Order matters here. The full refresh brings every served value up to date for the new
        // selection, the clear drops what selecting and refreshing recorded, and the count is read
        // last, so that the difference below holds the write's evaluations alone.
        proxy->refresh(SelectionProxy::allKeys());
        recorder.clear();
        const auto before = proxy->evaluationCount();
        // Grouped as one event so that the proxy's reads for the write are counted together; a key
        // read twice would push the count above the reach's.
        asOneEvent([&] { each.write(*proxy); });

        // The write changed something, or this case would show nothing.
        EXPECT_FALSE(recorder.posted.empty()) << "the write changed no key";
        // Only the reach was read, each key once.
        EXPECT_EQ(proxy->evaluationCount() - before, keysIn(each.reach));
        // Passes by itself when no refresh was recorded; the count above catches that, unless the
        // reach holds no key.
        for (const auto& families : recorder.refreshedFamilies)
            EXPECT_TRUE(families == each.reach) << "a refresh read other families than the reach";

        // Every served value, read again or not, is what a fresh evaluation gives.
        expectServedAsFresh();
    }
}

TEST_F(WriteReachTest, AFillColourWriteReadsNoKeyOfTheFamiliesItCannotChange)
{
    // Selection and full refresh come before the recorder exists, so it sees the write's refresh
    // alone.
    select({rectangle->id()});
    proxy->refresh(SelectionProxy::allKeys());
    ProxyRecorder recorder(*proxy);
    const auto before = proxy->evaluationCount();
    write("fillSelectedIndex", 1);

    const InspectorFamilySet untouched {InspectorFamily::preview, InspectorFamily::text,
        InspectorFamily::variant, InspectorFamily::animation, InspectorFamily::pathNode};
    // Stops the test unless there was exactly one refresh, as the checks below index the first
    // entry.
    ASSERT_EQ(recorder.refreshedFamilies.size(), 1u);
    for (auto family : {InspectorFamily::preview, InspectorFamily::text, InspectorFamily::variant,
             InspectorFamily::animation, InspectorFamily::pathNode})
        EXPECT_FALSE(recorder.refreshedFamilies[0].contains(family)) << static_cast<int>(family);
    EXPECT_TRUE(recorder.refreshedFamilies[0].contains(InspectorFamily::colour));
    const auto evaluated = proxy->evaluationCount() - before;
    EXPECT_EQ(evaluated, keysIn(SelectionProxy::writeReach("fillSelectedIndex")));
    // The keys read and the untouched families' keys must fit side by side in the facet table:
    // with 100 facets and 40 of them untouched, for example, at most 60 may be read.
    EXPECT_LE(evaluated + keysIn(untouched), SelectionProxy::facets().size());
    // A text key must not even be notified, while the written key must be reported as changed.
    EXPECT_FALSE(recorder.notified("textFontSize"));
    EXPECT_TRUE(recorder.changed("fillSelectedIndex"));

    // A change of selection reads every family again.
    recorder.clear();
    // Another object now answers for the keys, so no served value can be kept. The recorder was
    // cleared first, which makes entry 0 the selection's refresh and not the write's.
    select({text->id()});
    ASSERT_FALSE(recorder.refreshedFamilies.empty());
    EXPECT_TRUE(recorder.refreshedFamilies[0].isEvery());
}

} // namespace
} // namespace OrvaneAppKit::Testing
