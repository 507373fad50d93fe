// The behaviour of one inspector key: how to read it from the frontmost document's view model,
// how to apply a value a control writes back (absent for read-only keys), and what to show when
// no document is frontmost (absent for nearly every key, which then follows the suffix rules).
// A facet table lists the keys of one family in their insertion order; each key's constant also
// names the undo step its setter records.
#pragma once

#include "OrvaneAppKit/Inspection/InspectorFamilySet.h"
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

    Getter value;
    Setter setValue;
    std::optional<InspectorValue> noDocument;
    // The families a write to this key may change, where they are fewer than those its family
    // declares for all its writes (each family's *Keys.h); none means the family's.
    std::optional<InspectorFamilySet> writeReach = std::nullopt;
};

using SelectionFacetTable = std::vector<std::pair<InspectorKey, SelectionFacet>>;

} // namespace OrvaneAppKit
