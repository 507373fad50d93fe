// Looks over an imported vector scene before any model object is made: finds a page-background
// rectangle (a white or transparent rectangle drawn first that frames the page and the artwork) and
// collects the shapes and texts that sit under a hidden group, so that the import mapper can give
// them no visible paint instead of a white square or visible content.
#pragma once

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Rect.h"
#include "vector-scene/VectorGraphic.h"
#include "vector-scene/VectorScene.h"
#include "vector-scene/VectorShape.h"
#include "vector-scene/VectorStyle.h"
#include "vector-scene/VectorText.h"

#include <functional>
#include <optional>
#include <span>
#include <unordered_set>
#include <vector>

namespace OrvaneAppKit::BackgroundDetection {

// What the walk found. The members point into the scene that was walked and stay valid as long as
// it does: the mapper recognises a graphic by the identity of its node, since two distinct
// graphics may well be equal field by field (two identical hidden copies, one of them visible).
struct Facts {
    const KQVectorScene::VectorShape* background = nullptr;
    // In scene order.
    std::vector<const KQVectorScene::VectorShape*> shapesUnderHiddenGroups;
    std::vector<const KQVectorScene::VectorText*> textsUnderHiddenGroups;

    friend bool operator==(const Facts&, const Facts&) = default;
};

// Answers "is this node under a hidden group" in constant time.
class HiddenMembership {
public:
    HiddenMembership() = default;
    explicit HiddenMembership(const Facts& facts);
    bool contains(const KQVectorScene::VectorShape& shape) const { return m_nodes.contains(&shape); }
    bool contains(const KQVectorScene::VectorText& text) const { return m_nodes.contains(&text); }

private:
    std::unordered_set<const void*> m_nodes;
};

// One shape, text, image or foreign element in paint order: the shape (null for the other kinds)
// and its bounds in the walked root's coordinates (the null rectangle for the other kinds).
struct Leaf {
    const KQVectorScene::VectorShape* shape = nullptr;
    platform::Rect bounds = platform::Rect::null();

    friend bool operator==(const Leaf&, const Leaf&) = default;
};

// Walks the graphics under the accumulated transform; underHiddenGroup says whether an ancestor
// group is already hidden. Appends to the hidden lists of facts and to leaves.
void collectLeaves(std::span<const KQVectorScene::VectorGraphic> graphics,
    const platform::AffineTransform& transform, bool underHiddenGroup, Facts& facts,
    std::vector<Leaf>& leaves);

// The first leaf when it is a visible, page-like rectangle that covers the page (when the scene
// has one) and that every later shape lies inside, both within half a percent of its larger side;
// null otherwise, and always with fewer than two leaves. A white card smaller than the page is
// artwork, however much of the drawing lies on it.
const KQVectorScene::VectorShape* pageBackground(
    std::span<const Leaf> leaves, const std::optional<platform::Rect>& page = std::nullopt);

// No visible stroke, and a fill that is none, invisible or near white.
bool isPageLikePaint(const KQVectorScene::VectorStyle& style);
// A rect element, or a path of one four-cornered subpath with straight edges that fills its bounds.
bool isRectangular(const KQVectorScene::VectorShape& shape);

// The whole detection over a scene: the root group's children, with neither the root's transform
// nor its hidden flag applied, and the page in the same coordinates.
Facts detect(const std::vector<KQVectorScene::VectorGraphic>& rootChildren,
    const std::optional<platform::Rect>& page = std::nullopt);

// The page a scene draws on: its view box, else its intrinsic size at the origin; none when it
// declares neither.
std::optional<platform::Rect> scenePage(const KQVectorScene::VectorScene& scene);

} // namespace OrvaneAppKit::BackgroundDetection

template<> struct std::hash<OrvaneAppKit::BackgroundDetection::Facts> {
    std::size_t operator()(const OrvaneAppKit::BackgroundDetection::Facts& facts) const noexcept;
};

template<> struct std::hash<OrvaneAppKit::BackgroundDetection::Leaf> {
    std::size_t operator()(const OrvaneAppKit::BackgroundDetection::Leaf& leaf) const noexcept;
};
