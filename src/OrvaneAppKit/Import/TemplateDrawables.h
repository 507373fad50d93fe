// The outlines drawn on one weight artboard of a symbol template: the XML tree under the artboard
// walked with its presentation (attributes, class rules, inline style) and transforms, every
// supported element turned into its filled outline and marked when it draws nothing; plus the
// readers of elements by id, cumulative transforms and points that the sheet uses.
#pragma once

#include "KQCanvasCore/Geometry/Path.h"
#include "OrvaneAppKit/Import/TemplateStyleRules.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Point.h"
#include "vector-scene/VectorElement.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace OrvaneAppKit {

struct TemplateDrawable {
    // Owned by the parsed document, which outlives every drawable.
    const KQVectorScene::VectorElement* element = nullptr;
    KQCanvasCore::Path path;
    bool isInvisible = false;
};

// The inherited SVG presentation of an element; absent means no element up the tree set it.
struct StrokePresence {
    std::optional<std::string> stroke;
    std::optional<std::string> fill;
    std::optional<std::string> opacity;
    std::optional<std::string> fillOpacity;
    std::optional<std::string> display;
    std::optional<std::string> visibility;

    void apply(const KQVectorScene::VectorElement& element, const TemplateStyleRules::Rules& rules);
    void set(std::string_view property, std::string value);
    void applyDeclarations(std::string_view declarations);
    bool hasStroke() const;
    bool isInvisible() const;
    friend bool operator==(const StrokePresence&, const StrokePresence&) = default;
};

// A number in the C library's strtod grammar (hexadecimal, inf and nan included), the whole text
// after trimming spaces and tabs.
std::optional<double> templateNumber(std::string_view text);
bool isZeroOrLess(const std::optional<std::string>& value);

// The parsed template with what XPath would give it: elements by id in document order and the
// parent of every element.
class TemplateDocument {
public:
    explicit TemplateDocument(KQVectorScene::VectorElement root);
    TemplateDocument(const TemplateDocument&) = delete;
    TemplateDocument& operator=(const TemplateDocument&) = delete;

    const KQVectorScene::VectorElement& root() const { return m_root; }
    const KQVectorScene::VectorElement* elementWithID(std::string_view id) const;
    platform::AffineTransform cumulativeTransform(const KQVectorScene::VectorElement& element) const;
    std::optional<platform::Point> linePoint(
        std::string_view id, std::string_view xAttribute, std::string_view yAttribute) const;

private:
    void index(const KQVectorScene::VectorElement& element, const KQVectorScene::VectorElement* parent);

    KQVectorScene::VectorElement m_root;
    std::unordered_map<std::string, const KQVectorScene::VectorElement*> m_byID;
    std::unordered_map<const KQVectorScene::VectorElement*, const KQVectorScene::VectorElement*> m_parents;
};

std::optional<KQCanvasCore::Path> pathForElement(
    const KQVectorScene::VectorElement& element, std::string_view name);
// The artboard's drawables in its own coordinates, in document order; warnings appended once each.
std::vector<TemplateDrawable> collectDrawables(const KQVectorScene::VectorElement& artboard,
    const TemplateStyleRules::Rules& rules, std::vector<std::string>& warnings);

} // namespace OrvaneAppKit
