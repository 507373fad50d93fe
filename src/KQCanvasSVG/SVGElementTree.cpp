#include "KQCanvasSVG/SVGElementTree.h"

#include <vector>

namespace KQCanvasSVG {

using KQVectorScene::VectorElement;

SVGElementTree::SVGElementTree(const VectorElement& root)
{
    index(root, nullptr, nullptr);
}

void SVGElementTree::index(
    const VectorElement& element, const VectorElement* parent, const VectorElement* previous)
{
    // Iterative, as documents nest deeply enough to exhaust the stack.
    struct Pending {
        const VectorElement* element;
        const VectorElement* parent;
        const VectorElement* previous;
    };
    std::vector<Pending> pending {{&element, parent, previous}};
    while (!pending.empty()) {
        const Pending next = pending.back();
        pending.pop_back();
        m_places[next.element] = {next.parent, next.previous};
        const VectorElement* before = nullptr;
        for (const auto& child : next.element->children) {
            if (const auto* childElement = child.element()) {
                pending.push_back({childElement, next.element, before});
                before = childElement;
            }
        }
    }
}

void SVGElementTree::addCopy(const VectorElement& copy, const VectorElement& original)
{
    std::vector<std::pair<const VectorElement*, const VectorElement*>> pending {{&copy, &original}};
    while (!pending.empty()) {
        const auto [from, to] = pending.back();
        pending.pop_back();
        if (from == to)
            continue;
        m_originals[from] = &this->original(*to);
        auto fromChild = from->children.begin();
        auto toChild = to->children.begin();
        for (; fromChild != from->children.end() && toChild != to->children.end(); ++fromChild, ++toChild) {
            const auto* fromElement = fromChild->element();
            const auto* toElement = toChild->element();
            if (fromElement && toElement)
                pending.push_back({fromElement, toElement});
        }
    }
}

const VectorElement& SVGElementTree::original(const VectorElement& element) const
{
    const auto found = m_originals.find(&element);
    return found == m_originals.end() ? element : *found->second;
}

const VectorElement* SVGElementTree::parent(const VectorElement& element) const
{
    const auto found = m_places.find(&original(element));
    return found == m_places.end() ? nullptr : found->second.parent;
}

const VectorElement* SVGElementTree::previousSibling(const VectorElement& element) const
{
    const auto found = m_places.find(&original(element));
    return found == m_places.end() ? nullptr : found->second.previous;
}

bool SVGElementTree::contains(const VectorElement& element) const
{
    return m_places.contains(&original(element));
}

} // namespace KQCanvasSVG
