#include "KQCanvasSVG/SVGStylesheet.h"

#include "vector-scene/UnicodeText.h"

#include <algorithm>
#include <cctype>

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

bool isNameCharacter(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return std::isalnum(byte) || c == '-' || c == '_' || byte >= 0x80;
}

bool isCSSWhitespace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

constexpr std::size_t maximumCompounds = 64;

// Reads selector text from left to right; any part it does not know makes the whole selector
// unusable, as a browser drops such a rule.
class SelectorReader {
public:
    explicit SelectorReader(std::string_view text)
        : m_text(text)
    {
    }

    std::optional<SVGSelector> read()
    {
        std::vector<std::pair<SVGCompoundSelector, SVGCombinator>> compounds;
        skipWhitespace();
        while (true) {
            auto compound = readCompound();
            if (!compound)
                return std::nullopt;
            const bool spaced = skipWhitespace();
            if (atEnd()) {
                SVGSelector selector;
                static_cast<SVGCompoundSelector&>(selector) = std::move(*compound);
                for (auto entry = compounds.rbegin(); entry != compounds.rend(); ++entry)
                    selector.context.emplace_back(entry->second, std::move(entry->first));
                return selector;
            }
            SVGCombinator combinator = SVGCombinator::descendant;
            const char c = m_text[m_position];
            if (c == '>' || c == '+' || c == '~') {
                combinator = c == '>' ? SVGCombinator::child
                    : c == '+'        ? SVGCombinator::nextSibling
                                      : SVGCombinator::laterSibling;
                ++m_position;
                skipWhitespace();
            } else if (!spaced) {
                return std::nullopt;
            }
            compounds.emplace_back(std::move(*compound), combinator);
            // Matching walks the chain recursively; no real selector comes near this.
            if (compounds.size() > maximumCompounds)
                return std::nullopt;
        }
    }

private:
    bool atEnd() const { return m_position >= m_text.size(); }

    bool skipWhitespace()
    {
        const std::size_t before = m_position;
        while (!atEnd() && isCSSWhitespace(m_text[m_position]))
            ++m_position;
        return m_position != before;
    }

    std::string readName()
    {
        const std::size_t start = m_position;
        while (!atEnd() && isNameCharacter(m_text[m_position]))
            ++m_position;
        return std::string(m_text.substr(start, m_position - start));
    }

    std::optional<SVGCompoundSelector> readCompound()
    {
        SVGCompoundSelector compound;
        bool any = false;
        if (!atEnd() && m_text[m_position] == '*') {
            compound.universal = true;
            ++m_position;
            any = true;
        } else if (auto name = readName(); !name.empty()) {
            compound.type = std::move(name);
            any = true;
        }
        while (!atEnd()) {
            const char c = m_text[m_position];
            if (c == '.' || c == '#') {
                ++m_position;
                auto name = readName();
                if (name.empty())
                    return std::nullopt;
                if (c == '.')
                    compound.classes.push_back(std::move(name));
                else
                    compound.id = std::move(name);
            } else if (c == '[') {
                auto condition = readAttribute();
                if (!condition)
                    return std::nullopt;
                compound.attributes.push_back(std::move(*condition));
            } else if (c == ':') {
                ++m_position;
                // Pseudo-elements and every pseudo-class but the one that needs no state.
                if (asciiLowercased(readName()) != "first-child")
                    return std::nullopt;
                compound.firstChild = true;
            } else {
                break;
            }
            any = true;
        }
        // A namespace prefix or another character this reader does not know.
        if (!atEnd() && !isCSSWhitespace(m_text[m_position]) && m_text[m_position] != '>'
            && m_text[m_position] != '+' && m_text[m_position] != '~')
            return std::nullopt;
        return any ? std::optional(std::move(compound)) : std::nullopt;
    }

    std::optional<SVGAttributeCondition> readAttribute()
    {
        ++m_position;
        skipWhitespace();
        SVGAttributeCondition condition;
        condition.name = readName();
        if (condition.name.empty())
            return std::nullopt;
        skipWhitespace();
        if (atEnd())
            return std::nullopt;
        if (m_text[m_position] == ']') {
            ++m_position;
            return condition;
        }
        switch (m_text[m_position]) {
        case '=':
            condition.match = SVGAttributeMatch::equals;
            break;
        case '~':
            condition.match = SVGAttributeMatch::includesWord;
            break;
        case '|':
            condition.match = SVGAttributeMatch::dashPrefix;
            break;
        case '^':
            condition.match = SVGAttributeMatch::prefix;
            break;
        case '$':
            condition.match = SVGAttributeMatch::suffix;
            break;
        case '*':
            condition.match = SVGAttributeMatch::substring;
            break;
        default:
            return std::nullopt;
        }
        ++m_position;
        if (condition.match != SVGAttributeMatch::equals) {
            if (atEnd() || m_text[m_position] != '=')
                return std::nullopt;
            ++m_position;
        }
        skipWhitespace();
        if (atEnd())
            return std::nullopt;
        const char quote = m_text[m_position];
        if (quote == '"' || quote == '\'') {
            const std::size_t close = m_text.find(quote, m_position + 1);
            if (close == std::string_view::npos)
                return std::nullopt;
            condition.value = std::string(m_text.substr(m_position + 1, close - m_position - 1));
            m_position = close + 1;
        } else {
            condition.value = readName();
            if (condition.value.empty())
                return std::nullopt;
        }
        skipWhitespace();
        if (atEnd() || m_text[m_position] != ']')
            return std::nullopt;
        ++m_position;
        return condition;
    }

    std::string_view m_text;
    std::size_t m_position = 0;
};

// Whether the whitespace-separated list holds the word; an empty word or one with whitespace is
// never in it.
bool containsWord(std::string_view list, std::string_view word)
{
    constexpr std::string_view whitespace = " \t\n\r\f";
    if (word.empty() || word.find_first_of(whitespace) != std::string_view::npos)
        return false;
    std::size_t start = 0;
    while (start < list.size()) {
        std::size_t end = list.find_first_of(whitespace, start);
        if (end == std::string_view::npos)
            end = list.size();
        if (list.substr(start, end - start) == word)
            return true;
        start = end + 1;
    }
    return false;
}

// Descendant and sibling combinators search upwards and backwards; a selector of many of them on
// a deep document could take very long, so one match may take this many steps at most.
constexpr int maximumMatchSteps = 100000;

bool matchContext(const SVGSelector& selector, std::size_t index, const VectorElement& element,
    const SVGElementTree& tree, int& steps)
{
    if (index == selector.context.size())
        return true;
    if (++steps > maximumMatchSteps)
        return false;
    const auto& [combinator, compound] = selector.context[index];
    const bool upwards = combinator == SVGCombinator::child || combinator == SVGCombinator::descendant;
    const bool searches
        = combinator == SVGCombinator::descendant || combinator == SVGCombinator::laterSibling;
    const auto step
        = [&](const VectorElement& from) { return upwards ? tree.parent(from) : tree.previousSibling(from); };
    for (const VectorElement* candidate = step(element); candidate; candidate = step(*candidate)) {
        if (compound.matches(*candidate, &tree) && matchContext(selector, index + 1, *candidate, tree, steps))
            return true;
        if (!searches || ++steps > maximumMatchSteps)
            return false;
    }
    return false;
}

} // namespace

bool SVGAttributeCondition::matches(const VectorElement& element) const
{
    const std::string* found = element.attributes.find(name);
    if (!found)
        return false;
    const std::string_view text = *found;
    switch (match) {
    case SVGAttributeMatch::exists:
        return true;
    case SVGAttributeMatch::equals:
        return text == value;
    case SVGAttributeMatch::includesWord:
        return containsWord(text, value);
    case SVGAttributeMatch::dashPrefix:
        return text == value
            || (text.starts_with(value) && text.size() > value.size() && text[value.size()] == '-');
    case SVGAttributeMatch::prefix:
        return !value.empty() && text.starts_with(value);
    case SVGAttributeMatch::suffix:
        return !value.empty() && text.ends_with(value);
    case SVGAttributeMatch::substring:
        return !value.empty() && text.find(value) != std::string_view::npos;
    }
    return false;
}

bool SVGCompoundSelector::matches(const VectorElement& element, const SVGElementTree* tree) const
{
    if (type && *type != element.name.local())
        return false;
    if (id) {
        const std::string* elementID = element.attributes.find("id");
        if (!elementID || *elementID != *id)
            return false;
    }
    if (!classes.empty()) {
        const std::string* classText = element.attributes.find("class");
        if (!classText)
            return false;
        for (const auto& name : classes)
            if (!containsWord(*classText, name))
                return false;
    }
    for (const auto& condition : attributes)
        if (!condition.matches(element))
            return false;
    if (firstChild && (!tree || !tree->contains(element) || tree->previousSibling(element)))
        return false;
    return true;
}

std::tuple<int, int, int> SVGSelector::specificity() const
{
    std::tuple<int, int, int> total;
    const auto add = [&](const SVGCompoundSelector& compound) {
        std::get<0>(total) += compound.id ? 1 : 0;
        std::get<1>(total) += static_cast<int>(compound.classes.size() + compound.attributes.size())
            + (compound.firstChild ? 1 : 0);
        std::get<2>(total) += compound.type ? 1 : 0;
    };
    add(*this);
    for (const auto& entry : context)
        add(entry.second);
    return total;
}

bool SVGSelector::matches(std::string_view tag, const std::optional<std::string>& elementID,
    const std::set<std::string, std::less<>>& elementClasses) const
{
    if (!context.empty() || !attributes.empty() || firstChild)
        return false;
    if (type && *type != tag)
        return false;
    if (id && (!elementID || *elementID != *id))
        return false;
    return std::ranges::all_of(
        classes, [&](const std::string& name) { return elementClasses.contains(name); });
}

bool SVGSelector::matches(const VectorElement& element, const SVGElementTree* tree) const
{
    if (!SVGCompoundSelector::matches(element, tree))
        return false;
    if (context.empty())
        return true;
    if (!tree)
        return false;
    int steps = 0;
    return matchContext(*this, 0, element, *tree, steps);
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
            auto selector = trimmed.empty() ? std::nullopt : SelectorReader(trimmed).read();
            if (!trimmed.empty() && !selector)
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

std::vector<SVGRule> SVGStylesheet::matchingRules(
    const VectorElement& element, const SVGElementTree* tree) const
{
    std::vector<SVGRule> matched;
    for (const auto& rule : rules)
        if (rule.selector.matches(element, tree))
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
        if (!selector.type && !selector.id && selector.classes.size() == 1 && selector.attributes.empty()
            && !selector.firstChild && selector.context.empty() && selector.classes.front() == forClass)
            return candidate;
    }
    return std::nullopt;
}

} // namespace KQCanvasSVG
