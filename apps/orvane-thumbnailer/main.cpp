// The file browser's thumbnailer for documents: `orvane-thumbnailer -s SIZE INPUT OUTPUT`.
#include "PeekThumbnail/ProcessBounds.h"
#include "PeekThumbnail/Thumbnailer.h"

#include <cstdio>
#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    using namespace PeekThumbnail;
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    auto options = ThumbnailerOptions::parse(arguments);
    if (!options) {
        std::fprintf(stderr, "orvane-thumbnailer: %s\n%s\n", options.error().c_str(), Thumbnailer::usage);
        return Thumbnailer::usageStatus;
    }
    ProcessBounds::apply({});
    return Thumbnailer::run(*options, stderr);
}
