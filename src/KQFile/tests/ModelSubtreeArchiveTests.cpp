#include "support/InputMutator.h"

#include "KQFile/ModelSubtreeArchive.h"
#include "KQFile/tests/TestModels.h"
#include "platform/foundation/JSONSerialization.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace KQFileTests {

namespace {

namespace Archive = KQFile::ModelSubtreeArchive;

ModelID idWithDigit(const ModelType& type, char digit)
{
    std::string text(36, digit);
    for (auto position : {8, 13, 18, 23})
        text[position] = '-';
    return ModelID {type, *platform::UUID::fromString(text)};
}

std::shared_ptr<NoteModel> note(ModelID id, std::string title)
{
    auto object = std::make_shared<NoteModel>(std::move(id));
    object->title = std::move(title);
    return object;
}

std::shared_ptr<FolderModel> folder(ModelID id, std::string name)
{
    auto object = std::make_shared<FolderModel>(std::move(id));
    object->name = std::move(name);
    return object;
}

platform::JSONValue parsed(const platform::Data& data)
{
    return platform::JSONSerialization::parse(platform::stringView(data));
}

platform::Data archiveData(std::string_view json)
{
    return platform::dataFromString(json);
}

const Archive::DecodedObject* withOriginal(
    const std::vector<Archive::DecodedObject>& objects, const ModelID& id)
{
    for (const auto& object : objects) {
        if (object.originalID == id)
            return &object;
    }
    return nullptr;
}

} // namespace

TEST(ModelSubtreeArchive, EntriesFollowIdentifierTextOrderAndMarkRoots)
{
    const auto noteB = idWithDigit(NoteModel::modelType(), 'B');
    const auto note2 = idWithDigit(NoteModel::modelType(), '2');
    const auto folder9 = idWithDigit(FolderModel::modelType(), '9');
    auto root = note(noteB, "root");
    root->extraFields["__root"] = false;
    auto child = note(note2, "child");
    child->extraFields["__root"] = true;
    const Archive::Objects objects {{noteB, root}, {note2, child}, {folder9, folder(folder9, "f")}};

    const auto data = Archive::encode(objects, {noteB, ModelID::random(NoteModel::modelType())});
    ASSERT_TRUE(data);
    const auto text = std::string(platform::stringView(*data));
    EXPECT_EQ(text.find_first_of(" \n"), std::string::npos) << "compact";
    EXPECT_THAT(text, testing::StartsWith(R"({"objects":[{"__id":"FolderModel\/9999)"));
    const auto json = parsed(*data);
    EXPECT_EQ(json["version"], 1);
    const auto& entries = json["objects"];
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0]["__type"], "FolderModel");
    EXPECT_EQ(entries[1]["__id"], note2.stringValue());
    EXPECT_EQ(entries[2]["__id"], noteB.stringValue());
    EXPECT_FALSE(entries[0].contains("__root"));
    EXPECT_FALSE(entries[1].contains("__root")) << "only roots are marked";
    EXPECT_EQ(entries[2]["__root"], true);
}

TEST(ModelSubtreeArchive, NothingToArchiveGivesNothing)
{
    EXPECT_FALSE(Archive::encode({}, {}));
    const auto id = ModelID::random(FolderModel::modelType());
    auto failing = folder(id, "f");
    failing->failEncoding = true;
    EXPECT_FALSE(Archive::encode({{id, failing}}, {id}));

    const auto noteID = ModelID::random(NoteModel::modelType());
    auto unwritable = note(noteID, "n");
    unwritable->extraFields["raw"] = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(Archive::encode({{noteID, unwritable}}, {}));

    const auto data = Archive::encode({{id, failing}, {noteID, note(noteID, "kept")}}, {});
    ASSERT_TRUE(data);
    EXPECT_EQ(parsed(*data)["objects"].size(), 1u);
}

TEST(ModelSubtreeArchive, AttachmentsTravelInlineAtAnyDepth)
{
    const auto id = ModelID::random(NoteModel::modelType());
    auto image = note(id, "image");
    image->attachment
        = ModelFile("image", "picture.png", platform::Data {1, 2, 3}, ModelFile::Metadata {{"dpi", 72}});
    image->extraFields["gallery"] = ObjectValue::Array {
        ObjectDictionary {{"file", ModelFile("image", "nested.png", platform::Data {9})}}};
    image->extraFields["placeholder"] = ModelFile("image", "empty.png");

    const auto data = Archive::encode({{id, image}}, {id});
    ASSERT_TRUE(data) << "nested attachments must not make the copy fail";
    const auto entry = parsed(*data)["objects"][0];
    EXPECT_EQ(entry["attachment"]["__kqfile_archive_data__"], "AQID");
    EXPECT_EQ(entry["attachment"]["__kqfile__"], 1);
    EXPECT_FALSE(entry["placeholder"].contains("__kqfile_archive_data__"));

    const auto decoded = Archive::decode(*data);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->size(), 1u);
    const auto& fields = decoded->front().fields;
    ASSERT_TRUE(fields.at("attachment").file());
    const auto& restored = *fields.at("attachment").file();
    EXPECT_EQ(restored, *image->attachment);
    EXPECT_EQ(restored.metadata, image->attachment->metadata);
    const auto* nested = fields.at("gallery").array()->at(0).map()->at("file").file();
    ASSERT_TRUE(nested);
    EXPECT_EQ(nested->data, platform::Data {9});
    ASSERT_TRUE(fields.at("placeholder").file());
    EXPECT_EQ(fields.at("placeholder").file()->data, std::nullopt);

    // Decoded into a new object, the fields give an equal attachment.
    NoteModel copy(decoded->front().id);
    ASSERT_TRUE(copy.decode(fields));
    EXPECT_EQ(copy.attachment, image->attachment);
}

TEST(ModelSubtreeArchive, ReadingRewritesReferencesAmongTheArchivedObjects)
{
    const auto groupID = ModelID::random(FolderModel::modelType());
    const auto outsideID = ModelID::random(ModelType("LayerModel"));
    const auto shapeID = ModelID::random(NoteModel::modelType());
    auto shape = note(shapeID, "shape");
    shape->extraFields["parentGroupID"] = groupID.stringValue();
    shape->extraFields["parentLayerID"] = outsideID.stringValue();
    shape->extraFields["childIDs"] = ObjectValue::Array {groupID.stringValue()};
    shape->extraFields["plain"] = "GroupModel";
    const auto data = Archive::encode({{groupID, folder(groupID, "group")}, {shapeID, shape}}, {groupID});
    ASSERT_TRUE(data);

    const auto first = Archive::decode(*data);
    const auto second = Archive::decode(*data);
    ASSERT_TRUE(first && second);
    ASSERT_EQ(first->size(), 2u);
    const auto* group = withOriginal(*first, groupID);
    const auto* copy = withOriginal(*first, shapeID);
    ASSERT_TRUE(group && copy);
    EXPECT_TRUE(group->isRoot);
    EXPECT_FALSE(copy->isRoot);
    EXPECT_EQ(group->type, FolderModel::modelType());
    EXPECT_EQ(group->id.type, groupID.type);
    EXPECT_NE(group->id, groupID);
    EXPECT_NE(withOriginal(*second, groupID)->id, group->id) << "every read gives fresh identifiers";
    EXPECT_EQ(copy->fields.at("parentGroupID"), ObjectValue(group->id.stringValue()));
    EXPECT_EQ(copy->fields.at("parentLayerID"), ObjectValue(outsideID.stringValue()));
    EXPECT_EQ(copy->fields.at("childIDs"), ObjectValue(ObjectValue::Array {groupID.stringValue()}));
    for (const auto& object : *first) {
        for (const char* key : {"__type", "__id", "__root"})
            EXPECT_FALSE(object.fields.contains(key)) << key;
    }
}

TEST(ModelSubtreeArchive, MalformedArchivesAndEntries)
{
    const auto groupID = ModelID::random(ModelType("GroupModel"));
    const auto shapeID = ModelID::random(ModelType("ShapeModel"));
    const std::string group = R"({"__id":")" + groupID.stringValue() + R"(","name":"no type"})";
    const std::string shape = R"({"__id":")" + shapeID.stringValue()
        + R"(","__type":"ShapeModel","__root":1,"parent":")" + groupID.stringValue() + R"("})";

    for (const char* malformed :
        {"", "not json", "[]", R"({"version":2,"objects":[]})", R"({"version":"1","objects":[]})",
            R"({"version":1,"objects":[{},3]})", R"({"version":1,"objects":{}})", R"({"objects":[]})"})
        EXPECT_FALSE(Archive::decode(archiveData(malformed))) << malformed;

    const auto decoded = Archive::decode(archiveData(R"({"version":1,"objects":[)" + group + "," + shape
        + R"(,{"__id":"bad","__type":"X"},{"__type":"X"},{"__id":")" + shapeID.stringValue()
        + R"(","__type":7}]})"));
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->size(), 1u) << "entries without a usable __id or __type are left out";
    const auto& survivor = decoded->front();
    EXPECT_TRUE(survivor.isRoot) << "the number 1 reads as true";
    ASSERT_TRUE(survivor.fields.at("parent").string());
    const auto rewritten = ModelID::fromString(*survivor.fields.at("parent").string());
    ASSERT_TRUE(rewritten);
    EXPECT_NE(*rewritten, groupID) << "references to an entry left out are rewritten all the same";
    EXPECT_EQ(rewritten->type, groupID.type);
    EXPECT_TRUE(Archive::decode(archiveData(R"({"version":1,"objects":[]})"))->empty());
}

TEST(ModelSubtreeArchive, AttachmentRecordsFromThePasteboardAreChecked)
{
    const auto id = ModelID::random(NoteModel::modelType());
    const std::string json = R"({"version":1,"objects":[{"__id":")" + id.stringValue()
        + R"(","__type":"NoteModel",)"
        + R"("bad":{"__kqfile__":1,"type":"image","filename":"x.png","__kqfile_archive_data__":"not base64!"},)"
        + R"("hostile":{"__kqfile__":1,"type":"image","filename":"../../etc/passwd","__kqfile_archive_data__":"AQ=="},)"
        + R"("incomplete":{"__kqfile__":1,"filename":"y.png"}}]})";
    const auto decoded = Archive::decode(archiveData(json));
    ASSERT_TRUE(decoded && decoded->size() == 1);
    const auto& fields = decoded->front().fields;
    ASSERT_TRUE(fields.at("bad").file());
    EXPECT_EQ(fields.at("bad").file()->data, std::nullopt);
    const auto* hostile = fields.at("hostile").file();
    ASSERT_TRUE(hostile);
    EXPECT_TRUE(KQFile::isSafeAttachmentFileName(hostile->filename));
    EXPECT_TRUE(platform::UUID::fromString(hostile->filename));
    EXPECT_EQ(hostile->data, platform::Data {1});
    EXPECT_TRUE(fields.at("incomplete").map()) << "a record without a type stays a map";
}

TEST(ModelSubtreeArchive, MutatedArchivesDecodeOrGiveNothing)
{
    const auto groupID = ModelID::random(FolderModel::modelType());
    const auto noteID = ModelID::random(NoteModel::modelType());
    auto child = note(noteID, "child");
    child->attachment = ModelFile("image", "a.png", platform::Data {1, 2, 3, 4});
    child->extraFields["parent"] = groupID.stringValue();
    const auto data = Archive::encode({{groupID, folder(groupID, "group")}, {noteID, child}}, {groupID});
    ASSERT_TRUE(data);
    const std::string original(platform::stringView(*data));

    std::mt19937 random(7);
    const auto mutator
        = OrvaneTestSupport::InputMutator::ofCharacters("{}[]\":,0123456789.-eE truefalsenul\\/_=+");
    for (int round = 0; round < 400; ++round) {
        const std::string mutated = mutator.mutated(original, random);
        const auto decoded = Archive::decode(platform::dataFromString(mutated));
        if (!decoded)
            continue;
        for (const auto& object : *decoded) {
            EXPECT_EQ(object.id.type, object.originalID.type);
            EXPECT_FALSE(object.fields.contains("__id"));
        }
    }
}

} // namespace KQFileTests
