/*
 * Keeps one entry for each window pointer, compared by address and never dereferenced, with the
 * key window at the front of the vector. Calls that alter the list announce it after the change;
 * calls that alter nothing stay silent.
 */
#include "platform/ui/WindowRegistry.h"

#include <algorithm>

namespace platform {

bool WindowRegistry::contains(const void* window) const
{
    return std::any_of(
        m_windows.begin(), m_windows.end(), [&](const Entry& entry) { return entry.window == window; });
}

void WindowRegistry::add(const void* window, std::string title)
{
    if (contains(window))
        return;
    m_windows.insert(m_windows.begin(), Entry {window, std::move(title)});
    m_changes.send();
}

void WindowRegistry::remove(const void* window)
{
    if (std::erase_if(m_windows, [&](const Entry& entry) { return entry.window == window; }) > 0)
        m_changes.send();
}

void WindowRegistry::setTitle(const void* window, std::string title)
{
    for (Entry& entry : m_windows) {
        if (entry.window == window && entry.title != title) {
            // add() lets a window in once, so at most one entry matches and the title is moved
            // from only once.
            entry.title = std::move(title);
            m_changes.send();
        }
    }
}

void WindowRegistry::activate(const void* window)
{
    const auto found = std::find_if(
        m_windows.begin(), m_windows.end(), [&](const Entry& entry) { return entry.window == window; });
    if (found == m_windows.end() || found == m_windows.begin())
        return;
    // Moves one entry to the front and keeps the rest in order: activating C in A, B, C gives C,
    // A, B.
    std::rotate(m_windows.begin(), found, found + 1);
    m_changes.send();
}

} // namespace platform
