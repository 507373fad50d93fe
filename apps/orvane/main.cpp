// The Orvane editor: opens the documents named on the command line, or a new untitled one.

#include "OrvaneAppKitWidgets/Shell/OrvaneApplication.h"

int main(int argc, char** argv)
{
    return OrvaneAppKitWidgets::OrvaneApplication::run(argc, argv);
}
