#pragma once

// The recent documents of the File menu: the files opened and saved last, most recent first, kept
// in user defaults under one key so that the next launch finds them, and told to an observer (the
// desktop's own list) as each is noted.

#include "platform/foundation/UserDefaults.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

namespace platform {

class RecentDocuments final {
public:
    static constexpr std::string_view defaultsKey = "RecentDocumentPaths";
    static constexpr std::size_t maximumCount = 10;

    explicit RecentDocuments(UserDefaults& defaults)
        : m_defaults(defaults)
    {
    }

    // Most recent first; files that are gone are left out.
    std::vector<std::filesystem::path> urls() const;
    // The file goes to the top, once, and the list keeps to its length.
    void note(const std::filesystem::path& path);
    void clear();
    // Told of every file noted, after it is.
    void setObserver(std::function<void(const std::filesystem::path&)> observer)
    {
        m_observer = std::move(observer);
    }

private:
    UserDefaults& m_defaults;
    std::function<void(const std::filesystem::path&)> m_observer;
};

} // namespace platform
