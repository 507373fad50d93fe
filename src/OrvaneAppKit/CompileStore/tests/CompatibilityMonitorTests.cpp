/*
 * Checks the warnings worked out for one alternate, then the monitor that keeps such a list for
 * each alternate as compiles finish. The earlier tests call the static function with a hand-made
 * symbol, so they need neither a compile nor the queue. The later ones create a monitor on the
 * host, advance the clock past the store's debounce and pump until the store is idle before they
 * read the lists. They all start from one variant with one alternate and add to its layer whatever
 * should be reported.
 */
#include "OrvaneAppKit/CompileStore/CompatibilityMonitor.h"
#include "OrvaneAppKit/CompileStore/tests/ManualQueueFixture.h"
#include "OrvaneAppKit/CompileStore/tests/TestCompileHost.h"
#include "OrvaneAppKit/Settings/OutputPreferences.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/ImageModel.h"
#include "OrvaneCore/Document/SlashModel.h"

using namespace OrvaneAppKit;
using OrvaneAppKitTests::TestCompileHost;
using OrvaneCore::LayerRole;

namespace {

class CompatibilityMonitorTest : public OrvaneAppKitTests::ManualQueueFixture {
protected:
    CompatibilityMonitorTest()
    {
        // The members below are already built when this body runs. Taking the front elements
        // relies on addVariant having made an alternate with a layer.
        variant = host->addVariant("", 0);
        alternate = variant->orderedAlternates().front();
        layer = alternate->orderedLayers().front();
    }

    std::shared_ptr<CompiledSymbol> symbolWith(std::vector<std::string> advisories, bool diverges) const
    {
        // With no layers, no master input and no writer, the symbol carries just the two things
        // that vary between tests: the advisories and the divergence flag.
        return std::make_shared<CompiledSymbol>(alternate->id(), nullptr,
            std::vector<OrvaneCore::CompiledSFLayer> {}, std::move(advisories), diverges, std::nullopt,
            nullptr);
    }

    std::vector<OrvaneWarning> warnings(std::vector<std::string> advisories = {}, bool diverges = false) const
    {
        return CompatibilityMonitor::warnings(*alternate, *symbolWith(std::move(advisories), diverges));
    }

    std::shared_ptr<OrvaneCore::GroupModel> addGroup(const std::string& name,
        std::optional<OrvaneCore::AdornmentKind> kind,
        std::optional<KQFile::ModelID> parentGroup = std::nullopt)
    {
        // A group gets one parent, either the given group or the fixture's layer. Without a kind
        // the adornment stays unset, which makes it a plain group.
        return host->model->groups()->newObject(std::nullopt, [&](OrvaneCore::GroupModel& group) {
            group.setName(name);
            if (parentGroup)
                group.setParentGroupID(parentGroup);
            else
                group.setParentLayerID(layer->id());
            if (kind)
                group.setAdornmentKindRaw(std::string(OrvaneCore::rawValue(*kind)));
        });
    }

    // Declared first so that the override is in place before the host is built and is still there
    // when the host is destroyed.
    OutputPreferences::SuiteOverride suite {"compatibility-monitor-test"};
    std::shared_ptr<TestCompileHost> host = std::make_shared<TestCompileHost>();
    std::shared_ptr<OrvaneCore::VariantModel> variant;
    std::shared_ptr<OrvaneCore::AlternateModel> alternate;
    std::shared_ptr<OrvaneCore::LayerModel> layer;
};

} // namespace

TEST_F(CompatibilityMonitorTest, WarningsInTheirOrderWithTheirTexts)
{
    // The group is added before the image, yet the image's warning is expected first: the list is
    // ordered by kind of problem and not by creation.
    addGroup("Plate", OrvaneCore::AdornmentKind::badgePlate);
    host->model->images()->newObject(
        std::nullopt, [&](OrvaneCore::ImageModel& image) { image.setParentLayerID(layer->id()); });
    const auto list = warnings({"Text is outlined"}, true);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0],
        (OrvaneWarning {"The primary variant won\u2019t export exactly as shown", "Text is outlined"}));
    EXPECT_EQ(list[1].title, "The primary variant isn\u2019t point-compatible across weights");
    EXPECT_EQ(list[1].detail,
        "Some outlines differ in structure between weights, so SF Symbols can\u2019t interpolate them "
        "(usually "
        "per-weight geometry whose outlines differ in structure); those layers export with one weight\u2019s "
        "outline for every weight. View \u25b8 Onion Skin \u25b8 Diverging Geometry highlights the "
        "mismatching "
        "shapes.");
    EXPECT_EQ(list[2],
        (OrvaneWarning {"The primary variant contains a raster image",
            "Raster images do not export to SF Symbols. They are only there for tracing or reference."}));
    // The detail names the group, its layer and the layer's present role, which reads None because
    // the fixture never sets one.
    EXPECT_EQ(list[3],
        (OrvaneWarning {"The primary variant has a badge that won\u2019t support Magic Replace",
            "\u201cPlate\u201d sits in layer \u201cLayer 1\u201d, whose role is None. Set that layer\u2019s "
            "role to "
            "Badge in the Layer inspector so SF Symbols recognises the badge when swapping symbols."}));
}

TEST_F(CompatibilityMonitorTest, ImagesCountOnlyInVisibleLayersWhereverTheyHide)
{
    // Both the image and the group around it are hidden and the warning still appears. Hiding the
    // layer is what removes it.
    auto group = addGroup("Reference", std::nullopt);
    group->setVisible(false);
    host->model->images()->newObject(std::nullopt, [&](OrvaneCore::ImageModel& image) {
        image.setParentGroupID(group->id());
        image.setVisible(false);
    });
    EXPECT_EQ(warnings().size(), 1u);
    layer->setVisible(false);
    EXPECT_TRUE(warnings().empty());
}

TEST_F(CompatibilityMonitorTest, SlashesNeedASlashLayerAndSubjectsNameTheVariant)
{
    host->model->slashes()->newObject(std::nullopt, [&](OrvaneCore::SlashModel& slash) {
        slash.setName("Slash");
        slash.setParentLayerID(layer->id());
    });
    layer->setRole(LayerRole::slash);
    // A slash object in a layer with the slash role is what Magic Replace needs, so nothing is
    // reported. The badge role set next is a mismatch even though it is an adornment role too.
    EXPECT_TRUE(warnings().empty());
    layer->setRole(LayerRole::badge);
    // The suffix changes the subject of the title: an empty one reads "The primary variant", any
    // other is quoted.
    variant->setNameSuffix(".slash");
    const auto list = warnings();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].title, "Variant \u201c.slash\u201d has a slash that won\u2019t support Magic Replace");
    EXPECT_NE(
        list[0].detail.find("whose role is Badge. Set that layer\u2019s role to Slash"), std::string::npos);
}

TEST_F(CompatibilityMonitorTest, NestedAdornmentsAreCheckedInWalkOrder)
{
    auto outer = addGroup("Outer", OrvaneCore::AdornmentKind::enclosure);
    // Inner has a parent group and no parent layer of its own, so it is found by descending
    // through Outer. The parent is therefore reported before its child.
    addGroup("Inner", OrvaneCore::AdornmentKind::slash, outer->id());
    const auto list = warnings();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_NE(list[0].detail.find("\u201cOuter\u201d"), std::string::npos);
    EXPECT_NE(list[1].detail.find("\u201cInner\u201d"), std::string::npos);
}

TEST_F(CompatibilityMonitorTest, PostsOnlyWhenTheListsChange)
{
    int posts = 0;
    auto monitor = CompatibilityMonitor::create(host);
    // Connected before the clock moves, so the first pass's post is counted.
    auto observer = monitor->didChange().connect([&] { ++posts; });
    ASSERT_TRUE(host->store);
    queue->advance(CompiledSymbolStore::debounceSeconds);
    ASSERT_TRUE(pumpUntil([&] { return !host->store->isBusy(); }));
    // An empty list is still a new entry.
    EXPECT_EQ(posts, 1);
    ASSERT_EQ(monitor->warningsByAlternateID().size(), 1u);
    EXPECT_TRUE(monitor->warnings(variant.get()).empty());

    // A rename recompiles the alternate, but its list stays empty, so no second post is due.
    layer->setName("Renamed");
    queue->advance(CompiledSymbolStore::debounceSeconds);
    ASSERT_TRUE(pumpUntil([&] { return !host->store->isBusy(); }));
    EXPECT_EQ(posts, 1);

    addGroup("Plate", OrvaneCore::AdornmentKind::badgePlate);
    queue->advance(CompiledSymbolStore::debounceSeconds);
    ASSERT_TRUE(pumpUntil([&] { return !host->store->isBusy(); }));
    // The plate turns the empty list into one warning, which is a real change and brings the
    // second post.
    EXPECT_EQ(posts, 2);
    EXPECT_EQ(monitor->warnings(variant.get()).size(), 1u);
    // A null variant is accepted and gives an empty list.
    EXPECT_TRUE(monitor->warnings(nullptr).empty());
}

TEST_F(CompatibilityMonitorTest, ListsFollowTheVariantsAlternateOrderAndDeletedOnesLeaveLater)
{
    auto second = OrvaneCore::SampleSymbol::makePrimaryAlternate(*host->model, *variant);
    auto secondLayer = host->model->layers()->newObject(std::nullopt, [&](OrvaneCore::LayerModel& made) {
        made.setName("Layer 2");
        made.setAlternateID(second->id());
    });
    addGroup("Plate", OrvaneCore::AdornmentKind::badgePlate);
    host->model->groups()->newObject(std::nullopt, [&](OrvaneCore::GroupModel& group) {
        group.setName("Ring");
        group.setParentLayerID(secondLayer->id());
        group.setAdornmentKindRaw("enclosure");
    });
    // The second alternate is the edited one, so its result arrives first.
    host->active = second;
    auto monitor = CompatibilityMonitor::create(host);
    queue->advance(CompiledSymbolStore::debounceSeconds);
    ASSERT_TRUE(pumpUntil([&] { return !host->store->isBusy(); }));
    // The variant's own order is read here and not assumed. Each expectation then picks Plate for
    // the fixture's alternate and Ring for the second one, so the test holds whichever comes
    // first.
    const auto ordered = variant->orderedAlternates();
    ASSERT_EQ(ordered.size(), 2u);
    const auto list = monitor->warnings(variant.get());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_NE(list[0].detail.find(ordered[0]->id() == alternate->id() ? "Plate" : "Ring"), std::string::npos);
    EXPECT_NE(list[1].detail.find(ordered[1]->id() == alternate->id() ? "Plate" : "Ring"), std::string::npos);

    host->model->alternates()->deleteObject(second);
    // Deleting the alternate doesn't touch the lists at once. Its entry stays until the next pass
    // has ended, so the count goes from 2 to 1 only after the debounce and the pump.
    EXPECT_EQ(monitor->warningsByAlternateID().size(), 2u);
    queue->advance(CompiledSymbolStore::debounceSeconds);
    ASSERT_TRUE(pumpUntil([&] { return !host->store->isBusy(); }));
    EXPECT_EQ(monitor->warningsByAlternateID().size(), 1u);
    EXPECT_TRUE(monitor->warningsByAlternateID().contains(alternate->id()));
}
