// A layer's outlines are shared by its copies: a change through one holder never reaches another,
// and holders compare by their outlines whether or not they share them.

#include "OrvaneCore/Compile/CompiledLayer.h"
#include "platform/graphics/GraphicsPath.h"

#include <functional>
#include <gtest/gtest.h>

namespace OrvaneCore {
namespace {

using platform::GraphicsPath;

const GraphicsPath small = GraphicsPath::rect(platform::Rect::make(0, 0, 4, 4));
const GraphicsPath large = GraphicsPath::rect(platform::Rect::make(0, 0, 8, 8));

TEST(CompiledLayerOutlines, CopiesShareUntilOneChanges)
{
    CompiledLayer original;
    original.pathsByWeight[Weight::regular] = small;
    original.pathsByWeight.emplace(Weight::black, large);
    const CompiledLayer kept = original;
    EXPECT_TRUE(kept.pathsByWeight.sharesWith(original.pathsByWeight));

    const struct {
        const char* change;
        std::function<void(CompiledLayerOutlines&)> apply;
    } changes[] {
        {"an entry replaced", [](CompiledLayerOutlines& paths) { paths[Weight::regular] = large; }},
        {"an entry added", [](CompiledLayerOutlines& paths) { paths.emplace(Weight::ultralight, small); }},
        {"an entry assigned",
            [](CompiledLayerOutlines& paths) { paths.insert_or_assign(Weight::black, small); }},
        {"an entry erased", [](CompiledLayerOutlines& paths) { paths.erase(Weight::black); }},
        {"all cleared", [](CompiledLayerOutlines& paths) { paths.clear(); }},
        {"a new map",
            [](CompiledLayerOutlines& paths) {
                paths = OutlinesByWeight {{Weight::regular, large}};
            }},
    };
    for (const auto& [change, apply] : changes) {
        CompiledLayer copy = kept;
        apply(copy.pathsByWeight);
        EXPECT_FALSE(copy.pathsByWeight == kept.pathsByWeight) << change;
        EXPECT_EQ(kept.pathsByWeight.size(), 2u) << change;
        EXPECT_EQ(kept.pathsByWeight.at(Weight::regular), small) << change;
        EXPECT_EQ(kept.pathsByWeight.at(Weight::black), large) << change;
        EXPECT_TRUE(kept.pathsByWeight.sharesWith(original.pathsByWeight)) << change;
    }

    // Equal outlines held apart compare equal, as do two empty holders.
    CompiledLayer rebuilt;
    rebuilt.pathsByWeight = OutlinesByWeight {{Weight::regular, small}, {Weight::black, large}};
    EXPECT_FALSE(rebuilt.pathsByWeight.sharesWith(kept.pathsByWeight));
    EXPECT_EQ(rebuilt, kept);
    EXPECT_EQ(CompiledLayerOutlines(), CompiledLayerOutlines(OutlinesByWeight {}));
    EXPECT_TRUE(CompiledLayerOutlines().empty());
}

} // namespace
} // namespace OrvaneCore
