// The process-wide palettes a document window mirrors in its toolbar toggles: the layers palette,
// the inspector windows, the symbol preview and the animation preview, with the hide-all state.
// Each change posts its notification (no sender), on which every window refreshes its toggles. The
// palettes' own windows are not built here; this keeps their shown state for the windows.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <memory>
#include <string_view>

namespace platform {
class UserDefaults;
}

namespace OrvaneAppKitWidgets {

class WindowPalettes {
public:
    static constexpr std::string_view layersVisibilityNotification
        = "Orvane.PaletteController.layersVisibility";
    static constexpr std::string_view inspectorCountNotification = "Orvane.InspectorManager.didChangeCount";
    static constexpr std::string_view previewVisibilityNotification = "Orvane.PreviewVisibilityDidChange";
    static constexpr std::string_view animationVisibilityNotification
        = "Orvane.AnimationPreviewVisibilityDidChange";
    static constexpr std::string_view frontmostDocumentNotification
        = "Orvane.FrontmostDocumentTracker.didChange";

    virtual ~WindowPalettes() = default;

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
    const void* frontmostDocument() const { return m_frontmost; }
    void setFrontmostDocument(const void* viewModel);

    // The shown-defaults of the inspector and the two previews, applied by the first window
    // presented only, so later windows do not reopen palettes the user closed.
    void restorePalettesOnce(const platform::UserDefaults& defaults);
    bool didRestorePalettes() const { return m_didRestore; }

    // The palettes of the process.
    static WindowPalettes& shared();
    // For tests: replaces the shared palettes, answering the previous ones.
    static std::shared_ptr<WindowPalettes> install(std::shared_ptr<WindowPalettes> palettes);

private:
    bool m_hideAll = false;
    bool m_layersVisible = true;
    int m_inspectors = 0;
    bool m_previewOpen = false;
    bool m_animationOpen = false;
    const void* m_frontmost = nullptr;
    bool m_didRestore = false;
};

} // namespace OrvaneAppKitWidgets
