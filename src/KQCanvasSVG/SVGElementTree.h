// Where each element of a document sits, its parent and the element just before it, so that style
// rules can look at an element's surroundings. Copies of subtrees (the definitions a reference
// draws) answer as the elements they were copied from, since rules match where the source stands.
#pragma once

#include "vector-scene/VectorElement.h"

#include <unordered_map>

namespace KQCanvasSVG {

class SVGElementTree {
public:
    SVGElementTree() = default;
    explicit SVGElementTree(const KQVectorScene::VectorElement& root);

    // Every element of the copy answers as the element at the same place in the original, which
    // must be in the tree; the two subtrees have the same shape.
    void addCopy(const KQVectorScene::VectorElement& copy, const KQVectorScene::VectorElement& original);

    // The element the tree knows for this one: its original when it is a copy, else itself.
    const KQVectorScene::VectorElement& original(const KQVectorScene::VectorElement& element) const;
    // None for the root and for elements the tree does not hold.
    const KQVectorScene::VectorElement* parent(const KQVectorScene::VectorElement& element) const;
    // The previous element among the parent's children; none for the first and for unknown ones.
    const KQVectorScene::VectorElement* previousSibling(const KQVectorScene::VectorElement& element) const;
    // Whether the tree holds the element (or the original of the copy).
    bool contains(const KQVectorScene::VectorElement& element) const;

private:
    struct Place {
        const KQVectorScene::VectorElement* parent = nullptr;
        const KQVectorScene::VectorElement* previous = nullptr;
    };
    void index(const KQVectorScene::VectorElement& element, const KQVectorScene::VectorElement* parent,
        const KQVectorScene::VectorElement* previous);

    std::unordered_map<const KQVectorScene::VectorElement*, Place> m_places;
    std::unordered_map<const KQVectorScene::VectorElement*, const KQVectorScene::VectorElement*> m_originals;
};

} // namespace KQCanvasSVG
