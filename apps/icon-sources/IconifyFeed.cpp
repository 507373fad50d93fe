// The Iconify icon-source program: one provider over the Iconify web API for the life of the
// process, served to the editor over the descriptor it was started with. The API's base address
// is the setting "IconifyAPIBaseURL" of the program ($XDG_CONFIG_HOME/orvane/IconifyFeed.json),
// read once at start; a value that is not a URL is ignored.
#include "IconSourceProgram.h"
#include "IconifySource/IconifyClient.h"
#include "IconifySource/IconifyProvider.h"
#include "icon-feed-kit/FeedFolders.h"

namespace {

struct IconifyFeed {
    static constexpr const char* baseURLKey = "IconifyAPIBaseURL";

    std::shared_ptr<IconifySource::IconifyProvider> provider;

    IconifyFeed()
    {
        const auto base = KQIconFeedKit::FeedFolders::urlSetting("IconifyFeed", baseURLKey);
        provider
            = std::make_shared<IconifySource::IconifyProvider>(std::make_shared<IconifySource::IconifyClient>(
                base.value_or(IconifySource::IconifyClient::defaultBaseURL())));
    }
};

} // namespace

int main(int argc, char** argv)
{
    const IconSourceProgram program {"orvane-iconify-feed", "Iconify", [] { return IconifyFeed().provider; }};
    return program.run(argc, argv);
}
