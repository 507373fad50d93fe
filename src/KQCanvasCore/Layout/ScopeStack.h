// The editing scopes one engine's user has stepped into, outermost first, and the ways in and out
// of them. It belongs to its engine, its host: leaving or entering a scope changes the engine's
// selection as the caller asks and is reported through the engine.
#pragma once

#include "KQCanvasCore/Layout/ContainerItem.h"
#include "KQCanvasCore/Layout/EditingScope.h"
#include "KQCanvasCore/Layout/LayoutDependent.h"
#include "KQCanvasCore/Layout/LayoutItem.h"
#include "KQCanvasCore/Layout/ScopeStackHost.h"
#include "platform/foundation/UUID.h"

#include <cstddef>
#include <vector>

namespace KQCanvasCore {

class ScopeStack {
public:
    explicit ScopeStack(ScopeStackHost& host)
        : m_host(host)
    {
    }
    ScopeStack(const ScopeStack&) = delete;
    ScopeStack& operator=(const ScopeStack&) = delete;

    // Outermost first.
    const std::vector<EditingScopeRef>& entered() const { return m_scopes; }
    bool isPoppingScopes() const { return m_isPoppingScopes; }
    // The containers of the entered scopes, outermost first.
    std::vector<ContainerItemRef> editingScopeStack() const;
    // The innermost container scope, or null at the top level.
    ContainerItemRef currentEditingScope() const;
    // That container's identifier, or the default layer's at the top level.
    platform::UUID currentContainerID() const;
    void enterScope(const EditingScopeRef& scope);
    void enterEditingScope(const ContainerItemRef& container);
    EditingScopeRef exitScope();
    void exitEditingScope();
    void exitAllEditingScopes();
    // Pops every scope above the given one; with none, every scope.
    void exitTo(const EditingScopeRef& scope);
    // Outermost first.
    std::vector<ContainerItemRef> ancestorContainers(const LayoutItem& item) const;
    void enterScopePath(const LayoutItem& toReach);
    LayoutItems itemsInCurrentScope() const;
    // The one routine that removes scopes; re-entrant calls return nothing and change nothing.
    std::vector<EditingScopeRef> popScopes(
        std::ptrdiff_t toDepth, ScopePopSelection afterwards, bool notify, const UUIDSet& removedItemIDs);

private:
    friend class TextEditingSession;
    friend class EngineSelection;

    // Puts the scope innermost without touching the selection or reporting: the caller reports.
    void push(const EditingScopeRef& scope) { m_scopes.push_back(scope); }

    ScopeStackHost& m_host;
    std::vector<EditingScopeRef> m_scopes;
    bool m_isPoppingScopes = false;
};

} // namespace KQCanvasCore
