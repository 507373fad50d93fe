#include "KQCanvasSVG/SVGStylesheet.h"

#include "vector-scene/UnicodeText.h"

#include <algorithm>

namespace KQCanvasSVG {

using KQVectorScene::VectorElement;
using KQVectorScene::VectorNode;
using KQVectorScene::UnicodeText::asciiLowercased;
using KQVectorScene::UnicodeText::trimmingWhitespaceAndNewlines;

namespace {

void collectStyleText(const VectorElement& element, std::string& text)
{
    if (element.name.local() == "style") {
        // A style element of another language is not CSS, whatever it holds.
        const std::string* type = element.attributes.find("type");
        const auto language = type ? asciiLowercased(trimmingWhitespaceAndNewlines(*type)) : std::string();
        if (language.empty() || language == "text/css") {
            text += element.textContent();
            text += '\n';
        }
    }
    for (const auto& child : element.children)
        if (const auto* childElement = child.element())
            collectStyleText(*childElement, text);
}

std::string_view trimmingSpacesAndTabs(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

std::optional<SVGSelector> parseSelector(std::string_view piece)
{
    if (piece.empty() || piece.find_first_of(" >+~") != std::string_view::npos)
        return std::nullopt;
    SVGSelector selector;
    auto partStart = piece.find_first_of(".#");
    auto typePart = piece.substr(0, partStart);
    if (typePart == "*")
        selector.universal = true;
    else if (!typePart.empty())
        selector.type = std::string(typePart);
    while (partStart != std::string_view::npos) {
        char marker = piece[partStart];
        auto nameEnd = piece.find_first_of(".#", partStart + 1);
        auto name = piece.substr(partStart + 1,
            nameEnd == std::string_view::npos ? std::string_view::npos : nameEnd - partStart - 1);
        if (name.empty())
            return std::nullopt;
        if (marker == '.')
            selector.classes.emplace_back(name);
        else
            selector.id = std::string(name);
        partStart = nameEnd;
    }
    return selector;
}

} // namespace

std::tuple<int, int, int> SVGSelector::specificity() const
{
    return {id ? 1 : 0, static_cast<int>(classes.size()), type ? 1 : 0};
}

bool SVGSelector::matches(std::string_view tag, const std::optional<std::string>& elementID,
    const std::set<std::string, std::less<>>& elementClasses) const
{
    if (type && *type != tag)
        return false;
    if (id && (!elementID || *elementID != *id))
        return false;
    return std::ranges::all_of(
        classes, [&](const std::string& name) { return elementClasses.contains(name); });
}

SVGStylesheet SVGStylesheet::from(const KQVectorScene::VectorDocument& document)
{
    return from(document.root);
}

SVGStylesheet SVGStylesheet::from(const VectorElement& root)
{
    std::string text;
    collectStyleText(root, text);
    return parse(text);
}

std::string SVGStylesheet::strippingComments(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            auto end = text.find("*/", i + 2);
            if (end == std::string_view::npos)
                break;
            i = end + 2;
            continue;
        }
        result.push_back(text[i]);
        ++i;
    }
    return result;
}

std::vector<SVGDeclaration> SVGStylesheet::parseDeclarations(std::string_view declarationText)
{
    // A style attribute may hold comments as a style sheet may.
    const std::string stripped = strippingComments(declarationText);
    const std::string_view text = stripped;
    std::vector<SVGDeclaration> declarations;
    std::size_t start = 0;
    while (start <= text.size()) {
        auto end = text.find(';', start);
        auto piece = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        start = end == std::string_view::npos ? text.size() + 1 : end + 1;
        auto colon = piece.find(':');
        if (piece.empty() || colon == std::string_view::npos)
            continue;
        auto property = trimmingWhitespaceAndNewlines(piece.substr(0, colon));
        auto value = trimmingWhitespaceAndNewlines(piece.substr(colon + 1));
        bool important = false;
        constexpr std::string_view marker = "!important";
        if (value.size() >= marker.size()
            && asciiLowercased(value.substr(value.size() - marker.size())) == marker) {
            important = true;
            value = trimmingSpacesAndTabs(value.substr(0, value.size() - marker.size()));
        }
        if (property.empty())
            continue;
        declarations.push_back({std::string(property), std::string(value), important});
    }
    return declarations;
}

SVGStylesheet SVGStylesheet::parse(std::string_view css)
{
    auto text = strippingComments(css);
    SVGStylesheet sheet;
    int order = 0;
    std::size_t position = 0;
    while (true) {
        auto open = text.find('{', position);
        if (open == std::string::npos || open + 1 == text.size())
            break;
        auto close = text.find('}', open + 1);
        if (close == std::string::npos)
            break;
        auto prelude
            = trimmingWhitespaceAndNewlines(std::string_view(text).substr(position, open - position));
        auto body = std::string_view(text).substr(open + 1, close - open - 1);
        position = close + 1;
        if (prelude.starts_with('@'))
            continue;
        auto declarations = parseDeclarations(body);
        std::size_t pieceStart = 0;
        while (pieceStart <= prelude.size()) {
            auto comma = prelude.find(',', pieceStart);
            auto piece = prelude.substr(
                pieceStart, comma == std::string_view::npos ? std::string_view::npos : comma - pieceStart);
            pieceStart = comma == std::string_view::npos ? prelude.size() + 1 : comma + 1;
            if (piece.empty())
                continue;
            const auto trimmed = trimmingWhitespaceAndNewlines(piece);
            auto selector = parseSelector(trimmed);
            // Such a rule is kept as written but matches nothing.
            if (!trimmed.empty() && (!selector || trimmed.find_first_of("[]:") != std::string_view::npos))
                ++sheet.unsupportedSelectors;
            if (selector)
                sheet.rules.push_back({std::move(*selector), declarations, order});
            ++order;
        }
    }
    return sheet;
}

std::vector<SVGRule> SVGStylesheet::matchingRules(std::string_view tag, const std::optional<std::string>& id,
    const std::set<std::string, std::less<>>& classes) const
{
    std::vector<SVGRule> matched;
    for (const auto& rule : rules)
        if (rule.selector.matches(tag, id, classes))
            matched.push_back(rule);
    std::ranges::sort(matched, [](const SVGRule& a, const SVGRule& b) {
        return std::tuple(a.selector.specificity(), a.order) < std::tuple(b.selector.specificity(), b.order);
    });
    return matched;
}

std::optional<SVGRule> SVGStylesheet::rule(std::string_view forClass) const
{
    for (const auto& candidate : rules) {
        const auto& selector = candidate.selector;
        if (!selector.type && !selector.id && selector.classes.size() == 1
            && selector.classes.front() == forClass)
            return candidate;
    }
    return std::nullopt;
}

} // namespace KQCanvasSVG
