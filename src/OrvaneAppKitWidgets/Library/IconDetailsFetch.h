// The details of the icon chosen in the symbol browser's grid: its title shows in the details pane
// at once and the rest follows when the source has answered. An answer for an icon no longer
// chosen, or from a source no longer active, never lands. Main thread.
#pragma once

#include "icon-source-contract/IconSourceProvider.h"

#include "OrvaneAppKit/SymbolLibrary/ProviderCallRunner.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace OrvaneAppKitWidgets {

class IconDetailsPane;

class IconDetailsFetch final {
public:
    IconDetailsFetch(IconDetailsPane& pane, std::shared_ptr<ProviderCallRunner> runner);
    IconDetailsFetch(const IconDetailsFetch&) = delete;
    IconDetailsFetch& operator=(const IconDetailsFetch&) = delete;

    // Shows the icon's details as the provider gives them; none, or no provider, empties the pane.
    // The answer of an earlier call drops.
    void show(const std::optional<KQIconSourceContract::IconSummary>& entry,
        const std::shared_ptr<KQIconSourceContract::IconSourceProvider>& provider);
    // Empties the pane; an answer on its way drops.
    void clear() { show(std::nullopt, nullptr); }

private:
    IconDetailsPane& m_pane;
    std::shared_ptr<ProviderCallRunner> m_runner;
    // Counts the icons shown, so that the answer for an earlier one drops.
    std::uint64_t m_generation = 0;
    std::shared_ptr<IconDetailsFetch*> m_self;
};

} // namespace OrvaneAppKitWidgets
