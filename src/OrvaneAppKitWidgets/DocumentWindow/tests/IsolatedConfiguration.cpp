// The suite reads and writes settings only in a folder of its own: the standard user defaults live
// under XDG_CONFIG_HOME, pointed at a fresh temporary folder before any test first asks for them.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

std::filesystem::path isolatedFolder()
{
    std::string leaf = "orvane-window-tests-";
    leaf += std::to_string(getpid());
    return std::filesystem::temp_directory_path() / leaf;
}

const bool isolated = [] {
    const auto folder = isolatedFolder();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(isolatedFolder(), ignored);
    });
    return true;
}();

} // namespace
