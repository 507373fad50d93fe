// What starts an icon-source program: its executable and arguments. The child gets one end of a
// socket pair as a descriptor whose number is in the environment variable ORVANE_IPC_FD.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace KQIconSourceContract {

inline constexpr const char* ipcDescriptorVariable = "ORVANE_IPC_FD";

struct IconSourceLaunch {
    std::string executable;
    std::vector<std::string> arguments;
    friend bool operator==(const IconSourceLaunch&, const IconSourceLaunch&) = default;
};

} // namespace KQIconSourceContract

template<> struct std::hash<KQIconSourceContract::IconSourceLaunch> {
    std::size_t operator()(const KQIconSourceContract::IconSourceLaunch& launch) const noexcept
    {
        std::size_t seed = std::hash<std::string> {}(launch.executable);
        for (const std::string& argument : launch.arguments)
            seed = seed * 31 + std::hash<std::string> {}(argument);
        return seed;
    }
};
