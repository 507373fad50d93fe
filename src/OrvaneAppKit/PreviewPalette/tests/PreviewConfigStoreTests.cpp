/*
 * Runs the store of preview cells against a defaults file in a temporary folder, so each test
 * starts with nothing saved. Some tests put raw bytes or values under the store's keys and check
 * what loading makes of them. The others call the store's operations and check the list, the
 * notifications and what ends up under the key.
 */
#include "support/TemporaryDirectory.h"

#include "OrvaneAppKit/PreviewPalette/PreviewConfigStore.h"
#include "platform/foundation/JSONEncoder.h"

#include <gtest/gtest.h>
#include <limits>

using namespace OrvaneAppKit;

namespace {

// One cell as hand-written JSON with a fresh id and without the optional keys. The mode goes in
// unchecked, so an unknown one such as "outline" gives a cell that cannot be decoded.
std::string configJSON(std::string_view mode, std::string_view title = "cell")
{
    return R"({"id":")" + platform::UUID::random().uuidString() + R"(","title":")" + std::string(title)
        + R"(","weight":"bold","scale":"small","mode":")" + std::string(mode)
        + R"(","textAlongside":false,"colourSource":"standard"})";
}

class PreviewConfigStoreTest : public ::testing::Test {
protected:
    // Writes the bytes as they are, past the store's own encoder, so the text may be malformed.
    void store(std::string_view text)
    {
        defaults.set(PreviewConfigStore::configsKey, platform::Data(text.begin(), text.end()));
    }
    // An empty result means that nothing has been written under the key, which differs from a
    // saved empty list.
    std::optional<platform::Data> stored() const
    {
        return defaults.dataValue(PreviewConfigStore::configsKey);
    }

    // The built-in cells get fresh ids on every call, so two such lists never compare equal as
    // cells; their titles do.
    std::vector<std::string> titles(const std::vector<PreviewConfig>& configs) const
    {
        std::vector<std::string> result;
        for (const auto& config : configs)
            result.push_back(config.title);
        return result;
    }

    // Must stay above defaults, whose initialiser uses this path. Members are destroyed in reverse
    // order, so the folder also outlives the defaults object.
    OrvaneTestSupport::TemporaryDirectory folder;
    platform::UserDefaults defaults {folder / "defaults.json"};
};

} // namespace

TEST_F(PreviewConfigStoreTest, StoredListsLoadLeniently)
{
    const std::string good = configJSON("palette", "first");
    const std::string other = configJSON("monochrome", "third");
    const std::string bad = configJSON("outline", "second");
    struct Case {
        std::string text;
        std::vector<std::string> titles;
    };
    const std::vector<std::string> builtIn = titles(PreviewConfig::defaultSet());
    // An object with an integer schema is read cell by cell: good, bad and other give "first" and
    // "third". With the schema missing or given as text, the whole object is refused and the
    // built-in set is used. A bare array is all or nothing: one bad cell, or no cell at all, gives
    // the built-in set.
    const Case cases[] {
        {R"({"schema":1,"configs":[)" + good + "," + bad + "," + other + "]}", {"first", "third"}},
        // An empty payload stays empty; any integer schema is accepted, extra keys ignored.
        {R"({"schema":7,"configs":[],"extra":true})", {}},
        {R"({"configs":[)" + good + "]}", builtIn},
        {R"({"schema":"1","configs":[)" + good + "]}", builtIn},
        {"[" + good + "," + other + "]", {"first", "third"}},
        {"[" + good + "," + bad + "]", builtIn},
        {"[]", builtIn},
        {"not json", builtIn},
    };
    for (const Case& test : cases) {
        store(test.text);
        EXPECT_EQ(titles(PreviewConfigStore::loadConfigs(defaults)), test.titles) << test.text;
    }
    defaults.remove(PreviewConfigStore::configsKey);
    EXPECT_EQ(PreviewConfigStore::loadConfigs(defaults).size(), 17U);
}

TEST_F(PreviewConfigStoreTest, CellSizesAreClampedAndDamagedOnesFallBack)
{
    EXPECT_EQ(PreviewConfigStore::loadCellSize(defaults), 120);
    // A registered value is only a fallback for a key that has not been set, so 150 is read here
    // although nothing has been stored.
    defaults.registerDefaults(
        {{std::string(PreviewConfigStore::cellSizeKey), platform::DefaultsValue(150.0)}});
    EXPECT_EQ(PreviewConfigStore::loadCellSize(defaults), 150);
    // Numbers are clamped to 70 through 240, so 500 gives 240 and 10 gives 70. Text and non-finite
    // values count as damage: infinity gives 120, not the upper limit. The 150 registered above
    // does not return either, because a set value hides it.
    const std::pair<platform::DefaultsValue, double> cases[] {
        {platform::DefaultsValue(500.0), 240},
        {platform::DefaultsValue(10.0), 70},
        {platform::DefaultsValue(std::int64_t {100}), 100},
        {platform::DefaultsValue(std::string("big")), 120},
        {platform::DefaultsValue(std::numeric_limits<double>::infinity()), 120},
        {platform::DefaultsValue(std::numeric_limits<double>::quiet_NaN()), 120},
    };
    for (const auto& [value, expected] : cases) {
        defaults.set(PreviewConfigStore::cellSizeKey, value);
        EXPECT_EQ(PreviewConfigStore::loadCellSize(defaults), expected);
    }

    PreviewConfigStore preview(defaults);
    std::vector<double> published;
    const auto subscription
        = preview.cellSizeChanges().subscribe([&](double size) { published.push_back(size); });
    preview.setCellSize(200);
    // The NaN must be dropped before it is published, kept or written, and the three checks below
    // cover one of these each. The single entry 200 also shows that subscribing delivers no
    // initial value.
    preview.setCellSize(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(published, std::vector<double> {200});
    EXPECT_EQ(preview.cellSize(), 200);
    EXPECT_EQ(defaults.doubleValue(PreviewConfigStore::cellSizeKey), 200);
}

TEST_F(PreviewConfigStoreTest, EachOperationIsOneChangeAndSaves)
{
    PreviewConfigStore preview(defaults);
    ASSERT_EQ(preview.configs().size(), 17U);
    EXPECT_FALSE(stored()) << "loading writes nothing";
    int changes = 0;
    int warnings = 0;
    std::vector<PreviewConfig> lastPublished;
    const auto onChange = preview.configsChanges().subscribe([&](const auto& configs) {
        ++changes;
        lastPublished = configs;
    });
    const auto onWill = preview.willChange().subscribe([&] { ++warnings; });

    const auto first = preview.configs().front();
    const auto last = preview.configs().back();
    // A copy goes directly behind its source under a new id: the copy of the last cell ends the
    // list, and the copy of the first lands at index 1. The list grows from 17 to 19.
    const auto copyOfLast = preview.duplicate(last.id);
    ASSERT_TRUE(copyOfLast);
    EXPECT_EQ(preview.configs().back(), *copyOfLast);
    EXPECT_EQ(copyOfLast->title, last.title);
    EXPECT_NE(copyOfLast->id, last.id);
    const auto copyOfFirst = preview.duplicate(first.id);
    EXPECT_EQ(preview.configs()[1], *copyOfFirst);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(lastPublished, preview.configs());

    // Removing an empty set of ids still counts as a change and notifies, unlike the update of a
    // missing cell further down.
    preview.remove({});
    EXPECT_EQ(changes, 3);
    // Two ids in one call give one notification, and 19 cells become 17 again.
    preview.remove({first.id, copyOfFirst->id});
    EXPECT_EQ(preview.configs().size(), 17U);
    EXPECT_EQ(changes, 4);

    // Updating a removed cell changes nothing and saves nothing.
    const auto before = stored();
    auto renamed = first;
    renamed.title = "Renamed";
    preview.update(renamed);
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(stored(), before);
    // The id is gone from the list, so there is nothing to copy and the result is empty.
    EXPECT_FALSE(preview.duplicate(first.id));

    auto appended = first;
    appended.id = platform::UUID::random();
    appended.title = "Appended";
    preview.append(appended);
    // Starts again from a cell that is in the list, since the earlier value carries the removed id
    // and its update would be ignored.
    renamed = preview.configs()[0];
    renamed.title = "Renamed";
    preview.update(renamed);
    EXPECT_EQ(changes, 6);
    // One warning for each change: two copies, two removals, one append and one update. The
    // ignored update and the failed copy raised none.
    EXPECT_EQ(warnings, 6);

    // What was saved comes back after a relaunch.
    platform::UserDefaults relaunched(folder / "defaults.json");
    // The first defaults object is still alive here, so the saved list must already be in the file
    // and cannot depend on a write at destruction.
    const PreviewConfigStore again(relaunched);
    EXPECT_EQ(again.configs(), preview.configs());
    EXPECT_EQ(again.configs().back().id, appended.id);
    EXPECT_EQ(again.configs().front().title, "Renamed");
}

TEST_F(PreviewConfigStoreTest, AssignedListsWaitForSaveAndUnencodableOnesAreNotWritten)
{
    PreviewConfigStore preview(defaults);
    auto reordered = preview.configs();
    std::ranges::reverse(reordered);
    preview.setConfigs(reordered);
    // Assigning a list changes only the one in memory, unlike append, update and the other
    // operations, which save by themselves.
    EXPECT_FALSE(stored());
    preview.save();
    const auto saved = stored();
    ASSERT_TRUE(saved);
    // Keys are written in sorted order, so "configs" comes before "schema". This is the object
    // form, which on loading can skip a single damaged cell instead of giving up the whole list.
    const std::string text(saved->begin(), saved->end());
    EXPECT_TRUE(text.starts_with(R"({"configs":[{)")) << text;
    EXPECT_TRUE(text.ends_with(R"(}],"schema":1})")) << text;

    auto damaged = preview.configs();
    // A NaN has no JSON form, so one such colour makes the whole list impossible to encode.
    damaged.front().customPrimary = OrvaneCore::RGBAColor {std::numeric_limits<double>::quiet_NaN(), 0, 0, 1};
    preview.setConfigs(damaged);
    preview.save();
    // The bytes of the last good save must still be there: a failed save neither clears the key
    // nor writes part of the list.
    const auto kept = stored();
    EXPECT_EQ(std::string(kept->begin(), kept->end()), text);
}
