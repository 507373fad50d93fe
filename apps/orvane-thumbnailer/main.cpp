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
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::printf("%s\n\n"
                    "Draws the symbol of the document INPUT into a SIZE by SIZE PNG image written to\n"
                    "OUTPUT, as file managers ask through the thumbnailer entry. Needs no display.\n",
            Thumbnailer::usage);
        return Thumbnailer::successStatus;
    }
    if (arguments.size() == 1 && arguments[0] == "--version") {
        std::printf("orvane-thumbnailer %s\n", ORVANE_VERSION);
        return Thumbnailer::successStatus;
    }
    auto options = ThumbnailerOptions::parse(arguments);
    if (!options) {
        std::fprintf(stderr, "orvane-thumbnailer: %s\n%s\n", options.error().c_str(), Thumbnailer::usage);
        return Thumbnailer::usageStatus;
    }
    ProcessBounds::apply({});
    return Thumbnailer::run(*options, stderr);
}
