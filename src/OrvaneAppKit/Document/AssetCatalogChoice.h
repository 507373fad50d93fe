// Which folders the asset-catalog chooser lets the user pick: only a folder whose name ends in
// ".xcassets" is accepted, while every other folder stays open for looking inside.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace OrvaneAppKit::AssetCatalogChoice {

inline constexpr const char* message
    = "Choose the Xcode asset catalog (.xcassets) to sync this document\u2019s symbols into.";
inline constexpr const char* prompt = "Choose";

struct Refusal {
    std::string description;
    std::string recoverySuggestion;
    friend bool operator==(const Refusal&, const Refusal&) = default;
};

// An asset catalog, or a folder to browse into; nothing that cannot be read.
bool shouldEnable(const std::filesystem::path& path);
// A folder whose name ends in ".xcassets" (compared exactly) exists at the path; through links, the
// folder they lead to.
bool isExistingAssetCatalog(const std::filesystem::path& path);
// Nothing for an asset catalog; otherwise why it is refused, which keeps the chooser open.
std::optional<Refusal> validate(const std::filesystem::path& path);

} // namespace OrvaneAppKit::AssetCatalogChoice
