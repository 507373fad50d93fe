// Answers many point-inside and winding-number questions against one fixed set of closed outlines:
// the plane is cut into horizontal rows, each listing the segments that reach into it, so that a
// query looks at one row only.
#pragma once

#include "KQCanvasCore/Geometry/Subpath.h"
#include "platform/graphics/FillRule.h"
#include "platform/graphics/SegmentRows.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace OrvaneCore {

class PointInPathIndex {
public:
    static constexpr std::size_t maximumRows = 8192;

    // Every subpath counts as closed. Segments with a coordinate that is not finite are left out,
    // so that no row number is ever computed from one.
    explicit PointInPathIndex(const std::vector<KQCanvasCore::Subpath>& subpaths);
    // The index of one loop, without a list made to hold it.
    explicit PointInPathIndex(const KQCanvasCore::Subpath& loop);

    bool contains(platform::Point point, platform::FillRule rule) const;
    // The winding that contains() tests under the non-zero rule. What a loop adds to it depends on
    // that loop and the point alone, so indices over parts of a set of loops give windings that
    // add up to the whole set's.
    int rayWinding(platform::Point point) const;
    int windingNumber(platform::Point point) const;
    // Cuts every segment into its y-monotone pieces once, for an index that is to answer many
    // windingNumber questions; the answers stay the same.
    void prepareWindings();

    // The signed number of times the segment crosses the ray from the point towards increasing x.
    static int windingContribution(const KQCanvasCore::CubicSegment& segment, platform::Point point);

    std::size_t rowCount() const { return rows_.rowCount(); }
    // How many entries the rows hold together, a segment once for each row it reaches.
    std::size_t listedEntries() const { return rows_.listedCount(); }
    double minY() const { return rows_.low(); }
    double rowHeight() const { return rows_.rowHeight(); }

private:
    PointInPathIndex(const KQCanvasCore::Subpath* loops, std::size_t count);

    // windingContribution for a point the segment's control box does not settle, cut into the
    // segment's monotone pieces; the index has already tested its entries' boxes.
    static int piecesContribution(const KQCanvasCore::CubicSegment& segment, platform::Point point);

    // A y-monotone piece of a segment with what the winding test reads of its x extent.
    struct WindingPiece {
        KQCanvasCore::CubicSegment piece;
        double minX = 0;
        double maxX = 0;
        // How fast x can change along the piece, and the larger magnitude of its x extent.
        double speed = 0;
        double extent = 0;

        static WindingPiece of(const KQCanvasCore::CubicSegment& piece);
    };
    // The signed crossing of the ray from the point with one piece.
    static int pieceContribution(const WindingPiece& piece, platform::Point point);

    // A segment of one loop with the y extent of its control points, bare and widened for the rows.
    struct Entry {
        // What a query reads of every entry in its row comes first, the curve after.
        double lowY = 0;
        double highY = 0;
        double hullLowY = 0;
        double hullHighY = 0;
        // The x extent of the control points, and the margin the winding test widens it by.
        double hullLowX = 0;
        double hullHighX = 0;
        double xMargin = 0;
        std::size_t loop = 0;
        // The entry's pieces in windingPieces_, once prepareWindings has cut them.
        std::size_t firstPiece = 0;
        std::size_t pieceCount = 0;
        KQCanvasCore::CubicSegment segment;
    };

    // The signed and the plain count of the ray's crossings with the runs of the point's row; none
    // for a point outside the rows.
    std::pair<int, int> rayCounts(platform::Point point) const;

    // All loops' segments, loop after loop, each loop in its own order.
    std::vector<Entry> entries_;
    std::vector<WindingPiece> windingPieces_;
    // Each row lists the numbers of its entries in the order of entries_.
    platform::SegmentRows<std::size_t> rows_;
    // Every loop's segments join end to end; the rows then list only the segments whose control box
    // reaches into them, without the margin that the runs of loops with gaps need.
    bool chained_ = false;
};

} // namespace OrvaneCore
