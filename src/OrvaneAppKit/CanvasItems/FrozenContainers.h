// Whether gestures may change objects (isFrozen), asked of many objects in turn while nothing
// changes the document, as a drop asks it of every item it writes back: what the containers above
// an object and its layer say is kept for the links the object names, so that thousands of shapes
// on one layer or in one group resolve the chain above them once rather than each.
#pragma once

#include "KQFile/ModelID.h"

#include <cstddef>
#include <optional>

namespace OrvaneCore {
class CanvasChildModel;
}

namespace OrvaneAppKit {

class FrozenContainers {
public:
    // isFrozen(object), for as long as no object's lock, visibility or links change.
    bool isFrozen(const OrvaneCore::CanvasChildModel& object);

    // How many chains above an object were walked in the process so far, by any memo.
    static std::size_t chainsWalked();

private:
    // The links an object names, which alone tell what the chain above it says.
    struct Links {
        std::optional<KQFile::ModelID> layer;
        std::optional<KQFile::ModelID> group;
        std::optional<KQFile::ModelID> mask;
    };
    static bool names(const OrvaneCore::CanvasChildModel& object, const Links& links);

    // The links last asked of, and whether their chain is frozen.
    std::optional<Links> m_links;
    bool m_chainFrozen = false;
};

} // namespace OrvaneAppKit
