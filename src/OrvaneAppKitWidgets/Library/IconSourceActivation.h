// Which icon source the symbol browser shows, and its connecting: activating one drops the
// previous source's connection and gives up on its connecting, and answers of an earlier
// activation never land. A program that ends while it is the one shown is activated again; the
// registry waits longer each time and gives up on one that keeps ending. The last source
// activated is remembered for the next launch.
#pragma once

#include "OrvaneAppKit/Application/IconSourceRegistry.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace OrvaneAppKitWidgets {

class IconSourceActivation final {
public:
    // Told when an activation begins, once the previous source is let go of: everything shown of
    // it is to go, so that none of its late answers can land, also when this activation fails.
    std::function<void(const std::string& sourceID)> onBegin;
    // Told when the source connected; provider() and descriptor() are its.
    std::function<void()> onConnect;
    // Told when the source failed to connect, with why.
    std::function<void(const std::string& sourceID, const std::string& message)> onFailure;

    explicit IconSourceActivation(IconSourceRegistry& registry);
    ~IconSourceActivation();

    // Makes the source the active one; nothing happens when the registry has no such source.
    void activate(const std::string& sourceID);

    const std::optional<std::string>& sourceID() const { return m_sourceID; }
    // None until the source has connected.
    const std::shared_ptr<KQIconSourceContract::IconSourceProvider>& provider() const { return m_provider; }
    const std::optional<KQIconSourceContract::IconSourceDescriptor>& descriptor() const
    {
        return m_descriptor;
    }

private:
    IconSourceRegistry& m_registry;
    std::shared_ptr<KQIconSourceContract::IconSourceProvider> m_provider;
    std::optional<KQIconSourceContract::IconSourceDescriptor> m_descriptor;
    std::optional<std::string> m_sourceID;
    // The connecting of the source being activated, given up on when another activation starts, so
    // that a program whose start waits (one that kept ending) is not started for nothing.
    std::optional<platform::CancellationSource> m_connecting;
    // Counts activations, so that late answers of an earlier one drop.
    std::uint64_t m_activation = 0;
    std::shared_ptr<IconSourceActivation*> m_self;
};

} // namespace OrvaneAppKitWidgets
