// A document made for a test: the manual main queue, output settings and new-document defaults of
// the test's own, a window that records what it is asked to show, and a count of beeps.
#pragma once

#include "support/TemporaryDirectory.h"

#include "OrvaneAppKit/CompileStore/tests/ManualQueueFixture.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Settings/OutputPreferences.h"
#include "OrvaneAppKit/Settings/SettingsDefaults.h"

#include <functional>
#include <memory>
#include <vector>

namespace OrvaneAppKitTests {

// Stands in for the document's window and only records: each call adds to a counter or a list, and
// nothing is ever reset here. A test that wants the effect of one step alone must clear the field
// first, as with `shown` before a revert.
class RecordingWindow : public OrvaneAppKit::DocumentWindow {
public:
    void present() override { ++presented; }
    void showWarnings(const std::vector<OrvaneAppKit::OrvaneWarning>& list) override
    {
        shown.insert(shown.end(), list.begin(), list.end());
    }
    void refreshSyncStatusDot() override { ++dotRefreshes; }
    void beginActivity(bool syncing) override { activities.push_back(syncing); }
    void endActivity() override { ++ended; }
    // Kept but never called by this class, so work is cancelled only if a test calls `canceller`
    // itself.
    void setActivityCanceller(std::function<void()> cancel) override { canceller = std::move(cancel); }

    int presented = 0;
    int dotRefreshes = 0;
    int ended = 0;
    std::vector<bool> activities;
    std::vector<OrvaneAppKit::OrvaneWarning> shown;
    std::function<void()> canceller;
};

class DocumentTestFixture : public ManualQueueFixture {
protected:
    // The body runs after the members are initialised, so `defaults` already exists when the
    // default values are registered in it.
    DocumentTestFixture() { OrvaneAppKit::SettingsDefaults::registerIn(defaults); }

    std::unique_ptr<OrvaneAppKit::OrvaneDocument> makeDocument()
    {
        OrvaneAppKit::OrvaneDocument::Services services;
        services.defaults = &defaults;
        // Every document made gets the same window, so the counts of two documents in one test add
        // up. The callbacks capture the fixture, so a document must not outlive it.
        services.windowFactory = [this](OrvaneAppKit::OrvaneDocument&) { return window; };
        services.beep = [this] { ++beeps; };
        // Answers before it returns, with the value `chosenCatalog` has at that moment; it stays
        // empty unless a test sets it.
        services.chooseAssetCatalog = [this](auto completion) { completion(chosenCatalog); };
        return std::make_unique<OrvaneAppKit::OrvaneDocument>(std::move(services));
    }

    // Waits for the document's background job to end.
    bool finishBackgroundWork(const OrvaneAppKit::OrvaneDocument& document)
    {
        return pumpUntil([&] { return !document.hasBackgroundWork(); });
    }

    OrvaneAppKit::OutputPreferences::SuiteOverride suite {"document-test"};
    OrvaneTestSupport::TemporaryDirectory folder;
    // Must stay below `folder`: members are initialised in the order they are declared, and the
    // path is built from it.
    platform::UserDefaults defaults {folder / "defaults.json"};
    std::shared_ptr<RecordingWindow> window = std::make_shared<RecordingWindow>();
    std::optional<std::filesystem::path> chosenCatalog;
    int beeps = 0;
};

} // namespace OrvaneAppKitTests
