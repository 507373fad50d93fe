#include "OrvaneCore/Package/StoredPackageData.h"

#include "KQFile/ModelWriter.h"
#include "platform/foundation/JSONSerialization.h"

#include <cstddef>
#include <limits>
#include <string>

namespace OrvaneCore {

std::optional<platform::JSONValue::object_t> storedDataRoot(const platform::FileWrapper& package)
{
    if (!package.isDirectory())
        return std::nullopt;
    const platform::FileWrapper* data = package.child(KQFile::ModelWriter::dataFileName);
    if (!data || !data->isRegularFile())
        return std::nullopt;
    platform::JSONValue parsed;
    try {
        parsed = platform::JSONSerialization::parse(platform::stringView(*data->regularFileContents()));
    } catch (const platform::JSONSerializationError&) {
        return std::nullopt;
    }
    if (!parsed.is_object())
        return std::nullopt;
    return std::move(parsed.get_ref<platform::JSONValue::object_t&>());
}

std::optional<std::int64_t> storedVersion(const platform::JSONValue::object_t& root)
{
    const auto found = root.find("version");
    if (found == root.end())
        return std::nullopt;
    const auto& value = found->second;
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
        return static_cast<std::int64_t>(number);
    }
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    return std::nullopt;
}

namespace {

// Follows the parser's events for the root dictionary's "version" member alone, the last one when
// the key repeats, as the tree keeps it.
class StoredVersionReader {
public:
    std::optional<std::int64_t> version;
    bool rootIsDictionary = false;

    bool null() { return value(std::nullopt); }
    bool boolean(bool) { return value(std::nullopt); }
    bool number_integer(platform::JSONValue::number_integer_t number)
    {
        return value(static_cast<std::int64_t>(number));
    }
    bool number_unsigned(platform::JSONValue::number_unsigned_t number)
    {
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return value(std::nullopt);
        return value(static_cast<std::int64_t>(number));
    }
    bool number_float(platform::JSONValue::number_float_t, const platform::JSONValue::string_t&)
    {
        return value(std::nullopt);
    }
    bool string(platform::JSONValue::string_t&) { return value(std::nullopt); }
    bool binary(platform::JSONValue::binary_t&) { return value(std::nullopt); }
    bool start_object(std::size_t)
    {
        if (m_depth == 0)
            rootIsDictionary = true;
        value(std::nullopt);
        ++m_depth;
        return true;
    }
    bool start_array(std::size_t)
    {
        value(std::nullopt);
        ++m_depth;
        return true;
    }
    bool end_object()
    {
        --m_depth;
        return true;
    }
    bool end_array()
    {
        --m_depth;
        return true;
    }
    bool key(platform::JSONValue::string_t& name)
    {
        if (m_depth == 1)
            m_atVersion = name == "version";
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    // A value of the root's "version" key, or anything else.
    bool value(std::optional<std::int64_t> number)
    {
        if (m_depth == 1 && m_atVersion) {
            version = number;
            m_atVersion = false;
        }
        return true;
    }

    int m_depth = 0;
    bool m_atVersion = false;
};

} // namespace

std::optional<std::int64_t> storedVersion(const platform::FileWrapper& package)
{
    if (!package.isDirectory())
        return std::nullopt;
    const platform::FileWrapper* data = package.child(KQFile::ModelWriter::dataFileName);
    if (!data || !data->isRegularFile())
        return std::nullopt;
    const std::string_view text = platform::stringView(*data->regularFileContents());
    StoredVersionReader reader;
    try {
        if (!platform::JSONValue::sax_parse(text.begin(), text.end(), &reader) || !reader.rootIsDictionary)
            return std::nullopt;
    } catch (const platform::JSONValue::exception&) {
        return std::nullopt;
    }
    return reader.version;
}

} // namespace OrvaneCore
