#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/BaseDirectories.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaultsFile.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace platform {

namespace {

const Log& defaultsLog()
{
    static const Log log("UserDefaults");
    return log;
}

constexpr std::string_view standardName = "defaults";

bool isPlainFileName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos
        && name.find('\0') == std::string_view::npos;
}

} // namespace

UserDefaults::UserDefaults(std::filesystem::path file, NotificationCenter& center)
    : m_file(std::move(file))
    , m_center(center)
{
    load();
}

std::filesystem::path UserDefaults::configurationFolder()
{
    return BaseDirectories::configHome() / "orvane";
}

UserDefaults& UserDefaults::standard()
{
    static UserDefaults defaults(configurationFolder() / (std::string(standardName) + ".json"));
    return defaults;
}

std::shared_ptr<UserDefaults> UserDefaults::suite(std::string_view name)
{
    if (!isPlainFileName(name) || name == standardName)
        return nullptr;
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<UserDefaults>, std::less<>> suites;
    std::lock_guard lock(mutex);
    auto found = suites.find(name);
    if (found != suites.end())
        return found->second;
    auto defaults = std::make_shared<UserDefaults>(configurationFolder() / (std::string(name) + ".json"));
    suites.emplace(std::string(name), defaults);
    return defaults;
}

void UserDefaults::load()
{
    std::error_code error;
    if (!std::filesystem::exists(m_file, error))
        return;
    std::ifstream stream(m_file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    if (!stream || stream.bad()) {
        defaultsLog().warning("Could not read the settings in {}; starting without them", m_file.string());
        return;
    }
    auto decoded = UserDefaultsFile::decode(text.str());
    for (const auto& problem : decoded.problems)
        defaultsLog().warning("Settings in {}: {}", m_file.string(), problem);
    m_stored = std::move(decoded.values);
}

bool UserDefaults::saveLocked()
{
    try {
        std::error_code ignored;
        std::filesystem::create_directories(m_file.parent_path(), ignored);
        AtomicFile::write(m_file, UserDefaultsFile::encode(m_stored));
        m_needsSave = false;
        return true;
    } catch (const std::exception& error) {
        defaultsLog().error("Could not save the settings: {}", error.what());
        m_needsSave = true;
        return false;
    }
}

void UserDefaults::postChange(std::string_view key)
{
    m_center.post(std::string(didChangeNotification), this,
        UserInfo().set(std::string(changedKeyUserInfoKey), std::string(key)));
}

void UserDefaults::registerDefaults(const DefaultsValue::Dictionary& values)
{
    std::lock_guard lock(m_mutex);
    for (const auto& [key, value] : values)
        m_registered.insert_or_assign(key, value);
}

template<typename Read>
auto UserDefaults::read(std::string_view key, Read reader) const
    -> decltype(reader(std::declval<const DefaultsValue&>()))
{
    std::lock_guard lock(m_mutex);
    for (const auto* domain : {&m_stored, &m_registered}) {
        auto found = domain->find(key);
        if (found == domain->end())
            continue;
        if (auto value = reader(found->second))
            return value;
    }
    return std::nullopt;
}

std::optional<DefaultsValue> UserDefaults::object(std::string_view key) const
{
    return read(key, [](const DefaultsValue& value) { return std::optional<DefaultsValue>(value); });
}

bool UserDefaults::hasStoredValue(std::string_view key) const
{
    std::lock_guard lock(m_mutex);
    return m_stored.find(key) != m_stored.end();
}

std::optional<bool> UserDefaults::boolValue(std::string_view key) const
{
    return read(key, [](const DefaultsValue& value) { return value.asBool(); });
}

std::optional<std::int64_t> UserDefaults::integerValue(std::string_view key) const
{
    return read(key, [](const DefaultsValue& value) { return value.asInteger(); });
}

std::optional<double> UserDefaults::doubleValue(std::string_view key) const
{
    return read(key, [](const DefaultsValue& value) { return value.asDouble(); });
}

namespace {

template<typename T> std::optional<T> copyOf(const T* value)
{
    return value ? std::optional<T>(*value) : std::nullopt;
}

} // namespace

std::optional<std::string> UserDefaults::stringValue(std::string_view key) const
{
    return read(key, [](const DefaultsValue& value) { return copyOf(value.asString()); });
}

std::optional<Data> UserDefaults::dataValue(std::string_view key) const
{
    return read(key, [](const DefaultsValue& value) { return copyOf(value.asData()); });
}

std::optional<DefaultsValue::Array> UserDefaults::arrayValue(std::string_view key) const
{
    return read(key, [](const DefaultsValue& value) { return copyOf(value.asArray()); });
}

std::optional<DefaultsValue::Dictionary> UserDefaults::dictionaryValue(std::string_view key) const
{
    return read(key, [](const DefaultsValue& value) { return copyOf(value.asDictionary()); });
}

void UserDefaults::set(std::string_view key, DefaultsValue value)
{
    {
        std::lock_guard lock(m_mutex);
        auto found = m_stored.find(key);
        if (found != m_stored.end() && found->second == value)
            return;
        if (found != m_stored.end())
            found->second = std::move(value);
        else
            m_stored.emplace(std::string(key), std::move(value));
        saveLocked();
    }
    postChange(key);
}

void UserDefaults::remove(std::string_view key)
{
    {
        std::lock_guard lock(m_mutex);
        auto found = m_stored.find(key);
        if (found == m_stored.end())
            return;
        m_stored.erase(found);
        saveLocked();
    }
    postChange(key);
}

bool UserDefaults::synchronize()
{
    std::lock_guard lock(m_mutex);
    return !m_needsSave || saveLocked();
}

} // namespace platform
