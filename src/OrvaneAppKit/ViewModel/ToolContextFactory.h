// The editor's event-context factory as the view model drives it: which tool is active, the nudge
// distances and the pen path under construction. The editor's own factory builds the tools'
// contexts on top of this.
#pragma once

#include "KQCanvasCore/Interaction/StandardEventContextFactory.h"
#include "OrvaneAppKit/CanvasItems/ToolKind.h"

namespace KQCanvasPaths {
class PenToolContext;
}

namespace OrvaneAppKit {

class ToolContextFactory : public KQCanvasCore::StandardEventContextFactory {
public:
    ToolKind activeTool = ToolKind::select;

    // The pen tool's context while the pen draws; none otherwise.
    virtual KQCanvasPaths::PenToolContext* penTool() const { return nullptr; }

protected:
    bool isSelectToolActive() const override { return activeTool == ToolKind::select; }
};

} // namespace OrvaneAppKit
