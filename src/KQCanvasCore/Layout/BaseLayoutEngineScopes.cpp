/*
 * Manages the stack of editing scopes, whose last entry is the innermost, along with the selection
 * changes that go with entering and leaving. Exits run through popScopes, which commits open text
 * scopes, cuts the stack, adjusts the selection and then notifies. A flag keeps a pop from
 * starting inside another.
 */
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/ParentChainGuard.h"

#include <algorithm>

namespace KQCanvasCore {

using platform::UUID;

namespace {

// Clears the re-entrancy flag on every path out of a pop.
class PoppingFlag {
public:
    explicit PoppingFlag(bool& flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    // A copy's destructor would clear the flag while the pop is still running.
    PoppingFlag(const PoppingFlag&) = delete;
    PoppingFlag& operator=(const PoppingFlag&) = delete;
    ~PoppingFlag() { m_flag = false; }

private:
    bool& m_flag;
};

} // namespace

UUID BaseLayoutEngine::currentContainerID() const
{
    if (ContainerItemRef container = currentEditingScope())
        return container->id();
    return m_defaultLayer->id();
}

void BaseLayoutEngine::enterScope(const EditingScopeRef& scope)
{
    if (!scope)
        return;
    selection().deselectAll();
    m_scopeStack.push_back(scope);
    LayoutContext context;
    context.selectionChanged = true;
    context.editingScopeChanged = true;
    notifyChange(context);
}

void BaseLayoutEngine::enterEditingScope(const ContainerItemRef& container)
{
    if (!container)
        return;
    enterScope(std::make_shared<ContainerEditingScope>(container));
}

// Returns null for an empty stack and also when a pop is already under way.
EditingScopeRef BaseLayoutEngine::exitScope()
{
    if (m_scopeStack.empty())
        return nullptr;
    auto popped = popScopes(
        static_cast<std::ptrdiff_t>(m_scopeStack.size()) - 1, ScopePopSelection::selectExitedItem, true, {});
    return popped.empty() ? nullptr : popped.front();
}

void BaseLayoutEngine::exitEditingScope()
{
    // Acts only if the innermost scope is a container scope; a text scope on top stays open.
    if (m_scopeStack.empty() || !dynamic_cast<const ContainerEditingScope*>(m_scopeStack.back().get()))
        return;
    popScopes(static_cast<std::ptrdiff_t>(m_scopeStack.size()) - 1, ScopePopSelection::deselectAll, true, {});
}

void BaseLayoutEngine::exitAllEditingScopes()
{
    popScopes(0, ScopePopSelection::unchanged, true, {});
}

void BaseLayoutEngine::exitTo(const EditingScopeRef& scope)
{
    if (!scope) {
        popScopes(0, ScopePopSelection::selectExitedItem, true, {});
        return;
    }
    auto found = std::find(m_scopeStack.begin(), m_scopeStack.end(), scope);
    if (found == m_scopeStack.end())
        return;
    // The given scope itself stays open. With A, B and C on the stack, exiting to A keeps a depth
    // of 1, pops B and C, and selects the item of B.
    popScopes((found - m_scopeStack.begin()) + 1, ScopePopSelection::selectExitedItem, true, {});
}

// enterScopePath pushes the containers in this order, so the last one becomes the innermost scope.
std::vector<ContainerItemRef> BaseLayoutEngine::ancestorContainers(const LayoutItem& item) const
{
    std::vector<ContainerItemRef> result = ancestors(item);
    std::reverse(result.begin(), result.end());
    return result;
}

void BaseLayoutEngine::enterScopePath(const LayoutItem& toReach)
{
    popScopes(0, ScopePopSelection::unchanged, false, {});
    selection().deselectAll();
    // A pop refused by the flag leaves the stack as it was, so it is emptied here in any case. The
    // pop above stays silent because one notification follows at the end.
    m_scopeStack.clear();
    for (const ContainerItemRef& container : ancestorContainers(toReach))
        m_scopeStack.push_back(std::make_shared<ContainerEditingScope>(container, "Group"));
    LayoutContext context;
    context.selectionChanged = true;
    context.editingScopeChanged = true;
    notifyChange(context);
}

LayoutItems BaseLayoutEngine::itemsInCurrentScope() const
{
    if (ContainerItemRef container = currentEditingScope())
        return children(container->id());
    return rootLevelItems();
}

// The depth is the number of scopes to keep. A negative depth, or one that would pop nothing,
// returns an empty list without notifying. Popped scopes come back outermost first.
std::vector<EditingScopeRef> BaseLayoutEngine::popScopes(
    std::ptrdiff_t toDepth, ScopePopSelection afterwards, bool notify, const UUIDSet& removedItemIDs)
{
    if (m_isPoppingScopes)
        return {};
    PoppingFlag popping(m_isPoppingScopes);
    if (toDepth < 0 || toDepth >= static_cast<std::ptrdiff_t>(m_scopeStack.size()))
        return {};

    // Iterating over a copy keeps the loop valid and the scopes alive when a commit changes the
    // stack.
    const std::vector<EditingScopeRef> popped(m_scopeStack.begin() + toDepth, m_scopeStack.end());
    for (const EditingScopeRef& scope : popped) {
        const auto* text = dynamic_cast<const TextEditingScope*>(scope.get());
        if (!text)
            continue;
        const LayoutItemRef textItem = text->scopeItem();
        // Text whose item is being removed is not committed.
        if (textItem && removedItemIDs.contains(textItem->id()))
            continue;
        // The commit below may change the stack; a scope already gone is not committed again.
        if (std::find(m_scopeStack.begin(), m_scopeStack.end(), scope) == m_scopeStack.end())
            continue;
        text->textItem()->unmarkText();
        finishedModifying(textItem ? LayoutItems {textItem} : LayoutItems {});
    }
    // Checked again because a commit may already have shortened the stack below this depth, and
    // erasing from past its end would be undefined.
    if (static_cast<std::ptrdiff_t>(m_scopeStack.size()) > toDepth)
        m_scopeStack.erase(m_scopeStack.begin() + toDepth, m_scopeStack.end());

    switch (afterwards) {
    case ScopePopSelection::unchanged:
        break;
    case ScopePopSelection::deselectAll:
        selection().deselectAll();
        break;
    case ScopePopSelection::selectExitedItem:
        if (const LayoutItemRef exited = popped.front()->scopeItem()) {
            // Looking the item up by id keeps one that the engine no longer holds from being
            // selected; the selection then stays as it is.
            if (LayoutItemRef held = findItem(exited->id()))
                selection().select(LayoutItems {held}, false);
        }
        break;
    }
    if (notify) {
        LayoutContext context;
        context.editingScopeChanged = true;
        context.selectionChanged = afterwards != ScopePopSelection::unchanged;
        notifyChange(context);
    }
    return popped;
}

} // namespace KQCanvasCore
