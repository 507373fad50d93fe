/*
 * Keeps the shown state of the palettes. The changing methods here update their field first and
 * then send the matching signal, so a listener that reads the state back gets the new one.
 * Restoring goes through the same virtual methods and therefore sends the same signals.
 */
#include "OrvaneAppKitWidgets/Controls/WindowPalettes.h"

#include "OrvaneAppKit/Inspection/FrontmostDocumentTracker.h"
#include "platform/foundation/UserDefaults.h"

namespace OrvaneAppKitWidgets {

namespace {

// Made at first use. install writes through this reference and never stores null, on which shared
// relies when it dereferences it.
std::shared_ptr<WindowPalettes>& current()
{
    static std::shared_ptr<WindowPalettes> palettes = std::make_shared<WindowPalettes>();
    return palettes;
}

} // namespace

void WindowPalettes::setLayersVisible(bool visible)
{
    m_layersVisible = visible;
    m_layersVisibilityDidChange.send();
}

void WindowPalettes::newInspector()
{
    ++m_inspectors;
    m_inspectorCountDidChange.send();
}

void WindowPalettes::closeAllInspectors()
{
    m_inspectors = 0;
    m_inspectorCountDidChange.send();
}

void WindowPalettes::togglePreview()
{
    m_previewOpen = !m_previewOpen;
    m_previewVisibilityDidChange.send();
}

void WindowPalettes::toggleAnimationPreview()
{
    m_animationOpen = !m_animationOpen;
    m_animationVisibilityDidChange.send();
}

const void* WindowPalettes::frontmostDocument() const
{
    return FrontmostDocumentTracker::shared().currentViewModel().get();
}

void WindowPalettes::restorePalettesOnce(const platform::UserDefaults& defaults)
{
    if (m_didRestore)
        return;
    // Set before anything opens, so a listener that calls back in here returns at once.
    m_didRestore = true;
    if (defaults.boolValue("Orvane.inspector.shown").value_or(false) && inspectorCount() == 0)
        newInspector();
    // A toggle would close a preview already open, hence the second condition. A missing default
    // counts as not shown.
    if (defaults.boolValue("Orvane.preview.shown").value_or(false) && !isPreviewOpen())
        togglePreview();
    if (defaults.boolValue("Orvane.animationPreview.shown").value_or(false) && !isAnimationPreviewOpen())
        toggleAnimationPreview();
}

WindowPalettes& WindowPalettes::shared()
{
    return *current();
}

std::shared_ptr<WindowPalettes> WindowPalettes::install(std::shared_ptr<WindowPalettes> palettes)
{
    auto previous = current();
    current() = palettes ? std::move(palettes) : std::make_shared<WindowPalettes>();
    // The returned pointer may be the last owner, so references taken earlier from shared may last
    // only as long as it is kept.
    return previous;
}

} // namespace OrvaneAppKitWidgets
