#include "support/InputMutator.h"
#include "support/TemporaryDirectory.h"

#include "KQFile/ModelChangeKey.h"
#include "KQFile/ModelReader.h"
#include "KQFile/ModelWriter.h"
#include "KQFile/tests/TestModels.h"
#include "platform/foundation/JSONSerialization.h"

#include <bit>
#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace KQFileTests {

namespace {

constexpr std::int64_t currentVersion = 13;
using Error = ModelReader::Error;

platform::FileWrapper package(
    std::string_view json, std::optional<platform::FileWrapper::Children> content = {})
{
    auto wrapper = platform::FileWrapper::directory();
    wrapper.setChild("data.json", platform::FileWrapper::regularFile(platform::dataFromString(json)));
    if (content)
        wrapper.setChild("content", platform::FileWrapper::directory(std::move(*content)));
    return wrapper;
}

std::expected<ModelLoadReport, Error> readInto(const std::shared_ptr<TestController>& controller,
    const platform::FileWrapper& wrapper, std::vector<ModelMigration> migrations = {})
{
    return ModelReader(controller, currentVersion, std::move(migrations)).read(wrapper);
}

std::string noteJSON(const ModelID& id, std::string_view fields = "")
{
    std::string json = R"({"_id":")" + id.stringValue() + "\"";
    if (!fields.empty())
        json += std::string(",") + std::string(fields);
    return json + "}";
}

ModelID noteID(char digit)
{
    std::string text(36, digit);
    for (auto position : {8, 13, 18, 23})
        text[position] = '-';
    return ModelID {NoteModel::modelType(), *platform::UUID::fromString(text)};
}

bool sameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

} // namespace

TEST(ModelReader, StructuralFailuresAreFatal)
{
    auto notJSON = package("{\"version\": 13, \"objects\": {");
    auto dataAsFolder = platform::FileWrapper::directory();
    dataAsFolder.setChild("data.json", platform::FileWrapper::directory());
    auto withoutData = platform::FileWrapper::directory();
    withoutData.setChild("other.json", platform::FileWrapper::regularFile({}));

    struct Case {
        const char* name;
        platform::FileWrapper wrapper;
        Error expected;
    };
    const Case cases[] = {
        {"regular file", platform::FileWrapper::regularFile(platform::dataFromString("{}")),
            Error {Error::InvalidDocument {"FileWrapper is not a directory"}}},
        {"empty folder", platform::FileWrapper::directory(), Error {Error::MissingDataFile {}}},
        {"no data.json", withoutData, Error {Error::MissingDataFile {}}},
        {"data.json is a folder", dataAsFolder, Error {Error::MissingDataFile {}}},
        {"array root", package("[1, 2]"), Error {Error::InvalidJSON {"Root is not a dictionary"}}},
        {"empty root", package("{}"), Error {Error::InvalidDocument {"Missing format version"}}},
        {"string version", package(R"({"version":"13"})"),
            Error {Error::InvalidDocument {"Missing format version"}}},
        {"fraction", package(R"({"version":12.5})"),
            Error {Error::InvalidDocument {"Format version 12.5 is not a whole number"}}},
        {"null", package(R"({"version":null})"), Error {Error::InvalidDocument {"Missing format version"}}},
        {"Boolean", package(R"({"version":true})"),
            Error {Error::InvalidDocument {"Missing format version"}}},
        {"beyond 64 bits", package(R"({"version":18446744073709551615})"),
            Error {Error::UnsupportedVersion {std::numeric_limits<std::int64_t>::max()}}},
        {"huge double", package(R"({"version":1e300})"),
            Error {Error::UnsupportedVersion {std::numeric_limits<std::int64_t>::max()}}},
        {"just beyond 64 bits", package(R"({"version":9.3e18})"),
            Error {Error::UnsupportedVersion {std::numeric_limits<std::int64_t>::max()}}},
        {"hugely negative", package(R"({"version":-1e19})"),
            Error {Error::InvalidDocument {"Format version -1e+19 is out of range"}}},
        {"newer", package(R"({"version":14})"), Error {Error::UnsupportedVersion {14}}},
        {"far newer", package(R"({"version":9223372036854775807})"),
            Error {Error::UnsupportedVersion {std::numeric_limits<std::int64_t>::max()}}},
        {"objects is an array", package(R"({"version":13,"objects":[]})"),
            Error {Error::InvalidDocument {"'objects' is not a dictionary of object arrays"}}},
        {"a member is an object", package(R"({"version":13,"objects":{"NoteModel":{}}})"),
            Error {Error::InvalidDocument {"'objects' is not a dictionary of object arrays"}}},
        {"an element is a number", package(R"({"version":13,"objects":{"NoteModel":[{},3]}})"),
            Error {Error::InvalidDocument {"'objects' is not a dictionary of object arrays"}}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto result = readInto(TestController::make(), testCase.wrapper);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error(), testCase.expected);
    }

    const auto result = readInto(TestController::make(), notJSON);
    ASSERT_FALSE(result);
    ASSERT_TRUE(std::holds_alternative<Error::InvalidJSON>(result.error().value));
    EXPECT_FALSE(std::get<Error::InvalidJSON>(result.error().value).reason.empty());
    EXPECT_EQ(result.error().errorDescription(), "The document is damaged and can\u2019t be opened.");
}

TEST(ModelReader, ErrorTexts)
{
    EXPECT_EQ((Error {Error::UnsupportedVersion {14}}).errorDescription(),
        "This document was created by a newer version of the app and can\u2019t be opened.");
    EXPECT_EQ((Error {Error::UnsupportedVersion {14}}).recoverySuggestion(),
        "Update to the latest version to open it.");
    EXPECT_EQ((Error {Error::MissingMigration {3}}).errorDescription(),
        "This document is in an older format that this version can\u2019t upgrade.");
    EXPECT_EQ((Error {Error::MissingDataFile {}}).errorDescription(),
        "The document is missing its data and can\u2019t be opened.");
    EXPECT_EQ((Error {Error::InvalidJSON {"x"}}).recoverySuggestion(), std::nullopt);
}

TEST(ModelReader, FailedReadLeavesTheControllerUnchanged)
{
    auto controller = TestController::make();
    auto note
        = controller->notes()->newObject(std::nullopt, [](NoteModel& object) { object.title = "kept"; });
    auto settings = controller->settings();
    settings.set(1, "before");
    controller->setSettings(settings);

    const auto result = readInto(
        controller, package(R"({"version":13,"settings":{"after":2},"objects":{"NoteModel":{}}})"));
    ASSERT_FALSE(result);
    EXPECT_EQ(controller->settings().keys(), std::vector<std::string> {"before"});
    EXPECT_EQ(controller->notes()->objectWithID(note->id()), note);
    EXPECT_EQ(note->title, "kept");
}

TEST(ModelReader, MigrationsRunInOrderFromTheFileVersion)
{
    std::vector<std::string> ran;
    auto step = [&ran](std::int64_t from, std::string label) {
        return ModelMigration {from,
            [&ran, label](platform::JSONValue::object_t& root) -> std::expected<void, ModelMigrationError> {
                ran.push_back(label);
                root["touched"] = label;
                return {};
            }};
    };
    const auto old = package(R"({"version":11})");

    EXPECT_TRUE(
        readInto(TestController::make(), old, {step(12, "12"), step(11, "11"), step(11, "second 11")}));
    EXPECT_THAT(ran, testing::ElementsAre("11", "12"));

    ran.clear();
    const auto missing = readInto(TestController::make(), old, {step(11, "11")});
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), (Error {Error::MissingMigration {12}}));
    EXPECT_THAT(ran, testing::ElementsAre("11"));

    ran.clear();
    const ModelMigration failing {
        11, [](platform::JSONValue::object_t&) -> std::expected<void, ModelMigrationError> {
            return std::unexpected(ModelMigrationError {"step refused"});
        }};
    const auto failed = readInto(TestController::make(), old, {failing, step(12, "12")});
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error(), (Error {Error::MigrationFailed {{"step refused"}}}));
    EXPECT_TRUE(ran.empty());

    // A migration may rewrite the document, objects included.
    const ModelMigration addsNote {
        12, [](platform::JSONValue::object_t& root) -> std::expected<void, ModelMigrationError> {
            root["objects"] = platform::JSONValue::parse(
                R"({"NoteModel":[)" + noteJSON(noteID('1'), R"("title":"migrated")") + "]}");
            return {};
        }};
    auto controller = TestController::make();
    EXPECT_TRUE(readInto(controller, package(R"({"version":12})"), {addsNote}));
    ASSERT_EQ(controller->notes()->count(), 1u);
    EXPECT_EQ(controller->notes()->all().front()->title, "migrated");
}

TEST(ModelReader, RootWithOnlyVersionEmptiesTheCollections)
{
    auto controller = TestController::make();
    controller->notes()->newObject();
    controller->folders()->newObject();
    auto settings = controller->settings();
    settings.set(std::string("stays"), "key");
    controller->setSettings(settings);

    const auto report = readInto(controller, package(R"({"version":13})"));
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->isEmpty());
    EXPECT_EQ(controller->notes()->count(), 0u);
    EXPECT_EQ(controller->folders()->count(), 0u);
    EXPECT_EQ(controller->settings().get<std::string>("key"), "stays");
    EXPECT_EQ(controller->finishLoadingCount, 1);
}

TEST(ModelReader, ReportsUnknownTypesAndSkipsUnusableDictionaries)
{
    const std::string json = R"({"version":13,"settings":5,"extra":{"ignored":true},"objects":{
        "ZebraModel":[{}],"AardvarkModel":[],
        "NoteModel":[{"title":"no id"},{"_id":"NoteModel/not-a-uuid"},{"_id":42},{},)"
        + noteJSON(ModelID::random(FolderModel::modelType()), R"("title":"foreign")") + ","
        + noteJSON(noteID('1'), R"("title":"good","zOrder":2.5)") + "]}}";
    auto controller = TestController::make();
    const auto report = readInto(controller, package(json));
    ASSERT_TRUE(report);
    EXPECT_THAT(report->unknownTypes, testing::ElementsAre("AardvarkModel", "ZebraModel"));
    EXPECT_TRUE(report->objectFailures.empty());
    ASSERT_EQ(report->attributeFailures.size(), 1u);
    EXPECT_THAT(report->attributeFailures[0], testing::StartsWith("decoding 'zOrder' as Int failed"));

    ASSERT_EQ(controller->notes()->count(), 1u);
    const auto note = controller->notes()->objectWithID(noteID('1'));
    ASSERT_TRUE(note);
    EXPECT_EQ(note->title, "good");
    EXPECT_EQ(note->zOrder, 0) << "an unreadable field keeps its value";
    EXPECT_EQ(controller->folders()->count(), 0u) << "an identifier of another type is not created";
}

TEST(ModelReader, DecodeFailuresAreReportedAndTheObjectStays)
{
    auto controller = TestController::make();
    const std::string json = R"({"version":13,"objects":{"NoteModel":[)"
        + noteJSON(noteID('1'), R"("title":"fail to decode")") + ","
        + noteJSON(noteID('2'), R"("title":"fine")") + "]}}";
    ChangeRecorder recorder(*controller->notes());
    const auto report = readInto(controller, package(json));
    ASSERT_TRUE(report);
    ASSERT_EQ(report->objectFailures.size(), 1u);
    EXPECT_EQ(
        report->objectFailures[0], (ModelLoadReport::ObjectFailure {noteID('1'), R"(missingKey("body"))"}));

    const auto failed = controller->notes()->objectWithID(noteID('1'));
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->awakeFromLoadCount, 1);
    EXPECT_EQ(failed->awakeFromInsertCount, 0);
    ASSERT_EQ(recorder.received.size(), 1u) << "one change group per collection";
    const auto& group = recorder.received[0];
    ASSERT_EQ(group.kind, ModelCollectionChange<NoteModel>::Kind::group);
    int loaded = 0;
    int inserted = 0;
    for (const auto& change : group.changes) {
        if (change.kind == ModelCollectionChange<NoteModel>::Kind::changed
            && change.key == ModelChangeKey::loaded)
            ++loaded;
        if (change.kind == ModelCollectionChange<NoteModel>::Kind::inserted)
            ++inserted;
    }
    EXPECT_EQ(loaded, 2);
    EXPECT_EQ(inserted, 2);
    EXPECT_FALSE(controller->undoManager()->canUndo());
    EXPECT_TRUE(controller->notes()->disableFlags().isEmpty());
}

TEST(ModelReader, ReadingPutsBackTheDisableFlagsEachCollectionHadBefore)
{
    auto controller = TestController::make();
    controller->notes()->setDisableFlags(ModelCollectionDisableFlags::deleteRules());
    const std::string json = R"({"version":13,"objects":{"NoteModel":[)" + noteJSON(noteID('1')) + "]}}";
    ASSERT_TRUE(readInto(controller, package(json)));
    EXPECT_EQ(controller->notes()->disableFlags(), ModelCollectionDisableFlags::deleteRules())
        << "the caller's own switch stays";
    EXPECT_TRUE(controller->folders()->disableFlags().isEmpty());
}

TEST(ModelReader, ReadingKeepsExistingObjectsAndTheirIdentity)
{
    auto controller = TestController::make();
    auto kept = controller->notes()->newObject(noteID('1'), [](NoteModel& note) { note.title = "old"; });
    auto dropped = controller->notes()->newObject(noteID('2'));
    auto folder = controller->folders()->newObject();
    controller->undoManager()->removeAllActions();

    const std::string json = R"({"version":13,"objects":{"NoteModel":[)"
        + noteJSON(noteID('1'), R"("title":"new","folderID":")" + folder->id().stringValue() + "\"") + "],"
        + R"("FolderModel":[{"_id":")" + folder->id().stringValue() + R"(","name":"f"}]}})";
    ASSERT_TRUE(readInto(controller, package(json)));
    EXPECT_EQ(controller->notes()->objectWithID(noteID('1')), kept);
    EXPECT_EQ(kept->title, "new");
    EXPECT_EQ(controller->notes()->objectWithID(noteID('2')), nullptr);
    EXPECT_EQ(dropped->collection(), nullptr);
    EXPECT_EQ(controller->notes()->sourcesReferencing(folder->id(), "folder"), std::vector {kept});
    EXPECT_FALSE(controller->undoManager()->canUndo());
}

TEST(ModelReader, DidFinishLoadingFollowsEveryAwakening)
{
    auto controller = TestController::make();
    const std::string json = R"({"version":13,"objects":{"NoteModel":[)" + noteJSON(noteID('1')) + ","
        + noteJSON(noteID('2')) + "]}}";
    auto subscription
        = controller->notes()->changePublisher().subscribe([&](const ModelCollectionChange<NoteModel>&) {
              EXPECT_EQ(controller->finishLoadingCount, 0) << "the group is sent before loading finishes";
          });
    ASSERT_TRUE(readInto(controller, package(json)));
    EXPECT_EQ(controller->finishLoadingCount, 1);
    for (const auto& note : controller->notes()->all())
        EXPECT_EQ(note->awakeFromLoadCount, 1);
}

TEST(ModelReader, AttachmentRecordsGetTheirFiles)
{
    const auto record = [](std::string_view name) {
        return std::string(R"({"__kqfile__":1,"type":"image","filename":")") + std::string(name)
            + R"(","metadata":{"dpi":144}})";
    };
    const std::string json = R"({"version":13,"objects":{"NoteModel":[)"
        + noteJSON(noteID('1'), R"("attachment":)" + record("present.png")) + ","
        + noteJSON(noteID('2'), R"("attachment":)" + record("missing.png")) + ","
        + noteJSON(noteID('3'), R"("attachment":)" + record("folder")) + ","
        + noteJSON(noteID('4'), R"("nested":[{"deeper":)" + record("present.png") + "}]") + ","
        + noteJSON(noteID('5'), R"("attachment":{"__kqfile__":1,"type":"image"})") + "]}}";
    platform::FileWrapper::Children content;
    content.emplace("present.png", platform::FileWrapper::regularFile({7, 8}));
    content.emplace("folder", platform::FileWrapper::directory());

    auto controller = TestController::make();
    ASSERT_TRUE(readInto(controller, package(json, content)));
    auto note = [&](char digit) { return controller->notes()->objectWithID(noteID(digit)); };
    ASSERT_TRUE(note('1')->attachment);
    EXPECT_EQ(note('1')->attachment->data, (platform::Data {7, 8}));
    EXPECT_EQ(note('1')->attachment->metadata, (ModelFile::Metadata {{"dpi", 144}}));
    ASSERT_TRUE(note('2')->attachment);
    EXPECT_EQ(note('2')->attachment->data, std::nullopt);
    EXPECT_EQ(note('3')->attachment->data, std::nullopt) << "a folder is not a file";
    const auto& nested = note('4')->lastDecodedFields.at("nested");
    ASSERT_TRUE(nested.array() && nested.array()->at(0).map());
    const auto* deeper = nested.array()->at(0).map()->at("deeper").file();
    ASSERT_TRUE(deeper);
    EXPECT_EQ(deeper->data, (platform::Data {7, 8}));
    EXPECT_EQ(note('5')->attachment, std::nullopt);
    EXPECT_TRUE(note('5')->lastDecodedFields.at("attachment").map()) << "an incomplete record stays a map";

    // Without a "content" folder, records reach the object as plain maps.
    auto plain = TestController::make();
    ASSERT_TRUE(readInto(plain, package(json)));
    const auto reference = plain->notes()->objectWithID(noteID('1'));
    EXPECT_EQ(reference->attachment, std::nullopt);
    EXPECT_TRUE(reference->lastDecodedFields.at("attachment").map());
}

// Records that name a file already read copy its bytes again, from a budget of their own: a small
// document that names one large file many times cannot make its reading take without bound.
TEST(ModelReader, RepeatedAttachmentRecordsShareABoundedBudget)
{
    const std::size_t large = std::size_t {24} << 20;
    std::string notes;
    for (char digit = '1'; digit <= '5'; ++digit)
        notes += std::string(notes.empty() ? "" : ",")
            + noteJSON(noteID(digit),
                std::string(R"("attachment":{"__kqfile__":1,"type":"image","filename":")")
                    + (digit == '5' ? "small.png" : "large.png") + "\"}");
    platform::FileWrapper::Children content;
    content.emplace("large.png", platform::FileWrapper::regularFile(platform::Data(large, 1)));
    content.emplace("small.png", platform::FileWrapper::regularFile({2}));

    auto controller = TestController::make();
    ASSERT_TRUE(
        readInto(controller, package(R"({"version":13,"objects":{"NoteModel":[)" + notes + "]}}", content)));
    int withBytes = 0;
    for (char digit = '1'; digit <= '4'; ++digit) {
        const auto note = controller->notes()->objectWithID(noteID(digit));
        ASSERT_TRUE(note && note->attachment);
        withBytes += note->attachment->data ? 1 : 0;
        if (note->attachment->data) {
            EXPECT_EQ(note->attachment->data->size(), large);
        }
    }
    // The first copy is the file's own; two more fit the 64 MiB of repeats, the fourth does not.
    EXPECT_EQ(withBytes, 3);
    EXPECT_EQ(controller->notes()->objectWithID(noteID('5'))->attachment->data, (platform::Data {2}))
        << "another file's first copy is never refused";
}

TEST(ModelReader, HostileAttachmentNamesFindNothingAndAreReported)
{
    const std::vector<std::string> names {
        "", ".", "..", "../data.json", "content/x", "a\\\\b", "a\\u0000b", "../data.json", "/etc/passwd"};
    std::string notes;
    char digit = '1';
    for (const auto& name : names) {
        if (!notes.empty())
            notes += ",";
        notes += noteJSON(
            noteID(digit++), R"("attachment":{"__kqfile__":1,"type":"image","filename":")" + name + "\"}");
    }
    platform::FileWrapper::Children content;
    content.emplace("x", platform::FileWrapper::regularFile({1}));
    content.emplace("a\\b", platform::FileWrapper::regularFile({2}));
    const auto wrapper = package(R"({"version":13,"objects":{"NoteModel":[)" + notes + "]}}", content);

    auto controller = TestController::make();
    const auto report = readInto(controller, wrapper);
    ASSERT_TRUE(report);
    ASSERT_EQ(controller->notes()->count(), names.size());
    for (const auto& note : controller->notes()->all()) {
        ASSERT_TRUE(note->attachment) << note->id().stringValue();
        EXPECT_EQ(note->attachment->data, std::nullopt) << note->attachment->filename;
    }
    // Each refused name once, in the order the objects were read.
    const std::vector<std::string> refused {
        "", ".", "..", "../data.json", "content/x", "a\\b", std::string("a\0b", 3), "/etc/passwd"};
    EXPECT_EQ(report->refusedAttachmentNames, refused);
    EXPECT_FALSE(report->isEmpty());
}

TEST(ModelReader, CorruptedDataNeverCrashes)
{
    const std::string valid = R"({"version":13,"settings":{"a":[1,{"b":null}]},"objects":{"NoteModel":[)"
        + noteJSON(noteID('1'),
            R"("title":"t","tags":["x",3],"rotation":"inf","folderID":17,"attachment":{"__kqfile__":1,"type":"image","filename":"f"})")
        + "]}}";
    // Every prefix of a valid document, and a few with wrong types in every slot.
    for (std::size_t length = 0; length < valid.size(); ++length) {
        const auto result = readInto(TestController::make(), package(valid.substr(0, length)));
        EXPECT_FALSE(result) << length;
    }
    const std::vector<std::string> wrongTypes {
        R"({"version":13,"settings":[],"objects":{"NoteModel":[{"_id":[],"title":{}}]}})",
        R"({"version":13,"objects":{"NoteModel":[{"_id":")" + noteID('1').stringValue()
            + R"(","title":[1],"zOrder":"2","rotation":{},"tags":7,"attachment":[{"__kqfile__":"x"}]}]}})",
        R"({"version":13.0,"objects":{}})",
    };
    for (const auto& json : wrongTypes) {
        SCOPED_TRACE(json);
        auto controller = TestController::make();
        const auto result = readInto(controller, package(json));
        ASSERT_TRUE(result);
        EXPECT_TRUE(result->objectFailures.empty());
    }
    // Deeply nested values inside a field are read (or refused by the parser) without exhausting
    // the stack.
    for (int depth : {500, 5000}) {
        const std::string nested = std::string(static_cast<std::size_t>(depth), '[')
            + std::string(static_cast<std::size_t>(depth), ']');
        const auto result = readInto(TestController::make(),
            package(R"({"version":13,"objects":{"NoteModel":[)" + noteJSON(noteID('1'), "\"deep\":" + nested)
                + "]}}"));
        EXPECT_EQ(result.has_value(), depth == 500) << depth;
    }

    auto controller = TestController::make();
    const auto report = readInto(controller, package(valid));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->attributeFailures.size(), 2u) << "tags holds a number and folderID is no string";
    const auto note = controller->notes()->objectWithID(noteID('1'));
    EXPECT_EQ(note->rotation, std::numeric_limits<double>::infinity());
    EXPECT_EQ(note->folderID, std::nullopt);
}

TEST(ModelReader, MutatedDataFilesReadOrFailCleanly)
{
    auto source = TestController::make();
    auto folder = source->folders()->newObject(std::nullopt, [](FolderModel& object) { object.name = "f"; });
    for (int index = 0; index < 4; ++index) {
        source->notes()->newObject(std::nullopt, [&](NoteModel& note) {
            note.title = "n" + std::to_string(index);
            note.rotation = index == 0 ? std::numeric_limits<double>::infinity() : index * 0.5;
            note.tags = {"t"};
            note.folderID = folder->id();
            note.attachment = ModelFile("image", "file" + std::to_string(index), platform::Data {1, 2});
        });
    }
    const auto written = ModelWriter(source, currentVersion).write();
    ASSERT_TRUE(written);
    const std::string original(platform::stringView(*written->child("data.json")->regularFileContents()));
    const auto content = *written->child("content")->fileWrappers();

    std::mt19937 random(20240611);
    const auto mutator
        = OrvaneTestSupport::InputMutator::ofCharacters("{}[]\":,0123456789.-+eE truefalsenul\\/_");
    for (int round = 0; round < 400; ++round) {
        const std::string mutated = mutator.mutated(original, random);
        auto controller = TestController::make();
        const auto result = readInto(controller, package(mutated, content));
        if (!result)
            continue;
        // Whatever was read is a consistent document: every object is stored and indexed.
        for (const auto& note : controller->notes()->all()) {
            EXPECT_EQ(
                note->collection(), std::static_pointer_cast<ModelCollectionProtocol>(controller->notes()));
            if (note->folderID) {
                const auto sources = controller->notes()->sourcesReferencing(*note->folderID, "folder");
                EXPECT_NE(std::find(sources.begin(), sources.end(), note), sources.end());
            }
        }
        EXPECT_TRUE(controller->notes()->disableFlags().isEmpty());
    }
}

TEST(ModelReader, WrittenPackagesReadBackEqual)
{
    auto source = TestController::make();
    auto folder
        = source->folders()->newObject(std::nullopt, [](FolderModel& object) { object.name = "folder/one"; });
    auto child = source->folders()->newObject(std::nullopt, [&](FolderModel& object) {
        object.name = "child";
        object.ownerID = folder->id();
    });
    const double values[] = {std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(), -0.0, 0.1, 1e300};
    char digit = '1';
    for (double value : values) {
        source->notes()->newObject(noteID(digit++), [&](NoteModel& note) {
            note.title = "rotation " + std::to_string(value);
            note.rotation = value;
            note.zOrder = static_cast<std::int64_t>(digit) * 1'000'000'000'000LL;
            note.tags = {"a", "b/c"};
            note.folderID = child->id();
            note.pinnedToID = noteID('1');
            note.attachment = ModelFile("image", "shared.png",
                platform::Data {static_cast<std::uint8_t>(digit)}, ModelFile::Metadata {{"index", digit}});
        });
    }
    auto settings = source->settings();
    settings.set(std::string("v"), "k");
    source->setSettings(settings);

    auto written = ModelWriter(source, currentVersion).write();
    ASSERT_TRUE(written);
    const OrvaneTestSupport::TemporaryDirectory directory;
    written->write(directory / "Document.orvane");
    const auto onDisk = platform::FileWrapper::read(directory / "Document.orvane");

    auto target = TestController::make();
    const auto report = readInto(target, onDisk);
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->isEmpty());
    EXPECT_EQ(target->settings(), source->settings());
    ASSERT_EQ(target->folders()->count(), 2u);
    for (const auto& original : source->folders()->all()) {
        const auto copy = target->folders()->objectWithID(original->id());
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->name, original->name);
        EXPECT_EQ(copy->ownerID, original->ownerID);
    }
    ASSERT_EQ(target->notes()->count(), std::size(values));
    for (const auto& original : source->notes()->all()) {
        SCOPED_TRACE(original->title);
        const auto copy = target->notes()->objectWithID(original->id());
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->title, original->title);
        EXPECT_TRUE(sameBits(copy->rotation, original->rotation)) << copy->rotation;
        EXPECT_EQ(copy->zOrder, original->zOrder);
        EXPECT_EQ(copy->tags, original->tags);
        EXPECT_EQ(copy->folderID, original->folderID);
        EXPECT_EQ(copy->pinnedToID, original->pinnedToID);
        ASSERT_TRUE(copy->attachment);
        EXPECT_EQ(copy->attachment->data, original->attachment->data)
            << "every attachment keeps its own bytes";
        EXPECT_EQ(copy->attachment->metadata, original->attachment->metadata);
    }
    EXPECT_EQ(target->folders()->sourcesReferencing(folder->id(), "owner").size(), 1u);
    EXPECT_EQ(target->notes()->sourcesReferencing(child->id(), "folder").size(), std::size(values));

    // A second write of what was read gives the same data file, attachment names aside.
    auto rewritten = ModelWriter(target, currentVersion).write();
    ASSERT_TRUE(rewritten);
    auto rereadTarget = TestController::make();
    ASSERT_TRUE(readInto(rereadTarget, *rewritten));
    EXPECT_EQ(*ModelWriter(rereadTarget, currentVersion).write(), *rewritten);
}

} // namespace KQFileTests
