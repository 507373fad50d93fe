#pragma once

// A fresh directory under the system temporary folder, removed with everything in it when the
// object goes away, so tests that touch the disk never see each other's files.

#include <filesystem>
#include <string>
#include <vector>

namespace OrvaneTestSupport {

class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::filesystem::path& child) const { return m_path / child; }

private:
    std::filesystem::path m_path;
};

// The names of a folder's entries, sorted, for tests that check what a save left behind.
std::vector<std::string> namesIn(const std::filesystem::path& folder);

} // namespace OrvaneTestSupport
