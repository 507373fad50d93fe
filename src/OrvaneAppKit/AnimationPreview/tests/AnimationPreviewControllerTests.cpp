// The animation preview's controller over a real document and its background compile, with a
// panel stand-in and the manual main queue: settings kept in the document without undo, a pause
// after changes, replace targets in their order, and replace pairs of which only the newest build
// counts.
#include "support/TemporaryDirectory.h"

#include "OrvaneAppKit/AnimationPreview/AnimationPreviewController.h"
#include "OrvaneAppKit/CompileStore/tests/ManualQueueFixture.h"
#include "OrvaneAppKit/CompileStore/tests/TestCompileHost.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/PreviewControl/ViewModelPreviewDocument.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"

#include <gtest/gtest.h>
#include <limits>

namespace OrvaneAppKit {
namespace {

// Holds a real preview state without a window, so a test can read what the controller did to the
// state and can act on it as the user would.
struct FakeAnimationPanel final : AnimationPreviewSurface {
    AnimationPreviewState panelState;
    int shows = 0;
    AnimationPreviewState& state() override { return panelState; }
    const void* windowIdentity() const override { return this; }
    void show() override { ++shows; }
    void hide() override { }
};

// Builds a sample document with one active alternate, its view model and a controller. The
// controller sees no document until a test assigns frontmost, so each test can prepare the stored
// settings or the presentation before the palette opens.
class AnimationPreviewControllerTest : public OrvaneAppKitTests::ManualQueueFixture {
protected:
    AnimationPreviewControllerTest()
    {
        host->model = OrvaneCore::OrvaneModelController::create(&undo);
        variant = OrvaneCore::SampleSymbol::populate(*host->model, "bolt");
        // front() needs at least one alternate, so the sample must be populated before this.
        host->active = host->model->alternates()->all().front();
        viewModel = OrvaneViewModel::make(host->model);
        viewModel->setActiveAlternate(host->active);
        document = std::make_shared<ViewModelPreviewDocument>(viewModel, host);
        SymbolPreviewPaletteController::Services services;
        // Looked up at each call, so a test may set frontmost after the controller has been built.
        services.currentDocument = [this] { return frontmost; };
        services.bundleRoot = directory.path() / "bundles";
        services.center = &center;
        AnimationPreviewController::PanelServices panelServices;
        panelServices.defaults = &defaults;
        // The controller owns the panel it is handed, and the fixture keeps only a bare pointer.
        // That pointer is null until the controller asks for a panel, so state() may be called
        // only after that and while the controller lives.
        panelServices.makePanel = [this] {
            auto made = std::make_unique<FakeAnimationPanel>();
            panel = made.get();
            return made;
        };
        controller = std::make_unique<AnimationPreviewController>(services, panelServices);
        // Counts the announcements of changed settings. The tests use the count to tell a real
        // write from one that was skipped because nothing differed.
        observer = viewModel->animationPaletteSettingsDidChange().connect([this] { ++settingsPosts; });
    }
    ~AnimationPreviewControllerTest() override
    {
        // The controller goes before the store is closed, so it is no longer there to react while
        // the store shuts down. The host may have no store, hence the check.
        controller.reset();
        if (host->store)
            host->store->close();
    }

    std::string storedText() const { return host->model->document()->animationPaletteJSON(); }
    AnimationPreviewState& state() { return panel->panelState; }
    // Edits a copy of the current choice and sets it back whole, so the fields a test does not
    // touch keep their values and the edit passes through setChoice.
    void change(auto edit)
    {
        AnimationChoice choice = state().choice();
        edit(choice);
        state().setChoice(choice);
    }
    // Another variant holding one alternate of its own, beside the sample's.
    std::shared_ptr<OrvaneCore::VariantModel> addVariant(
        const std::string& suffix, std::int64_t zOrder, OrvaneCore::VariantRole role)
    {
        auto made = host->addVariant(suffix, zOrder);
        made->setRole(role);
        // A dot on its layer, so that it compiles to something to replace with.
        std::shared_ptr<OrvaneCore::LayerModel> layer;
        // The layer is found by the id of the variant's primary alternate. It must exist, because
        // the dot below is parented to it.
        for (const auto& candidate : host->model->layers()->all())
            if (candidate->alternateID() == made->primaryAlternate()->id())
                layer = candidate;
        host->model->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& dot) {
            dot.setName("Dot");
            dot.setParentLayerID(layer->id());
            dot.setGeometry(OrvaneCore::ShapeGeometry::ellipse(platform::Rect::make(20, 20, 30, 30)));
            dot.setFill(OrvaneCore::Paint {OrvaneCore::MonoAssignment::solid,
                OrvaneCore::TierAssignment::primary, OrvaneCore::MultiAssignment::tint()});
        });
        // A new primary variant would otherwise become the active one.
        viewModel->setActiveAlternate(host->active);
        return made;
    }
    // The refresh is debounced: advancing the manual clock by the debounce time lets the compile
    // start, and pumping then waits for the background work to end.
    void compileAll()
    {
        auto store = document->compileStore();
        store->scheduleRefresh();
        queue->advance(CompiledSymbolStore::debounceSeconds);
        ASSERT_TRUE(pumpUntil([&] { return !store->isBusy(); }));
    }

    // Members are destroyed in reverse order. The model is given a pointer to undo, and the
    // controller's services point to defaults and center, so these stand before their users and
    // outlive them.
    platform::UndoManager undo {platform::UndoManager::GroupsByEvent::No};
    OrvaneTestSupport::TemporaryDirectory directory;
    platform::UserDefaults defaults {directory.path() / "defaults.json"};
    platform::NotificationCenter center;
    std::shared_ptr<OrvaneAppKitTests::TestCompileHost> host
        = std::make_shared<OrvaneAppKitTests::TestCompileHost>();
    std::shared_ptr<OrvaneCore::VariantModel> variant;
    std::shared_ptr<OrvaneViewModel> viewModel;
    std::shared_ptr<ViewModelPreviewDocument> document;
    std::shared_ptr<PreviewDocument> frontmost;
    std::unique_ptr<AnimationPreviewController> controller;
    FakeAnimationPanel* panel = nullptr;
    platform::Cancellable observer;
    int settingsPosts = 0;
};

TEST_F(AnimationPreviewControllerTest, OpeningTakesThePresentationAndStoresOnlyTheUsersChangesWithoutUndo)
{
    auto presentation = viewModel->presentation().presentation();
    presentation.weight = OrvaneCore::Weight::black;
    presentation.renderMode = OrvaneCore::RenderMode::palette;
    viewModel->presentation().setPresentation(presentation);
    // Drops whatever the setup registered, so that canUndo() below speaks for the preview's
    // settings alone.
    undo.removeAllActions();
    frontmost = document;
    controller->setVisible(true);
    ASSERT_TRUE(panel);
    EXPECT_EQ(state().weight(), PreviewWeight::black);
    EXPECT_EQ(state().mode(), PreviewMode::palette);
    // Both ways to a write are tried here: first more time than the pause needs, then a direct
    // call.
    queue->advance(1);
    controller->persistPaletteSettings();
    EXPECT_EQ(storedText(), "") << "showing the palette leaves the document as it was";
    EXPECT_EQ(settingsPosts, 0) << "and does not mark it edited";

    // Five changes in quick succession write once, a pause after the last.
    for (const auto kind : {AnimationEffectKind::pulse, AnimationEffectKind::wiggle,
             AnimationEffectKind::rotate, AnimationEffectKind::breathe, AnimationEffectKind::scale}) {
        change([&](auto& c) { c.kind = kind; });
        queue->advance(0.05);
    }
    // The last change was followed by 0.05 s, so this makes 0.39 s since then, and the next step
    // of 0.02 s makes 0.41 s. The write must fall between the two. Counted from the first change
    // it would have come earlier, so each change has to restart the wait.
    queue->advance(0.34);
    EXPECT_EQ(storedText(), "") << "not before the pause after the last";
    queue->advance(0.02);
    const auto stored = AnimationPaletteSettings::decoded(storedText());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->choice.kind, AnimationEffectKind::scale);
    EXPECT_EQ(stored->weight, PreviewWeight::black) << "with the weight taken from the presentation";
    EXPECT_EQ(settingsPosts, 1);
    EXPECT_FALSE(undo.canUndo()) << "the preview's settings never reach the undo history";
    queue->advance(1);
    EXPECT_EQ(settingsPosts, 1) << "nothing written when nothing changed";

    // Hidden and shown again, the palette takes the stored settings and writes nothing.
    controller->setVisible(false);
    controller->setVisible(true);
    queue->advance(1);
    EXPECT_EQ(settingsPosts, 1);

    controller->setVisible(false);
    EXPECT_EQ(defaults.boolValue(AnimationPreviewController::shownKey), false);
}

TEST_F(AnimationPreviewControllerTest, ANumberWithoutAJSONFormKeepsTheStoredSettings)
{
    AnimationPaletteSettings saved;
    saved.choice.kind = AnimationEffectKind::rotate;
    // The document starts with valid settings so that a failed encoding has something to lose.
    host->model->document()->setAnimationPaletteJSON(saved.jsonString());
    frontmost = document;
    controller->setVisible(true);
    EXPECT_EQ(state().choice().kind, AnimationEffectKind::rotate) << "the stored settings are applied";
    // JSON has no NaN either. The empty text that jsonString() gives for such a number must not be
    // taken for new settings and written over the old ones.
    change([](auto& c) { c.speed = std::numeric_limits<double>::quiet_NaN(); });
    queue->advance(1);
    controller->persistPaletteSettings();
    EXPECT_EQ(storedText(), saved.jsonString()) << "the valid settings are not wiped";
}

TEST_F(AnimationPreviewControllerTest, TheEffectKindIsReadAndSetWithOrWithoutThePanel)
{
    // The default kind is the answer in three cases: here without a document, later with nothing
    // stored, and at the end with text that does not decode.
    EXPECT_EQ(controller->storedEffectKind(), AnimationEffectKind::bounce);
    EXPECT_FALSE(controller->storeEffectKind(AnimationEffectKind::pulse)) << "no document";
    frontmost = document;
    // The result tells whether there was a document to take the kind, not whether anything was
    // written: it is true here although the text stays empty.
    EXPECT_TRUE(controller->storeEffectKind(AnimationEffectKind::bounce));
    EXPECT_EQ(settingsPosts, 0) << "the defaults already hold the kind: nothing is written";
    EXPECT_EQ(storedText(), "");
    EXPECT_TRUE(controller->storeEffectKind(AnimationEffectKind::pulse));
    EXPECT_EQ(settingsPosts, 1);
    EXPECT_EQ(controller->storedEffectKind(), AnimationEffectKind::pulse);
    EXPECT_TRUE(controller->storeEffectKind(AnimationEffectKind::pulse));
    EXPECT_EQ(settingsPosts, 1) << "the kind already stored writes nothing";
    host->model->document()->setAnimationPaletteJSON("not json");
    EXPECT_EQ(controller->storedEffectKind(), AnimationEffectKind::bounce);
}

TEST_F(AnimationPreviewControllerTest, ReplaceTargetsListPrimaryVariantsFirstThenByOrder)
{
    const auto first = addVariant(".a", 0, OrvaneCore::VariantRole::separate);
    const auto second = addVariant(".b", 5, OrvaneCore::VariantRole::primary);
    const auto third = addVariant(".c", 1, OrvaneCore::VariantRole::separate);
    // The second variant has the highest order, 5, yet comes first because its role is primary.
    // The separate ones follow by order, 0 before 1. The active alternate is no target for itself,
    // which leaves the sample's variant with nothing to offer.
    const auto candidates = AnimationPreviewController::replaceCandidates(*host->model, *host->active);
    std::vector<std::string> names;
    for (const auto& candidate : candidates)
        names.push_back(candidate.name);
    EXPECT_EQ(names, (std::vector<std::string> {"bolt.b", "bolt.a", "bolt.c"}))
        << "the sample's own variant holds only the active alternate";
    // A variant's id stands for its primary alternate when the target is looked up.
    EXPECT_EQ(
        AnimationPreviewController::replaceTarget(second->id(), *host->model), second->primaryAlternate());

    frontmost = document;
    controller->setVisible(true);
    EXPECT_EQ(state().replaceVariantID(), second->id()) << "the first pickable target is chosen";
    queue->advance(1);
    controller->persistPaletteSettings();
    EXPECT_EQ(storedText(), "") << "a target the palette chose itself is no change of the user's";
    // A random id matches nothing in the model, as if the chosen variant had been deleted. The
    // refresh then falls back to the first target again.
    const auto gone = KQFile::ModelID::random(KQFile::ModelType("VariantModel"));
    state().setReplaceVariantID(gone);
    controller->refreshReplaceCandidates();
    EXPECT_EQ(state().replaceVariantID(), second->id()) << "a target that no longer exists is replaced";
}

TEST_F(AnimationPreviewControllerTest, OnlyTheNewestReplacePairBuildReachesThePanel)
{
    const auto first = addVariant(".a", 0, OrvaneCore::VariantRole::separate);
    const auto second = addVariant(".b", 1, OrvaneCore::VariantRole::separate);
    const auto third = addVariant(".c", 2, OrvaneCore::VariantRole::separate);
    frontmost = document;
    // The variants are compiled before the palette opens, so that work is over by the time pair
    // builds are counted.
    compileAll();
    controller->setVisible(true);
    ASSERT_TRUE(pumpUntil([&] { return !controller->isBuilding(); })) << "the stage's symbol is built";
    EXPECT_FALSE(state().replacePair()) << "no pair is built for other effects";
    // Switching to replace is what starts the first pair build. Its target is the one the palette
    // chose by itself, the variant with the lowest order.
    change([](auto& c) { c.kind = AnimationEffectKind::replace; });
    queue->runUntilIdle();
    ASSERT_TRUE(pumpUntil([&] { return state().replacePair().has_value(); }));
    const auto firstPair = *state().replacePair();
    ASSERT_TRUE(firstPair.chosen->renderer) << "the stage can draw the target";
    EXPECT_EQ(state().replaceVariantID(), first->id());

    // Two quick changes of target: the first build is overtaken and its result dropped. The queue
    // is stepped one turn at a time up to the start of each build, so that the target changes
    // again before either build's result, handed back from the pool, can run.
    const auto stepUntilABuildStarts = [&] {
        // The loop ends when a build has raised the generation or when nothing is ready to run.
        // The returned comparison tells the two apart, so a build that never starts fails the test
        // instead of hanging it.
        const auto before = controller->pairGeneration();
        while (controller->pairGeneration() == before && queue->runOneReady()) { }
        return controller->pairGeneration() != before;
    };
    state().setReplaceVariantID(second->id());
    ASSERT_TRUE(stepUntilABuildStarts()) << "the second target's pair is built";
    const auto overtaken = controller->pairGeneration();
    state().setReplaceVariantID(third->id());
    ASSERT_TRUE(stepUntilABuildStarts()) << "the third target's pair is built";
    // One change of target starts one build, so the numbers of the two builds are neighbours.
    EXPECT_EQ(controller->pairGeneration(), overtaken + 1);
    EXPECT_FALSE(state().replacePair()) << "a new target clears the shown pair";
    ASSERT_TRUE(pumpUntil([&] { return state().replacePair().has_value(); }));
    const auto thirdPair = *state().replacePair();
    // The pool works in real time, which the manual clock cannot advance. The sleep gives the
    // overtaken build time to hand back its result, and running the queue then delivers it, so the
    // check below would notice a pair wrongly replaced.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    queue->runUntilIdle();
    EXPECT_EQ(state().replacePair()->chosen, thirdPair.chosen) << "the overtaken build changes nothing";

    // Built pairs are served again without building; the overtaken one never reached the cache.
    state().setReplaceVariantID(first->id());
    // Running the queue is enough here, with no pumping for the pool, because the pair comes from
    // the cache.
    queue->runUntilIdle();
    EXPECT_EQ(state().replacePair()->chosen, firstPair.chosen);
    const auto cached = controller->pairGeneration();
    state().setReplaceVariantID(second->id());
    queue->runUntilIdle();
    // A cached pair for the second target would have left the number as it was. The step of one
    // shows that it is built afresh.
    EXPECT_EQ(controller->pairGeneration(), cached + 1);

    // Closing drops the pairs and outdates any build still running.
    controller->setVisible(false);
    // The number also rises without a build: one step was the second target's build, the other is
    // the close itself. A result from before the close therefore carries an old number.
    EXPECT_EQ(controller->pairGeneration(), cached + 2);
    EXPECT_FALSE(state().replacePair());
}

} // namespace
} // namespace OrvaneAppKit

namespace OrvaneAppKit {
namespace {

TEST_F(AnimationPreviewControllerTest, WorkLeftOnTheQueueNeverReachesAControllerThatIsGone)
{
    AnimationPaletteSettings saved;
    // With replace already stored, opening the palette is enough to put a pair build on the queue.
    saved.choice.kind = AnimationEffectKind::replace;
    host->model->document()->setAnimationPaletteJSON(saved.jsonString());
    frontmost = document;
    controller->setVisible(true);
    ASSERT_TRUE(queue->hasPendingWork()) << "a pair build and the persistence wait on the queue";
    // The panel goes with its controller, so state() must not be used after this line.
    controller.reset();
    // One second is longer than the persistence pause, so what was waiting comes due now and must
    // cope with the missing controller.
    queue->advance(1);
    EXPECT_EQ(storedText(), saved.jsonString());
}

} // namespace
} // namespace OrvaneAppKit
