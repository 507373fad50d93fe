// The constants both ends of an icon-source connection agree on.
#pragma once

#include <cstdint>

namespace KQIconSourceContract::IconSourceContract {

// Written into every envelope and handshake reply this build sends.
inline constexpr std::int64_t version = 1;
// A peer reporting a lower version is refused with incompatibleContract.
inline constexpr std::int64_t minSupportedVersion = 1;
inline constexpr const char* extensionPointIdentifier = "com.fernwick.orvane.icon-source";

} // namespace KQIconSourceContract::IconSourceContract
