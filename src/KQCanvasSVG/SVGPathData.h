// Reads SVG path data (the "d" attribute of a path) into an outline and writes outlines back as
// compact path data.
#pragma once

#include "KQCanvasCore/Geometry/Path.h"
#include "KQCanvasSVG/SVGPathDataError.h"

#include <optional>
#include <string>
#include <string_view>

namespace KQCanvasSVG {

struct SVGPathData {
    // The outline of the data with the given fill rule: lines and quadratics become cubics, arcs
    // become at most four cubics each, and subpaths without segments are dropped. An empty text
    // or one of separators only gives an empty path. Throws SVGPathDataError; nothing of the
    // partial path is returned.
    // A subpath closed right after its move ("M10 10 z") has no area and no segment, and is
    // dropped unless kept: round and square caps draw it, as a dot or a square, so a stroke with
    // them keeps it as one segment of zero length.
    enum class ZeroLengthSubpaths { drop, keep };
    static KQCanvasCore::Path parse(std::string_view text, KQCanvasCore::FillRule fillRule,
        ZeroLengthSubpaths zeroLength = ZeroLengthSubpaths::drop);

    // What SVG draws of data with an error: the segments read completely before it.
    struct Prefix {
        KQCanvasCore::Path path;
        // The first error; absent when the whole text read.
        std::optional<SVGPathDataError> error;

        friend bool operator==(const Prefix&, const Prefix&) = default;
    };
    static Prefix parsePrefix(std::string_view text, KQCanvasCore::FillRule fillRule,
        ZeroLengthSubpaths zeroLength = ZeroLengthSubpaths::drop);

    // "M", "L" for segments in a line's form (each control at an end), "C" for every other one
    // and "Z" for closed subpaths, commands packed without separators ("M0 0L10 0L10 10Z");
    // numbers through exactNumberText, so that the text reads back as the same path. Subpaths
    // without segments, and subpaths holding a point that is not finite, are left out.
    static std::string string(const KQCanvasCore::Path& path);
};

} // namespace KQCanvasSVG
