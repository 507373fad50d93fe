// The Orvane editor: opens the documents named on the command line, or a new untitled one.

#include "OrvaneAppKit/Shell/OrvaneApplication.h"

int main(int argc, char** argv)
{
    return OrvaneAppKit::OrvaneApplication::run(argc, argv);
}
