#include "support/SvgPathData.h"

#include "KQCanvasCore/Geometry/PathAlignment.h"
#include "KQCanvasCore/Operations/BooleanOperation.h"
#include "KQCanvasCore/Operations/CombinePathsOperation.h"
#include "KQCanvasCore/Operations/tests/OperationsTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace OperationsTestSupport;
using Op = Path::BooleanOp;

TEST(BooleanOperation, DisplayNames)
{
    EXPECT_EQ(BooleanOperation(Op::union_).displayName(), "Unite");
    EXPECT_EQ(BooleanOperation(Op::intersection).displayName(), "Intersect");
    EXPECT_EQ(BooleanOperation(Op::difference).displayName(), "Minus Front");
    EXPECT_EQ(BooleanOperation(Op::exclusion).displayName(), "Exclude");
    EXPECT_EQ(CombinePathsOperation().displayName(), "Combine Paths");
}

TEST(BooleanOperation, OperandRules)
{
    OperationFixture f;
    auto a = f.addPathItem(rect(0, 0, 10, 10));
    auto b = f.addPathItem(rect(5, 5, 10, 10));
    auto text = f.addPathItem(rect(0, 0, 10, 10));
    text->conversion = PathConversion::unsupported;
    auto line = f.addPathItem(rect(0, 0, 10, 0));
    line->outline = Path({Subpath {{CubicSegment::line({0, 0}, {10, 0})}, false}}, FillRule::nonZero);
    auto plain = std::make_shared<FixedItem>(rect(0, 0, 5, 5), f.layer());
    f.engine.add({plain});

    const BooleanOperation unite(Op::union_);
    EXPECT_TRUE(unite.isApplicable({a, b, text, plain}, f.engine, f.context));
    EXPECT_FALSE(unite.isApplicable({a, line}, f.engine, f.context));
    EXPECT_TRUE(CombinePathsOperation().isApplicable({a, line}, f.engine, f.context));
    EXPECT_FALSE(CombinePathsOperation().isApplicable({a, text, plain}, f.engine, f.context));

    a->conversion = PathConversion::semanticLoss;
    unite.execute({a, text, b, plain}, f.engine, f.context);
    EXPECT_EQ(f.context.calls, std::vector<std::string>({"replace", "complete"}));
    EXPECT_EQ(f.context.replacedItems, LayoutItems({a, b}));
    Path::BooleanNotes notes;
    EXPECT_EQ(f.context.replacement,
        rectPath(rect(0, 0, 10, 10)).boolean(Op::union_, rectPath(rect(5, 5, 10, 10)), notes));
}

TEST(BooleanOperation, MinusFrontFoldsBackToFrontAndTakesTheFrontmostLook)
{
    OperationFixture f;
    auto front = f.addPathItem(rect(0, 0, 4, 30), 5);
    auto back = f.addPathItem(rect(0, 0, 30, 30), 1);
    auto middle = f.addPathItem(rect(26, 0, 4, 30), 3);
    BooleanOperation(Op::difference).execute({front, back, middle}, f.engine, f.context);
    EXPECT_EQ(f.context.replacedItems, LayoutItems({back, middle, front}));
    EXPECT_EQ(f.context.replacedLike, front);
    Path::BooleanNotes notes;
    const Path expected = rectPath(rect(0, 0, 30, 30))
                              .subtracting(rectPath(rect(26, 0, 4, 30)), notes)
                              .subtracting(rectPath(rect(0, 0, 4, 30)), notes);
    EXPECT_EQ(f.context.replacement, expected);
    EXPECT_NEAR(f.context.replacement.enclosedArea(), 22 * 30, 1e-6);
}

TEST(BooleanOperation, AnEmptyResultIsReportedAndReplacesNothing)
{
    OperationFixture f;
    auto a = f.addPathItem(rect(0, 0, 10, 10));
    auto b = f.addPathItem(rect(50, 50, 10, 10));
    BooleanOperation(Op::intersection).execute({a, b}, f.engine, f.context);
    EXPECT_EQ(f.context.calls, std::vector<std::string>({"invalid", "complete"}));
    EXPECT_EQ(f.context.invalidReasons, std::vector<std::string>({"Intersect produced an empty result."}));
}

TEST(BooleanOperation, WorkPastTheBudgetIsRefusedWithANoteAndReplacesNothing)
{
    // Two overlapping discs (each outline in its item's own coordinates): curves, so the crossing
    // search does real work.
    const char* disc = "M10 0C15.5 0 20 4.5 20 10C20 15.5 15.5 20 10 20C4.5 20 0 15.5 0 10C0 4.5 4.5 0 10 0Z";
    for (const auto& [budget, refused] :
        {std::pair {std::int64_t {1}, true}, std::pair {BooleanOperation::defaultWorkBudget, false}}) {
        OperationFixture f;
        auto a = f.addPathItem(rect(0, 0, 20, 20));
        a->outline = *KQCanvasCore::TestSupport::pathFromSvgData(disc);
        auto b = f.addPathItem(rect(7, 3, 20, 20));
        b->outline = *KQCanvasCore::TestSupport::pathFromSvgData(disc);
        BooleanOperation(Op::union_, budget).execute({a, b}, f.engine, f.context);
        if (refused) {
            EXPECT_EQ(f.context.calls, std::vector<std::string>({"invalid", "complete"}));
            EXPECT_EQ(f.context.invalidReasons,
                std::vector<std::string>({"Unite was stopped: the shapes are too complex to combine."}));
        } else {
            EXPECT_EQ(f.context.calls, std::vector<std::string>({"replace", "complete"}));
        }
    }
}

TEST(BooleanOperation, EqualVariantsAreFoldedOnceAtTheDisplayedVariant)
{
    OperationFixture f;
    f.context.variants = 3;
    f.context.displayed = 9;
    auto a = f.addPathItem(rect(0, 0, 10, 10));
    auto b = f.addPathItem(rect(5, 0, 10, 10));
    BooleanOperation(Op::union_).execute({a, b}, f.engine, f.context);
    EXPECT_EQ(f.context.calls, std::vector<std::string>({"replace", "complete"}));
    // Each outline at each variant is fetched once.
    EXPECT_EQ(f.context.pathRequests, 6);
}

// The vendored weights of two icons as three variants of two items, checked against the boolean
// kit and the alignment run directly.
class IconVariants : public ::testing::Test {
protected:
    static Path weight(const std::string& icon, const char* weight, Point offset)
    {
        auto loaded
            = TestSupport::loadIcon(std::string("material-symbols-weights/") + weight + "/" + icon + ".svg");
        EXPECT_TRUE(loaded) << icon << " " << weight;
        return loaded ? loaded->path.applying(platform::AffineTransform::translation(offset.x, offset.y))
                      : Path {};
    }

    void SetUp() override
    {
        f.context.variants = 3;
        f.context.displayed = 1;
        back = f.addPathItem(rect(0, 0, 100, 100), 0);
        front = f.addPathItem(rect(40, 30, 100, 100), 1);
        const char* weights[] {"100", "400", "700"};
        for (int v = 0; v < 3; ++v) {
            f.context.perVariant[{back.get(), v}] = weight("check_circle", weights[v], {0, 0});
            f.context.perVariant[{front.get(), v}] = weight("favorite", weights[v], {40, 30});
        }
    }

    Path expectedAt(Op op, int v) const
    {
        Path::BooleanNotes notes;
        return f.context.perVariant.at({back.get(), v})
            .boolean(op, f.context.perVariant.at({front.get(), v}), notes);
    }

    OperationFixture f;
    std::shared_ptr<PathItem> back;
    std::shared_ptr<PathItem> front;
};

TEST_F(IconVariants, EveryOperatorGivesOneAlignedResultPerVariant)
{
    for (Op op : {Op::union_, Op::intersection, Op::difference, Op::exclusion}) {
        SCOPED_TRACE(BooleanOperation(op).displayName());
        f.context.calls.clear();
        f.context.variantReplacement.clear();
        BooleanOperation(op).execute({front, back}, f.engine, f.context);
        const std::vector<Path> raw {expectedAt(op, 0), expectedAt(op, 1), expectedAt(op, 2)};
        const auto aligned = PathAlignment::aligned(raw);
        if (aligned) {
            ASSERT_EQ(f.context.calls.front(), "replaceVariants");
            EXPECT_EQ(f.context.variantReplacement, *aligned);
        } else {
            ASSERT_GE(f.context.calls.size(), 2u);
            EXPECT_EQ(f.context.calls[0], "note");
            EXPECT_EQ(f.context.notes[0], OperationNote::perVariantGeometryDropped());
            EXPECT_EQ(f.context.calls[1], "replace");
            EXPECT_EQ(f.context.replacement, raw[1]);
        }
        EXPECT_EQ(f.context.replacedLike, front);
        EXPECT_EQ(f.context.calls.back(), "complete");
    }
}

TEST_F(IconVariants, UnalignableResultsFallBackToTheDisplayedOneWithANote)
{
    // At the heaviest variant the front shape moves away, so the union there has two separate
    // outlines where the others have one.
    f.context.perVariant[{front.get(), 2}] = weight("favorite", "700", {400, 30});
    BooleanOperation(Op::union_).execute({back, front}, f.engine, f.context);
    const std::vector<Path> raw {
        expectedAt(Op::union_, 0), expectedAt(Op::union_, 1), expectedAt(Op::union_, 2)};
    if (PathAlignment::aligned(raw))
        GTEST_SKIP() << "the alignment matched the results after all";
    ASSERT_GE(f.context.calls.size(), 2u);
    EXPECT_EQ(f.context.calls[0], "note");
    EXPECT_EQ(f.context.messages[0].rfind("Unite couldn't keep per-variant geometry", 0), 0u);
    EXPECT_EQ(f.context.calls[1], "replace");
    EXPECT_EQ(f.context.replacement, raw[1]);
}

TEST(CombinePathsOperation, GathersSubpathsBackToFrontUnderTheNonZeroRule)
{
    OperationFixture f;
    auto front = f.addPathItem(rect(0, 0, 10, 10), 2);
    auto back = f.addPathItem(rect(0, 0, 10, 10), 1);
    Path two = rectPath(rect(0, 0, 10, 10), FillRule::evenOdd);
    two.subpaths.push_back(rectPath(rect(2, 2, 6, 6)).subpaths.front());
    back->outline = two;
    front->outline = rectPath(rect(0, 0, 3, 3), FillRule::evenOdd);
    CombinePathsOperation().execute({front, back}, f.engine, f.context);
    EXPECT_EQ(f.context.calls, std::vector<std::string>({"replace", "complete"}));
    ASSERT_EQ(f.context.replacement.subpaths.size(), 3u);
    EXPECT_EQ(f.context.replacement.fillRule, FillRule::nonZero);
    EXPECT_EQ(f.context.replacement.subpaths[0], f.engine.canvasPath(*back).subpaths[0]);
    EXPECT_EQ(f.context.replacement.subpaths[1], f.engine.canvasPath(*back).subpaths[1]);
    EXPECT_EQ(f.context.replacement.subpaths[2], f.engine.canvasPath(*front).subpaths[0]);
    EXPECT_EQ(f.context.replacedLike, front);
}

TEST(CombinePathsOperation, DifferingVariantsAreReplacedPerVariantWithoutAlignment)
{
    OperationFixture f;
    f.context.variants = 2;
    auto a = f.addPathItem(rect(0, 0, 10, 10));
    auto b = f.addPathItem(rect(20, 0, 10, 10));
    f.context.perVariant[{b.get(), 1}] = rectPath(rect(20, 0, 12, 12));
    CombinePathsOperation().execute({a, b}, f.engine, f.context);
    EXPECT_EQ(f.context.calls, std::vector<std::string>({"replaceVariants", "complete"}));
    ASSERT_EQ(f.context.variantReplacement.size(), 2u);
    EXPECT_EQ(f.context.variantReplacement[1].subpaths[1], rectPath(rect(20, 0, 12, 12)).subpaths[0]);
}

TEST(CombinePathsOperation, OperandsWithoutSegmentsAreDroppedSilently)
{
    OperationFixture f;
    auto a = f.addPathItem(rect(0, 0, 10, 10));
    auto b = f.addPathItem(rect(0, 0, 10, 10));
    a->outline = Path {};
    b->outline = Path {};
    CombinePathsOperation().execute({a, b}, f.engine, f.context);
    EXPECT_EQ(f.context.calls, std::vector<std::string>({"complete"}));
}

} // namespace
