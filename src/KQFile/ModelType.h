#pragma once

// The name of a model class as text ("GroupModel", "ShapeModel"): the first half of every
// identifier and the key under which a controller keeps each collection.

#include "platform/foundation/StandardCodings.h"

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace KQFile {

struct ModelType {
    std::string rawValue;

    ModelType() = default;
    explicit ModelType(std::string text)
        : rawValue(std::move(text))
    {
    }

    friend bool operator==(const ModelType&, const ModelType&) = default;
};

} // namespace KQFile

template<> struct std::hash<KQFile::ModelType> {
    std::size_t operator()(const KQFile::ModelType& type) const noexcept
    {
        return std::hash<std::string> {}(type.rawValue);
    }
};

// A model type is coded as a plain string holding its text.
template<> struct platform::Coding<KQFile::ModelType> {
    static void encode(Encoder& encoder, const KQFile::ModelType& type);
    static KQFile::ModelType decode(const Decoder& decoder);
};
