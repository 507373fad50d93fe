/*
 * Builds the typed reads and writes of a pasteboard on a few virtual calls, and keeps the
 * process-wide pasteboards in one registry. The reads work on the list that pasteboardItems()
 * returns, so they serve any backend. The registry's mutex covers looking up or replacing a
 * pasteboard, not the use of the reference handed out.
 */
#include "platform/ui/Pasteboard.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>

namespace platform {

std::vector<std::string> Pasteboard::types() const
{
    std::vector<std::string> result;
    for (const auto& item : pasteboardItems()) {
        for (const auto& [type, bytes] : item.representations) {
            if (std::find(result.begin(), result.end(), type) == result.end())
                result.push_back(type);
        }
    }
    return result;
}

std::optional<std::string> Pasteboard::availableType(const std::vector<std::string>& wanted) const
{
    const auto offered = types();
    // The caller's order decides, not the order in which the types are offered.
    for (const auto& type : wanted) {
        if (std::find(offered.begin(), offered.end(), type) != offered.end())
            return type;
    }
    return std::nullopt;
}

std::optional<Data> Pasteboard::data(std::string_view type) const
{
    for (const auto& item : pasteboardItems()) {
        // Returned as a copy, because the pointer leads into a list that ends with this function.
        if (const Data* bytes = item.data(type))
            return *bytes;
    }
    return std::nullopt;
}

std::optional<std::string> Pasteboard::string(std::string_view type) const
{
    auto bytes = data(type);
    if (!bytes)
        return std::nullopt;
    return std::string(stringView(*bytes));
}

bool Pasteboard::setData(std::string type, Data data)
{
    // writeObjects appends, so the old items have to go first. In memory the two steps raise the
    // change count twice, from 4 to 6 for instance.
    clearContents();
    PasteboardItem item;
    item.setData(std::move(type), std::move(data));
    return writeObjects({std::move(item)});
}

bool Pasteboard::setString(std::string type, std::string_view text)
{
    return setData(std::move(type), dataFromString(text));
}

namespace {

struct Registry {
    std::mutex mutex;
    std::shared_ptr<Pasteboard> general = std::make_shared<MemoryPasteboard>();
    MemoryPasteboard drag;
    std::map<std::string, std::unique_ptr<MemoryPasteboard>, std::less<>> named;
};

// Leaked on purpose: pasteboards are used until the very end of the process.
Registry& registry()
{
    // C++ initialises a local static once, even when several threads arrive together.
    static auto* value = new Registry;
    return *value;
}

} // namespace

Pasteboard& Pasteboard::general()
{
    auto& all = registry();
    std::lock_guard lock(all.mutex);
    return *all.general;
}

std::shared_ptr<Pasteboard> Pasteboard::installGeneral(std::shared_ptr<Pasteboard> pasteboard)
{
    auto& all = registry();
    std::lock_guard lock(all.mutex);
    // The previous pasteboard goes back to the caller; references obtained earlier from general()
    // stay valid only while someone still owns it.
    return std::exchange(all.general, std::move(pasteboard));
}

Pasteboard& Pasteboard::drag()
{
    return registry().drag;
}

Pasteboard& Pasteboard::withName(std::string_view name)
{
    auto& all = registry();
    std::lock_guard lock(all.mutex);
    // Entries are never erased and each pasteboard has its own allocation, so returned references
    // survive later insertions.
    auto found = all.named.find(name);
    if (found == all.named.end())
        found = all.named.emplace(std::string(name), std::make_unique<MemoryPasteboard>()).first;
    return *found->second;
}

std::int64_t MemoryPasteboard::clearContents()
{
    m_items.clear();
    // The count rises even when there was nothing to clear.
    return ++m_changeCount;
}

bool MemoryPasteboard::writeObjects(std::vector<PasteboardItem> items)
{
    m_items.insert(
        m_items.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    ++m_changeCount;
    return true;
}

} // namespace platform
