// The boxes of the points of paths a frame adds, kept between frames: a shape that keeps its
// outline (a stroke's band, above all, which has hundreds of points) hands the same storage every
// frame, and scanning it point by point was most of what adding it to a frame cost.
#pragma once

#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/Rect.h"

#include <cstddef>
#include <optional>
#include <unordered_map>

namespace KQCanvasRenderer {

class HullBoxCache {
public:
    // Paths with fewer elements than this are scanned every time: looking them up costs about
    // what scanning them does.
    static constexpr std::size_t smallestKept = 24;

    // The box of every point of path, control points included; a null box for an empty path,
    // none when a point is not finite.
    static std::optional<platform::Rect> scan(const platform::GraphicsPath& path);

    // The same, worked out once for as long as frames in a row add the path's storage.
    std::optional<platform::Rect> box(const platform::GraphicsPath& path);

    // Forgets the boxes of paths not asked for since the last call: called once a frame. With
    // keepUnused, a frame that left some paths out for a while (a drag's, which lays a picture of
    // the moved shapes over the rest) keeps every box, for the frame that adds them again.
    void endFrame(bool keepUnused = false);
    std::size_t size() const { return m_boxes.size(); }
    // How many paths of at least smallestKept elements were scanned, for tests to see the reuse.
    std::size_t scannedCount() const { return m_scanned; }

private:
    struct Entry {
        // Keeps the storage, and so the address, from being reused for other elements.
        platform::GraphicsPath path;
        std::optional<platform::Rect> box;
        bool used = true;
    };
    std::unordered_map<const platform::PathElement*, Entry> m_boxes;
    std::size_t m_scanned = 0;
};

} // namespace KQCanvasRenderer
