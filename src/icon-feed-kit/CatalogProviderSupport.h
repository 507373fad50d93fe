// What the two catalogue providers (Material Symbols and Phosphor) share: turning any failure of
// their store or client into the contract's error, and downloading several files at once.
#pragma once

#include "icon-source-contract/IconIdentifiers.h"

#include "platform/foundation/CancellationToken.h"
#include "platform/foundation/Data.h"

#include <exception>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace KQIconFeedKit::CatalogProviderSupport {

// Rethrows the failure as IconSourceFailure: an IconSourceError as it is; `http` as network
// "HTTP <status>"; `network` with its text; `badCatalog` as a provider failure "Couldn't read the
// <catalogName> catalog: <text>"; `iconNotFound` as the request's missing icon (a provider
// failure without one); cancellation stays cancellation; anything else is a provider failure with
// its description.
[[noreturn]] void rethrowAsSourceError(std::exception_ptr failure,
    const std::optional<KQIconSourceContract::IconID>& iconID, std::string_view catalogName);

using Download = std::function<platform::Data(const platform::CancellationToken&)>;

// Runs the downloads side by side, each on a thread of its own under a token that the request's
// token cancels, and answers their bytes in the order given. The first failure in that order wins:
// the downloads not yet waited for are cancelled and waited for, and the failure is rethrown.
std::vector<platform::Data> downloadAll(
    const std::vector<Download>& downloads, const platform::CancellationToken& token);

} // namespace KQIconFeedKit::CatalogProviderSupport
