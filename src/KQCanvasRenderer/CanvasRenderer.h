// What the canvas view needs of a renderer: the engine to draw (held weakly), one frame per pass,
// and the caret switch that the text input flips to blink (ignored by default).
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
    virtual bool drawsTextCaret() const { return false; }
    virtual void setDrawsTextCaret(bool) { }
};

} // namespace KQCanvasRenderer
