// A preview bundle written to disk and loaded: its folder and its identifier. The system would
// draw a symbol from its catalog; here the bundle records where the catalog of a build went.
#pragma once

#include <filesystem>
#include <string>

namespace OrvaneAppKit {

struct PreviewBundle {
    std::filesystem::path path;
    std::string identifier;

    std::filesystem::path catalogPath() const { return path / "Contents" / "Resources" / "Assets.car"; }
    std::filesystem::path infoPath() const { return path / "Contents" / "Info.plist"; }

    friend bool operator==(const PreviewBundle&, const PreviewBundle&) = default;
};

} // namespace OrvaneAppKit

template<> struct std::hash<OrvaneAppKit::PreviewBundle> {
    std::size_t operator()(const OrvaneAppKit::PreviewBundle& bundle) const noexcept
    {
        return std::hash<std::string> {}(bundle.path.native())
            ^ (std::hash<std::string> {}(bundle.identifier) << 1);
    }
};
