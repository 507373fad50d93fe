/*
 * Stores the representations of one item as an ordered list with linear lookup by type. Writing
 * through setData keeps each type unique: a known type gets new bytes in its old place, so the
 * writer's order of preference holds, and a new one goes last.
 */
#include "platform/ui/PasteboardItem.h"

#include <algorithm>

namespace platform {

void PasteboardItem::setData(std::string type, Data data)
{
    for (auto& [existing, bytes] : representations) {
        if (existing == type) {
            bytes = std::move(data);
            return;
        }
    }
    representations.emplace_back(std::move(type), std::move(data));
}

void PasteboardItem::setString(std::string type, std::string_view text)
{
    setData(std::move(type), dataFromString(text));
}

// The pointer leads into representations, so adding a type may invalidate it; nullptr means the
// type is absent.
const Data* PasteboardItem::data(std::string_view type) const
{
    for (const auto& [existing, bytes] : representations) {
        if (existing == type)
            return &bytes;
    }
    return nullptr;
}

std::optional<std::string> PasteboardItem::string(std::string_view type) const
{
    const Data* bytes = data(type);
    if (!bytes)
        return std::nullopt;
    return std::string(stringView(*bytes));
}

std::vector<std::string> PasteboardItem::types() const
{
    std::vector<std::string> result;
    for (const auto& [type, bytes] : representations)
        result.push_back(type);
    return result;
}

} // namespace platform

std::size_t std::hash<platform::PasteboardItem>::operator()(
    const platform::PasteboardItem& item) const noexcept
{
    // Only the types, their order and the byte counts enter the hash. Equal items therefore hash
    // alike, while items that differ only in content collide and are told apart by ==. One type
    // with hash h and 10 bytes gives 1 * 31 + h + 10 = h + 41, wrapping on overflow.
    std::size_t seed = item.representations.size();
    for (const auto& [type, bytes] : item.representations)
        seed = seed * 31 + std::hash<std::string> {}(type) + bytes.size();
    return seed;
}
