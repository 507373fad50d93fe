// The file browser's thumbnailer for documents: `orvane-thumbnailer -s SIZE [--] INPUT OUTPUT`.
#include "PeekThumbnail/ProcessBounds.h"
#include "PeekThumbnail/Thumbnailer.h"

#include <algorithm>
#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    using namespace PeekThumbnail;
    const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
    auto options = ThumbnailerOptions::parse(arguments);
    if (!options)
        return options.error().print();
    ProcessBounds::apply({});
    return Thumbnailer::run(*options, stderr);
}
