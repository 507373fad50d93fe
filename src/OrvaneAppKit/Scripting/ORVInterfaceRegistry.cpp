/*
 * Keeps the objects that stand for interface windows in scripts, and the pointer to the host they
 * ask. Inspector and warnings objects are made on first request and found again in maps. Inspector
 * entries go when a listing finds them closed, warnings entries when their document closes.
 */
#include "OrvaneAppKit/Scripting/ORVInterfaceRegistry.h"

#include <algorithm>

namespace OrvaneAppKit {

namespace {

// Not owned, so a host must be replaced or cleared here before it is destroyed.
ScriptingInterfaceHost* installedInterfaceHost = nullptr;

} // namespace

ScriptingInterfaceHost* ScriptingInterfaceHost::shared()
{
    return installedInterfaceHost;
}

void ScriptingInterfaceHost::setShared(ScriptingInterfaceHost* host)
{
    installedInterfaceHost = host;
}

ORVInterfaceRegistry& ORVInterfaceRegistry::shared()
{
    static ORVInterfaceRegistry registry;
    return registry;
}

// The order must match Kind, which palette() uses as the index.
ORVInterfaceRegistry::ORVInterfaceRegistry()
    : m_palettes {std::make_shared<ORVPaletteFacade>(ORVPaletteFacade::Kind::tools),
        std::make_shared<ORVPaletteFacade>(ORVPaletteFacade::Kind::layers),
        std::make_shared<ORVPaletteFacade>(ORVPaletteFacade::Kind::align),
        std::make_shared<ORVPaletteFacade>(ORVPaletteFacade::Kind::preview)}
{
}

std::vector<std::shared_ptr<ORVInspectorFacade>> ORVInterfaceRegistry::inspectorFacades()
{
    auto* host = ScriptingInterfaceHost::shared();
    const auto open = host ? host->inspectorIDs() : std::vector<std::int64_t> {};
    // A script may still hold a dropped facade, whose isLive() then reports it missing.
    std::erase_if(m_inspectors,
        [&](const auto& entry) { return std::find(open.begin(), open.end(), entry.first) == open.end(); });
    std::vector<std::shared_ptr<ORVInspectorFacade>> facades;
    facades.reserve(open.size());
    for (const auto id : open)
        facades.push_back(inspectorFacade(id));
    return facades;
}

std::shared_ptr<ORVInspectorFacade> ORVInterfaceRegistry::inspectorFacade(std::int64_t scriptingID)
{
    auto& facade = m_inspectors[scriptingID];
    if (!facade)
        facade = std::make_shared<ORVInspectorFacade>(scriptingID);
    return facade;
}

std::shared_ptr<ORVWarningsPaletteFacade> ORVInterfaceRegistry::warningsFacade(OrvaneDocument& document)
{
    auto& facade = m_warnings[&document];
    if (!facade)
        facade = std::make_shared<ORVWarningsPaletteFacade>(document);
    return facade;
}

void ORVInterfaceRegistry::documentDidClose(OrvaneDocument& document)
{
    if (const auto found = m_warnings.find(&document); found != m_warnings.end()) {
        // Cleared before erasing, because a script can keep the object alive. The entry must go as
        // well: the key is an address, which a later document could reuse.
        found->second->documentDidClose();
        m_warnings.erase(found);
    }
}

} // namespace OrvaneAppKit
