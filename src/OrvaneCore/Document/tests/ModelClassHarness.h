// One table-driven check per model class: the default record, the record's round trip through a
// fresh object, the clone, and for every stored field a setter whose change is reported under
// the field's key and undone and redone exactly.
#pragma once

#include "DocumentTestSupport.h"

#include "OrvaneCore/Values/Paint.h"

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace OrvaneCore::DocumentTesting {

template<class Model> struct SetterCase {
    // The record key of the field the setter writes.
    std::string key;
    std::function<void(Model&)> change;
};

template<class Model> KQFile::ObjectDictionary recordOf(const Model& model)
{
    auto record = model.encode();
    EXPECT_TRUE(record.has_value());
    return record ? *record : KQFile::ObjectDictionary {};
}

template<class Model>
void checkModelClass(const std::optional<KQFile::ObjectDictionary>& expectedDefaultRecord,
    const std::vector<SetterCase<Model>>& cases)
{
    auto controller = TestController::make();
    auto collection = controller->template collection<Model>();

    // The default record, written only from the class's fields.
    if (expectedDefaultRecord) {
        const Model fresh(KQFile::ModelID::random(Model::modelType()));
        EXPECT_EQ(recordOf(fresh), *expectedDefaultRecord);
    }

    // Every field has a setter case; no case names a key the class does not have.
    std::set<std::string> tableKeys;
    for (const auto& entry : Model::fieldTable().entries())
        tableKeys.insert(entry.key);
    std::set<std::string> caseKeys;
    for (const auto& setter : cases)
        caseKeys.insert(setter.key);
    EXPECT_EQ(caseKeys, tableKeys);

    // All setters applied: the record reads back into a fresh object and clones unchanged.
    auto changed = controller->template make<Model>();
    for (const auto& setter : cases)
        setter.change(*changed);
    const auto changedRecord = recordOf(*changed);
    Model reread(KQFile::ModelID::random(Model::modelType()));
    ASSERT_TRUE(reread.decode(changedRecord).has_value());
    EXPECT_EQ(recordOf(reread), changedRecord);
    auto copy = changed->cloned();
    EXPECT_NE(copy->id(), changed->id());
    EXPECT_EQ(copy->id().type, Model::modelType());
    EXPECT_EQ(copy->collection(), nullptr);
    EXPECT_EQ(recordOf(*copy), changedRecord);

    // Each setter alone: one report under the field's report key, undo restores, redo reapplies.
    for (const auto& setter : cases) {
        SCOPED_TRACE(setter.key);
        auto model = controller->template make<Model>();
        const auto* entry = Model::fieldTable().entryForKey(setter.key);
        ASSERT_NE(entry, nullptr);
        const auto before = recordOf(*model);
        controller->undo().removeAllActions();
        ReportedKeys<Model> reports(*collection);
        setter.change(*model);
        const auto after = recordOf(*model);
        EXPECT_NE(after, before);
        EXPECT_EQ(reports.keys, std::vector<std::string> {entry->reportKey});
        ASSERT_TRUE(controller->undo().canUndo());
        controller->undo().undo();
        EXPECT_EQ(recordOf(*model), before);
        controller->undo().redo();
        EXPECT_EQ(recordOf(*model), after);
        // Writing the same value again changes nothing.
        reports.keys.clear();
        setter.change(*model);
        EXPECT_TRUE(reports.keys.empty());
    }
}

// A record value as the record holds it.
inline KQFile::ObjectValue text(const char* value)
{
    return KQFile::ObjectValue(std::string(value));
}

// A record written as JSON text, for the expected default records of the tables.
inline KQFile::ObjectDictionary record(std::string_view json)
{
    return KQFile::objectDictionary(nlohmann::json::parse(json).get<nlohmann::json::object_t>());
}

// A fixed identifier per type, so that writing it twice is the same value.
inline KQFile::ModelID someID(const char* type)
{
    return KQFile::ModelID {
        KQFile::ModelType(type), *platform::UUID::fromString("11111111-2222-4333-8444-555555555555")};
}

inline const Paint tintedPaint {MonoAssignment::none, TierAssignment::secondary, MultiAssignment::tint()};

} // namespace OrvaneCore::DocumentTesting
