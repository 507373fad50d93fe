/*
 * Pins down the arithmetic behind the preview palette's cells with small worked numbers: the
 * overhang share, cell widths, hair spaces, and the parsing and moving of dragged cells. The rules
 * are called as plain functions, so no palette or document is set up. The last two tests belong
 * together, since an index may parse and still be out of range for the move.
 */
#include "OrvaneAppKit/PreviewControl/PreviewCellRules.h"
#include "OrvaneAppKit/PreviewControl/PreviewPanelController.h"

#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

CarBuilder::Master master(double insetLeft, std::string svg)
{
    CarBuilder::Master result;
    result.insetLeft = insetLeft;
    result.svg = std::move(svg);
    return result;
}

TEST(PreviewPanelController, LeftOverhangIsTheLargestShareOfAViewBoxWidth)
{
    // The shares are 12 / 120 = 0.1 and 30 / 200 = 0.15, so b wins. Its doubled space and extra
    // attribute must not upset the parsing.
    const auto a = master(-12, R"(<svg viewBox="0 0 120 100">)");
    const auto b = master(-30, R"(<svg viewBox="0  0 200 100" width="5">)");
    EXPECT_DOUBLE_EQ(PreviewPanelController::leftOverhangFraction({a, b}), 0.15);
    EXPECT_DOUBLE_EQ(PreviewPanelController::leftOverhangFraction({a}), 0.1);
    // Each of these counts as no overhang: a viewBox that is short, of zero width, not numeric,
    // unclosed or absent, and an inset that is zero or positive.
    for (const auto& ignored : {master(-12, R"(<svg viewBox="0 0 120">)"),
             master(-12, R"(<svg viewBox="0 0 0 10">)"), master(-12, R"(<svg viewBox="0 0 1x 10">)"),
             master(-12, R"(<svg viewBox="0 0 120 100)"), master(0, R"(<svg viewBox="0 0 120 100">)"),
             master(12, R"(<svg viewBox="0 0 120 100">)"), master(-12, "<svg>")})
        EXPECT_EQ(PreviewPanelController::leftOverhangFraction({ignored}), 0) << ignored.svg;
    EXPECT_EQ(PreviewPanelController::leftOverhangFraction({}), 0);
}

TEST(PreviewCellRules, CellWidthStaysBetweenTheMinimumAndTheRow)
{
    EXPECT_DOUBLE_EQ(PreviewCellRules::fontSize(120), 44);
    EXPECT_EQ(PreviewCellRules::minimumWidth(120), 72);
    EXPECT_EQ(PreviewCellRules::minimumWidth(75), 45); // 44.5 rounds away from zero
    struct Case {
        double fit, cellSize, available, expected;
    };
    // In turn: a small fit is raised to the minimum, 100.2 gives 121, which is 20 above the fit
    // rounded up, and a large fit is cut to the row. In a row of 40 the minimum of 72 wins over
    // the row.
    for (const auto& c : {Case {10, 120, 356, 72}, Case {100.2, 120, 356, 121}, Case {900, 120, 356, 356},
             Case {900, 120, 40, 72}})
        EXPECT_EQ(PreviewCellRules::cellWidth(c.fit, c.cellSize, c.available), c.expected)
            << c.fit << " " << c.available;
}

TEST(PreviewCellRules, HairSpacesCoverTheOverhangUpToTwentyFour)
{
    // 10 / 3 is about 3.3, rounded up to 4 so that the overhang is covered in full.
    EXPECT_EQ(PreviewCellRules::hairSpaces(10, 3), 4);
    EXPECT_EQ(PreviewCellRules::hairSpaces(1000, 3), 24);
    EXPECT_EQ(PreviewCellRules::hairSpaces(0, 3), 0);
    EXPECT_EQ(PreviewCellRules::hairSpaces(10, 0), 0);
    EXPECT_EQ(PreviewCellRules::hairSpaces(std::nan(""), 3), 0);
}

TEST(PreviewCellRules, DraggedIndexReadsSignedDecimalsOnly)
{
    EXPECT_EQ(PreviewCellRules::draggedIndex("3"), 3);
    EXPECT_EQ(PreviewCellRules::draggedIndex("+4"), 4);
    EXPECT_EQ(PreviewCellRules::draggedIndex("-1"), -1);
    for (std::string_view bad : {"", "+", " 3", "3 ", "0x3", "3.0", "99999999999999999999"})
        EXPECT_FALSE(PreviewCellRules::draggedIndex(bad)) << bad;
}

TEST(PreviewCellRules, MovedCellsLandAtTheOffsetInTheirOrder)
{
    std::vector<PreviewConfig> configs(5);
    for (int i = 0; i < 5; ++i)
        configs[static_cast<std::size_t>(i)].title = std::to_string(i);
    auto order = [](const std::vector<PreviewConfig>& list) {
        std::string text;
        for (const auto& config : list)
            text += config.title;
        return text;
    };
    // The offset counts positions in the list before the move. Taking out 0 and 2 leaves 1, 3, 4,
    // and offset 4 lies before the cell titled 4, so the pair goes in after 3.
    EXPECT_EQ(order(PreviewCellRules::movedConfigs(configs, {0, 2}, 4)), "13024");
    EXPECT_EQ(order(PreviewCellRules::movedConfigs(configs, {0, 2}, 5)), "13402");
    // Indexes 9 and -1 name no cell and are skipped; 4 still moves to the front.
    EXPECT_EQ(order(PreviewCellRules::movedConfigs(configs, {4, 9, -1}, 0)), "40123");
}

} // namespace
} // namespace OrvaneAppKit
