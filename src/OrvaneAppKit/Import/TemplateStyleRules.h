// The annotations a symbol template carries in its style sheet: class rules read from the first
// style element, turned into paints per rendering mode, knockouts, animation flags, tags, motion
// groups and subpath indices, plus the document-wide animation defaults and the warnings that
// word annotation conflicts.
#pragma once

#include "OrvaneCore/Document/LayerRole.h"
#include "OrvaneCore/Values/Knockout.h"
#include "OrvaneCore/Values/Paint.h"
#include "vector-scene/VectorElement.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OrvaneCore {
class DocumentModel;
}

namespace OrvaneAppKit::TemplateStyleRules {

// Class name (without the point) to its trimmed declaration text.
using Rules = std::map<std::string, std::string, std::less<>>;

// One drawable of the classic layout.
struct LayerAnnotation {
    OrvaneCore::Paint paint;
    OrvaneCore::Knockout knockout = OrvaneCore::Knockout::none();
    bool pulses = false;
    bool rotates = false;
    bool isVariableStep = false;
    std::vector<std::string> tags;
    // Some class clears behind while drawing and some class hides without clearing.
    bool clearsInSomeModesOnly = false;
    friend bool operator==(const LayerAnnotation&, const LayerAnnotation&) = default;
};

// One layer group of the layer-tree layout.
struct PerModeAnnotation {
    OrvaneCore::Paint paint;
    bool clearsWhileDrawing = false;
    bool hiddenWithoutClearing = false;
    bool pulses = false;
    bool rotates = false;
    bool isVariableStep = false;
    std::vector<std::string> tags;
    std::vector<std::int64_t> indices;
    friend bool operator==(const PerModeAnnotation&, const PerModeAnnotation&) = default;
};

inline constexpr std::string_view wireframeClass = "SFSymbolsPreviewWireframe";

// The class names of a "class" attribute, split at spaces.
std::vector<std::string> classNames(const KQVectorScene::VectorElement& element);
// The text of the first style element, its descendants' text included.
std::string styleText(const KQVectorScene::VectorElement& root);
Rules parseStyleRules(std::string_view styleSheet);
std::optional<std::string> ruleValue(std::string_view property, std::string_view declarations);
void applyDocumentDefaults(const Rules& rules, OrvaneCore::DocumentModel& document);

LayerAnnotation layerAnnotation(const std::vector<std::string>& classes, const Rules& rules);
PerModeAnnotation perModeAnnotation(const std::vector<std::string>& classes, const Rules& rules);
std::int64_t motionGroup(const std::vector<std::string>& classes, const Rules& rules);
std::vector<std::int64_t> layerIndices(std::string_view declarations);
OrvaneCore::TierAssignment tier(std::string_view name);
// The rule's `fill:#rrggbb`, with its opacity and fill opacity as the alpha; none without one.
std::optional<OrvaneCore::RGBAColor> fillColour(std::string_view declarations);

std::optional<OrvaneCore::LayerRole> layerRole(const std::vector<std::string>& tags);
std::vector<std::string> tagsWithoutRoleTags(std::vector<std::string> tags);
std::vector<std::string> tagsWithoutSymbolName(std::vector<std::string> tags, const std::string& name);

// Appends the warning unless the list holds it already.
void appendOnce(std::vector<std::string>& warnings, const std::string& text);
void appendInvisibleWarning(std::size_t count, std::vector<std::string>& warnings);
void appendClearsInSomeModesWarning(
    const std::vector<std::string>& names, std::vector<std::string>& warnings);

// Cuts the motion groups, in layer order, into buckets: a run of two or more equal groups animates
// together; single layers between runs share one bucket that does not.
struct Bucket {
    bool animateTogether = false;
    std::vector<std::size_t> members;
    friend bool operator==(const Bucket&, const Bucket&) = default;
};
std::vector<Bucket> makeBuckets(const std::vector<std::int64_t>& motionGroups);

} // namespace OrvaneAppKit::TemplateStyleRules
