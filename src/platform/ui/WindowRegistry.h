#pragma once

// The program's windows in activation order, the key window first, as the Window menu and the
// responder chain need them. Windows are opaque identities here; the toolkit layer registers
// its windows and reports activation.

#include "platform/foundation/ChangeStream.h"

#include <string>
#include <vector>

namespace platform {

class WindowRegistry {
public:
    struct Entry {
        const void* window = nullptr;
        std::string title;

        friend bool operator==(const Entry&, const Entry&) = default;
    };

    // A new window goes in front without becoming key; already registered windows keep their place.
    void add(const void* window, std::string title);
    void remove(const void* window);
    void setTitle(const void* window, std::string title);
    // The window became key: it moves to the front.
    void activate(const void* window);

    // Front to back.
    const std::vector<Entry>& windows() const { return m_windows; }
    const void* keyWindow() const { return m_windows.empty() ? nullptr : m_windows.front().window; }
    bool contains(const void* window) const;

    // Sent after every change of order, membership or titles.
    ChangeStream<void>& changes() { return m_changes; }

private:
    std::vector<Entry> m_windows;
    ChangeStream<void> m_changes;
};

} // namespace platform
