#include "OrvaneAppKitWidgets/DocumentWindow/CanvasDropImport.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>

namespace OrvaneAppKitWidgets {

namespace {

std::optional<std::string> readFile(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        return std::nullopt;
    std::ostringstream contents;
    contents << stream.rdbuf();
    if (stream.bad())
        return std::nullopt;
    return std::move(contents).str();
}

std::string lowerExtension(const std::filesystem::path& path)
{
    std::string extension = path.extension().string();
    if (!extension.empty() && extension.front() == '.')
        extension.erase(extension.begin());
    std::ranges::transform(extension, extension.begin(),
        [](unsigned char character) { return static_cast<char>(std::tolower(character)); });
    return extension;
}

} // namespace

const std::set<std::string>& CanvasDropImport::imageFileExtensions()
{
    static const std::set<std::string> extensions {
        "png", "jpg", "jpeg", "tiff", "tif", "gif", "heic", "heif", "webp", "bmp"};
    return extensions;
}

bool CanvasDropImport::dropLibraryIcon(
    const std::optional<SymbolLibraryDrop>& icon, platform::Point at, CanvasDropTarget& target)
{
    // An icon that placed nothing (no active icon source) is not a taken drop: the drag ends as
    // refused instead of pretending content arrived.
    return icon && target.placeLibraryIcon(*icon, at);
}

bool CanvasDropImport::isDocumentFile(const std::filesystem::path& file)
{
    return lowerExtension(file) == "orv";
}

bool CanvasDropImport::isPDFFile(const std::filesystem::path& file)
{
    if (lowerExtension(file) == "pdf")
        return true;
    std::ifstream stream(file, std::ios::binary);
    char start[5] = {};
    return stream.read(start, sizeof start) && std::string_view(start, sizeof start) == "%PDF-";
}

bool CanvasDropImport::canDropAny(const std::vector<std::filesystem::path>& files)
{
    return std::ranges::any_of(files, [](const std::filesystem::path& file) {
        const std::string extension = lowerExtension(file);
        return extension == "svg" || extension == "pdf" || extension == "orv"
            || imageFileExtensions().contains(extension);
    });
}

bool CanvasDropImport::importFiles(
    const std::vector<std::filesystem::path>& files, platform::Point at, CanvasDropTarget& target)
{
    bool madeSomething = false;
    for (const auto& file : files) {
        const std::string extension = lowerExtension(file);
        const bool isVector = extension == "svg";
        const bool isPDF = extension == "pdf";
        if (!isVector && !isPDF && !imageFileExtensions().contains(extension))
            continue;
        const auto data = readFile(file);
        if (!data)
            continue;
        if (isPDF)
            madeSomething = target.placePDFFile(*data, at) > 0 || madeSomething;
        else if (isVector)
            madeSomething = target.placeVectorFile(*data, at) > 0 || madeSomething;
        else
            madeSomething = target.placeImage(*data, file.stem().string(), at) || madeSomething;
    }
    return madeSomething;
}

} // namespace OrvaneAppKitWidgets
