// The preview palette's cells and cell size, kept in the user's settings so that they survive
// relaunches and published on every change. Reading forgives: cells this version cannot decode
// are dropped and the rest kept, and a bare list without the versioned envelope is accepted.
// Main thread.
#pragma once

#include "OrvaneAppKit/PreviewPalette/PreviewConfig.h"
#include "platform/foundation/ChangeStream.h"
#include "platform/foundation/UserDefaults.h"

#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace OrvaneAppKit {

class PreviewConfigStore {
public:
    static constexpr std::string_view configsKey = "Orvane.PreviewConfigs";
    static constexpr std::string_view cellSizeKey = "Orvane.PreviewCellSize";
    static constexpr double minimumCellSize = 70;
    static constexpr double maximumCellSize = 240;
    static constexpr double defaultCellSize = 120;

    // The process's store, over the standard settings, made on first use.
    static PreviewConfigStore& shared();

    // Loads both values; writes nothing.
    explicit PreviewConfigStore(platform::UserDefaults& defaults);
    PreviewConfigStore(const PreviewConfigStore&) = delete;
    PreviewConfigStore& operator=(const PreviewConfigStore&) = delete;

    const std::vector<PreviewConfig>& configs() const { return m_configs; }
    // Publishes the list without saving it; the caller saves when it is done.
    void setConfigs(std::vector<PreviewConfig> configs);

    double cellSize() const { return m_cellSize; }
    // Publishes and writes the size; a size that is not finite is refused.
    void setCellSize(double size);

    // Writes the list as {"schema": 1, "configs": […]}; nothing is written when it cannot be encoded.
    void save();
    void append(PreviewConfig config);
    // Replaces the cell with the same id and saves; nothing at all when there is none.
    void update(const PreviewConfig& config);
    // Removes every cell with one of the ids, as one change, and saves, even when none matched.
    void remove(const std::unordered_set<platform::UUID>& ids);
    // A copy with a fresh id right after the cell, saved; nothing when there is no such cell.
    std::optional<PreviewConfig> duplicate(const platform::UUID& id);

    // Each new list and size as it is set, and a signal before either changes.
    platform::ChangeStream<std::vector<PreviewConfig>>& configsChanges() { return m_configsChanges; }
    platform::ChangeStream<double>& cellSizeChanges() { return m_cellSizeChanges; }
    platform::ChangeStream<void>& willChange() { return m_willChange; }

    // The stored cells; the built-in set when nothing usable is stored.
    static std::vector<PreviewConfig> loadConfigs(const platform::UserDefaults& defaults);
    // The stored size clamped to 70…240; 120 when it is missing, not a number or not finite.
    static double loadCellSize(const platform::UserDefaults& defaults);

private:
    void publish(std::vector<PreviewConfig> configs);

    platform::UserDefaults& m_defaults;
    std::vector<PreviewConfig> m_configs;
    double m_cellSize = defaultCellSize;
    platform::ChangeStream<std::vector<PreviewConfig>> m_configsChanges;
    platform::ChangeStream<double> m_cellSizeChanges;
    platform::ChangeStream<void> m_willChange;
};

} // namespace OrvaneAppKit
