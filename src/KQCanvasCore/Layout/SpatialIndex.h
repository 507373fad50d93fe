// A uniform grid over the entries' rectangles that answers which identifiers may touch a query
// rectangle. Built once from its entries; entries that move afterwards are kept beside the grid
// until it is rebuilt, and entries that all moved by one offset keep their cells and are looked
// for at the query moved back by it. Answers are coarse (whole cells), and entries that cannot go
// into cells are offered to every query.
#pragma once

#include "platform/foundation/UUID.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Rect.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace KQCanvasCore {

class SpatialIndex {
public:
    struct CellRange {
        std::int64_t lower = 0;
        std::int64_t upper = 0;
        friend bool operator==(const CellRange&, const CellRange&) = default;
    };

    explicit SpatialIndex(const std::vector<std::pair<platform::UUID, platform::Rect>>& entries = {});

    // Each identifier at most once, in no particular order.
    std::vector<platform::UUID> query(const platform::Rect& rect) const;

    // Gives a placed entry a new rectangle; entries never placed, and unknown identifiers, are left
    // as they are (the former are offered to every query anyway).
    void move(const platform::UUID& id, const platform::Rect& rect);
    // How many entries have moved since the grid was built, other than by the common offset.
    std::size_t movedCount() const { return m_moved.size(); }
    // Brings the index up to the given entries, the same identifiers in the same order as it was
    // built from, without building the grid again: entries at their built place stay, entries that
    // moved by the offset the first moved entry shows keep their cells under that offset, and at
    // most movedLimit others are moved beside the grid. False, with nothing changed, when the
    // entries are not those it was built from or more than movedLimit moved otherwise; the caller
    // builds a new index then.
    bool refit(const std::vector<std::pair<platform::UUID, platform::Rect>>& entries, std::size_t movedLimit);
    // How many entries lie by the common offset from their built place, and that offset.
    std::size_t shiftedCount() const { return m_shiftedCount; }
    platform::Point shift() const { return m_shift; }
    // Moves the given entries on by the offset from where they lie, without asking for their
    // rectangles: the steps of a drag move the same entries again and again, so those lying by the
    // common offset stay in their cells under the offset grown by this one, and those kept beside
    // the grid move there. False, with nothing changed, unless the entries lying by the common
    // offset are exactly those given that are not kept beside the grid (or none lie by it yet);
    // the caller fits the index to the entries then. Identifiers never placed are passed over.
    bool translate(const std::vector<platform::UUID>& ids, platform::Point offset);
    // Looks the given identifiers up for a translate of them to come, so that the first step of a
    // drag finds them numbered as a later one does; moves nothing. False when one is given twice.
    bool readyTranslation(const std::vector<platform::UUID>& ids);
    // How many lists of identifiers translate and readyTranslation have looked up.
    std::size_t translationListsLookedUp() const { return m_translationListsLookedUp; }

    static std::optional<std::int64_t> cellCoordinate(double value, double cellSize);
    static bool isFinite(const platform::Rect& rect);

    double cellSize() const { return m_cellSize; }
    std::size_t occupiedCellCount() const { return m_cells.size(); }
    const std::vector<platform::UUID>& unplaceable() const { return m_unplaceable; }
    const std::vector<platform::UUID>& oversized() const { return m_oversized; }
    const std::optional<CellRange>& occupiedX() const { return m_occupiedX; }
    const std::optional<CellRange>& occupiedY() const { return m_occupiedY; }
    // The identifiers registered in one cell, in entry order.
    std::vector<platform::UUID> identifiers(std::int64_t column, std::int64_t row) const;

private:
    struct Cell {
        std::int64_t x = 0;
        std::int64_t y = 0;
        friend bool operator==(const Cell&, const Cell&) = default;
        friend auto operator<=>(const Cell&, const Cell&) = default;
    };
    // One occupied cell: its entries are m_cellEntries[begin, end), in entry order.
    struct CellSlot {
        Cell cell;
        std::uint32_t begin = 0;
        std::uint32_t end = 0;
    };

    template<typename Visit>
    void forEachCellIn(std::int64_t x0, std::int64_t x1, std::int64_t y0, std::int64_t y1, Visit visit) const;

    double m_cellSize = 1;
    std::vector<platform::UUID> m_ids;
    // Occupied cells sorted by column, then row.
    std::vector<CellSlot> m_cells;
    std::vector<std::uint32_t> m_cellEntries;
    std::vector<platform::UUID> m_unplaceable;
    std::vector<platform::UUID> m_oversized;
    std::optional<CellRange> m_occupiedX;
    std::optional<CellRange> m_occupiedY;
    // Filled on the first move: the entry number of each placed identifier.
    std::unordered_map<platform::UUID, std::uint32_t> m_entryOf;
    // A moved entry's present rectangle and the cells it would occupy in a rebuilt grid (none on a
    // side beyond the coordinate range), worked out once per move rather than at every query.
    struct Moved {
        platform::Rect rect;
        std::optional<std::int64_t> x0, x1, y0, y1;
    };
    // Entries whose grid cells are out of date, with their present places.
    std::unordered_map<std::uint32_t, Moved> m_moved;
    // Per entry, whether it is among m_moved: the grid walk asks for every entry it meets.
    std::vector<bool> m_isMoved;
    // What refit compares with: every identifier given, in order, with its entry number (none for
    // the unplaceable and oversized, which every query returns wherever they are), and each placed
    // entry's rectangle at the build.
    std::vector<platform::UUID> m_givenIDs;
    std::vector<std::uint32_t> m_givenEntries;
    std::vector<platform::Rect> m_builtRects;
    // Entries whose present place is their built one moved by m_shift, within m_shiftTolerance
    // (sums of coordinates may differ in their last bits); the query looks for them in their
    // built cells around the query moved back by the offset and grown by the tolerance.
    std::vector<bool> m_isShifted;
    std::size_t m_shiftedCount = 0;
    platform::Point m_shift;
    double m_shiftTolerance = 0;
    // The identifiers the last translate was given and their entry numbers: a drag gives the same
    // list at every step.
    std::vector<platform::UUID> m_translatedIDs;
    std::vector<std::uint32_t> m_translatedEntries;
    std::size_t m_translationListsLookedUp = 0;

    // Numbers every identifier on the first call.
    void numberEntries();
    // Makes ids the translated list, false when one is given twice.
    bool lookUpTranslated(const std::vector<platform::UUID>& ids);
};

} // namespace KQCanvasCore
