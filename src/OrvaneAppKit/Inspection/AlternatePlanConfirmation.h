// Carries out a change of a variant's alternates, asking first when it deletes alternates the user
// has drawn in: "Cancel" (the default) keeps the model and puts the inspector back to what is
// stored, "Delete" applies the plan as one undo step under the given name.
#pragma once

#include "OrvaneAppKit/StructureCommands/AlternateChangePlan.h"

#include <string>
#include <vector>

namespace platform {
struct Alert;
}

namespace OrvaneAppKit {

class OrvaneViewModel;

// The question asked before deleting the named edited alternates.
platform::Alert alternateDeletionAlert(const std::vector<std::string>& names, bool hasOutsideDependents);

void confirmAndApplyAlternatePlan(
    const AlternateChangePlan& plan, OrvaneViewModel& viewModel, const std::string& actionName);

} // namespace OrvaneAppKit
