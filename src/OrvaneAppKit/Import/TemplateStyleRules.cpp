/*
 * Turns the style sheet text of a symbol template into typed annotations. styleText and
 * parseStyleRules produce the Rules map, which later calls only read: applyDocumentDefaults copies
 * its "defaults" rule into the document, while layerAnnotation and perModeAnnotation both run scan
 * over an element's class names and pack the one result in two shapes. The order of the class
 * names matters, since the first class decides some properties and the last decides others.
 * Declarations are looked up as text, so an absent one leaves a default and raises no error. Other
 * functions work on the results: tags give roles, motion groups give buckets, and conflicts give
 * warning sentences.
 */
#include "OrvaneAppKit/Import/TemplateStyleRules.h"

#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Template/SFSymbolDefaults.h"
#include "OrvaneCore/Values/SystemColor.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace OrvaneAppKit::TemplateStyleRules {

namespace {

using OrvaneCore::MonoAssignment;
using OrvaneCore::MultiAssignment;
using OrvaneCore::TierAssignment;

// The result is a view into the caller's text and lives no longer than it.
std::string_view trimmed(std::string_view text, std::string_view space = " \t\r\n")
{
    const auto first = text.find_first_not_of(space);
    // Text of nothing but space has to leave here, as substr throws when it is given npos as its
    // start.
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

// Empty pieces are dropped, so repeated, leading and trailing separators add nothing: "a;;b;"
// gives "a" and "b". The pieces are views into the text.
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto end = text.find(separator, start);
        const auto piece
            = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!piece.empty())
            pieces.push_back(piece);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return pieces;
}

bool contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

// A class without a rule reads as an empty rule, in which no marker or declaration is found. The
// view points into the map, so the map must outlive it.
std::string_view ruleOf(const std::string& name, const Rules& rules)
{
    const auto found = rules.find(name);
    return found == rules.end() ? std::string_view {} : std::string_view {found->second};
}

// The text after `marker` up to the next ";" (or the end); none without the marker.
std::optional<std::string_view> afterMarker(std::string_view text, std::string_view marker)
{
    const auto at = text.find(marker);
    if (at == std::string_view::npos)
        return std::nullopt;
    auto rest = text.substr(at + marker.size());
    return rest.substr(0, rest.find(';'));
}

void textOf(const KQVectorScene::VectorElement& element, std::string& out)
{
    for (const auto& child : element.children) {
        if (const auto* text = child.text())
            out += *text;
        else if (const auto* inner = child.element())
            textOf(*inner, out);
    }
}

// Searches depth first in document order, the element itself included, so the earliest match wins.
const KQVectorScene::VectorElement* firstNamed(
    const KQVectorScene::VectorElement& element, std::string_view name)
{
    if (element.name.local() == name)
        return &element;
    for (const auto& child : element.children) {
        if (const auto* inner = child.element()) {
            if (const auto* found = firstNamed(*inner, name))
                return found;
        }
    }
    return nullptr;
}

// Declared ahead of its definition because the two functions below call it.
std::optional<double> number(std::string_view text);

// The number the rule declares for the property (the last declaration of it); none when it
// declares none or no number.
std::optional<double> declaredNumber(std::string_view rule, std::string_view name)
{
    // The whole trimmed name is compared, so "fill-opacity:0.5" is not taken for "opacity". A
    // later declaration replaces the value only if it reads as a number: "opacity:0.5;opacity:50%"
    // still gives 0.5.
    std::optional<double> value;
    for (const auto declaration : split(rule, ';')) {
        const auto colon = declaration.find(':');
        if (colon == std::string_view::npos || trimmed(declaration.substr(0, colon)) != name)
            continue;
        if (const auto found = number(trimmed(declaration.substr(colon + 1))))
            value = found;
    }
    return value;
}

// Whether the rule declares an opacity (or fill opacity) of 0: the layer draws nothing in the
// rule's mode. Any other opacity, 0.5 included, leaves it drawn.
bool hidesLayer(std::string_view rule)
{
    for (const auto declaration : split(rule, ';')) {
        const auto colon = declaration.find(':');
        if (colon == std::string_view::npos)
            continue;
        const auto property = trimmed(declaration.substr(0, colon));
        if (property != "opacity" && property != "fill-opacity")
            continue;
        // The comparison is with an optional, so a value that is no number never equals 0 and does
        // not hide the layer.
        if (number(trimmed(declaration.substr(colon + 1))) == 0.0)
            return true;
    }
    return false;
}

// What all classes of one element say together, before it is packed into a LayerAnnotation or a
// PerModeAnnotation. Both clears and hides may be set, by different classes.
struct ClassScan {
    bool clears = false;
    bool hides = false;
    bool pulses = false;
    bool rotates = false;
    bool isVariableStep = false;
    std::vector<std::string> tags;
    std::vector<std::int64_t> indices;
    OrvaneCore::Paint paint;
};

// Flags gather over all classes, tags come from the last class that declares them, indices from
// the first that yields some, and each mode's paint from the last class naming that mode. A mode
// that no class names keeps the value a new Paint has.
ClassScan scan(const std::vector<std::string>& classes, const Rules& rules)
{
    ClassScan result;
    bool indicesFound = false;
    for (const auto& name : classes) {
        if (name == wireframeClass)
            continue;
        const auto rule = ruleOf(name, rules);
        const bool hides = hidesLayer(rule);
        const bool clears = contains(rule, "-sfsymbols-clear-behind:true");
        // A class that both hides and clears sets neither flag, since it is an erase in its own
        // mode and is recorded in the paint below. Only clearing while drawn counts as clears, and
        // only hiding without clearing counts as hides.
        result.clears = result.clears || (clears && !hides);
        result.hides = result.hides || (hides && !clears);
        result.pulses = result.pulses || contains(rule, "-sfsymbols-always-pulses:true");
        result.rotates = result.rotates || contains(rule, "-sfsymbols-always-rotates:true");
        result.isVariableStep = result.isVariableStep || contains(rule, "-sfsymbols-variable-threshold:");
        if (const auto tagText = afterMarker(rule, "-sfsymbols-layer-tags:")) {
            // A later class replaces the tags instead of adding to them, and an empty tag list in
            // it leaves none.
            result.tags.clear();
            for (const auto piece : split(*tagText, ' '))
                result.tags.emplace_back(piece);
        }
        // A class whose list holds no valid number does not count as found, so the next class is
        // still tried.
        if (!indicesFound) {
            auto indices = layerIndices(rule);
            if (!indices.empty()) {
                result.indices = std::move(indices);
                indicesFound = true;
            }
        }

        // A name without a dash has given its flags, tags and indices above but names no mode, so
        // it sets no paint.
        const auto dash = name.find('-');
        if (dash == std::string::npos)
            continue;
        // For "hierarchical-0:secondary" the mode is "hierarchical", the rest "0:secondary" splits
        // into "0" and "secondary", and the token is "secondary". Without a second piece the token
        // is empty.
        const std::string_view mode = std::string_view {name}.substr(0, dash);
        const auto tokens = split(std::string_view {name}.substr(dash + 1), ':');
        const std::string_view token = tokens.size() >= 2 ? tokens[1] : std::string_view {};
        if (mode == "monochrome") {
            result.paint.monochrome
                = hides ? (clears ? MonoAssignment::erase : MonoAssignment::none) : MonoAssignment::solid;
        } else if (mode == "hierarchical") {
            result.paint.hierarchical
                = hides ? (clears ? TierAssignment::erase : TierAssignment::none) : tier(token);
        } else if (mode == "multicolor") {
            // The order decides: hiding beats any colour, a token known as a system colour beats
            // the fill written in the rule, and tint is left for a class with neither.
            if (hides)
                result.paint.multicolour = clears ? MultiAssignment::erase() : MultiAssignment::none();
            else if (const auto system = OrvaneCore::systemColourFromSFToken(token))
                result.paint.multicolour = MultiAssignment::system(*system);
            else if (const auto colour = fillColour(rule))
                result.paint.multicolour = MultiAssignment::colour(*colour);
            else
                result.paint.multicolour = MultiAssignment::tint();
        }
    }
    return result;
}

// The whole text must be a number: "0.5" is one, while "50%", "+1" and empty text are not.
// from_chars ignores the locale but does accept "inf" and "nan", so callers that need a finite
// value must check for it.
std::optional<double> number(std::string_view text)
{
    text = trimmed(text, " \t");
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc {} || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

} // namespace

// Keeps the order and any duplicates of the attribute, as scan and motionGroup depend on the
// order. An element without the attribute has no names.
std::vector<std::string> classNames(const KQVectorScene::VectorElement& element)
{
    std::vector<std::string> names;
    if (const auto* text = element.attributes.find("class")) {
        for (const auto piece : split(*text, ' '))
            names.emplace_back(piece);
    }
    return names;
}

// Empty when there is no style element, which parseStyleRules turns into an empty map.
std::string styleText(const KQVectorScene::VectorElement& root)
{
    std::string text;
    if (const auto* style = firstNamed(root, "style"))
        textOf(*style, text);
    return text;
}

Rules parseStyleRules(std::string_view styleSheet)
{
    Rules rules;
    // Cutting at the closing brace leaves pieces of the form "selectors { declarations". Thus ".a,
    // .b { opacity:0 }" stores "opacity:0" under both "a" and "b".
    for (const auto piece : split(styleSheet, '}')) {
        const auto brace = piece.find('{');
        if (brace == std::string_view::npos)
            continue;
        const auto selectors = trimmed(piece.substr(0, brace));
        // Copied into a string of its own, so the map does not depend on the style sheet text.
        const std::string declarations {trimmed(piece.substr(brace + 1))};
        for (const auto selectorPiece : split(selectors, ',')) {
            const auto selector = trimmed(selectorPiece);
            // Only selectors that begin with a point are kept, and a lone point is not a name. A
            // class that appears again has its declarations replaced, not merged.
            if (selector.size() > 1 && selector.front() == '.')
                rules[std::string {selector.substr(1)}] = declarations;
        }
    }
    return rules;
}

// Gives the value of the first place where the property and its colon appear. The match is on bare
// text, so "opacity" would also be found inside "fill-opacity:"; pass a name that cannot end
// another property's name.
std::optional<std::string> ruleValue(std::string_view property, std::string_view declarations)
{
    const std::string key = std::string {property} + ":";
    const auto at = declarations.find(key);
    if (at == std::string_view::npos)
        return std::nullopt;
    auto rest = declarations.substr(at + key.size());
    rest = rest.substr(0, rest.find_first_of(";}"));
    return std::string {trimmed(rest, " \t")};
}

void applyDocumentDefaults(const Rules& rules, OrvaneCore::DocumentModel& document)
{
    using OrvaneCore::SymbolDirection;
    // Without a "defaults" class the rule is empty, each lookup below finds nothing, and the
    // document keeps its settings.
    const auto rule = ruleOf("defaults", rules);
    if (const auto style = ruleValue("-sfsymbols-wiggle-style", rule)) {
        if (*style == "clockwise") {
            document.setDefaultWiggleDirection(SymbolDirection::clockwise);
        } else if (*style == "counterclockwise") {
            document.setDefaultWiggleDirection(SymbolDirection::anticlockwise);
        } else {
            // Any other style is read through its angle, where a missing or unreadable angle
            // counts as 0. The angle itself is stored only if it maps to no named direction.
            const auto angleText = ruleValue("-sfsymbols-wiggle-angle", rule);
            const double angle = angleText ? number(*angleText).value_or(0) : 0;
            const auto direction = OrvaneCore::SFSymbolDefaults::direction(angle);
            document.setDefaultWiggleDirection(direction);
            if (direction == SymbolDirection::custom)
                document.setDefaultWiggleAngle(angle);
        }
    }
    // Once the property is present, any value but "false" means clockwise.
    if (const auto value = ruleValue("-sfsymbols-rotates-clockwise", rule))
        document.setDefaultRotateDirection(
            *value == "false" ? SymbolDirection::anticlockwise : SymbolDirection::clockwise);
    // An absent value does not equal "true", so the layout is changed only by an explicit "true".
    if (ruleValue("-sfsymbols-vc-continuous", rule) == "true")
        document.setVariableLayout(OrvaneCore::VariableLayout::closedLoop);
    // The mere presence of the property turns value-driven shading on; its value only picks the
    // style, with colour for everything but "draw".
    if (const auto value = ruleValue("-sfsymbols-variable-value-mode", rule)) {
        document.setValueDrivenShadingEnabled(true);
        document.setVariableDefaultStyle(*value == "draw" ? OrvaneCore::VariableDefaultStyle::draw
                                                          : OrvaneCore::VariableDefaultStyle::colour);
    }
    if (const auto value = ruleValue("-sfsymbols-draw-reverses-motion-groups", rule))
        document.setDefaultOrder(*value == "false" ? OrvaneCore::AnimationOrder::frontToBack
                                                   : OrvaneCore::AnimationOrder::backToFront);
}

LayerAnnotation layerAnnotation(const std::vector<std::string>& classes, const Rules& rules)
{
    auto found = scan(classes, rules);
    LayerAnnotation annotation;
    annotation.paint = found.paint;
    // Follows the clears flag alone, so a class that clears only while hidden makes no knockout
    // and shows up as an erase in the paint.
    annotation.knockout = OrvaneCore::Knockout {found.clears, OrvaneCore::Weighted<double> {0.0}};
    annotation.pulses = found.pulses;
    annotation.rotates = found.rotates;
    annotation.isVariableStep = found.isVariableStep;
    annotation.tags = std::move(found.tags);
    // Needs two classes that disagree: one with "-sfsymbols-clear-behind:true" that is drawn and
    // another with "opacity:0" that does not clear.
    annotation.clearsInSomeModesOnly = found.clears && found.hides;
    return annotation;
}

PerModeAnnotation perModeAnnotation(const std::vector<std::string>& classes, const Rules& rules)
{
    auto found = scan(classes, rules);
    // Filled by position, so the order must match the fields of PerModeAnnotation. Five of them in
    // a row are bools, and swapping two would still compile.
    return {found.paint, found.clears, found.hides, found.pulses, found.rotates, found.isVariableStep,
        std::move(found.tags), std::move(found.indices)};
}

// The first class whose rule has a readable group wins. A rule without the marker, without a digit
// right after it, or with a number too large for 64 bits passes the search on to the next class.
// The result 0 means either no group or a declared group 0.
std::int64_t motionGroup(const std::vector<std::string>& classes, const Rules& rules)
{
    static constexpr std::string_view marker = "-sfsymbols-motion-group:";
    for (const auto& name : classes) {
        if (name == wireframeClass)
            continue;
        const auto found = rules.find(name);
        if (found == rules.end())
            continue;
        const std::string_view rule = found->second;
        const auto at = rule.find(marker);
        if (at == std::string_view::npos)
            continue;
        // Not cut at the next ";", because from_chars stops at the first character that is no
        // digit: "12;opacity:0" gives 12.
        const auto digits = rule.substr(at + marker.size());
        std::int64_t group = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), group);
        // A sign is not a digit: "-3" counts as no group, like a space before the digits.
        if (error == std::errc {} && end != digits.data()
            && std::isdigit(static_cast<unsigned char>(digits.front())))
            return group;
    }
    return 0;
}

// Pieces that are not whole numbers are skipped one by one, so "0 2x 3" gives 0 and 3. An absent
// marker and a list without valid numbers both give an empty result, which scan takes as a sign to
// go on looking.
std::vector<std::int64_t> layerIndices(std::string_view declarations)
{
    std::vector<std::int64_t> indices;
    const auto text = afterMarker(declarations, "-sfsymbols-indices:");
    if (!text)
        return indices;
    for (const auto piece : split(*text, ' ')) {
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        if (error == std::errc {} && end == piece.data() + piece.size())
            indices.push_back(value);
    }
    return indices;
}

// An unknown or empty name is primary, which covers hierarchical classes that carry no token.
OrvaneCore::TierAssignment tier(std::string_view name)
{
    if (name == "secondary")
        return TierAssignment::secondary;
    if (name == "tertiary")
        return TierAssignment::tertiary;
    return TierAssignment::primary;
}

std::optional<OrvaneCore::RGBAColor> fillColour(std::string_view declarations)
{
    const auto at = declarations.find("fill:#");
    if (at == std::string_view::npos)
        return std::nullopt;
    // 6 is the length of "fill:#".
    auto digits = declarations.substr(at + 6);
    std::size_t count = 0;
    while (count < digits.size() && std::isxdigit(static_cast<unsigned char>(digits[count])))
        ++count;
    // Exactly six digits are needed, so "#fff" and eight-digit colours give none. This check also
    // keeps the reads in pair within the text.
    if (count != 6)
        return std::nullopt;
    auto pair = [&](std::size_t index) {
        unsigned value = 0;
        std::from_chars(digits.data() + index, digits.data() + index + 2, value, 16);
        return value / 255.0;
    };
    // A translucent colour is written as the rule's opacity beside the opaque fill.
    double alpha = 1;
    // The two opacities multiply: "fill:#FF8000;opacity:0.5;fill-opacity:0.5" gives red 1, green
    // 128/255, blue 0 and alpha 0.25.
    for (const std::string_view property : {"opacity", "fill-opacity"}) {
        const double value = declaredNumber(declarations, property).value_or(1);
        // clamp would let a NaN through, so a value that is not finite counts as fully opaque.
        alpha *= std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 1;
    }
    return OrvaneCore::RGBAColor {pair(0), pair(2), pair(4), alpha};
}

// The first tag that names a role decides, so "_badge" before "_slash" gives badge.
std::optional<OrvaneCore::LayerRole> layerRole(const std::vector<std::string>& tags)
{
    using OrvaneCore::LayerRole;
    for (const auto& tag : tags) {
        if (tag == "_slash")
            return LayerRole::slash;
        if (tag == "_badge")
            return LayerRole::badge;
        if (tag == "_enclosure.fill" || tag == "_enclosure.stroke")
            return LayerRole::enclosure;
    }
    return std::nullopt;
}

std::vector<std::string> tagsWithoutRoleTags(std::vector<std::string> tags)
{
    // Asks layerRole about one tag at a time, so a role tag added there is dropped here too.
    std::erase_if(tags, [](const std::string& tag) { return layerRole({tag}).has_value(); });
    return tags;
}

// One tag with a leading underscore keeps the whole list as it is, the symbol's name included:
// "star" and "_badge" both stay, while "star" and "arm" become "arm". Calling tagsWithoutRoleTags
// first can therefore change the result, since it takes such tags away.
std::vector<std::string> tagsWithoutSymbolName(std::vector<std::string> tags, const std::string& name)
{
    for (const auto& tag : tags) {
        if (tag.starts_with('_'))
            return tags;
    }
    std::erase(tags, name);
    return tags;
}

void appendOnce(std::vector<std::string>& warnings, const std::string& text)
{
    if (std::find(warnings.begin(), warnings.end(), text) == warnings.end())
        warnings.push_back(text);
}

// The count is part of the text, so appendOnce merges only repeats with the same count.
void appendInvisibleWarning(std::size_t count, std::vector<std::string>& warnings)
{
    if (count < 1)
        return;
    if (count == 1)
        appendOnce(warnings,
            "1 invisible template object (no fill or stroke) was imported with its fill set to None.");
    else
        appendOnce(warnings,
            std::to_string(count)
                + " invisible template objects (no fill or stroke) were imported with their fills set to "
                  "None.");
}

// One sentence covers all names, each in curly quotes. It is appended without a look for
// duplicates, so each call with names adds a warning.
void appendClearsInSomeModesWarning(const std::vector<std::string>& names, std::vector<std::string>& warnings)
{
    if (names.empty())
        return;
    std::string joined;
    for (const auto& name : names) {
        if (!joined.empty())
            joined += ", ";
        joined += "\u201C" + name + "\u201D";
    }
    if (names.size() == 1)
        warnings.push_back(joined
            + " clears what's behind it in some rendering modes but is hidden without clearing in others. A "
              "Orvane knockout clears in every mode, so it now clears in those modes too.");
    else
        warnings.push_back(joined
            + " clear what's behind them in some rendering modes but are hidden without clearing in others. "
              "A "
              "Orvane knockout clears in every mode, so they now clear in those modes too.");
}

// Members are positions in the list, not group numbers. Groups 5, 5, 6, 7, 8, 8 give {0, 1}
// together, {2, 3} apart and {4, 5} together. Only neighbours are compared, so 1, 2, 1 is a single
// bucket that does not animate together, and 0 is a group like any other.
std::vector<Bucket> makeBuckets(const std::vector<std::int64_t>& motionGroups)
{
    std::vector<Bucket> buckets;
    std::size_t start = 0;
    while (start < motionGroups.size()) {
        std::size_t end = start + 1;
        while (end < motionGroups.size() && motionGroups[end] == motionGroups[start])
            ++end;
        if (end - start >= 2) {
            Bucket bucket {true, {}};
            for (std::size_t i = start; i < end; ++i)
                bucket.members.push_back(i);
            buckets.push_back(std::move(bucket));
        } else if (!buckets.empty() && !buckets.back().animateTogether) {
            // A single layer joins the bucket before it only if that one holds singles too; a
            // run's bucket is complete once added.
            buckets.back().members.push_back(start);
        } else {
            buckets.push_back(Bucket {false, {start}});
        }
        // Jumps past the whole run, so every position lands in exactly one bucket and the order is
        // kept.
        start = end;
    }
    return buckets;
}

} // namespace OrvaneAppKit::TemplateStyleRules
