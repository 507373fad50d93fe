// An icon-source program serving the fake provider, for the transport tests; with the argument
// "crash-at-launch" it exits before serving, as a broken program would, with "crash-when-asked" it
// exits at the first request for icons, after its handshake, and with "own-folder" it names its own
// folder as its bundle.
#include "icon-source-contract/IconSourceServer.h"
#include "icon-source-contract/testing/FakeIconSourceProvider.h"

#include <cstring>

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "crash-at-launch") == 0)
        return 3;
    std::optional<std::string> bundle = "/fake/bundle";
    if (argc > 1 && std::strcmp(argv[1], "own-folder") == 0)
        bundle.reset();
    auto provider = std::make_shared<KQIconSourceContract::testing::FakeIconSourceProvider>();
    provider->endsWhenAskedForIcons = argc > 1 && std::strcmp(argv[1], "crash-when-asked") == 0;
    return KQIconSourceContract::runIconSourceExtension(provider, bundle);
}
