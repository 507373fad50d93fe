// The first stage of every SVG import: SVG bytes or text read into the ordered XML tree, with the
// XML declaration, the doctype and the comments outside the root element as the prologue. It knows
// nothing of SVG; names, attributes and text stay as written.
//
// The reader never loads external entities or an external DTD, keeps the XML reader's guard
// against entity expansion, and refuses documents nested deeper than maximumDepth or with an
// attribute longer than maximumAttributeBytes, so that a hostile file can neither read local files
// nor exhaust memory or the stack of later stages.
#pragma once

#include "vector-scene/VectorDocument.h"
#include "vector-scene/VectorMisc.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace KQCanvasSVG {

struct SVGParser {
    static constexpr int maximumDepth = 256;
    // Path data of a million short segments.
    static constexpr std::size_t maximumAttributeBytes = std::size_t(2) << 20;

    // Throws SVGParseError.
    static KQVectorScene::VectorDocument parse(std::span<const std::uint8_t> bytes);
    static KQVectorScene::VectorDocument parse(std::string_view text);

    // The declaration and doctype items found by a text scan of the bytes; empty when the bytes
    // are not UTF-8.
    static std::vector<KQVectorScene::VectorMisc> prologue(std::span<const std::uint8_t> bytes);
};

} // namespace KQCanvasSVG
