// Where a binding's item belongs, as its parent closure answers: a container of the engine, the
// default layer, no change, or a parent whose item does not exist yet, in which case the binding
// hands its retry to the park function.
#pragma once

#include "platform/foundation/UUID.h"

#include <functional>
#include <variant>

namespace KQCanvasModelSync {

struct SyncParent {
    using Retry = std::function<void()>;
    using Park = std::function<void(Retry)>;

    struct EngineContainer {
        platform::UUID id;
    };
    struct Pending {
        Park park;
    };
    struct DefaultLayer { };
    struct Unchanged { };

    std::variant<EngineContainer, Pending, DefaultLayer, Unchanged> value;

    static SyncParent engineContainer(platform::UUID id) { return {EngineContainer {id}}; }
    static SyncParent pending(Park park) { return {Pending {std::move(park)}}; }
    static SyncParent defaultLayer() { return {DefaultLayer {}}; }
    static SyncParent unchanged() { return {Unchanged {}}; }
};

} // namespace KQCanvasModelSync
