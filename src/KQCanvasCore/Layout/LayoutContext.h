// The description of one change reported by the layout engine: which kinds of engine state
// changed, open-ended custom reasons, and the batch of work that caused the change.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>

namespace KQCanvasCore {

struct LayoutChangeReason {
    std::string rawValue;

    static LayoutChangeReason textSelection() { return {"kqcanvas.textSelection"}; }

    friend bool operator==(const LayoutChangeReason&, const LayoutChangeReason&) = default;
};

struct LayoutChangeOrigin {
    std::string rawValue;

    friend bool operator==(const LayoutChangeOrigin&, const LayoutChangeOrigin&) = default;
};

} // namespace KQCanvasCore

template<> struct std::hash<KQCanvasCore::LayoutChangeReason> {
    std::size_t operator()(const KQCanvasCore::LayoutChangeReason& reason) const noexcept
    {
        return std::hash<std::string> {}(reason.rawValue);
    }
};

template<> struct std::hash<KQCanvasCore::LayoutChangeOrigin> {
    std::size_t operator()(const KQCanvasCore::LayoutChangeOrigin& origin) const noexcept
    {
        return std::hash<std::string> {}(origin.rawValue);
    }
};

namespace KQCanvasCore {

struct LayoutContext {
    bool selectionChanged = false;
    bool itemsModified = false;
    bool itemsAdded = false;
    bool itemsRemoved = false;
    bool selectionRectChanged = false;
    bool layersChanged = false;
    bool layerPropertiesChanged = false;
    bool itemLayerAssignmentsChanged = false;
    bool editingScopeChanged = false;
    bool canvasBoundsChanged = false;
    bool dragStateChanged = false;
    bool cursorInvalidated = false;
    std::unordered_set<LayoutChangeReason> customReasons;
    std::optional<LayoutChangeOrigin> origin;

    static const LayoutContext empty;

    // Flags are or-ed and reasons united; the receiver's origin stays when it has one.
    void merge(const LayoutContext& other);
    LayoutContext merging(const LayoutContext& other) const;

    friend bool operator==(const LayoutContext&, const LayoutContext&) = default;
};

inline const LayoutContext LayoutContext::empty {};

} // namespace KQCanvasCore
