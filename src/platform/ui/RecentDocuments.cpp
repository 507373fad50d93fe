/*
 * Keeps the list as an array of path strings in user defaults and reads it afresh on each call,
 * with no copy in memory. Reading filters the result but leaves the stored list alone, so a file
 * that is missing now shows again once it is back.
 */
#include "platform/ui/RecentDocuments.h"

#include "platform/ui/DocumentPath.h"

#include <string>
#include <system_error>
#include <utility>

namespace platform {

std::vector<std::filesystem::path> RecentDocuments::urls() const
{
    std::vector<std::filesystem::path> result;
    for (const auto& value : m_defaults.arrayValue(defaultsKey).value_or(DefaultsValue::Array {})) {
        const auto* text = value.asString();
        if (!text)
            continue;
        std::error_code code;
        // The overload with an error code does not throw; a path that cannot be checked counts as
        // missing.
        if (std::filesystem::exists(*text, code))
            result.emplace_back(*text);
    }
    return result;
}

void RecentDocuments::note(const std::filesystem::path& path)
{
    const auto file = DocumentPath::normalised(path);
    const std::string entry = file.string();
    DefaultsValue::Array paths {DefaultsValue(entry)};
    for (const auto& value : m_defaults.arrayValue(defaultsKey).value_or(DefaultsValue::Array {})) {
        const auto* text = value.asString();
        // Dropping the equal entry moves a known file to the top: A, B, C becomes C, A, B when C
        // is noted. With 10 other files stored, the new one and the first 9 remain.
        if (text && *text != entry && paths.size() < maximumCount)
            paths.push_back(value);
    }
    m_defaults.set(defaultsKey, DefaultsValue(std::move(paths)));
    if (m_observer)
        m_observer(file);
}

void RecentDocuments::clear()
{
    m_defaults.remove(defaultsKey);
}

} // namespace platform
