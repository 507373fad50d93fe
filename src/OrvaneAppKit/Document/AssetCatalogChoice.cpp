#include "OrvaneAppKit/Document/AssetCatalogChoice.h"

#include <system_error>

namespace OrvaneAppKit::AssetCatalogChoice {

namespace {

// The name that counts is that of the folder the path leads to: a link named "x.xcassets" to an
// ordinary folder is no catalog, and a sync through it would write and replace folders there.
bool isAssetCatalogName(const std::filesystem::path& path)
{
    std::error_code error;
    const auto resolved = std::filesystem::canonical(path, error);
    return (error ? path : resolved).extension() == ".xcassets";
}

} // namespace

bool shouldEnable(const std::filesystem::path& path)
{
    if (isAssetCatalogName(path))
        return true;
    std::error_code error;
    const bool folder = std::filesystem::is_directory(path, error);
    return !error && folder;
}

bool isExistingAssetCatalog(const std::filesystem::path& path)
{
    std::error_code error;
    return isAssetCatalogName(path) && std::filesystem::is_directory(path, error);
}

std::optional<Refusal> validate(const std::filesystem::path& path)
{
    if (isAssetCatalogName(path))
        return std::nullopt;
    return Refusal {"That isn\u2019t an asset catalog.",
        "Choose a folder whose name ends in \u201c.xcassets\u201d (an Xcode asset catalog)."};
}

} // namespace OrvaneAppKit::AssetCatalogChoice
