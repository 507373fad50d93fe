// Turns what is dropped on the canvas into content: a symbol-library icon goes to the library's
// placement, other pasteboard data to the paste, and files one by one, by what their bytes hold, to
// the vector import (SVG and PDF, as a paste of them) or the image placement (the bitmap types).
// A drag is accepted as it enters by the files' names alone. Unreadable files, SVG that does not
// parse and other types are skipped without a message; a drop counts as taken only when something was made.
// Dropped documents are not content: they open in windows of their own.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"
#include "platform/graphics/Point.h"

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace OrvaneAppKitWidgets {

struct SymbolLibraryDrop {
    std::string iconIdentifier;
    std::string title;
    friend bool operator==(const SymbolLibraryDrop&, const SymbolLibraryDrop&) = default;
};

// What the canvas of one document can make of dropped data, in canvas points.
class CanvasDropTarget {
public:
    virtual ~CanvasDropTarget() = default;
    // False when no icon source is active and nothing was placed.
    virtual bool placeLibraryIcon(const SymbolLibraryDrop& icon, platform::Point at) = 0;
    // How many items the SVG text made; zero when it does not parse.
    virtual int placeVectorFile(const std::string& svgData, platform::Point at) = 0;
    // How many items the PDF's artwork made, as a paste of it does; zero when it cannot be read.
    virtual int placePDFFile(const std::string& pdfData, platform::Point at)
    {
        (void)pdfData;
        (void)at;
        return 0;
    }
    // Whether an image was made from the encoded data.
    virtual bool placeImage(const std::string& data, const std::string& name, platform::Point at) = 0;
};

class CanvasDropImport {
public:
    // The lower-case extensions that a file drop places as images.
    static const std::set<std::string>& imageFileExtensions();

    // A library icon when present; false when the target placed nothing.
    static bool dropLibraryIcon(
        const std::optional<SymbolLibraryDrop>& icon, platform::Point at, CanvasDropTarget& target);
    static bool importFiles(
        const std::vector<std::filesystem::path>& files, platform::Point at, CanvasDropTarget& target);
    // An Orvane document, by its content (by its extension when it says nothing).
    static bool isDocumentFile(const std::filesystem::path& file);
    // A PDF, by its content whatever its name.
    static bool isPDFFile(const std::filesystem::path& file);
    // Whether any of the files is one a drop places or opens.
    static bool canDropAny(const std::vector<std::filesystem::path>& files);
};

} // namespace OrvaneAppKitWidgets

template<> struct std::hash<OrvaneAppKitWidgets::SymbolLibraryDrop> {
    std::size_t operator()(const OrvaneAppKitWidgets::SymbolLibraryDrop& drop) const noexcept
    {
        return std::hash<std::string> {}(drop.iconIdentifier) ^ (std::hash<std::string> {}(drop.title) << 1);
    }
};
