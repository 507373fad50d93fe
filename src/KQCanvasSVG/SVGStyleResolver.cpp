#include "KQCanvasSVG/SVGStyleResolver.h"

#include "vector-scene/StrictNumber.h"
#include "vector-scene/UnicodeText.h"

#include <cmath>
#include <utility>

namespace KQCanvasSVG {

using KQVectorScene::VectorStyle;

namespace {

std::vector<std::string> splitClassList(std::string_view text)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find_first_of(" \t\n\r", start);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > start)
            pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// What a dash length is measured against: the font size for "em" and "ex", the viewport's
// normalised diagonal for percentages (none when the caller knows no viewport).
struct DashLengthBasis {
    double fontSize = 16;
    std::optional<double> diagonal;
};

// One length in user units: a number with an optional CSS unit.
std::optional<double> dashLength(std::string_view text, const DashLengthBasis& basis)
{
    static constexpr std::pair<std::string_view, double> absolute[] {
        {"px", 1}, {"in", 96}, {"cm", 96 / 2.54}, {"mm", 96 / 25.4}, {"pt", 96.0 / 72}, {"pc", 16}};
    const std::string lower = KQVectorScene::UnicodeText::asciiLowercased(text);
    const std::string_view value = lower;
    const auto number = [&](std::size_t unitLength) {
        return KQVectorScene::strictNumber(value.substr(0, value.size() - unitLength));
    };
    std::optional<double> result;
    if (value.ends_with('%')) {
        if (!basis.diagonal)
            return std::nullopt;
        if (const auto percent = number(1))
            result = *percent / 100 * *basis.diagonal;
    } else if (value.ends_with("em")) {
        if (const auto ems = number(2))
            result = *ems * basis.fontSize;
    } else if (value.ends_with("ex")) {
        if (const auto exes = number(2))
            result = *exes * basis.fontSize / 2;
    } else {
        result = KQVectorScene::strictNumber(value);
        for (const auto& [unit, size] : absolute)
            if (!result && value.ends_with(unit))
                if (const auto count = number(unit.size()))
                    result = *count * size;
    }
    if (result && !std::isfinite(*result))
        return std::nullopt;
    return result;
}

// A dash array of lengths with units, or "none"; absent when any piece does not read.
std::optional<std::vector<double>> dashLengths(std::string_view text, const DashLengthBasis& basis)
{
    text = KQVectorScene::UnicodeText::trimmingWhitespaceAndNewlines(text);
    if (KQVectorScene::UnicodeText::asciiLowercased(text) == "none")
        return std::vector<double> {};
    std::vector<double> lengths;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != ',' && text[i] != ' ' && text[i] != '\t' && text[i] != '\n'
            && text[i] != '\r')
            continue;
        const std::string_view piece = text.substr(start, i - start);
        start = i + 1;
        if (piece.empty())
            continue;
        const auto length = dashLength(piece, basis);
        if (!length)
            return std::nullopt;
        lengths.push_back(*length);
    }
    if (lengths.empty())
        return std::nullopt;
    return lengths;
}

} // namespace

VectorStyle SVGStyleResolver::resolve(const KQVectorScene::VectorElement& element, const VectorStyle* parent,
    const SVGStylesheet& stylesheet, const SVGElementTree* tree, std::optional<platform::Size> viewport)
{
    VectorStyle style = parent ? VectorStyle::inherited(*parent) : VectorStyle();
    const std::string* classAttribute = element.attributes.find("class");
    style.classes = splitClassList(classAttribute ? std::string_view(*classAttribute) : std::string_view());
    auto rules = stylesheet.matchingRules(element, tree);

    const auto& presentation = VectorStyle::presentationAttributes();
    std::vector<SVGDeclaration> inlineDeclarations;
    if (const std::string* inlineStyle = element.attributes.find("style"))
        inlineDeclarations = SVGStylesheet::parseDeclarations(*inlineStyle);

    // Dash lengths may be in units relative to the font size, which is only known once the
    // cascade is done: the last dash declaration that reads with units is kept for then.
    std::optional<std::string> dashArray;
    std::optional<std::string> dashOffset;
    const auto apply = [&](std::string_view property, std::string_view value) {
        const std::string name = KQVectorScene::UnicodeText::asciiLowercased(property);
        const DashLengthBasis probe {16, 1.0};
        // A declaration that does not read is ignored, and the one before it stands.
        if (name == "stroke-dasharray") {
            if (!dashLengths(value, probe))
                return;
            dashArray = std::string(value);
        } else if (name == "stroke-dashoffset") {
            const auto trimmed = KQVectorScene::UnicodeText::trimmingWhitespaceAndNewlines(value);
            if (!dashLength(trimmed, probe))
                return;
            dashOffset = std::string(trimmed);
        }
        style.apply(property, value);
    };
    for (const auto& entry : element.attributes.ordered())
        if (presentation.contains(entry.name.local()))
            apply(entry.name.local(), entry.value);
    for (bool important : {false, true}) {
        for (const auto& rule : rules)
            for (const auto& declaration : rule.declarations)
                if (declaration.important == important)
                    apply(declaration.property, declaration.value);
        for (const auto& declaration : inlineDeclarations)
            if (declaration.important == important)
                apply(declaration.property, declaration.value);
    }
    DashLengthBasis basis;
    basis.fontSize = style.fontSize.value_or(16);
    if (viewport)
        basis.diagonal
            = std::sqrt((viewport->width * viewport->width + viewport->height * viewport->height) / 2);
    if (dashArray)
        if (auto lengths = dashLengths(*dashArray, basis))
            style.dashPattern = std::move(lengths);
    if (dashOffset)
        if (auto length = dashLength(*dashOffset, basis))
            style.dashPhase = *length;
    return style;
}

} // namespace KQCanvasSVG
