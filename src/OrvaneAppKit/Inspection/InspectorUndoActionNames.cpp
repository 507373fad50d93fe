/*
 * Answers which action name belongs to an inspector key: an ordered table holds the rows, and a
 * hash index built from it on the first lookup serves every query. The index and the names it
 * returns are views into the table's strings, so the table has to stay unchanged once it is built.
 */
#include "OrvaneAppKit/Inspection/InspectorUndoActionNames.h"

#include <functional>
#include <unordered_map>

namespace OrvaneAppKit::InspectorUndoActionNames {

// Several keys may share a name: "geomX" and "geomY" both give "Position", so a name does not lead
// back to a single key.
const std::vector<std::pair<std::string, std::string>>& rows()
{
    // Static and const for the sake of the lookup's views: changing or moving a row's string would
    // leave them dangling.
    static const std::vector<std::pair<std::string, std::string>> table {
        {"fillSelectedIndex", "Fill Colour"},
        {"strokeSelectedIndex", "Stroke Colour"},
        {"strokeWidth", "Stroke Width"},
        {"knockoutOn", "Knockout"},
        {"knockoutWidth", "Knockout Outset"},
        {"strokeCornerStyle", "Join Style"},
        {"strokeMinInnerRadiusOn", "Minimum Internal Radius"},
        {"strokeMinInnerRadius", "Minimum Internal Radius"},
        {"strokeEndcapStyle", "Endcap Style"},
        {"overrideChildColours", "Colour Override"},
        {"shapeHasFill", "Has Fill"},
        {"shapeHasStroke", "Has Stroke"},
        {"dashEnabled", "Dashed Line"},
        {"dashRow0Length", "Dash Pattern"},
        {"dashRow1Length", "Dash Pattern"},
        {"dashRow2Length", "Dash Pattern"},
        {"dashRow0Ratio", "Dash Pattern"},
        {"dashRow1Ratio", "Dash Pattern"},
        {"dashRow2Ratio", "Dash Pattern"},
        {"dashCapStyle", "Dash Cap"},
        {"animPulse", "Pulse Animation"},
        {"animRotate", "Rotate Animation"},
        {"animVDSStep", "Variable Rendering Step"},
        {"dashPhase", "Dash Phase"},
        {"animVariableRendering", "Variable Rendering"},
        {"animDefaultStyle", "Variable Rendering Style"},
        {"animLayout", "Variable Rendering Layout"},
        {"animOrder", "Animation Order"},
        {"animWiggleDirection", "Wiggle Direction"},
        {"animWiggleAngle", "Wiggle Angle"},
        {"animRotateDirection", "Rotate Direction"},
        {"symbolName", "Rename Symbol"},
        {"leftMarginValue", "Move Margin"},
        {"rightMarginValue", "Move Margin"},
        {"layerName", "Rename Layer"},
        {"layerColour", "Layer Colour"},
        {"layerLocked", "Lock Layer"},
        {"layerAnimateChildren", "Animate Together"},
        {"layerCompositesAsUnit", "Composite as Unit"},
        {"layerCompositeSelectedIndex", "Composite Colour"},
        {"proxyTargetID", "Proxy Target"},
        {"textFontFamily", "Font"},
        {"textFontStyle", "Font Style"},
        {"textFontSize", "Font Size"},
        {"textKerning", "Kerning"},
        {"textStrikethrough", "Strikethrough"},
        {"textUnderline", "Underline"},
        {"textTracking", "Tracking"},
        {"textLigatures", "Ligatures"},
        {"textAlignment", "Text Alignment"},
        {"geomX", "Position"},
        {"geomY", "Position"},
        {"geomAnchor", "Anchor Point"},
        {"geomWidth", "Resize"},
        {"geomHeight", "Resize"},
        {"geomRotation", "Rotate"},
        {"geomShearX", "Skew"},
        {"geomShearY", "Skew"},
        {"polygonSides", "Polygon Sides"},
        {"cornerRadius", "Corner Radius"},
        {"cornerStyle", "Rounding Style"},
        {"nodeX", "Move Point"},
        {"nodeY", "Move Point"},
        {"nodeHandleMode", "Point Type"},
        {"nodeHandleInOn", "Handle 1"},
        {"nodeHandleOutOn", "Handle 2"},
        {"nodeHandleInDistance", "Handle Distance"},
        {"nodeHandleOutDistance", "Handle Distance"},
        {"nodeHandleInAngle", "Handle Angle"},
        {"nodeHandleOutAngle", "Handle Angle"},
    };
    return table;
}

// The match is exact and case-sensitive: "geomX" gives "Position", while "geomx" and an empty key
// give nothing.
std::optional<std::string_view> name(std::string_view key)
{
    // The lambda runs once, on the first call; a static local is initialised only once even when
    // several threads arrive together.
    static const auto byKey = [] {
        std::unordered_map<std::string_view, std::string_view> map;
        // Bound by reference on purpose: a copied row would die at the end of its turn and leave
        // the map with dangling views. A key that appeared twice would keep its first name, since
        // emplace does not overwrite.
        for (const auto& [rowKey, rowName] : rows())
            map.emplace(rowKey, rowName);
        return map;
    }();
    auto found = byKey.find(key);
    if (found == byKey.end())
        return std::nullopt;
    return found->second;
}

} // namespace OrvaneAppKit::InspectorUndoActionNames
