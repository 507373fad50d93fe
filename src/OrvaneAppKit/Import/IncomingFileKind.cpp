#include "OrvaneAppKit/Import/IncomingFileKind.h"

#include "OrvaneAppKit/Import/SFSymbolImporter.h"
#include "platform/ui/DocumentContainer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace OrvaneAppKit {

namespace {

// A template is recognised by its whole text; anything far larger is read only as far as this.
constexpr std::uintmax_t largestIncomingText = std::uintmax_t(64) << 20;
// How far into a file its signature may sit: readers accept a PDF's header after some junk.
constexpr std::size_t incomingSignatureWindow = 1024;

std::string incomingLowerExtension(const std::filesystem::path& path)
{
    std::string extension = path.extension().string();
    if (!extension.empty() && extension.front() == '.')
        extension.erase(extension.begin());
    std::ranges::transform(extension, extension.begin(),
        [](unsigned char character) { return static_cast<char>(std::tolower(character)); });
    return extension;
}

bool incomingStartsWith(std::string_view bytes, std::string_view prefix)
{
    return bytes.substr(0, prefix.size()) == prefix;
}

bool isIncomingImageSignature(std::string_view bytes)
{
    using namespace std::string_view_literals;
    static constexpr std::array prefixes {
        "\x89PNG\r\n\x1a\n"sv, "\xFF\xD8\xFF"sv, "GIF87a"sv, "GIF89a"sv, "II*\0"sv, "MM\0*"sv, "BM"sv};
    if (std::ranges::any_of(
            prefixes, [&](std::string_view prefix) { return incomingStartsWith(bytes, prefix); }))
        return true;
    if (bytes.size() < 12)
        return false;
    if (incomingStartsWith(bytes, "RIFF") && bytes.substr(8, 4) == "WEBP")
        return true;
    // HEIF: an ISO media box "ftyp" whose brand is one of the image brands.
    if (bytes.substr(4, 4) == "ftyp") {
        const std::string_view brand = bytes.substr(8, 4);
        return brand == "heic" || brand == "heix" || brand == "mif1" || brand == "heif";
    }
    return false;
}

// Markup: after a byte order mark and white space, the text opens a tag, a declaration or a
// comment.
bool isIncomingMarkup(std::string_view bytes)
{
    if (incomingStartsWith(bytes, "\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    const std::size_t first = bytes.find_first_not_of(" \t\r\n\f\v");
    return first != std::string_view::npos && bytes[first] == '<';
}

IncomingFileKind incomingKindByExtension(const std::filesystem::path& name)
{
    const std::string extension = incomingLowerExtension(name);
    if (extension == platform::DocumentContainer::fileExtension)
        return IncomingFileKind::document;
    if (extension == "pdf")
        return IncomingFileKind::pdf;
    if (extension == "svg")
        return IncomingFileKind::svg;
    static constexpr std::array images {
        "png", "jpg", "jpeg", "tiff", "tif", "gif", "heic", "heif", "webp", "bmp"};
    if (std::ranges::find(images, extension) != images.end())
        return IncomingFileKind::image;
    return IncomingFileKind::unknown;
}

} // namespace

IncomingFileKind IncomingFile::kindByName(const std::filesystem::path& name)
{
    return incomingKindByExtension(name);
}

IncomingFileKind IncomingFile::kindOf(std::string_view bytes, const std::filesystem::path& name)
{
    const std::string_view head = bytes.substr(0, incomingSignatureWindow);
    if (head.find("%PDF-") != std::string_view::npos)
        return IncomingFileKind::pdf;
    // The single-file document is a zip archive that names its type in its first entry.
    if (incomingStartsWith(bytes, "PK\x03\x04")
        && head.find("application/x-orvane-document") != std::string_view::npos)
        return IncomingFileKind::document;
    if (isIncomingImageSignature(bytes))
        return IncomingFileKind::image;
    if (isIncomingMarkup(bytes))
        return SFSymbolImporter::looksLikeSFSymbol(bytes) ? IncomingFileKind::symbolTemplate
                                                          : IncomingFileKind::svg;
    // Nothing the content says: the name's reader explains what it cannot read.
    return incomingKindByExtension(name);
}

IncomingFileKind IncomingFile::kindOf(const std::filesystem::path& file)
{
    std::error_code error;
    if (std::filesystem::is_directory(file, error))
        return incomingLowerExtension(file) == platform::DocumentContainer::fileExtension
            ? IncomingFileKind::document
            : IncomingFileKind::unknown;
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        return incomingKindByExtension(file);
    std::string bytes(incomingSignatureWindow, '\0');
    stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(stream.gcount()));
    // Only markup is read on: whether it is a template depends on its whole text.
    if (isIncomingMarkup(bytes) && bytes.find("%PDF-") == std::string::npos) {
        std::string rest;
        rest.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
        if (rest.size() + bytes.size() <= largestIncomingText)
            bytes += rest;
    }
    return kindOf(bytes, file);
}

} // namespace OrvaneAppKit
