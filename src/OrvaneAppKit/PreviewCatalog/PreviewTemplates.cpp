#include "OrvaneAppKit/PreviewCatalog/PreviewTemplates.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace OrvaneAppKit::PreviewTemplates {

namespace {

constexpr std::string_view bundleName = "Orvane_OrvaneAppKit.bundle";

std::vector<std::filesystem::path> bundleCandidates()
{
    std::vector<std::filesystem::path> bundles;
    if (const char* override = std::getenv("ORVANE_RESOURCE_DIR"); override && *override)
        bundles.push_back(std::filesystem::path(override) / bundleName);
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        bundles.push_back(program.parent_path() / bundleName);
        bundles.push_back(program.parent_path() / ".." / "share" / "orvane" / bundleName);
    }
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    std::string_view remaining = dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share";
    while (!remaining.empty()) {
        const auto colon = remaining.find(':');
        const auto entry = remaining.substr(0, colon);
        if (!entry.empty())
            bundles.push_back(std::filesystem::path(entry) / "orvane" / bundleName);
        remaining = colon == std::string_view::npos ? std::string_view {} : remaining.substr(colon + 1);
    }
    return bundles;
}

std::optional<Bytes> read(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    Bytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
        return std::nullopt;
    return bytes;
}

} // namespace

std::optional<Bytes> resource(std::string_view name)
{
    for (const auto& bundle : bundleCandidates()) {
        if (auto bytes = read(bundle / name))
            return bytes;
    }
    return std::nullopt;
}

const std::optional<Bytes>& previewTemplateData()
{
    static const std::optional<Bytes> data = resource(previewTemplateName);
    return data;
}

const std::optional<Bytes>& replacePairTemplateData()
{
    static const std::optional<Bytes> data = resource(replacePairTemplateName);
    return data;
}

std::int64_t nextBuildSerial()
{
    // Builds run on the main thread; the counter is atomic anyway so that no two builds of the
    // process can ever share a name.
    static std::atomic<std::int64_t> serial = 0;
    return ++serial;
}

} // namespace OrvaneAppKit::PreviewTemplates
