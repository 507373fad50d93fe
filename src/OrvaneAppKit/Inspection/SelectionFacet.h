// The behaviour of one inspector key: how to read it from the frontmost document's view model,
// how to apply a value a control writes back (absent for read-only keys), and what to show when
// no document is frontmost (absent for nearly every key, which then follows the suffix rules).
// A facet table lists the keys of one family in their insertion order; each key's constant also
// names the undo step its setter records.
#pragma once

#include "OrvaneAppKit/Inspection/InspectorKey.h"
#include "OrvaneAppKit/Inspection/InspectorValue.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace OrvaneAppKit {

class OrvaneViewModel;

struct SelectionFacet {
    using Getter = std::function<InspectorValue(OrvaneViewModel&)>;
    using Setter = std::function<void(OrvaneViewModel&, const InspectorValue&)>;

    // What a write may change, and so which keys it refreshes beside those its own engine and
    // view-model notices ask for: the document (or the state around it), which keys of every
    // family read, not all of it announced by a notice; or state that only its own family reads.
    enum class WriteReach { everyFamily, ownFamily };

    Getter value;
    Setter setValue;
    std::optional<InspectorValue> noDocument;
    WriteReach writeReach = WriteReach::everyFamily;
};

using SelectionFacetTable = std::vector<std::pair<InspectorKey, SelectionFacet>>;

} // namespace OrvaneAppKit
