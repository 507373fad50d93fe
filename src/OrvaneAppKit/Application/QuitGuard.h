// What happens when the user quits: while documents are still exporting the user is asked first;
// then each document with unsaved changes is closed in turn, asking whether to save it. Cancelling
// any question, or a save that fails, stops the quit and leaves that document and every later one
// open. Main thread.
#pragma once

#include "platform/ui/Alert.h"
#include "platform/ui/DocumentController.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace OrvaneAppKit {

class OrvaneDocument;

struct QuitGuard {
    QuitGuard() = delete;

    // The button of the exporting alert that quits.
    static constexpr std::size_t quitAnywayButton = 1;

    // The Orvane documents that run a background job, in the given order.
    static std::vector<OrvaneDocument*> documentsStillExporting(
        const std::vector<platform::Document*>& documents);
    // None when nothing is exporting; the names are the exporting documents' display names.
    static std::optional<platform::Alert> exportingAlert(const std::vector<std::string>& displayNames);

    // Asks what must be asked and hears whether the application may terminate.
    static void run(platform::DocumentController& controller, platform::AlertPresenter& alerts,
        std::function<void(bool terminate)> completion);
};

} // namespace OrvaneAppKit
