/*
 * Checks the compiler's settings and the progress counter it carries. A compiler is a plain value,
 * but its progress and product cache are held by shared pointers, so copies report to the same
 * counter and use the same cache, while plain flags are copied.
 */
#include "OrvaneCore/Compile/SFSymbolCompiler.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace OrvaneCore;

TEST(SFSymbolCompiler, NewCompilerHoldsTheDefaultSettings)
{
    const SFSymbolCompiler compiler(FixedSampleStroker(12, 3, 3), std::string("star"));
    EXPECT_EQ(compiler.stroker, FixedSampleStroker(12, 3, 3));
    EXPECT_EQ(compiler.symbolName, "star");
    EXPECT_TRUE(compiler.alternates.empty());
    EXPECT_FALSE(compiler.progress);
    EXPECT_FALSE(compiler.isCancelled);
    EXPECT_FALSE(compiler.productCache);
    EXPECT_TRUE(compiler.sharesSeats);
    EXPECT_TRUE(compiler.allowsTranslatedProducts);
    EXPECT_TRUE(compiler.waitsForConcurrentCompute);
    // With no callback set, the compiler counts as not cancelled.
    EXPECT_FALSE(compiler.cancelled());
    EXPECT_FALSE(SFSymbolCompiler().symbolName);
}

TEST(SFSymbolCompiler, CopiesShareProgressCacheAndCancellation)
{
    SFSymbolCompiler compiler;
    compiler.progress = std::make_shared<CompileProgress>(2);
    compiler.productCache = std::make_shared<ShapeProductCache>();
    auto stop = std::make_shared<std::atomic<bool>>(false);
    // The callback captures the shared flag itself, so a copy of the compiler holding a copy of
    // the callback still sees later changes to it.
    compiler.isCancelled = [stop] { return stop->load(); };
    compiler.allowsTranslatedProducts = false;

    SFSymbolCompiler copy = compiler;
    // Advancing through the copy must show in the original, since both point to one counter.
    copy.progress->advance();
    EXPECT_EQ(compiler.progress->completed(), 1);
    EXPECT_EQ(copy.productCache, compiler.productCache);
    EXPECT_FALSE(copy.cancelled());
    stop->store(true);
    EXPECT_TRUE(copy.cancelled());
    // The flag was cleared before the copy was made, so this shows that the copy took it over and
    // that productPolicy passes it on.
    EXPECT_FALSE(copy.productPolicy().allowsTranslatedProducts);
    EXPECT_TRUE(copy.productPolicy().waitsForConcurrentCompute);
}

TEST(SFSymbolCompiler, SymbolTagJoinsNameAndSuffixUnlessEmptyOrSpaced)
{
    SnapshotAlternate alternate;
    alternate.nameSuffix = ".fill";
    struct Case {
        std::optional<std::string> name;
        std::string suffix;
        std::optional<std::string> expected;
    };
    // A missing or empty name gives no tag even when there is a suffix, whereas an empty suffix
    // just leaves the name. Whitespace in either part rejects the whole tag.
    const Case cases[] = {
        {"heart", ".fill", "heart.fill"},
        {"heart", "", "heart"},
        {std::nullopt, ".fill", std::nullopt},
        {"", ".fill", std::nullopt},
        {"heart shape", ".fill", std::nullopt},
        {"heart", ".fill\t", std::nullopt},
        // A no-break space is whitespace too.
        {"heart\u00A0", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SFSymbolCompiler compiler;
        compiler.symbolName = c.name;
        alternate.nameSuffix = c.suffix;
        EXPECT_EQ(compiler.symbolTag(alternate), c.expected) << c.name.value_or("(none)") << c.suffix;
    }
}

// A layer without a role gives no kind, so callers must handle the empty optional.
TEST(SFSymbolCompiler, AdornmentKindFollowsTheLayerRole)
{
    EXPECT_EQ(adornmentKind(LayerRole::none), std::nullopt);
    EXPECT_EQ(adornmentKind(LayerRole::badge), AdornmentKind::badgePlate);
    EXPECT_EQ(adornmentKind(LayerRole::slash), AdornmentKind::slash);
    EXPECT_EQ(adornmentKind(LayerRole::enclosure), AdornmentKind::enclosure);
}

TEST(CompileProgress, FractionIsCappedAndZeroWithoutTotal)
{
    // Steps are still counted without a total, but the fraction stays 0 and nothing is divided by
    // zero. A negative total behaves the same way.
    CompileProgress none(0);
    none.advance();
    EXPECT_EQ(none.fraction(), 0);
    EXPECT_EQ(none.completed(), 1);
    EXPECT_EQ(CompileProgress(-3).fraction(), 0);

    CompileProgress four(4);
    EXPECT_EQ(four.fraction(), 0);
    four.advance();
    EXPECT_EQ(four.fraction(), 0.25);
    // Brings the count to 5 of 4: completed() reports the surplus, while the fraction stops at 1.
    for (int i = 0; i < 4; ++i)
        four.advance();
    EXPECT_EQ(four.completed(), 5);
    EXPECT_EQ(four.fraction(), 1);
}

TEST(CompileProgress, ConcurrentAdvancesAreAllCounted)
{
    CompileProgress progress(4000);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 1000; ++i)
                progress.advance();
        });
    }
    // The count is read only after all threads have ended, so exactly 4 times 1000 steps must be
    // there; a lost update would leave it short.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(progress.completed(), 4000);
    EXPECT_EQ(progress.fraction(), 1);
}

} // namespace
