/*
 * Turns the bytes of an icon feed into a catalog and defines the hash of a single icon. Decoding
 * drops a leading guard line, parses the JSON, then checks and copies the entries one by one. Any
 * unexpected shape throws a bad-catalog failure that says where the problem is, so a caller gets a
 * complete catalog or none. The small helpers hold the shared rules on absent fields, string lists
 * and integers.
 */
#include "MaterialSymbolsSource/MaterialCatalog.h"

#include "icon-feed-kit/CatalogSourceError.h"
#include "icon-feed-kit/HTTPSession.h"

#include "platform/foundation/JSONSerialization.h"

#include <algorithm>
#include <string_view>

namespace MaterialSymbolsSource {

namespace {

using KQIconFeedKit::CatalogSourceError;
using KQIconFeedKit::CatalogSourceFailure;

// Does not return, so the code after a failed check can rely on the checked condition without an
// else branch.
[[noreturn]] void materialCatalogFail(const std::string& what)
{
    throw CatalogSourceFailure(CatalogSourceError::badCatalog(what));
}

// Treats a missing key and an explicit null alike, as a null pointer. Otherwise the pointer leads
// into the given object and is valid only as long as that object is.
const platform::JSONValue* materialCatalogField(const platform::JSONValue& object, const char* key)
{
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

// An absent list gives an empty one, but a single element that is not a string fails the whole
// decoding. The path serves only the messages.
std::vector<std::string> materialCatalogTexts(const platform::JSONValue* value, const std::string& path)
{
    std::vector<std::string> texts;
    if (!value)
        return texts;
    if (!value->is_array())
        materialCatalogFail("Expected an array at " + path + " but found "
            + std::string(platform::jsonKindDescription(*value)) + ".");
    for (const auto& each : *value) {
        if (!each.is_string())
            materialCatalogFail("Expected a string in " + path + ".");
        texts.push_back(each.get<std::string>());
    }
    return texts;
}

// Accepts only integers that fit a signed 64-bit value. An unsigned 9223372036854775808 is one too
// large and is refused, so reading the value as signed later cannot overflow.
bool materialCatalogIsInteger(const platform::JSONValue& value)
{
    return value.is_number_integer()
        && !(
            value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX));
}

} // namespace

MaterialCatalog MaterialCatalog::decode(const platform::Data& bytes)
{
    std::string_view text = platform::stringView(bytes);
    // The guard line is not JSON and would make parsing fail, so everything through its line feed
    // is skipped. With no line feed at all, nothing is left to parse.
    if (text.starts_with(")]}'")) {
        const auto lineFeed = text.find('\n');
        text = lineFeed == std::string_view::npos ? std::string_view {} : text.substr(lineFeed + 1);
    }
    platform::JSONValue json;
    // Parser errors are rethrown as the same failure type as the shape errors, keeping their
    // message.
    try {
        json = platform::JSONSerialization::parse(text, KQIconFeedKit::answerJSONReading);
    } catch (const std::exception& error) {
        materialCatalogFail(error.what());
    }
    if (!json.is_object())
        materialCatalogFail("Expected a dictionary at the top level.");
    // The key is required, but an empty array is accepted and gives an empty catalog.
    const auto* icons = materialCatalogField(json, "icons");
    if (!icons)
        materialCatalogFail("No value for the key \u201cicons\u201d.");
    if (!icons->is_array())
        materialCatalogFail("Expected an array at icons.");
    MaterialCatalog catalog;
    catalog.icons.reserve(icons->size());
    for (std::size_t index = 0; index < icons->size(); ++index) {
        const auto& entry = (*icons)[index];
        const std::string path = "icons[" + std::to_string(index) + "]";
        if (!entry.is_object())
            materialCatalogFail("Expected a dictionary at " + path + ".");
        MaterialIcon icon;
        const auto* name = materialCatalogField(entry, "name");
        if (!name || !name->is_string())
            materialCatalogFail("No text for the key \u201cname\u201d at " + path + ".");
        icon.name = name->get<std::string>();
        // The entry must carry an integer version to be accepted, although the value itself is not
        // copied into the icon.
        const auto* version = materialCatalogField(entry, "version");
        if (!version || !materialCatalogIsInteger(*version))
            materialCatalogFail("No integer for the key \u201cversion\u201d at " + path + ".");
        // Popularity is optional: when it is absent or null, the icon keeps its initial value, but
        // a value of the wrong kind is an error.
        if (const auto* popularity = materialCatalogField(entry, "popularity")) {
            if (!materialCatalogIsInteger(*popularity))
                materialCatalogFail("Expected an integer at " + path + ".popularity.");
            icon.popularity = popularity->get<std::int64_t>();
        }
        icon.categories
            = materialCatalogTexts(materialCatalogField(entry, "categories"), path + ".categories");
        icon.tags = materialCatalogTexts(materialCatalogField(entry, "tags"), path + ".tags");
        const auto families = materialCatalogTexts(
            materialCatalogField(entry, "unsupported_families"), path + ".unsupported_families");
        // The set drops duplicates and the order of the feed, so two entries naming the same
        // families in different order compare and hash alike.
        icon.unsupportedFamilies = std::set<std::string>(families.begin(), families.end());
        catalog.icons.push_back(std::move(icon));
    }
    return catalog;
}

} // namespace MaterialSymbolsSource

std::size_t std::hash<MaterialSymbolsSource::MaterialIcon>::operator()(
    const MaterialSymbolsSource::MaterialIcon& icon) const noexcept
{
    std::size_t seed = std::hash<std::string> {}(icon.name);
    // Shifting the running seed into each step makes the result depend on order, so the same tags
    // in another order normally hash differently.
    const auto mix
        = [&seed](std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); };
    mix(std::hash<std::int64_t> {}(icon.popularity));
    for (const auto& each : icon.categories)
        mix(std::hash<std::string> {}(each));
    for (const auto& each : icon.tags)
        mix(std::hash<std::string> {}(each));
    for (const auto& each : icon.unsupportedFamilies)
        mix(std::hash<std::string> {}(each));
    return seed;
}
