// What the canvas view needs of a renderer: the engine to draw (held weakly), one frame per pass,
// the caret switch that the text input flips to blink (ignored by default), and a turn after a
// press to ready the start of a move.
#pragma once

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasRenderer/CanvasRenderPass.h"

#include <memory>

namespace KQCanvasRenderer {

class CanvasRenderer {
public:
    virtual ~CanvasRenderer() = default;

    virtual std::shared_ptr<KQCanvasCore::BaseLayoutEngine> engine() const = 0;
    virtual void setEngine(const std::shared_ptr<KQCanvasCore::BaseLayoutEngine>& engine) = 0;
    virtual void render(const CanvasRenderPass& pass) = 0;
    // Called after a press, before any drag, with a pass as the next frame's (its context the
    // frame's display list, nothing to be drawn into it): a renderer may ready what the first step
    // of a move would otherwise draw afresh. Nothing by default.
    virtual void prepareForMove(const CanvasRenderPass&) { }
    virtual bool drawsTextCaret() const { return false; }
    virtual void setDrawsTextCaret(bool) { }
};

} // namespace KQCanvasRenderer
