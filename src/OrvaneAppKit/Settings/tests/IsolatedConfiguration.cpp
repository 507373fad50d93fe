// The suite reads and writes settings only in a folder of its own: the standard user defaults and
// every suite live under XDG_CONFIG_HOME, which is pointed at a fresh temporary folder before any
// test first asks for them.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

const bool isolated = [] {
    const auto folder
        = std::filesystem::temp_directory_path() / ("orvane-appkit-tests-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(
            std::filesystem::temp_directory_path() / ("orvane-appkit-tests-" + std::to_string(getpid())),
            ignored);
    });
    return true;
}();

} // namespace
