#include "KQCanvasCore/Layout/ScopeStack.h"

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
    PoppingFlag(const PoppingFlag&) = delete;
    PoppingFlag& operator=(const PoppingFlag&) = delete;
    ~PoppingFlag() { m_flag = false; }

private:
    bool& m_flag;
};

} // namespace

std::vector<ContainerItemRef> ScopeStack::editingScopeStack() const
{
    std::vector<ContainerItemRef> result;
    for (const EditingScopeRef& scope : m_scopes) {
        if (ContainerItemRef container = scope->childContainer())
            result.push_back(std::move(container));
    }
    return result;
}

ContainerItemRef ScopeStack::currentEditingScope() const
{
    for (auto scope = m_scopes.rbegin(); scope != m_scopes.rend(); ++scope) {
        if (ContainerItemRef container = (*scope)->childContainer())
            return container;
    }
    return nullptr;
}

UUID ScopeStack::currentContainerID() const
{
    if (ContainerItemRef container = currentEditingScope())
        return container->id();
    return m_host.topLevelContainerID();
}

void ScopeStack::enterScope(const EditingScopeRef& scope)
{
    if (!scope)
        return;
    m_host.clearSelection();
    m_scopes.push_back(scope);
    LayoutContext context;
    context.selectionChanged = true;
    context.editingScopeChanged = true;
    m_host.reportChange(context);
}

void ScopeStack::enterEditingScope(const ContainerItemRef& container)
{
    if (!container)
        return;
    enterScope(std::make_shared<ContainerEditingScope>(container));
}

EditingScopeRef ScopeStack::exitScope()
{
    if (m_scopes.empty())
        return nullptr;
    auto popped = popScopes(
        static_cast<std::ptrdiff_t>(m_scopes.size()) - 1, ScopePopSelection::selectExitedItem, true, {});
    return popped.empty() ? nullptr : popped.front();
}

void ScopeStack::exitEditingScope()
{
    if (m_scopes.empty() || !dynamic_cast<const ContainerEditingScope*>(m_scopes.back().get()))
        return;
    popScopes(static_cast<std::ptrdiff_t>(m_scopes.size()) - 1, ScopePopSelection::deselectAll, true, {});
}

void ScopeStack::exitAllEditingScopes()
{
    popScopes(0, ScopePopSelection::unchanged, true, {});
}

void ScopeStack::exitTo(const EditingScopeRef& scope)
{
    if (!scope) {
        popScopes(0, ScopePopSelection::selectExitedItem, true, {});
        return;
    }
    auto found = std::find(m_scopes.begin(), m_scopes.end(), scope);
    if (found == m_scopes.end())
        return;
    popScopes((found - m_scopes.begin()) + 1, ScopePopSelection::selectExitedItem, true, {});
}

std::vector<ContainerItemRef> ScopeStack::ancestorContainers(const LayoutItem& item) const
{
    std::vector<ContainerItemRef> result = m_host.containersAround(item);
    std::reverse(result.begin(), result.end());
    return result;
}

void ScopeStack::enterScopePath(const LayoutItem& toReach)
{
    popScopes(0, ScopePopSelection::unchanged, false, {});
    m_host.clearSelection();
    m_scopes.clear();
    for (const ContainerItemRef& container : ancestorContainers(toReach))
        m_scopes.push_back(std::make_shared<ContainerEditingScope>(container, "Group"));
    LayoutContext context;
    context.selectionChanged = true;
    context.editingScopeChanged = true;
    m_host.reportChange(context);
}

LayoutItems ScopeStack::itemsInCurrentScope() const
{
    if (ContainerItemRef container = currentEditingScope())
        return m_host.childrenOf(container->id());
    return m_host.topLevelItems();
}

std::vector<EditingScopeRef> ScopeStack::popScopes(
    std::ptrdiff_t toDepth, ScopePopSelection afterwards, bool notify, const UUIDSet& removedItemIDs)
{
    if (m_isPoppingScopes)
        return {};
    PoppingFlag popping(m_isPoppingScopes);
    if (toDepth < 0 || toDepth >= static_cast<std::ptrdiff_t>(m_scopes.size()))
        return {};

    const std::vector<EditingScopeRef> popped(m_scopes.begin() + toDepth, m_scopes.end());
    for (const EditingScopeRef& scope : popped) {
        const auto* text = dynamic_cast<const TextEditingScope*>(scope.get());
        if (!text)
            continue;
        const LayoutItemRef textItem = text->scopeItem();
        if (textItem && removedItemIDs.contains(textItem->id()))
            continue;
        // The commit below may change the stack; a scope already gone is not committed again.
        if (std::find(m_scopes.begin(), m_scopes.end(), scope) == m_scopes.end())
            continue;
        text->textItem()->unmarkText();
        m_host.reportFinishedEdit(textItem ? LayoutItems {textItem} : LayoutItems {});
    }
    if (static_cast<std::ptrdiff_t>(m_scopes.size()) > toDepth)
        m_scopes.erase(m_scopes.begin() + toDepth, m_scopes.end());

    switch (afterwards) {
    case ScopePopSelection::unchanged:
        break;
    case ScopePopSelection::deselectAll:
        m_host.clearSelection();
        break;
    case ScopePopSelection::selectExitedItem:
        if (const LayoutItemRef exited = popped.front()->scopeItem()) {
            if (LayoutItemRef held = m_host.heldItem(exited->id()))
                m_host.selectItems(LayoutItems {held});
        }
        break;
    }
    if (notify) {
        LayoutContext context;
        context.editingScopeChanged = true;
        context.selectionChanged = afterwards != ScopePopSelection::unchanged;
        m_host.reportChange(context);
    }
    return popped;
}

} // namespace KQCanvasCore
