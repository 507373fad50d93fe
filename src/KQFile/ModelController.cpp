#include "KQFile/ModelController.h"

#include <algorithm>
#include <atomic>

namespace KQFile {

namespace {

// A count no document has had: numbers are handed out once each, from any thread.
std::uint64_t nextChangeCount()
{
    static std::atomic<std::uint64_t> last {0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace

ModelController::ModelController()
    : m_changeCount(nextChangeCount())
    , m_valueChangesFrom(m_changeCount)
{
}

void ModelController::noteChange()
{
    m_changeCount = nextChangeCount();
    m_valueChanges.clear();
    m_valueChangesFrom = m_changeCount;
}

void ModelController::noteValueChange(const ModelID& object, std::string_view key)
{
    // Past this many a reader would do better to derive everything again.
    constexpr std::size_t listed = 64;
    if (m_valueChanges.size() >= listed) {
        noteChange();
        return;
    }
    m_changeCount = nextChangeCount();
    m_valueChanges.push_back(ValueChange {object, std::string(key), m_changeCount});
}

std::optional<std::span<const ModelController::ValueChange>> ModelController::valueChangesSince(
    std::uint64_t count) const
{
    if (count < m_valueChangesFrom)
        return std::nullopt;
    const auto first = std::ranges::upper_bound(m_valueChanges, count, {}, &ValueChange::changeCount);
    return std::span<const ValueChange>(first, m_valueChanges.end());
}

void ModelController::pushChangeGroup()
{
    for (const auto& [type, collection] : m_collections)
        collection->pushChangeGroup();
}

void ModelController::popChangeGroup()
{
    for (const auto& [type, collection] : m_collections)
        collection->popChangeGroup();
}

void ModelController::removeAllObjects(Notify notify)
{
    for (const auto& [type, collection] : m_collections)
        collection->removeAll(notify);
}

ModelController::UndoSuspension::UndoSuspension(ModelController& controller)
{
    for (const auto& [type, collection] : controller.m_collections) {
        auto flags = collection->disableFlags();
        if (flags.contains(ModelCollectionDisableFlags::undo()))
            continue;
        flags.insert(ModelCollectionDisableFlags::undo());
        collection->setDisableFlags(flags);
        m_suspended.push_back(collection);
    }
}

ModelController::UndoSuspension::~UndoSuspension()
{
    for (const auto& collection : m_suspended) {
        auto flags = collection->disableFlags();
        flags.remove(ModelCollectionDisableFlags::undo());
        collection->setDisableFlags(flags);
    }
}

namespace detail {

platform::UndoManager* undoManagerOf(const ModelController& controller)
{
    return controller.undoManager();
}

void noteChange(ModelController& controller)
{
    controller.noteChange();
}

void noteValueChange(ModelController& controller, const ModelID& object, std::string_view key)
{
    controller.noteValueChange(object, key);
}

void applyDeleteRulesInEveryCollection(const ModelController& controller, const ModelID& deletedID)
{
    // A rule may delete objects of any class but never adds or removes a collection; the map is
    // copied anyway so that a misbehaving willDelete() cannot invalidate the loop.
    const auto collections = controller.allCollections();
    for (const auto& [type, collection] : collections)
        collection->applyDeleteRules(deletedID);
}

} // namespace detail

} // namespace KQFile
