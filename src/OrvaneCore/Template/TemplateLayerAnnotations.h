// How a symbol template states its layer structure: class names per rendering mode, the style
// rules behind them (motion groups, clear-behind, thresholds, tags, symbol-wide defaults), and,
// for symbols with composite layers, the subpath indices, shape-group rules and layer tree that
// map layers and their steps onto one merged outline.
#pragma once

#include "OrvaneCore/Compile/CompiledLayer.h"
#include "OrvaneCore/Template/SFGlyphWeight.h"
#include "OrvaneCore/Template/SFSymbolDefaults.h"
#include "OrvaneCore/Template/SFTemplateVersion.h"
#include "OrvaneCore/Values/PaintAssignment.h"
#include "OrvaneCore/Values/RenderMode.h"
#include "platform/graphics/GraphicsPath.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace OrvaneCore::TemplateAnnotations {

// One layer of the composite form with the indices of its subpaths in the merged outline.
struct TreeEntry {
    CompiledSFLayer sfLayer;
    // Simple layer: its subpaths; composite layer: empty.
    std::vector<std::size_t> indices;
    // Composite layer: one list per step, in step order; simple layer: empty.
    std::vector<std::vector<std::size_t>> stepIndices;
    // Composite layer: the number of steps of all composite layers before it.
    std::size_t shapeGroupBase = 0;
};

// The modes that have classes and rules, in writing order; palette reads the hierarchical ones.
inline constexpr std::array<RenderMode, 3> annotatedModes {
    RenderMode::monochrome, RenderMode::hierarchical, RenderMode::multicolour};
// "monochrome", "hierarchical", "multicolor".
std::string_view modeName(RenderMode mode);

// The number of moves in the path.
std::size_t subpathCount(const platform::GraphicsPath& path);
// The outline whose subpaths are counted: regular, else ultralight, else black.
std::optional<platform::GraphicsPath> referenceOutline(const OutlinesByWeight& paths);

std::vector<TreeEntry> treeEntries(const std::vector<CompiledSFLayer>& layers);

// Two upper-case hexadecimal digits: 00 at or below 0, else the component capped at 1 times 255
// rounded half away from zero.
std::string hexComponent(double component);

// The suffix of the layer's class in a mode: none in monochrome, ":" and the tier in
// hierarchical, ":custom", ":" and a system token, or ":tintColor" in multicolour.
std::string classSuffix(TierAssignment tier, const MultiAssignment& multicolour, RenderMode mode);
// "monochrome-N multicolor-N… hierarchical-N…", with " SFSymbolsPreviewWireframe" when asked.
std::string layerClassList(
    std::size_t index, TierAssignment tier, const MultiAssignment& multicolour, bool wireframe = false);

// The ".defaults" rule, or empty text when it has no declaration.
std::string defaultsRule(const SFSymbolDefaults& defaults, SFTemplateVersion version);
// One layer's rule in one mode.
std::string layerRule(const CompiledLayer& layer, std::size_t index, RenderMode mode,
    const std::optional<std::vector<std::size_t>>& indices = std::nullopt);
// The simple layer a composite layer's own rules are written from.
CompiledLayer ruleLayer(const CompositeLayer& composite);

// The `style` element with its final line feed, for the simple form and for the composite form.
std::string styleSection(
    const std::vector<CompiledLayer>& layers, const SFSymbolDefaults& defaults, SFTemplateVersion version);
std::string styleSection(
    const std::vector<TreeEntry>& entries, const SFSymbolDefaults& defaults, SFTemplateVersion version);

// The LayerTree group with its final line feed.
std::string layerTree(const std::vector<TreeEntry>& entries);

// " data-clipstroke-keyframes=\"…\"" with the layer's keyframe text at the weight, or empty text.
std::string clipStrokeAttribute(const CompiledLayer& layer, SFGlyphWeight weight);

} // namespace OrvaneCore::TemplateAnnotations
