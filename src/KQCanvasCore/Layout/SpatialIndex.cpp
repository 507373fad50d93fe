#include "KQCanvasCore/Layout/SpatialIndex.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace KQCanvasCore {

using platform::Rect;
using platform::UUID;

namespace {

constexpr std::int64_t maximumSpan = 64;
constexpr std::uint32_t notPlaced = UINT32_MAX;

void widen(std::optional<SpatialIndex::CellRange>& range, std::int64_t lower, std::int64_t upper)
{
    if (!range) {
        range = SpatialIndex::CellRange {lower, upper};
        return;
    }
    range->lower = std::min(range->lower, lower);
    range->upper = std::max(range->upper, upper);
}

// A query edge outside the grid's coordinate range falls back to the occupied range's end on its
// side.
std::int64_t clampedCoordinate(double value, double cellSize, const SpatialIndex::CellRange& occupied)
{
    if (auto coordinate = SpatialIndex::cellCoordinate(value, cellSize))
        return *coordinate;
    return value < 0 ? occupied.lower : occupied.upper;
}

} // namespace

std::optional<std::int64_t> SpatialIndex::cellCoordinate(double value, double cellSize)
{
    const double c = std::floor(value / cellSize);
    if (!(std::abs(c) <= 1e15))
        return std::nullopt;
    return static_cast<std::int64_t>(c);
}

bool SpatialIndex::isFinite(const Rect& rect)
{
    return std::isfinite(rect.minX()) && std::isfinite(rect.minY()) && std::isfinite(rect.maxX())
        && std::isfinite(rect.maxY());
}

SpatialIndex::SpatialIndex(const std::vector<std::pair<UUID, Rect>>& entries)
{
    if (entries.empty())
        return;

    double sum = 0;
    std::size_t counted = 0;
    for (const auto& [id, rect] : entries) {
        if (isFinite(rect) && rect.width() != 0 && rect.height() != 0) {
            sum += (rect.width() + rect.height()) / 2;
            ++counted;
        }
    }
    const double average = counted == 0 ? 64 : sum / static_cast<double>(counted);
    m_cellSize = std::max(average, 1.0);

    // (cell, entry) pairs, sorted by cell with entries kept in order, become one flat table
    // instead of a list per cell.
    struct Placed {
        Cell cell;
        std::uint32_t entry;
    };
    std::vector<Placed> placed;
    placed.reserve(entries.size() * 4);
    m_givenIDs.reserve(entries.size());
    m_givenEntries.reserve(entries.size());
    m_builtRects.reserve(entries.size());
    for (const auto& [id, rect] : entries) {
        m_givenIDs.push_back(id);
        m_givenEntries.push_back(notPlaced);
        std::optional<std::int64_t> x0, x1, y0, y1;
        if (isFinite(rect)) {
            x0 = cellCoordinate(rect.minX(), m_cellSize);
            x1 = cellCoordinate(rect.maxX(), m_cellSize);
            y0 = cellCoordinate(rect.minY(), m_cellSize);
            y1 = cellCoordinate(rect.maxY(), m_cellSize);
        }
        if (!x0 || !x1 || !y0 || !y1) {
            m_unplaceable.push_back(id);
            continue;
        }
        if (*x1 - *x0 > maximumSpan || *y1 - *y0 > maximumSpan) {
            m_oversized.push_back(id);
            continue;
        }
        const auto entry = static_cast<std::uint32_t>(m_ids.size());
        m_ids.push_back(id);
        m_builtRects.push_back(rect);
        m_givenEntries.back() = entry;
        for (std::int64_t x = *x0; x <= *x1; ++x) {
            for (std::int64_t y = *y0; y <= *y1; ++y)
                placed.push_back({Cell {x, y}, entry});
        }
        widen(m_occupiedX, *x0, *x1);
        widen(m_occupiedY, *y0, *y1);
    }
    std::stable_sort(
        placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.cell < b.cell; });
    m_cellEntries.reserve(placed.size());
    for (const Placed& p : placed) {
        if (m_cells.empty() || !(m_cells.back().cell == p.cell)) {
            const auto at = static_cast<std::uint32_t>(m_cellEntries.size());
            m_cells.push_back({p.cell, at, at});
        }
        m_cellEntries.push_back(p.entry);
        m_cells.back().end = static_cast<std::uint32_t>(m_cellEntries.size());
    }
}

std::vector<UUID> SpatialIndex::identifiers(std::int64_t column, std::int64_t row) const
{
    std::vector<UUID> result;
    forEachCellIn(column, column, row, row, [&](const CellSlot& slot) {
        for (std::uint32_t i = slot.begin; i < slot.end; ++i)
            result.push_back(m_ids[m_cellEntries[i]]);
    });
    return result;
}

template<typename Visit>
void SpatialIndex::forEachCellIn(
    std::int64_t x0, std::int64_t x1, std::int64_t y0, std::int64_t y1, Visit visit) const
{
    auto inRange = [&](const CellSlot& slot) {
        return slot.cell.x >= x0 && slot.cell.x <= x1 && slot.cell.y >= y0 && slot.cell.y <= y1;
    };
    // Sparse content spread far apart can make the span hold vastly more columns than there are
    // occupied cells; walking the occupied cells then gives the same answer for far less work.
    const double columns = static_cast<double>(x1) - static_cast<double>(x0) + 1;
    if (columns > static_cast<double>(m_cells.size())) {
        for (const CellSlot& slot : m_cells) {
            if (inRange(slot))
                visit(slot);
        }
        return;
    }
    for (std::int64_t x = x0; x <= x1; ++x) {
        auto slot = std::lower_bound(m_cells.begin(), m_cells.end(), Cell {x, y0},
            [](const CellSlot& a, const Cell& b) { return a.cell < b; });
        for (; slot != m_cells.end() && slot->cell.x == x && slot->cell.y <= y1; ++slot)
            visit(*slot);
    }
}

std::vector<UUID> SpatialIndex::query(const Rect& rect) const
{
    if (!isFinite(rect)) {
        std::vector<UUID> result = m_ids;
        result.insert(result.end(), m_oversized.begin(), m_oversized.end());
        result.insert(result.end(), m_unplaceable.begin(), m_unplaceable.end());
        return result;
    }

    // The always-returned entries first; an identifier given twice is still listed once.
    std::unordered_set<UUID> always(m_oversized.begin(), m_oversized.end());
    always.insert(m_unplaceable.begin(), m_unplaceable.end());
    std::vector<UUID> result(always.begin(), always.end());

    if (m_occupiedX && m_occupiedY) {
        std::vector<bool> seen(m_ids.size(), false);
        // Lists, once each, the entries of the occupied cells the area covers that `skip` leaves.
        const auto collect = [&](const Rect& area, const auto& skip) {
            const std::int64_t x0
                = std::max(clampedCoordinate(area.minX(), m_cellSize, *m_occupiedX), m_occupiedX->lower);
            const std::int64_t x1
                = std::min(clampedCoordinate(area.maxX(), m_cellSize, *m_occupiedX), m_occupiedX->upper);
            const std::int64_t y0
                = std::max(clampedCoordinate(area.minY(), m_cellSize, *m_occupiedY), m_occupiedY->lower);
            const std::int64_t y1
                = std::min(clampedCoordinate(area.maxY(), m_cellSize, *m_occupiedY), m_occupiedY->upper);
            if (x1 < x0 || y1 < y0)
                return;
            forEachCellIn(x0, x1, y0, y1, [&](const CellSlot& slot) {
                for (std::uint32_t i = slot.begin; i < slot.end; ++i) {
                    const std::uint32_t entry = m_cellEntries[i];
                    if (seen[entry] || skip(entry))
                        continue;
                    seen[entry] = true;
                    if (always.empty() || !always.contains(m_ids[entry]))
                        result.push_back(m_ids[entry]);
                }
            });
        };
        collect(rect, [&](std::uint32_t entry) {
            return (!m_moved.empty() && m_isMoved[entry]) || (m_shiftedCount > 0 && m_isShifted[entry]);
        });
        if (m_shiftedCount > 0) {
            // A shifted entry touches the query where its built place touches the query moved
            // back; the tolerance keeps the answer a superset of the exact one.
            const Rect back
                = Rect::make(rect.minX() - m_shift.x, rect.minY() - m_shift.y, rect.width(), rect.height())
                      .insetBy(-m_shiftTolerance, -m_shiftTolerance);
            collect(back, [&](std::uint32_t entry) { return !m_isShifted[entry]; });
        }
    }
    // Moved entries answer by the cells they would occupy in a rebuilt grid of the same cell size.
    if (!m_moved.empty()) {
        auto cell = [&](double value) { return cellCoordinate(value, m_cellSize); };
        const auto qx0 = cell(rect.minX()), qx1 = cell(rect.maxX()), qy0 = cell(rect.minY()),
                   qy1 = cell(rect.maxY());
        for (const auto& [entry, moved] : m_moved) {
            if (!always.empty() && always.contains(m_ids[entry]))
                continue;
            // An edge beyond the coordinate range reaches to that side's end.
            const bool overlapsX
                = (!moved.x0 || !qx1 || *moved.x0 <= *qx1) && (!qx0 || !moved.x1 || *qx0 <= *moved.x1);
            const bool overlapsY
                = (!moved.y0 || !qy1 || *moved.y0 <= *qy1) && (!qy0 || !moved.y1 || *qy0 <= *moved.y1);
            if (!isFinite(moved.rect) || (overlapsX && overlapsY))
                result.push_back(m_ids[entry]);
        }
    }
    return result;
}

bool SpatialIndex::refit(const std::vector<std::pair<UUID, Rect>>& entries, std::size_t movedLimit)
{
    if (entries.size() != m_givenIDs.size())
        return false;
    const double tolerance = m_cellSize * 1e-6;
    auto near = [&](double a, double b) { return std::abs(a - b) <= tolerance; };
    // The offset of an entry that moved without changing its size: a container that grew around
    // what moved in it is no translation.
    auto offsetOf = [&](const Rect& now, const Rect& built) -> std::optional<platform::Point> {
        const platform::Point offset {now.minX() - built.minX(), now.minY() - built.minY()};
        if (!std::isfinite(offset.x) || !std::isfinite(offset.y) || !near(now.maxX(), built.maxX() + offset.x)
            || !near(now.maxY(), built.maxY() + offset.y))
            return std::nullopt;
        return offset;
    };
    // The common offset is the one most moved entries share (a majority vote in one pass).
    std::optional<platform::Point> shift;
    std::size_t votes = 0;
    for (std::size_t given = 0; given < entries.size(); ++given) {
        const auto& [id, rect] = entries[given];
        if (!(id == m_givenIDs[given]))
            return false;
        const std::uint32_t entry = m_givenEntries[given];
        if (entry == notPlaced || rect == m_builtRects[entry])
            continue;
        const auto offset = offsetOf(rect, m_builtRects[entry]);
        if (!offset)
            continue;
        if (votes == 0) {
            shift = offset;
            votes = 1;
        } else if (near(offset->x, shift->x) && near(offset->y, shift->y)) {
            ++votes;
        } else {
            --votes;
        }
    }
    std::vector<bool> shifted(m_ids.size(), false);
    std::size_t shiftedCount = 0;
    std::vector<std::pair<std::uint32_t, Rect>> moved;
    for (std::size_t given = 0; given < entries.size(); ++given) {
        const Rect& rect = entries[given].second;
        const std::uint32_t entry = m_givenEntries[given];
        if (entry == notPlaced)
            continue;
        const Rect& built = m_builtRects[entry];
        if (rect == built)
            continue;
        if (shift && near(rect.minX(), built.minX() + shift->x) && near(rect.maxX(), built.maxX() + shift->x)
            && near(rect.minY(), built.minY() + shift->y) && near(rect.maxY(), built.maxY() + shift->y)) {
            shifted[entry] = true;
            ++shiftedCount;
            continue;
        }
        if (moved.size() == movedLimit)
            return false;
        moved.emplace_back(entry, rect);
    }
    m_moved.clear();
    m_isMoved.clear();
    m_isShifted = std::move(shifted);
    m_shiftedCount = shiftedCount;
    m_shift = shift.value_or(platform::Point {});
    m_shiftTolerance = tolerance;
    for (const auto& [entry, rect] : moved)
        move(m_ids[entry], rect);
    return true;
}

bool SpatialIndex::translate(const std::vector<UUID>& ids, platform::Point offset)
{
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y))
        return false;
    if (!lookUpTranslated(ids))
        return false;
    std::size_t shifted = 0;
    std::size_t unshifted = 0;
    for (const std::uint32_t entry : m_translatedEntries) {
        if (!m_moved.empty() && m_isMoved[entry])
            continue;
        if (m_shiftedCount > 0 && m_isShifted[entry])
            ++shifted;
        else
            ++unshifted;
    }
    // Either every shifted entry is given, and the given ones are all shifted, or none is shifted
    // yet and the given ones lie at their built places.
    if (m_shiftedCount > 0 && (shifted != m_shiftedCount || unshifted > 0))
        return false;
    if (m_shiftedCount == 0) {
        if (m_isShifted.size() != m_ids.size())
            m_isShifted.assign(m_ids.size(), false);
        m_shift = platform::Point {};
        m_shiftTolerance = m_cellSize * 1e-6;
    }
    for (const std::uint32_t entry : m_translatedEntries) {
        if (!m_moved.empty() && m_isMoved[entry]) {
            const Rect& rect = m_moved.at(entry).rect;
            move(m_ids[entry],
                Rect::make(rect.minX() + offset.x, rect.minY() + offset.y, rect.width(), rect.height()));
        } else if (!m_isShifted[entry]) {
            m_isShifted[entry] = true;
            ++m_shiftedCount;
        }
    }
    m_shift = platform::Point {m_shift.x + offset.x, m_shift.y + offset.y};
    return true;
}

bool SpatialIndex::readyTranslation(const std::vector<UUID>& ids)
{
    return lookUpTranslated(ids);
}

void SpatialIndex::numberEntries()
{
    if (!m_entryOf.empty())
        return;
    m_entryOf.reserve(m_ids.size());
    for (std::uint32_t entry = 0; entry < m_ids.size(); ++entry)
        m_entryOf.emplace(m_ids[entry], entry);
}

bool SpatialIndex::lookUpTranslated(const std::vector<UUID>& ids)
{
    numberEntries();
    if (ids == m_translatedIDs)
        return true;
    ++m_translationListsLookedUp;
    std::vector<std::uint32_t> entries;
    entries.reserve(ids.size());
    std::vector<bool> given(m_ids.size(), false);
    for (const UUID& id : ids) {
        auto found = m_entryOf.find(id);
        if (found == m_entryOf.end())
            continue;
        // An entry given twice would be moved twice.
        if (given[found->second])
            return false;
        given[found->second] = true;
        entries.push_back(found->second);
    }
    m_translatedIDs = ids;
    m_translatedEntries = std::move(entries);
    return true;
}

void SpatialIndex::move(const UUID& id, const Rect& rect)
{
    numberEntries();
    if (auto found = m_entryOf.find(id); found != m_entryOf.end()) {
        auto cell = [&](double value) { return cellCoordinate(value, m_cellSize); };
        m_moved.insert_or_assign(found->second,
            Moved {rect, cell(rect.minX()), cell(rect.maxX()), cell(rect.minY()), cell(rect.maxY())});
        if (m_isMoved.empty())
            m_isMoved.assign(m_ids.size(), false);
        m_isMoved[found->second] = true;
        if (m_shiftedCount > 0 && m_isShifted[found->second]) {
            m_isShifted[found->second] = false;
            --m_shiftedCount;
        }
    }
}

} // namespace KQCanvasCore
