/*
 * Switches between icon sources one activation at a time. `activate` cancels the connecting under
 * way, lets go of the old provider, calls `onBegin` and then asks the registry for a new one,
 * ending in `onConnect` or `onFailure`. When a connected program ends, the same path runs again
 * from the start.
 */
#include "OrvaneAppKitWidgets/Library/IconSourceActivation.h"

#include "OrvaneAppKitWidgets/Library/ProviderFailure.h"
#include "platform/foundation/UserDefaults.h"

namespace OrvaneAppKitWidgets {

IconSourceActivation::IconSourceActivation(IconSourceRegistry& registry)
    : m_registry(registry)
    , m_self(std::make_shared<IconSourceActivation*>(this))
{
}

IconSourceActivation::~IconSourceActivation()
{
    if (m_connecting)
        m_connecting->cancel();
}

void IconSourceActivation::activate(const std::string& requestedID)
{
    // A copy: the caller's string may be this object's own, which changes below.
    const std::string sourceID = requestedID;
    const auto source = m_registry.source(sourceID);
    if (!source)
        return;
    const std::uint64_t activation = ++m_activation;
    if (m_connecting)
        m_connecting->cancel();
    m_connecting.emplace();
    // Activating the same source again, as Retry does, does not drop its connection here.
    if (m_sourceID && *m_sourceID != sourceID)
        m_registry.dropConnection(*m_sourceID);
    m_provider.reset();
    m_descriptor.reset();
    if (onBegin)
        onBegin(sourceID);
    // Set after `onBegin`, so during that callback `sourceID()` still gives the previous source.
    m_sourceID = sourceID;
    platform::UserDefaults::standard().set(IconSourceRegistry::lastSourceDefaultsKey, sourceID);

    std::weak_ptr<IconSourceActivation*> self = m_self;
    m_registry.provider(
        *source,
        [self, sourceID] {
            auto owner = self.lock();
            // A source that ends after another was activated no longer matches and is not started
            // again.
            if (owner && (*owner)->m_sourceID == sourceID)
                (*owner)->activate(sourceID);
        },
        [self, activation, sourceID](IconSourceRegistry::ProviderResult result) {
            auto owner = self.lock();
            if (!owner || (*owner)->m_activation != activation)
                return;
            IconSourceActivation& activating = **owner;
            if (!result) {
                if (activating.onFailure)
                    activating.onFailure(sourceID, ProviderFailure::message(result.error()));
                return;
            }
            // Both are set before `onConnect`, whose receiver reads them.
            activating.m_provider = result->provider;
            activating.m_descriptor = result->descriptor;
            if (activating.onConnect)
                activating.onConnect();
        },
        m_connecting->token());
}

} // namespace OrvaneAppKitWidgets
