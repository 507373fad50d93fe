// How a group or clip mask that overrides its children's colours is drawn as one unit: the ordered
// passes its subtree is drawn in (the knockout gap erased once, then the fills of every
// participating descendant together at one opacity, then their strokes, or both at once when
// fill and stroke paints are the same), and which shapes take part in those passes. A container
// inside another overriding container is no unit of its own: the enclosing override wins.
#pragma once

#include "KQCanvasCore/Render/SubtreeRenderPass.h"
#include "OrvaneCore/Package/ColorOverrideContainer.h"
#include "OrvaneCore/Values/Knockout.h"
#include "OrvaneCore/Values/Paint.h"
#include "OrvaneCore/Values/PresentationContext.h"

#include <optional>
#include <vector>

namespace OrvaneCore {
class ShapeModel;
}

namespace OrvaneAppKit {

class PresentingEngine;

// What one override paint does to the unit.
struct UnitPaintEffect {
    enum class Kind { nothing, draws, erases };
    Kind kind = Kind::nothing;
    // The opacity it draws with; 0 unless it draws.
    double opacity = 0;

    static UnitPaintEffect nothing() { return {}; }
    static UnitPaintEffect draws(double opacity) { return {Kind::draws, opacity}; }
    static UnitPaintEffect erases() { return {Kind::erases, 0}; }

    // Under a layer with a composite paint the unit draws at full opacity whatever the mode.
    static UnitPaintEffect of(const std::optional<OrvaneCore::Paint>& paint,
        const std::optional<OrvaneCore::Paint>& layerCompositePaint,
        const OrvaneCore::PresentationContext& context);

    friend bool operator==(const UnitPaintEffect&, const UnitPaintEffect&) = default;
};

struct UnitOverridePlan {
    UnitOverridePlan() = delete;

    static constexpr const char* eraser = "orvane.unit.eraser";
    static constexpr const char* fillClear = "orvane.unit.fill.clear";
    static constexpr const char* strokeClear = "orvane.unit.stroke.clear";
    static constexpr const char* fill = "orvane.unit.fill";
    static constexpr const char* stroke = "orvane.unit.stroke";
    static constexpr const char* fillAndStroke = "orvane.unit.fillAndStroke";

    // What the passes depend on, read from the container and the presentation.
    struct Inputs {
        OrvaneCore::Knockout knockout = OrvaneCore::Knockout::none();
        bool canPulse = false;
        OrvaneCore::Weight weight = OrvaneCore::Weight::regular;
        // The container's opacity in the variable preview; not a number counts as neither 0 nor above 0.
        double opacity = 1;
        std::optional<OrvaneCore::Paint> fillPaint;
        std::optional<OrvaneCore::Paint> strokePaint;
        UnitPaintEffect fillEffect;
        UnitPaintEffect strokeEffect;
    };

    // None when the container is drawn the ordinary way: it does not override, has no override,
    // or sits inside another overriding container.
    static std::optional<std::vector<KQCanvasCore::SubtreeRenderPass>> plan(
        const OrvaneCore::ColorOverrideContainer& container, const PresentingEngine& engine);
    static std::vector<KQCanvasCore::SubtreeRenderPass> passes(const Inputs& inputs);

    // Whether the shape is drawn in its unit's passes rather than by itself. A text being typed
    // into never is; its item decides that.
    static bool participates(const OrvaneCore::ShapeModel& shape);
};

} // namespace OrvaneAppKit
