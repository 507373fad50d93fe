// The preview palette's controller over a stand-in document whose compile the tests drive, with
// the manual main queue and a compile queue of one thread of its own, so that the tests decide
// when a symbol's build runs and when its result arrives.
#include "support/TemporaryDirectory.h"

#include "OrvaneAppKit/CompileStore/CompileExecutor.h"
#include "OrvaneAppKit/CompileStore/CompiledSymbolStore.h"
#include "OrvaneAppKit/CompileStore/tests/ManualQueueFixture.h"
#include "OrvaneAppKit/Inspection/FrontmostDocumentTracker.h"
#include "OrvaneAppKit/PreviewControl/PreviewPanelController.h"
#include "OrvaneAppKit/Settings/OutputPreferences.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include <atomic>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <thread>
#include <utility>

namespace OrvaneAppKit {
namespace {

struct FakeDocument final : PreviewDocument {
    // A store of no host: it compiles nothing, the tests send its signals.
    std::shared_ptr<CompiledSymbolStore> store = CompiledSymbolStore::create(nullptr);
    std::optional<KQFile::ModelID> alternate = KQFile::ModelID::random(KQFile::ModelType("AlternateModel"));
    std::shared_ptr<CompiledSymbol> compiled;
    bool upToDate = true;
    bool busy = false;
    // Whether converted masters are taken as they come; otherwise the preview stays blank.
    bool acceptsMasters = false;
    int writes = 0;
    int refreshes = 0;
    int conversions = 0;
    mutable platform::Signal<> presentationChanged;
    mutable platform::Signal<> activeVariantChanged;

    const void* identity() const override { return this; }
    std::shared_ptr<CompiledSymbolStore> compileStore() override { return store; }
    std::optional<KQFile::ModelID> activeAlternateID() const override { return alternate; }
    platform::Signal<>& presentationDidChange() const override { return presentationChanged; }
    platform::Signal<>& activeVariantDidChange() const override { return activeVariantChanged; }
    OrvaneCore::PresentationContext resolvedPresentation() const override
    {
        OrvaneCore::PresentationContext presentation;
        presentation.weight = OrvaneCore::Weight::black;
        return presentation;
    }
    std::string previewedSymbolName() const override { return "bell"; }
    std::shared_ptr<CompiledSymbol> compiledSymbol(const KQFile::ModelID&) override { return compiled; }
    bool isUpToDate(const KQFile::ModelID&) override { return upToDate; }
    bool isCompileBusy() override { return busy; }
    void requestWrite(const KQFile::ModelID&) override { ++writes; }
    void scheduleRefresh() override { ++refreshes; }
    std::optional<std::vector<CarBuilder::Master>> previewMasters(
        std::optional<ConvertedMasters> converted, const std::vector<std::string>&, std::string_view) override
    {
        ++conversions;
        if (!acceptsMasters || !converted)
            return std::nullopt;
        return std::move(converted->masters);
    }
};

struct FakePanel final : PreviewPanelSurface {
    std::vector<std::string>* events;
    std::vector<PreviewPanelContent> contents;
    std::optional<bool> building;
    explicit FakePanel(std::vector<std::string>* log)
        : events(log)
    {
    }
    const void* windowIdentity() const override { return this; }
    void show() override { events->push_back("show"); }
    void hide() override { events->push_back("hide"); }
    void setContent(PreviewPanelContent content) override { contents.push_back(std::move(content)); }
    void setBuilding(bool value) override { building = value; }
};

std::shared_ptr<CompiledSymbol> emptyResult(const KQFile::ModelID& id)
{
    return std::make_shared<CompiledSymbol>(id, nullptr, std::vector<OrvaneCore::CompiledSFLayer> {},
        std::vector<std::string> {}, false, std::nullopt,
        [](const OrvaneCore::SFSymbolExporter::MasterInput&) { return CompiledSymbol::Masters {}; });
}

// A result whose one master, already written, reaches `overhang` of its width left of its box: the
// palette shows that share with the symbol, which tells the builds apart.
std::shared_ptr<CompiledSymbol> writtenResult(const KQFile::ModelID& id, double overhang)
{
    OrvaneCore::SFSymbolExporter::SymbolMaster master;
    master.master.svg = R"(<svg viewBox="0 0 100 100"><path d="M10 10 L90 10 L50 90 Z"/></svg>)";
    master.master.insetLeft = -100 * overhang;
    auto result = std::make_shared<CompiledSymbol>(id, nullptr, std::vector<OrvaneCore::CompiledSFLayer> {},
        std::vector<std::string> {}, false, OrvaneCore::SFSymbolExporter::MasterInput {},
        [master](
            const OrvaneCore::SFSymbolExporter::MasterInput&) { return CompiledSymbol::Masters {master}; });
    result->writeIfNeeded();
    return result;
}

class PreviewPanelControllerTest : public OrvaneAppKitTests::ManualQueueFixture {
protected:
    void SetUp() override { makeController(); }
    void makeController()
    {
        PreviewPanelController::Services services;
        services.center = &center;
        services.currentDocument = [this] { return document; };
        services.isHideAllActive = [this] { return hideAll; };
        services.abandonHideAll = [this] { hideAll = false, events.push_back("abandon"); };
        services.templateData = [this] { return templateData; };
        services.bundleRoot = bundles();
        services.executor = &executor;
        PreviewPanelController::PanelServices panelServices;
        panelServices.makePanel = [this] {
            auto made = std::make_unique<FakePanel>(&events);
            panel = made.get();
            return made;
        };
        panelServices.defaults = &defaults;
        panelServices.isApplicationTerminating = [this] { return terminating; };
        controller = std::make_unique<PreviewPanelController>(std::move(services), std::move(panelServices));
    }

    void TearDown() override
    {
        controller.reset();
        drainBuilds();
    }

    void postCompiled(const KQFile::ModelID& id) { document->store->didChange().send(id); }
    std::filesystem::path bundles() const { return directory.path() / "bundles"; }
    // The bundles on disk; none when the folder is gone.
    std::vector<std::string> bundlesOnDisk() const
    {
        return std::filesystem::exists(bundles()) ? OrvaneTestSupport::namesIn(bundles())
                                                  : std::vector<std::string> {};
    }
    void useTheTemplate()
    {
        templateData = PreviewTemplates::previewTemplateData();
        ASSERT_TRUE(templateData) << "the resource bundle beside the tests holds the template";
    }

    // Holds the compile queue's one thread until the returned promise is kept, so that the builds
    // started meanwhile wait in the queue.
    std::promise<void> holdTheQueue()
    {
        std::promise<void> gate;
        executor.enqueue(
            WorkPriority::userInitiated, [opened = gate.get_future().share()] { opened.wait(); });
        return gate;
    }
    // Waits, delivering nothing, until the builds queued so far have run and handed their results
    // to the main queue.
    void waitForBuilds()
    {
        auto done = std::make_shared<std::atomic<bool>>(false);
        executor.enqueue(WorkPriority::background, [done] { *done = true; });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!*done && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(*done);
    }
    // Runs the builds queued so far and delivers their results.
    void drainBuilds()
    {
        waitForBuilds();
        queue->runUntilIdle();
    }

    OrvaneTestSupport::TemporaryDirectory directory;
    platform::NotificationCenter center;
    platform::UserDefaults defaults {directory.path() / "defaults.json", center};
    std::shared_ptr<FakeDocument> document;
    bool hideAll = false;
    bool terminating = false;
    std::vector<std::string> events;
    FakePanel* panel = nullptr;
    std::optional<PreviewTemplates::Bytes> templateData;
    // Declared before the controller, so that it goes after it and takes the jobs with it.
    CompileExecutor executor {1};
    std::unique_ptr<PreviewPanelController> controller;
};

TEST_F(PreviewPanelControllerTest, OpeningWithoutADocumentShowsNoSymbolAndRemembersTheShownState)
{
    controller->open();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(controller->isOpen());
    ASSERT_EQ(panel->contents.size(), 1u);
    EXPECT_FALSE(panel->contents[0].symbol);
    EXPECT_EQ(panel->contents[0].presentation, OrvaneCore::PresentationContext {});
    EXPECT_FALSE(controller->isBuilding());
    EXPECT_EQ(defaults.boolValue(PreviewPanelController::shownKey), true);

    // The close button: torn down and remembered, but the palette was not asked to hide.
    events.clear();
    panel->onClose();
    EXPECT_FALSE(controller->isOpen());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(defaults.boolValue(PreviewPanelController::shownKey), false);
}

TEST_F(PreviewPanelControllerTest, ClosingWhileTerminatingKeepsTheShownFlag)
{
    int posts = 0;
    auto observer = controller->didChangeVisibility().connect([&] { ++posts; });
    controller->open();
    terminating = true;
    controller->toggle();
    EXPECT_FALSE(controller->isOpen());
    EXPECT_EQ(posts, 2);
    EXPECT_EQ(defaults.boolValue(PreviewPanelController::shownKey), true);
}

TEST_F(PreviewPanelControllerTest, ToggleInHideAllModeOpensEvenWhenOpen)
{
    controller->open();
    hideAll = true;
    events.clear();
    controller->toggle();
    EXPECT_TRUE(controller->isOpen());
    EXPECT_EQ(events, (std::vector<std::string> {"abandon", "show"}));
    controller->setVisible(false);
    EXPECT_EQ(events.back(), "hide");
    EXPECT_FALSE(controller->isOpen());
}

TEST_F(PreviewPanelControllerTest, OnlyTheActiveAlternatesResultRebuilds)
{
    document = std::make_shared<FakeDocument>();
    controller->open();
    // No result yet: nothing shown, nothing converted.
    EXPECT_TRUE(panel->contents.empty());
    document->compiled = emptyResult(*document->alternate);
    postCompiled(KQFile::ModelID::random(KQFile::ModelType("AlternateModel")));
    EXPECT_FALSE(controller->isBuilding()) << "another alternate's result starts no build";
    drainBuilds();
    EXPECT_EQ(document->conversions, 0);
    postCompiled(*document->alternate);
    drainBuilds();
    EXPECT_EQ(document->conversions, 1);
    // The conversion gave nothing: no symbol, with the document's presentation.
    ASSERT_EQ(panel->contents.size(), 1u);
    EXPECT_FALSE(panel->contents[0].symbol);
    EXPECT_EQ(panel->contents[0].presentation.weight, OrvaneCore::Weight::black);
}

TEST_F(PreviewPanelControllerTest, TheSpinnerRunsWhileTheActiveAlternateCompiles)
{
    document = std::make_shared<FakeDocument>();
    controller->open();
    document->busy = true;
    document->upToDate = false;
    document->store->refreshStateDidChange().send();
    EXPECT_TRUE(controller->isBuilding());
    EXPECT_EQ(panel->building, true);
    // Another document's store is not heard.
    document->busy = false;
    const auto other = CompiledSymbolStore::create(nullptr);
    other->refreshStateDidChange().send();
    EXPECT_TRUE(controller->isBuilding());
    controller->setVisible(false);
    EXPECT_FALSE(controller->isBuilding());
    EXPECT_EQ(panel->building, false);
}

TEST_F(PreviewPanelControllerTest, UnwrittenMastersAreRequestedBeforeRendering)
{
    document = std::make_shared<FakeDocument>();
    OrvaneCore::SFSymbolExporter::MasterInput input;
    document->compiled = std::make_shared<CompiledSymbol>(*document->alternate, nullptr,
        std::vector<OrvaneCore::CompiledSFLayer> {}, std::vector<std::string> {}, false, input,
        [](const OrvaneCore::SFSymbolExporter::MasterInput&) { return CompiledSymbol::Masters {}; });
    controller->open();
    EXPECT_EQ(document->writes, 1);
    drainBuilds();
    EXPECT_EQ(document->conversions, 0);
}

// Each rendering converts the written masters once, so the conversions count what reached the
// palette.
TEST_F(PreviewPanelControllerTest, TheOpenPaletteFollowsTheFrontDocumentsPresentationAndActiveVariantOnly)
{
    document = std::make_shared<FakeDocument>();
    document->compiled = emptyResult(*document->alternate);
    auto other = std::make_shared<FakeDocument>();
    other->compiled = emptyResult(*other->alternate);
    controller->open();
    drainBuilds();
    const int opened = document->conversions;
    ASSERT_GE(opened, 1);
    document->presentationChanged.send();
    drainBuilds();
    EXPECT_EQ(document->conversions, opened + 1) << "a new presentation renders again";
    document->activeVariantChanged.send();
    drainBuilds();
    EXPECT_EQ(document->conversions, opened + 2) << "so does a new active variant";
    other->presentationChanged.send();
    other->activeVariantChanged.send();
    drainBuilds();
    EXPECT_EQ(document->conversions, opened + 2) << "another document's changes are not the front one's";
    EXPECT_EQ(other->conversions, 0);

    // The other document comes to the front: the palette follows it from then on.
    const auto first = std::exchange(document, other);
    center.post(FrontmostDocumentTracker::didChange);
    drainBuilds();
    const int fronted = other->conversions;
    ASSERT_GE(fronted, 1);
    first->presentationChanged.send();
    drainBuilds();
    EXPECT_EQ(first->conversions, opened + 2);
    other->presentationChanged.send();
    drainBuilds();
    EXPECT_EQ(other->conversions, fronted + 1);

    // A closed palette renders nothing.
    panel->onClose();
    other->presentationChanged.send();
    other->activeVariantChanged.send();
    drainBuilds();
    EXPECT_EQ(other->conversions, fronted + 1);
}

TEST_F(PreviewPanelControllerTest, TheShownSymbolStaysUntilTheNewestBuildArrivesAndOvertakenOnesAreDropped)
{
    useTheTemplate();
    document = std::make_shared<FakeDocument>();
    document->acceptsMasters = true;
    document->compiled = writtenResult(*document->alternate, 0.1);
    controller->open();
    EXPECT_TRUE(controller->isBuilding());
    EXPECT_EQ(panel->building, true) << "the palette shows that it builds";
    EXPECT_TRUE(panel->contents.empty()) << "the build runs on the queue";
    drainBuilds();
    ASSERT_EQ(panel->contents.size(), 1u);
    const auto first = panel->contents.back().symbol;
    ASSERT_TRUE(first);
    EXPECT_DOUBLE_EQ(panel->contents.back().leftOverhangFraction, 0.1);
    EXPECT_EQ(controller->cachedSymbol(*document), first);
    EXPECT_EQ(panel->building, false);

    // A result that is built but not yet delivered when a newer compile arrives, and one still
    // waiting in the queue when the next arrives: only the newest reaches the palette.
    document->compiled = writtenResult(*document->alternate, 0.2);
    postCompiled(*document->alternate);
    waitForBuilds();
    {
        auto gate = holdTheQueue();
        document->compiled = writtenResult(*document->alternate, 0.3);
        postCompiled(*document->alternate);
        document->compiled = writtenResult(*document->alternate, 0.4);
        postCompiled(*document->alternate);
        queue->runUntilIdle();
        EXPECT_EQ(panel->contents.size(), 1u) << "the symbol on screen stays meanwhile";
        EXPECT_TRUE(controller->isBuilding());
        EXPECT_EQ(panel->building, true);
        gate.set_value();
    }
    drainBuilds();
    ASSERT_EQ(panel->contents.size(), 2u) << "one symbol shown, from the newest build";
    const auto newest = panel->contents.back().symbol;
    ASSERT_TRUE(newest);
    EXPECT_DOUBLE_EQ(panel->contents.back().leftOverhangFraction, 0.4);
    EXPECT_NE(newest->name, first->name);
    EXPECT_EQ(controller->cachedSymbol(*document), newest);
    EXPECT_EQ(panel->building, false);
    EXPECT_EQ(bundlesOnDisk(), (std::vector {newest->bundle.path.parent_path().filename().string()}))
        << "neither the older bundle nor an overtaken build's is left";

    // A new presentation while a build is under way waits for it instead of building again.
    document->compiled = writtenResult(*document->alternate, 0.5);
    postCompiled(*document->alternate);
    document->presentationChanged.send();
    const int conversions = document->conversions;
    drainBuilds();
    EXPECT_EQ(document->conversions, conversions + 1);
    EXPECT_EQ(panel->contents.size(), 3u);
}

// The document or the palette goes away, another document comes to the front, or the output
// settings change while a symbol is built: before the build has run, and after it has run but
// before its result is delivered. The build's result never reaches the palette nor the cache, and
// its bundle is not left behind.
TEST_F(PreviewPanelControllerTest, ABuildOvertakenByAClosingOrAChangeIsDropped)
{
    useTheTemplate();
    enum class Gone { document, palette, frontmost, outputPreferences };
    for (const auto gone : {Gone::document, Gone::palette, Gone::frontmost, Gone::outputPreferences}) {
        for (const bool hasRun : {false, true}) {
            SCOPED_TRACE(testing::Message() << "case " << static_cast<int>(gone) << (hasRun ? ", run" : ""));
            document = std::make_shared<FakeDocument>();
            document->acceptsMasters = true;
            document->compiled = writtenResult(*document->alternate, 0.1);
            auto gate = holdTheQueue();
            controller->setVisible(true);
            const std::size_t shown = panel->contents.size();
            if (hasRun) {
                gate.set_value();
                waitForBuilds();
            }
            const std::weak_ptr<FakeDocument> watched = document;
            switch (gone) {
            case Gone::document:
                document.reset();
                center.post(FrontmostDocumentTracker::didChange);
                EXPECT_TRUE(watched.expired()) << "the build holds on to no document";
                break;
            case Gone::palette:
                panel->onClose();
                break;
            case Gone::frontmost:
                document = std::make_shared<FakeDocument>();
                center.post(FrontmostDocumentTracker::didChange);
                break;
            case Gone::outputPreferences:
                // The old result is built again; the first build's result is never shown.
                center.post(std::string(OutputPreferences::didChange));
                break;
            }
            EXPECT_EQ(controller->isBuilding(), gone == Gone::outputPreferences);
            if (!hasRun)
                gate.set_value();
            drainBuilds();
            const auto reached = std::vector(
                panel->contents.begin() + static_cast<std::ptrdiff_t>(shown), panel->contents.end());
            if (gone == Gone::outputPreferences) {
                ASSERT_FALSE(reached.empty());
                ASSERT_TRUE(reached.back().symbol);
                EXPECT_EQ(bundlesOnDisk(),
                    (std::vector {reached.back().symbol->bundle.path.parent_path().filename().string()}))
                    << "only the build that was asked for last is kept";
            } else {
                for (const auto& content : reached)
                    EXPECT_FALSE(content.symbol) << "no symbol reaches the palette";
                if (const auto kept = watched.lock()) {
                    EXPECT_FALSE(controller->cachedSymbol(*kept));
                }
                EXPECT_EQ(bundlesOnDisk(), std::vector<std::string> {});
            }
            controller->setVisible(false);
            EXPECT_EQ(bundlesOnDisk(), std::vector<std::string> {});
        }
    }
}

TEST_F(PreviewPanelControllerTest, AControllerGoneBeforeItsBuildIsDeliveredLeavesNoBundle)
{
    useTheTemplate();
    for (const bool hasRun : {false, true}) {
        SCOPED_TRACE(hasRun ? "run" : "waiting");
        if (!controller)
            makeController();
        document = std::make_shared<FakeDocument>();
        document->acceptsMasters = true;
        document->compiled = writtenResult(*document->alternate, 0.1);
        auto gate = holdTheQueue();
        controller->open();
        if (hasRun) {
            gate.set_value();
            waitForBuilds();
        }
        controller.reset();
        if (!hasRun)
            gate.set_value();
        drainBuilds();
        EXPECT_FALSE(std::filesystem::exists(bundles()));
    }
}

TEST_F(PreviewPanelControllerTest, OutputPreferencesRecompileEvenWhileClosed)
{
    document = std::make_shared<FakeDocument>();
    center.post(std::string(OutputPreferences::didChange));
    EXPECT_EQ(document->refreshes, 1);
    EXPECT_FALSE(panel);
}

} // namespace
} // namespace OrvaneAppKit
