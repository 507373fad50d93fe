#include "KQFile/ModelWriter.h"

#include "platform/foundation/DocumentContainerLimits.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/foundation/UUID.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace KQFile {

namespace {

using Attachments = platform::FileWrapper::Children;

// Decides the file name each attachment with data is written under. A name that is not one
// safe path component, or that an earlier attachment with other bytes already took, gets a
// fresh one, so no attachment overwrites another; equal bytes share their file.
class AttachmentFiles {
public:
    platform::JSONValue reference(const ModelFile& file)
    {
        if (!file.data)
            return platform::JSONValue(file.encodeReference());
        std::string name = file.filename;
        if (!isSafeAttachmentFileName(name) || takenByOtherBytes(name, *file.data)) {
            do
                name = platform::UUID::random().uuidString();
            while (m_files.contains(name));
        }
        if (!m_files.contains(name))
            m_files.emplace(name, platform::FileWrapper::regularFile(*file.data));
        auto record = file.encodeReference();
        record["filename"] = name;
        return platform::JSONValue(std::move(record));
    }

    Attachments take() { return std::move(m_files); }

private:
    bool takenByOtherBytes(const std::string& name, const platform::Data& data) const
    {
        const auto found = m_files.find(name);
        return found != m_files.end() && *found->second.regularFileContents() != data;
    }

    Attachments m_files;
};

bool uuidTextLess(
    const std::shared_ptr<CollectableModelObject>& a, const std::shared_ptr<CollectableModelObject>& b)
{
    // Byte order of UUIDs is the order of their upper-case texts.
    return a->id().uuid < b->id().uuid;
}

} // namespace

ModelWriter::ModelWriter(std::shared_ptr<ModelController> controller, std::int64_t version)
    : m_controller(std::move(controller))
    , m_version(version)
{
}

std::expected<platform::FileWrapper, ModelWriter::Error> ModelWriter::write() const
{
    AttachmentFiles attachments;
    auto root = platform::JSONValue::object();
    root["version"] = m_version;
    root["settings"] = platform::JSONValue(m_controller->settings().encodeToJSONDictionary());
    auto objects = platform::JSONValue::object();

    std::vector<std::pair<ModelType, std::shared_ptr<AnyModelCollection>>> collections(
        m_controller->allCollections().begin(), m_controller->allCollections().end());
    std::sort(collections.begin(), collections.end(),
        [](const auto& a, const auto& b) { return a.first.rawValue < b.first.rawValue; });
    const AttachmentReplacer replace
        = [&attachments](const ModelFile& file) { return attachments.reference(file); };

    for (const auto& [type, collection] : collections) {
        auto members = collection->all();
        std::sort(members.begin(), members.end(), uuidTextLess);
        auto dictionaries = platform::JSONValue::array();
        for (const auto& member : members) {
            const auto* coding = dynamic_cast<const ModelObjectCoding*>(member.get());
            if (!coding)
                continue;
            auto encoded = coding->encode();
            if (!encoded)
                return std::unexpected(
                    Error {Error::EncodingFailed {type, member->id(), encoded.error().description()}});
            (*encoded)["_id"] = member->id().stringValue();
            dictionaries.push_back(toJSON(*encoded, replace));
        }
        if (!dictionaries.empty())
            objects[type.rawValue] = std::move(dictionaries);
    }
    root["objects"] = std::move(objects);

    std::string text;
    try {
        text = platform::JSONSerialization::serialize(root, {.prettyPrinted = true, .sortedKeys = true});
        // The indentation of a large document can take a fifth of its text and carry it past what
        // reading accepts; such a document is written without it.
        if (text.size() > platform::DocumentContainerLimits {}.maximumDataBytes)
            text = platform::JSONSerialization::serialize(root, {.sortedKeys = true});
    } catch (const platform::JSONSerializationError& error) {
        return std::unexpected(Error {Error::JSONSerializationFailed {error.what()}});
    }

    auto package = platform::FileWrapper::directory();
    package.setChild(dataFileName, platform::FileWrapper::regularFile(platform::dataFromString(text)));
    auto files = attachments.take();
    if (!files.empty())
        package.setChild(contentFolderName, platform::FileWrapper::directory(std::move(files)));
    return package;
}

} // namespace KQFile
