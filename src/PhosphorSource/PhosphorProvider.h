// The Phosphor icon source: one flat level of categories counted from the list, a search by name
// and tags ordered by name, and four styles over the six weights: outline imports light, regular
// and bold as three masters, thin and fill one file each, duotone one file whose opacities give
// the hierarchy. An icon identifier is "<style>:<name>"; a page cursor is the decimal offset of
// the next page. Holds only its client, which every copy shares.
#pragma once

#include "icon-feed-kit/CatalogProvider.h"

#include <memory>

namespace PhosphorSource {

class PhosphorClient;

class PhosphorProvider final : public KQIconFeedKit::CatalogProvider<PhosphorClient> {
public:
    // The web site the subtitle names and the author's address points to.
    static constexpr const char* websiteHost = "phosphoricons.com";

    // The standard client.
    PhosphorProvider();
    explicit PhosphorProvider(std::shared_ptr<PhosphorClient> client);

    KQ_ICON_SOURCE_PROVIDER_CALLS
};

} // namespace PhosphorSource
