// Writes the adornment seed documents into the folder given on the command line, or with
// --tool-icons the documents the tool icons are drawn from.
#include "OrvaneAppKit/Application/ToolIconSeed.h"
#include "OrvaneAppKit/ViewModel/AdornmentSeedDocuments.h"

#include <cstdio>
#include <cstring>
#include <exception>

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--tool-icons") == 0)
        return OrvaneAppKit::ToolIconSeed::generate(argv[2]);
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvane-seeds <folder>\n       orvane-seeds --tool-icons <folder>\n");
        return 2;
    }
    try {
        OrvaneAppKit::writeAdornmentSeedDocuments(argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvane-seeds: %s\n", error.what());
        return 1;
    }
    return 0;
}
