/*
 * Builds import payloads, converts them to and from JSON and hashes them. The kind decides which
 * member carries the artwork: the two single-drawing kinds use the data, the multi-weight kind
 * uses the list. The factories keep to that rule, and reading JSON goes through them, so a payload
 * read from JSON never fills both.
 */
#include "icon-source-contract/IconImportPayload.h"

#include "icon-source-contract/ContractHash.h"
#include "icon-source-contract/IconSourceError.h"

namespace KQIconSourceContract {

IconImportPayload IconImportPayload::sfSymbolTemplateSVG(platform::Data data)
{
    // The braces follow the member order of kind, data and weights; the unused list stays empty.
    return {Kind::sfSymbolTemplateSVG, std::move(data), {}};
}

IconImportPayload IconImportPayload::svg(platform::Data data)
{
    return {Kind::svg, std::move(data), {}};
}

IconImportPayload IconImportPayload::multiWeightSVG(std::vector<WeightedSVG> weights)
{
    // Here the data stays empty instead, and the drawings keep the order they were given in.
    return {Kind::multiWeightSVG, {}, std::move(weights)};
}

OrderedJSON toJSON(const WeightedSVG& drawing)
{
    OrderedJSON object = OrderedJSON::object();
    object["weight"] = drawing.weight;
    // JSON has no type for raw bytes, so the drawing travels as base64 text.
    object["svg"] = json::base64(drawing.svg);
    return object;
}

OrderedJSON toJSON(const IconImportPayload& payload)
{
    OrderedJSON object = OrderedJSON::object();
    // Only the member that belongs to the kind is written. The kind goes out as a name rather than
    // its enum number, so reordering the enum leaves the JSON unchanged.
    switch (payload.kind) {
    case IconImportPayload::Kind::sfSymbolTemplateSVG:
        object["kind"] = "sfSymbolTemplateSVG";
        object["data"] = json::base64(payload.data);
        break;
    case IconImportPayload::Kind::svg:
        object["kind"] = "svg";
        object["data"] = json::base64(payload.data);
        break;
    case IconImportPayload::Kind::multiWeightSVG:
        object["kind"] = "multiWeightSVG";
        object["weights"] = arrayToJSON(payload.weights);
        break;
    }
    return object;
}

template<> WeightedSVG fromJSON<WeightedSVG>(const platform::JSONValue& json)
{
    // The weight is required, so the struct's default of 400 applies only to drawings built in
    // code.
    return {json::requiredInteger(json, "weight"), json::bytes(json::required(json, "svg"), "svg")};
}

template<> IconImportPayload fromJSON<IconImportPayload>(const platform::JSONValue& json)
{
    // The kind is read first because it tells which key to expect: "data" for the two single
    // drawings, "weights" for the list. These names must match the ones written above.
    std::string kind = json::requiredString(json, "kind");
    if (kind == "sfSymbolTemplateSVG")
        return IconImportPayload::sfSymbolTemplateSVG(json::bytes(json::required(json, "data"), "data"));
    if (kind == "svg")
        return IconImportPayload::svg(json::bytes(json::required(json, "data"), "data"));
    if (kind == "multiWeightSVG")
        return IconImportPayload::multiWeightSVG(
            arrayFromJSON<WeightedSVG>(json::required(json, "weights"), "weights"));
    // An unknown kind is refused with its name in the error instead of falling back to plain SVG.
    throw IconSourceFailure(IconSourceError::decodingUnsupported(kind));
}

} // namespace KQIconSourceContract

std::size_t std::hash<KQIconSourceContract::WeightedSVG>::operator()(
    const KQIconSourceContract::WeightedSVG& drawing) const noexcept
{
    std::size_t seed = std::hash<std::int64_t> {}(drawing.weight);
    KQIconSourceContract::hashCombine(seed, KQIconSourceContract::hashBytes(drawing.svg));
    return seed;
}

std::size_t std::hash<KQIconSourceContract::IconImportPayload>::operator()(
    const KQIconSourceContract::IconImportPayload& payload) const noexcept
{
    // The kind takes part in the hash because equality compares it: the same bytes as a template
    // and as plain SVG are different payloads.
    std::size_t seed = static_cast<std::size_t>(payload.kind);
    KQIconSourceContract::hashCombine(seed, KQIconSourceContract::hashBytes(payload.data));
    KQIconSourceContract::hashCombine(seed, KQIconSourceContract::hashRange(payload.weights));
    return seed;
}
