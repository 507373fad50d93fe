// What starts an icon-source program: its executable and arguments. The child gets one end of a
// socket pair as a descriptor whose number is in the environment variable ORVANE_IPC_FD.
#pragma once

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
