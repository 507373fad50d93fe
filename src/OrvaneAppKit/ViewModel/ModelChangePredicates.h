// What a model collection's change touches, looked for through nested groups of changes: group
// membership (a deletion, or a key beginning "parentGroup"), the lock, the visibility and the
// margins, each by its exact key.
#pragma once

#include "KQFile/ModelCollectionChange.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace OrvaneAppKit::ModelChangePredicates {

template<class E>
bool anyChange(const KQFile::ModelCollectionChange<E>& change,
    const std::function<bool(const KQFile::ModelCollectionChange<E>&)>& matches)
{
    using Kind = typename KQFile::ModelCollectionChange<E>::Kind;
    if (change.kind == Kind::group)
        return std::any_of(change.changes.begin(), change.changes.end(),
            [&](const auto& member) { return anyChange(member, matches); });
    return matches(change);
}

template<class E> bool affectsGroupMembership(const KQFile::ModelCollectionChange<E>& change)
{
    using Kind = typename KQFile::ModelCollectionChange<E>::Kind;
    return anyChange<E>(change, [](const auto& each) {
        return each.kind == Kind::deleted
            || (each.kind == Kind::changed && each.key.starts_with("parentGroup"));
    });
}

template<class E> bool touchesKey(const KQFile::ModelCollectionChange<E>& change, std::string_view key)
{
    using Kind = typename KQFile::ModelCollectionChange<E>::Kind;
    return anyChange<E>(
        change, [&](const auto& each) { return each.kind == Kind::changed && each.key == key; });
}

template<class E> bool touchesLock(const KQFile::ModelCollectionChange<E>& change)
{
    return touchesKey(change, "isLocked");
}

template<class E> bool touchesVisibility(const KQFile::ModelCollectionChange<E>& change)
{
    return touchesKey(change, "isVisible");
}

template<class E> bool touchesMargins(const KQFile::ModelCollectionChange<E>& change)
{
    return touchesKey(change, "leftMarginJSON") || touchesKey(change, "rightMarginJSON");
}

} // namespace OrvaneAppKit::ModelChangePredicates
