#include "OrvaneAppKit/Inspection/tests/SelectionProxyTestSupport.h"
#include "OrvaneCore/Values/StrokeStyle.h"

namespace OrvaneAppKit::Testing {
namespace {

using OrvaneCore::DashPattern;
using OrvaneCore::ShapeModel;
using OrvaneCore::StrokeStyle;
using OrvaneCore::Weight;
using OrvaneCore::Weighted;
using platform::Rect;

class DashFacetTest : public SelectionProxyTest {
protected:
    std::shared_ptr<ShapeModel> addStroke(bool dashed, bool linked = true)
    {
        return addShape(Rect::make(0, 0, 40, 20), 0, [&](ShapeModel& shape) {
            shape.modifyStroke([&](StrokeStyle& stroke) {
                stroke.paint = OrvaneCore::Paint::defaultPaint();
                stroke.alignment = OrvaneCore::StrokeAlignment::inside;
                if (dashed)
                    stroke.setDash(DashPattern::dashed());
            });
            shape.setLinkGeometryAcrossWeightsFlag(linked);
        });
    }
    void selectShapes(const std::vector<std::shared_ptr<ShapeModel>>& shapes)
    {
        std::vector<KQFile::ModelID> ids;
        for (const auto& shape : shapes)
            ids.push_back(shape->id());
        select(ids);
    }
    static std::vector<double> ratios(const ShapeModel& shape, std::size_t row)
    {
        const auto ratio = shape.stroke().dash()->segments()[row].ratio();
        return {ratio.ultralight, ratio.regular, ratio.black};
    }
};

TEST_F(DashFacetTest, AnUndashedShapeShowsNoRows)
{
    auto solid = addStroke(false);
    openFrontmost();
    selectShapes({solid});
    EXPECT_EQ(read("dashEnabled"), InspectorValue(false));
    EXPECT_EQ(read("dashRow0Hidden"), InspectorValue(true));
    EXPECT_EQ(read("dashRow0Length"), InspectorValue(0.0));
    EXPECT_EQ(read("dashRow0Ratio"), InspectorValue(0.5));
    EXPECT_TRUE(read("dashPhase").isNoSelection());
    EXPECT_EQ(read("dashAddEnabled"), InspectorValue(false));
    EXPECT_EQ(read("dashRemoveEnabled"), InspectorValue(false));
    EXPECT_EQ(read("dashScopeNote"), InspectorValue(""));

    write("dashEnabled", true);
    EXPECT_EQ(solid->stroke().dash(), DashPattern::dashed());
    EXPECT_EQ(solid->stroke().alignment, OrvaneCore::StrokeAlignment::center);
    EXPECT_EQ(document.undo->undoActionName(), "Dashed Line");
    write("dashEnabled", false);
    EXPECT_FALSE(solid->stroke().dash());
    EXPECT_EQ(solid->stroke().alignment, OrvaneCore::StrokeAlignment::center);
}

TEST_F(DashFacetTest, RowsFollowTheFirstDashedTargetAndEditOnlyDashedOnes)
{
    auto solid = addStroke(false);
    auto dashed = addStroke(true);
    openFrontmost();
    selectShapes({solid, dashed});
    EXPECT_TRUE(read("dashEnabled").isMultipleValues());
    EXPECT_EQ(read("dashRow0Hidden"), InspectorValue(false));
    EXPECT_EQ(read("dashRow0Length"), InspectorValue(dashed->stroke().dash()->segments()[0].length()));

    const auto before = storedDataJSON();
    write("dashRow0Length", 20.0);
    EXPECT_EQ(dashed->stroke().dash()->segments()[0].length(), 20);
    EXPECT_FALSE(solid->stroke().dash());
    EXPECT_EQ(document.undo->undoActionName(), "Dash Pattern");
    document.undo->undo();
    EXPECT_EQ(storedDataJSON(), before);

    selectShapes({dashed});
    for (auto [written, stored] : {std::pair {0.0, 0.1}, {-4.0, 0.1}}) {
        write("dashRow0Length", written);
        EXPECT_EQ(dashed->stroke().dash()->segments()[0].length(), stored);
    }
}

TEST_F(DashFacetTest, RatiosClampAndReachTheWeightsAsTheDashLinkDecides)
{
    auto linked = addStroke(true, true);
    auto unlinked = addStroke(true, false);
    openFrontmost();
    present(Weight::black);
    selectShapes({unlinked});
    EXPECT_EQ(read("dashScopeNote"), InspectorValue("Dash/gap ratios editing only the Black weight"));
    const auto before = ratios(*unlinked, 0);
    write("dashRow0Ratio", 0.3);
    EXPECT_EQ(ratios(*unlinked, 0), (std::vector<double> {before[0], before[1], 0.3}));
    EXPECT_TRUE(unlinked->stroke().dash()->segments()[0].ratio().isVariable());

    selectShapes({linked});
    EXPECT_EQ(read("dashScopeNote"), InspectorValue("Dash/gap ratios editing all weights"));
    for (auto [written, stored] : {std::pair {InspectorValue(1.7), 1.0}, {InspectorValue(0.0), 0.01},
             {InspectorValue("abc"), 0.01}, {InspectorValue("nan"), 0.01}}) {
        SCOPED_TRACE(written.description());
        write("dashRow0Ratio", written);
        EXPECT_EQ(ratios(*linked, 0), (std::vector<double> {stored, stored, stored}));
        EXPECT_EQ(proxy->value("dashRow0Ratio"), InspectorValue(stored));
    }
}

} // namespace
} // namespace OrvaneAppKit::Testing
