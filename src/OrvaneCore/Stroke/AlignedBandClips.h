// The clipping route of inside and outside strokes: each weight's band two widths wide cut with its
// filled subpath, kept only when every weight's clip stays near its exact-boundary band's area.
#pragma once

#include "KQCanvasCore/Geometry/Path.h"
#include "OrvaneCore/Stroke/AlignedStrokeOutlines.h"
#include "platform/graphics/GraphicsPath.h"

#include <functional>
#include <optional>
#include <vector>

namespace OrvaneCore {

// The members' bands cut with their filled subpaths, each kept with the exact-boundary band whose
// area it must not exceed by much. Resolving an exact band's boundary costs about as much as a
// clip, so checking the areas is a step of its own, which the caller takes only for clipped bands
// it has not already turned down.
class AlignedBandClips {
public:
    // The clip of every member, in member order; empty for no members; none when one member cannot
    // be clipped (see the routes' documentation in the source). The members are clipped side by
    // side under a concurrent loop scope.
    static std::optional<AlignedBandClips> of(
        const std::vector<AlignedStrokeMember>& members, const AlignedStrokeSettings& settings);

    // One member's band cut with its filled subpath, and the exact-boundary band its area is
    // checked against.
    struct Clip {
        KQCanvasCore::Path clipped;
        KQCanvasCore::Path band;
    };

    const std::vector<platform::GraphicsPath>& outlines() const { return m_outlines; }

    // These clips followed by the other's.
    void append(AlignedBandClips&& other);

    // Whether every clip kept no more than a little over its exact band's area; checked side by
    // side under a concurrent loop scope.
    bool matchExactBands() const;

private:
    std::vector<Clip> m_clips;
    std::vector<platform::GraphicsPath> m_outlines;
};

// The clipped band of every member, in member order, as AlignedBandClips gives them once their
// areas have been checked; none when one member fails or when `refuses` is given and returns true
// for the clipped bands, which it sees before the area checks run.
std::optional<std::vector<platform::GraphicsPath>> alignedSubpathStrokeOutlines(
    const std::vector<AlignedStrokeMember>& members, const AlignedStrokeSettings& settings,
    const std::function<bool(const std::vector<platform::GraphicsPath>&)>& refuses = {});

// The band two widths wide that a member's clip cuts with its filled subpath. The stroker fits its
// offsets far more loosely than the weld distance, so the pieces it makes within a fraction of its
// tolerance of where they start are noise; left in, they lie along their neighbours and the clip
// spends most of its time searching crossings among them.
KQCanvasCore::Path centredBandToClip(
    const AlignedStrokeMember& member, const AlignedStrokeSettings& settings);

} // namespace OrvaneCore
