// The base of the two catalogue providers (Material Symbols and Phosphor): a provider holds only
// its client, which every copy shares, and answers the category of all icons as "*".
#pragma once

#include "icon-feed-kit/CatalogProviderSupport.h"
#include "icon-source-contract/IconSourceProvider.h"

#include <memory>

namespace KQIconFeedKit {

template<typename Client> class CatalogProvider : public KQIconSourceContract::IconSourceProvider {
public:
    // "*", the category of all icons.
    static const KQIconSourceContract::IconCategoryID& allCategoryID()
    {
        return CatalogProviderSupport::allCategoryID();
    }

    explicit CatalogProvider(std::shared_ptr<Client> client)
        : m_client(std::move(client))
    {
    }

    const std::shared_ptr<Client>& client() const { return m_client; }

protected:
    std::shared_ptr<Client> m_client;
};

} // namespace KQIconFeedKit
