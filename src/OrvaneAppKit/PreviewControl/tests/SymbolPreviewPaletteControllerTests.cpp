#include "support/TemporaryDirectory.h"

#include "OrvaneAppKit/CompileStore/CompiledSymbolStore.h"
#include "OrvaneAppKit/Inspection/FrontmostDocumentTracker.h"
#include "OrvaneAppKit/PreviewControl/PreviewPanelController.h"
#include "OrvaneAppKit/Settings/OutputPreferences.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include <gtest/gtest.h>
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
        const std::optional<CompiledSymbol::Masters>&, const std::vector<std::string>&,
        std::string_view) override
    {
        ++conversions;
        return std::nullopt;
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

class PreviewPanelControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PreviewPanelController::Services services;
        services.center = &center;
        services.currentDocument = [this] { return document; };
        services.isHideAllActive = [this] { return hideAll; };
        services.abandonHideAll = [this] { hideAll = false, events.push_back("abandon"); };
        services.templateData = [] { return std::optional<PreviewTemplates::Bytes> {}; };
        services.bundleRoot = directory.path() / "bundles";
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

    void postCompiled(const KQFile::ModelID& id) { document->store->didChange().send(id); }

    OrvaneTestSupport::TemporaryDirectory directory;
    platform::NotificationCenter center;
    platform::UserDefaults defaults {directory.path() / "defaults.json", center};
    std::shared_ptr<FakeDocument> document;
    bool hideAll = false;
    bool terminating = false;
    std::vector<std::string> events;
    FakePanel* panel = nullptr;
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
    EXPECT_EQ(document->conversions, 0);
    postCompiled(*document->alternate);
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
    const int opened = document->conversions;
    ASSERT_GE(opened, 1);
    document->presentationChanged.send();
    EXPECT_EQ(document->conversions, opened + 1) << "a new presentation renders again";
    document->activeVariantChanged.send();
    EXPECT_EQ(document->conversions, opened + 2) << "so does a new active variant";
    other->presentationChanged.send();
    other->activeVariantChanged.send();
    EXPECT_EQ(document->conversions, opened + 2) << "another document's changes are not the front one's";
    EXPECT_EQ(other->conversions, 0);

    // The other document comes to the front: the palette follows it from then on.
    const auto first = std::exchange(document, other);
    center.post(FrontmostDocumentTracker::didChange);
    const int fronted = other->conversions;
    ASSERT_GE(fronted, 1);
    first->presentationChanged.send();
    EXPECT_EQ(first->conversions, opened + 2);
    other->presentationChanged.send();
    EXPECT_EQ(other->conversions, fronted + 1);

    // A closed palette renders nothing.
    panel->onClose();
    other->presentationChanged.send();
    other->activeVariantChanged.send();
    EXPECT_EQ(other->conversions, fronted + 1);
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
