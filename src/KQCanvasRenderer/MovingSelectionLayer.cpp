/*
 * Decides for each frame of a drag whether the bitmap drawn earlier still shows the moved items,
 * and where it goes. keep stores the picture, and each place then tests it in turn: the key, the
 * members' movement, and whether its edges still cover the frame. When a test fails the picture is
 * dropped, so place returning none leaves the layer empty for the next keep. Dropping a large
 * picture only parks it in m_letGo, until releaseLetGo or a second large one sends it to the task
 * pool.
 */
#include "KQCanvasRenderer/MovingSelectionLayer.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/SiblingParentTransforms.h"
#include "platform/foundation/TaskPool.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace KQCanvasRenderer {

namespace {

// Leaves tx and ty out, since a move changes them; membersFollowed compares those with the offset.
bool sameLinearPart(const platform::AffineTransform& a, const platform::AffineTransform& b)
{
    constexpr double tolerance = 1e-9;
    return std::abs(a.a - b.a) <= tolerance && std::abs(a.b - b.b) <= tolerance
        && std::abs(a.c - b.c) <= tolerance && std::abs(a.d - b.d) <= tolerance;
}

bool sameSize(const platform::Size& a, const platform::Size& b)
{
    // Relative above a length of 1 and absolute below it: a width of 5,000 may differ by 0.000005.
    constexpr double tolerance = 1e-9;
    return std::abs(a.width - b.width) <= tolerance * std::max(1.0, std::abs(a.width))
        && std::abs(a.height - b.height) <= tolerance * std::max(1.0, std::abs(a.height));
}

} // namespace

std::optional<MovingSelectionLayer::Placement> MovingSelectionLayer::place(
    const Key& key, platform::Point moveOffset, const KQCanvasCore::BaseLayoutEngine& engine)
{
    if (key.gesture != m_gesture)
        endGesture();
    // Set after endGesture, which clears it.
    m_gesture = key.gesture;
    if (!m_picture)
        return std::nullopt;
    Picture& picture = *m_picture;
    // The exclusions survive here, because the gesture is still the same one.
    if (!(picture.key == key)) {
        forget();
        return std::nullopt;
    }
    // Counted from when the picture was drawn, not from the gesture's start: drawn at 30 and now
    // at 50, it moves by 20.
    const platform::Point offset {moveOffset.x - picture.moveOffset.x, moveOffset.y - picture.moveOffset.y};
    // The engine's record tells at once that the members moved along since they were last looked
    // at, while it has seen nothing but steps translating all of them; otherwise each is looked at.
    const KQCanvasCore::TranslationRecord& record = engine.translationRecord();
    // A copy, because picture.followed is reset below while the earlier answer is still needed.
    const std::optional<Picture::Followed> before = picture.followed;
    const bool sameEpoch = before && before->record.epoch == record.epoch;
    bool known = false;
    if (sameEpoch && before->translated) {
        const platform::Point moved {
            record.offset.x - before->record.offset.x, record.offset.y - before->record.offset.y};
        // The record and the gesture must agree on the distance since the last look: if both went
        // from 40 to 45, no member is visited.
        const platform::Point asked {
            moveOffset.x - before->moveOffset.x, moveOffset.y - before->moveOffset.y};
        const double tolerance = 1e-7 * std::max({1.0, std::abs(asked.x), std::abs(asked.y)});
        known = std::abs(moved.x - asked.x) <= tolerance && std::abs(moved.y - asked.y) <= tolerance;
    }
    if (!known) {
        picture.followed.reset();
        if (!membersFollowed(picture, offset, engine)) {
            forget();
            return std::nullopt;
        }
        // Within one epoch the earlier answer stands, even a negative one, which has the members
        // looked at in every frame. Only a new epoch asks the record again, and only after
        // membersFollowed has found each member alive.
        const bool translated
            = sameEpoch ? before->translated : record.translates && recordTranslatesMembers(picture, engine);
        picture.followed = Picture::Followed {record, moveOffset, translated};
    }
    const platform::AffineTransform& device = key.deviceFromCanvas;
    // An offset is a distance, so only the linear part applies. At a scale of 2, an offset of 10.3
    // gives 20.6 and the bitmap moves 21 pixels.
    const double dx = std::round(device.a * offset.x + device.c * offset.y);
    const double dy = std::round(device.b * offset.x + device.d * offset.y);
    // What the picture left out, past its edges, must still lie outside the frame.
    const platform::Rect frame = platform::Rect::make(0, 0, key.pixelWidth, key.pixelHeight);
    // Moves the frame back instead of the picture forward. With dx at 150 the frame's left edge
    // falls at -150, so a picture starting at -128 fails if members reach past its edge. Members
    // wholly outside the frame need no pixels, and the picture stays.
    const platform::Rect reach = picture.canvasBounds.applying(device).intersection(frame.offsetBy(-dx, -dy));
    if (!reach.isNull() && !picture.rect.contains(reach)) {
        forget();
        return std::nullopt;
    }
    // The pointers lead into m_picture and hold only until it is dropped or replaced. The bitmap's
    // place is rounded to pixels, the canvas bounds are not.
    return Placement {&picture.addresses, &picture.image, picture.rect.offsetBy(dx, dy),
        picture.canvasBounds.offsetBy(offset.x, offset.y), &picture.stacking, offset};
}

bool MovingSelectionLayer::membersFollowed(
    const Picture& picture, platform::Point offset, const KQCanvasCore::BaseLayoutEngine& engine)
{
    // The loop goes on after a failure, so that one pass excludes every member that strayed and
    // the next picture does not fail on them one by one.
    bool followed = true;
    KQCanvasCore::SiblingParentTransforms parents(engine);
    for (const Member& member : picture.members) {
        const std::shared_ptr<const KQCanvasCore::LayoutItem> item = member.item.lock();
        // A destroyed or hidden item makes the picture stale without being excluded.
        if (!item || item->isHidden()) {
            followed = false;
            continue;
        }
        const platform::Rect frame = item->frame();
        const platform::AffineTransform now
            = platform::AffineTransform::translation(frame.origin.x, frame.origin.y)
                  .concatenating(engine.ownTransform(*item).concatenating(parents.of(*item)));
        // A difference of two large coordinates carries their rounding error, so the tolerance
        // grows with the coordinate, not the offset: at 50,000 it is 0.005.
        const platform::Point moved {now.tx - member.transform.tx, now.ty - member.transform.ty};
        // Rounding in the move's arithmetic leaves differences in the last bits of a coordinate.
        const double tolerance = 1e-7 * std::max({1.0, std::abs(now.tx), std::abs(now.ty)});
        if (!sameLinearPart(now, member.transform) || !sameSize(frame.size, member.frameSize)
            || std::abs(moved.x - offset.x) > tolerance || std::abs(moved.y - offset.y) > tolerance) {
            m_excluded.insert(member.address);
            followed = false;
        }
    }
    return followed;
}

bool MovingSelectionLayer::recordTranslatesMembers(
    const Picture& picture, const KQCanvasCore::BaseLayoutEngine& engine)
{
    // The entries are each listed once, and the members were all found alive just now.
    std::size_t translated = 0;
    // Entries outside the picture are not counted, so they do no harm: with three members among
    // five entries the answer is yes, with two of the three it is no.
    const auto& items = engine.itemsByID();
    for (const platform::UUID& id : engine.translatedEntryIDs()) {
        if (const auto found = items.find(id);
            found != items.end() && picture.addresses.contains(found->second.get()))
            ++translated;
    }
    return translated == picture.addresses.size();
}

void MovingSelectionLayer::keep(const Key& key, platform::Point moveOffset, std::vector<Member> members,
    std::unordered_set<const KQCanvasCore::LayoutItem*> addresses, Stacking stacking, platform::Image image,
    const platform::Rect& rect, const platform::Rect& canvasBounds)
{
    // Without this the next place would take the gesture for a new one and drop the picture just
    // kept.
    m_gesture = key.gesture;
    // The values follow the order of Picture's fields, where stacking comes before addresses. With
    // followed empty, the first place looks at every member.
    m_picture.emplace(Picture {key, moveOffset, std::move(members), std::move(stacking), std::move(addresses),
        std::move(image), rect, canvasBounds, std::nullopt});
}

void MovingSelectionLayer::forget()
{
    // m_excluded and m_gesture stay, so the gesture's next picture can leave out the strayed
    // items.
    letGoOfPicture();
}

void MovingSelectionLayer::endGesture()
{
    letGoOfPicture();
    // The set holds bare addresses, which mean nothing once their items are gone, so it does not
    // outlast the gesture.
    m_excluded.clear();
    m_gesture = nullptr;
}

void MovingSelectionLayer::letGoOfPicture()
{
    if (!m_picture)
        return;
    // The picture of a large selection holds a reference and a box for each of thousands of
    // members, and letting go of them all was a good part of the drop's frame. They share nothing
    // with the main thread but their counts, which are atomic.
    if (m_picture->members.size() < membersReleasedElsewhere) {
        // Counted before the reset, which takes the list with it.
        m_membersReleasedInPlace += m_picture->members.size();
        m_picture.reset();
        return;
    }
    // m_letGo holds one picture; assigning over a waiting one would destroy its members on this
    // thread.
    releaseLetGo();
    m_letGo = std::exchange(m_picture, std::nullopt);
}

void MovingSelectionLayer::releaseLetGo()
{
    if (!m_letGo)
        return;
    // The exchange empties m_letGo at once, so a second call posts nothing, and the job owns the
    // picture alone.
    platform::TaskPool::shared().post(platform::TaskPriority::Background,
        [picture = std::exchange(m_letGo, std::nullopt)]() mutable { picture.reset(); });
}

} // namespace KQCanvasRenderer
