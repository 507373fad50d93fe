#include "OrvaneAppKit/PreviewCatalog/PreviewTemplates.h"

#include "platform/foundation/ResourceBundles.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace OrvaneAppKit::PreviewTemplates {

namespace {

constexpr std::string_view bundleName = "Orvane_OrvaneAppKit.bundle";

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
    for (const auto& bundle : platform::resourceBundleCandidates(bundleName)) {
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
    // Builds take their serials on the main thread as they are prepared; the counter is atomic
    // anyway so that no two builds of the process can ever share a name.
    static std::atomic<std::int64_t> serial = 0;
    return ++serial;
}

} // namespace OrvaneAppKit::PreviewTemplates
