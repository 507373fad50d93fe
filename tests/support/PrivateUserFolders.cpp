/*
 * Swaps the user's XDG folders for fresh temporary ones through the process environment, and
 * undoes that on destruction.
 */
#include "support/PrivateUserFolders.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace OrvaneTestSupport {

namespace {

std::optional<std::string> environmentValue(const char* name)
{
    // Copied into a string, since a later setenv may invalidate the pointer getenv returns.
    if (const char* value = std::getenv(name))
        return std::string(value);
    return std::nullopt;
}

} // namespace

PrivateUserFolders::PrivateUserFolders()
    : m_saved {{"XDG_CONFIG_HOME", environmentValue("XDG_CONFIG_HOME")},
        {"XDG_DATA_HOME", environmentValue("XDG_DATA_HOME")},
        {markerVariable, environmentValue(markerVariable)}}
{
    // mkdtemp writes the chosen name over the X's in place, so the pattern must be a writable
    // string.
    std::string pattern = (std::filesystem::temp_directory_path() / "orvane-user-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create private user folders");
    m_root = pattern;
    std::filesystem::create_directory(configuration());
    std::filesystem::create_directory(data());
    setenv("XDG_CONFIG_HOME", configuration().c_str(), 1);
    setenv("XDG_DATA_HOME", data().c_str(), 1);
    setenv(markerVariable, m_root.c_str(), 1);
}

PrivateUserFolders::~PrivateUserFolders()
{
    // A variable that was unset before is unset again, not left empty.
    for (const auto& [name, value] : m_saved)
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
}

} // namespace OrvaneTestSupport
