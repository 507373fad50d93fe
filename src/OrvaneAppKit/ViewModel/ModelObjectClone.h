// A copy of one model object in its own collection under a fresh identifier: its stored fields,
// with some replaced or removed, decoded into a new object.
#pragma once

#include "KQFile/ObjectValue.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OrvaneAppKit {

// A field to set on the copy, or to remove from it when the value is absent.
struct ModelFieldOverride {
    std::string key;
    std::optional<KQFile::ObjectValue> value;

    friend bool operator==(const ModelFieldOverride&, const ModelFieldOverride&) = default;
};

// Nothing when the source cannot be encoded, or when the copy cannot read its fields back: a copy
// that failed half-way is deleted again rather than left with defaults in the document.
template<class Collection, class Model>
auto cloneModelObject(Collection& collection, const Model& source,
    const std::vector<ModelFieldOverride>& overrides) -> decltype(collection->newObject())
{
    auto fields = source.encode();
    if (!fields)
        return nullptr;
    for (const auto& override : overrides) {
        if (override.value)
            (*fields)[override.key] = *override.value;
        else
            fields->erase(override.key);
    }
    bool decoded = false;
    auto copy = collection->newObject(
        std::nullopt, [&](Model& model) { decoded = model.decode(*fields).has_value(); });
    if (!decoded) {
        collection->deleteObject(copy);
        return nullptr;
    }
    return copy;
}

} // namespace OrvaneAppKit

template<> struct std::hash<OrvaneAppKit::ModelFieldOverride> {
    std::size_t operator()(const OrvaneAppKit::ModelFieldOverride& override) const noexcept
    {
        return std::hash<std::string> {}(override.key);
    }
};
