/*
 * Decides whether the application may quit, in two stages joined by callbacks. run takes a
 * snapshot of the open documents, picks out those with background work and, when there are some,
 * presents an alert whose answer either ends the quit or starts the second stage. That stage
 * closes edited documents through the controller, each finished close starting the search for the
 * next. The controller is captured by reference, so it must outlive the whole chain.
 */
#include "OrvaneAppKit/Application/QuitGuard.h"

#include "OrvaneAppKit/Document/OrvaneDocument.h"

#include <memory>

namespace OrvaneAppKit {

namespace {

std::vector<platform::Document*> openDocuments(platform::DocumentController& controller)
{
    std::vector<platform::Document*> result;
    for (const auto& document : controller.documents())
        result.push_back(document.get());
    return result;
}

// Closes the edited documents one after another; the first that stays open ends the quit.
void closeEditedDocuments(platform::DocumentController& controller, std::function<void(bool)> completion)
{
    for (const auto& document : controller.documents()) {
        if (!document->isDocumentEdited())
            continue;
        auto* target = document.get();
        controller.closeDocument(*target, [&controller, completion](bool closed) {
            if (!closed) {
                completion(false);
                return;
            }
            closeEditedDocuments(controller, completion);
        });
        // Leaves the loop once a close is requested; the callback walks the list afresh, because
        // closing may change it. With A and C edited and B clean, A is closed first, then a new
        // walk skips B and reaches C.
        return;
    }
    completion(true);
}

} // namespace

std::vector<OrvaneDocument*> QuitGuard::documentsStillExporting(
    const std::vector<platform::Document*>& documents)
{
    std::vector<OrvaneDocument*> result;
    // A document of another type, or a null pointer, fails the cast and is left out.
    for (auto* document : documents)
        if (auto* orvane = dynamic_cast<OrvaneDocument*>(document); orvane && orvane->hasBackgroundWork())
            result.push_back(orvane);
    return result;
}

std::optional<platform::Alert> QuitGuard::exportingAlert(const std::vector<std::string>& displayNames)
{
    if (displayNames.empty())
        return std::nullopt;
    platform::Alert alert;
    if (displayNames.size() == 1) {
        const std::string name
            = displayNames.front().empty() ? std::string("A document") : displayNames.front();
        alert.messageText = "\u201C";
        alert.messageText += name;
        alert.messageText += "\u201D is still exporting.";
    } else {
        alert.messageText = std::to_string(displayNames.size());
        alert.messageText += " documents are still exporting.";
    }
    alert.informativeText
        = "Quitting now abandons the export; some of its files may already have been written.";
    alert.style = platform::Alert::Style::warning;
    // The order matters: quitAnywayButton is index 1, and run treats an answer with another index
    // as Cancel.
    alert.buttons = {"Cancel", "Quit Anyway"};
    return alert;
}

void QuitGuard::run(platform::DocumentController& controller, platform::AlertPresenter& alerts,
    std::function<void(bool terminate)> completion)
{
    std::vector<std::string> names;
    for (auto* document : documentsStillExporting(openDocuments(controller)))
        names.push_back(document->displayName());
    auto alert = exportingAlert(names);
    if (!alert) {
        closeEditedDocuments(controller, std::move(completion));
        return;
    }
    alerts.present(
        *alert, nullptr, [&controller, completion = std::move(completion)](platform::AlertResponse response) {
            if (response.button != quitAnywayButton) {
                completion(false);
                return;
            }
            // Agreeing to abandon the exports does not skip the edited documents; they still go
            // through closing and can still stop the quit.
            closeEditedDocuments(controller, completion);
        });
}

} // namespace OrvaneAppKit
