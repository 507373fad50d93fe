// A mouse context that records freehand ink: the canvas view hands it one sample after the engine
// has handled each press and drag, and one before it handles the release.
#pragma once

#include "KQCanvasCore/Layout/InkSample.h"

namespace KQCanvasCore {

class BaseLayoutEngine;

class InkCapturing {
public:
    virtual ~InkCapturing() = default;
    virtual void captureInkSample(InkSample sample, BaseLayoutEngine& engine) = 0;
};

} // namespace KQCanvasCore
