// The format upgrade steps on hand-written stored dictionaries.

#include "KQFile/ModelID.h"
#include "OrvaneCore/Document/ProxyLayerOverride.h"
#include "OrvaneCore/Package/MigrationSteps.h"
#include "OrvaneCore/Values/ColorOverride.h"
#include "OrvaneCore/Values/Knockout.h"
#include "OrvaneCore/Values/Paint.h"
#include "OrvaneCore/Values/StrokeStyle.h"
#include "OrvaneCore/Values/ValueJSON.h"
#include "OrvaneCore/Values/Weighted.h"
#include "platform/foundation/JSONSerialization.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace OrvaneCore {
namespace {

using MigrationSteps::JSONArray;
using MigrationSteps::JSONObject;
using platform::JSONValue;

JSONObject rootFrom(std::string_view text)
{
    return platform::JSONSerialization::parse(text).get<JSONObject>();
}

const JSONArray& list(const JSONObject& root, const std::string& type)
{
    return root.at("objects").at(type).get_ref<const JSONArray&>();
}

const JSONValue& objectWithID(const JSONObject& root, const std::string& type, const std::string& id)
{
    for (const auto& object : list(root, type)) {
        if (object.value("_id", "") == id)
            return object;
    }
    static const JSONValue none;
    ADD_FAILURE() << "no " << id;
    return none;
}

std::vector<JSONValue> objectsWith(
    const JSONObject& root, const std::string& type, const std::string& key, const std::string& value)
{
    std::vector<JSONValue> found;
    for (const auto& object : list(root, type)) {
        if (object.contains(key) && object.at(key) == value)
            found.push_back(object);
    }
    return found;
}

constexpr const char* layerID = "LayerModel/00000000-0000-0000-0000-00000000000A";

TEST(MigrationSteps, ProxyLayerBecomesALayerWithOneProxy)
{
    auto root = rootFrom(R"({"version": 2, "objects": {"LayerModel": [
        {"_id": "LayerModel/00000000-0000-0000-0000-00000000000A", "name": "Arrow", "kindRaw": "variantProxy",
         "proxyScale": 2, "proxyTargetID": "VariantModel/00000000-0000-0000-0000-000000000001",
         "sealedLinkedAcrossWeights": false, "proxyOffsetX": "wrong kind"},
        {"_id": "LayerModel/00000000-0000-0000-0000-00000000000B", "kindRaw": "variantProxy",
         "proxyFitJSON": "{\"kept\":1}"}]}})");
    MigrationSteps::convertLegacyLayerKinds(root);

    const auto& layer = objectWithID(root, "LayerModel", layerID);
    for (const char* key : {"kindRaw", "proxyTargetID", "proxyFitJSON", "proxyOffsetX", "proxyOffsetY",
             "proxyScale", "sealedLinkedAcrossWeights", "adornmentKindRaw"})
        EXPECT_FALSE(layer.contains(key)) << key;
    EXPECT_EQ(layer.at("name"), "Arrow");

    const auto proxies = objectsWith(root, "ProxyModel", "parentLayerID", layerID);
    ASSERT_EQ(proxies.size(), 1u);
    const auto& proxy = proxies[0];
    EXPECT_EQ(proxy.at("name"), "Arrow");
    EXPECT_EQ(proxy.at("zOrder"), 0);
    EXPECT_EQ(proxy.at("linkedAcrossWeights"), false);
    EXPECT_EQ(proxy.at("targetID"), "VariantModel/00000000-0000-0000-0000-000000000001");
    const auto id = KQFile::ModelID::fromString(proxy.at("_id").get<std::string>());
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(id->type.rawValue, "ProxyModel");
    const auto fit = decodeValueJSON<Weighted<ProxyFit>>(proxy.at("fitJSON").get<std::string>());
    EXPECT_EQ(fit, Weighted<ProxyFit>(ProxyFit {2, 0, 0}));
    EXPECT_FALSE(fit.isVariable());

    // A stored fit text is taken as it is; a layer without a name gives a proxy called "Proxy".
    const auto other
        = objectsWith(root, "ProxyModel", "parentLayerID", "LayerModel/00000000-0000-0000-0000-00000000000B");
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(other[0].at("fitJSON"), "{\"kept\":1}");
    EXPECT_EQ(other[0].at("name"), "Proxy");
    EXPECT_EQ(other[0].at("linkedAcrossWeights"), true);
    EXPECT_FALSE(other[0].contains("targetID"));
}

TEST(MigrationSteps, SlashLayerMovesItsChildrenIntoANewGroup)
{
    auto root = rootFrom(R"({"objects": {
        "LayerModel": [{"_id": "LayerModel/00000000-0000-0000-0000-00000000000A", "kindRaw": "adornment",
                        "adornmentKindRaw": "slash"}],
        "ShapeModel": [{"_id": "ShapeModel/00000000-0000-0000-0000-000000000001",
                        "parentLayerID": "LayerModel/00000000-0000-0000-0000-00000000000A"},
                       {"_id": "ShapeModel/00000000-0000-0000-0000-000000000002",
                        "parentLayerID": "LayerModel/00000000-0000-0000-0000-00000000000F"}],
        "ClipMaskModel": [{"_id": "ClipMaskModel/00000000-0000-0000-0000-000000000001",
                           "parentLayerID": "LayerModel/00000000-0000-0000-0000-00000000000A"}],
        "ImageModel": [{"_id": "ImageModel/00000000-0000-0000-0000-000000000001",
                        "parentLayerID": "LayerModel/00000000-0000-0000-0000-00000000000A"}],
        "GroupModel": [{"_id": "GroupModel/00000000-0000-0000-0000-000000000001",
                        "parentLayerID": "LayerModel/00000000-0000-0000-0000-00000000000A"}],
        "ProxyModel": [{"_id": "ProxyModel/00000000-0000-0000-0000-000000000001",
                        "parentLayerID": "LayerModel/00000000-0000-0000-0000-00000000000A"}]}})");
    MigrationSteps::convertLegacyLayerKinds(root);

    EXPECT_EQ(objectWithID(root, "LayerModel", layerID).at("roleRaw"), "slash");
    const auto slashGroups = objectsWith(root, "GroupModel", "name", "Slash");
    ASSERT_EQ(slashGroups.size(), 1u);
    const auto& group = slashGroups[0];
    EXPECT_EQ(group.at("parentLayerID"), layerID);
    EXPECT_EQ(group.at("adornmentKindRaw"), "slash");
    EXPECT_EQ(group.at("linkGeometryAcrossWeights"), true);
    const std::string groupID = group.at("_id").get<std::string>();
    for (const auto& [type, id] : std::vector<std::pair<std::string, std::string>> {
             {"ShapeModel", "ShapeModel/00000000-0000-0000-0000-000000000001"},
             {"ClipMaskModel", "ClipMaskModel/00000000-0000-0000-0000-000000000001"},
             {"ImageModel", "ImageModel/00000000-0000-0000-0000-000000000001"},
             {"GroupModel", "GroupModel/00000000-0000-0000-0000-000000000001"}}) {
        const auto& child = objectWithID(root, type, id);
        EXPECT_FALSE(child.contains("parentLayerID")) << id;
        EXPECT_EQ(child.value("parentGroupID", ""), groupID) << id;
    }
    EXPECT_EQ(objectWithID(root, "ShapeModel", "ShapeModel/00000000-0000-0000-0000-000000000002")
                  .at("parentLayerID"),
        "LayerModel/00000000-0000-0000-0000-00000000000F");
    EXPECT_EQ(objectWithID(root, "ProxyModel", "ProxyModel/00000000-0000-0000-0000-000000000001")
                  .at("parentLayerID"),
        layerID);
    EXPECT_TRUE(list(root, "AdornmentModel").empty());
}

TEST(MigrationSteps, BadgeEnclosureAndUnknownAdornmentLayers)
{
    struct Case {
        std::string kind;
        std::optional<std::string> role;
        std::string name;
        std::string kindRaw;
    };
    for (const Case& c : std::vector<Case> {{"badgePlate", "badge", "Badge", "badgePlate"},
             {"enclosureRounded", "enclosure", "Enclosure", "enclosure"},
             {"banner", std::nullopt, "Ribbon", ""}}) {
        SCOPED_TRACE(c.kind);
        JSONObject root = rootFrom(R"({"objects": {
            "LayerModel": [{"_id": "LayerModel/00000000-0000-0000-0000-00000000000A", "name": "Ribbon",
                            "kindRaw": "adornment"}],
            "ShapeModel": [{"_id": "ShapeModel/00000000-0000-0000-0000-000000000001",
                            "parentLayerID": "LayerModel/00000000-0000-0000-0000-00000000000A"}]}})");
        root["objects"]["LayerModel"][0]["adornmentKindRaw"] = c.kind;
        MigrationSteps::convertLegacyLayerKinds(root);

        const auto& layer = objectWithID(root, "LayerModel", layerID);
        if (c.role)
            EXPECT_EQ(layer.at("roleRaw"), *c.role);
        else
            EXPECT_FALSE(layer.contains("roleRaw"));
        ASSERT_EQ(list(root, "AdornmentModel").size(), 1u);
        const auto& adornment = list(root, "AdornmentModel")[0];
        EXPECT_EQ(adornment.at("name"), c.name);
        EXPECT_EQ(adornment.at("kindRaw"), c.kindRaw);
        EXPECT_EQ(adornment.at("parentLayerID"), layerID);
        ASSERT_EQ(list(root, "GroupModel").size(), 1u);
        const auto& group = list(root, "GroupModel")[0];
        EXPECT_EQ(group.at("name"), c.name);
        EXPECT_EQ(group.at("parentAdornmentID"), adornment.at("_id"));
        EXPECT_FALSE(group.contains("parentLayerID"));
        EXPECT_EQ(objectWithID(root, "ShapeModel", "ShapeModel/00000000-0000-0000-0000-000000000001")
                      .at("parentGroupID"),
            group.at("_id"));
    }
}

TEST(MigrationSteps, EachVariantGetsOneAlternateWithItsMetricsAndLayers)
{
    auto root = rootFrom(R"({"objects": {
        "VariantModel": [
            {"_id": "VariantModel/00000000-0000-0000-0000-000000000001", "roleRaw": "primary", "baseline": 10,
             "leftMarginJSON": "L1", "customGuidesJSON": "G1", "rotationAnchorJSON": "R1"},
            {"_id": "VariantModel/00000000-0000-0000-0000-000000000002", "capline": 70, "rightMarginJSON": "M2"}],
        "LayerModel": [
            {"_id": "LayerModel/00000000-0000-0000-0000-000000000001", "variantID": "VariantModel/00000000-0000-0000-0000-000000000001"},
            {"_id": "LayerModel/00000000-0000-0000-0000-000000000002", "variantID": "VariantModel/00000000-0000-0000-0000-000000000002"},
            {"_id": "LayerModel/00000000-0000-0000-0000-000000000003", "variantID": "VariantModel/00000000-0000-0000-0000-000000000002"}]}})");
    MigrationSteps::migrateFromVersion2(root);

    ASSERT_EQ(list(root, "AlternateModel").size(), 2u);
    const auto first = objectsWith(
        root, "AlternateModel", "parentVariantID", "VariantModel/00000000-0000-0000-0000-000000000001");
    const auto second = objectsWith(
        root, "AlternateModel", "parentVariantID", "VariantModel/00000000-0000-0000-0000-000000000002");
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(first[0].at("baseline"), 10);
    EXPECT_EQ(first[0].at("leftMarginJSON"), "L1");
    EXPECT_EQ(first[0].at("customGuidesJSON"), "G1");
    EXPECT_EQ(first[0].at("rotationAnchorJSON"), "R1");
    EXPECT_EQ(first[0].at("zOrder"), 0);
    EXPECT_EQ(second[0].at("capline"), 70);
    EXPECT_EQ(second[0].at("rightMarginJSON"), "M2");
    EXPECT_FALSE(second[0].contains("baseline"));

    const auto& variant
        = objectWithID(root, "VariantModel", "VariantModel/00000000-0000-0000-0000-000000000001");
    EXPECT_EQ(variant,
        JSONValue::parse(
            R"({"_id": "VariantModel/00000000-0000-0000-0000-000000000001", "roleRaw": "primary"})"));
    EXPECT_EQ(
        objectsWith(root, "LayerModel", "alternateID", first[0].at("_id").get<std::string>()).size(), 1u);
    EXPECT_EQ(
        objectsWith(root, "LayerModel", "alternateID", second[0].at("_id").get<std::string>()).size(), 2u);
    for (const auto& layer : list(root, "LayerModel"))
        EXPECT_FALSE(layer.contains("variantID"));
}

TEST(MigrationSteps, RectanglesGetLinkedCorners)
{
    auto root = rootFrom(R"({"objects": {"ShapeModel": [
        {"_id": "ShapeModel/00000000-0000-0000-0000-000000000001", "geometryJSON": "{\"rectangle\":{}}", "cornersLinked": false},
        {"_id": "ShapeModel/00000000-0000-0000-0000-000000000002", "geometryJSON": "{\"roundedRectangle\":{}}"},
        {"_id": "ShapeModel/00000000-0000-0000-0000-000000000003", "geometryJSON": "{\"ellipse\":{}}"},
        {"_id": "ShapeModel/00000000-0000-0000-0000-000000000004", "geometryJSON": 5}]}})");
    MigrationSteps::migrateFromVersion5(root);
    const auto& shapes = list(root, "ShapeModel");
    EXPECT_EQ(shapes[0].at("cornersLinked"), true);
    EXPECT_EQ(shapes[1].at("cornersLinked"), true);
    EXPECT_FALSE(shapes[2].contains("cornersLinked"));
    EXPECT_FALSE(shapes[3].contains("cornersLinked"));

    // Without a shape list, or with "objects" of another shape, nothing changes.
    auto withoutShapes = rootFrom(R"({"objects": {"LayerModel": []}})");
    const auto withoutShapesBefore = withoutShapes;
    MigrationSteps::migrateFromVersion5(withoutShapes);
    EXPECT_EQ(withoutShapes, withoutShapesBefore);
    for (const char* text :
        {R"({"objects": {"ShapeModel": [1]}})", R"({"objects": []})", R"({"version": 5})"}) {
        auto untouched = rootFrom(text);
        const auto before = untouched;
        MigrationSteps::migrateFromVersion2(untouched);
        MigrationSteps::migrateFromVersion5(untouched);
        MigrationSteps::migrateFromVersion8(untouched);
        EXPECT_EQ(untouched, before) << text;
    }
}

// A version-8 knockout shape with the given place and stroke; the layer with a composite paint
// is "LayerModel/…C", the plain one "LayerModel/…A".
JSONObject knockoutDocument(const std::string& shapeExtras, bool inColourUnit)
{
    const std::string knockout = encodeValueJSON(Knockout {true, Weighted<double>(2.0)});
    const std::string colourOverride = encodeValueJSON(ColorOverride {Paint::defaultPaint(), std::nullopt});
    JSONObject root = rootFrom(R"({"objects": {
        "LayerModel": [{"_id": "LayerModel/00000000-0000-0000-0000-00000000000A"},
                       {"_id": "LayerModel/00000000-0000-0000-0000-00000000000C", "compositePaintJSON": "{}"}],
        "GroupModel": [{"_id": "GroupModel/00000000-0000-0000-0000-000000000001",
                        "parentGroupID": "GroupModel/00000000-0000-0000-0000-000000000002"},
                       {"_id": "GroupModel/00000000-0000-0000-0000-000000000002",
                        "parentLayerID": "LayerModel/00000000-0000-0000-0000-00000000000A"}],
        "ShapeModel": [{"_id": "ShapeModel/00000000-0000-0000-0000-000000000001",
                        "geometryJSON": "{\"ellipse\":{}}", "isValueDrivenShadingStep": true}]}})");
    auto& shape = root["objects"]["ShapeModel"][0];
    shape["knockoutJSON"] = knockout;
    const JSONValue extras = JSONValue::parse("{" + shapeExtras + "}");
    for (const auto& [key, value] : extras.items())
        shape[key] = value;
    if (inColourUnit) {
        auto& outer = root["objects"]["GroupModel"][1];
        outer["overridesChildColours"] = true;
        outer["colourOverrideJSON"] = colourOverride;
    }
    return root;
}

TEST(MigrationSteps, KnockoutShapesGetAnErasingFill)
{
    const std::string erase = encodeValueJSON(Paint::eraseEverywhere());
    const std::string none = encodeValueJSON(Paint::noneEverywhere());
    // A coloured stroke with the widths as an old document stored them.
    const auto stroke = [](double ultralight, double regular, double black) {
        const StrokeStyle style(Paint::defaultPaint(), StrokeStyle::defaultWidths(), StrokeCap::round,
            StrokeJoin::round, 4, std::nullopt, StrokeAlignment::center, std::nullopt, true);
        auto stored = platform::JSONSerialization::parse(encodeValueJSON(style));
        stored["width"] = platform::JSONSerialization::parse(
            encodeValueJSON(Weighted<double>(true, ultralight, regular, black)));
        return JSONValue(platform::JSONSerialization::serialize(stored)).dump();
    };
    struct Case {
        std::string name;
        std::string extras;
        bool inColourUnit;
        std::optional<std::string> fill;
        std::optional<bool> hasFill;
        bool shadingStep;
    };
    const std::string inGroup = R"("parentGroupID": "GroupModel/00000000-0000-0000-0000-000000000001")";
    const std::string onPlain = R"("parentLayerID": "LayerModel/00000000-0000-0000-0000-00000000000A")";
    const std::string onComposite = R"("parentLayerID": "LayerModel/00000000-0000-0000-0000-00000000000C")";
    const std::vector<Case> cases {
        {"inside a colour unit: fill only", inGroup, true, erase, std::nullopt, true},
        {"outside: fill and hasFill, no stroke clears the step", inGroup, false, erase, true, false},
        {"none fill counts as no fill", inGroup + R"(, "fillJSON": )" + JSONValue(none).dump(), false, erase,
            true, false},
        {"a coloured fill stops",
            inGroup + R"(, "fillJSON": )" + JSONValue(encodeValueJSON(Paint::defaultPaint())).dump(), false,
            encodeValueJSON(Paint::defaultPaint()), std::nullopt, true},
        {"an unreadable fill stops", inGroup + R"(, "fillJSON": "nope")", false, "nope", std::nullopt, true},
        {"a line is untouched", inGroup + R"(, "geometryJSON": "{\"line\":{}}")", false, std::nullopt,
            std::nullopt, true},
        {"an undecodable wave is untouched", inGroup + R"(, "geometryJSON": "{\"wave\":1}")", false,
            std::nullopt, std::nullopt, true},
        {"a disabled knockout is untouched",
            inGroup + R"(, "knockoutJSON": )" + JSONValue(encodeValueJSON(Knockout::none())).dump(), false,
            std::nullopt, std::nullopt, true},
        {"zero-width stroke clears the step", onPlain + R"(, "strokeJSON": )" + stroke(0, 0, 0), false, erase,
            true, false},
        {"a stroke at black only keeps the step", onPlain + R"(, "strokeJSON": )" + stroke(0, 0, 1), false,
            erase, true, true},
        {"composite layer without stroke clears the step",
            onComposite + R"(, "hasStroke": false, "strokeJSON": )" + stroke(1, 1, 1), false, erase, true,
            false},
        {"the layer found through the groups",
            inGroup + R"(, "hasStroke": false, "strokeJSON": )" + stroke(1, 1, 1), false, erase, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = knockoutDocument(c.extras, c.inColourUnit);
        const auto before = root;
        MigrationSteps::migrateFromVersion8(root);
        const auto& shape = list(root, "ShapeModel")[0];
        if (c.fill)
            EXPECT_EQ(shape.value("fillJSON", ""), *c.fill);
        else
            EXPECT_EQ(root, before);
        if (c.hasFill)
            EXPECT_EQ(shape.at("hasFill"), *c.hasFill);
        else
            EXPECT_FALSE(shape.contains("hasFill"));
        EXPECT_EQ(shape.at("isValueDrivenShadingStep"), c.shadingStep);
    }
}

TEST(MigrationSteps, KnockoutWalkStopsOnAContainerLoop)
{
    auto root = rootFrom(R"({"objects": {
        "GroupModel": [{"_id": "GroupModel/00000000-0000-0000-0000-000000000001",
                        "parentGroupID": "GroupModel/00000000-0000-0000-0000-000000000002"},
                       {"_id": "GroupModel/00000000-0000-0000-0000-000000000002",
                        "clipMaskID": "GroupModel/00000000-0000-0000-0000-000000000001"}],
        "ShapeModel": [{"_id": "ShapeModel/00000000-0000-0000-0000-000000000001",
                        "parentGroupID": "GroupModel/00000000-0000-0000-0000-000000000001"}]}})");
    root["objects"]["ShapeModel"][0]["knockoutJSON"]
        = encodeValueJSON(Knockout {true, Weighted<double>(1.0)});
    MigrationSteps::migrateFromVersion8(root);
    const auto& shape = list(root, "ShapeModel")[0];
    EXPECT_EQ(shape.at("hasFill"), true);
    EXPECT_EQ(shape.at("isValueDrivenShadingStep"), false);
}

} // namespace
} // namespace OrvaneCore
