// Where each shape node of a captured alternate lies: its layer and the child indexes down to it
// through groups and clipping groups. A capture after a few shapes' values changed takes the
// earlier capture and replaces just those nodes, copying only the containers on the way down, so
// that it reads the changed shapes alone instead of every shape of the document.
#pragma once

#include "KQFile/ModelID.h"
#include "OrvaneCore/Compile/CompileSnapshot.h"
#include "OrvaneCore/Compile/IdentifierHash.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace OrvaneCore {

struct SnapshotShapeLocations {
    struct Location {
        std::uint32_t layer = 0;
        // The child's index in each container from the layer down, the shape's own last.
        std::vector<std::uint32_t> path;
        friend bool operator==(const Location&, const Location&) = default;
    };

    std::unordered_map<KQFile::ModelID, Location, IdentifierHash> shapes;

    // The places of the alternate's shapes; nothing when one of its nodes is placed by more than its
    // own node (a proxy, an adornment or a slash) or a shape lies in two places, where replacing
    // one node would not be the whole change.
    static std::optional<SnapshotShapeLocations> of(const SnapshotAlternate& alternate);

    // The alternate with the node at the location replaced by the shape; the containers around it
    // are copied, everything else is shared.
    static std::shared_ptr<const SnapshotAlternate> replacing(const SnapshotAlternate& alternate,
        const Location& location, std::shared_ptr<const SnapshotShape> shape);
};

} // namespace OrvaneCore
