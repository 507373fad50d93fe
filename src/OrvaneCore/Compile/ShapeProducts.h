// The expensive geometry of one shape, computed once per product key for the three master weights:
// its placed fill outlines and centrelines, its stroke band, the band merged with the fill, its
// knockout moat, and the warnings that arose on the way. Created complete and never changed, so one
// object is shared by the cache and by every compile, on any thread.
#pragma once

#include "KQCanvasCore/Geometry/Path.h"
#include "OrvaneCore/Compile/ShapeProductKey.h"
#include "OrvaneCore/Stroke/StrokeOutlines.h"
#include "OrvaneCore/Values/PerWeight.h"
#include "platform/graphics/GraphicsPath.h"

#include <optional>
#include <string>
#include <vector>

namespace OrvaneCore {

struct ShapeProducts {
    // The fill outline at each weight with the shape's transform applied; also the stroke's
    // centreline, so present even when the fill paints nothing.
    PerWeight<platform::GraphicsPath> geometryByWeight;
    // The same outlines read as non-zero paths: what strokes and moats follow.
    PerWeight<KQCanvasCore::Path> centrelineByWeight;
    // The stroke band with its fillet wedges; absent without a stroke.
    std::optional<OutlinesByWeight> strokeOutlines;
    // Fill and band as one outline; absent unless asked for and possible.
    std::optional<OutlinesByWeight> mergedFillAndBand;
    // The region the knockout clears around the ink; absent unless a moat was wanted.
    std::optional<OutlinesByWeight> moatPaths;
    std::vector<std::string> moatWarnings;
    std::vector<std::string> strokeWarnings;
    std::vector<std::string> mergeWarnings;
    // Fillet wedges were appended to the band: ink a plain stroke of the centreline would not draw.
    bool strokeReceivedWedges = false;

    // Whether each outline set has one sequence of element kinds at every weight. Worked out once
    // with the products, so that a warm compile does not scan every outline again to learn it;
    // false only costs that scan, so products made elsewhere may leave it so.
    struct SharedStructure {
        bool geometry = false;
        bool strokeOutlines = false;
        bool mergedFillAndBand = false;
        bool moatPaths = false;
        friend bool operator==(const SharedStructure&, const SharedStructure&) = default;
    };
    SharedStructure sharedStructure {};

    // A copy moved by (dx, dy): every path copied through the translation, centrelines read again
    // from the moved outlines, warnings and shared structures unchanged.
    ShapeProducts translated(double dx, double dy) const;
};

// The products of the shape the key describes; a pure function of the key, run on any thread.
// The stroker is built from the key's context.
ShapeProducts computeShapeProducts(const ShapeProductKey& key);

} // namespace OrvaneCore
