#pragma once

// A fresh configuration and data folder for the user, pointed at by XDG_CONFIG_HOME and
// XDG_DATA_HOME while the object lives, so a test process never reads or writes the real user's
// settings, scripts or icons, nor another test process's. The previous values come back and the
// folders are removed when it goes away.

#include <filesystem>
#include <optional>
#include <string>

namespace OrvaneTestSupport {

class PrivateUserFolders {
public:
    // Set in the environment while private folders are in force, so that a child process the test
    // starts (a death test's re-run) keeps its parent's folders instead of making its own.
    static constexpr const char* markerVariable = "ORVANE_TEST_USER_FOLDERS";

    PrivateUserFolders();
    ~PrivateUserFolders();
    PrivateUserFolders(const PrivateUserFolders&) = delete;
    PrivateUserFolders& operator=(const PrivateUserFolders&) = delete;

    const std::filesystem::path& root() const { return m_root; }
    std::filesystem::path configuration() const { return m_root / "config"; }
    std::filesystem::path data() const { return m_root / "data"; }

private:
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };

    std::filesystem::path m_root;
    Saved m_saved[3];
};

} // namespace OrvaneTestSupport
