// The Phosphor icon-source program: one provider for the life of the process, served to the editor
// over the descriptor it was started with. The raw-file host is the program's setting
// "PhosphorRawFilesBaseURL" ($XDG_CONFIG_HOME/orvane/PhosphorFeed.json); nothing is fetched
// before the first request.
#include "IconSourceProgram.h"
#include "PhosphorSource/PhosphorProvider.h"

namespace {

struct PhosphorFeed {
    std::shared_ptr<PhosphorSource::PhosphorProvider> provider
        = std::make_shared<PhosphorSource::PhosphorProvider>();
};

} // namespace

int main(int argc, char** argv)
{
    const IconSourceProgram program {
        "orvane-phosphor-feed", "Phosphor", [] { return PhosphorFeed().provider; }};
    return program.run(argc, argv);
}
