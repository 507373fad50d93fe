/*
 * Connects the preview and animation preview palettes to the rest of the application. The
 * constructor builds a controller for each, publishes it as the shared one, and installs a
 * WindowPalettes that sends preview calls to these controllers and inspector calls to the palettes
 * installed before. documentShown and documentGone keep a map of open documents, and both
 * controllers ask currentDocument for the entry that matches the frontmost document held by
 * WindowPalettes. The destructor puts the previous palettes back and withdraws the shared
 * controllers.
 */
#include "OrvaneAppKit/Shell/PreviewPaletteShell.h"

#include "OrvaneAppKit/AnimationWindow/AnimationPreviewPanel.h"
#include "OrvaneAppKit/PreviewControl/ViewModelPreviewDocument.h"
#include "OrvaneAppKit/PreviewWindow/PreviewPanel.h"
#include "OrvaneAppKit/Shell/PaletteHideAllController.h"
#include "OrvaneAppKit/Window/WindowPalettes.h"

namespace OrvaneAppKit {

namespace {

// The palettes every document window mirrors, with the preview's shown state read from, and its
// toggle sent to, the preview palette's controller. The inspector windows stay with the palettes
// installed before, which own them.
class PreviewRoutedPalettes final : public WindowPalettes {
public:
    PreviewRoutedPalettes(PreviewPanelController& controller, AnimationPreviewController& animation)
        : m_controller(controller)
        , m_animation(animation)
    {
    }
    // Set after construction because the previous palettes are known only once install has
    // returned them, and install needs this object first. Until then m_inspectors is null and the
    // inspector calls fall back to the base class.
    void setInspectorPalettes(std::shared_ptr<WindowPalettes> inspectors)
    {
        m_inspectors = std::move(inspectors);
    }

    bool isPreviewOpen() const override { return m_controller.isOpen(); }
    void togglePreview() override { m_controller.toggle(); }
    bool isAnimationPreviewOpen() const override { return m_animation.isOpen(); }
    void toggleAnimationPreview() override { m_animation.toggle(); }
    int inspectorCount() const override
    {
        return m_inspectors ? m_inspectors->inspectorCount() : WindowPalettes::inspectorCount();
    }
    void newInspector() override
    {
        m_inspectors ? m_inspectors->newInspector() : WindowPalettes::newInspector();
    }
    void closeAllInspectors() override
    {
        m_inspectors ? m_inspectors->closeAllInspectors() : WindowPalettes::closeAllInspectors();
    }

private:
    // Plain references to controllers the shell owns, so the preview calls must not be made once
    // the shell is gone, even if another holder keeps this object alive.
    PreviewPanelController& m_controller;
    AnimationPreviewController& m_animation;
    std::shared_ptr<WindowPalettes> m_inspectors;
};

} // namespace

PreviewPaletteShell::PreviewPaletteShell(platform::UserDefaults& defaults, Services services)
    : m_store(defaults)
{
    PreviewPanelController::Services controllerServices;
    controllerServices.currentDocument = [this] { return currentDocument(); };
    controllerServices.isHideAllActive = [] { return PaletteHideAllController::shared().isActive(); };
    controllerServices.abandonHideAll = [] { PaletteHideAllController::shared().abandonHideAll(); };
    PreviewPanelController::PanelServices panelServices;
    panelServices.defaults = &defaults;
    panelServices.isApplicationTerminating = std::move(services.isApplicationTerminating);
    // Copied before the next statement moves the original away, since the animation panel's
    // factory below needs the same callback.
    const auto frontmostWindow = services.frontmostDocumentWindow;
    // Copies window into the services on each call, so the factory stays usable for another panel.
    // It also holds the shell and defaults without owning them, and both must outlive the
    // controller.
    panelServices.makePanel = [this, &defaults, window = std::move(services.frontmostDocumentWindow)] {
        PreviewPanel::Services panel;
        panel.frontmostDocumentWindow = window;
        panel.defaults = &defaults;
        return std::make_unique<PreviewPanel>(m_store, std::move(panel));
    };
    // Passed without std::move because panelServices.isApplicationTerminating is read again below
    // for the animation palette.
    m_controller = std::make_unique<PreviewPanelController>(controllerServices, panelServices);
    PreviewPanelController::setShared(m_controller.get());

    AnimationPreviewController::Services animationServices;
    animationServices.currentDocument = [this] { return currentDocument(); };
    animationServices.isHideAllActive = [] { return PaletteHideAllController::shared().isActive(); };
    animationServices.abandonHideAll = [] { PaletteHideAllController::shared().abandonHideAll(); };
    AnimationPreviewController::PanelServices animationPanel;
    animationPanel.defaults = &defaults;
    animationPanel.isApplicationTerminating = panelServices.isApplicationTerminating;
    animationPanel.makePanel = [&defaults, window = frontmostWindow] {
        AnimationPreviewPanel::Services panel;
        panel.frontmostDocumentWindow = window;
        panel.defaults = &defaults;
        return std::make_unique<AnimationPreviewPanel>(std::move(panel));
    };
    m_animation = std::make_unique<AnimationPreviewController>(
        std::move(animationServices), std::move(animationPanel));
    AnimationPreviewController::setShared(m_animation.get());
    auto palettes = std::make_shared<PreviewRoutedPalettes>(*m_controller, *m_animation);
    m_previousPalettes = WindowPalettes::install(palettes);
    palettes->setInspectorPalettes(m_previousPalettes);
}

PreviewPaletteShell::~PreviewPaletteShell()
{
    // Goes first, so that calls through WindowPalettes stop being routed to the controllers before
    // the members are destroyed.
    WindowPalettes::install(std::move(m_previousPalettes));
    // Cleared only while it still points to this shell's controller; one published later by other
    // code stays in place.
    if (PreviewPanelController::shared() == m_controller.get())
        PreviewPanelController::setShared(nullptr);
    if (AnimationPreviewController::shared() == m_animation.get())
        AnimationPreviewController::setShared(nullptr);
}

// Stores a new preview document under the key, replacing one already there. If the view model or
// the host is null the map is left alone, so an earlier entry for that key remains.
void PreviewPaletteShell::documentShown(
    const void* key, std::shared_ptr<OrvaneViewModel> viewModel, std::shared_ptr<CompiledSymbolHost> host)
{
    if (viewModel && host)
        m_documents[key] = std::make_shared<ViewModelPreviewDocument>(std::move(viewModel), std::move(host));
}

void PreviewPaletteShell::documentGone(const void* key)
{
    auto found = m_documents.find(key);
    if (found == m_documents.end())
        return;
    // Worked out before the erase, which makes found invalid and may free the document.
    const bool wasFrontmost = found->second->identity() == WindowPalettes::shared().frontmostDocument();
    m_documents.erase(found);
    // The palette lets go of a closed document's symbol at once.
    if (wasFrontmost)
        WindowPalettes::shared().setFrontmostDocument(nullptr);
}

// The map is keyed by the caller's pointer, while the frontmost document is known by its identity,
// so the values are searched rather than the keys. Returns null when no entry matches.
std::shared_ptr<PreviewDocument> PreviewPaletteShell::currentDocument() const
{
    const void* frontmost = WindowPalettes::shared().frontmostDocument();
    for (const auto& [key, document] : m_documents)
        if (document->identity() == frontmost)
            return document;
    return nullptr;
}

AnimationPreviewPanel* PreviewPaletteShell::animationPanel() const
{
    // A null palette, or one of another type, comes back as null, so callers must check.
    return dynamic_cast<AnimationPreviewPanel*>(m_animation->palette());
}

PreviewPanel* PreviewPaletteShell::panel() const
{
    return dynamic_cast<PreviewPanel*>(m_controller->palette());
}

} // namespace OrvaneAppKit
