// The rules every model class shares: change tracking, undo and reports, the JSON-backed fields
// and their decode cache, links and child lists, records, decoding and clones.

#include "DocumentTestSupport.h"

#include "KQFile/KQValueCoding.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/DecodeCache.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/ImageModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/VariantModel.h"

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <typeindex>
#include <vector>

namespace OrvaneCore::DocumentTesting {
namespace {

// Checks model objects through a TestController, whose collections send reports and whose undo
// stack records changes, and checks the decode cache by calling it directly. A typical model test
// makes an object, clears the undo stack, listens with ReportedKeys, writes through a setter, then
// compares stored text, reported keys and undo state. JSON-backed fields are decoded through two
// levels: a small table of recent values in each thread, then one shared cache for the process.
// The cache tests empty the shared cache before counting its entries, but that does not clear a
// thread's table, so their counts also depend on which texts the thread has read before.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(ModelConventions, EqualWriteRecordsNothingAndChangeIsUndoneAndRedone)
{
    auto controller = TestController::make();
    auto layer = controller->make<LayerModel>();
    ReportedKeys<LayerModel> reports(*controller->collection<LayerModel>());
    // Making the layer recorded an undo action of its own. Without this call canUndo would be true
    // before the first write.
    controller->undo().removeAllActions();

    // "Layer" is the default name, so this write changes nothing and must leave neither a report
    // nor an undo action.
    layer->setName("Layer");
    EXPECT_TRUE(reports.keys.empty());
    EXPECT_FALSE(controller->undo().canUndo());

    layer->setName("Outline");
    controller->undo().undo();
    EXPECT_EQ(layer->name(), "Layer");
    EXPECT_TRUE(controller->undo().canRedo());
    controller->undo().redo();
    EXPECT_EQ(layer->name(), "Outline");
    // One key comes from the write, one from the undo and one from the redo: listeners hear about
    // a restored value just as they do about a set one.
    EXPECT_EQ(reports.keys, (std::vector<std::string> {"name", "name", "name"}));
}

TEST(ModelConventions, CollectionFlagsSwitchUndoAndReportsApart)
{
    auto controller = TestController::make();
    auto layer = controller->make<LayerModel>();
    auto layers = controller->collection<LayerModel>();
    ReportedKeys<LayerModel> reports(*layers);
    controller->undo().removeAllActions();

    // With undo switched off the write is still stored and reported. Only the undo action is
    // missing.
    layers->setDisableFlags(KQFile::ModelCollectionDisableFlags::undo());
    layer->setZOrder(1);
    EXPECT_EQ(layer->zOrder(), 1);
    EXPECT_FALSE(controller->undo().canUndo());
    EXPECT_EQ(reports.keys, std::vector<std::string> {"zOrder"});

    // Setting flags replaces the earlier ones and does not add to them. Undo works again after
    // this call, while the second zOrder write goes unreported and the key list keeps its single
    // entry.
    layers->setDisableFlags(KQFile::ModelCollectionDisableFlags::change());
    layer->setZOrder(2);
    EXPECT_TRUE(controller->undo().canUndo());
    EXPECT_EQ(reports.keys, std::vector<std::string> {"zOrder"});
}

TEST(ModelConventions, SetupBlockWritesLeaveOneUndoActionForTheInsertion)
{
    auto controller = TestController::make();
    // The writes inside the block belong to the insertion. One undo takes the layer out again and
    // leaves the stack empty; had the two setters recorded actions, canUndo would still be true.
    auto layer = controller->make<LayerModel>([](LayerModel& newLayer) {
        newLayer.setName("A");
        newLayer.setZOrder(3);
    });
    controller->undo().undo();
    EXPECT_EQ(controller->collection<LayerModel>()->count(), 0U);
    EXPECT_FALSE(controller->undo().canUndo());
}

TEST(ModelConventions, OutsideACollectionWritesAreStoredSilently)
{
    // Built directly and not through a controller, so there is no collection to report to and no
    // undo stack. Setters have to work without either.
    LayerModel layer(KQFile::ModelID::random(LayerModel::modelType()));
    layer.setName("Loose");
    EXPECT_EQ(layer.name(), "Loose");
}

TEST(ModelConventions, EmptyAndInvalidJSONReadAsAbsentAndStayStored)
{
    auto controller = TestController::make();
    auto document = controller->make<DocumentModel>();
    EXPECT_FALSE(document->attribution().has_value());

    DocumentModel stored(KQFile::ModelID::random(DocumentModel::modelType()));
    KQFile::ObjectDictionary record {{"attributionJSON", KQFile::ObjectValue(std::string("{not json"))}};
    // Decoding accepts text that is not valid JSON. The text is only parsed when the typed getter
    // asks for it.
    ASSERT_TRUE(stored.decode(record).has_value());
    DecodeCache::shared().removeAll();
    EXPECT_FALSE(stored.attribution().has_value());
    // The second read shows that a failed decode leaves no entry in the shared cache: the count is
    // still 0 after both.
    EXPECT_FALSE(stored.attribution().has_value());
    EXPECT_EQ(DecodeCache::shared().count(), 0U);
    // Encoding writes the stored text back as it came, so a value this code cannot read survives
    // loading and saving.
    EXPECT_EQ(*stored.encode()->at("attributionJSON").string(), "{not json");

    document->setAttribution(attributionFrom("Icons"));
    // Attached after the first write, so only the clearing below is heard.
    ReportedKeys<DocumentModel> reports(*controller->collection<DocumentModel>());
    document->setAttribution(std::nullopt);
    // Clearing the value stores empty text, the same form the field has in a fresh record.
    EXPECT_EQ(document->storedFields().attributionJSON.text(), "");
    EXPECT_EQ(reports.keys, std::vector<std::string> {"attributionJSON"});
}

TEST(ModelConventions, DecodeCacheStaysBoundedAndKeepsTypesApart)
{
    DecodeCache& cache = DecodeCache::shared();
    cache.removeAll();
    // An entry is found by type and text together. This one text, read as a list of strings and as
    // a JSONValue, makes two entries, and a third read through a new JSONText with equal
    // characters adds none.
    const JSONText list("[\"a\"]");
    EXPECT_TRUE(decodeCachedJSON<std::vector<std::string>>(list).has_value());
    EXPECT_TRUE(decodeCachedJSON<platform::JSONValue>(list).has_value());
    EXPECT_EQ(cache.count(), 2U);
    EXPECT_TRUE(decodeCachedJSON<std::vector<std::string>>(JSONText("[\"a\"]")).has_value());
    EXPECT_EQ(cache.count(), 2U);

    cache.removeAll();
    for (std::size_t index = 0; index < DecodeCache::capacity; ++index)
        decodeCachedJSON<double>(JSONText(std::to_string(index)));
    EXPECT_EQ(cache.count(), DecodeCache::capacity);
    // The loop stored the numbers from 0 up to capacity - 1, so "-1" is new and arrives when the
    // cache is full.
    const JSONText newest("-1");
    decodeCachedJSON<double>(newest);
    EXPECT_EQ(cache.count(), DecodeCache::capacity) << "one entry gave way to the new one";
    {
        // cachedValue is called here with the cache's lock held by the caller, unlike
        // decodeCachedJSON, which is called without it. The early entry "7" must still be there:
        // making room costs one entry, not the whole cache.
        std::lock_guard guard(cache.lock);
        EXPECT_NE(cache.cachedValue(std::type_index(typeid(double)), newest), nullptr);
        EXPECT_NE(cache.cachedValue(std::type_index(typeid(double)), JSONText("7")), nullptr);
    }
    cache.removeAll();
}

// A working set a little larger than the bound, read again and again in the same order (every
// shape of a large document on each pass), is mostly answered from the cache: entries give way
// one at a time rather than all at once, so a pass does not find the cache just emptied of what
// it is about to read. Entries of every type share the bound, and each stays its own type's.
TEST(ModelConventions, DecodeCacheKeepsMostOfAWorkingSetLargerThanItsBound)
{
    DecodeCache& cache = DecodeCache::shared();
    cache.removeAll();
    // size is how many different texts are read in a cycle; leastShareFound is the share of them
    // that the last pass must find in the cache.
    struct Case {
        std::size_t size;
        double leastShareFound;
    };
    // Reading in a cycle is the worst case for dropping the oldest entry: with capacity + 1 texts
    // each would be dropped just before its turn and nothing would be found. The first case asks
    // for half of 1.25 times the capacity, so 0.625 of a full cache; the last asks for 5 percent
    // of twice the capacity, so a tenth of it.
    for (const Case& each : {Case {DecodeCache::capacity + DecodeCache::capacity / 4, 0.5},
             Case {DecodeCache::capacity + 1, 0.9}, Case {2 * DecodeCache::capacity, 0.05}}) {
        std::vector<JSONText> texts;
        for (std::size_t index = 0; index < each.size; ++index)
            texts.emplace_back(std::to_string(index));
        // Odd texts are stored as double and even ones as float, so two types compete for the same
        // bound.
        const auto typeOf
            = [](std::size_t index) { return std::type_index(index % 2 ? typeid(double) : typeid(float)); };
        std::size_t found = 0;
        for (int pass = 0; pass < 4; ++pass) {
            for (std::size_t index = 0; index < texts.size(); ++index) {
                // Lookup and store happen under one hold of the lock, which both calls expect of
                // the caller here.
                std::lock_guard guard(cache.lock);
                if (const auto value = cache.cachedValue(typeOf(index), texts[index])) {
                    // Adds 1 on the fourth pass only. The first three bring the cache into its
                    // steady state.
                    found += pass == 3;
                    // The cached value is the text's own index, whatever type the key names, so an
                    // entry answering for the wrong text shows up as a wrong number.
                    EXPECT_EQ(*static_cast<const std::size_t*>(value.get()), index);
                    continue;
                }
                cache.store(typeOf(index), texts[index], std::make_shared<const std::size_t>(index));
            }
        }
        EXPECT_EQ(cache.count(), DecodeCache::capacity);
        EXPECT_GE(double(found), each.leastShareFound * double(each.size)) << each.size << " texts";
        cache.removeAll();
    }
}

// A field read again on the same thread is answered from that thread's recent values, without
// the shared cache, and recent values never answer for another text or another type, even when
// the two land in one slot.
TEST(ModelConventions, RecentValuesAnswerOnlyForTheSameTextAndType)
{
    DecodeCache& cache = DecodeCache::shared();
    cache.removeAll();
    const JSONText field("[4,5]");
    ASSERT_EQ(decodeCachedJSON<std::vector<int>>(field), (std::vector<int> {4, 5}));
    // Empties the shared cache but not this thread's table. The next read is answered from the
    // table, and the count of 0 shows that it neither decoded again nor put the value back.
    cache.removeAll();
    EXPECT_EQ(decodeCachedJSON<std::vector<int>>(field), (std::vector<int> {4, 5}));
    EXPECT_EQ(cache.count(), 0U);
    // The same text for another type is not answered by the table. It is decoded and becomes the
    // one entry in the shared cache.
    EXPECT_EQ(decodeCachedJSON<platform::JSONValue>(field).has_value(), true);
    EXPECT_EQ(cache.count(), 1U);

    std::vector<JSONText> texts;
    // Three times as many texts as the table has room for, so entries have to replace one another.
    for (int index = 0; index < 3 * int(DecodeCache::recentValueCount); ++index)
        texts.emplace_back(std::to_string(index));
    // Each text is read as double and as int64_t in turn, and the second round comes after many
    // replacements. A slot that matched on text or type alone would give a wrong value here.
    for (int round = 0; round < 2; ++round) {
        for (std::size_t index = 0; index < texts.size(); ++index) {
            EXPECT_EQ(decodeCachedJSON<double>(texts[index]), double(index));
            EXPECT_EQ(decodeCachedJSON<std::int64_t>(texts[index]), std::int64_t(index));
        }
    }
    cache.removeAll();
}

// Equal texts of different fields are one value to the thread's table: the second field is
// answered without the shared cache, and a working set of a few hundred fields stays in the
// table; the table holds no more than its bound, however many texts pass through it.
TEST(ModelConventions, RecentValuesAnswerForEqualTextsAndStayBounded)
{
    DecodeCache& cache = DecodeCache::shared();
    cache.removeAll();
    const JSONText field("[7,8,9]");
    const JSONText sameTextOtherField(std::string("[7,8,9]"));
    // A precondition: the two fields hold equal characters in separate storage, so a match has to
    // come from comparing the text and not the address.
    ASSERT_FALSE(field.sharesStorageWith(sameTextOtherField));
    ASSERT_EQ(decodeCachedJSON<std::vector<int>>(field), (std::vector<int> {7, 8, 9}));
    cache.removeAll();
    EXPECT_EQ(decodeCachedJSON<std::vector<int>>(sameTextOtherField), (std::vector<int> {7, 8, 9}));
    EXPECT_EQ(decodeCachedJSON<std::vector<int>>(JSONText("[7,8,9]")), (std::vector<int> {7, 8, 9}));
    EXPECT_EQ(cache.count(), 0U);
    EXPECT_EQ(decodeCachedJSON<std::vector<double>>(JSONText("[7,8,9]")), (std::vector<double> {7, 8, 9}));
    EXPECT_EQ(cache.count(), 1U) << "an equal text of another type is decoded for that type";
    // This text begins like the cached one but is longer, so a match on part of the text would be
    // caught here.
    EXPECT_FALSE(decodeCachedJSON<std::vector<int>>(JSONText("[7,8,9,10]")) == (std::vector<int> {7, 8, 9}));

    std::vector<JSONText> workingSet;
    for (int index = 0; index < 256; ++index)
        workingSet.emplace_back("[" + std::to_string(index) + "]");
    for (const JSONText& text : workingSet)
        decodeCachedJSON<std::vector<int>>(text);
    cache.removeAll();
    for (std::size_t index = 0; index < workingSet.size(); ++index) {
        // Copying the characters gives each read a JSONText with its own storage. If one of the
        // 256 values had left the table, its read would decode again and the shared count below
        // would not be 0.
        const JSONText copy(workingSet[index].text());
        EXPECT_EQ(decodeCachedJSON<std::vector<int>>(copy), std::vector<int> {int(index)});
    }
    EXPECT_EQ(cache.count(), 0U) << "every field of the working set was answered by the thread";

    // Twice the bound of distinct texts, read twice: at most the bound is answered the second
    // time, the rest is decoded again and stored in the (then emptied) shared cache.
    std::vector<JSONText> flood;
    // The ".5" endings keep these texts apart from the whole numbers read as double in other
    // tests, which could still be in this thread's table.
    for (std::size_t index = 0; index < 2 * DecodeCache::recentValueCount; ++index)
        flood.emplace_back(std::to_string(index) + ".5");
    // The count below stands for the number of decodes only if the shared cache can hold the whole
    // flood without dropping entries.
    static_assert(2 * DecodeCache::recentValueCount <= DecodeCache::capacity);
    for (const JSONText& text : flood)
        decodeCachedJSON<double>(text);
    cache.removeAll();
    // Reads backwards to meet the latest texts while they are still in the table; going forwards,
    // newly decoded early texts could push them out first. With a table of R entries and 2R texts,
    // at least R must be decoded again, and fewer than 2R if the table kept something.
    for (auto text = flood.rbegin(); text != flood.rend(); ++text)
        EXPECT_EQ(decodeCachedJSON<double>(*text), std::stod(text->text()));
    EXPECT_GE(cache.count(), flood.size() - DecodeCache::recentValueCount);
    EXPECT_LT(cache.count(), flood.size()) << "the texts read last are still in the thread's table";
    cache.removeAll();
}

// Forgetting recent values everywhere makes every thread decode again what it read before, as a
// process that has read nothing yet would, while the shared cache's own emptying leaves them.
TEST(ModelConventions, RecentValuesForgottenEverywhereAreDecodedAgainOnEveryThread)
{
    DecodeCache& cache = DecodeCache::shared();
    const JSONText mainField("[1,2]");
    const JSONText otherField("[3,4]");
    // One thread that stays, as a pool's threads do.
    std::mutex lock;
    // The mutex guards asked, answered and poolRead. Both directions share one condition variable,
    // and each wait checks its own condition, so a wakeup meant for the other side or an early
    // notification does no harm.
    std::condition_variable changed;
    int asked = 0;
    int answered = 0;
    std::optional<std::vector<int>> poolRead;
    std::thread worker([&] {
        // One thread serves both rounds, because its table lives as long as it does. A new thread
        // for round two would start with an empty table and prove nothing about forgetting.
        for (int round = 1; round <= 2; ++round) {
            std::unique_lock guard(lock);
            changed.wait(guard, [&] { return asked == round; });
            poolRead = decodeCachedJSON<std::vector<int>>(otherField);
            answered = round;
            changed.notify_all();
        }
    });
    // Hands a round number to the worker and blocks until it has answered. Rounds must be asked as
    // 1 and then 2, the order the worker's loop waits for; another order would leave both sides
    // waiting.
    const auto readOnWorker = [&](int round) {
        std::unique_lock guard(lock);
        asked = round;
        changed.notify_all();
        changed.wait(guard, [&] { return answered == round; });
        return poolRead;
    };

    cache.removeAll();
    EXPECT_EQ(decodeCachedJSON<std::vector<int>>(mainField), (std::vector<int> {1, 2}));
    EXPECT_EQ(readOnWorker(1), (std::vector<int> {3, 4}));
    cache.removeAll();
    EXPECT_EQ(decodeCachedJSON<std::vector<int>>(mainField), (std::vector<int> {1, 2}));
    EXPECT_EQ(cache.count(), 0U) << "this thread still answers what it read";

    // Called while the worker is idle between rounds. Its table must be forgotten too, although
    // the call comes from this thread.
    DecodeCache::forgetRecentValuesEverywhere();
    EXPECT_EQ(decodeCachedJSON<std::vector<int>>(mainField), (std::vector<int> {1, 2}));
    EXPECT_EQ(cache.count(), 1U) << "this thread decoded its text again";
    EXPECT_EQ(readOnWorker(2), (std::vector<int> {3, 4}));
    EXPECT_EQ(cache.count(), 2U) << "the other thread decoded its text again";
    // The worker ends after its second round. The checks before this line are EXPECT and not
    // ASSERT, so a failure cannot return past the join; destroying a joinable std::thread ends the
    // process.
    worker.join();
    cache.removeAll();
}

// Threads reading equal texts through fields of their own, while another empties the shared
// cache, each read its own correct values.
TEST(ModelConventions, RecentValuesStayPerThreadUnderConcurrentReads)
{
    std::atomic<bool> reading = true;
    std::atomic<int> wrong = 0;
    // Empties the shared cache in a tight loop, so readers keep meeting a cache that loses entries
    // between their lookups and stores.
    std::thread emptier([&] {
        while (reading)
            DecodeCache::shared().removeAll();
    });
    std::vector<std::thread> readers;
    for (int thread = 0; thread < 4; ++thread) {
        readers.emplace_back([&, thread] {
            std::vector<JSONText> fields;
            // With 300 fields and index % 150, each text occurs twice in separate storage: in
            // thread 2, indexes 3 and 153 both hold "[3,2]". The thread number in the value makes
            // texts differ between threads.
            for (int index = 0; index < 300; ++index)
                fields.emplace_back("[" + std::to_string(index % 150) + "," + std::to_string(thread) + "]");
            for (int round = 0; round < 20; ++round) {
                for (std::size_t index = 0; index < fields.size(); ++index) {
                    const auto value = decodeCachedJSON<std::vector<int>>(fields[index]);
                    // Mismatches are added to an atomic counter and judged once after the joins.
                    if (value != std::vector<int> {int(index % 150), thread})
                        ++wrong;
                }
            }
        });
    }
    for (auto& thread : readers)
        thread.join();
    // Cleared only after the readers are joined, so the emptying goes on for as long as they read.
    // The emptier would never end without it.
    reading = false;
    emptier.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST(ModelConventions, DecodeCacheServesManyThreads)
{
    const JSONText text("[1,2,3]");
    std::vector<std::thread> threads;
    std::atomic<int> hits = 0;
    for (int thread = 0; thread < 8; ++thread) {
        threads.emplace_back([&] {
            for (int read = 0; read < 200; ++read) {
                // All threads read through one JSONText object. Each correct read counts, so 8
                // threads with 200 reads give the 1600 expected below.
                if (decodeCachedJSON<std::vector<int>>(text) == std::vector<int> {1, 2, 3})
                    ++hits;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(hits.load(), 1600);
}

TEST(ModelConventions, UnrecognisedEnumerationTextReadsAsFallbackUntilSet)
{
    auto controller = TestController::make();
    auto variant = controller->make<VariantModel>();
    // Both dictionaries passed to decode take effect. Neither text is recognised: "Separate" does
    // not read as VariantRole::separate, so the role falls back to primary while the stored text
    // stays as it was.
    variant->decode({{"directionSettingRaw", KQFile::ObjectValue(std::string("sideways"))},
        {"roleRaw", KQFile::ObjectValue(std::string("Separate"))}});
    EXPECT_EQ(variant->directionSetting(), VariantDirectionSetting::fixed);
    EXPECT_EQ(variant->role(), VariantRole::primary);
    EXPECT_EQ(*variant->encode()->at("roleRaw").string(), "Separate");

    ReportedKeys<VariantModel> reports(*controller->collection<VariantModel>());
    // The getter already returns fixed, yet this is a change, because the stored text is
    // "sideways". A setter that compared with the value read would skip the write and leave the
    // unknown text in place.
    variant->setDirectionSetting(VariantDirectionSetting::fixed);
    EXPECT_EQ(reports.keys, std::vector<std::string> {"directionSettingRaw"});
    controller->undo().undo();
    // Undo puts back the raw text and not the fallback, so the unknown value is not lost.
    EXPECT_EQ(variant->storedFields().directionSettingRaw, "sideways");
}

TEST(ModelConventions, DecodingAnEmptyRecordKeepsDefaultsAndClearsLinks)
{
    GroupModel group(KQFile::ModelID::random(GroupModel::modelType()));
    group.setParentGroupID(KQFile::ModelID::random(GroupModel::modelType()));
    group.setName("Kept");
    // An empty record treats the two kinds of field differently: the missing name leaves the
    // current value alone, even one set after creation, while the missing link is cleared.
    ASSERT_TRUE(group.decode({}).has_value());
    EXPECT_EQ(group.name(), "Kept");
    EXPECT_FALSE(group.parentGroupID().has_value());

    // A link that is not a well-formed ID, or not text at all, does not fail the decode. The link
    // simply reads as absent.
    ASSERT_TRUE(group
                    .decode({{"parentGroupID", KQFile::ObjectValue(std::string("GroupModel-no-slash"))},
                        {"parentLayerID", KQFile::ObjectValue(7)}})
                    .has_value());
    EXPECT_FALSE(group.parentGroupID().has_value());
    EXPECT_FALSE(group.parentLayerID().has_value());
}

TEST(ModelConventions, LinksResolveOnlyToTheExpectedClassInTheDocument)
{
    auto controller = TestController::make();
    auto group = controller->make<GroupModel>();
    auto notALayer = controller->make<GroupModel>();
    // The ID of a group is accepted by the layer link but does not resolve, although the object
    // exists: the lookup returns null for an object of another class.
    group->setParentLayerID(notALayer->id());
    EXPECT_EQ(group->parentLayer(), nullptr);
    // Now the type is right, but no layer with this ID is in the document, so the result is null
    // as well. Callers have to expect null even when the link is set.
    group->setParentLayerID(KQFile::ModelID::random(LayerModel::modelType()));
    EXPECT_EQ(group->parentLayer(), nullptr);
    auto layer = controller->make<LayerModel>();
    group->setParentLayer(layer);
    EXPECT_EQ(group->parentLayer(), layer);
}

TEST(ModelConventions, DeletingAParentClearsEachChildLinkUndoably)
{
    auto controller = TestController::make();
    auto layer = controller->make<LayerModel>();
    // The links are set in the setup block, so they are part of each group's insertion and leave
    // no undo actions of their own.
    auto first = controller->make<GroupModel>([&](GroupModel& g) { g.setParentLayerID(layer->id()); });
    auto second = controller->make<GroupModel>([&](GroupModel& g) { g.setParentLayerID(layer->id()); });
    ReportedKeys<GroupModel> reports(*controller->collection<GroupModel>());
    // Groups the deletion with the link changes it causes, so the single undo below brings back
    // the layer and both links.
    controller->undo().beginUndoGrouping();
    controller->collection<LayerModel>()->deleteObject(layer);
    controller->undo().endUndoGrouping();
    EXPECT_FALSE(first->parentLayerID().has_value());
    EXPECT_FALSE(second->parentLayerID().has_value());
    // Clearing through the deletion is reported as "parentLayer", the relation's name, and not as
    // the stored key parentLayerID. The child groups themselves stay in their collection.
    EXPECT_EQ(reports.keys, (std::vector<std::string> {"parentLayer", "parentLayer"}));
    EXPECT_EQ(controller->collection<GroupModel>()->count(), 2U);
    controller->undo().undo();
    // Undo brings back the same layer object, so the comparison by pointer holds, and the layer's
    // child list finds both groups again.
    EXPECT_EQ(first->parentLayer(), layer);
    EXPECT_EQ(layer->childGroups().size(), 2U);
}

TEST(ModelConventions, NonFiniteValueIsRefusedAndTheStoredTextKept)
{
    auto controller = TestController::make();
    auto alternate = controller->make<AlternateModel>();
    // A valid value comes first, so that there is stored text which the refused write could
    // damage.
    alternate->setLeftMargin(Weighted<double>(true, 1, 2, 3));
    const std::string before = alternate->storedFields().leftMarginJSON.text();
    ReportedKeys<AlternateModel> reports(*controller->collection<AlternateModel>());
    controller->undo().removeAllActions();

    // One NaN among the three numbers refuses the whole value. Nothing is thrown: the setter
    // leaves text, reports and undo alone and issues one diagnostic that names the field's key.
    const auto diagnostics = KQFile::KQValueCoding::collectDiagnostics(
        [&] { alternate->setLeftMargin(Weighted<double>(true, 1, nan, 3)); });
    EXPECT_EQ(alternate->storedFields().leftMarginJSON.text(), before);
    EXPECT_EQ(alternate->leftMargin(), Weighted<double>(true, 1, 2, 3));
    EXPECT_TRUE(reports.keys.empty());
    EXPECT_FALSE(controller->undo().canUndo());
    ASSERT_EQ(diagnostics.size(), 1U);
    EXPECT_NE(diagnostics.front().find("leftMarginJSON"), std::string::npos);
}

TEST(ModelConventions, AbsentRotationCentresAreEqual)
{
    auto controller = TestController::make();
    auto group = controller->make<GroupModel>();
    auto image = controller->make<ImageModel>();
    auto clip = controller->make<ClipMaskModel>();
    controller->undo().removeAllActions();
    group->setRotationCenter({nan, nan});
    // One non-finite coordinate is enough to make a centre absent, so {nan, 4} equals {nan, nan};
    // the infinity given to the image below counts the same. A plain comparison would see a change
    // each time, because NaN is not equal to itself.
    group->setRotationCenter({nan, 4});
    image->setRotationCenter({std::numeric_limits<double>::infinity(), 0});
    clip->setRotationCenter({nan, nan});
    EXPECT_FALSE(controller->undo().canUndo());
    // A finite centre is recorded, which shows that undo was working during the writes above.
    group->setRotationCenter({1, 2});
    EXPECT_TRUE(controller->undo().canUndo());
}

TEST(ModelConventions, CloneHasNewIdentitySameFieldsAndNoCollection)
{
    auto controller = TestController::make();
    auto layer = controller->make<LayerModel>();
    auto group = controller->make<GroupModel>([&](GroupModel& g) {
        g.setParentLayerID(layer->id());
        g.setName("Wheel");
        g.setColourOverride(ColorOverride {});
    });
    // The copy keeps the parent's ID but belongs to no collection, so parentLayer has nowhere to
    // look it up and returns null. Its child list is empty for the same reason.
    auto copy = group->cloned();
    EXPECT_NE(copy->id(), group->id());
    EXPECT_EQ(copy->parentLayerID(), group->parentLayerID());
    EXPECT_EQ(copy->colourOverrideJSON(), group->colourOverrideJSON());
    EXPECT_EQ(copy->collection(), nullptr);
    EXPECT_EQ(copy->parentLayer(), nullptr);
    EXPECT_TRUE(copy->childGroups().empty());
}

TEST(ModelConventions, RevisionMovesWithEveryStoredChangeAndNeverComesBack)
{
    auto controller = TestController::make();
    auto layer = controller->make<LayerModel>();
    auto alternate = controller->make<AlternateModel>();
    // Holds every revision met so far. The later steps insert into it, and an insert that fails
    // means a number was used twice.
    std::set<std::uint64_t> seen {layer->revision(), alternate->revision()};
    EXPECT_EQ(seen.size(), 2U) << "no two records share a revision";
    const auto record = [&] { return *layer->encode(); };
    const KQFile::ObjectDictionary original = record();

    // The steps run in order and each builds on the state before it. The repeated name records
    // nothing, so the undo that follows takes back "Outline" itself, and the redo sets it again.
    const struct {
        const char* step;
        std::function<void()> apply;
        bool changes;
    } steps[] {
        {"a new name", [&] { layer->setName("Outline"); }, true},
        {"the same name again", [&] { layer->setName("Outline"); }, false},
        {"undo", [&] { controller->undo().undo(); }, true},
        {"redo", [&] { controller->undo().redo(); }, true},
        {"a link", [&] { layer->setAlternate(alternate); }, true},
        {"the same link again", [&] { layer->setAlternate(alternate); }, false},
        {"a decode", [&] { ASSERT_TRUE(layer->decode(original)); }, true},
    };
    for (const auto& [step, apply, changes] : steps) {
        const std::uint64_t before = layer->revision();
        apply();
        // A change needs a number never seen before, not merely a different one. Undo and the
        // decode of the original record restore earlier content, and returning to its old revision
        // would let something keyed by revision take stale data for current.
        if (changes)
            EXPECT_TRUE(seen.insert(layer->revision()).second) << step;
        else
            EXPECT_EQ(layer->revision(), before) << step;
    }
    EXPECT_TRUE(seen.insert(layer->cloned()->revision()).second) << "a clone is a record of its own";
}

} // namespace
} // namespace OrvaneCore::DocumentTesting
