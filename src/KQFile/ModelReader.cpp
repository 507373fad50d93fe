#include "KQFile/ModelReader.h"

#include "KQFile/KQValueCoding.h"
#include "KQFile/ModelChangeKey.h"
#include "KQFile/ModelWriter.h"
#include "platform/foundation/JSONSerialization.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_set>
#include <utility>

namespace KQFile {

namespace {

using JSONObject = platform::JSONValue::object_t;
using JSONArray = platform::JSONValue::array_t;
using Error = ModelReader::Error;
using CollectionList = std::vector<std::shared_ptr<AnyModelCollection>>;

Error invalidDocument(std::string reason)
{
    return Error {Error::InvalidDocument {std::move(reason)}};
}
Error invalidJSON(std::string reason)
{
    return Error {Error::InvalidJSON {std::move(reason)}};
}

std::string numberText(double number)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

// The stored version as an integer. Booleans, texts and null are no version; a fraction, or a
// number before it is converted when no 64-bit integer can hold it, is one that cannot be
// meant: a huge positive one is newer than anything this reader knows, a huge negative one is
// out of range, and the reason says which.
std::expected<std::int64_t, Error> formatVersion(const JSONObject& root)
{
    const Error missing = invalidDocument("Missing format version");
    const Error tooLarge {Error::UnsupportedVersion {std::numeric_limits<std::int64_t>::max()}};
    const auto found = root.find("version");
    if (found == root.end())
        return std::unexpected(missing);
    const auto& value = found->second;
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::unexpected(tooLarge);
        return static_cast<std::int64_t>(number);
    }
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (std::trunc(number) != number)
            return std::unexpected(
                invalidDocument("Format version " + numberText(number) + " is not a whole number"));
        const double limit = std::ldexp(1.0, 63);
        if (number >= limit)
            return std::unexpected(tooLarge);
        if (number < -limit)
            return std::unexpected(
                invalidDocument("Format version " + numberText(number) + " is out of range"));
        return static_cast<std::int64_t>(number);
    }
    return std::unexpected(missing);
}

// "objects" must be an object of arrays of objects; a root without it lists nothing.
std::expected<const JSONObject*, Error> objectMap(const JSONObject& root)
{
    static const JSONObject none;
    const auto found = root.find("objects");
    if (found == root.end())
        return &none;
    const Error malformed = invalidDocument("'objects' is not a dictionary of object arrays");
    if (!found->second.is_object())
        return std::unexpected(malformed);
    const auto& members = found->second.get_ref<const JSONObject&>();
    for (const auto& [type, dictionaries] : members) {
        if (!dictionaries.is_array())
            return std::unexpected(malformed);
        for (const auto& dictionary : dictionaries) {
            if (!dictionary.is_object())
                return std::unexpected(malformed);
        }
    }
    return &members;
}

std::optional<ModelID> identifierOf(const JSONObject& dictionary)
{
    const auto found = dictionary.find("_id");
    if (found == dictionary.end() || !found->second.is_string())
        return std::nullopt;
    return ModelID::fromString(found->second.get_ref<const std::string&>());
}

// Turns reference records back into attachments with the bytes of their file. A name is
// looked up only in the folder's own listing; one that is not a single safe path component
// finds nothing and is added to `refused`, once.
// Each attachment read is a copy of its file's bytes. The first copy of every file costs what the
// package holds; further copies of files already read come from this budget, so that a document
// naming one large file in many records cannot make its reading take without bound. Past it, such
// records read as attachments without their bytes.
constexpr std::uint64_t repeatedAttachmentBytes = std::uint64_t {64} << 20;

struct AttachmentCopies {
    std::unordered_set<std::string> read;
    std::uint64_t repeatedBytesLeft = repeatedAttachmentBytes;
};

AttachmentResolver attachmentResolver(const platform::FileWrapper::Children& folder,
    std::vector<std::string>& refused, AttachmentCopies& copies)
{
    return [&folder, &refused, &copies](const JSONObject& record) -> std::optional<ModelFile> {
        if (record.empty() || !record.contains(ModelFile::referenceMarker))
            return std::nullopt;
        const auto type = record.find("type");
        const auto filename = record.find("filename");
        if (type == record.end() || !type->second.is_string() || filename == record.end()
            || !filename->second.is_string())
            return std::nullopt;
        const auto& name = filename->second.get_ref<const std::string&>();
        std::optional<platform::Data> data;
        if (isSafeAttachmentFileName(name)) {
            if (const auto entry = folder.find(name);
                entry != folder.end() && entry->second.isRegularFile()) {
                const platform::Data& bytes = *entry->second.regularFileContents();
                if (copies.read.insert(name).second)
                    data = bytes;
                else if (bytes.size() <= copies.repeatedBytesLeft) {
                    copies.repeatedBytesLeft -= bytes.size();
                    data = bytes;
                }
            }
        } else if (std::find(refused.begin(), refused.end(), name) == refused.end()) {
            refused.push_back(name);
        }
        std::optional<ModelFile::Metadata> metadata;
        if (const auto found = record.find("metadata"); found != record.end() && found->second.is_object())
            metadata = found->second.get_ref<const JSONObject&>();
        return ModelFile(type->second.get<std::string>(), name, std::move(data), std::move(metadata));
    };
}

// Every collection has a change group open and its delete rules off while the load runs,
// also if a model class throws out of it.
class LoadScope {
public:
    explicit LoadScope(CollectionList collections)
        : m_collections(std::move(collections))
    {
        m_groups.reserve(m_collections.size());
        m_earlierFlags.reserve(m_collections.size());
        for (const auto& collection : m_collections) {
            m_groups.push_back(collection->openChangeGroup());
            auto flags = collection->disableFlags();
            m_earlierFlags.push_back(flags);
            flags.insert(ModelCollectionDisableFlags::deleteRules());
            collection->setDisableFlags(flags);
        }
    }
    // Puts back the flags each collection had, so a caller that had switched the delete rules off
    // itself still finds them off after the load.
    ~LoadScope()
    {
        for (std::size_t index = 0; index < m_collections.size(); ++index) {
            m_collections[index]->setDisableFlags(m_earlierFlags[index]);
            m_groups[index].close();
        }
    }
    LoadScope(const LoadScope&) = delete;
    LoadScope& operator=(const LoadScope&) = delete;

    const CollectionList& collections() const { return m_collections; }

private:
    CollectionList m_collections;
    std::vector<ChangeGroupScope<AnyModelCollection>> m_groups;
    std::vector<ModelCollectionDisableFlags> m_earlierFlags;
};

class Loader {
public:
    Loader(ModelController& controller, const JSONObject& objects,
        const platform::FileWrapper::Children* attachments)
        : m_controller(controller)
        , m_objects(objects)
        , m_attachments(attachments)
    {
    }

    struct Outcome {
        std::vector<ModelLoadReport::ObjectFailure> failures;
        std::vector<std::string> refusedAttachmentNames;
    };

    Outcome load()
    {
        CollectionList collections;
        for (const auto& [type, collection] : m_controller.allCollections())
            collections.push_back(collection);
        {
            const LoadScope scope(collections);
            for (const auto& [type, collection] : m_controller.allCollections())
                reconcile(*collection, dictionariesOf(type));
            forEachListedCollection([this](const JSONArray& dictionaries, AnyModelCollection& collection) {
                decode(dictionaries, collection);
            });
            for (const auto& collection : collections)
                collection->rebuildRelationshipIndex();
            forEachListedCollection([](const JSONArray&, AnyModelCollection& collection) {
                for (const auto& object : collection.all()) {
                    object->awakeFromLoad();
                    collection.notifyChange(object, ModelChangeKey::loaded);
                }
            });
        }
        m_controller.didFinishLoading();
        return {std::move(m_failures), std::move(m_refusedAttachmentNames)};
    }

private:
    const JSONArray* dictionariesOf(const ModelType& type) const
    {
        const auto found = m_objects.find(type.rawValue);
        return found == m_objects.end() ? nullptr : &found->second.get_ref<const JSONArray&>();
    }

    template<class Body> void forEachListedCollection(const Body& body)
    {
        const auto& collections = m_controller.allCollections();
        for (const auto& [name, dictionaries] : m_objects) {
            const auto found = collections.find(ModelType(name));
            if (found != collections.end())
                body(dictionaries.template get_ref<const JSONArray&>(), *found->second);
        }
    }

    // Makes the collection hold exactly the listed identifiers; objects listed and present
    // keep their identity.
    static void reconcile(AnyModelCollection& collection, const JSONArray* dictionaries)
    {
        std::unordered_set<ModelID> listed;
        if (dictionaries) {
            for (const auto& dictionary : *dictionaries) {
                if (auto id = identifierOf(dictionary.get_ref<const JSONObject&>()))
                    listed.insert(std::move(*id));
            }
        }
        std::unordered_set<ModelID> existing;
        for (const auto& object : collection.all())
            existing.insert(object->id());
        for (const auto& id : existing) {
            if (listed.contains(id))
                continue;
            if (auto object = collection.objectWithID(id))
                collection.deleteObject(object);
        }
        for (const auto& id : listed) {
            if (!existing.contains(id))
                collection.createObject(id);
        }
    }

    void decode(const JSONArray& dictionaries, AnyModelCollection& collection)
    {
        for (const auto& entry : dictionaries) {
            const auto& dictionary = entry.get_ref<const JSONObject&>();
            if (dictionary.empty())
                continue;
            const auto id = identifierOf(dictionary);
            if (!id)
                continue;
            auto coding = std::dynamic_pointer_cast<ModelObjectCoding>(collection.objectWithID(*id));
            if (!coding)
                continue;
            ObjectDictionary fields = m_attachments
                ? objectDictionary(dictionary,
                    attachmentResolver(*m_attachments, m_refusedAttachmentNames, m_attachmentCopies))
                : objectDictionary(dictionary);
            fields.erase("_id");
            if (auto decoded = coding->decode(fields); !decoded)
                m_failures.push_back({*id, decoded.error().description()});
        }
    }

    ModelController& m_controller;
    const JSONObject& m_objects;
    const platform::FileWrapper::Children* m_attachments;
    std::vector<ModelLoadReport::ObjectFailure> m_failures;
    std::vector<std::string> m_refusedAttachmentNames;
    AttachmentCopies m_attachmentCopies;
};

} // namespace

std::string ModelReader::Error::errorDescription() const
{
    struct Describe {
        std::string operator()(const InvalidDocument&) const
        {
            return "The document is damaged and can\u2019t be opened.";
        }
        std::string operator()(const InvalidJSON&) const
        {
            return "The document is damaged and can\u2019t be opened.";
        }
        std::string operator()(const UnsupportedVersion&) const
        {
            return "This document was created by a newer version of the app and can\u2019t be opened.";
        }
        std::string operator()(const MissingMigration&) const
        {
            return "This document is in an older format that this version can\u2019t upgrade.";
        }
        std::string operator()(const MissingDataFile&) const
        {
            return "The document is missing its data and can\u2019t be opened.";
        }
        std::string operator()(const MigrationFailed& failure) const { return failure.error.description; }
        std::string operator()(const TooLarge& failure) const
        {
            return "The document can\u2019t be opened: " + failure.reason + ".";
        }
    };
    return std::visit(Describe {}, value);
}

std::optional<std::string> ModelReader::Error::recoverySuggestion() const
{
    if (std::holds_alternative<UnsupportedVersion>(value))
        return "Update to the latest version to open it.";
    return std::nullopt;
}

ModelReader::ModelReader(
    std::shared_ptr<ModelController> controller, std::int64_t version, std::vector<ModelMigration> migrations)
    : m_controller(std::move(controller))
    , m_version(version)
    , m_migrations(std::move(migrations))
{
}

std::expected<ModelLoadReport, ModelReader::Error> ModelReader::read(
    const platform::FileWrapper& package) const
{
    if (!package.isDirectory())
        return std::unexpected(invalidDocument("FileWrapper is not a directory"));
    const auto* dataFile = package.child(ModelWriter::dataFileName);
    if (!dataFile || !dataFile->isRegularFile())
        return std::unexpected(Error {Error::MissingDataFile {}});

    platform::JSONValue parsed;
    try {
        parsed = platform::JSONSerialization::parse(platform::stringView(*dataFile->regularFileContents()));
    } catch (const platform::JSONSerializationError& error) {
        return std::unexpected(invalidJSON(error.what()));
    }
    if (!parsed.is_object())
        return std::unexpected(invalidJSON("Root is not a dictionary"));
    auto& root = parsed.get_ref<JSONObject&>();

    const auto fileVersion = formatVersion(root);
    if (!fileVersion)
        return std::unexpected(fileVersion.error());
    if (*fileVersion > m_version)
        return std::unexpected(Error {Error::UnsupportedVersion {*fileVersion}});
    for (std::int64_t step = *fileVersion; step < m_version; ++step) {
        const auto migration = std::find_if(m_migrations.begin(), m_migrations.end(),
            [step](const ModelMigration& candidate) { return candidate.fromVersion == step; });
        if (migration == m_migrations.end())
            return std::unexpected(Error {Error::MissingMigration {step}});
        if (auto migrated = migration->transform(root); !migrated)
            return std::unexpected(Error {Error::MigrationFailed {std::move(migrated).error()}});
    }

    // Everything that can fail the read is checked before the controller is touched.
    const auto objects = objectMap(root);
    if (!objects)
        return std::unexpected(objects.error());

    const platform::FileWrapper::Children* attachments = nullptr;
    if (const auto* content = package.child(ModelWriter::contentFolderName);
        content && content->isDirectory())
        attachments = content->fileWrappers();

    if (const auto settings = root.find("settings"); settings != root.end() && settings->second.is_object()) {
        ModelSettings restored = m_controller->settings();
        restored.decodeFromJSONDictionary(settings->second.get_ref<const JSONObject&>());
        m_controller->setSettings(std::move(restored));
    }

    ModelLoadReport report;
    for (const auto& [name, dictionaries] : **objects) {
        if (!m_controller->allCollections().contains(ModelType(name)))
            report.unknownTypes.push_back(name);
    }
    std::sort(report.unknownTypes.begin(), report.unknownTypes.end());

    KQValueCoding::detail::DiagnosticCollection diagnostics;
    auto outcome
        = m_controller->disableUndo([&] { return Loader(*m_controller, **objects, attachments).load(); });
    report.objectFailures = std::move(outcome.failures);
    report.refusedAttachmentNames = std::move(outcome.refusedAttachmentNames);
    report.attributeFailures = diagnostics.finish();
    return report;
}

} // namespace KQFile
