// The CSS of an SVG document: the text of its "style" elements read as rules with declarations,
// and declaration lists on their own for "style" attributes. Selectors are compounds of type,
// universal, class, id and attribute selectors and ":first-child", joined by the descendant, child
// and sibling combinators; other pseudo-classes, pseudo-elements and namespaces never match, and
// at-rules are skipped.
#pragma once

#include "KQCanvasSVG/SVGElementTree.h"
#include "platform/graphics/HashCombine.h"
#include "vector-scene/VectorDocument.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace KQCanvasSVG {

struct SVGDeclaration {
    std::string property;
    std::string value;
    bool important = false;

    friend bool operator==(const SVGDeclaration&, const SVGDeclaration&) = default;
};

// How an attribute selector compares: [a], [a=v], [a~=v], [a|=v], [a^=v], [a$=v], [a*=v].
enum class SVGAttributeMatch { exists, equals, includesWord, dashPrefix, prefix, suffix, substring };

struct SVGAttributeCondition {
    std::string name;
    SVGAttributeMatch match = SVGAttributeMatch::exists;
    std::string value;

    bool matches(const KQVectorScene::VectorElement& element) const;

    friend bool operator==(const SVGAttributeCondition&, const SVGAttributeCondition&) = default;
};

// What one element must be: every part of a compound selector.
struct SVGCompoundSelector {
    std::optional<std::string> type;
    // The last id when the selector names several.
    std::optional<std::string> id;
    std::vector<std::string> classes;
    std::vector<SVGAttributeCondition> attributes;
    bool firstChild = false;
    bool universal = false;

    // Whether the element's own name, id, classes and attributes fit; ":first-child" asks the tree.
    bool matches(const KQVectorScene::VectorElement& element, const SVGElementTree* tree) const;

    friend bool operator==(const SVGCompoundSelector&, const SVGCompoundSelector&) = default;
};

// How a compound relates to the one on its right: "a b", "a > b", "a + b", "a ~ b".
enum class SVGCombinator { descendant, child, nextSibling, laterSibling };

// The compound for the element itself, and those for its surroundings.
struct SVGSelector : SVGCompoundSelector {
    // The compounds to the left, nearest first, each with the combinator that joins it to the
    // compound on its right.
    std::vector<std::pair<SVGCombinator, SVGCompoundSelector>> context;

    // (ids, classes with attribute selectors and pseudo-classes, types) over every compound,
    // compared lexicographically.
    std::tuple<int, int, int> specificity() const;
    // A match on name, id and classes alone: a selector that needs attributes, ":first-child" or
    // surroundings does not match this way.
    bool matches(std::string_view tag, const std::optional<std::string>& id,
        const std::set<std::string, std::less<>>& classes) const;
    // The full match; without a tree, selectors that need the surroundings do not match.
    bool matches(const KQVectorScene::VectorElement& element, const SVGElementTree* tree) const;

    friend bool operator==(const SVGSelector&, const SVGSelector&) = default;
};

struct SVGRule {
    SVGSelector selector;
    std::vector<SVGDeclaration> declarations;
    // The rule's position in the source; unique within a style sheet.
    int order = 0;

    friend bool operator==(const SVGRule&, const SVGRule&) = default;
};

struct SVGStylesheet {
    std::vector<SVGRule> rules;
    // Selectors this reader does not apply (pseudo-classes other than ":first-child",
    // pseudo-elements, namespaces), so that the import can say their rules were left out.
    int unsupportedSelectors = 0;

    // Every CSS "style" element's text (one without a type, or of type text/css), each followed by
    // a line feed, in document order.
    static SVGStylesheet from(const KQVectorScene::VectorDocument& document);
    static SVGStylesheet from(const KQVectorScene::VectorElement& root);
    static SVGStylesheet parse(std::string_view css);
    // Comments are dropped first, as in a style sheet.
    static std::vector<SVGDeclaration> parseDeclarations(std::string_view text);
    // The text without its /* */ comments; an unterminated comment runs to the end.
    static std::string strippingComments(std::string_view text);

    // The matching rules, ascending by specificity and then source order: applied in this order,
    // later declarations override earlier ones.
    std::vector<SVGRule> matchingRules(std::string_view tag, const std::optional<std::string>& id,
        const std::set<std::string, std::less<>>& classes) const;
    std::vector<SVGRule> matchingRules(
        const KQVectorScene::VectorElement& element, const SVGElementTree* tree) const;
    // The first rule whose selector is exactly one class of that name.
    std::optional<SVGRule> rule(std::string_view forClass) const;

    friend bool operator==(const SVGStylesheet&, const SVGStylesheet&) = default;
};

} // namespace KQCanvasSVG

template<> struct std::hash<KQCanvasSVG::SVGDeclaration> {
    std::size_t operator()(const KQCanvasSVG::SVGDeclaration& declaration) const noexcept
    {
        std::size_t seed = std::hash<std::string> {}(declaration.property);
        platform::hashCombine(seed, std::hash<std::string> {}(declaration.value));
        platform::hashCombine(seed, std::hash<bool> {}(declaration.important));
        return seed;
    }
};

template<> struct std::hash<KQCanvasSVG::SVGAttributeCondition> {
    std::size_t operator()(const KQCanvasSVG::SVGAttributeCondition& condition) const noexcept
    {
        std::size_t seed = std::hash<std::string> {}(condition.name);
        platform::hashCombine(seed, std::hash<int> {}(static_cast<int>(condition.match)));
        platform::hashCombine(seed, std::hash<std::string> {}(condition.value));
        return seed;
    }
};

template<> struct std::hash<KQCanvasSVG::SVGCompoundSelector> {
    std::size_t operator()(const KQCanvasSVG::SVGCompoundSelector& selector) const noexcept
    {
        std::size_t seed = std::hash<std::optional<std::string>> {}(selector.type);
        platform::hashCombine(seed, std::hash<std::optional<std::string>> {}(selector.id));
        for (const auto& name : selector.classes)
            platform::hashCombine(seed, std::hash<std::string> {}(name));
        for (const auto& condition : selector.attributes)
            platform::hashCombine(seed, std::hash<KQCanvasSVG::SVGAttributeCondition> {}(condition));
        platform::hashCombine(seed, std::hash<bool> {}(selector.firstChild));
        platform::hashCombine(seed, std::hash<bool> {}(selector.universal));
        return seed;
    }
};

template<> struct std::hash<KQCanvasSVG::SVGSelector> {
    std::size_t operator()(const KQCanvasSVG::SVGSelector& selector) const noexcept
    {
        std::size_t seed = std::hash<KQCanvasSVG::SVGCompoundSelector> {}(selector);
        for (const auto& [combinator, compound] : selector.context) {
            platform::hashCombine(seed, std::hash<int> {}(static_cast<int>(combinator)));
            platform::hashCombine(seed, std::hash<KQCanvasSVG::SVGCompoundSelector> {}(compound));
        }
        return seed;
    }
};

template<> struct std::hash<KQCanvasSVG::SVGRule> {
    std::size_t operator()(const KQCanvasSVG::SVGRule& rule) const noexcept
    {
        std::size_t seed = std::hash<KQCanvasSVG::SVGSelector> {}(rule.selector);
        for (const auto& declaration : rule.declarations)
            platform::hashCombine(seed, std::hash<KQCanvasSVG::SVGDeclaration> {}(declaration));
        platform::hashCombine(seed, std::hash<int> {}(rule.order));
        return seed;
    }
};

template<> struct std::hash<KQCanvasSVG::SVGStylesheet> {
    std::size_t operator()(const KQCanvasSVG::SVGStylesheet& sheet) const noexcept
    {
        std::size_t seed = sheet.rules.size();
        for (const auto& rule : sheet.rules)
            platform::hashCombine(seed, std::hash<KQCanvasSVG::SVGRule> {}(rule));
        return seed;
    }
};
