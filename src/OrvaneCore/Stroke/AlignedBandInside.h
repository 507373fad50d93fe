// Proofs about an aligned band's clip to the inside of its subpath, made without clipping: whether
// the clip leaves some of the inside open, and whether it covers the inside whole.
#pragma once

#include "OrvaneCore/Stroke/AlignedStrokeOutlines.h"

#include <memory>

namespace OrvaneCore {

// The proofs below about one member's clip to the inside of its subpath, made on one object so
// that what they all measure of the subpath (its distances, its winding, whether it is simple) is
// measured once.
class AlignedBandInside {
public:
    AlignedBandInside(const AlignedStrokeMember& member, const AlignedStrokeSettings& settings);
    ~AlignedBandInside();
    AlignedBandInside(AlignedBandInside&&) noexcept;
    AlignedBandInside& operator=(AlignedBandInside&&) noexcept;

    // Whether the member's band, clipped to the inside of its subpath (one that neither crosses
    // nor runs along itself), shows to leave some of it open: a point inside lies farther from the
    // subpath than the band reaches, with room for how far the stroker's fits may stray. The clip
    // is then a ring of at least two pieces. False for bands clipped to the outside.
    bool clipLeavesInsideOpen();

    // The same, looking only at the middle of the inside (its centroid and the middle of its box):
    // far cheaper where the inside's farthest point lies elsewhere and no band leaves it open.
    bool clipLeavesMiddleOpen();

    // Whether the member's band as the stroker makes it leaves open, and clear of its edges by the
    // same room, a point inside that clipLeavesInsideOpen finds: the clip then keeps a hole there
    // for sure. Where an offset loop inside is small, the stroker's fit may close it altogether, so
    // a refusal taken without clipping asks this of the band it would otherwise clip.
    bool strokedBandLeavesInsideOpen();

    // Whether the member's band, clipped to the inside of its subpath (again one that neither
    // crosses nor runs along itself), shows to cover all of it: every point inside lies nearer the
    // subpath than the band reaches, with the same room. The clip is then the inside itself, one
    // piece. False for bands clipped to the outside.
    bool clipCoversInsideWhole();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace OrvaneCore
