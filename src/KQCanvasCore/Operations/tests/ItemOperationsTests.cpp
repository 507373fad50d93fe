#include "KQCanvasCore/Operations/DeleteOperation.h"
#include "KQCanvasCore/Operations/SelectAllOperation.h"
#include "KQCanvasCore/Operations/ZOrderOperation.h"
#include "KQCanvasCore/Operations/tests/OperationsTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace OperationsTestSupport;

TEST(DeleteOperation, HandsTheWholeListToTheContextOnce)
{
    OperationFixture f;
    auto a = f.addPathItem(rect(0, 0, 1, 1));
    auto b = f.addPathItem(rect(0, 0, 1, 1));
    DeleteOperation op;
    EXPECT_EQ(op.displayName(), "Delete");
    EXPECT_FALSE(op.isApplicable({}, f.engine, f.context));
    op.execute({a, b}, f.engine, f.context);
    EXPECT_EQ(f.context.calls, std::vector<std::string>({"delete", "complete"}));
    EXPECT_EQ(f.context.deleted.front(), LayoutItems({a, b}));
    f.context.calls.clear();
    op.execute({}, f.engine, f.context);
    EXPECT_EQ(f.context.calls, std::vector<std::string>({"complete"}));
}

TEST(SelectAllOperation, SelectsOnlyTheContextsSelectableTargets)
{
    OperationFixture f;
    auto a = f.addPathItem(rect(0, 0, 1, 1));
    auto locked = f.addPathItem(rect(0, 0, 1, 1));
    locked->setLocked(true);
    auto given = f.addPathItem(rect(0, 0, 1, 1));
    f.context.targets = {a, locked};
    SelectAllOperation().execute({given}, f.engine, f.context);
    EXPECT_EQ(f.engine.selection().selectedItems(), LayoutItems({a}));
    EXPECT_TRUE(f.context.calls.empty());
    f.context.targets = {};
    SelectAllOperation().execute({}, f.engine, f.context);
    EXPECT_TRUE(f.engine.selection().selectedItems().empty());
}

TEST(ZOrderOperation, ReordersSiblingsThroughTheEngine)
{
    const struct {
        ZOrderAction action;
        std::vector<int> given;
        std::vector<int> expected;
    } cases[] {
        {ZOrderAction::bringToFront, {0}, {1, 2, 3, 0}},
        {ZOrderAction::bringForward, {0, 1}, {2, 0, 1, 3}},
        {ZOrderAction::bringForward, {3}, {0, 1, 2, 3}},
        {ZOrderAction::sendBackward, {0}, {0, 1, 2, 3}},
        {ZOrderAction::sendToBack, {2, 0}, {0, 2, 1, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.action)));
        OperationFixture f;
        LayoutItems siblings;
        for (int i = 0; i < 4; ++i)
            siblings.push_back(f.addPathItem(rect(0, 0, 1, 1), i));
        LayoutItems given;
        for (int index : c.given)
            given.push_back(siblings[static_cast<std::size_t>(index)]);
        ZOrderOperation op(c.action);
        EXPECT_TRUE(op.performLayoutItemMutations(given, f.engine).empty());
        LayoutItems expected;
        for (int index : c.expected)
            expected.push_back(siblings[static_cast<std::size_t>(index)]);
        EXPECT_EQ(f.engine.children(f.layer()), expected);
    }
}

TEST(ZOrderOperation, ItemsOfDifferentParentsStayAndTheEngineAloneFinishes)
{
    OperationFixture f;
    auto group = LayoutTestSupport::makeGroup(f.layer());
    f.engine.add({group});
    auto inGroup = std::make_shared<PathItem>(rect(0, 0, 1, 1), group->id());
    f.engine.add({inGroup});
    auto a = f.addPathItem(rect(0, 0, 1, 1), 5);
    const LayoutItems before = f.engine.children(f.layer());
    f.recorder->clear();
    ZOrderOperation(ZOrderAction::bringToFront).execute({inGroup, a}, f.engine, f.context);
    EXPECT_EQ(f.engine.children(f.layer()), before);
    EXPECT_TRUE(f.recorder->finished.empty());
    EXPECT_EQ(f.context.calls, std::vector<std::string>({"complete"}));

    f.recorder->clear();
    ZOrderOperation(ZOrderAction::sendToBack).execute({a}, f.engine, f.context);
    EXPECT_EQ(f.recorder->finished.size(), 1u);
}

TEST(ZOrderAction, RawValuesAreExact)
{
    for (ZOrderAction action : allZOrderActions)
        EXPECT_EQ(zOrderActionFromRawValue(rawValue(action)), action);
    EXPECT_EQ(zOrderActionFromRawValue("BringToFront"), std::nullopt);
    EXPECT_EQ(displayName(ZOrderAction::sendBackward), "Send Backward");
    EXPECT_EQ(ZOrderOperation(ZOrderAction::bringToFront).displayName(), "Bring to Front");
}

} // namespace
