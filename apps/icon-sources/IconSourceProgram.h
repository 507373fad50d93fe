// The main of an icon-source program: its command line (--help and --version; it takes no
// arguments), then its provider served to the editor over the descriptor the editor started it
// with.
#pragma once

#include "icon-source-contract/IconSourceProvider.h"

#include <functional>
#include <memory>

struct IconSourceProgram {
    // The program's name, "orvane-iconify-feed".
    const char* name;
    // The service it serves, "Iconify".
    const char* service;
    // Made once the application object is, which Qt's network access needs.
    std::function<std::shared_ptr<KQIconSourceContract::IconSourceProvider>()> makeProvider;

    int run(int argc, char** argv) const;
};
