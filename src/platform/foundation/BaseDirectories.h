#pragma once

// The user's home and the desktop's base folders for settings, data, state, caches and runtime
// files, read from the environment by the XDG base directory rules, so that every part of the
// program looks in the same places: a variable counts only when it holds an absolute path (a
// relative or empty one is ignored and its default taken), and the lists drop their relative and
// empty entries. Read afresh at each call, since tests and the programs' own children change the
// environment.

#include <filesystem>
#include <optional>
#include <vector>

namespace platform::BaseDirectories {

// $HOME when it is an absolute path, else the home folder of the user's passwd entry, else the
// root folder: never the shared temporary folder, where other users could plant settings.
std::filesystem::path home();

// $XDG_CONFIG_HOME, else ~/.config.
std::filesystem::path configHome();
// $XDG_DATA_HOME, else ~/.local/share.
std::filesystem::path dataHome();
// $XDG_STATE_HOME, else ~/.local/state.
std::filesystem::path stateHome();
// $XDG_CACHE_HOME, else ~/.cache.
std::filesystem::path cacheHome();

// The absolute entries of $XDG_DATA_DIRS in order, else /usr/local/share and /usr/share.
std::vector<std::filesystem::path> dataDirs();
// The absolute entries of $XDG_CONFIG_DIRS in order, else /etc/xdg.
std::vector<std::filesystem::path> configDirs();

// $XDG_RUNTIME_DIR when absolute; none otherwise, since the rules give it no default.
std::optional<std::filesystem::path> runtimeDir();

} // namespace platform::BaseDirectories
