// The preview palette and the animation preview in the running program: its controller over the frontmost
// document, its window beside the document window, its cells kept in the application's settings, and the
// controllers the application's palettes route the preview toggles (menu command and toolbar button)
// to. One per application.
#pragma once

#include "OrvaneAppKit/AnimationPreview/AnimationPreviewController.h"
#include "OrvaneAppKit/PreviewControl/PreviewPanelController.h"
#include "OrvaneAppKit/PreviewPalette/PreviewConfigStore.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <functional>
#include <map>
#include <memory>

class QWidget;

namespace OrvaneAppKit {
class CompiledSymbolHost;
class OrvaneViewModel;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

class AnimationPreviewPanel;
class PreviewPanel;

class PreviewPaletteShell {
public:
    struct Services {
        std::function<QWidget*()> frontmostDocumentWindow;
        std::function<bool()> isApplicationTerminating;
    };

    PreviewPaletteShell(platform::UserDefaults& defaults, Services services);
    ~PreviewPaletteShell();
    PreviewPaletteShell(const PreviewPaletteShell&) = delete;
    PreviewPaletteShell& operator=(const PreviewPaletteShell&) = delete;

    PreviewPanelController& controller() { return *m_controller; }
    PreviewConfigStore& store() { return m_store; }
    // The window once made.
    PreviewPanel* panel() const;
    AnimationPreviewController& animationController() { return *m_animation; }
    AnimationPreviewPanel* animationPanel() const;

    // A document window shown, and gone; the palette follows whichever is frontmost.
    void documentShown(const void* key, std::shared_ptr<OrvaneViewModel> viewModel,
        std::shared_ptr<CompiledSymbolHost> host);
    void documentGone(const void* key);
    std::shared_ptr<PreviewDocument> currentDocument() const;

private:
    PreviewConfigStore m_store;
    std::unique_ptr<PreviewPanelController> m_controller;
    std::unique_ptr<AnimationPreviewController> m_animation;
    std::map<const void*, std::shared_ptr<PreviewDocument>> m_documents;
};

} // namespace OrvaneAppKitWidgets
