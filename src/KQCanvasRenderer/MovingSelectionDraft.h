// The picture of the selection drawn ahead of a move: recorded on the main thread after the press,
// its pixels drawn on a thread of its own, so that the first step of a move finds it drawn when
// nothing has changed since (see MovingSelectionLayer). Only the recorded list goes to that thread;
// the members' references to the engine's items stay with the draft, on the main thread.
#pragma once

#include "KQCanvasRenderer/DisplayList.h"
#include "KQCanvasRenderer/MovingSelectionLayer.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/Rect.h"

#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <unordered_set>
#include <vector>

namespace KQCanvasRenderer {

class MovingSelectionDraft {
public:
    // A picture of the members before its pixels: their drawing, recorded into a list the size of
    // region (device pixels, frame default space), with what MovingSelectionLayer keeps of them.
    struct Recording {
        std::vector<MovingSelectionLayer::Member> members;
        std::unordered_set<const KQCanvasCore::LayoutItem*> addresses;
        MovingSelectionLayer::Stacking stacking;
        std::unique_ptr<DisplayList> drawing;
        platform::Rect region;
        // The members' joint bounds on the canvas.
        platform::Rect canvasBounds;
    };
    // The recording's pixels, drawn on the calling thread (and the pool's free hands); none when
    // no bitmap of its size can be made.
    static std::optional<platform::Image> rasterise(const DisplayList& drawing);

    // Starts drawing the recording's pixels on a thread of its own: the user waits for them, and a
    // pool busy with compiles would hold them back; the bands still spread over the pool's free
    // hands.
    MovingSelectionDraft(const MovingSelectionLayer::Key& key, Recording recording);
    // Waits for a draw under way; its pixels are lost.
    ~MovingSelectionDraft();
    MovingSelectionDraft(const MovingSelectionDraft&) = delete;
    MovingSelectionDraft& operator=(const MovingSelectionDraft&) = delete;

    // The view and the canvas as the recording found them, without a gesture.
    const MovingSelectionLayer::Key& key() const { return m_key; }
    // Whether the pixels are drawn (or failed to be).
    bool isDrawn() const;

    // The recording, but for its list, and its pixels, once: waits for the draw to end. None when
    // the pixels cannot be drawn.
    struct Picture {
        Recording recording;
        platform::Image image;
    };
    std::optional<Picture> take();

private:
    MovingSelectionLayer::Key m_key;
    // The recording but its list, which the drawing thread holds and lets go.
    Recording m_recording;
    // The thread's own until it sets m_drawn; read once it is joined.
    std::optional<platform::Image> m_image;
    std::atomic<bool> m_drawn {false};
    std::thread m_thread;
};

} // namespace KQCanvasRenderer
