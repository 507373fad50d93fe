#include "OrvaneCore/Package/MigrationSteps.h"

#include "KQFile/ModelID.h"
#include "OrvaneCore/Document/AdornmentKind.h"
#include "OrvaneCore/Document/DecodeCache.h"
#include "OrvaneCore/Document/ProxyLayerOverride.h"
#include "OrvaneCore/Geometry/ShapeGeometry.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Values/ColorOverride.h"
#include "OrvaneCore/Values/Knockout.h"
#include "OrvaneCore/Values/Paint.h"
#include "OrvaneCore/Values/StrokeStyle.h"
#include "OrvaneCore/Values/ValueJSON.h"
#include "OrvaneCore/Values/Weighted.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/JSONSerialization.h"

#include <array>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace OrvaneCore::MigrationSteps {

using platform::JSONValue;

namespace {

const std::string* textValue(const JSONObject& object, const std::string& key)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->second.is_string())
        return nullptr;
    return &found->second.get_ref<const std::string&>();
}

std::string textOr(const JSONObject& object, const std::string& key, std::string fallback)
{
    const std::string* text = textValue(object, key);
    return text ? *text : std::move(fallback);
}

bool flagOr(const JSONObject& object, const std::string& key, bool fallback)
{
    const auto found = object.find(key);
    return found != object.end() && found->second.is_boolean() ? found->second.get<bool>() : fallback;
}

double numberOr(const JSONObject& object, const std::string& key, double fallback)
{
    const auto found = object.find(key);
    return found != object.end() && found->second.is_number() ? found->second.get<double>() : fallback;
}

std::string newIdentifier(std::string_view type)
{
    return KQFile::ModelID::random(KQFile::ModelType(std::string(type))).stringValue();
}

template<class T> std::optional<std::string> encodedOrNothing(const T& value)
{
    try {
        return encodeValueJSON(value);
    } catch (const platform::EncodingError&) {
        return std::nullopt;
    }
}

template<class T> std::string sortedJSONOrEmpty(const T& value)
{
    return encodedOrNothing(value).value_or(std::string());
}

JSONObject& dictionaryAt(JSONArray& list, std::size_t index)
{
    return list[index].get_ref<JSONObject&>();
}

// The name the layer has, whatever its kind, or the fallback when it has none.
JSONValue nameOr(const JSONObject& layer, std::string_view fallback)
{
    const auto found = layer.find("name");
    return found == layer.end() ? JSONValue(std::string(fallback)) : found->second;
}

void makeProxy(const JSONObject& layer, const std::string& layerID, bool linked, JSONArray& proxies)
{
    JSONObject proxy;
    proxy["_id"] = newIdentifier("ProxyModel");
    proxy["name"] = nameOr(layer, "Proxy");
    proxy["zOrder"] = 0;
    proxy["parentLayerID"] = layerID;
    proxy["linkedAcrossWeights"] = linked;
    if (const auto target = layer.find("proxyTargetID"); target != layer.end())
        proxy["targetID"] = target->second;
    const std::string* storedFit = textValue(layer, "proxyFitJSON");
    if (storedFit && !storedFit->empty()) {
        proxy["fitJSON"] = *storedFit;
    } else {
        const ProxyFit fit {numberOr(layer, "proxyScale", 1), numberOr(layer, "proxyOffsetX", 0),
            numberOr(layer, "proxyOffsetY", 0)};
        proxy["fitJSON"] = sortedJSONOrEmpty(Weighted<ProxyFit>(fit));
    }
    proxies.push_back(std::move(proxy));
}

struct Container {
    std::optional<std::string> parent;
    bool overridesChildColours = false;
    std::optional<std::string> parentLayerID;
};
using ContainerTable = std::unordered_map<std::string, Container>;

ContainerTable containerTable(JSONObject& objects)
{
    ContainerTable table;
    for (const char* type : {"GroupModel", "ClipMaskModel"}) {
        const auto found = objects.find(type);
        if (found == objects.end())
            continue;
        for (const auto& entry : found->second) {
            const auto& container = entry.get_ref<const JSONObject&>();
            const std::string* id = textValue(container, "_id");
            if (!id)
                continue;
            Container info;
            info.parent = parentContainerID(container);
            const JSONText overrideText(textOr(container, "colourOverrideJSON", {}));
            info.overridesChildColours = flagOr(container, "overridesChildColours", false)
                && decodeCachedJSON<ColorOverride>(overrideText).has_value();
            if (const std::string* layer = textValue(container, "parentLayerID"))
                info.parentLayerID = *layer;
            table.insert_or_assign(*id, std::move(info));
        }
    }
    return table;
}

// Walks up from the shape's parent container; the visitor returns true to stop. A container met
// twice (a loop in damaged data) or one that is not in the table ends the walk.
template<class Visit>
void walkContainers(const ContainerTable& table, std::optional<std::string> start, Visit visit)
{
    std::unordered_set<std::string> visited;
    std::optional<std::string> current = std::move(start);
    while (current) {
        if (!visited.insert(*current).second)
            return;
        const auto found = table.find(*current);
        if (found == table.end())
            return;
        if (visit(found->second))
            return;
        current = found->second.parent;
    }
}

bool beginsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

JSONObject* objectLists(JSONObject& root)
{
    const auto found = root.find("objects");
    if (found == root.end() || !found->second.is_object())
        return nullptr;
    for (const auto& [type, list] : found->second.items()) {
        if (!list.is_array())
            return nullptr;
        for (const auto& dictionary : list) {
            if (!dictionary.is_object())
                return nullptr;
        }
    }
    return &found->second.get_ref<JSONObject&>();
}

JSONArray& listOf(JSONObject& objects, const std::string& type)
{
    auto [slot, inserted] = objects.try_emplace(type, JSONValue::array());
    return slot->second.get_ref<JSONArray&>();
}

void moveLayerChildren(
    JSONObject& objects, JSONArray& groups, const std::string& layerID, const std::string& groupID)
{
    const auto move = [&](JSONArray& list) {
        for (auto& entry : list) {
            auto& object = entry.get_ref<JSONObject&>();
            const std::string* parent = textValue(object, "parentLayerID");
            if (!parent || *parent != layerID)
                continue;
            object.erase("parentLayerID");
            object["parentGroupID"] = groupID;
        }
    };
    for (const char* type : {"ShapeModel", "ClipMaskModel", "ImageModel"}) {
        if (const auto found = objects.find(type); found != objects.end())
            move(found->second.get_ref<JSONArray&>());
    }
    move(groups);
}

std::optional<std::string> compositePaintLayerID(const JSONObject& layer)
{
    const std::string* id = textValue(layer, "_id");
    const std::string* paint = textValue(layer, "compositePaintJSON");
    if (!id || !paint || paint->empty())
        return std::nullopt;
    return *id;
}

std::optional<std::string> parentContainerID(const JSONObject& object)
{
    if (const std::string* group = textValue(object, "parentGroupID"))
        return *group;
    if (const std::string* clip = textValue(object, "clipMaskID"))
        return *clip;
    return std::nullopt;
}

// A stroke's width as stored, before decoding raises it to the smallest drawable one; nothing
// when the stored text holds no width that reads.
std::optional<Weighted<double>> storedStrokeWidth(const std::string& strokeJSON)
{
    try {
        const auto stored = platform::JSONSerialization::parse(strokeJSON);
        if (!stored.is_object() || !stored.contains("width"))
            return std::nullopt;
        return platform::JSONDecoder {}.decodeFromJSONValue<Weighted<double>>(stored.at("width"));
    } catch (const platform::Error&) {
        return std::nullopt;
    }
}

bool hasVisibleStroke(const std::string& strokeJSON)
{
    const auto stroke = decodeCachedJSON<StrokeStyle>(JSONText(strokeJSON));
    if (!stroke || stroke->paint.isNoneEverywhere())
        return false;
    // The width as stored is what tells whether the old document drew a stroke at all; without
    // one, the decoded stroke's width stands for it.
    const Weighted<double> width = storedStrokeWidth(strokeJSON).value_or(stroke->width());
    return width.ultralight > 0 || width.regular > 0 || width.black > 0;
}

void convertLegacyLayerKinds(JSONObject& root)
{
    JSONObject* objects = objectLists(root);
    if (!objects)
        return;
    // References into the map stay valid while other lists are added.
    JSONArray& layers = listOf(*objects, "LayerModel");
    JSONArray& groups = listOf(*objects, "GroupModel");
    JSONArray& proxies = listOf(*objects, "ProxyModel");
    JSONArray& adornments = listOf(*objects, "AdornmentModel");

    for (std::size_t index = 0; index < layers.size(); ++index) {
        JSONObject& layer = dictionaryAt(layers, index);
        const std::string kind = textOr(layer, "kindRaw", "regular");
        const std::string layerID = textOr(layer, "_id", {});
        const bool linked = flagOr(layer, "sealedLinkedAcrossWeights", true);

        if (kind == "variantProxy") {
            makeProxy(layer, layerID, linked, proxies);
        } else if (kind == "adornment") {
            const auto adornmentKind = adornmentKindFromRaw(textOr(layer, "adornmentKindRaw", {}));
            if (adornmentKind == AdornmentKind::slash) {
                layer["roleRaw"] = "slash";
                JSONObject group;
                const std::string groupID = newIdentifier("GroupModel");
                group["_id"] = groupID;
                group["name"] = "Slash";
                group["zOrder"] = 0;
                group["parentLayerID"] = layerID;
                group["adornmentKindRaw"] = "slash";
                group["linkGeometryAcrossWeights"] = linked;
                moveLayerChildren(*objects, groups, layerID, groupID);
                groups.push_back(std::move(group));
            } else {
                JSONValue name;
                std::string kindRaw;
                if (adornmentKind == AdornmentKind::badgePlate) {
                    layer["roleRaw"] = "badge";
                    name = "Badge";
                    kindRaw = "badgePlate";
                } else if (adornmentKind == AdornmentKind::enclosure) {
                    layer["roleRaw"] = "enclosure";
                    name = "Enclosure";
                    kindRaw = "enclosure";
                } else {
                    name = nameOr(layer, "Adornment");
                }
                JSONObject adornment;
                const std::string adornmentID = newIdentifier("AdornmentModel");
                adornment["_id"] = adornmentID;
                adornment["name"] = name;
                adornment["zOrder"] = 0;
                adornment["parentLayerID"] = layerID;
                adornment["kindRaw"] = kindRaw;
                adornment["linkedAcrossWeights"] = linked;
                adornments.push_back(std::move(adornment));

                JSONObject group;
                const std::string groupID = newIdentifier("GroupModel");
                group["_id"] = groupID;
                group["name"] = name;
                group["zOrder"] = 0;
                group["parentAdornmentID"] = adornmentID;
                groups.push_back(std::move(group));
                moveLayerChildren(*objects, groups, layerID, groupID);
            }
        }

        for (const char* key : {"kindRaw", "proxyTargetID", "proxyFitJSON", "proxyOffsetX", "proxyOffsetY",
                 "proxyScale", "sealedLinkedAcrossWeights", "adornmentKindRaw"})
            layer.erase(key);
    }
}

void splitAlternatesFromVariants(JSONObject& root)
{
    JSONObject* objects = objectLists(root);
    if (!objects)
        return;
    JSONArray& variants = listOf(*objects, "VariantModel");
    JSONArray& layers = listOf(*objects, "LayerModel");
    JSONArray& alternates = listOf(*objects, "AlternateModel");

    static constexpr std::array movedKeys {"nextLayerColourIndex", "baseline", "capline", "leftMarginJSON",
        "rightMarginJSON", "marginsLinkedAcrossWeights", "customGuidesJSON", "rotationAnchorJSON",
        "rotationAnchorLinkedAcrossWeights"};

    for (std::size_t index = 0; index < variants.size(); ++index) {
        JSONObject& variant = dictionaryAt(variants, index);
        const std::string variantID = textOr(variant, "_id", {});
        JSONObject alternate;
        const std::string alternateID = newIdentifier("AlternateModel");
        alternate["_id"] = alternateID;
        alternate["parentVariantID"] = variantID;
        alternate["zOrder"] = 0;
        for (const char* key : movedKeys) {
            const auto found = variant.find(key);
            if (found == variant.end())
                continue;
            alternate[key] = std::move(found->second);
            variant.erase(found);
        }
        alternates.push_back(std::move(alternate));

        for (auto& entry : layers) {
            auto& layer = entry.get_ref<JSONObject&>();
            const std::string* owner = textValue(layer, "variantID");
            if (!owner || *owner != variantID)
                continue;
            layer.erase("variantID");
            layer["alternateID"] = alternateID;
        }
    }
}

void migrateFromVersion2(JSONObject& root)
{
    convertLegacyLayerKinds(root);
    splitAlternatesFromVariants(root);
}

void migrateFromVersion5(JSONObject& root)
{
    JSONObject* objects = objectLists(root);
    if (!objects)
        return;
    const auto shapes = objects->find("ShapeModel");
    if (shapes == objects->end())
        return;
    for (auto& entry : shapes->second) {
        auto& shape = entry.get_ref<JSONObject&>();
        const std::string* geometry = textValue(shape, "geometryJSON");
        if (geometry
            && (beginsWith(*geometry, R"({"rectangle")") || beginsWith(*geometry, R"({"roundedRectangle")")))
            shape["cornersLinked"] = true;
    }
}

void migrateFromVersion8(JSONObject& root)
{
    JSONObject* objects = objectLists(root);
    if (!objects)
        return;
    const ContainerTable containers = containerTable(*objects);
    std::unordered_set<std::string> compositeLayers;
    for (const auto& entry : listOf(*objects, "LayerModel")) {
        if (auto id = compositePaintLayerID(entry.get_ref<const JSONObject&>()))
            compositeLayers.insert(std::move(*id));
    }
    const std::string erasingPaint = sortedJSONOrEmpty(Paint::eraseEverywhere());

    for (auto& entry : listOf(*objects, "ShapeModel")) {
        auto& shape = entry.get_ref<JSONObject&>();

        const std::string* knockoutText = textValue(shape, "knockoutJSON");
        if (!knockoutText || knockoutText->empty())
            continue;
        const auto knockout = decodeCachedJSON<Knockout>(JSONText(*knockoutText));
        if (!knockout || !knockout->enabled)
            continue;

        const std::string* fillText = textValue(shape, "fillJSON");
        if (fillText && !fillText->empty()) {
            const auto fill = decodeCachedJSON<Paint>(JSONText(*fillText));
            if (!fill || !fill->isNoneEverywhere())
                continue;
        }

        const std::string geometryText = textOr(shape, "geometryJSON", {});
        if (const auto geometry = decodeCachedJSON<ShapeGeometry>(JSONText(geometryText))) {
            if (geometry->kind() == ShapeGeometry::Kind::line
                || geometry->kind() == ShapeGeometry::Kind::wave)
                continue;
        } else if (beginsWith(geometryText, R"({"line")") || beginsWith(geometryText, R"({"wave")")) {
            continue;
        }

        shape["fillJSON"] = erasingPaint;

        bool insideColourUnit = false;
        walkContainers(containers, parentContainerID(shape), [&](const Container& container) {
            insideColourUnit = container.overridesChildColours;
            return insideColourUnit;
        });
        if (insideColourUnit)
            continue;

        shape["hasFill"] = true;

        std::string layerID;
        if (const std::string* own = textValue(shape, "parentLayerID")) {
            layerID = *own;
        } else {
            walkContainers(containers, parentContainerID(shape), [&](const Container& container) {
                if (!container.parentLayerID)
                    return false;
                layerID = *container.parentLayerID;
                return true;
            });
        }

        const auto hasStroke = shape.find("hasStroke");
        const bool strokeSwitchedOff
            = hasStroke != shape.end() && hasStroke->second.is_boolean() && !hasStroke->second.get<bool>();
        if (compositeLayers.contains(layerID) && strokeSwitchedOff) {
            shape["isValueDrivenShadingStep"] = false;
            continue;
        }
        if (!hasVisibleStroke(textOr(shape, "strokeJSON", {})))
            shape["isValueDrivenShadingStep"] = false;
    }
}

std::optional<StoredShapeConformance> conformStoredShape(const JSONObject& shape)
{
    const std::string* valuesText = textValue(shape, "weightValuesJSON");
    if (!valuesText || valuesText->empty())
        return std::nullopt;
    auto base = decodeCachedJSON<ShapeGeometry>(JSONText(textOr(shape, "geometryJSON", {})));
    if (!base)
        return std::nullopt;
    auto values = decodeCachedJSON<PerWeightShapeValues>(JSONText(*valuesText));
    if (!values)
        return std::nullopt;
    StoredShapeConformance result {std::move(*base), std::move(*values), {}};
    for (Weight weight : result.values.overriddenWeights()) {
        std::optional<ShapeWeightValue> value = result.values.value(weight);
        if (!value || value->pendingNodes)
            continue;
        auto conformed = ShapeModel::conformTopology(value->geometry, result.base, false);
        if (!conformed.differences.empty())
            result.changedWeights.push_back(weight);
        value->geometry = std::move(conformed.geometry);
        result.values.set(std::move(value), weight);
    }
    return result;
}

void migrateFromVersion11(JSONObject& root)
{
    JSONObject* objects = objectLists(root);
    if (!objects)
        return;
    for (auto& entry : listOf(*objects, "ShapeModel")) {
        auto& shape = entry.get_ref<JSONObject&>();
        const auto conformed = conformStoredShape(shape);
        if (!conformed)
            continue;
        // Decoded values hold only finite numbers, so encoding them cannot fail; should it ever,
        // the stored texts are both kept rather than replaced by nothing or by half the change.
        const bool replacesGeometry = conformed->base.kind() == ShapeGeometry::Kind::path;
        const auto geometry = replacesGeometry ? encodedOrNothing(conformed->base) : std::nullopt;
        const auto values = encodedOrNothing(conformed->values);
        if (!values || (replacesGeometry && !geometry))
            continue;
        if (geometry)
            shape["geometryJSON"] = *geometry;
        shape["weightValuesJSON"] = *values;
    }
}

} // namespace OrvaneCore::MigrationSteps
