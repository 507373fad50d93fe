#include "OrvaneAppKitWidgets/Sidebar/SidebarLayout.h"

#include <gtest/gtest.h>

namespace {

using namespace OrvaneAppKitWidgets::SidebarLayout;
using platform::Rect;

TEST(SidebarLayout, SectionsStackWithTheirHeadersBackgroundsAndItemHeights)
{
    const auto several = sectionShape(true, false);
    const auto plain = sectionShape(false, false);
    const auto directional = sectionShape(false, true);
    EXPECT_EQ(plain.itemHeight, 114);
    EXPECT_EQ(directional.itemHeight, 134);
    EXPECT_EQ(plain.headerHeight, 0);
    EXPECT_FALSE(plain.backgroundInsets);
    EXPECT_EQ(several.itemHeight, 112);
    EXPECT_EQ(several.headerHeight, 24);
    EXPECT_EQ(several.interItemSpacing, 8);

    const auto frames = layOut({{plain, 1}, {several, 2}}, 200);
    ASSERT_EQ(frames.sections.size(), 2u);
    const auto& first = frames.sections[0];
    EXPECT_TRUE(first.header.isNull());
    EXPECT_TRUE(first.background.isNull());
    EXPECT_EQ(first.items.at(0), Rect::make(8, 4, 184, 114));
    EXPECT_EQ(first.area, first.items.at(0));

    // The second section starts under the first one's bottom inset.
    const auto& second = frames.sections[1];
    EXPECT_EQ(second.header, Rect::make(14, 126, 172, 24));
    EXPECT_EQ(second.items.at(0), Rect::make(14, 152, 172, 112));
    EXPECT_EQ(second.items.at(1).minY() - second.items.at(0).maxY(), 8);
    EXPECT_EQ(second.background, Rect::make(6, 128, 188, 260));
    EXPECT_EQ(frames.contentHeight, second.items.at(1).maxY() + 12);
    EXPECT_TRUE(second.area.contains(second.header));
    EXPECT_TRUE(second.area.contains(second.background));
}

TEST(SidebarLayout, ADroppedSectionLandsAtTheNearestBoundaryCountedWithoutItself)
{
    // Three sections of 100 points with 20 between them: boundaries at 0, 110, 230 and 340.
    const std::vector<Rect> frames {
        Rect::make(0, 0, 100, 100), Rect::make(0, 120, 100, 100), Rect::make(0, 240, 100, 100)};
    struct Case {
        double y;
        int current;
        std::optional<int> expected;
    };
    for (const auto& [y, current, expected] : std::vector<Case> {
             {5, 2, std::nullopt}, // in front of the first section
             {100, 2, 1}, // between the first and the second
             {225, 0, 1}, // after the second, counted without the dragged first
             {335, 0, 2}, // at the end
             {335, 2, 2}, // the dragged last section where it was
             {170, 1, 1}, // halfway between two boundaries: the upper one wins, unchanged
         }) {
        EXPECT_EQ(dropSectionIndex(y, frames, current), expected) << "y " << y << " from " << current;
    }
    EXPECT_EQ(dropSectionIndex(50, {}, 0), std::nullopt);
}

} // namespace
