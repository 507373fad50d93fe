// The picture of a selection being dragged, kept while the drag only translates it: the selection
// and what follows it (their drawing, persistent outlines and selection outlines) are drawn once
// into a bitmap, and each later frame of the drag lays that bitmap where the move has put it,
// moved by whole device pixels, instead of drawing every moved shape again. What the picture
// holds must move by one offset and nothing else about the canvas may have changed; otherwise
// the frame draws everything as usual. The drop draws the shapes where they now are.
#pragma once

#include "KQCanvasCore/Layout/LayoutItem.h"
#include "KQCanvasCore/Layout/TranslationRecord.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Rect.h"
#include "platform/graphics/Size.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

namespace KQCanvasCore {
class BaseLayoutEngine;
}

namespace KQCanvasRenderer {

class MovingSelectionLayer {
public:
    // How far past the frame the picture reaches on each side, in device pixels: a drag that
    // brings in shapes from outside the frame finds them drawn until it has moved this far.
    static constexpr int margin = 128;

    // One item the picture carries, with where it was when the picture was drawn.
    struct Member {
        std::weak_ptr<const KQCanvasCore::LayoutItem> item;
        const KQCanvasCore::LayoutItem* address = nullptr;
        // Its render transform (placing its frame's own space on the canvas).
        platform::AffineTransform transform;
        platform::Size frameSize;
    };

    // What is drawn with the rest of the frame although it may lie over the members: an item drawn
    // after some of them, or in a translucent layer with them. Where the members, moved, meet it,
    // the picture laid over the frame would cover it.
    struct Overlying {
        std::weak_ptr<const KQCanvasCore::LayoutItem> item;
        // How many of the members, in drawing order, it is drawn above; all of them when it shares
        // a translucent layer with them.
        std::size_t above = 0;
    };
    // What the picture knows of the frame's drawing order, fixed while nothing but the move changes.
    struct Stacking {
        // The members' bounds on the canvas when the picture was drawn, in drawing order.
        std::vector<platform::Rect> memberBounds;
        std::vector<Overlying> overlying;
    };

    // What the frame in progress needs: the items it leaves out and the picture with the place
    // it goes (device pixels, frame default space: y up from the bottom-left).
    struct Placement {
        const std::unordered_set<const KQCanvasCore::LayoutItem*>* leftOut = nullptr;
        const platform::Image* image = nullptr;
        platform::Rect rect;
        // The members' joint bounds where they are now, on the canvas.
        platform::Rect canvasBounds;
        const Stacking* stacking = nullptr;
        // How far the members have moved on the canvas since the picture was drawn.
        platform::Point offset {0, 0};
    };

    // The gesture and the view a picture belongs to; any difference draws a new one. The change
    // count is the engine's drawingChangeCount; the view scale sets the outlines' widths.
    struct Key {
        const void* gesture = nullptr;
        std::uint64_t changeCount = 0;
        platform::AffineTransform deviceFromCanvas;
        int pixelWidth = 0;
        int pixelHeight = 0;
        double viewScale = 0;

        bool operator==(const Key&) const = default;
    };

    // Where the picture's members are now, when every member moved by the gesture's offset since
    // the picture was drawn and the canvas's drawing of everything else may stay: the picture's place
    // on the frame. None when the picture is stale; the members that did not follow the move are
    // then remembered, and left out of the next picture of the same gesture.
    // moveOffset is how far the gesture has moved its items on the canvas since it began.
    std::optional<Placement> place(
        const Key& key, platform::Point moveOffset, const KQCanvasCore::BaseLayoutEngine& engine);

    // Keeps a new picture of the members (their addresses the set of the members' own), drawn at
    // their places now into rect (device pixels, frame default space), with their joint bounds on
    // the canvas.
    void keep(const Key& key, platform::Point moveOffset, std::vector<Member> members,
        std::unordered_set<const KQCanvasCore::LayoutItem*> addresses, Stacking stacking,
        platform::Image image, const platform::Rect& rect, const platform::Rect& canvasBounds);
    // Forgets the picture, and at the end of a gesture what it learnt about the gesture.
    void forget();
    void endGesture();

    // A picture of at least this many members is destroyed on the task pool.
    static constexpr std::size_t membersReleasedElsewhere = 1024;
    // Has a large picture that forget or endGesture let go of destroyed on the task pool: called
    // once the frame is recorded, so that the pool's release of the members' references does not
    // contend with the frame's own use of the same items' counts.
    void releaseLetGo();
    // How many members of pictures let go of were released on the calling thread, over the
    // layer's life.
    std::size_t membersReleasedInPlace() const { return m_membersReleasedInPlace; }

    // Whether an item was found not to follow the selection during this gesture.
    bool isExcluded(const KQCanvasCore::LayoutItem* item) const { return m_excluded.contains(item); }

private:
    struct Picture {
        Key key;
        platform::Point moveOffset;
        std::vector<Member> members;
        Stacking stacking;
        std::unordered_set<const KQCanvasCore::LayoutItem*> addresses;
        platform::Image image;
        platform::Rect rect;
        platform::Rect canvasBounds;
        // When every member was last found to have followed the move: the engine's translation
        // record and the gesture's offset then. While the record's epoch stays and its steps
        // translate every member, the members have moved by the record's offset since, and by
        // nothing else.
        struct Followed {
            KQCanvasCore::TranslationRecord record;
            platform::Point moveOffset;
            bool translated = false;
        };
        std::optional<Followed> followed;
    };
    // Whether every member has moved by the offset since the picture was drawn, looking at each
    // where it is now; those that have not are remembered as excluded.
    bool membersFollowed(
        const Picture& picture, platform::Point offset, const KQCanvasCore::BaseLayoutEngine& engine);
    // Whether the steps of the translation record's epoch translate every member.
    static bool recordTranslatesMembers(const Picture& picture, const KQCanvasCore::BaseLayoutEngine& engine);
    // Forgets the picture, destroying a large one on the task pool.
    void letGoOfPicture();
    std::optional<Picture> m_picture;
    std::optional<Picture> m_letGo;
    std::size_t m_membersReleasedInPlace = 0;
    const void* m_gesture = nullptr;
    std::unordered_set<const KQCanvasCore::LayoutItem*> m_excluded;
};

} // namespace KQCanvasRenderer
