// The grips of a node path open for editing: one on every node, and one on each control point of
// a selected node. Their ids depend only on the node (and side), so they survive geometry
// replacements during a drag.
#pragma once

#include "KQCanvasCore/Layout/Handle.h"
#include "KQCanvasPaths/ControlSide.h"
#include "platform/foundation/UUID.h"

#include <functional>

namespace OrvaneAppKit {

// Which control point of which node a control handle stands for.
struct ControlHandleKey {
    // Node and side together are the identity; a node has two control points, so the node alone
    // would not tell them apart.
    platform::UUID anchorID;
    KQCanvasPaths::ControlSide side;
    friend bool operator==(const ControlHandleKey&, const ControlHandleKey&) = default;
};

} // namespace OrvaneAppKit

// Lets the key be used in unordered containers. It has to stay in step with the key's equality: a
// field added to the key is compared automatically but is not hashed until it is added here.
template<> struct std::hash<OrvaneAppKit::ControlHandleKey> {
    std::size_t operator()(const OrvaneAppKit::ControlHandleKey& key) const noexcept
    {
        const std::size_t id = std::hash<platform::UUID> {}(key.anchorID);
        // The side changes the added term by 1, so the two control handles of one node get
        // different hashes.
        return id
            ^ (static_cast<std::size_t>(key.side == KQCanvasPaths::ControlSide::in ? 0 : 1) + 0x9e3779b9
                + (id << 6) + (id >> 2));
    }
};

namespace OrvaneAppKit {

// A snapshot of one node: position and selection are copied in when the handle is made, and it
// does not look the node up again. After the path or selection changes, new values have to be
// supplied.
class AnchorHandle final : public KQCanvasCore::Handle {
public:
    AnchorHandle(platform::UUID anchorID, platform::Point anchorPosition, bool selected)
        : anchorID(anchorID)
        , anchorPosition(anchorPosition)
        , selected(selected)
    {
    }

    KQCanvasCore::HandleID id() const override { return anchorID; }
    platform::Point position() const override { return anchorPosition; }
    KQCanvasCore::HandleStyle style() const override
    {
        // A filled circle marks a selected node, an open one the others.
        return selected ? KQCanvasCore::HandleStyle::circleFilled : KQCanvasCore::HandleStyle::circle;
    }
    KQCanvasCore::HandleVisibility visibility() const override
    {
        return KQCanvasCore::HandleVisibility::always;
    }
    bool isSelected() const override { return selected; }
    std::optional<KQCanvasCore::CursorType> cursor() const override
    {
        return KQCanvasCore::CursorType::make(KQCanvasCore::CursorType::Kind::move);
    }

    platform::UUID anchorID;
    platform::Point anchorPosition;
    bool selected = false;
};

// A snapshot of one control point, placed at the control point and not at its node.
class ControlHandle final : public KQCanvasCore::Handle {
public:
    using Key = ControlHandleKey;

    ControlHandle(platform::UUID anchorID, KQCanvasPaths::ControlSide side, platform::Point controlPosition)
        : anchorID(anchorID)
        , side(side)
        , controlPosition(controlPosition)
    {
    }

    // The id is built from the pair, while AnchorHandle uses the bare node identifier, so a node's
    // own grip and its control grips can be told apart.
    KQCanvasCore::HandleID id() const override { return Key {anchorID, side}; }
    platform::Point position() const override { return controlPosition; }
    KQCanvasCore::HandleStyle style() const override { return KQCanvasCore::HandleStyle::diamond; }
    KQCanvasCore::HandleVisibility visibility() const override
    {
        return KQCanvasCore::HandleVisibility::always;
    }
    // Selection belongs to the node, so a control grip never reports itself selected.
    bool isSelected() const override { return false; }
    std::optional<KQCanvasCore::CursorType> cursor() const override
    {
        return KQCanvasCore::CursorType::make(KQCanvasCore::CursorType::Kind::crosshair);
    }

    platform::UUID anchorID;
    KQCanvasPaths::ControlSide side;
    platform::Point controlPosition;
};

} // namespace OrvaneAppKit
