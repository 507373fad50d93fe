/*
 * Checks which finished thumbnails may replace those already held, without drawing anything: plain
 * numbers stand for pictures. A map from alternate id to compile result plays the compiled symbol
 * store, and the tests change it to act out a new compile or a removed alternate. Results count as
 * the same only when they are the same object, so a second call of result() for one id stands for
 * a newer compile even though its content is equal.
 */
#include "OrvaneAppKit/CompileStore/CompiledSymbol.h"
#include "OrvaneAppKitWidgets/Sidebar/SidebarThumbnailLanding.h"

#include <gtest/gtest.h>

namespace {

using namespace OrvaneAppKitWidgets;
using SidebarThumbnailLanding::Thumbnails;
using RenderItem = SidebarThumbnailRendering::RenderItem;

KQFile::ModelID alternateID(const char* uuid)
{
    // The result is dereferenced unchecked, so the text has to be a well-formed id.
    return *KQFile::ModelID::fromString(std::string("AlternateModel/") + uuid);
}

std::shared_ptr<const CompiledSymbol> result(const KQFile::ModelID& id)
{
    return std::make_shared<const CompiledSymbol>(id, nullptr, std::vector<OrvaneCore::CompiledSFLayer> {},
        std::vector<std::string> {}, false, std::nullopt, CompiledSymbol::MasterWriter {});
}

struct LandingCase {
    KQFile::ModelID a = alternateID("6D1F1D2E-0000-4000-8000-00000000000A");
    KQFile::ModelID b = alternateID("6D1F1D2E-0000-4000-8000-00000000000B");
    KQFile::ModelID c = alternateID("6D1F1D2E-0000-4000-8000-00000000000C");
    std::unordered_map<KQFile::ModelID, std::shared_ptr<const CompiledSymbol>> store;

    SidebarThumbnailLanding::LatestResult latest() const
    {
        // The function reads the map at each call, so later changes to it are seen. It captures
        // this, so the LandingCase must outlive it.
        return [this](const KQFile::ModelID& id) -> std::shared_ptr<const CompiledSymbol> {
            const auto found = store.find(id);
            return found == store.end() ? nullptr : found->second;
        };
    }
};

TEST(SidebarThumbnailLanding, AFullRenderKeepsThePreviousPictureOfAnAlternateCompiledAgainMeanwhile)
{
    LandingCase f;
    const auto oldA = result(f.a);
    Thumbnails<int> current;
    current.pictures = {{f.a, 1}, {f.c, 3}};
    current.sources = {{f.a, oldA}};
    // The render drew a from one result, b and c from the results still current.
    const auto drawnA = result(f.a);
    const auto b = result(f.b);
    const auto c = result(f.c);
    // The store gets a third result for a, neither oldA nor drawnA, so the drawing of a is out of
    // date when it arrives.
    f.store = {{f.a, result(f.a)}, {f.b, b}, {f.c, c}};
    const std::vector<RenderItem> items {{f.a, drawnA, {}}, {f.b, b, {}}, {f.c, c, {}}};
    // Pictures belong to items by position: 10 to a, 20 to b, none to c.
    const auto next
        = SidebarThumbnailLanding::afterFullRender<int>(current, items, {10, 20, std::nullopt}, f.latest());

    EXPECT_EQ(next.pictures.at(f.a), 1) << "the stale drawing of a is dropped, its picture stays";
    EXPECT_EQ(next.sources.at(f.a), oldA);
    EXPECT_EQ(next.pictures.at(f.b), 20);
    EXPECT_EQ(next.sources.at(f.b), b);
    EXPECT_FALSE(next.pictures.contains(f.c)) << "an alternate that got no picture loses its old one";
}

TEST(SidebarThumbnailLanding, ALandingNeedsTheCurrentGenerationViewModelAndCompileResult)
{
    LandingCase f;
    const auto drawn = result(f.a);
    f.store = {{f.a, drawn}};
    const RenderItem item {f.a, drawn, {}};
    EXPECT_TRUE(SidebarThumbnailLanding::landsSingle(item, f.latest()));
    EXPECT_TRUE(SidebarThumbnailLanding::isCurrent(4, 4, true));
    EXPECT_FALSE(SidebarThumbnailLanding::isCurrent(3, 4, true)) << "a full render started meanwhile";
    EXPECT_FALSE(SidebarThumbnailLanding::isCurrent(4, 4, false)) << "another document's view model";
    // An equal but new object is enough to refuse the picture drawn from the earlier one.
    f.store[f.a] = result(f.a);
    EXPECT_FALSE(SidebarThumbnailLanding::landsSingle(item, f.latest())) << "compiled again meanwhile";
    f.store.erase(f.a);
    EXPECT_FALSE(SidebarThumbnailLanding::landsSingle(item, f.latest())) << "the alternate is gone";
}

} // namespace
