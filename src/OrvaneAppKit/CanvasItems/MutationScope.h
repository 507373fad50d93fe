// Marks an editor as changing the model itself for as long as the value lives, so its own model
// observers stay quiet; the earlier state comes back when it goes away, also on a throw, so scopes
// nest.
#pragma once

#include <utility>

namespace OrvaneAppKit {

// Owner is anything with `bool isMutating() const` and `void setMutating(bool)`.
template<class Owner> class [[nodiscard]] MutationScope {
public:
    explicit MutationScope(Owner& owner)
        : m_owner(&owner)
        , m_wasMutating(owner.isMutating())
    {
        owner.setMutating(true);
    }
    ~MutationScope() { end(); }
    MutationScope(MutationScope&& other) noexcept
        : m_owner(std::exchange(other.m_owner, nullptr))
        , m_wasMutating(other.m_wasMutating)
    {
    }
    MutationScope& operator=(MutationScope&&) = delete;
    MutationScope(const MutationScope&) = delete;
    MutationScope& operator=(const MutationScope&) = delete;

    // Gives the earlier state back now; later calls do nothing.
    void end()
    {
        if (auto* owner = std::exchange(m_owner, nullptr))
            owner->setMutating(m_wasMutating);
    }

private:
    Owner* m_owner;
    bool m_wasMutating;
};

} // namespace OrvaneAppKit
