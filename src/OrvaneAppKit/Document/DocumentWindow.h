// What a document needs of its window: showing it, its warnings panel, refreshing its controls and
// the asset-catalog status dot, and the progress display of a background job. Main thread.
#pragma once

#include "OrvaneAppKit/CompileStore/OrvaneWarning.h"

#include <functional>
#include <string>
#include <vector>

namespace OrvaneAppKit {

class DocumentWindow {
public:
    virtual ~DocumentWindow() = default;

    virtual void present() { }
    // The document's name or edited state changed.
    virtual void refreshTitle() { }
    virtual void showWarnings(const std::vector<OrvaneWarning>& warnings) = 0;
    virtual void syncControls() { }
    virtual void refreshSyncStatusDot() { }
    // Titles the progress display for a sync or an export, at 0, shown after its delay.
    virtual void beginActivity(bool syncing) { (void)syncing; }
    virtual void setProgress(double fraction) { (void)fraction; }
    virtual void endActivity() { }
    // What the progress display's cancel button does while the activity runs.
    virtual void setActivityCanceller(std::function<void()> cancel) { (void)cancel; }
    // Says for a moment, where the progress showed, that an activity ended as it should: a sync
    // too quick for its progress to show would otherwise leave no sign that it ran.
    virtual void activityFinished(const std::string& message) { (void)message; }
};

} // namespace OrvaneAppKit
