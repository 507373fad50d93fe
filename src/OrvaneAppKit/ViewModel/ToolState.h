// The tool a view model's canvas uses and the defaults the shape tools draw with, and the signals
// that announce their changes.
#pragma once

#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"
#include "OrvaneAppKit/CanvasItems/ToolKind.h"
#include "OrvaneAppKit/ViewModel/ToolContextFactory.h"
#include "OrvaneCore/Geometry/WavePhase.h"
#include "platform/foundation/Signal.h"

#include <cstdint>

namespace OrvaneAppKit {

class ToolState {
public:
    // The engine and factory belong to the view model that owns this.
    ToolState(PresentingEngine& engine, ToolContextFactory& contextFactory)
        : m_engine(engine)
        , m_contextFactory(contextFactory)
    {
    }
    ToolState(const ToolState&) = delete;
    ToolState& operator=(const ToolState&) = delete;

    platform::Signal<>& currentToolDidChange() const { return m_currentToolDidChange; }
    platform::Signal<>& toolDefaultsDidChange() const { return m_toolDefaultsDidChange; }

    ToolKind currentTool() const { return m_currentTool; }
    // Leaves text editing and finishes the pen's path on the way out; the new tool is active by
    // the time currentToolDidChange is announced.
    void setCurrentTool(ToolKind tool);
    // True while setCurrentTool runs, so that what it sets off does not change the tool again.
    bool isChangingTool() const { return m_isChangingTool; }
    bool penDrawingInProgress() const;

    // Setting a default announces toolDefaultsDidChange when the value differs.
    std::int64_t defaultPolygonSides() const { return m_defaultPolygonSides; }
    void setDefaultPolygonSides(std::int64_t sides);
    std::int64_t defaultStarPoints() const { return m_defaultStarPoints; }
    void setDefaultStarPoints(std::int64_t points);
    double defaultStarInnerRatio() const { return m_defaultStarInnerRatio; }
    void setDefaultStarInnerRatio(double ratio);
    double defaultStarCurvature() const { return m_defaultStarCurvature; }
    void setDefaultStarCurvature(double curvature);
    std::int64_t defaultWaveQuarterCycles() const { return m_defaultWaveQuarterCycles; }
    void setDefaultWaveQuarterCycles(std::int64_t cycles);
    OrvaneCore::WavePhase defaultWavePhase() const { return m_defaultWavePhase; }
    void setDefaultWavePhase(OrvaneCore::WavePhase phase);

private:
    template<class Value> void setToolDefault(Value& stored, Value value);

    PresentingEngine& m_engine;
    ToolContextFactory& m_contextFactory;
    mutable platform::Signal<> m_currentToolDidChange;
    mutable platform::Signal<> m_toolDefaultsDidChange;
    ToolKind m_currentTool = ToolKind::select;
    bool m_isChangingTool = false;
    std::int64_t m_defaultPolygonSides = 6;
    std::int64_t m_defaultStarPoints = 5;
    double m_defaultStarInnerRatio = 0.45;
    double m_defaultStarCurvature = 0;
    std::int64_t m_defaultWaveQuarterCycles = 8;
    OrvaneCore::WavePhase m_defaultWavePhase = OrvaneCore::WavePhase::crest;
};

} // namespace OrvaneAppKit
