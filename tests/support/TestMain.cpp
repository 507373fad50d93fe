// The entry point of every test program: the tests run on private user folders made for this
// process, so test programs run side by side never share settings, with each other or with the
// user.

#include "support/PrivateUserFolders.h"

#include <cstdlib>
#include <gmock/gmock.h>

namespace {

OrvaneTestSupport::PrivateUserFolders* processFolders = nullptr;

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv(OrvaneTestSupport::PrivateUserFolders::markerVariable)) {
        processFolders = new OrvaneTestSupport::PrivateUserFolders;
        // Registered before any test makes a function-local static (the standard user defaults),
        // so those are gone before the folders are removed.
        std::atexit([] {
            delete processFolders;
            processFolders = nullptr;
        });
    }
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
