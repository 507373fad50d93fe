// The loading of the active icon source's categories into the symbol browser's sidebar: the sidebar
// asks for the categories under a parent, and the loader asks the source for them on the provider
// runner. A change of source empties the sidebar at once, so that none of the old source's late
// lists can land. Main thread.
#pragma once

#include "icon-source-contract/IconSourceProvider.h"

#include "OrvaneAppKit/SymbolLibrary/ProviderCallRunner.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <memory>

namespace OrvaneAppKitWidgets {

class CategoryOutlineViewController;

class CategoryLoader final {
public:
    CategoryLoader(CategoryOutlineViewController& sidebar, std::shared_ptr<ProviderCallRunner> runner);
    ~CategoryLoader();
    CategoryLoader(const CategoryLoader&) = delete;
    CategoryLoader& operator=(const CategoryLoader&) = delete;

    // Points the sidebar at the provider's categories and loads their top level; none leaves the
    // sidebar empty with nothing to load.
    void setProvider(std::shared_ptr<KQIconSourceContract::IconSourceProvider> provider);
    const std::shared_ptr<KQIconSourceContract::IconSourceProvider>& provider() const { return m_provider; }

private:
    CategoryOutlineViewController& m_sidebar;
    std::shared_ptr<ProviderCallRunner> m_runner;
    std::shared_ptr<KQIconSourceContract::IconSourceProvider> m_provider;
};

} // namespace OrvaneAppKitWidgets
