#include "KQCanvasCore/Operations/BooleanOperation.h"
#include "KQCanvasCore/Operations/OperationNote.h"
#include "KQCanvasCore/Operations/tests/OperationsTestSupport.h"

#include <gtest/gtest.h>
#include <unordered_set>

namespace {

using namespace OperationsTestSupport;

// Moves what it is given by (1, 0) and answers those items.
class NudgeOperation final : public CanvasOperation {
public:
    std::string displayName() const override { return "Nudge"; }
    bool isApplicable(const LayoutItems&, BaseLayoutEngine&, OperationContext&) const override
    {
        return true;
    }
    void requestModelMutations(
        const LayoutItems&, BaseLayoutEngine&, OperationContext& context) const override
    {
        static_cast<RecordingContext&>(context).calls.push_back("model");
    }
    LayoutItems performLayoutItemMutations(const LayoutItems& items, BaseLayoutEngine&) const override
    {
        return items;
    }
};

TEST(CanvasOperation, ExecuteRunsModelThenLayoutThenOneFinishThenComplete)
{
    OperationFixture f;
    LayoutItems three {
        f.addPathItem(rect(0, 0, 1, 1)), f.addPathItem(rect(2, 0, 1, 1)), f.addPathItem(rect(4, 0, 1, 1))};
    f.recorder->clear();
    NudgeOperation().execute(three, f.engine, f.context);
    EXPECT_EQ(f.context.calls, std::vector<std::string>({"model", "complete"}));
    ASSERT_EQ(f.recorder->finished.size(), 1u);
    EXPECT_EQ(f.recorder->finished.front(), three);

    f.recorder->clear();
    f.context.calls.clear();
    NudgeOperation().execute({}, f.engine, f.context);
    EXPECT_TRUE(f.recorder->finished.empty());
    EXPECT_TRUE(f.recorder->events.empty());
    EXPECT_EQ(f.context.calls, std::vector<std::string>({"model", "complete"}));
}

TEST(OperationContext, DefaultVariantReplacementClampsTheDisplayedIndex)
{
    OperationFixture f;
    f.context.recordsVariants = false;
    const std::vector<Path> paths {
        rectPath(rect(0, 0, 1, 1)), rectPath(rect(0, 0, 2, 2)), rectPath(rect(0, 0, 3, 3))};
    const struct {
        int displayed;
        std::size_t expected;
    } cases[] {{7, 2}, {-1, 0}, {1, 1}};
    for (const auto& c : cases) {
        f.context.displayed = c.displayed;
        f.context.calls.clear();
        f.context.replaceItems({}, paths, nullptr, f.engine);
        EXPECT_EQ(f.context.calls, std::vector<std::string>({"replace"})) << c.displayed;
        EXPECT_EQ(f.context.replacement, paths[c.expected]) << c.displayed;
    }
}

TEST(OperationContext, DefaultVariantReplacementOfNoPathsChangesNothing)
{
    OperationFixture f;
    f.context.recordsVariants = false;
    f.context.displayed = 0;
    f.context.replaceItems({}, std::vector<Path> {}, nullptr, f.engine);
    EXPECT_TRUE(f.context.calls.empty());
}

TEST(OperationContext, DefaultCanvasPathIsTheEnginesForEveryVariant)
{
    OperationFixture f;
    auto item = f.addPathItem(rect(10, 20, 5, 5));
    const Path expected = f.engine.canvasPath(*item);
    EXPECT_EQ(expected.bounds(), rect(10, 20, 5, 5));
    for (int variant : {0, 1, 2, 9})
        EXPECT_EQ(f.context.OperationContext::canvasPath(*item, variant, f.engine), expected);
}

TEST(OperationNote, EqualityHashingAndMessages)
{
    const auto closed = OperationNote::boolean(Path::BooleanNote::openContourClosed);
    const auto skipped = OperationNote::boolean(Path::BooleanNote::partialCurvedOverlapSkipped);
    const auto dropped = OperationNote::perVariantGeometryDropped();
    EXPECT_EQ(closed, OperationNote::boolean(Path::BooleanNote::openContourClosed));
    EXPECT_NE(closed, skipped);
    EXPECT_NE(closed, dropped);
    const std::unordered_set<OperationNote> set {closed, skipped, dropped, closed, dropped};
    EXPECT_EQ(set.size(), 3u);

    EXPECT_EQ(dropped.message(BooleanOperation(Path::BooleanOp::exclusion)),
        "Exclude couldn't keep per-variant geometry: the shapes overlap differently between variants, so the "
        "displayed variant's result was used for every variant.");
    EXPECT_EQ(skipped.message(BooleanOperation(Path::BooleanOp::union_)),
        "Unite: two curved edges partly coincide; that shared run couldn't be resolved exactly, so the "
        "result may "
        "keep or drop it. Nudge one shape slightly to separate them.");
    EXPECT_EQ(closed.message(BooleanOperation(Path::BooleanOp::intersection)),
        "Intersect: a contour didn't close cleanly (a near-tangent crossing) and was closed with a straight "
        "edge. "
        "Check the result around where the shapes touch.");
}

} // namespace
