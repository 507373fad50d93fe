// What one import of foreign artwork may make in a document: room for any real symbol, far less
// than a hostile file can ask for once the reader's own limits have let it through (hundreds of
// copies of a long path, a fan-out of uses, a dash a millionth long along a long line). Each shape
// made costs far more than reading it did, so a read scene is measured before anything is made,
// and one past a limit is refused with the reason: the import then costs about what the reading
// cost, and never fills the memory. What it makes counts, with what the document holds already,
// against the document's content budget (OrvaneCore::ContentBudget) too: the characters of its
// texts, which the import lays out and the canvas draws as glyph outlines, its subpaths and nodes.
#pragma once

#include "OrvaneCore/Geometry/ContentBudget.h"
#include "platform/foundation/DocumentContainerLimits.h"
#include "platform/graphics/AffineTransform.h"
#include "vector-scene/VectorScene.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace OrvaneAppKit {

struct ImportBudget {
    ImportBudget() = delete;

    // Shapes, groups, clip masks and lines of text.
    static constexpr std::size_t maximumObjects = 5'000;
    // Segment end points of all the outlines, clip outlines included.
    static constexpr std::size_t maximumPoints = 50'000;
    // What the import may add to the document's "data.json", as estimated from the most an object's
    // own members and a point (with its two handles and identifier, at each of the three weights,
    // every number at full length) take there: three quarters of what a document may hold, so
    // that the document it lands in can still be saved and opened again, with room for what it
    // held before.
    static constexpr std::uint64_t storedBytesPerObject = 1'200;
    static constexpr std::uint64_t storedBytesPerPoint = 700;
    static constexpr std::uint64_t maximumStoredBytes
        = platform::DocumentContainerLimits {}.maximumDataBytes / 4 * 3;
    // The pieces the dash patterns cut the strokes into on the canvas.
    static constexpr std::size_t maximumDashes = 20'000;
    // The import makes no dash period shorter than this on the canvas.
    static constexpr double shortestDashPeriod = 0.1;

    // Why the scene, placed on the canvas by `rootTransform` into a document that holds `held`, is
    // too much to import ("its outlines have more than 50,000 points"); none when it is within
    // every limit.
    static std::optional<std::string> exceededBy(const KQVectorScene::VectorScene& scene,
        const platform::AffineTransform& rootTransform, const OrvaneCore::ContentTally& held = {});
};

} // namespace OrvaneAppKit
