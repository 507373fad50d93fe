/*
 * Builds the three kinds of rendition, carries them through JSON and hashes them. The "kind" text
 * decides which other keys are written and which are asked for on reading, and reading goes back
 * through the same factories, so fields that a kind does not use hold the same values however the
 * rendition was made.
 */
#include "icon-source-contract/IconRendition.h"

#include "icon-source-contract/ContractHash.h"
#include "icon-source-contract/IconSourceError.h"

namespace KQIconSourceContract {

IconRendition IconRendition::svg(platform::Data data, bool isTemplate)
{
    return {Kind::svg, std::move(data), isTemplate, {}};
}

IconRendition IconRendition::imageData(platform::Data data, bool isTemplate)
{
    return {Kind::imageData, std::move(data), isTemplate, {}};
}

IconRendition IconRendition::systemSymbol(std::string name)
{
    // Data stays empty and isTemplate false, so two symbols with the same name compare equal.
    return {Kind::systemSymbol, {}, false, std::move(name)};
}

OrderedJSON toJSON(const IconRendition& rendition)
{
    OrderedJSON object = OrderedJSON::object();
    switch (rendition.kind) {
    // Both byte-carrying kinds share one layout and differ only in the "kind" text.
    case IconRendition::Kind::svg:
    case IconRendition::Kind::imageData:
        object["kind"] = rendition.kind == IconRendition::Kind::svg ? "svg" : "imageData";
        object["data"] = json::base64(rendition.data);
        object["isTemplate"] = rendition.isTemplate;
        break;
    case IconRendition::Kind::systemSymbol:
        object["kind"] = "systemSymbol";
        object["name"] = rendition.name;
        break;
    }
    return object;
}

template<> IconRendition fromJSON<IconRendition>(const platform::JSONValue& json)
{
    // Read first, since it settles which keys are required: "systemSymbol" needs only "name", the
    // others "data" and "isTemplate".
    std::string kind = json::requiredString(json, "kind");
    if (kind == "svg")
        return IconRendition::svg(
            json::bytes(json::required(json, "data"), "data"), json::requiredBool(json, "isTemplate"));
    if (kind == "imageData")
        return IconRendition::imageData(
            json::bytes(json::required(json, "data"), "data"), json::requiredBool(json, "isTemplate"));
    if (kind == "systemSymbol")
        return IconRendition::systemSymbol(json::requiredString(json, "name"));
    throw IconSourceFailure(IconSourceError::decodingUnsupported(kind));
}

} // namespace KQIconSourceContract

std::size_t std::hash<KQIconSourceContract::IconRendition>::operator()(
    const KQIconSourceContract::IconRendition& rendition) const noexcept
{
    // Starts from the enumerator's number, then mixes the remaining three fields whatever the
    // kind, matching the defaulted equality.
    std::size_t seed = static_cast<std::size_t>(rendition.kind);
    KQIconSourceContract::hashCombine(seed, KQIconSourceContract::hashBytes(rendition.data));
    KQIconSourceContract::hashCombine(seed, rendition.isTemplate ? 1 : 0);
    KQIconSourceContract::hashCombine(seed, std::hash<std::string> {}(rendition.name));
    return seed;
}
