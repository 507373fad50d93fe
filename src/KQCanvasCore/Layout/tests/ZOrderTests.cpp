/*
 * Checks the four z-order commands: to front, to back, one step forward and one step backward.
 * Stack builds siblings on one layer, names them by letter and reads the result either as z values
 * in creation order or as letters from back to front. Moving to an end renumbers all siblings from
 * 0, while a step exchanges values between neighbours. The recorder shows whether a command was
 * reported, and it is cleared after set-up so that one command gives one report.
 */
#include "LayoutTestSupport.h"

#include <gtest/gtest.h>

namespace KQCanvasCore {
namespace {

using namespace LayoutTestSupport;

// Four siblings A, B, C, D with z 0...3 on the default layer, and a recorder.
struct Stack {
    Fixture f;
    LayoutItems items;

    explicit Stack(std::vector<std::int64_t> zIndices = {0, 1, 2, 3})
    {
        for (std::int64_t z : zIndices)
            items.push_back(makeItem(rect(0, 0, 1, 1), f.layerID(), z));
        f.engine.add(items);
        // Adding the items is itself recorded, and would break the count in reportedOnce.
        f.recorder->clear();
    }

    // 'A' is index 0. There is no range check, so the letter must belong to an item that was
    // created.
    LayoutItemRef operator[](char name) const { return items[static_cast<std::size_t>(name - 'A')]; }

    // The sibling order back to front as letters.
    std::string order() const
    {
        std::string result;
        // Children that are not in items are left out, so a group added to the same layer does not
        // show up in the string.
        for (const LayoutItemRef& child : f.engine.children(f.layerID())) {
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (items[i] == child)
                    result.push_back(static_cast<char>('A' + i));
            }
        }
        return result;
    }

    std::vector<std::int64_t> zIndices() const
    {
        std::vector<std::int64_t> result;
        for (const LayoutItemRef& item : items)
            result.push_back(item->zIndex());
        return result;
    }

    // Expects one post and one finished batch that lists as many items as there are siblings, not
    // just the moved ones. It holds for a single command after the recorder was cleared.
    bool reportedOnce() const
    {
        return f.recorder->posted.size() == 1 && f.recorder->posted[0].itemsModified
            && f.recorder->finished.size() == 1 && f.recorder->finished[0].size() == items.size();
    }
};

TEST(ZOrder, FrontAndBackRenumberEverySibling)
{
    Stack s;
    s.f.engine.zOrder().bringToFront({s['B']});
    // The new order is A, C, D, B, numbered 0 to 3. Read in creation order, that gives 0, 3, 1, 2.
    EXPECT_EQ(s.zIndices(), (std::vector<std::int64_t> {0, 3, 1, 2}));
    EXPECT_TRUE(s.reportedOnce());
    s.f.engine.zOrder().sendToBack({s['C']});
    EXPECT_EQ(s.zIndices(), (std::vector<std::int64_t> {1, 3, 0, 2}));

    Stack gaps({0, 5, 9});
    // C is in front already, but the command still closes the gaps in the numbering and reports.
    gaps.f.engine.zOrder().bringToFront({gaps['C']});
    EXPECT_EQ(gaps.zIndices(), (std::vector<std::int64_t> {0, 1, 2}));
    EXPECT_TRUE(gaps.reportedOnce());
}

TEST(ZOrder, MovedItemsKeepTheirRelativeOrder)
{
    Stack s;
    // The items are passed as D, B but land as B, D, because their current stacking order counts
    // and not the order of the argument.
    s.f.engine.zOrder().bringToFront({s['D'], s['B']});
    EXPECT_EQ(s.order(), "ACBD");
    s.f.engine.zOrder().sendToBack({s['D'], s['C']});
    EXPECT_EQ(s.order(), "CDAB");
}

TEST(ZOrder, StepsExchangeNeighbours)
{
    struct Case {
        std::string moved;
        bool forward;
        std::string expected;
    };
    // Neighbours that are both moved keep their order: with BC forward, D drops behind the two. An
    // item already at the end stays put, as D does going forward and A going backward, and the
    // command is still reported.
    const Case cases[] = {
        {"BC", true, "ADBC"},
        {"D", true, "ABCD"},
        {"AC", false, "ACBD"},
        {"BD", false, "BADC"},
    };
    for (const Case& c : cases) {
        Stack s;
        LayoutItems moved;
        for (char name : c.moved)
            moved.push_back(s[name]);
        if (c.forward)
            s.f.engine.zOrder().bringForward(moved);
        else
            s.f.engine.zOrder().sendBackward(moved);
        EXPECT_EQ(s.order(), c.expected) << c.moved << (c.forward ? " forward" : " backward");
        EXPECT_TRUE(s.reportedOnce()) << c.moved;
    }
}

TEST(ZOrder, StepsExchangeOnlyTheTwoValues)
{
    Stack s({0, 5, 9, 12});
    s.f.engine.zOrder().bringForward({s['B']});
    // B and C trade 5 and 9. The gaps and the other siblings' values stay, unlike with
    // bringToFront.
    EXPECT_EQ(s.zIndices(), (std::vector<std::int64_t> {0, 9, 5, 12}));

    // Exchanging two equal values changes nothing, so tied siblings cannot be reordered by a step.
    Stack ties({4, 4});
    const std::string before = ties.order();
    ties.f.engine.zOrder().bringForward({ties.f.engine.children(ties.f.layerID()).front()});
    EXPECT_EQ(ties.zIndices(), (std::vector<std::int64_t> {4, 4}));
    EXPECT_EQ(ties.order(), before);
}

TEST(ZOrder, DifferentParentsOrNothingAreRefusedSilently)
{
    Stack s;
    auto group = makeGroup(s.f.layerID());
    s.f.engine.add({group});
    auto inGroup = makeItem(rect(0, 0, 1, 1), group->id());
    s.f.engine.add({inGroup});
    s.f.recorder->clear();
    // A lies on the layer and inGroup in the group, so they share no sibling order to work on.
    s.f.engine.zOrder().bringToFront({s['A'], inGroup});
    s.f.engine.zOrder().sendBackward({});
    EXPECT_TRUE(s.f.recorder->posted.empty());
    EXPECT_TRUE(s.f.recorder->finished.empty());
    EXPECT_EQ(s.order(), "ABCD");
}

TEST(ZOrder, SingleOrUnknownItemsStillReport)
{
    Fixture f;
    auto lone = makeItem(rect(0, 0, 1, 1), f.layerID(), 7);
    f.engine.add({lone});
    f.recorder->clear();
    // There is no neighbour to exchange with, so z stays 7, yet each call posts once.
    f.engine.zOrder().sendBackward({lone});
    f.engine.zOrder().bringForward({lone});
    EXPECT_EQ(lone->zIndex(), 7);
    EXPECT_EQ(f.recorder->posted.size(), 2u);

    f.recorder->clear();
    // This item was never added and its parent id is random. The command still posts, with an
    // empty list of finished items.
    auto stranger = makeItem(rect(0, 0, 1, 1), UUID::random());
    f.engine.zOrder().bringForward({stranger});
    EXPECT_EQ(f.recorder->posted.size(), 1u);
    ASSERT_EQ(f.recorder->finished.size(), 1u);
    EXPECT_TRUE(f.recorder->finished[0].empty());
}

} // namespace
} // namespace KQCanvasCore
