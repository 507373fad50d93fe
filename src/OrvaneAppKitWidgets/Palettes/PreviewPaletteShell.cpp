/*
 * Builds the controllers behind the preview palette and the animation preview, and tells them
 * which document is in front. Both ask through a callback that searches the registered documents
 * for the one WindowPalettes names as frontmost, so no current document is stored here. Documents
 * enter through documentShown and leave through documentGone, which posts a notification when the
 * frontmost one goes. The panel factories keep a reference to the settings passed to the
 * constructor, so those must outlive the shell.
 */
#include "OrvaneAppKitWidgets/Palettes/PreviewPaletteShell.h"

#include "OrvaneAppKit/Inspection/FrontmostDocumentTracker.h"
#include "OrvaneAppKit/PreviewControl/ViewModelPreviewDocument.h"
#include "OrvaneAppKitWidgets/Controls/WindowPalettes.h"
#include "OrvaneAppKitWidgets/Palettes/PaletteHideAllController.h"
#include "OrvaneAppKitWidgets/Previews/AnimationPreviewPanel.h"
#include "OrvaneAppKitWidgets/Previews/PreviewPanel.h"
#include "platform/foundation/NotificationCenter.h"

namespace OrvaneAppKitWidgets {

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
    // Copied before the next statement moves the service away, because the animation panel's
    // factory further down needs the same callback.
    const auto frontmostWindow = services.frontmostDocumentWindow;
    // The factory copies window into the services of the panel it makes instead of moving it out,
    // so a second run would still have a usable callback.
    panelServices.makePanel = [this, &defaults, window = std::move(services.frontmostDocumentWindow)] {
        PreviewPanel::Services panel;
        panel.frontmostDocumentWindow = window;
        panel.defaults = &defaults;
        return std::make_unique<PreviewPanel>(m_store, std::move(panel));
    };
    // Passed without std::move, since panelServices.isApplicationTerminating is read again for the
    // animation panel.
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
}

PreviewPaletteShell::~PreviewPaletteShell()
{
    // The shared pointer is cleared only while it still names this shell's controller, so one
    // installed later by someone else stays. It has to happen here, before the unique_ptr members
    // delete the controllers and leave the pointer dangling.
    if (PreviewPanelController::shared() == m_controller.get())
        PreviewPanelController::setShared(nullptr);
    if (AnimationPreviewController::shared() == m_animation.get())
        AnimationPreviewController::setShared(nullptr);
}

void PreviewPaletteShell::documentShown(
    const void* key, std::shared_ptr<OrvaneViewModel> viewModel, std::shared_ptr<CompiledSymbolHost> host)
{
    // Showing a key again replaces its document with a new object. If either argument is null the
    // call does nothing, and an entry already held for the key stays.
    if (viewModel && host)
        m_documents[key] = std::make_shared<ViewModelPreviewDocument>(std::move(viewModel), std::move(host));
}

void PreviewPaletteShell::documentGone(const void* key)
{
    auto found = m_documents.find(key);
    if (found == m_documents.end())
        return;
    // Worked out before the erase, because the identity is read through the entry that is about to
    // go.
    const bool wasFrontmost = found->second->identity() == WindowPalettes::shared().frontmostDocument();
    m_documents.erase(found);
    // The palette lets go of a closed document's symbol at once; the tracker then names the
    // document that comes to the front, and the palette follows it.
    if (wasFrontmost)
        platform::NotificationCenter::defaultCenter().post(FrontmostDocumentTracker::didChange, this);
}

std::shared_ptr<PreviewDocument> PreviewPaletteShell::currentDocument() const
{
    const void* frontmost = WindowPalettes::shared().frontmostDocument();
    // The map's keys are the callers' own, while WindowPalettes gives a document identity, so the
    // entries are searched by identity. Null when none matches.
    for (const auto& [key, document] : m_documents)
        if (document->identity() == frontmost)
            return document;
    return nullptr;
}

AnimationPreviewPanel* PreviewPaletteShell::animationPanel() const
{
    // Null while the controller has no palette, or when its palette is of another type.
    return dynamic_cast<AnimationPreviewPanel*>(m_animation->palette());
}

PreviewPanel* PreviewPaletteShell::panel() const
{
    return dynamic_cast<PreviewPanel*>(m_controller->palette());
}

} // namespace OrvaneAppKitWidgets
