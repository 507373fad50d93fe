// Writes template compiled catalogs of the shape the catalog builder patches: a block store with
// its index and variables, the catalog header, a key format, a renditions tree held in one root
// path block with room to spare, a tree of symbol names, and SVG renditions whose value blocks
// carry a metrics record before their raw data. The editor's two template resources are written
// by it; its tests describe damaged and partial templates with it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace OrvaneAppKit {

struct TemplateCatalog {
    struct Rendition {
        int weight = 4;
        int size = 1;
        int identifier = 0;
        // "ISTC" at the start of the value block.
        bool header = true;
        // A "DWAR" raw data section after the head.
        bool rawData = true;
        // A metrics record (tag 1018) in the head.
        bool metrics = true;
        std::size_t headLength = 200;
    };
    struct Facet {
        std::string name;
        int identifier = 0;
    };

    std::vector<Rendition> renditions;
    std::vector<Facet> facets;
    // Key attributes in order; values of attributes other than 17, 26 and 27 are written as 0.
    std::vector<std::uint32_t> keyAttributes {12, 26, 15, 27};
    std::size_t leafLength = 4096;

    // The single-symbol template: every weight in every size, symbol "bell.badge.fill".
    static TemplateCatalog previewTemplate();
    // The replace-pair template: the two donors 1 and 2 in every weight and size.
    static TemplateCatalog pairTemplate();

    std::vector<std::uint8_t> bytes() const;
};

// Writes the two templates into a resource folder under the names the previews read them by.
// Throws platform::FileError when a file cannot be written.
void writeTemplateResources(const std::filesystem::path& folder);

} // namespace OrvaneAppKit
