/*
 * Sorts dropped files by kind and hands their contents to a CanvasDropTarget, which does the
 * placing. While a drag is still over the canvas, canDropAny judges names only; importFiles later
 * reads each file whole and judges its bytes, so an accepted drag can still make nothing.
 */
#include "OrvaneAppKitWidgets/DocumentWindow/CanvasDropImport.h"

#include "OrvaneAppKit/Import/IncomingFileKind.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>

namespace OrvaneAppKitWidgets {

namespace {

// Returns the whole file as bytes, or nothing when it is not a regular file, cannot be opened or
// fails while reading. An empty file gives an empty string, not nullopt.
std::optional<std::string> readFile(const std::filesystem::path& path)
{
    std::error_code error;
    // The error_code overload makes a missing or unreachable path answer false instead of
    // throwing.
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

} // namespace

// Built on the first call and shared from then on. importFiles does not consult this set; it goes
// by IncomingFile::kindOf.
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
    return IncomingFile::kindOf(file) == IncomingFileKind::document;
}

bool CanvasDropImport::isPDFFile(const std::filesystem::path& file)
{
    return IncomingFile::kindOf(file) == IncomingFileKind::pdf;
}

bool CanvasDropImport::canDropAny(const std::vector<std::filesystem::path>& files)
{
    // An empty list gives false.
    return std::ranges::any_of(files, [](const std::filesystem::path& file) {
        return IncomingFile::kindByName(file) != IncomingFileKind::unknown;
    });
}

bool CanvasDropImport::importFiles(
    const std::vector<std::filesystem::path>& files, platform::Point at, CanvasDropTarget& target)
{
    bool madeSomething = false;
    for (const auto& file : files) {
        const auto data = readFile(file);
        if (!data)
            continue;
        // What the bytes are chooses the reader, not the name they came under.
        switch (IncomingFile::kindOf(*data, file)) {
        case IncomingFileKind::pdf:
            // The call stands left of the || on purpose: the other way round, once one file had
            // made something, the short circuit would skip placing the rest.
            madeSomething = target.placePDFFile(*data, at) > 0 || madeSomething;
            break;
        case IncomingFileKind::svg:
        case IncomingFileKind::symbolTemplate:
            madeSomething = target.placeVectorFile(*data, at) > 0 || madeSomething;
            break;
        case IncomingFileKind::image:
            // The image is named without its extension: "photo.png" passes "photo".
            madeSomething = target.placeImage(*data, file.stem().string(), at) || madeSomething;
            break;
        // Documents do not count towards the result here; CanvasDrops::dropFiles collects and
        // opens them itself.
        case IncomingFileKind::document:
        case IncomingFileKind::unknown:
            break;
        }
    }
    return madeSomething;
}

} // namespace OrvaneAppKitWidgets
