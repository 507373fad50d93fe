// What a file handed to the editor holds, judged by its content: the one reader choice of every
// way a file comes in (Open, the command line, Import and Place, a drop on the canvas), so that a
// PDF is read as a PDF whatever its name or the menu item that chose it. The extension decides
// only where the content says nothing (an empty or unreadable file), so that its reader can say
// what is wrong with it.
#pragma once

#include <filesystem>
#include <string_view>

namespace OrvaneAppKit {

enum class IncomingFileKind {
    // An Orvane document: the single file's archive or the package folder.
    document,
    pdf,
    // SVG text, or what is meant to be: the SVG reader says what is wrong with it.
    svg,
    // SVG text that is a symbol template.
    symbolTemplate,
    // An encoded bitmap (PNG, JPEG, GIF, TIFF, BMP, WebP, HEIF).
    image,
    unknown,
};

class IncomingFile {
public:
    static IncomingFileKind kindOf(const std::filesystem::path& file);
    // The same for bytes already read, with the name they came under.
    static IncomingFileKind kindOf(std::string_view bytes, const std::filesystem::path& name);
    // What the name alone says (its extension, in any case): for a choice that cannot wait for the
    // content, such as whether a drag over the canvas may be dropped.
    static IncomingFileKind kindByName(const std::filesystem::path& name);
};

} // namespace OrvaneAppKit
