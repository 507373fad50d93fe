#pragma once

// One open change group of a collection or of every collection of a controller, closed when the
// value goes away (also when the code holding it throws). Moving hands the closing to the new value.

#include <utility>

namespace KQFile {

// Owner is anything with `void pushChangeGroup()` and `void popChangeGroup()`.
template<class Owner> class [[nodiscard]] ChangeGroupScope {
public:
    explicit ChangeGroupScope(Owner& owner)
        : m_owner(&owner)
    {
        m_owner->pushChangeGroup();
    }
    ~ChangeGroupScope() { close(); }
    ChangeGroupScope(ChangeGroupScope&& other) noexcept
        : m_owner(std::exchange(other.m_owner, nullptr))
    {
    }
    ChangeGroupScope& operator=(ChangeGroupScope&& other) noexcept
    {
        if (this != &other) {
            close();
            m_owner = std::exchange(other.m_owner, nullptr);
        }
        return *this;
    }
    ChangeGroupScope(const ChangeGroupScope&) = delete;
    ChangeGroupScope& operator=(const ChangeGroupScope&) = delete;

    // Closes the group now, before the value goes away; later calls do nothing.
    void close()
    {
        if (auto* owner = std::exchange(m_owner, nullptr))
            owner->popChangeGroup();
    }

private:
    Owner* m_owner;
};

} // namespace KQFile
