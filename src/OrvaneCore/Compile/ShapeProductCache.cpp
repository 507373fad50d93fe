/*
 * Serves a request in stages, each one costlier than the last: a finished entry, a stored entry
 * moved into place, then a fresh computation. A pending entry marks a computation under way, so
 * that requests with an equal key can wait on m_condition. The computing thread ends that state
 * through complete, or through withdraw when the computation throws, and then wakes the waiters.
 * Entry lists, counts and the miss log change under m_mutex, while hits found by finishedEntry go
 * to an atomic. finishedEntry takes the mutex itself, so it must not be called with the lock held.
 */
#include "OrvaneCore/Compile/ShapeProductCache.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <utility>

namespace OrvaneCore {

ShapeProductCache::Products ShapeProductCache::products(
    const KQFile::ModelID& shape, const ShapeProductKey& key, Policy policy, const Computation& compute)
{
    // A null answer here can be out of date by the time the lock is taken below, so the loop scans
    // the list again, this time with pending entries included.
    if (Products found = finishedEntry(shape, key))
        return found;
    std::unique_lock lock(m_mutex);
    bool hasWaited = false;
    for (;;) {
        const auto list = m_entries.find(shape);
        if (list == m_entries.end())
            break;
        const auto equal
            = std::ranges::find_if(list->second, [&](const Entry& entry) { return *entry.key == key; });
        if (equal == list->second.end())
            break;
        if (!equal->isPending()) {
            // A request that slept is already counted under waits, so its result does not count as
            // a hit as well.
            if (!hasWaited)
                ++m_counts.hits;
            return equal->products;
        }
        if (!policy.waitsForConcurrentCompute) {
            ++m_counts.alone;
            // The result goes to this caller only; the entry stays with the thread that is already
            // computing it.
            lock.unlock();
            return std::make_shared<const ShapeProducts>(compute());
        }
        if (!hasWaited)
            ++m_counts.waits;
        hasWaited = true;
        // Woken by every completion, also of other keys: the scan starts again from the top.
        m_condition.wait(lock);
    }

    // A thread whose awaited entry was withdrawn also arrives here, so one request can count as a
    // wait and then as a miss.
    if (policy.allowsTranslatedProducts) {
        if (const auto list = m_entries.find(shape); list != m_entries.end()) {
            platform::Point offset;
            if (Products source = translatedProducts(list->second, key, offset)) {
                ++m_counts.translated;
                // source shares ownership of the products, so they survive an eviction while they
                // are moved without the lock. The moved copy is not stored and takes none of the
                // shape's entries.
                lock.unlock();
                return std::make_shared<const ShapeProducts>(source->translated(offset.x, offset.y));
            }
        }
    }

    ++m_counts.misses;
    std::optional<std::size_t> recordIndex;
    if (m_recordsMisses) {
        // Must come before the new entry is added, or the reason would list this request's own
        // entry as pending.
        m_missLog.push_back({shape, key.name, missReason(shape, key), 0});
        // An index stays valid when other misses make the log reallocate during the computation; a
        // pointer would not.
        recordIndex = m_missLog.size() - 1;
    }
    const std::uint64_t ticket = ++m_lastTicket;
    // From here on equal requests wait for this entry, so every way out must complete or withdraw
    // it. The computation must not ask for the same shape and key with a waiting policy, because
    // it would wait for itself.
    m_entries[shape].push_back({std::make_shared<const ShapeProductKey>(key), nullptr, ticket});
    lock.unlock();

    const auto start = std::chrono::steady_clock::now();
    std::optional<ShapeProducts> computed;
    try {
        computed.emplace(compute());
    } catch (...) {
        lock.lock();
        // An entry left pending would keep its waiters asleep for good. With it gone, the first
        // waiter to get the lock can add its own, and the others wait for that one.
        withdraw(shape, ticket);
        lock.unlock();
        m_condition.notify_all();
        throw;
    }

    lock.lock();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (recordIndex && *recordIndex < m_missLog.size())
        m_missLog[*recordIndex].seconds = elapsed.count();
    Products result = complete(shape, key, ticket, std::move(*computed));
    lock.unlock();
    m_condition.notify_all();
    return result;
}

ShapeProductCache::Products ShapeProductCache::finished(
    const KQFile::ModelID& shape, const ShapeProductKey& key)
{
    return finishedEntry(shape, key);
}

ShapeProductCache::Products ShapeProductCache::finishedEntry(
    const KQFile::ModelID& shape, const ShapeProductKey& key)
{
    // A shape keeps at most entriesPerShape finished entries, so they fit on the stack.
    std::array<std::pair<std::shared_ptr<const ShapeProductKey>, Products>, entriesPerShape> finished;
    std::size_t count = 0;
    {
        const std::lock_guard lock(m_mutex);
        const auto list = m_entries.find(shape);
        if (list == m_entries.end())
            return nullptr;
        for (const Entry& entry : list->second) {
            if (!entry.isPending() && count < finished.size())
                finished[count++] = {entry.key, entry.products};
        }
    }
    // The array holds its own references to keys and products, so another thread may evict these
    // entries during the comparison.
    for (std::size_t index = 0; index < count; ++index) {
        if (*finished[index].first == key) {
            m_hitsOutsideLock.fetch_add(1, std::memory_order_relaxed);
            return std::move(finished[index].second);
        }
    }
    return nullptr;
}

ShapeProductCache::Products ShapeProductCache::translatedProducts(
    const EntryList& list, const ShapeProductKey& key, platform::Point& offset) const
{
    // Runs from the entry added last to the oldest, so the latest one that matches wins.
    for (auto entry = list.rbegin(); entry != list.rend(); ++entry) {
        if (entry->isPending())
            continue;
        // The offset leads from the stored key's place to the requested one, which is the
        // direction the caller moves the products in. It is written only on a match.
        if (const auto found = key.translation(*entry->key, translationTolerance)) {
            offset = *found;
            return entry->products;
        }
    }
    return nullptr;
}

std::string ShapeProductCache::missReason(const KQFile::ModelID& shape, const ShapeProductKey& key) const
{
    const auto list = m_entries.find(shape);
    if (list == m_entries.end())
        return "no entries";
    std::string reason;
    for (const Entry& entry : list->second) {
        if (!reason.empty())
            reason += " | ";
        reason += entry.isPending() ? std::string("pending") : key.missReason(*entry.key);
    }
    return reason;
}

ShapeProductCache::Products ShapeProductCache::complete(
    const KQFile::ModelID& shape, const ShapeProductKey& key, std::uint64_t ticket, ShapeProducts computed)
{
    Products products = std::make_shared<const ShapeProducts>(std::move(computed));
    EntryList& list = m_entries[shape];
    const auto own = std::ranges::find_if(list, [&](const Entry& entry) { return entry.ticket == ticket; });
    if (own == list.end()) {
        list.push_back({std::make_shared<const ShapeProductKey>(key), products, ticket});
        return products;
    }
    own->products = products;
    while (list.size() > entriesPerShape) {
        // Entries stand in the order their computations began, and a hit does not move them, so
        // the first finished one goes. Pending entries count towards the limit but are passed
        // over: with eight finished and one pending, the first finished is erased and eight
        // remain. The entry just completed can be the one erased; the local pointer still returns
        // its products.
        const auto oldestReady
            = std::ranges::find_if(list, [](const Entry& entry) { return !entry.isPending(); });
        if (oldestReady == list.end())
            break;
        list.erase(oldestReady);
    }
    return products;
}

void ShapeProductCache::withdraw(const KQFile::ModelID& shape, std::uint64_t ticket)
{
    const auto list = m_entries.find(shape);
    if (list == m_entries.end())
        return;
    std::erase_if(list->second, [&](const Entry& entry) { return entry.ticket == ticket; });
    // Dropping the empty list keeps shapeCount to shapes that have entries.
    if (list->second.empty())
        m_entries.erase(list);
}

void ShapeProductCache::retain(const std::unordered_set<KQFile::ModelID>& shapeIDs)
{
    m_compiledShapes.retain(shapeIDs);
    m_unitMerges.retain(shapeIDs);
    m_compiledLayers.retain(shapeIDs);
    const std::lock_guard lock(m_mutex);
    for (auto list = m_entries.begin(); list != m_entries.end();) {
        // Pending entries stay even for shapes not listed, so that their waiters still find them.
        // Once finished, such an entry remains until a later retain.
        if (!shapeIDs.contains(list->first))
            std::erase_if(list->second, [](const Entry& entry) { return !entry.isPending(); });
        if (list->second.empty())
            list = m_entries.erase(list);
        else
            ++list;
    }
}

ShapeProductCache::Counts ShapeProductCache::counts() const
{
    const std::lock_guard lock(m_mutex);
    Counts counts = m_counts;
    // Outside hits are counted without the lock, so a lookup running at the same time may or may
    // not be included.
    counts.hits += m_hitsOutsideLock.load(std::memory_order_relaxed);
    return counts;
}

std::size_t ShapeProductCache::shapeCount() const
{
    const std::lock_guard lock(m_mutex);
    return m_entries.size();
}

std::size_t ShapeProductCache::entryCount(const KQFile::ModelID& shape) const
{
    const std::lock_guard lock(m_mutex);
    const auto list = m_entries.find(shape);
    return list == m_entries.end() ? 0 : list->second.size();
}

bool ShapeProductCache::recordsMisses() const
{
    const std::lock_guard lock(m_mutex);
    return m_recordsMisses;
}

void ShapeProductCache::setRecordsMisses(bool records)
{
    const std::lock_guard lock(m_mutex);
    m_recordsMisses = records;
}

std::vector<ShapeProductCache::MissRecord> ShapeProductCache::missLog() const
{
    // A record's seconds read 0 while its computation runs, and stay 0 if it throws.
    const std::lock_guard lock(m_mutex);
    return m_missLog;
}

} // namespace OrvaneCore
