// A document drawn in the editor, the way a designer draws one, written as a template and imported
// again: every weight of the re-imported symbol must draw as the original does, and the template's
// contours must run the same way at every weight so that the weights in between interpolate.
#include "KQCanvasCore/Geometry/Path.h"
#include "OrvaneAppKit/Commands/tests/EditCommandTestSupport.h"
#include "OrvaneAppKit/Export/ExportEntryPoints.h"
#include "OrvaneAppKit/Import/SFSymbolImporter.h"
#include "OrvaneAppKit/Import/tests/DrawingCoverage.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::Weight;
using platform::Point;

const char* drawnWeightName(Weight weight)
{
    return weight == Weight::ultralight ? "ultralight" : weight == Weight::regular ? "regular" : "black";
}

// Twice the signed area of the polygon through a contour's end points: its sign says which way
// round the contour runs.
double drawnWindingArea(const KQCanvasCore::Subpath& subpath)
{
    double area = 0;
    for (const auto& segment : subpath.segments)
        area += segment.start.x * segment.end.y - segment.end.x * segment.start.y;
    return area;
}

void expectNoDroppedVariationIn(const std::vector<std::string>& warnings, const std::string& where)
{
    for (const auto& warning : warnings)
        EXPECT_EQ(warning.find("weight variation was dropped"), std::string::npos)
            << where << ": " << warning;
}

class DrawnDocumentRoundTripTest : public Testing::EditCommandTest {
protected:
    void setWeight(Weight weight)
    {
        auto presentation = viewModel->presentation().presentation();
        presentation.weight = weight;
        viewModel->engine()->setPresentation(presentation);
        viewModel->rebuild();
    }

    // One press, drag and release, as one event of the window.
    void drag(Point from, Point to)
    {
        asOneEvent([&] {
            engine().mouseDown(from, {}, 1);
            engine().mouseDragged({(from.x + to.x) / 2, (from.y + to.y) / 2}, {});
            engine().mouseDragged(to, {});
            engine().mouseUp(to, {});
        });
    }

    std::shared_ptr<OrvaneCore::ShapeModel> draw(ToolKind tool, Point from, Point to)
    {
        const auto before = controller().shapes()->all();
        viewModel->tools().setCurrentTool(tool);
        drag(from, to);
        for (const auto& shape : controller().shapes()->all()) {
            if (std::find(before.begin(), before.end(), shape) == before.end())
                return shape;
        }
        ADD_FAILURE() << "the tool drew nothing";
        return nullptr;
    }

    // Drags a resize handle of the shape on the canvas at the presented weight.
    void resize(const OrvaneCore::ShapeModel& shape, KQCanvasCore::ResizeHandle handle, Point by)
    {
        const auto item = viewModel->items().item(shape.id());
        ASSERT_TRUE(item);
        select({shape.id()});
        const Point start = KQCanvasCore::point(handle, item->frame());
        drag(start, {start.x + by.x, start.y + by.y});
    }
};

TEST_F(DrawnDocumentRoundTripTest, EveryWeightOfADrawnDocumentSurvivesTheTemplate)
{
    open();
    // A stroked rectangle with a translucent fill, made narrower than its Black stroke at Black
    // only: there the stroke's inner edge turns over.
    const auto frame = draw(ToolKind::rectangle, {20, 20}, {60, 60});
    ASSERT_TRUE(frame);
    asOneEvent([&] {
        frame->setFill(OrvaneCore::Paint {OrvaneCore::MonoAssignment::solid,
            OrvaneCore::TierAssignment::primary, OrvaneCore::MultiAssignment::colour({0.1, 0.3, 0.8, 0.5})});
        frame->modifyStroke([](OrvaneCore::StrokeStyle& stroke) { stroke.paint = OrvaneCore::Paint {}; });
    });
    // A dashed ellipse beside it, and a plain stroked rectangle grown at Black only.
    const auto ring = draw(ToolKind::ellipse, {80, 20}, {130, 70});
    ASSERT_TRUE(ring);
    asOneEvent([&] {
        ring->modifyStroke([](OrvaneCore::StrokeStyle& stroke) {
            stroke.paint = OrvaneCore::Paint {};
            stroke.setDash(OrvaneCore::DashPattern::dashed());
        });
    });
    const auto box = draw(ToolKind::rectangle, {20, 90}, {70, 120});
    ASSERT_TRUE(box);
    asOneEvent([&] {
        box->setFill(OrvaneCore::Paint::noneEverywhere());
        box->modifyStroke([](OrvaneCore::StrokeStyle& stroke) { stroke.paint = OrvaneCore::Paint {}; });
        frame->setLinkGeometryAcrossWeights(false);
        box->setLinkGeometryAcrossWeights(false);
    });
    setWeight(Weight::black);
    resize(*frame, KQCanvasCore::ResizeHandle::right, {-35, 0});
    resize(*box, KQCanvasCore::ResizeHandle::bottomRight, {20, 15});
    setWeight(Weight::regular);
    ASSERT_LT(frame->geometry(Weight::black).bounds().width(), frame->stroke().width()[Weight::black]);
    ASSERT_NE(box->geometry(Weight::black), box->geometry(Weight::regular));

    std::vector<std::string> warnings;
    const auto original = Testing::editorCompile(*viewModel, warnings);
    const auto written = ExportEntryPoints(*viewModel, [](std::string_view) {
        return std::optional<std::string> {};
    }).exportSVG(std::nullopt, std::nullopt, warnings);
    ASSERT_TRUE(written);
    expectNoDroppedVariationIn(warnings, "export");

    Testing::TestDocument reimported;
    std::vector<std::string> importWarnings;
    ASSERT_TRUE(SFSymbolImporter::import(*written, *reimported.controller, "drawn",
        SFSymbolImporter::Destination::newPrimary(), importWarnings)
                    .value());
    auto reopened = reimported.open();
    const auto back = Testing::editorCompile(*reopened, importWarnings);
    expectNoDroppedVariationIn(importWarnings, "import");

    const auto placed = platform::Rect::make(0, 0, 150, 150);
    for (const auto mode : {OrvaneCore::RenderMode::monochrome, OrvaneCore::RenderMode::multicolour}) {
        for (const Weight weight : OrvaneCore::allWeights) {
            SCOPED_TRACE(drawnWeightName(weight));
            const auto difference
                = Testing::compare(Testing::compiledCoverage(original, weight, mode, placed, 150),
                    Testing::compiledCoverage(back, weight, mode, placed, 150));
            EXPECT_TRUE(difference.withinAntiAliasing()) << difference;
        }
    }

    // What the template holds: the same contours at every weight, none turned over.
    const auto layers = OrvaneCore::simpleLayers(back);
    for (std::size_t l = 0; l < layers.size(); ++l) {
        SCOPED_TRACE("layer " + std::to_string(l));
        const auto& layer = layers[l];
        const KQCanvasCore::Path regular(
            layer.pathsByWeight.at(Weight::regular), KQCanvasCore::FillRule::nonZero);
        for (const Weight weight : {Weight::ultralight, Weight::black}) {
            SCOPED_TRACE(drawnWeightName(weight));
            const KQCanvasCore::Path other(layer.pathsByWeight.at(weight), KQCanvasCore::FillRule::nonZero);
            ASSERT_EQ(other.subpaths.size(), regular.subpaths.size());
            for (std::size_t s = 0; s < regular.subpaths.size(); ++s) {
                EXPECT_EQ(other.subpaths[s].segments.size(), regular.subpaths[s].segments.size())
                    << "contour " << s;
                // A contour may shrink to nothing at a weight (a fill the stroke covers), but
                // one that has an area runs the same way as at Regular.
                EXPECT_GE(drawnWindingArea(other.subpaths[s]) * drawnWindingArea(regular.subpaths[s]), 0)
                    << "contour " << s << " runs the other way";
            }
        }
    }
}

} // namespace
} // namespace OrvaneAppKit
