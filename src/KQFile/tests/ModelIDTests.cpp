#include "KQFile/ModelID.h"
#include "KQFile/ModelIDMapCoding.h"
#include "platform/foundation/JSONDecoder.h"
#include "platform/foundation/JSONEncoder.h"

#include <gtest/gtest.h>
#include <unordered_map>
#include <vector>

namespace KQFileTests {

using KQFile::ModelID;
using KQFile::ModelType;

constexpr const char* upperUUID = "0F1E2D3C-4B5A-4978-8796-A5B4C3D2E1F0";
constexpr const char* lowerUUID = "0f1e2d3c-4b5a-4978-8796-a5b4c3d2e1f0";

TEST(ModelID, ParsesTextFormAndPrintsUpperCase)
{
    struct Case {
        std::string text;
        std::optional<std::string> type;
        std::string printed;
    };
    const std::vector<Case> cases {
        {std::string("GroupModel/") + upperUUID, "GroupModel", std::string("GroupModel/") + upperUUID},
        {std::string("GroupModel/") + lowerUUID, "GroupModel", std::string("GroupModel/") + upperUUID},
        {std::string("Kit/GroupModel/") + upperUUID, "Kit/GroupModel",
            std::string("Kit/GroupModel/") + upperUUID},
        {std::string("/") + upperUUID, std::nullopt, ""},
        {upperUUID, std::nullopt, ""},
        {std::string("GroupModel/") + std::string(upperUUID).substr(1), std::nullopt, ""},
        {"GroupModel/", std::nullopt, ""},
        {"", std::nullopt, ""},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        const auto id = ModelID::fromString(testCase.text);
        ASSERT_EQ(id.has_value(), testCase.type.has_value());
        if (!id)
            continue;
        EXPECT_EQ(id->type.rawValue, *testCase.type);
        EXPECT_EQ(id->stringValue(), testCase.printed);
        EXPECT_EQ(ModelID::fromString(id->stringValue()), id);
    }
}

TEST(ModelID, EqualUUIDsOfDifferentTypesAreDifferentKeys)
{
    const auto uuid = platform::UUID::random();
    const ModelID group {ModelType("GroupModel"), uuid};
    const ModelID shape {ModelType("ShapeModel"), uuid};
    EXPECT_NE(group, shape);
    std::unordered_map<ModelID, int> table {{group, 1}, {shape, 2}};
    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ(table.at(group), 1);
}

TEST(ModelID, CodingKeysRoundTripAndRefusePositions)
{
    const auto id = ModelID::random(ModelType("LayerModel"));
    EXPECT_EQ(id.codingKey().name, id.stringValue());
    EXPECT_EQ(ModelID::fromCodingKey(id.codingKey()), id);
    EXPECT_FALSE(ModelID::fromCodingKey(platform::CodingKey::at(3)));
    EXPECT_FALSE(ModelID::fromCodingKey(platform::CodingKey::named("not an identifier")));
}

TEST(ModelID, TextOrderComparesWholeTextForms)
{
    const auto a = *ModelID::fromString(std::string("A/") + upperUUID);
    const auto ab = *ModelID::fromString("A/B/00000000-0000-4000-8000-000000000000");
    // "A/0F…" sorts before "A/B/…" because '0' < 'B'.
    EXPECT_TRUE(KQFile::textOrderLess(a, ab));
    EXPECT_FALSE(KQFile::textOrderLess(ab, a));
    const auto low = *ModelID::fromString("A/00000000-0000-4000-8000-000000000000");
    EXPECT_TRUE(KQFile::textOrderLess(low, a));
}

TEST(ModelID, CodesAsItsTextAndRefusesOtherStrings)
{
    const auto id = *ModelID::fromString(std::string("GroupModel/") + lowerUUID);
    const std::string json = platform::JSONEncoder {}.encode(id);
    EXPECT_EQ(json, std::string("\"GroupModel\\/") + upperUUID + "\"");
    EXPECT_EQ(platform::JSONDecoder {}.decode<ModelID>(json), id);

    try {
        platform::JSONDecoder {}.decode<ModelID>("\"GroupModel-no-uuid\"");
        FAIL() << "decoded an invalid identifier";
    } catch (const platform::DecodingError& error) {
        EXPECT_EQ(error.kind(), platform::DecodingError::Kind::dataCorrupted);
        EXPECT_EQ(error.debugDescription(), "Invalid ModelID string: GroupModel-no-uuid");
    }
}

TEST(ModelID, ModelTypesCodeAsTheirPlainText)
{
    const std::vector types {ModelType("GroupModel"), ModelType("ShapeModel"), ModelType("")};
    const std::string json = platform::JSONEncoder {}.encode(types);
    EXPECT_EQ(json, R"(["GroupModel","ShapeModel",""])");
    EXPECT_EQ(platform::JSONDecoder {}.decode<std::vector<ModelType>>(json), types);
    try {
        platform::JSONDecoder {}.decode<ModelType>("3");
        FAIL() << "decoded a number as a model type";
    } catch (const platform::DecodingError& error) {
        EXPECT_EQ(error.kind(), platform::DecodingError::Kind::typeMismatch);
    }
}

TEST(ModelID, MapsKeyedByIdentifiersCodeAsObjects)
{
    using Table = std::unordered_map<ModelID, int>;
    const auto first = ModelID::random(ModelType("ShapeModel"));
    const auto second = ModelID::random(ModelType("GroupModel"));
    const Table table {{first, 1}, {second, 2}};
    const auto tree = platform::JSONEncoder {}.encodeToJSONValue(table);
    ASSERT_TRUE(tree.is_object());
    EXPECT_EQ(tree.at(first.stringValue()), 1);
    EXPECT_EQ(tree.at(second.stringValue()), 2);
    EXPECT_EQ(platform::JSONDecoder {}.decodeFromJSONValue<Table>(tree), table);

    const auto invalid = platform::JSONValue::parse(R"({"not an id": 1})");
    EXPECT_THROW(platform::JSONDecoder {}.decodeFromJSONValue<Table>(invalid), platform::DecodingError);
}

} // namespace KQFileTests
