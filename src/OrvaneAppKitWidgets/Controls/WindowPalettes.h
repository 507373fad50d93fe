// The process-wide palettes a document window mirrors in its toolbar toggles: the layers palette,
// the inspector windows, the symbol preview and the animation preview, with the hide-all state.
// Each change is sent on its signal, on which every window refreshes its toggles; the frontmost
// document is the frontmost-document tracker's, so that every palette follows the one document
// whichever way the front window changes. The palettes' own windows are not built here; this keeps
// their shown state for the windows.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"
#include "platform/foundation/Signal.h"

#include <memory>

namespace platform {
class UserDefaults;
}

namespace OrvaneAppKitWidgets {

class WindowPalettes {
public:
    virtual ~WindowPalettes() = default;

    platform::Signal<>& layersVisibilityDidChange() { return m_layersVisibilityDidChange; }
    platform::Signal<>& inspectorCountDidChange() { return m_inspectorCountDidChange; }
    platform::Signal<>& previewVisibilityDidChange() { return m_previewVisibilityDidChange; }
    platform::Signal<>& animationVisibilityDidChange() { return m_animationVisibilityDidChange; }

    virtual bool isHideAllActive() const { return m_hideAll; }
    virtual void setHideAllActive(bool active) { m_hideAll = active; }
    virtual bool isLayersVisible() const { return m_layersVisible; }
    virtual void setLayersVisible(bool visible);
    virtual int inspectorCount() const { return m_inspectors; }
    virtual void newInspector();
    virtual void closeAllInspectors();
    virtual bool isPreviewOpen() const { return m_previewOpen; }
    virtual void togglePreview();
    virtual bool isAnimationPreviewOpen() const { return m_animationOpen; }
    virtual void toggleAnimationPreview();
    // The frontmost document's view model, by identity.
    const void* frontmostDocument() const;

    // The shown-defaults of the inspector and the two previews, applied by the first window
    // presented only, so later windows do not reopen palettes the user closed.
    void restorePalettesOnce(const platform::UserDefaults& defaults);
    bool didRestorePalettes() const { return m_didRestore; }

    // The palettes of the process.
    static WindowPalettes& shared();
    // For tests: replaces the shared palettes, answering the previous ones.
    static std::shared_ptr<WindowPalettes> install(std::shared_ptr<WindowPalettes> palettes);

private:
    platform::Signal<> m_layersVisibilityDidChange;
    platform::Signal<> m_inspectorCountDidChange;
    platform::Signal<> m_previewVisibilityDidChange;
    platform::Signal<> m_animationVisibilityDidChange;
    bool m_hideAll = false;
    bool m_layersVisible = true;
    int m_inspectors = 0;
    bool m_previewOpen = false;
    bool m_animationOpen = false;
    bool m_didRestore = false;
};

} // namespace OrvaneAppKitWidgets
