/*
 * Fills the details pane in two steps: `show` puts up the title straight away, then has the runner
 * ask the provider for the rest, which replaces it. Each call takes a new generation number, and a
 * completion lands only if its number is still the current one.
 */
#include "OrvaneAppKitWidgets/Library/IconDetailsFetch.h"

#include "OrvaneAppKitWidgets/Library/IconDetailsPane.h"

#include <utility>

namespace OrvaneAppKitWidgets {

using namespace KQIconSourceContract;

IconDetailsFetch::IconDetailsFetch(IconDetailsPane& pane, std::shared_ptr<ProviderCallRunner> runner)
    : m_pane(pane)
    , m_runner(std::move(runner))
    , m_self(std::make_shared<IconDetailsFetch*>(this))
{
}

void IconDetailsFetch::show(
    const std::optional<IconSummary>& entry, const std::shared_ptr<IconSourceProvider>& provider)
{
    const std::uint64_t generation = ++m_generation;
    if (!entry || !provider) {
        m_pane.showDetails(std::nullopt);
        return;
    }
    // The title shows at once; the attribution follows when the source has answered.
    IconDetails titleOnly;
    titleOnly.id = entry->id;
    titleOnly.title = entry->title;
    m_pane.showDetails(titleOnly);
    auto details = std::make_shared<IconDetails>();
    std::weak_ptr<IconDetailsFetch*> self = m_self;
    // The work fills `details` and the completion reads it, so both hold it; the id is copied
    // because `entry` is only borrowed.
    m_runner->run(
        {},
        [provider, details, id = entry->id](
            const platform::CancellationToken& token) { *details = provider->details(id, token); },
        [self, generation, details](std::exception_ptr error) {
            auto fetch = self.lock();
            // A failed fetch leaves the title standing alone.
            if (!fetch || (*fetch)->m_generation != generation || error)
                return;
            (*fetch)->m_pane.showDetails(*details);
        });
}

} // namespace OrvaneAppKitWidgets
