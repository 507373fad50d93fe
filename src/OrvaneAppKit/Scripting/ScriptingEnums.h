#pragma once

// The four-character code tables of every enumeration scripts exchange, each read both ways, and
// the operations that apply a paint code with the message a refused code gets.

#include "KQFileScripting/ScriptCodeTable.h"
#include "KQFileScripting/ScriptValue.h"
#include "OrvaneCore/Values/Paint.h"

#include <optional>
#include <string>

namespace KQCanvasCore {
enum class StrokeAlignment;
enum class ClipRole;
enum class AlignEdge;
enum class DistributeAxis;
enum class DistributeSpacing;
} // namespace KQCanvasCore
namespace KQCanvasPaths {
enum class PathHandleMode;
}

namespace OrvaneCore {
enum class StrokeCap;
enum class StrokeJoin;
enum class LayerRole;
enum class WavePhase;
enum class TextAlignment;
enum class AlternateDirection;
enum class VariantDirectionSetting;
enum class VariantRole;
enum class Weight;
enum class Scale;
enum class AnimationOrder;
enum class VariableDefaultStyle;
enum class VariableLayout;
enum class SymbolDirection;
} // namespace OrvaneCore

namespace OrvaneAppKit {
enum class PreviewWeight;
enum class PreviewMode;
enum class AnimationEffectKind;
} // namespace OrvaneAppKit

namespace KQCanvasCore::CornerRounding {
enum class Style;
}

namespace OrvaneAppKit::ScriptingEnums {

using KQFileScripting::ScriptCodeTable;

// The kinds of a paint's multicolour assignment as scripts name them.
enum class MulticolorKind { customColor, systemColor, tint, none, erase };
enum class GuideOrientation { horizontal, vertical };
// The new-variant kinds in the order scripts number them.
enum class VariantKind { blank, custom, badge, enclosure, slash };
// The axis of the flip verb.
enum class FlipAxis { horizontal, vertical };
// The inspector panes as scripts name them; the inspector window maps them onto its own.
enum class InspectorPane { document, layer, sizeMetrics, stroke, colour, text, animation, variant };

const ScriptCodeTable<OrvaneCore::MonoAssignment>& monoAssignment();
const ScriptCodeTable<OrvaneCore::TierAssignment>& tierAssignment();
const ScriptCodeTable<MulticolorKind>& multicolorKind();
const ScriptCodeTable<OrvaneCore::SystemColor>& systemColour();
const ScriptCodeTable<OrvaneCore::StrokeCap>& strokeCap();
const ScriptCodeTable<OrvaneCore::StrokeJoin>& strokeJoin();
const ScriptCodeTable<KQCanvasCore::StrokeAlignment>& strokeAlignment();
const ScriptCodeTable<KQCanvasCore::CornerRounding::Style>& roundingStyle();
const ScriptCodeTable<KQCanvasCore::ClipRole>& clipRole();
const ScriptCodeTable<OrvaneCore::WavePhase>& wavePhase();
const ScriptCodeTable<OrvaneCore::TextAlignment>& textAlignment();
const ScriptCodeTable<OrvaneCore::LayerRole>& layerRole();
const ScriptCodeTable<GuideOrientation>& guideOrientation();
const ScriptCodeTable<KQCanvasPaths::PathHandleMode>& handleKind();
const ScriptCodeTable<OrvaneCore::AlternateDirection>& alternateDirection();
const ScriptCodeTable<OrvaneCore::VariantDirectionSetting>& variantDirectionSetting();
const ScriptCodeTable<OrvaneCore::VariantRole>& variantRole();
const ScriptCodeTable<VariantKind>& variantKind();
const ScriptCodeTable<KQCanvasCore::AlignEdge>& alignEdge();
const ScriptCodeTable<KQCanvasCore::DistributeAxis>& distributeAxis();
const ScriptCodeTable<KQCanvasCore::DistributeSpacing>& distributeSpacing();
const ScriptCodeTable<FlipAxis>& flipAxis();
const ScriptCodeTable<PreviewWeight>& previewWeight();
const ScriptCodeTable<PreviewMode>& renderingMode();
const ScriptCodeTable<OrvaneCore::Weight>& canvasWeight();
const ScriptCodeTable<OrvaneCore::Scale>& canvasSize();
const ScriptCodeTable<OrvaneCore::AnimationOrder>& animationOrder();
const ScriptCodeTable<OrvaneCore::VariableDefaultStyle>& variableStyle();
const ScriptCodeTable<OrvaneCore::VariableLayout>& variableLayout();
const ScriptCodeTable<OrvaneCore::SymbolDirection>& symbolDirection();
const ScriptCodeTable<InspectorPane>& inspectorPane();
const ScriptCodeTable<AnimationEffectKind>& animationEffect();

// Every table by its name with its (code text) entries in case order, for the dictionary check.
struct TableListing {
    std::string name;
    std::vector<std::string> codes;
};
std::vector<TableListing> allTables();

MulticolorKind kindOf(const OrvaneCore::MultiAssignment& assignment);

// Each sets the paint's assignment to the value of the code and answers no text; a missing value
// or a code outside the table leaves the paint as it was and answers the message.
std::optional<std::string> applyMonochromeCode(
    const KQFileScripting::ScriptValue& value, OrvaneCore::Paint& paint, const std::string& role);
std::optional<std::string> applyHierarchicalCode(
    const KQFileScripting::ScriptValue& value, OrvaneCore::Paint& paint, const std::string& role);
// Custom colour keeps an existing custom colour, else opaque black; system colour keeps an
// existing one, else red.
std::optional<std::string> applyMulticolorCode(
    const KQFileScripting::ScriptValue& value, OrvaneCore::Paint& paint, const std::string& role);
void applyMulticolorKind(MulticolorKind kind, OrvaneCore::MultiAssignment& assignment);

} // namespace OrvaneAppKit::ScriptingEnums
