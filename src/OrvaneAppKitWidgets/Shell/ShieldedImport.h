#pragma once
// Runs an import for a window or a dialog so that a failure the import did not foresee (memory
// running out, a broken invariant deep in a reader) comes back as an unreadable-input error that
// the caller shows in its alert, instead of leaving the event loop and closing the editor with
// every open document.

#include "OrvaneAppKitWidgets/Namespace.h"

#include <exception>
#include <expected>
#include <string>
#include <type_traits>
#include <utility>

namespace OrvaneAppKitWidgets {

template<typename Import, typename Unreadable>
std::invoke_result_t<Import> shieldedImport(Import&& import, Unreadable&& unreadable)
{
    try {
        return std::forward<Import>(import)();
    } catch (const std::exception& error) {
        return std::unexpected(std::forward<Unreadable>(unreadable)(std::string(error.what())));
    }
}

} // namespace OrvaneAppKitWidgets
