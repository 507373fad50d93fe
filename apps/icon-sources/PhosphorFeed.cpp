// The Phosphor icon-source program: one provider for the life of the process, served to the editor
// over the descriptor it was started with. The raw-file host is the program's setting
// "PhosphorRawFilesBaseURL" ($XDG_CONFIG_HOME/orvane/PhosphorFeed.json); nothing is fetched
// before the first request.
#include "PhosphorSource/PhosphorProvider.h"
#include "icon-source-contract/IconSourceServer.h"

#include <QCoreApplication>

namespace {

struct PhosphorFeed {
    std::shared_ptr<PhosphorSource::PhosphorProvider> provider
        = std::make_shared<PhosphorSource::PhosphorProvider>();
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    PhosphorFeed feed;
    return KQIconSourceContract::runIconSourceExtension(feed.provider, std::nullopt);
}
