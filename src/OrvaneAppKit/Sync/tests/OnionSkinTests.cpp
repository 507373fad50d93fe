#include "KQCanvasCore/Interaction/SelectAndMoveContext.h"
#include "KQCanvasCore/Interaction/StandardEventContextFactory.h"
#include "KQCanvasCore/Layout/LayoutDependent.h"
#include "KQCanvasCore/Render/PathDescription.h"
#include "KQCanvasCore/Render/RenderDescribable.h"
#include "KQCanvasRenderer/CanvasRenderPass.h"
#include "KQCanvasRenderer/DisplayList.h"
#include "KQCanvasRenderer/ImmediateModeRenderer.h"
#include "OrvaneAppKit/Settings/OnionSkinPreferences.h"
#include "OrvaneAppKit/Sync/IncrementalSync.h"
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Shape/ShapeModelStructuralWeights.h"

#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <thread>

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
    // A change that leaves what the ghosts show keeps them as they are.
    const auto unchanged = sample.onion.items();
    frame->setZOrder(frame->zOrder() + 1);
    EXPECT_EQ(sample.onion.items(), unchanged);

    // A new stroke width makes new ghosts, in a batch of their own after the edit's.
    auto stroke = frame->stroke();
    stroke.paint = OrvaneCore::Paint::defaultPaint();
    stroke.setWidth(OrvaneCore::Weighted<double>(true, 1, 2, 3));
    origins.clear();
    frame->setStroke(stroke);
    EXPECT_EQ(sample.onion.items().size(), 2u);
    ASSERT_FALSE(origins.empty());
    EXPECT_EQ(origins.back(), OrvaneViewModel::onionMaintenanceOrigin());

    const auto before = sample.onion.items();
    sample.viewModel->rebuild();
    ASSERT_EQ(sample.onion.items().size(), 2u);
    EXPECT_NE(sample.onion.items()[0], before[0]);
    EXPECT_FALSE(sample.viewModel->engine()->itemWithID(before[0]->id()));
}

// Three filled and stroked shapes whose Black outline and stroke widths differ from Regular, on which
// the ghosts' lifecycle runs; the inked areas worked out in the background or at once.
struct InkedSample : OnionSample {
    std::vector<std::shared_ptr<ShapeModel>> inked;

    explicit InkedSample(bool background)
    {
        onion.setWorksOutInkInBackground(background);
        const auto layer = viewModel->activeLayer();
        for (int index = 0; index < 3; ++index) {
            inked.push_back(document.controller->shapes()->newObject(std::nullopt, [&](ShapeModel& shape) {
                shape.setName("Inked " + std::to_string(index));
                shape.setParentLayerID(layer->id());
                const auto box = platform::Rect::make(index * 30.0, 0, 20, 20);
                OrvaneCore::setGeometryAcrossWeights(shape,
                    {{Weight::ultralight, OrvaneCore::ShapeGeometry::rectangle(box)},
                        {Weight::regular, OrvaneCore::ShapeGeometry::rectangle(box)},
                        {Weight::black, OrvaneCore::ShapeGeometry::rectangle(box.insetBy(-3, -3))}});
                auto stroke = ShapeModel::defaultStroke();
                stroke.paint = OrvaneCore::Paint::defaultPaint();
                stroke.setWidth(OrvaneCore::Weighted<double>(true, 1, 2, 4));
                stroke.join = OrvaneCore::StrokeJoin::miter;
                shape.setStroke(stroke);
            }));
        }
        document.queue->runUntilIdle();
    }

    // An undoable change; the main queue runs after it unless told otherwise.
    void edit(const std::function<void()>& change, bool runsQueue = true)
    {
        document.undo->beginUndoGrouping();
        change();
        document.undo->endUndoGrouping();
        if (runsQueue)
            document.queue->runUntilIdle();
    }
    void geometryAtEveryWeight(ShapeModel& shape, const std::function<OrvaneCore::ShapeGeometry(Weight)>& at)
    {
        std::map<Weight, OrvaneCore::ShapeGeometry> geometries;
        for (const Weight weight : OrvaneCore::allWeights)
            geometries.emplace(weight, at(weight));
        OrvaneCore::setGeometryAcrossWeights(shape, geometries);
    }
    // Moves every inked shape clear of the sample symbol's shapes, which lie above them: drawn over
    // the selection, they would keep the renderer from laying a picture.
    void moveInkedClear()
    {
        for (const auto& shape : inked) {
            edit([&] {
                geometryAtEveryWeight(*shape, [&](Weight weight) {
                    return shape->geometry(weight).applying(platform::AffineTransform::translation(150, 100));
                });
            });
        }
    }
    // Gives the shape a new Black outline, a point inside the old one, and leaves the main queue
    // unrun: only that ghost has a new area to wait for.
    void shrinkBlackOutline(ShapeModel& shape)
    {
        edit(
            [&] {
                geometryAtEveryWeight(shape, [&](Weight weight) {
                    const auto box = shape.geometry(weight).bounds();
                    return weight == Weight::black ? OrvaneCore::ShapeGeometry::rectangle(box.insetBy(1, 1))
                                                   : shape.geometry(weight);
                });
            },
            false);
    }
    KQCanvasCore::LayoutItems inkedItems() const
    {
        KQCanvasCore::LayoutItems items;
        for (const auto& shape : inked)
            items.push_back(viewModel->items().item(*shape));
        return items;
    }
    void selectInked()
    {
        KQCanvasCore::LayoutItems items;
        for (const auto& shape : inked)
            items.push_back(viewModel->items().item(*shape));
        select(items);
        document.queue->runUntilIdle();
    }
    // Runs the main queue until no ghost waits for its inked area.
    void drain()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (;;) {
            document.queue->runUntilIdle();
            if (onion.ghostsAwaitingInk() == 0 || std::chrono::steady_clock::now() > deadline)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(onion.ghostsAwaitingInk(), 0u);
    }
    // Every ghost made anew, at once, from what the document holds now.
    void rebuildAtOnce()
    {
        onion.setWorksOutInkInBackground(false);
        viewModel->engine()->performBatchUpdates(OrvaneViewModel::onionMaintenanceOrigin(), [this] {
            onion.removeItems();
            onion.refresh();
        });
        document.queue->runUntilIdle();
    }

    // What each ghost shows, by its target's name and weight.
    struct Shown {
        platform::Rect frame;
        platform::GraphicsPath outline;
        std::optional<KQCanvasCore::Path> edge;
        bool hidden = false;
    };
    std::map<std::pair<std::string, Weight>, Shown> shown() const
    {
        std::map<std::pair<std::string, Weight>, Shown> result;
        for (const auto& ghost : onion.items())
            result[{ghost->setup().model->name(), ghost->weight()}]
                = Shown {ghost->frame(), ghost->localOutline(), ghost->edgePath(), ghost->isHidden()};
        return result;
    }
};

// The same area, up to what moving a worked-out area instead of working it out again leaves.
void expectSameArea(
    const KQCanvasCore::Path& actual, const KQCanvasCore::Path& expected, const std::string& label)
{
    ASSERT_EQ(actual.subpaths.size(), expected.subpaths.size()) << label;
    for (std::size_t index = 0; index < actual.subpaths.size(); ++index) {
        const auto& a = actual.subpaths[index].segments;
        const auto& b = expected.subpaths[index].segments;
        ASSERT_EQ(a.size(), b.size()) << label << " subpath " << index;
        for (std::size_t segment = 0; segment < a.size(); ++segment) {
            for (const auto& [p, q] : {std::pair {a[segment].start, b[segment].start},
                     std::pair {a[segment].control1, b[segment].control1},
                     std::pair {a[segment].control2, b[segment].control2},
                     std::pair {a[segment].end, b[segment].end}}) {
                EXPECT_NEAR(p.x, q.x, 1e-6) << label;
                EXPECT_NEAR(p.y, q.y, 1e-6) << label;
            }
        }
    }
}

// Whatever the ghosts went through, and whenever their areas arrived, once the work is done they
// show what ghosts made anew at once from the document show.
TEST(OnionSkinTest, GhostsKeptUpToDateEndAsAFreshBuildWouldMakeThem)
{
    enum class Step { select, deselect, edit, move, restyle, undo, drain };
    using enum Step;
    const std::vector<std::vector<Step>> cases {
        {select},
        {select, drain, edit},
        {select, drain, move},
        {select, drain, edit, drain, undo},
        {select, drain, move, drain, undo},
        {select, drain, restyle},
        {select, drain, deselect},
        {select, drain, deselect, select},
        // Edits that arrive while areas are still being worked out.
        {select, edit},
        {select, move, edit, undo},
        {select, restyle, move},
        {select, deselect, select, edit},
    };
    const auto run = [](InkedSample& sample, const std::vector<Step>& steps) {
        for (const Step step : steps) {
            switch (step) {
            case select:
                sample.selectInked();
                break;
            case deselect:
                sample.select({});
                sample.document.queue->runUntilIdle();
                break;
            case edit:
                sample.edit([&] {
                    sample.geometryAtEveryWeight(*sample.inked[1], [&](Weight weight) {
                        const auto box = sample.inked[1]->geometry(weight).bounds();
                        return weight == Weight::black
                            ? OrvaneCore::ShapeGeometry::rectangle(box.insetBy(-2, -1))
                            : sample.inked[1]->geometry(weight);
                    });
                });
                break;
            case move:
                sample.edit([&] {
                    sample.geometryAtEveryWeight(*sample.inked[0], [&](Weight weight) {
                        return sample.inked[0]->geometry(weight).applying(
                            platform::AffineTransform::translation(5.5, -2.25));
                    });
                });
                break;
            case restyle:
                sample.edit([&] {
                    auto stroke = sample.inked[2]->stroke();
                    stroke.setWidth(OrvaneCore::Weighted<double>(true, 0.5, 2, 6));
                    sample.inked[2]->setStroke(stroke);
                });
                break;
            case undo:
                sample.document.undo->undo();
                sample.document.queue->runUntilIdle();
                break;
            case drain:
                sample.drain();
                break;
            }
        }
    };
    for (std::size_t index = 0; index < cases.size(); ++index) {
        SCOPED_TRACE("case " + std::to_string(index));
        InkedSample background(true);
        run(background, cases[index]);
        background.drain();
        const auto kept = background.shown();

        InkedSample atOnce(false);
        run(atOnce, cases[index]);
        atOnce.rebuildAtOnce();
        const auto fresh = atOnce.shown();

        ASSERT_EQ(kept.size(), fresh.size());
        for (const auto& [key, expected] : fresh) {
            const std::string label = key.first + " at " + std::to_string(static_cast<int>(key.second));
            const auto found = kept.find(key);
            ASSERT_NE(found, kept.end()) << label;
            const auto& actual = found->second;
            EXPECT_EQ(actual.frame, expected.frame) << label;
            EXPECT_EQ(actual.outline, expected.outline) << label;
            EXPECT_EQ(actual.hidden, expected.hidden) << label;
            ASSERT_EQ(actual.edge.has_value(), expected.edge.has_value()) << label;
            if (expected.edge)
                expectSameArea(*actual.edge, *expected.edge, label);
        }
    }
}

// A refresh rebuilds only the ghosts of what changed, and a ghost whose target only moved is
// shifted rather than worked out again.
TEST(OnionSkinTest, ARefreshRebuildsOnlyTheGhostsOfWhatChanged)
{
    InkedSample sample(true);
    KQCanvasCore::LayoutItems items;
    for (const auto& shape : sample.inked)
        items.push_back(sample.viewModel->items().item(*shape));
    // Without running the main queue no area can have arrived yet.
    sample.select(items);
    ASSERT_EQ(sample.onion.items().size(), 6u);
    EXPECT_EQ(sample.onion.ghostsAwaitingInk(), 6u);
    sample.drain();
    const auto before = sample.onion.items();
    const auto ghostOf = [&](const ShapeModel& shape, Weight weight) -> std::shared_ptr<OnionSkinItem> {
        for (const auto& ghost : sample.onion.items()) {
            if (ghost->setup().model.get() == &shape && ghost->weight() == weight)
                return ghost;
        }
        return nullptr;
    };

    // Only the Black outline of the middle shape changes: one ghost waits for a new area.
    sample.shrinkBlackOutline(*sample.inked[1]);
    EXPECT_EQ(sample.onion.items(), before) << "unchanged ghosts were replaced";
    EXPECT_EQ(sample.onion.ghostsAwaitingInk(), 1u);
    EXPECT_TRUE(ghostOf(*sample.inked[1], Weight::black)->awaitsInk());
    sample.drain();

    // A move shifts the ghosts' areas at once.
    sample.edit([&] {
        sample.geometryAtEveryWeight(*sample.inked[0], [&](Weight weight) {
            return sample.inked[0]->geometry(weight).applying(platform::AffineTransform::translation(7, 3));
        });
    });
    EXPECT_EQ(sample.onion.items(), before);
    EXPECT_EQ(sample.onion.ghostsAwaitingInk(), 0u) << "a move worked an area out again";

    // A new stroke width is a new setup: that shape's ghosts are replaced, the others stay.
    sample.edit([&] {
        auto stroke = sample.inked[2]->stroke();
        stroke.setWidth(OrvaneCore::Weighted<double>(true, 0.5, 2, 6));
        sample.inked[2]->setStroke(stroke);
    });
    for (const Weight weight : {Weight::ultralight, Weight::black}) {
        EXPECT_NE(ghostOf(*sample.inked[2], weight), nullptr);
        EXPECT_EQ(std::count(before.begin(), before.end(), ghostOf(*sample.inked[2], weight)), 0);
        EXPECT_EQ(std::count(before.begin(), before.end(), ghostOf(*sample.inked[0], weight)), 1);
    }
    const auto layer = sample.onion.layer();
    EXPECT_EQ(sample.viewModel->engine()->children(layer->id()).size(), 6u);
}

// Follows a shape as its ghosts do, and counts how often it is asked for its drawing: a frame that
// lays the drag's picture asks it nothing, a frame that draws the picture afresh asks it once.
class DrawCountingFollower final : public KQCanvasCore::LayoutItem,
                                   public KQCanvasCore::RenderDescribable,
                                   public KQCanvasCore::LayoutDependent {
public:
    DrawCountingFollower(const KQCanvasCore::LayoutItem& target, const platform::UUID& layer)
        : LayoutItem(platform::UUID::random(), target.frame(), layer)
        , m_targetID(target.id())
    {
    }
    KQCanvasCore::RenderDescriptionRef renderDescription(const KQCanvasCore::BaseLayoutEngine&) const override
    {
        ++draws;
        return std::make_shared<KQCanvasCore::PathDescription>(
            platform::GraphicsPath::rect(platform::Rect::make(0, 0, frame().width(), frame().height())),
            KQCanvasCore::Paint::colour(platform::Color::sRGB(0.2, 0.6, 0.2)), std::nullopt,
            KQCanvasCore::StrokeAttributes {}, KQCanvasCore::FillRule::nonZero);
    }
    KQCanvasCore::UUIDSet layoutDependencies() const override { return {m_targetID}; }
    void layoutDependenciesDidUpdate(KQCanvasCore::BaseLayoutEngine& engine) override
    {
        if (const auto target = engine.itemWithID(m_targetID))
            setFrame(target->frame());
    }
    void layoutDependencyRemoved(const KQCanvasCore::UUIDSet&, KQCanvasCore::BaseLayoutEngine&) override { }

    mutable int draws = 0;

private:
    platform::UUID m_targetID;
};

// Areas that arrive while the selection is dragged change nothing the drag shows: the change count
// and with it the drag's picture stay, and the ghosts keep their stand-ins, moved with the picture.
// The drag's end shows them, dropped or cancelled; a document closed under the drag lets them go.
// Every canvas change asks the ghosts for the areas they wait for; a ghost hands each out once, so
// while no ghost made a new one (the steps of a drag move them as they are) none is asked, and an
// edit that gives one a new outline has it asked and worked out as before.
TEST(OnionSkinTest, GhostsAreAskedForTheirAreasOnlyOnceOneMadeANewOne)
{
    InkedSample sample(true);
    const auto engine = sample.viewModel->engine();
    sample.moveInkedClear();
    const KQCanvasCore::LayoutItems items = sample.inkedItems();
    sample.select(items);
    ASSERT_EQ(sample.onion.ghostsAwaitingInk(), 6u);
    sample.drain();
    const std::size_t asked = sample.onion.ghostsAskedForInk();
    const std::vector<platform::Rect> ghostFrames = [&] {
        std::vector<platform::Rect> frames;
        for (const auto& ghost : sample.onion.items())
            frames.push_back(ghost->frame());
        return frames;
    }();

    const platform::Rect start = items[0]->frame();
    const platform::Point press {start.maxX(), start.midY()};
    ASSERT_EQ(engine->item(press), items[0]);
    engine->mouseDown(press, {}, 1);
    for (int step = 1; step <= 3; ++step)
        engine->mouseDragged({press.x + 3 * step, press.y + step}, {});
    ASSERT_TRUE(engine->hasActiveDrag());
    const double dx = items[0]->frame().minX() - start.minX();
    ASSERT_NE(dx, 0);
    for (std::size_t index = 0; index < ghostFrames.size(); ++index)
        EXPECT_NEAR(sample.onion.items()[index]->frame().minX(), ghostFrames[index].minX() + dx, 1e-9)
            << index;
    EXPECT_EQ(sample.onion.ghostsAskedForInk(), asked) << "a drag step asked the ghosts for areas";
    EXPECT_EQ(sample.onion.ghostsAwaitingInk(), 0u);
    engine->mouseUp({press.x + 9, press.y + 3}, {});
    sample.document.queue->runUntilIdle();
    EXPECT_EQ(sample.onion.ghostsAwaitingInk(), 0u) << "the drop made an area to work out again";

    // A new Black outline of one shape: its ghost waits, is asked, and its area arrives.
    const std::size_t beforeEdit = sample.onion.ghostsAskedForInk();
    sample.shrinkBlackOutline(*sample.inked[1]);
    EXPECT_EQ(sample.onion.ghostsAwaitingInk(), 1u);
    EXPECT_GT(sample.onion.ghostsAskedForInk(), beforeEdit);
    sample.drain();
}

TEST(OnionSkinTest, AreasArrivingDuringADragShowWhenItEnds)
{
    enum class Ending { drop, escape, close };
    for (const Ending ending : {Ending::drop, Ending::escape, Ending::close}) {
        SCOPED_TRACE("ending " + std::to_string(static_cast<int>(ending)));
        InkedSample sample(true);
        const auto engine = sample.viewModel->engine();
        sample.moveInkedClear();
        const KQCanvasCore::LayoutItems items = sample.inkedItems();
        // Without running the main queue no area can have arrived yet.
        sample.select(items);
        ASSERT_EQ(sample.onion.ghostsAwaitingInk(), 6u);
        auto follower = std::make_shared<DrawCountingFollower>(*items[0], sample.onion.layer()->id());
        engine->add({follower});

        // The frames the canvas view draws during a drag: into a display list, which lets the
        // renderer lay the drag's picture.
        KQCanvasRenderer::ImmediateModeRenderer renderer;
        renderer.setEngine(engine);
        const platform::Rect canvas = engine->canvasBounds();
        const platform::Rect view = platform::Rect::make(0, 0, canvas.width(), canvas.height());
        const int width = static_cast<int>(canvas.width());
        const int height = static_cast<int>(canvas.height());
        KQCanvasRenderer::DisplayList frame(width, height);
        const auto draw = [&] {
            frame.reset();
            frame.translate(0, height);
            frame.scale(1, -1);
            renderer.render(KQCanvasRenderer::CanvasRenderPass::make(frame, view, view,
                platform::AffineTransform::translation(-canvas.minX(), -canvas.minY()), 1));
        };
        const auto stepDrawn = [&](platform::Point to) {
            const int before = follower->draws;
            engine->mouseDragged(to, {});
            draw();
            return follower->draws - before;
        };

        const platform::Rect start = items[0]->frame();
        // On the stroke, the fill of a default shape being none, and clear of the selection's handles.
        const platform::Point press {start.maxX(), start.midY()};
        ASSERT_EQ(engine->item(press), items[0]);
        engine->mouseDown(press, {}, 1);
        ASSERT_NE(
            dynamic_cast<const KQCanvasCore::SelectAndMoveContext*>(engine->currentMouseContext()), nullptr);
        EXPECT_EQ(stepDrawn({press.x + 6, press.y + 2}), 1) << "the first step draws the picture";
        ASSERT_TRUE(engine->hasActiveDrag());
        ASSERT_EQ(stepDrawn({press.x + 9, press.y + 4}), 0) << "the picture was not laid";
        const auto changes = engine->changeCount();

        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (sample.onion.arrivedInkWaiting() < 6 && sample.onion.ghostsAwaitingInk() == 6
            && std::chrono::steady_clock::now() < deadline) {
            sample.document.queue->runUntilIdle();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(sample.onion.arrivedInkWaiting(), 6u);
        EXPECT_EQ(sample.onion.ghostsAwaitingInk(), 6u) << "an area showed during the drag";
        EXPECT_EQ(engine->changeCount(), changes);
        EXPECT_EQ(stepDrawn({press.x + 15, press.y + 7}), 0) << "the picture was drawn again";
        ASSERT_GT(items[0]->frame().minX(), start.minX());
        // The stand-ins moved with the drag: a ghost's edge is the outline it shows.
        for (const auto& ghost : sample.onion.items()) {
            const auto edge = ghost->edgePath();
            ASSERT_TRUE(edge.has_value());
            const platform::Rect shown = edge->bounds();
            const platform::Rect outline = ghost->localOutline().pathBoundingBox().offsetBy(
                ghost->frame().minX(), ghost->frame().minY());
            for (const auto& [a, b] :
                {std::pair {shown.minX(), outline.minX()}, {shown.minY(), outline.minY()},
                    {shown.maxX(), outline.maxX()}, {shown.maxY(), outline.maxY()}})
                EXPECT_NEAR(a, b, 1e-9);
        }

        if (ending == Ending::close) {
            const std::weak_ptr<OrvaneViewModel> closed = sample.viewModel;
            sample.viewModel.reset();
            ASSERT_TRUE(closed.expired());
            // What the background still delivers finds the onion skin gone.
            for (int turn = 0; turn < 50; ++turn) {
                sample.document.queue->runUntilIdle();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            continue;
        }
        if (ending == Ending::drop) {
            engine->mouseUp({press.x + 15, press.y + 7}, {});
        } else {
            engine->keyDown(KQCanvasCore::StandardEventContextFactory::escapeKeyCode, {}, false);
            EXPECT_EQ(items[0]->frame(), start) << "the cancelled drag left the shape moved";
        }
        EXPECT_FALSE(engine->hasActiveDrag());
        // Shown by the end itself, in the frame that draws it.
        EXPECT_EQ(sample.onion.ghostsAwaitingInk(), 0u);
        EXPECT_EQ(sample.onion.arrivedInkWaiting(), 0u);
        sample.document.queue->runUntilIdle();
        const auto kept = sample.shown();
        sample.rebuildAtOnce();
        const auto fresh = sample.shown();
        ASSERT_EQ(kept.size(), fresh.size());
        for (const auto& [key, expected] : fresh) {
            const std::string label = key.first + " at " + std::to_string(static_cast<int>(key.second));
            const auto found = kept.find(key);
            ASSERT_NE(found, kept.end()) << label;
            EXPECT_EQ(found->second.frame, expected.frame) << label;
            ASSERT_EQ(found->second.edge.has_value(), expected.edge.has_value()) << label;
            if (expected.edge)
                expectSameArea(*found->second.edge, *expected.edge, label);
        }
    }
}

// A press on a large selection has the picture of its move drawn just after it, which any change
// of the canvas would spoil: while the canvas is kept for the press no area is worked out or
// shown, and a release without a drag shows those that arrived and works out the rest. A press
// that keeps nothing (a small selection, drawn at each step) shows them as they come.
TEST(OnionSkinTest, AreasWaitWhileAPressKeepsTheCanvasAndShowWhenItLetsGo)
{
    const auto waitFor = [](InkedSample& sample, const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            sample.document.queue->runUntilIdle();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    struct Case {
        const char* name;
        bool selectedBefore;
        bool kept;
    };
    for (const Case& each : {Case {"areas on their way at the press", true, true},
             Case {"ghosts made by the press, and more after it", false, true},
             Case {"a press that keeps nothing", false, false}}) {
        SCOPED_TRACE(each.name);
        InkedSample sample(true);
        const auto engine = sample.viewModel->engine();
        // Clear of the sample symbol's shapes, which lie above the inked ones.
        sample.edit([&] {
            sample.geometryAtEveryWeight(*sample.inked[0], [&](Weight weight) {
                return sample.inked[0]->geometry(weight).applying(
                    platform::AffineTransform::translation(150, 100));
            });
        });
        const auto item = sample.viewModel->items().item(*sample.inked[0]);
        if (each.selectedBefore) {
            // Their work starts at once, before the press.
            sample.select({item});
            ASSERT_EQ(sample.onion.ghostsAwaitingInk(), 2u);
        }
        const platform::Point press {item->frame().maxX(), item->frame().midY()};
        ASSERT_EQ(engine->item(press), item);
        engine->mouseDown(press, {}, 1);
        ASSERT_NE(engine->currentMouseContext(), nullptr);
        ASSERT_EQ(sample.onion.ghostsAwaitingInk(), 2u);
        // What the canvas's renderer says once it has drawn the move's picture.
        if (each.kept)
            engine->keepCanvasForPress();
        const auto drawn = engine->drawingChangeCount();
        if (!each.kept) {
            waitFor(sample, [&] { return sample.onion.ghostsAwaitingInk() == 0; });
            EXPECT_EQ(sample.onion.ghostsAwaitingInk(), 0u)
                << "the areas waited for a press that keeps nothing";
            engine->mouseUp(press, {});
            continue;
        }
        // The work begun before the canvas was kept arrives and waits.
        waitFor(sample, [&] { return sample.onion.arrivedInkWaiting() == 2; });
        EXPECT_EQ(sample.onion.arrivedInkWaiting(), 2u);
        EXPECT_EQ(sample.onion.ghostsAwaitingInk(), 2u) << "an area showed under the press";
        EXPECT_EQ(engine->drawingChangeCount(), drawn) << "the press's picture would be drawn again";
        if (!each.selectedBefore) {
            // No work begins while it is kept: the ghosts of a shape selected meanwhile wait.
            sample.select({item, sample.viewModel->items().item(*sample.inked[1])});
            ASSERT_EQ(sample.onion.ghostsAwaitingInk(), 4u);
            for (int turn = 0; turn < 200; ++turn) {
                sample.document.queue->runUntilIdle();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            EXPECT_EQ(sample.onion.arrivedInkWaiting(), 2u);
            EXPECT_EQ(sample.onion.ghostsAwaitingInk(), 4u);
        }

        engine->mouseUp(press, {});
        EXPECT_FALSE(engine->keepsCanvasForPress());
        waitFor(sample, [&] { return sample.onion.ghostsAwaitingInk() == 0; });
        EXPECT_EQ(sample.onion.ghostsAwaitingInk(), 0u);
        EXPECT_EQ(sample.onion.arrivedInkWaiting(), 0u);
    }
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
