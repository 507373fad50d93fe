// Remembered alignments must be those of their own outline sets: a changed outline or weight gets
// its own result, and the answer is the one the point alignment gives.
#include "KQCanvasCore/Geometry/Path.h"
#include "KQCanvasCore/Geometry/PathAlignment.h"
#include "OrvaneCore/Compile/CachedAlignment.h"

#include <gtest/gtest.h>

namespace OrvaneCore {
namespace {

using platform::GraphicsPath;
using platform::Rect;

std::optional<OutlinesByWeight> direct(const OutlinesByWeight& outlines)
{
    std::vector<KQCanvasCore::Path> paths;
    for (const auto& [weight, outline] : outlines)
        paths.emplace_back(outline, KQCanvasCore::FillRule::nonZero);
    auto aligned = KQCanvasCore::PathAlignment::aligned(paths);
    if (!aligned)
        return std::nullopt;
    OutlinesByWeight result;
    std::size_t index = 0;
    for (const auto& [weight, outline] : outlines)
        result.emplace(weight, (*aligned)[index++].graphicsPath());
    return result;
}

TEST(CachedAlignment, AnswersForItsOwnOutlines)
{
    clearCachedAlignments();
    const GraphicsPath circle = GraphicsPath::ellipse(Rect::make(0, 0, 10, 10));
    const GraphicsPath wideCircle = GraphicsPath::ellipse(Rect::make(0, 0, 14, 10));
    const GraphicsPath square = GraphicsPath::rect(Rect::make(1, 1, 8, 8));
    const GraphicsPath movedSquare = GraphicsPath::rect(Rect::make(1.001, 1, 8, 8));
    const OutlinesByWeight sets[] {
        {{Weight::regular, circle}, {Weight::black, square}},
        {{Weight::regular, circle}, {Weight::black, movedSquare}},
        {{Weight::ultralight, circle}, {Weight::black, square}},
        {{Weight::regular, circle}, {Weight::black, wideCircle}},
    };
    for (int round = 0; round < 2; ++round) {
        for (const OutlinesByWeight& outlines : sets)
            EXPECT_EQ(cachedAlignment(outlines), direct(outlines));
    }
    EXPECT_NE(cachedAlignment(sets[0]), cachedAlignment(sets[1]));
    EXPECT_EQ(cachedAlignment(sets[2])->begin()->first, Weight::ultralight);
}

TEST(CachedAlignment, OutlinesBuiltAgainGetTheirOwnAnswer)
{
    clearCachedAlignments();
    const GraphicsPath square = GraphicsPath::rect(Rect::make(1, 1, 8, 8));
    // Each set is dropped after its alignment, leaving its storage to the next one built.
    for (int size = 6; size < 14; ++size) {
        const OutlinesByWeight outlines {
            {Weight::regular, GraphicsPath::ellipse(Rect::make(0, 0, size, 10))}, {Weight::black, square}};
        EXPECT_EQ(cachedAlignment(outlines), direct(outlines)) << size;
        const OutlinesByWeight again {
            {Weight::regular, GraphicsPath::ellipse(Rect::make(0, 0, size, 10))}, {Weight::black, square}};
        EXPECT_EQ(cachedAlignment(again), cachedAlignment(outlines)) << size;
    }
}

} // namespace
} // namespace OrvaneCore
