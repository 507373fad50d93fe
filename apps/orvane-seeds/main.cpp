// Writes the adornment seed documents into the folder given on the command line.
#include "OrvaneAppKit/ViewModel/AdornmentSeedDocuments.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvane-seeds <folder>\n");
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
