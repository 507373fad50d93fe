// Remembered rewindings must be those of their own outlines, including the outlines that no
// rewinding fixes.
#include "KQCanvasCore/Geometry/Path.h"
#include "OrvaneCore/Compile/CachedContainment.h"
#include "OrvaneCore/Stroke/SubpathContainment.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <gtest/gtest.h>
#include <initializer_list>

namespace OrvaneCore {
namespace {

using platform::GraphicsPath;
using platform::Rect;

GraphicsPath joined(const GraphicsPath& first, const GraphicsPath& second)
{
    platform::GraphicsPathBuilder builder;
    builder.addPath(first);
    builder.addPath(second);
    return builder.build();
}

GraphicsPath loop(std::initializer_list<platform::Point> points)
{
    platform::GraphicsPathBuilder builder;
    builder.moveTo(*points.begin());
    for (auto it = points.begin() + 1; it != points.end(); ++it)
        builder.lineTo(*it);
    builder.close();
    return builder.build();
}

TEST(CachedContainment, AnswersForItsOwnOutline)
{
    clearCachedContainments();
    const GraphicsPath square = GraphicsPath::rect(Rect::make(0, 0, 10, 10));
    // A hole drawn each way round, and a figure eight whose lobes wind oppositely.
    const GraphicsPath inner = loop({{2, 2}, {8, 2}, {8, 8}, {2, 8}});
    const GraphicsPath reversedInner = loop({{2, 2}, {2, 8}, {8, 8}, {8, 2}});
    const GraphicsPath eight = loop({{0, 0}, {10, 10}, {10, 0}, {0, 10}});
    const GraphicsPath outlines[] {
        square, joined(square, inner), joined(square, reversedInner), eight, GraphicsPath {}};
    for (int round = 0; round < 2; ++round) {
        for (const GraphicsPath& outline : outlines)
            EXPECT_EQ(cachedSubpathContainment(outline),
                subpathContainment(KQCanvasCore::Path(outline, KQCanvasCore::FillRule::nonZero).subpaths));
    }
    EXPECT_FALSE(cachedSubpathContainment(eight).has_value());
    clearCachedContainments();
}

} // namespace
} // namespace OrvaneCore
