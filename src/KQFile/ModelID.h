#pragma once

// The identifier of a model object: its model type and a UUID. Every link between model objects is
// stored as one of these, never as a pointer. The text form is the type text, "/" and the
// upper-case UUID text ("GroupModel/0F1E…"); in JSON an identifier is that text as a string, and a
// map keyed by identifiers is an object whose member names are the text forms (ModelIDMapCoding.h).

#include "KQFile/ModelType.h"
#include "platform/foundation/CodingPath.h"
#include "platform/foundation/StandardCodings.h"
#include "platform/foundation/UUID.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace KQFile {

struct ModelID {
    ModelType type;
    platform::UUID uuid;

    // A fresh identifier of the type with a random UUID.
    static ModelID random(ModelType type);

    // Parses the text form: everything before the last "/" is the type (non-empty, and may
    // itself contain "/"), the rest a UUID text of either case.
    static std::optional<ModelID> fromString(std::string_view text);

    std::string stringValue() const;
    std::string description() const { return stringValue(); }

    // The key under which a map keyed by identifiers codes this one; a key that does not parse,
    // or a position key, names no identifier.
    platform::CodingKey codingKey() const { return platform::CodingKey::named(stringValue()); }
    static std::optional<ModelID> fromCodingKey(const platform::CodingKey& key);

    // The UUIDs almost always differ, so they are compared before the type texts.
    friend bool operator==(const ModelID& a, const ModelID& b)
    {
        return a.uuid == b.uuid && a.type == b.type;
    }
};

// The order the persistence layer uses wherever it needs one: by text form, ascending.
bool textOrderLess(const ModelID& a, const ModelID& b);

} // namespace KQFile

template<> struct std::hash<KQFile::ModelID> {
    std::size_t operator()(const KQFile::ModelID& id) const noexcept
    {
        std::size_t seed = std::hash<KQFile::ModelType> {}(id.type);
        seed ^= std::hash<platform::UUID> {}(id.uuid) + 0x9e3779b97f4a7c15ULL + (seed << 12) + (seed >> 4);
        return seed;
    }
};

// An identifier is coded as its text form; a text that does not parse is dataCorrupted with the
// debug description "Invalid ModelID string: " and the text.
template<> struct platform::Coding<KQFile::ModelID> {
    static void encode(Encoder& encoder, const KQFile::ModelID& id);
    static KQFile::ModelID decode(const Decoder& decoder);
};
