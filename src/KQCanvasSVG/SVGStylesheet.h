// The CSS of an SVG document: the text of its "style" elements read as rules of simple selectors
// (type, universal, class, id and their compounds) with declarations, and declaration lists on
// their own for "style" attributes. Everything else in CSS is skipped or never matches.
#pragma once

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

struct SVGSelector {
    std::optional<std::string> type;
    // The last id when the selector names several.
    std::optional<std::string> id;
    std::vector<std::string> classes;
    bool universal = false;

    // (has an id, number of classes, has a type), compared lexicographically.
    std::tuple<int, int, int> specificity() const;
    bool matches(std::string_view tag, const std::optional<std::string>& id,
        const std::set<std::string, std::less<>>& classes) const;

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
    // Selectors this reader does not apply (attribute selectors, pseudo-classes, combinators), so
    // that the import can say their rules were left out.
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

template<> struct std::hash<KQCanvasSVG::SVGSelector> {
    std::size_t operator()(const KQCanvasSVG::SVGSelector& selector) const noexcept
    {
        std::size_t seed = std::hash<std::optional<std::string>> {}(selector.type);
        platform::hashCombine(seed, std::hash<std::optional<std::string>> {}(selector.id));
        for (const auto& name : selector.classes)
            platform::hashCombine(seed, std::hash<std::string> {}(name));
        platform::hashCombine(seed, std::hash<bool> {}(selector.universal));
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
