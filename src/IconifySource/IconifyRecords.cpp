/*
 * Reads the service's JSON answers into records and writes records back to JSON. The readers go
 * through small typed helpers that carry a path such as "mdi.author.url"; a value of the wrong
 * type throws badResponse naming that path, and no partial record is returned. A missing key and a
 * null both read as no value, which is an error just for a set's "name" and a search's "icons".
 * The toJSON() functions leave empty optionals out, so the readers accept their output.
 */
#include "IconifySource/IconifyRecords.h"

#include "IconifySource/IconifyError.h"

#include <set>

namespace IconifySource {

namespace {

// Callers rely on [[noreturn]]: iconifyRecordsInteger() ends in this call without a return value,
// and readSearchResults() dereferences a pointer right after its check.
[[noreturn]] void iconifyRecordsFail(const std::string& path, const std::string& what)
{
    throw IconifyFailure(IconifyError::badResponse(
        "The data couldn\u2019t be read: " + what + " at \u201c" + path + "\u201d."));
}

// Used as a check before keys are looked up; the callers here ignore the returned reference.
const platform::JSONValue& iconifyRecordsObject(const platform::JSONValue& json, const std::string& path)
{
    if (!json.is_object())
        iconifyRecordsFail(
            path, "expected a dictionary but found " + std::string(platform::jsonKindDescription(json)));
    return json;
}

// The value under the key, none when it is missing or null.
const platform::JSONValue* iconifyRecordsField(const platform::JSONValue& object, const char* key)
{
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return nullptr;
    // Points into the object passed in, so it is valid only while that JSON value lives unchanged.
    return &*found;
}

// Missing is allowed, a wrong type is not: a number under "url" in "mdi.author" fails at
// "mdi.author.url".
std::optional<std::string> iconifyRecordsText(
    const platform::JSONValue& object, const char* key, const std::string& path)
{
    const auto* value = iconifyRecordsField(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        iconifyRecordsFail(path + "." + key,
            "expected a string but found " + std::string(platform::jsonKindDescription(*value)));
    return value->get<std::string>();
}

// Missing or null fails, but an empty string passes. The error gives the path of the enclosing
// object and names the key in its text, since there is no value to point at.
std::string iconifyRecordsRequiredText(
    const platform::JSONValue& object, const char* key, const std::string& path)
{
    auto text = iconifyRecordsText(object, key, path);
    if (!text)
        iconifyRecordsFail(path, std::string("no value for the key \u201c") + key + "\u201d");
    return *text;
}

std::optional<std::int64_t> iconifyRecordsInteger(
    const platform::JSONValue& object, const char* key, const std::string& path)
{
    const auto* value = iconifyRecordsField(object, key);
    if (!value)
        return std::nullopt;
    // Floating-point numbers are refused even when whole: 12 passes, 12.0 and "12" do not.
    if (value->is_number_integer()) {
        // Values above 9223372036854775807 are held as unsigned. Without this test the conversion
        // below would turn 9223372036854775808 into a negative number.
        if (value->is_number_unsigned()
            && value->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
            iconifyRecordsFail(path + "." + key, "the number does not fit a 64-bit integer");
        return value->get<std::int64_t>();
    }
    iconifyRecordsFail(path + "." + key,
        "expected an integer but found " + std::string(platform::jsonKindDescription(*value)));
}

// One element that is not a string fails the whole list instead of being skipped.
std::vector<std::string> iconifyRecordsTextList(const platform::JSONValue& value, const std::string& path)
{
    if (!value.is_array())
        iconifyRecordsFail(
            path, "expected an array but found " + std::string(platform::jsonKindDescription(value)));
    std::vector<std::string> texts;
    texts.reserve(value.size());
    // Counted by index so that the error can name the element, as in "categories.Arrows[3]".
    for (std::size_t index = 0; index < value.size(); ++index) {
        if (!value[index].is_string())
            iconifyRecordsFail(path + "[" + std::to_string(index) + "]", "expected a string");
        texts.push_back(value[index].get<std::string>());
    }
    return texts;
}

void iconifyRecordsPut(platform::JSONValue& object, const char* key, const std::optional<std::string>& value)
{
    if (value)
        object[key] = *value;
}

void iconifyRecordsPut(platform::JSONValue& object, const char* key, const std::optional<std::int64_t>& value)
{
    if (value)
        object[key] = *value;
}

// The path is the set's prefix when called from readCollections() and empty for a single record,
// so errors in a long list tell which set is at fault.
IconifyCollectionInfo iconifyRecordsInfo(const platform::JSONValue& json, const std::string& path)
{
    iconifyRecordsObject(json, path);
    IconifyCollectionInfo info;
    info.name = iconifyRecordsRequiredText(json, "name", path);
    info.total = iconifyRecordsInteger(json, "total", path);
    // A missing or null author leaves the field empty, while an empty object gives an author whose
    // name and URL are both empty. The licence below works the same way.
    if (const auto* author = iconifyRecordsField(json, "author")) {
        iconifyRecordsObject(*author, path + ".author");
        info.author = IconifyCollectionInfo::Author {iconifyRecordsText(*author, "name", path + ".author"),
            iconifyRecordsText(*author, "url", path + ".author")};
    }
    if (const auto* license = iconifyRecordsField(json, "license")) {
        iconifyRecordsObject(*license, path + ".license");
        info.license
            = IconifyCollectionInfo::License {iconifyRecordsText(*license, "title", path + ".license"),
                iconifyRecordsText(*license, "spdx", path + ".license"),
                iconifyRecordsText(*license, "url", path + ".license")};
    }
    info.category = iconifyRecordsText(json, "category", path);
    if (const auto* palette = iconifyRecordsField(json, "palette")) {
        // Strict as well: 0, 1 and "true" are refused.
        if (!palette->is_boolean())
            iconifyRecordsFail(path + ".palette",
                "expected a bool but found " + std::string(platform::jsonKindDescription(*palette)));
        info.palette = palette->get<bool>();
    }
    return info;
}

} // namespace

// Joins the category lists and then the uncategorized one, keeping each name at its first place.
// With "Arrows" holding up and home, "Places" holding home and map, and uncategorized holding up
// and dot, the result is up, home, map, dot.
std::vector<std::string> IconifyCollectionContents::allIconNames() const
{
    std::vector<std::string> names;
    // The set answers whether a name was seen; the vector keeps the order, which the set would
    // lose.
    std::set<std::string> taken;
    const auto take = [&](const std::vector<std::string>& list) {
        for (const auto& name : list)
            if (taken.insert(name).second)
                names.push_back(name);
    };
    if (categories)
        for (const auto& [category, list] : *categories)
            take(list);
    if (uncategorized)
        take(*uncategorized);
    return names;
}

IconifyCollectionInfo readCollectionInfo(const platform::JSONValue& json)
{
    return iconifyRecordsInfo(json, "");
}

IconifyCollections readCollections(const platform::JSONValue& json)
{
    iconifyRecordsObject(json, "");
    IconifyCollections collections;
    // One unreadable set throws and the whole list fails with it; no shortened list is returned.
    for (const auto& [prefix, info] : json.items())
        collections.emplace(prefix, iconifyRecordsInfo(info, prefix));
    return collections;
}

IconifyCollectionContents readCollectionContents(const platform::JSONValue& json)
{
    iconifyRecordsObject(json, "");
    IconifyCollectionContents contents;
    // Every field here is optional. An answer with neither kind of list still reads, and
    // allIconNames() is then empty.
    contents.prefix = iconifyRecordsText(json, "prefix", "");
    contents.total = iconifyRecordsInteger(json, "total", "");
    contents.title = iconifyRecordsText(json, "title", "");
    if (const auto* categories = iconifyRecordsField(json, "categories")) {
        iconifyRecordsObject(*categories, "categories");
        // Creates the map before the loop, so an empty "categories" object is told apart from a
        // missing one.
        contents.categories.emplace();
        for (const auto& [name, list] : categories->items())
            contents.categories->emplace(name, iconifyRecordsTextList(list, "categories." + name));
    }
    if (const auto* uncategorized = iconifyRecordsField(json, "uncategorized"))
        contents.uncategorized = iconifyRecordsTextList(*uncategorized, "uncategorized");
    return contents;
}

IconifySearchResults readSearchResults(const platform::JSONValue& json)
{
    iconifyRecordsObject(json, "");
    IconifySearchResults results;
    const auto* icons = iconifyRecordsField(json, "icons");
    // A search without matches must still send an empty array; leaving the key out counts as an
    // unreadable answer.
    if (!icons)
        iconifyRecordsFail("", "no value for the key \u201cicons\u201d");
    results.icons = iconifyRecordsTextList(*icons, "icons");
    // These counts may be missing; IconifyProvider passes the total on as it is and takes its next
    // cursor from the number of icons returned.
    results.total = iconifyRecordsInteger(json, "total", "");
    results.limit = iconifyRecordsInteger(json, "limit", "");
    results.start = iconifyRecordsInteger(json, "start", "");
    return results;
}

platform::JSONValue toJSON(const IconifyCollectionInfo& info)
{
    platform::JSONValue json = platform::JSONValue::object();
    // Written even when empty, because the reader refuses a record without a name.
    json["name"] = info.name;
    iconifyRecordsPut(json, "total", info.total);
    // Tests the author, not its fields: an author with nothing filled in is written as an empty
    // object and reads back as present.
    if (info.author) {
        platform::JSONValue author = platform::JSONValue::object();
        iconifyRecordsPut(author, "name", info.author->name);
        iconifyRecordsPut(author, "url", info.author->url);
        json["author"] = std::move(author);
    }
    if (info.license) {
        platform::JSONValue license = platform::JSONValue::object();
        iconifyRecordsPut(license, "title", info.license->title);
        iconifyRecordsPut(license, "spdx", info.license->spdx);
        iconifyRecordsPut(license, "url", info.license->url);
        json["license"] = std::move(license);
    }
    iconifyRecordsPut(json, "category", info.category);
    // Written directly, not through iconifyRecordsPut(): an optional bool would convert to the
    // integer overload and become 0 or 1, which the reader refuses.
    if (info.palette)
        json["palette"] = *info.palette;
    return json;
}

platform::JSONValue toJSON(const IconifyCollectionContents& contents)
{
    platform::JSONValue json = platform::JSONValue::object();
    iconifyRecordsPut(json, "prefix", contents.prefix);
    iconifyRecordsPut(json, "total", contents.total);
    iconifyRecordsPut(json, "title", contents.title);
    // An empty map is written as an empty object, which keeps it distinct from no categories when
    // read back.
    if (contents.categories) {
        platform::JSONValue categories = platform::JSONValue::object();
        for (const auto& [name, list] : *contents.categories)
            categories[name] = list;
        json["categories"] = std::move(categories);
    }
    if (contents.uncategorized)
        json["uncategorized"] = *contents.uncategorized;
    return json;
}

platform::JSONValue toJSON(const IconifySearchResults& results)
{
    platform::JSONValue json = platform::JSONValue::object();
    // Written even without matches, since readSearchResults() requires the key.
    json["icons"] = results.icons;
    iconifyRecordsPut(json, "total", results.total);
    iconifyRecordsPut(json, "limit", results.limit);
    iconifyRecordsPut(json, "start", results.start);
    return json;
}

} // namespace IconifySource
