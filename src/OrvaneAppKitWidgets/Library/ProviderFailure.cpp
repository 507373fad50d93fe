/*
 * Reads a stored exception by rethrowing it and seeing which handler catches it. The pointer must
 * not be null, as rethrowing a null one is undefined.
 */
#include "OrvaneAppKitWidgets/Library/ProviderFailure.h"

#include "platform/foundation/CancellationToken.h"

#include <stdexcept>

namespace OrvaneAppKitWidgets {

std::string ProviderFailure::message(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        return failure.what();
    } catch (...) {
        // Reached when the thrown object does not derive from `std::exception`.
        return "The icon source failed.";
    }
}

bool ProviderFailure::isCancellation(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const platform::CancellationError&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace OrvaneAppKitWidgets
