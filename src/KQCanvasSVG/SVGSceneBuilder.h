// The second stage of every SVG import: the XML tree interpreted as SVG and turned into a vector
// scene with its definitions, and a report of what was left out or kept uninterpreted. It never
// fails.
//
// A hostile document cannot make it run away: "use" references that fan out are cut off once the
// scene holds maximumGraphics graphics, maximumCopiedBytes or maximumSegments path segments,
// nesting (through groups, "use" and clip paths) stops at maximumNesting, and a clip path that
// refers back to itself gets no clip inside itself. Elements kept for reference by identifier
// copy at most maximumDefinitionBytes. Each cut is reported. Path data used many
// times is read once.
#pragma once

#include "vector-scene/VectorDocument.h"
#include "vector-scene/VectorImportReport.h"
#include "vector-scene/VectorScene.h"

#include <string>
#include <utility>
#include <vector>

namespace KQCanvasSVG {

struct SVGSceneBuilder {
    static constexpr std::size_t maximumGraphics = 200'000;
    // Attribute and text bytes copied into graphics, which bounds memory when one large element is
    // used many times.
    static constexpr std::size_t maximumCopiedBytes = std::size_t(64) << 20;
    // Attribute and text bytes of the elements kept for reference by identifier, each with its
    // subtree: identifiers nested in each other would otherwise copy the document once per level.
    static constexpr std::size_t maximumDefinitionBytes = std::size_t(64) << 20;
    // Segments held by the shapes (outline and primitive each count), about 64 bytes each.
    static constexpr std::size_t maximumSegments = 2'000'000;
    static constexpr int maximumNesting = 512;

    // The "switch" element tests "systemLanguage" against the user's languages.
    static std::pair<KQVectorScene::VectorScene, KQVectorScene::VectorImportReport> build(
        const KQVectorScene::VectorDocument& document);
    static std::pair<KQVectorScene::VectorScene, KQVectorScene::VectorImportReport> build(
        const KQVectorScene::VectorDocument& document, const std::vector<std::string>& preferredLanguages);

    // The user's languages as lower-case tags ("en-gb") from LANGUAGE, LC_ALL, LC_MESSAGES or
    // LANG, in that order of preference.
    static std::vector<std::string> preferredLanguages();
};

} // namespace KQCanvasSVG
