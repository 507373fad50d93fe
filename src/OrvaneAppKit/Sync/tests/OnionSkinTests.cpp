#include "OrvaneAppKit/Settings/OnionSkinPreferences.h"
#include "OrvaneAppKit/Sync/IncrementalSync.h"
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"

#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::ShapeModel;
using OrvaneCore::Weight;

// The onion settings of one test, put back afterwards.
class OnionSettings {
public:
    OnionSettings() { clear(); }
    ~OnionSettings() { clear(); }
    void set(std::string_view key, platform::DefaultsValue value) { defaults().set(key, std::move(value)); }

private:
    static platform::UserDefaults& defaults() { return platform::UserDefaults::standard(); }
    static void clear()
    {
        for (const auto key : {OnionSkinPreferences::enabledKey, OnionSkinPreferences::modeKey,
                 OnionSkinPreferences::strokeThicknessKey, OnionSkinPreferences::divergingGeometryKey})
            defaults().remove(key);
    }
};

struct OnionSample {
    OnionSettings settings;
    Testing::TestDocument document;
    std::shared_ptr<OrvaneCore::VariantModel> variant
        = OrvaneCore::SampleSymbol::populate(*document.controller, "sample");
    std::shared_ptr<OrvaneViewModel> viewModel = document.open();
    OnionSkin& onion
        = *std::dynamic_pointer_cast<IncrementalSync>(viewModel->modelChangeHandler())->onionSkin();

    std::shared_ptr<ShapeModel> shape(const std::string& name) const
    {
        for (const auto& each : document.controller->shapes()->all()) {
            if (each->name() == name)
                return each;
        }
        return nullptr;
    }
    void select(const KQCanvasCore::LayoutItems& items)
    {
        viewModel->engine()->selection().select(items, false);
    }
    std::vector<platform::UUID> ghostTargets() const
    {
        std::vector<platform::UUID> targets;
        for (const auto& ghost : onion.items())
            targets.push_back(ghost->targetID());
        return targets;
    }
};

TEST(OnionSkinTest, TheSelectionGetsOneGhostPerOtherWeightInTheLockedOnionLayer)
{
    OnionSample sample;
    const auto frameItem = sample.viewModel->items().item(*sample.shape("Frame"));
    sample.select({frameItem});
    sample.onion.refreshInBatch();

    ASSERT_EQ(sample.onion.items().size(), 2u);
    const auto& ultralight = *sample.onion.items()[0];
    const auto& black = *sample.onion.items()[1];
    EXPECT_EQ(ultralight.weight(), Weight::ultralight);
    EXPECT_EQ(black.weight(), Weight::black);
    EXPECT_EQ(ultralight.targetID(), frameItem->id());
    EXPECT_EQ(ultralight.zIndex(), 0);
    EXPECT_EQ(black.zIndex(), 1);
    EXPECT_NE(OnionSkin::tint(Weight::ultralight), OnionSkin::tint(Weight::black));
    EXPECT_EQ(OnionSkin::tint(Weight::regular), OnionSkin::tint(Weight::black));

    const auto& layer = sample.onion.layer();
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->name(), "Onion");
    EXPECT_TRUE(layer->isLocked());
    EXPECT_EQ(sample.viewModel->engine()->layers().back(), layer);
    EXPECT_EQ(ultralight.parentContainerID(), layer->id());

    // A refresh replaces the ghosts instead of adding to them.
    sample.onion.refreshInBatch();
    EXPECT_EQ(sample.onion.items().size(), 2u);
    EXPECT_EQ(sample.viewModel->engine()->children(layer->id()).size(), 2u);
}

// Ghosts made for a selection follow their target from the first step of a drag: they move as a
// whole, keeping their outline, instead of each being worked out again at that step.
TEST(OnionSkinTest, TheFirstStepOfADragMovesTheGhostsAsAWhole)
{
    OnionSample sample;
    const auto frameItem = sample.viewModel->items().item(*sample.shape("Frame"));
    ASSERT_TRUE(sample.shape("Frame")->linkGeometryAcrossWeights());
    sample.select({frameItem});
    sample.onion.refreshInBatch();
    ASSERT_EQ(sample.onion.items().size(), 2u);
    struct Before {
        const OnionSkinItem* ghost;
        platform::Rect frame;
        const platform::PathElement* outline;
    };
    std::vector<Before> before;
    for (const auto& ghost : sample.onion.items())
        before.push_back({ghost.get(), ghost->frame(), ghost->localOutline().elements().data()});
    const platform::Rect targetFrame = frameItem->frame();

    auto& engine = *sample.viewModel->engine();
    // On the stroke, away from the handles.
    const platform::Point press {targetFrame.minX() + 1, targetFrame.minY() + targetFrame.height() * 0.3};
    engine.mouseDown(press, {}, 1);
    engine.mouseDragged({press.x + 7.25, press.y + 3}, {});
    ASSERT_TRUE(engine.hasActiveDrag());
    const double dx = frameItem->frame().minX() - targetFrame.minX();
    const double dy = frameItem->frame().minY() - targetFrame.minY();
    ASSERT_TRUE(dx != 0 || dy != 0) << "the press did not grab the shape";
    ASSERT_EQ(frameItem->frame().size, targetFrame.size) << "the press took a handle";
    for (std::size_t index = 0; index < before.size(); ++index) {
        const auto& ghost = *sample.onion.items()[index];
        SCOPED_TRACE(index);
        EXPECT_EQ(&ghost, before[index].ghost) << "made again";
        EXPECT_NEAR(ghost.frame().minX(), before[index].frame.minX() + dx, 1e-9);
        EXPECT_NEAR(ghost.frame().minY(), before[index].frame.minY() + dy, 1e-9);
        EXPECT_EQ(ghost.localOutline().elements().data(), before[index].outline) << "worked out again";
    }
    engine.mouseUp({press.x + 7.25, press.y + 3}, {});
}

TEST(OnionSkinTest, ModeAndSelectionDecideTheTargets)
{
    OnionSample sample;
    auto& controller = *sample.document.controller;
    const auto layer = sample.viewModel->activeLayer();
    const auto outer = controller.groups()->newObject(
        std::nullopt, [&](OrvaneCore::GroupModel& group) { group.setParentLayerID(layer->id()); });
    const auto inner = controller.groups()->newObject(
        std::nullopt, [&](OrvaneCore::GroupModel& group) { group.setParentGroupID(outer->id()); });
    const auto deep = controller.shapes()->newObject(std::nullopt, [&](ShapeModel& shape) {
        shape.setGeometry(OrvaneCore::ShapeGeometry::ellipse(platform::Rect::make(0, 0, 10, 10)));
        shape.setParentGroupID(inner->id());
    });
    const auto deepItem = sample.viewModel->items().item(*deep);
    const auto outerItem = sample.viewModel->items().item(outer->id());

    // A group ghosts the shapes at any depth inside it, each once.
    sample.select({outerItem, deepItem});
    sample.onion.refreshInBatch();
    EXPECT_EQ(sample.ghostTargets(), (std::vector {deepItem->id(), deepItem->id()}));

    // An unknown mode is the selection mode; "always" takes every shape.
    sample.select({});
    sample.settings.set(OnionSkinPreferences::modeKey, "Always");
    sample.onion.refreshInBatch();
    EXPECT_TRUE(sample.onion.items().empty());
    sample.settings.set(OnionSkinPreferences::modeKey, "always");
    sample.onion.refreshInBatch();
    EXPECT_EQ(sample.onion.items().size(), 2 * sample.viewModel->items().shapeItemsByID().values().size());

    // With a path being edited only that shape is ghosted.
    const auto frameItem = sample.viewModel->items().item(*sample.shape("Frame"));
    sample.viewModel->engine()->selection().enterElementHost(frameItem);
    sample.onion.refreshInBatch();
    EXPECT_EQ(sample.ghostTargets(), (std::vector {frameItem->id(), frameItem->id()}));
}

TEST(OnionSkinTest, SettingsTurnTheGhostsOffAndAnEmptyRefreshMakesNoLayer)
{
    OnionSample sample;
    const auto layerCount = sample.viewModel->engine()->layers().size();
    sample.onion.refreshInBatch();
    EXPECT_FALSE(sample.onion.layer());
    EXPECT_EQ(sample.viewModel->engine()->layers().size(), layerCount);

    sample.select({sample.viewModel->items().item(*sample.shape("Frame"))});
    sample.settings.set(OnionSkinPreferences::divergingGeometryKey, false);
    sample.onion.refreshInBatch();
    EXPECT_EQ(sample.onion.items().size(), 2u);
    sample.settings.set(OnionSkinPreferences::strokeThicknessKey, false);
    sample.onion.refreshInBatch();
    EXPECT_TRUE(sample.onion.items().empty());
    sample.settings.set(OnionSkinPreferences::strokeThicknessKey, true);
    sample.settings.set(OnionSkinPreferences::enabledKey, false);
    sample.onion.refreshInBatch();
    EXPECT_TRUE(sample.onion.items().empty());
}

TEST(OnionSkinTest, EditsAndRebuildsRemakeTheGhostsOutsideTheEditsOwnChanges)
{
    OnionSample sample;
    const auto frame = sample.shape("Frame");
    sample.select({sample.viewModel->items().item(*frame)});
    std::vector<std::optional<KQCanvasCore::LayoutChangeOrigin>> origins;
    auto observer = sample.viewModel->engine()->didChange().connect(
        [&](const KQCanvasCore::LayoutContext& context) { origins.push_back(context.origin); });
    frame->setZOrder(frame->zOrder() + 1);
    EXPECT_EQ(sample.onion.items().size(), 2u);
    ASSERT_FALSE(origins.empty());
    EXPECT_EQ(origins.back(), OrvaneViewModel::onionMaintenanceOrigin());

    const auto before = sample.onion.items();
    sample.viewModel->rebuild();
    ASSERT_EQ(sample.onion.items().size(), 2u);
    EXPECT_NE(sample.onion.items()[0], before[0]);
    EXPECT_FALSE(sample.viewModel->engine()->itemWithID(before[0]->id()));
}

TEST(OnionSkinTest, SealedBoxesMatchWithinHalfAPercentOfTheLargestSide)
{
    using platform::Rect;
    struct Case {
        Rect a;
        Rect b;
        bool match;
    };
    const Case cases[] = {
        {Rect::make(0, 0, 100, 50), Rect::make(0.4, 0.4, 100.4, 50.4), true},
        {Rect::make(0, 0, 100, 50), Rect::make(0.6, 0, 100, 50), false},
        {Rect::make(0, 0, 100, 50), Rect::make(0, 0, 100, 50.6), false},
        // Below one point the tolerance stays at 0.005.
        {Rect::make(0, 0, 0.5, 0.5), Rect::make(0.004, 0, 0.5, 0.5), true},
        {Rect::make(0, 0, 0.5, 0.5), Rect::make(0.006, 0, 0.5, 0.5), false},
        {Rect::null(), Rect::null(), true},
        {Rect::null(), Rect::make(0, 0, 1, 1), false},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(OnionSkin::boxesMatch(each.a, each.b), each.match)
            << each.a.minX() << "," << each.b.minX() << "," << each.b.width() << "," << each.b.height();
    }
}

} // namespace
} // namespace OrvaneAppKit
