/*
 * Installs in the sidebar a loadChildren closure that reload() calls for the top level and a row's
 * first expansion calls for its children, each answer coming back through done.
 */
#include "OrvaneAppKitWidgets/Library/CategoryLoader.h"

#include "OrvaneAppKitWidgets/Library/CategoryOutlineViewController.h"

#include <utility>
#include <vector>

namespace OrvaneAppKitWidgets {

using namespace KQIconSourceContract;

CategoryLoader::CategoryLoader(
    CategoryOutlineViewController& sidebar, std::shared_ptr<ProviderCallRunner> runner)
    : m_sidebar(sidebar)
    , m_runner(std::move(runner))
{
}

CategoryLoader::~CategoryLoader()
{
    // The sidebar is held by reference, so it must outlive the loader.
    m_sidebar.loadChildren = nullptr;
}

void CategoryLoader::setProvider(std::shared_ptr<IconSourceProvider> provider)
{
    m_provider = std::move(provider);
    if (!m_provider) {
        m_sidebar.loadChildren = nullptr;
        // With loadChildren empty, reload() just removes the rows, without calling onSelect.
        m_sidebar.reload();
        return;
    }
    // Each load holds the source it was asked of; the sidebar drops what arrives for rows a later
    // reload has taken away.
    m_sidebar.loadChildren
        = [runner = m_runner, provider = m_provider](
              const std::optional<IconCategoryID>& parent, CategoryOutlineViewController::LoadDone done) {
              // Shared because one closure fills the list and the other moves it out.
              auto categories = std::make_shared<std::vector<IconCategory>>();
              runner->run(
                  {},
                  [provider, categories, parent](const platform::CancellationToken& token) {
                      *categories = provider->categories(parent, token);
                  },
                  [categories, done = std::move(done)](std::exception_ptr error) {
                      // A throw gives nullopt, a source without categories an empty list.
                      done(error ? std::nullopt : std::optional(std::move(*categories)));
                  });
          };
    // Must follow the assignment, as reload() calls loadChildren at once.
    m_sidebar.reload();
}

} // namespace OrvaneAppKitWidgets
