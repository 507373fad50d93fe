#pragma once

// Builds a document package in memory from a model controller: "data.json" with the format
// version, the settings and every object of every collection, and a "content" folder with one file
// per attachment that has data. Writing reads the model and changes nothing in it; the caller
// writes the returned file wrapper to disk.
//
// "data.json" is pretty-printed with sorted keys (compact, when the printed form would be larger than
// reading accepts); "objects" maps each model type with objects to
// the object dictionaries of its objects in ascending order of their UUID texts, each with "_id"
// (the identifier's text) and its attachments replaced, at any depth, by their reference records.

#include "KQFile/ModelController.h"
#include "platform/foundation/FileWrapper.h"

#include <cstdint>
#include <expected>
#include <memory>
#include <string>
#include <variant>

namespace KQFile {

class ModelWriter {
public:
    struct Error {
        // An object's encode() failed; the write stops at the first such object.
        struct EncodingFailed {
            ModelType modelType;
            ModelID id;
            std::string description;
            friend bool operator==(const EncodingFailed&, const EncodingFailed&) = default;
        };
        // A dictionary held a value with no JSON form.
        struct JSONSerializationFailed {
            std::string description;
            friend bool operator==(const JSONSerializationFailed&, const JSONSerializationFailed&) = default;
        };

        std::variant<EncodingFailed, JSONSerializationFailed> value;

        friend bool operator==(const Error&, const Error&) = default;
    };

    static constexpr const char* dataFileName = "data.json";
    static constexpr const char* contentFolderName = "content";

    ModelWriter(std::shared_ptr<ModelController> controller, std::int64_t version);

    std::expected<platform::FileWrapper, Error> write() const;

    const std::shared_ptr<ModelController>& controller() const { return m_controller; }
    std::int64_t version() const { return m_version; }

private:
    std::shared_ptr<ModelController> m_controller;
    std::int64_t m_version;
};

} // namespace KQFile
