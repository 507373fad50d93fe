/*
 * Switches tools in a fixed order, winding down the old tool before the factory takes the new one
 * and listeners hear of it, and stores the shape tools' defaults, signalling only when a value
 * differs.
 */
#include "OrvaneAppKit/ViewModel/ToolState.h"

#include "KQCanvasPaths/PenToolContext.h"

namespace OrvaneAppKit {

void ToolState::setCurrentTool(ToolKind tool)
{
    const ToolKind old = m_currentTool;
    if (old == tool)
        return;
    // Set before the wind-down, so whatever exitScope() or finish() sets off already reads the new
    // tool from currentTool(), while the factory still has the old one.
    m_currentTool = tool;
    m_isChangingTool = true;
    if (m_engine.textEditing().activeTextEditor())
        m_engine.scopes().exitScope();
    if (old == ToolKind::pen) {
        if (auto* pen = m_contextFactory.penTool())
            pen->finish(m_engine);
    }
    // Must precede the notifications below, whose listeners may ask the factory which tool is
    // active.
    m_contextFactory.activeTool = tool;
    m_engine.notifyChange(KQCanvasCore::LayoutContext::empty);
    m_engine.invalidateCursor();
    m_currentToolDidChange.send();
    m_isChangingTool = false;
}

bool ToolState::penDrawingInProgress() const
{
    const auto* pen = m_contextFactory.penTool();
    return m_contextFactory.activeTool == ToolKind::pen && pen && pen->isDrawing();
}

// Stores before sending, so listeners read the new value. A NaN compares unequal even to itself
// and is announced each time.
template<class Value> void ToolState::setToolDefault(Value& stored, Value value)
{
    const bool differs = !(stored == value);
    stored = value;
    if (differs)
        m_toolDefaultsDidChange.send();
}

void ToolState::setDefaultPolygonSides(std::int64_t sides)
{
    setToolDefault(m_defaultPolygonSides, sides);
}
void ToolState::setDefaultStarPoints(std::int64_t points)
{
    setToolDefault(m_defaultStarPoints, points);
}
void ToolState::setDefaultStarInnerRatio(double ratio)
{
    setToolDefault(m_defaultStarInnerRatio, ratio);
}
void ToolState::setDefaultStarCurvature(double curvature)
{
    setToolDefault(m_defaultStarCurvature, curvature);
}
void ToolState::setDefaultWaveQuarterCycles(std::int64_t cycles)
{
    setToolDefault(m_defaultWaveQuarterCycles, cycles);
}
void ToolState::setDefaultWavePhase(OrvaneCore::WavePhase phase)
{
    setToolDefault(m_defaultWavePhase, phase);
}

} // namespace OrvaneAppKit
