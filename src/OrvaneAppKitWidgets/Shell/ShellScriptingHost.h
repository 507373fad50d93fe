// What scripts reach of the editor's windows: the palettes, the previews, the inspectors and the
// window of a document. The editor's application object provides it; the scripting interface sees
// nothing else of it.
#pragma once

#include "OrvaneAppKitWidgets/DocumentWindow/ShellWindow.h"
#include "OrvaneAppKitWidgets/Namespace.h"

namespace platform {
class Document;
}

namespace OrvaneAppKitWidgets {

class InspectorManager;
class OrvanePanelController;
class PreviewPaletteShell;

class ShellScriptingHost {
public:
    // The tools, layers and align palettes.
    virtual OrvanePanelController& palettes() = 0;
    virtual PreviewPaletteShell& previewPalette() = 0;
    // The open inspector windows.
    virtual InspectorManager& inspectorManager() = 0;
    virtual ShellWindow* windowOf(const platform::Document& document) const = 0;

protected:
    ~ShellScriptingHost() = default;
};

} // namespace OrvaneAppKitWidgets
