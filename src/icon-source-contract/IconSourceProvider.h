// The interface of every icon source: the host's connection to an icon-source program, the
// in-process system-symbol source and each program's own provider. Calls block their thread
// (run them on a background task) and may throw anything: IconSourceFailure for contract errors,
// platform::CancellationError when they stop because the token was cancelled.
#pragma once

#include "icon-source-contract/IconCategory.h"
#include "icon-source-contract/IconDetails.h"
#include "icon-source-contract/IconImportResult.h"
#include "icon-source-contract/IconPage.h"
#include "icon-source-contract/IconQuery.h"
#include "icon-source-contract/IconRendition.h"
#include "icon-source-contract/IconSourceDescriptor.h"
#include "icon-source-contract/ThumbnailSpec.h"

#include "platform/foundation/CancellationToken.h"

#include <optional>
#include <vector>

namespace KQIconSourceContract {

class IconSourceProvider {
public:
    virtual ~IconSourceProvider() = default;

    virtual IconSourceDescriptor descriptor() const = 0;
    // None asks for the top level.
    virtual std::vector<IconCategory> categories(
        const std::optional<IconCategoryID>& parent, const platform::CancellationToken& token)
        = 0;
    virtual IconPage icons(const IconQuery& query, const platform::CancellationToken& token) = 0;
    virtual IconRendition thumbnail(
        const IconID& id, const ThumbnailSpec& spec, const platform::CancellationToken& token)
        = 0;
    virtual IconDetails details(const IconID& id, const platform::CancellationToken& token) = 0;
    virtual IconImportResult importData(const IconID& id, const platform::CancellationToken& token) = 0;
};

} // namespace KQIconSourceContract

// The interface's calls as a provider's class declares them, overriding each: written once for
// every provider, so that a call added to the interface is declared in all of them at once.
#define KQ_ICON_SOURCE_PROVIDER_CALLS                                                                        \
    KQIconSourceContract::IconSourceDescriptor descriptor() const override;                                  \
    std::vector<KQIconSourceContract::IconCategory> categories(                                              \
        const std::optional<KQIconSourceContract::IconCategoryID>& parent,                                   \
        const platform::CancellationToken& token) override;                                                  \
    KQIconSourceContract::IconPage icons(                                                                    \
        const KQIconSourceContract::IconQuery& query, const platform::CancellationToken& token) override;    \
    KQIconSourceContract::IconRendition thumbnail(const KQIconSourceContract::IconID& id,                    \
        const KQIconSourceContract::ThumbnailSpec& spec, const platform::CancellationToken& token) override; \
    KQIconSourceContract::IconDetails details(                                                               \
        const KQIconSourceContract::IconID& id, const platform::CancellationToken& token) override;          \
    KQIconSourceContract::IconImportResult importData(                                                       \
        const KQIconSourceContract::IconID& id, const platform::CancellationToken& token) override;
