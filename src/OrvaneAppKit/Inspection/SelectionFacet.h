// The behaviour of one inspector key: how to read it from the frontmost document's view model,
// how to apply a value a control writes back (absent for read-only keys), and what to show when
// no document is frontmost (absent for nearly every key, which then follows the suffix rules).
// A facet table lists the keys of one family in their insertion order.
#pragma once

#include "OrvaneAppKit/Inspection/InspectorValue.h"

#include <functional>
#include <optional>
#include <string>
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
};

using SelectionFacetTable = std::vector<std::pair<std::string, SelectionFacet>>;

} // namespace OrvaneAppKit
