// The Material Symbols icon-source program: one provider for the life of the process, served to
// the editor over the descriptor it was started with. The metadata and artwork hosts are the
// program's settings "MaterialSymbolsMetadataBaseURL" and "MaterialSymbolsArtworkBaseURL"
// ($XDG_CONFIG_HOME/orvane/MaterialFeed.json); nothing is fetched before the first request.
#include "MaterialSymbolsSource/MaterialSymbolsProvider.h"
#include "icon-source-contract/IconSourceServer.h"

#include <QCoreApplication>

namespace {

struct MaterialFeed {
    std::shared_ptr<MaterialSymbolsSource::MaterialSymbolsProvider> provider
        = std::make_shared<MaterialSymbolsSource::MaterialSymbolsProvider>();
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    MaterialFeed feed;
    return KQIconSourceContract::runIconSourceExtension(feed.provider, std::nullopt);
}
