// What deleting an alternate from the variants sidebar means, and the confirmations it asks: a
// variant's primary alternate (or its only one) goes only with its whole variant and never in the
// primary variant; any other alternate goes on its own through an alternate change plan, with the
// whole variant offered beside it in a separate variant. The alert texts name the variant by its
// symbol name and warn about variants whose proxies show it. Main thread.
#pragma once

#include "OrvaneAppKit/StructureCommands/AlternateChangePlan.h"
#include "OrvaneAppKitWidgets/Namespace.h"
#include "platform/ui/Alert.h"

#include <string>
#include <vector>

namespace OrvaneAppKit {
class OrvaneViewModel;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

struct SidebarDeleteAction {
    enum class Kind { none, variantOnly, chooser };

    Kind kind = Kind::none;
    // variantOnly: how many alternates go with the variant.
    int alternateCount = 0;
    // chooser: the plan that removes the alternate on its own, its undo name and title, and
    // whether deleting the whole variant is offered beside it.
    AlternateChangePlan plan;
    std::string alternateTitle;
    std::string undoName;
    bool offersVariant = false;

    static SidebarDeleteAction of(OrvaneViewModel& viewModel, const OrvaneCore::AlternateModel& alternate);

    friend bool operator==(const SidebarDeleteAction&, const SidebarDeleteAction&) = default;
};

namespace SidebarDeleteAlerts {

// The text followed by the names of the variants holding proxies of this one, when there are any.
std::string withDependants(std::string text, const std::vector<std::string>& dependantNames);

// Buttons "Cancel", "Delete " + title and, when the variant is offered, "Delete All " + name.
platform::Alert chooser(const std::string& symbolName, const SidebarDeleteAction& action,
    const std::vector<std::string>& dependantNames);
// Buttons "Cancel" and "Delete" for fewer than two alternates, else "Delete All " + name.
platform::Alert wholeVariant(
    const std::string& symbolName, int alternateCount, const std::vector<std::string>& dependantNames);

} // namespace SidebarDeleteAlerts
} // namespace OrvaneAppKitWidgets

template<> struct std::hash<OrvaneAppKitWidgets::SidebarDeleteAction> {
    std::size_t operator()(const OrvaneAppKitWidgets::SidebarDeleteAction& action) const noexcept
    {
        return OrvaneCore::hashMembers(static_cast<int>(action.kind), action.alternateCount,
            action.alternateTitle, action.undoName, action.offersVariant);
    }
};
