// What the fillet warmer needs of the canvas it warms: the engine's inner-fillet store, the weight
// it shows, and its shape items in engine order, each able to state its fillet input at a weight
// exactly as it would when drawing.
#pragma once

#include "KQFile/ModelID.h"
#include "OrvaneAppKit/CompileStore/InnerFilletsStore.h"
#include "OrvaneCore/Values/Weight.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace OrvaneCore {
class ShapeModel;
}

namespace OrvaneAppKit {

struct InnerFilletsCandidate {
    using Input = std::pair<InnerFilletsKey, InnerFilletsStore::Solve>;

    std::shared_ptr<OrvaneCore::ShapeModel> model;
    // The item's parent on the canvas is a group or clip container.
    bool insideContainer = false;
    // The key and the solve of the item's input for the presentation at that weight.
    std::function<std::optional<Input>(OrvaneCore::Weight)> input;
};

class InnerFilletsWarmSource {
public:
    virtual ~InnerFilletsWarmSource() = default;

    // Lives as long as the layout engine; the warmer holds it weakly.
    virtual std::shared_ptr<InnerFilletsStore> innerFilletsStore() const = 0;
    virtual OrvaneCore::Weight displayedWeight() const = 0;
    // The engine's plain shape items whose model still exists, in engine order.
    virtual std::vector<InnerFilletsCandidate> innerFilletCandidates() const = 0;
};

} // namespace OrvaneAppKit
