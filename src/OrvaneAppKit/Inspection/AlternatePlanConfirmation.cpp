/*
 * Applies a plan that changes alternates, either at once or after the user has answered an alert.
 * Only a plan that deletes edited alternates leads to the question. The answer arrives through a
 * callback that either applies the plan or refreshes the inspector, so the caller can't count on
 * the change being made when the call returns.
 */
#include "OrvaneAppKit/Inspection/AlternatePlanConfirmation.h"

#include "OrvaneAppKit/Inspection/InspectorServices.h"
#include "OrvaneAppKit/Inspection/SelectionProxy.h"
#include "OrvaneAppKit/StructureCommands/AlternateChangePlanner.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "platform/ui/Alert.h"

#include <memory>

namespace OrvaneAppKit {

// Expects at least one name; an empty list would take the plural branch and ask about 0
// alternates.
platform::Alert alternateDeletionAlert(const std::vector<std::string>& names, bool hasOutsideDependents)
{
    platform::Alert alert;
    alert.style = platform::Alert::Style::warning;
    if (names.size() == 1) {
        alert.messageText = "Delete the edited alternate \u201c" + names.front() + "\u201d?";
        alert.informativeText = "You have drawn in this alternate; its artwork will be deleted.";
    } else {
        alert.messageText = "Delete " + std::to_string(names.size()) + " edited alternates?";
        std::string joined;
        for (const auto& name : names)
            joined += (joined.empty() ? "" : ", ") + name;
        alert.informativeText = "You have drawn in " + joined + "; their artwork will be deleted.";
    }
    if (hasOutsideDependents)
        alert.informativeText += " Proxies elsewhere will fall back to the primary alternate.";
    // The order matters: the answer is read by index, so "Delete" must stay at 1.
    alert.buttons = {"Cancel", "Delete"};
    return alert;
}

void confirmAndApplyAlternatePlan(
    const AlternateChangePlan& plan, OrvaneViewModel& viewModel, const std::string& actionName)
{
    if (plan.editedDeletions.empty()) {
        AlternateChangePlanner(viewModel).apply(plan, actionName);
        return;
    }
    std::vector<std::string> names;
    for (const auto& alternate : plan.editedDeletions)
        names.push_back(alternateDisplayName(*alternate));
    const auto alert = alternateDeletionAlert(names, !plan.outsideDependents.empty());
    auto& services = InspectorServices::shared();
    // The answer may come after the view model has gone; then there is nothing left to change.
    auto answered = [plan, actionName, weak = viewModel.weak_from_this()](platform::AlertResponse response) {
        // The callback holds its own copies of the plan and the action name, since the caller's
        // references may have ended by the time of the answer. The view model must be owned by a
        // shared pointer, or this lock gives nothing.
        auto alive = weak.lock();
        if (alive && response.button == 1) {
            AlternateChangePlanner(*alive).apply(plan, actionName);
            return;
        }
        // Reached for every answer but Delete, and also when the view model has gone.
        auto& proxy = SelectionProxy::shared();
        proxy.refresh(SelectionProxy::allKeys());
    };
    if (!services.alerts) {
        // With no alert service, a default response goes through the same callback, so both ways
        // share one path.
        answered(platform::AlertResponse {});
        return;
    }
    const void* window = services.windowShowing ? services.windowShowing(viewModel) : nullptr;
    services.alerts->present(alert, window, std::move(answered));
}

} // namespace OrvaneAppKit
