// What the symbol compiler produces: one element per exported layer, either a simple layer (one
// filled outline per master weight with one paint and its flags) or a composite layer (draw and
// erase steps sharing one paint). Writers, previews and placement all read these values.
#pragma once

#include "KQCanvasCore/Geometry/Path.h"
#include "KQFile/ModelID.h"
#include "OrvaneCore/Compile/CompiledLayerOutlines.h"
#include "OrvaneCore/Stroke/StrokeOutlines.h"
#include "OrvaneCore/Values/Paint.h"
#include "OrvaneCore/Values/RawValueEnum.h"
#include "OrvaneCore/Values/SharedValue.h"
#include "OrvaneCore/Values/StrokeCap.h"
#include "OrvaneCore/Values/StrokeJoin.h"
#include "OrvaneCore/Values/Weight.h"
#include "OrvaneCore/Values/Weighted.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace OrvaneCore {

// Marks a layer as one piece of a shape inside a unit (a group or clip whose colour override
// replaces its children's), so that the unit's pieces can be recombined.
struct UnitPiece {
    enum class Kind { fill, stroke, eraser };

    Kind kind = Kind::fill;
    // For warnings.
    std::string shapeName;

    friend bool operator==(const UnitPiece&, const UnitPiece&) = default;
};

// The centrelines and stroke parameters an outline came from, for writers that emit strokes.
struct CompiledStrokeSource {
    // Shared by every copy of the layer: a recompile hands a kept shape's layers out again, and
    // centrelines are the bulk of a layer.
    SharedValue<std::map<Weight, KQCanvasCore::Path>> centrelineByWeight;
    Weighted<double> width;
    StrokeCap cap = StrokeCap::butt;
    StrokeJoin join = StrokeJoin::miter;
    double miterLimit = 10;
    // The outline covers the shape's fill as well, so the centreline's interior is filled too.
    bool includesFill = false;

    friend bool operator==(const CompiledStrokeSource&, const CompiledStrokeSource&) = default;
};

struct CompiledLayer {
    // In the symbol's space, strokes outlined, corners filleted, clips and knockouts applied. A
    // weight may be missing; readers fall back to regular, then to the first present weight.
    CompiledLayerOutlines pathsByWeight;
    Paint paint;
    std::int64_t motionGroup = 0;
    // Whatever lies beneath inside the outline is cleared before the layer is drawn.
    bool clearBehind = false;
    // The layer is not itself visible; it exists to erase.
    bool hiddenForErase = false;
    bool canPulse = false;
    bool canRotate = false;
    std::vector<std::string> tags;
    std::optional<KQFile::ModelID> sourceShapeID;
    std::optional<KQFile::ModelID> variableStepID;
    std::optional<double> variableThreshold;
    std::optional<CompiledStrokeSource> strokeSource;
    std::optional<std::map<Weight, std::string>> clipStrokeKeyframesByWeight;
    std::optional<UnitPiece> unitPiece;

    // Outlines compare by their shared storage first, so a layer handed out again compares cheaply.
    friend bool operator==(const CompiledLayer&, const CompiledLayer&) = default;
};

struct CompositeStep {
    enum class FillAction { draw, erase };

    OutlinesByWeight pathsByWeight;
    FillAction action = FillAction::draw;
};

// Steps in drawing order; an erase step clears what the earlier steps drew.
struct CompositeLayer {
    std::vector<CompositeStep> steps;
    Paint paint;
    std::int64_t motionGroup = 0;
    bool canPulse = false;
    bool canRotate = false;
    std::optional<KQFile::ModelID> variableStepID;
    std::vector<KQFile::ModelID> variableStepMemberIDs;
    std::optional<double> variableThreshold;
};

// simple, then composite.
using CompiledSFLayer = std::variant<CompiledLayer, CompositeLayer>;

// The simple layers in order, composite ones skipped.
std::vector<CompiledLayer> simpleLayers(const std::vector<CompiledSFLayer>& layers);
bool hasComposite(const std::vector<CompiledSFLayer>& layers);

} // namespace OrvaneCore

template<> struct platform::RawValueCases<OrvaneCore::CompositeStep::FillAction> {
    static constexpr std::string_view typeName = "FillAction";
    static constexpr std::array cases {
        std::pair {OrvaneCore::CompositeStep::FillAction::draw, std::string_view {"draw"}},
        std::pair {OrvaneCore::CompositeStep::FillAction::erase, std::string_view {"erase"}},
    };
};
