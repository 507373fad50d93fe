// The Material Symbols icon-source program: one provider for the life of the process, served to
// the editor over the descriptor it was started with. The metadata and artwork hosts are the
// program's settings "MaterialSymbolsMetadataBaseURL" and "MaterialSymbolsArtworkBaseURL"
// ($XDG_CONFIG_HOME/orvane/MaterialFeed.json); nothing is fetched before the first request.
#include "IconSourceProgram.h"
#include "MaterialSymbolsSource/MaterialSymbolsProvider.h"

namespace {

struct MaterialFeed {
    std::shared_ptr<MaterialSymbolsSource::MaterialSymbolsProvider> provider
        = std::make_shared<MaterialSymbolsSource::MaterialSymbolsProvider>();
};

} // namespace

int main(int argc, char** argv)
{
    const IconSourceProgram program {
        "orvane-material-feed", "Material Symbols", [] { return MaterialFeed().provider; }};
    return program.run(argc, argv);
}
