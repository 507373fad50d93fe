/*
 * Checks where the members of a kept picture are released once it is dropped, and that the picture
 * is gone afterwards. Each case keeps a picture, drops it by ending the gesture or forgetting it,
 * and then releases what was let go of.
 */
#include "KQCanvasRenderer/MovingSelectionLayer.h"
#include "KQCanvasRenderer/tests/RendererTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace RendererTestSupport;

// A drop ends the drag of thousands of shapes: the picture that carried them is let go of on the
// task pool, a small one where it is.
TEST(MovingSelectionLayer, ALargePictureIsLetGoOfOnThePool)
{
    const UUID layer = UUID::random();
    std::vector<std::shared_ptr<LayoutItem>> items;
    for (int i = 0; i < 3000; ++i)
        items.push_back(std::make_shared<ShapeItem>(rect(i, 0, 5, 5), layer, green));
    const std::vector<std::uint8_t> pixel(4, 0);
    // Gives the layer a picture of the first count items. The member list and address set must
    // name the same items, and count can't exceed the 3000 made above. One clear pixel is enough,
    // as only members are counted.
    const auto keep = [&](MovingSelectionLayer& moving, std::size_t count) {
        std::vector<MovingSelectionLayer::Member> members;
        std::unordered_set<const LayoutItem*> addresses;
        for (std::size_t i = 0; i < count; ++i) {
            members.push_back({items[i], items[i].get(), {}, items[i]->frame().size});
            addresses.insert(items[i].get());
        }
        const MovingSelectionLayer::Key key {&moving, 1, {}, 100, 100, 1};
        moving.keep(key, {0, 0}, std::move(members), std::move(addresses), {},
            *platform::Image::fromPremultipliedARGB32(1, 1, pixel, 4), rect(0, 0, 100, 100),
            rect(0, 0, 100, 100));
    };
    // The limit itself already goes to the pool; one member fewer is released in place.
    const struct {
        std::size_t members;
        bool ending;
        std::size_t releasedHere;
    } cases[] {{10, true, 10}, {10, false, 10},
        {MovingSelectionLayer::membersReleasedElsewhere - 1, true,
            MovingSelectionLayer::membersReleasedElsewhere - 1},
        {MovingSelectionLayer::membersReleasedElsewhere, true, 0}, {3000, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.members);
        MovingSelectionLayer moving;
        keep(moving, c.members);
        if (c.ending)
            moving.endGesture();
        else
            moving.forget();
        moving.releaseLetGo();
        EXPECT_EQ(moving.membersReleasedInPlace(), c.releasedHere);
        // Gone either way: a new gesture finds no picture.
        const MovingSelectionLayer::Key key {&moving, 1, {}, 100, 100, 1};
        // The key matches the one kept, so only the missing picture can make this fail.
        BaseLayoutEngine engine;
        EXPECT_FALSE(moving.place(key, {0, 0}, engine));
    }
}

} // namespace
