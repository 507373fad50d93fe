/*
 * Holds the palette's cells and cell size in memory, loads both from the settings at construction,
 * and announces a change before and after it happens. The editing methods follow one path: copy
 * the current list, alter the copy, hand it to publish(), then call save(). Replacing the whole
 * list stops after publish(), so a caller can make several changes and write once. The cell size
 * takes a separate path that writes at once.
 */
#include "OrvaneAppKit/PreviewPalette/PreviewConfigStore.h"

#include "platform/foundation/JSONDecoder.h"
#include "platform/foundation/JSONEncoder.h"

#include <algorithm>
#include <cmath>

namespace OrvaneAppKit {

namespace {

// The cells of a versioned payload, those that fail to decode skipped; none when the data is not
// such a payload.
std::optional<std::vector<PreviewConfig>> payloadConfigs(const platform::JSONValue& root)
{
    const platform::JSONDecoder decoder;
    try {
        // The shape is checked first, so the loop below can call at("configs") outside a try
        // block. The schema has to decode as an integer, but its value is not compared with
        // anything.
        if (!root.is_object() || !root.contains("schema") || !root.contains("configs")
            || !root.at("configs").is_array())
            return std::nullopt;
        decoder.decodeFromJSONValue<std::int64_t>(root.at("schema"));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    std::vector<PreviewConfig> configs;
    for (const auto& element : root.at("configs")) {
        try {
            configs.push_back(decoder.decodeFromJSONValue<PreviewConfig>(element));
        } catch (const std::exception&) {
            // Stepped over: the rest of the list still loads.
        }
    }
    return configs;
}

} // namespace

PreviewConfigStore& PreviewConfigStore::shared()
{
    static PreviewConfigStore store(platform::UserDefaults::standard());
    return store;
}

// Keeps a reference to the settings, which therefore have to outlive the store. The loaders are
// static, so they can run here before the other members exist.
PreviewConfigStore::PreviewConfigStore(platform::UserDefaults& defaults)
    : m_defaults(defaults)
    , m_configs(loadConfigs(defaults))
    , m_cellSize(loadCellSize(defaults))
{
}

std::vector<PreviewConfig> PreviewConfigStore::loadConfigs(const platform::UserDefaults& defaults)
{
    const auto data = defaults.dataValue(configsKey);
    if (!data)
        return PreviewConfig::defaultSet();
    const std::string_view text(reinterpret_cast<const char*>(data->data()), data->size());
    const platform::JSONDecoder decoder;
    platform::JSONValue root;
    try {
        root = decoder.parse(text);
    } catch (const std::exception&) {
        return PreviewConfig::defaultSet();
    }
    // An envelope is taken as it stands, even with an empty list, so a palette whose cells were
    // all removed stays empty after a relaunch.
    if (auto configs = payloadConfigs(root))
        return std::move(*configs);
    try {
        // A bare list decodes as a whole: one bad cell throws and brings back the built-in set, as
        // an empty list does.
        auto bare = decoder.decodeFromJSONValue<std::vector<PreviewConfig>>(root);
        return bare.empty() ? PreviewConfig::defaultSet() : bare;
    } catch (const std::exception&) {
        return PreviewConfig::defaultSet();
    }
}

double PreviewConfigStore::loadCellSize(const platform::UserDefaults& defaults)
{
    const auto stored = defaults.object(cellSizeKey);
    const auto size = stored ? stored->asDouble() : std::nullopt;
    // A size that is not finite, as a damaged file may hold, would reach the layout unclamped.
    if (!size || !std::isfinite(*size))
        return defaultCellSize;
    // A stored 300 loads as 240 and a stored 20 as 70.
    return std::clamp(*size, minimumCellSize, maximumCellSize);
}

void PreviewConfigStore::publish(std::vector<PreviewConfig> configs)
{
    // The signal goes out while m_configs still holds the old list, so a listener reading
    // configs() then sees the state before the change; the stream below carries the new one.
    m_willChange.send();
    m_configs = std::move(configs);
    m_configsChanges.send(m_configs);
}

void PreviewConfigStore::setConfigs(std::vector<PreviewConfig> configs)
{
    publish(std::move(configs));
}

void PreviewConfigStore::setCellSize(double size)
{
    if (!std::isfinite(size))
        return;
    m_willChange.send();
    m_cellSize = size;
    m_cellSizeChanges.send(size);
    m_defaults.set(cellSizeKey, size);
}

void PreviewConfigStore::save()
{
    std::string text;
    try {
        platform::JSONValue configs = platform::JSONValue::array();
        const platform::JSONEncoder encoder;
        for (const auto& config : m_configs)
            configs.push_back(encoder.encodeToJSONValue(config));
        platform::JSONValue payload = platform::JSONValue::object();
        payload["schema"] = 1;
        payload["configs"] = std::move(configs);
        text = encoder.serialize(payload);
    } catch (const std::exception&) {
        // Leaving here keeps the list saved earlier, because the settings are touched only after
        // the whole text is built.
        return;
    }
    m_defaults.set(configsKey, platform::Data(text.begin(), text.end()));
}

void PreviewConfigStore::append(PreviewConfig config)
{
    auto configs = m_configs;
    configs.push_back(std::move(config));
    publish(std::move(configs));
    save();
}

void PreviewConfigStore::update(const PreviewConfig& config)
{
    const auto found = std::ranges::find(m_configs, config.id, &PreviewConfig::id);
    if (found == m_configs.end())
        return;
    auto configs = m_configs;
    // The position found in m_configs fits the copy too, since both have the same order at this
    // point.
    configs[static_cast<std::size_t>(found - m_configs.begin())] = config;
    publish(std::move(configs));
    save();
}

void PreviewConfigStore::remove(const std::unordered_set<platform::UUID>& ids)
{
    auto configs = m_configs;
    std::erase_if(configs, [&](const PreviewConfig& config) { return ids.contains(config.id); });
    publish(std::move(configs));
    save();
}

std::optional<PreviewConfig> PreviewConfigStore::duplicate(const platform::UUID& id)
{
    const auto found = std::ranges::find(m_configs, id, &PreviewConfig::id);
    if (found == m_configs.end())
        return std::nullopt;
    PreviewConfig copy = *found;
    copy.id = platform::UUID::random();
    auto configs = m_configs;
    // A cell at index 2 gets its copy at index 3, and later cells move up by one.
    configs.insert(configs.begin() + (found - m_configs.begin()) + 1, copy);
    publish(std::move(configs));
    save();
    return copy;
}

} // namespace OrvaneAppKit
