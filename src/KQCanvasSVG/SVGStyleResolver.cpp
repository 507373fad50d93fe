#include "KQCanvasSVG/SVGStyleResolver.h"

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

} // namespace

VectorStyle SVGStyleResolver::resolve(const KQVectorScene::VectorElement& element, const VectorStyle* parent,
    const SVGStylesheet& stylesheet, const SVGElementTree* tree)
{
    VectorStyle style = parent ? VectorStyle::inherited(*parent) : VectorStyle();
    const std::string* classAttribute = element.attributes.find("class");
    style.classes = splitClassList(classAttribute ? std::string_view(*classAttribute) : std::string_view());
    auto rules = stylesheet.matchingRules(element, tree);

    const auto& presentation = VectorStyle::presentationAttributes();
    for (const auto& entry : element.attributes.ordered())
        if (presentation.contains(entry.name.local()))
            style.apply(entry.name.local(), entry.value);

    std::vector<SVGDeclaration> inlineDeclarations;
    if (const std::string* inlineStyle = element.attributes.find("style"))
        inlineDeclarations = SVGStylesheet::parseDeclarations(*inlineStyle);

    for (bool important : {false, true}) {
        for (const auto& rule : rules)
            for (const auto& declaration : rule.declarations)
                if (declaration.important == important)
                    style.apply(declaration.property, declaration.value);
        for (const auto& declaration : inlineDeclarations)
            if (declaration.important == important)
                style.apply(declaration.property, declaration.value);
    }
    return style;
}

} // namespace KQCanvasSVG
